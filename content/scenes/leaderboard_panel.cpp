#include "content/scenes/leaderboard_panel.h"

#include <string>

#include "content/scenes/responsive_values.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/ui/rect_mask.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/ui/panels/leaderboardPanel.h"

namespace content {
namespace {

using namespace screens;
using engine::LayoutRect;
using engine::SceneNode;

constexpr float kCardWidth = 940.0f;
constexpr float kRowWidth = 860.0f;
constexpr float kRowHeight = 108.0f;
// The name's line ends in the watch button; the food and date under it keep the row's width.
constexpr float kNameWidth = 420.0f;
constexpr float kWatchSize = 56.0f;
constexpr float kRowsTop = -250.0f;                  // below the header, from the card's top
constexpr float kFirstRowTop = -(kRowsTop + 40.0f);  // from the card's top edge
// In landscape the text keeps its upright size, so the card has little more height than a
// phone's short side: the tabs stand beside the title in a lower header, the best ten two a
// row in five rows, and the latest round and the player's name share the last row.
constexpr int kRowsPerColumn = leaderboardPanel::kRows / 2;
constexpr float kColumnGap = 30.0f;
constexpr float kLandscapeWidth = 2.0f * kRowWidth + kColumnGap + 40.0f;
constexpr float kLandscapeHeader = 120.0f;
constexpr float kLandscapeFirstRowTop = kLandscapeHeader + 16.0f;
constexpr float kLandscapeTearTop = kLandscapeFirstRowTop + kRowHeight * static_cast<float>(kRowsPerColumn) + 10.0f;
constexpr float kLandscapeHeight = kLandscapeTearTop + kRowHeight + 36.0f;
constexpr float kYouBottom = 10.0f;           // centred on the latest round's row beside it
constexpr float kLandscapeTabsLeft = 520.0f;  // right of the title
const glm::vec4 kDim = hex(0x1a0f0b, 0.55f);

// Names come from players and from the name maker: a long one shrinks to its room.
void shrinksToFit(engine::TextLabel& label, float smallest) {
    label.bestFit = true;
    label.maxFontSize = label.fontSize;
    label.minFontSize = smallest;
}

// One line of the board: medal or place, the name over the food and date, the points.
leaderboardPanel::Row boardRow(SceneNode& card, const std::string& name, float y) {
    leaderboardPanel::Row row;
    LayoutRect& line = node(card, name, at({0.5f, 1.0f}, {0, y}, {kRowWidth, kRowHeight}));
    row.node = &line.node();
    row.highlight = &image(line, sprites().pill, kClear);
    LayoutRect& medal = node(line.node(), "Medal", at({0.0f, 0.5f}, {14, 0}, {72, 72}));
    row.medalFace = &image(medal, sprites().circle, kButter, engine::ImageType::Simple);
    image(node(medal.node(), "Rim", filling()), sprites().ring, hex(0x000000, 0.15f), engine::ImageType::Simple);
    row.medal = &medal.node();
    row.rank = &gameText(node(line.node(), "Rank", at({0.0f, 0.5f}, {14, 0}, {72, 72})), {.size = 40, .bold = true});
    // Sized so the smallest, even sideways at three quarters, keep 2.5% of the short side.
    engine::TextLabel& who = gameText(node(line.node(), "Name", at({0.0f, 1.0f}, {110, -6}, {kNameWidth, 54})),
                                      {.size = 44, .align = engine::HorizontalAlignment::Left, .bold = true});
    who.richText = false;
    shrinksToFit(who, 36.0f);
    row.name = &who;
    engine::TextLabel& detail = gameText(node(line.node(), "Detail", at({0.0f, 0.0f}, {110, 6}, {620, 46})),
                                         {.size = 36, .colour = kCocoa, .align = engine::HorizontalAlignment::Left});
    detail.richText = false;
    row.detail = &detail;
    // A round kept with its replay can be watched again: a round button at the end of the name.
    engine::Button& watch =
        button(line.node(), "Watch", at({0.0f, 1.0f}, {110 + kNameWidth + 12, 2}, {kWatchSize, kWatchSize}), kButter, true);
    text(node(watch.node(), "Mark", filling()), "\u25B6", {.size = 36, .colour = kChocolate, .bold = true});
    row.watch = &watch;
    row.score = &gameText(node(line.node(), "Score", at({1.0f, 0.5f}, {-20, 0}, {200, kRowHeight})),
                          {.size = 52, .colour = kTomatoDeep, .align = engine::HorizontalAlignment::Right, .bold = true});
    return row;
}

// Where row `slot` stands in landscape: its column's left edge from the card's centre (odd
// places left, even right), its top from the card's top. The latest round's slot is under both.
void placeInLandscape(LayoutRect& line, int slot) {
    const bool latest = slot == leaderboardPanel::kRows;
    const float left = latest || slot % 2 == 0 ? -kRowWidth - kColumnGap / 2.0f : kColumnGap / 2.0f;
    const float top = latest ? kLandscapeTearTop + 20.0f : kLandscapeFirstRowTop + kRowHeight * static_cast<float>(slot / 2);
    responsive<ResponsiveRectTransform>(line.node(),
                                        {{kLandscape, {.changeMargins = true, .topBottonMargin = {top, 0}, .leftRightMargin = {left, 0}}}});
}

// A tab in the header's foot; the controller colours the chosen one.
leaderboardPanel::TabButton tabButton(SceneNode& header, const std::string& name, const std::string& caption, float x, float width) {
    engine::Button& tab = button(header, name, at({0.0f, 0.0f}, {x, 16}, {width, 72}), kTomatoDeep);
    responsive<ResponsiveRectTransform>(
        tab.node(), {{kLandscape, {.changeMargins = true, .topBottonMargin = {0, 24}, .leftRightMargin = {kLandscapeTabsLeft + x, 0}}}});
    engine::TextLabel& label = text(node(tab.node(), "Caption", filling()), caption, {.size = 36, .colour = kCream, .bold = true});
    return {&tab, &label};
}

// Enough dashes for the landscape card; the line cuts them to its own width.
LayoutRect& dashes(SceneNode& card, const std::string& name, float y) {
    LayoutRect& line = node(card, name, at({0.5f, 1.0f}, {0, y}, {kRowWidth, 6}));
    line.node().addComponent<engine::RectMask>();
    for (int i = 0; i < 56; ++i)
        image(node(line.node(), "Dash" + std::to_string(i), at({0.0f, 0.5f}, {static_cast<float>(i) * 31.0f, 0}, {18, 6})), sprites().tile,
              kCreamDeep);
    return line;
}

}  // namespace

void buildLeaderboardPanel(SceneNode& layer, SceneNode& controllers) {
    auto& board = controllers.addComponent<leaderboardPanel>();
    LayoutRect& root = node(layer, "Leaderboard", filling());
    image(root, sprites().tile, kDim).raycastTarget = true;  // the stats panel below takes no taps
    board.panel = &root.node();

    const float rowsHeight = kRowHeight * static_cast<float>(leaderboardPanel::kRows + 1);
    const float cardHeight = -kRowsTop + rowsHeight + 230.0f;
    // Centred in the room the top bar leaves: in landscape that room is only a little taller.
    LayoutRect& card = node(root.node(), "Card", at({0.5f, 0.5f}, {0, -100}, {kCardWidth, cardHeight}));
    backing(card, sprites().card, kCream, 0.34f);
    LayoutRect& header = node(card.node(), "Header", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1.0f}, .size = {0, 190}});
    image(header, sprites().card, kTomato);
    LayoutRect& title = node(header.node(), "Title", at({0.0f, 1.0f}, {50, -20}, {700, 90}));
    text(title, "Leaderboard", {.size = 70, .colour = kWhite, .align = engine::HorizontalAlignment::Left, .bold = true});
    responsive<ResponsiveRectTransform>(title.node(), {{kLandscape,
                                                        {.changeMargins = true,
                                                         .topBottonMargin = {15, 0},
                                                         .leftRightMargin = {50, 0},
                                                         .changeSize = true,
                                                         .widthHeightSize = {kLandscapeTabsLeft, 90}}}});
    board.localTab = tabButton(header.node(), "ThisComputer", "This computer", 50, 330);
    board.onlineTab = tabButton(header.node(), "Online", "Online", 396, 210);
    engine::Button& close = button(header.node(), "Close", at({1.0f, 0.5f}, {-30, 0}, {110, 110}), kTomatoDeep, true, true);
    text(node(close.node(), "Mark", filling()), "\u2715", {.size = 54, .colour = kWhite, .bold = true});
    board.closeButton = &close;

    // The card only shows and hides with its screen, so it and its rows carry their values.
    responsive<ResponsiveRectTransform>(card.node(),
                                        {{kLandscape, {.changeSize = true, .widthHeightSize = {kLandscapeWidth, kLandscapeHeight}}}});
    responsive<ResponsiveRectTransform>(header.node(), {{kLandscape, {.changeSize = true, .widthHeightSize = {0, kLandscapeHeader}}}});
    for (int i = 0; i <= leaderboardPanel::kRows; ++i) {
        const bool latest = i == leaderboardPanel::kRows;
        leaderboardPanel::Row row =
            boardRow(card.node(), latest ? "Latest" : "Row" + std::to_string(i + 1), -kFirstRowTop - kRowHeight * static_cast<float>(i));
        placeInLandscape(*row.node->getComponent<LayoutRect>(), i);
        (latest ? board.latestRow : board.rows[static_cast<std::size_t>(i)]) = row;
    }

    LayoutRect& empty = node(card.node(), "Empty", at({0.5f, 1.0f}, {0, kRowsTop - 120}, {kRowWidth, 520}));
    // Above the last row, which holds the player's name in landscape.
    responsive<ResponsiveRectTransform>(
        empty.node(),
        {{kLandscape,
          {.changeMargins = true, .topBottonMargin = {kLandscapeFirstRowTop + 20.0f, 0}, .leftRightMargin = {-kRowWidth / 2.0f, 0}}}});
    text(node(empty.node(), "Heading", at({0.5f, 1.0f}, {0, 0}, {kRowWidth, 90})), "No orders yet", {.size = 64, .bold = true});
    engine::TextLabel& invite = text(node(empty.node(), "Invite", at({0.5f, 1.0f}, {0, -110}, {760, 140})),
                                     "Stack your first order and your score lands here.", {.size = 44, .colour = kCocoa});
    invite.wrap = true;
    engine::Button& play = button(empty.node(), "Play", at({0.5f, 1.0f}, {0, -300}, {520, 140}), kTomato);
    text(node(play.node(), "Caption", filling()), "Start stacking", {.size = 54, .colour = kWhite, .bold = true});
    board.playButton = &play;
    board.emptyState = &empty.node();

    // Why the Online tab shows no rows: not set up, offline, loading or failed.
    engine::TextLabel& message =
        gameText(node(card.node(), "OnlineMessage", at({0.5f, 1.0f}, {0, kRowsTop - 120}, {760, 300})), {.size = 46, .colour = kCocoa});
    message.richText = false;
    message.wrap = true;
    message.node().setActive(false);
    board.onlineMessage = &message;

    LayoutRect& tear = dashes(card.node(), "Tear", -(cardHeight - 190.0f));
    responsive<ResponsiveRectTransform>(tear.node(), {{kLandscape,
                                                       {.changeMargins = true,
                                                        .topBottonMargin = {kLandscapeTearTop, 0},
                                                        .leftRightMargin = {-(kLandscapeWidth - 64.0f) / 2.0f, 0},
                                                        .changeSize = true,
                                                        .widthHeightSize = {kLandscapeWidth - 64.0f, 0}}}});
    LayoutRect& you = node(card.node(), "You", at({0.5f, 0.0f}, {0, 40}, {kRowWidth, 120}));
    responsive<ResponsiveRectTransform>(
        you.node(), {{kLandscape, {.changeMargins = true, .topBottonMargin = {0, kYouBottom}, .leftRightMargin = {kColumnGap / 2.0f, 0}}}});
    text(node(you.node(), "Caption", at({0.0f, 0.5f}, {0, 0}, {120, 60})), "You",
         {.size = 40, .colour = kCocoa, .align = engine::HorizontalAlignment::Left});
    engine::TextLabel& name = gameText(node(you.node(), "Name", at({0.0f, 0.5f}, {110, 0}, {440, 70})),
                                       {.size = 46, .align = engine::HorizontalAlignment::Left, .bold = true});
    name.richText = false;
    shrinksToFit(name, 32.0f);
    board.playerName = &name;
    engine::Button& reroll = button(you.node(), "NewName", at({1.0f, 0.5f}, {0, 0}, {290, 110}), kButter);
    text(node(reroll.node(), "Caption", filling()), "New name", {.size = 44, .colour = kChocolate, .bold = true});
    board.rerollButton = &reroll;
}

}  // namespace content
