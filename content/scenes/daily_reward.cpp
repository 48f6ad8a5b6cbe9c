/*
 * Builds the daily reward card once, hidden, and wires its parts into the DailyRewards component
 * it adds to the game controller's node. The card is a column: a heading with title, weekday and
 * close button, then the week's grid, then a note that also starts hidden. The grid is left empty
 * here; DailyRewards is given buildRewardButton as the template for one day's cell.
 */
#include "content/scenes/daily_reward.h"

#include "content/scenes/node_names.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/calendar_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/progress/DailyRewardButton.h"
#include "game/progress/DailyRewards.h"
#include "game/responsive/ResponsiveRectTransform.h"

namespace content {
namespace {

using engine::LayoutRect;
using engine::SceneNode;
using namespace content::screens;

constexpr float kCardWidth = 920.0f;
constexpr int kCardPadding = 56;
// The week as a calendar: three days a row in portrait, four in landscape, the seventh (the
// biggest reward) stretched over the rest of the last row.
constexpr float kDayWidth = 248.0f;
constexpr float kDayHeight = 270.0f;
constexpr float kDayGap = 24.0f;
// Four days, three gaps and the padding: 992 + 72 + 112 = 1176. In portrait three days need 744 +
// 48 + 112 = 904, which fits the 920 of kCardWidth, so check both when changing a day's width or
// the gap.
constexpr float kLandscapeCardWidth = 4.0f * kDayWidth + 3.0f * kDayGap + 2.0f * kCardPadding;

// One day: its date in a disc at the top-left, a coin (a pile on the prize day), and the amount
// on a label along the bottom.
void buildRewardButton(SceneNode& root) {
    root.addComponent<LayoutRect>();
    auto& reward = root.addComponent<DailyRewardButton>();
    reward.m_canvasGroup = &root.addComponent<engine::UiGroup>();
    engine::Button& pressed = button(root, "Button", filling(), kCreamDeep);
    reward.m_button = &pressed;
    LayoutRect& disc = node(pressed.node(), "Day", at({0.0f, 1.0f}, {14, -14}, {80, 80}));
    image(disc, sprites().circle, kButter, engine::ImageType::Simple);
    reward.m_DayLabelText = &gameText(node(disc.node(), "Number", filling()), {.size = 46, .colour = kChocolate, .bold = true});
    coinIcon(pressed.node(), at({0.5f, 0.5f}, {0, 22}, {116, 116}));
    LayoutRect& pile = node(pressed.node(), "Pile", at({0.5f, 0.5f}, {0, 22}, {10, 10}));
    // The side coins reach 152 from the middle, 304 across in all. That is wider than a plain 248
    // day, so the pile suits only the stretched last cell and starts inactive.
    for (float side : {-1.0f, 1.0f}) coinIcon(pile.node(), at({0.5f, 0.5f}, {side * 104, -10}, {96, 96}));
    pile.node().setActive(false);
    // Anchored to both sides, so the width is a difference: -28 leaves 14 at each edge, 220 in a
    // 248 day and more in the stretched one.
    LayoutRect& label = node(pressed.node(), "Reward",
                             {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 14}, .size = {-28, 72}});
    engine::UiImage& labelFace = image(label, sprites().pill, kCocoa);
    reward.m_RewardLabelImage = &labelFace;
    reward.m_RewardLabelText = &gameText(node(label.node(), "Amount", filling()), {.size = 42, .colour = kCream, .bold = true});
}

}  // namespace

void buildDailyReward(engine::Scene& scene) {
    SceneNode* layer = scene.find(names::kUiMenuPanels);
    SceneNode* game = scene.find(names::kGameController);
    // Both nodes are checked before anything is added, so a scene lacking either is left as it
    // was.
    if (!layer || !game) return;
    auto& rewards = game->addComponent<DailyRewards>();

    // The card only shows and hides, so it carries its responsive width itself.
    LayoutRect& card = node(*layer, "DailyReward",
                            {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .size = {kCardWidth, 1400}});
    responsive<ResponsiveRectTransform>(card.node(), {{kLandscape, {.changeSize = true, .widthHeightSize = {kLandscapeCardWidth, 0}}}});
    backing(card, sprites().card, kCream, 0.34f);
    auto& column = card.node().addComponent<engine::VerticalLayoutGroup>();
    column.padding = {kCardPadding, kCardPadding, kCardPadding, kCardPadding};
    column.spacing = 20;
    column.childForceExpandWidth = true;
    // The height follows the column's content, so the 1400 above is only a starting value; the
    // width stays with the card's rect and its landscape override.
    auto& fitter = card.node().addComponent<engine::SizeFitter>();
    fitter.fitWidth = false;
    fitter.fitHeight = true;

    LayoutRect& heading = node(card.node(), "Heading", {});
    // Exactly the title's 70 above the day's 120: if either grows, this must too, or they overlap.
    heading.node().addComponent<engine::LayoutElement>().preferredHeight = 190;
    text(node(heading.node(), "Title", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 70}}), "DAILY REWARD",
         {.size = 44, .colour = kCocoa, .bold = true});
    rewards.m_dayLabelText =
        &gameText(node(heading.node(), "Day", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 120}}),
                  {.size = 96, .colour = kTomato, .bold = true});
    engine::Button& close = button(heading.node(), "Close", at({1.0f, 1.0f}, {0, 0}, {110, 110}), kChocolate, true, true);
    close.node().addComponent<engine::LayoutElement>().ignoreLayout = true;
    text(node(close.node(), "Cross", filling()), "\u2715", {.size = 56, .colour = kCream, .bold = true});
    rewards.m_closeButton = &close;

    LayoutRect& week = node(card.node(), "Week", {});
    auto& calendar = week.node().addComponent<engine::CalendarLayoutGroup>();
    calendar.cellWidth = kDayWidth;
    calendar.cellHeight = kDayHeight;
    calendar.spacing = {kDayGap, kDayGap};
    // A path of node names within a cell, as given in buildRewardButton; renaming either node
    // there breaks the link.
    calendar.lastCellOnly = "Button/Pile";
    rewards.m_dailyRewardContent = &week.node();
    rewards.m_dailyRewarItem = {"DailyRewardButton", buildRewardButton};

    LayoutRect& note = node(card.node(), "WeekNote", {});
    note.node().addComponent<engine::LayoutElement>().preferredHeight = 130;
    engine::TextLabel& noteText = text(note, DailyRewards::kWeekNote, {.size = 44, .colour = kCocoa});
    noteText.wrap = true;
    rewards.m_weekNoteText = &noteText;
    note.node().setActive(false);

    rewards.m_dailyRewardPanel = &card.node();
    // DailyRewards sits on the controller's node, not under the card, so hiding the card does not
    // switch off the component that drives it.
    card.node().setActive(false);
}

}  // namespace content
