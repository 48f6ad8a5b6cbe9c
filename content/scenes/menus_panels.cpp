// The side panels: cream cards under the top bar, their rows stacked by a column that fits the
// card's height to what it shows. Settings holds the two sound switches and the ways to about
// and to closing the game; stats the saved counters and the leaderboard; about the version
// line and the links; close-the-game its question. A card made of sections stacks them in
// portrait and stands them side by side in landscape, as a card twice as wide and half as tall.
#include <string>

#include "content/scenes/menus_parts.h"
#include "content/scenes/motion_curves.h"
#include "content/scenes/responsive_columns.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/services/webLinks.h"
#include "game/ui/buttonsController.h"
#include "game/ui/motion/transform_scaleOnAppear.h"
#include "game/ui/motion/uiFitOnEmptySpace.h"
#include "game/ui/motion/ui_canvasGroup_opacityOnAppear.h"
#include "game/ui/panels/about.h"
#include "game/ui/panels/panelsController.h"
#include "game/ui/panels/popu_settings.h"
#include "game/ui/panels/popupCloseTheGame.h"
#include "game/ui/panels/popup_stats.h"

namespace content::menus {
namespace {

using engine::LayoutRect;
using engine::SceneNode;
using namespace content::screens;

constexpr float kCardWidth = 920.0f;
constexpr int kCardPadding = 60;
// The card less its padding on both sides: 920 - 2 * 60 = 800. The column layouts and the link
// cells are measured from it, so a change to the card's width or padding reaches them too.
constexpr float kSectionWidth = kCardWidth - 2.0f * kCardPadding;
constexpr float kColumnGap = 80.0f;
// 2 * 800 + 80 + 2 * 60 = 1800. This has to stay the sum of the section width, gap and padding
// handed to twoColumnsInLandscape, or the two columns no longer fill the card exactly.
constexpr float kWideCardWidth = 2.0f * kSectionWidth + kColumnGap + 2.0f * kCardPadding;  // two sections
constexpr float kRowGap = 28.0f;
constexpr float kHeadingHeight = 70.0f;
constexpr float kPillHeight = 140.0f;
constexpr float kListStep = 0.04f;  // between the members of a list growing in

// A card pops in from 70 % of its size, a list's members one after another.
transform_scaleOnAppear& popsIn(engine::SceneNode& node, int fromPercent, bool asList = false) {
    auto& pop = node.addComponent<transform_scaleOnAppear>();
    pop.scalePercentage = fromPercent;
    pop.scaleTransition_ac = bounceCurve();
    pop.transitionDuration = 0.3f;
    pop.isAlist = asList;
    pop.timeBetweenObjects = kListStep;
    return pop;
}

// Rows fade in one after another.
void fadesInAsList(engine::SceneNode& node) {
    // The group gives the row a single opacity, so a caption and its number fade together.
    node.addComponent<engine::UiGroup>();
    auto& fade = node.addComponent<ui_canvasGroup_opacityOnAppear>();
    fade.animationTransition_ac = easeOutCurve();
    fade.transitionDuration = 0.25f;
    fade.isAlist = true;
    fade.timeBetweenObjects = kListStep;
}

// Children one under the other, across the whole width.
engine::VerticalLayoutGroup& stacked(LayoutRect& rect, int padding, float spacing) {
    // The children take their width from this column, so rows made by row() set only a height and
    // rely on having a stacked parent.
    auto& column = rect.node().addComponent<engine::VerticalLayoutGroup>();
    column.padding = {padding, padding, padding, padding};
    column.spacing = spacing;
    column.childForceExpandWidth = true;
    return column;
}

// A titled block inside a card. Its padding is 0 because the card around it already insets its
// content; padding here would narrow the rows below kSectionWidth, for which the link cells are
// computed.
LayoutRect& section(SceneNode& parent, const std::string& name, float spacing = kRowGap) {
    LayoutRect& rect = node(parent, name, {});
    stacked(rect, 0, spacing);
    return rect;
}

// A card centred in the space under the top bar, as tall as its rows, `landscapeWidth` wide in
// landscape. The card pops in, so its width is set on a still frame that it fills across.
LayoutRect& card(SceneNode& layer, const std::string& name, float landscapeWidth = kCardWidth) {
    // The frame has no height of its own: the card is anchored to its middle and grows equally up
    // and down from there. The centre sits 90 below the layer's, a little under half of the
    // 200-high top bar. The "Frame" suffix is part of the paths in node_names.h, such as
    // "SettingsFrame/Settings", so the two must change together.
    LayoutRect& frame = node(layer, name + "Frame", at({0.5f, 0.5f}, {0, -90}, {kCardWidth, 0}));
    // With the default argument this sets 920 again, so a card without sections keeps its portrait
    // width in landscape.
    responsive<ResponsiveRectTransform>(frame.node(), {{kLandscape, {.changeSize = true, .widthHeightSize = {landscapeWidth, 0}}}});
    LayoutRect& card =
        node(frame.node(), name, {.anchorMin = {0.0f, 0.5f}, .anchorMax = {1.0f, 0.5f}, .pivot = {0.5f, 0.5f}, .size = {0, 800}});
    // The horizontal anchors span the frame, so a width of 0 means exactly as wide as the frame.
    // The 800 is only a starting height, which the fitter replaces with the height of the content.
    backing(card, sprites().card, kCream, 0.34f);
    auto& fitter = card.node().addComponent<engine::SizeFitter>();
    fitter.fitWidth = false;
    fitter.fitHeight = true;
    popsIn(card.node(), 30);
    return card;
}

// The height goes in as a preferred height, which the column above reads when it places the row
// and which in turn counts towards the card's fitted height.
LayoutRect& row(SceneNode& parent, const std::string& name, float height) {
    LayoutRect& rect = node(parent, name, {});
    rect.node().addComponent<engine::LayoutElement>().preferredHeight = height;
    return rect;
}

// A pill across the card with a caption; returns the button, its caption through `caption`.
engine::Button& pillButton(SceneNode& parent, const std::string& name, const std::string& label, glm::vec4 colour, glm::vec4 ink,
                           engine::TextLabel** caption = nullptr, bool isUndo = false) {
    // No placement is given, since the parent's column sets the position and width; the layout
    // element adds the height.
    engine::Button& pressed = button(parent, name, {}, colour, false, isUndo);
    pressed.node().addComponent<engine::LayoutElement>().preferredHeight = kPillHeight;
    LayoutRect& area = node(pressed.node(), "Caption", filling());
    // An empty label means that the words come later from a component: the text label is made
    // without content, and the caller takes it through `caption` to hand it over.
    engine::TextLabel& text_ = label.empty() ? gameText(area, {.size = 54, .colour = ink, .bold = true})
                                             : text(area, label, {.size = 54, .colour = ink, .bold = true});
    if (caption) *caption = &text_;
    return pressed;
}

engine::TextLabel& heading(SceneNode& parent, const std::string& name, const std::string& content) {
    return text(row(parent, name, kHeadingHeight), content, {.size = 44, .colour = kCocoa, .bold = true});
}

// The sections are direct children of the card, so the card itself carries the two-column layout
// and its padding. Each holds a heading and two pills, 70 + 2 * 140 + 2 * 28 = 406 high, so the
// columns end level in landscape.
SceneNode& settingsPanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "Settings", kWideCardWidth);
    twoColumnsInLandscape(panel.node(), kSectionWidth, {kColumnGap, kRowGap}, kCardPadding);
    // The component sits on the controllers' node and not on the card, because buildPanels
    // deactivates the card.
    auto& switches = controllers.addComponent<popu_settings>();
    SceneNode& sound = section(panel.node(), "Sound").node();
    heading(sound, "SoundHeading", "SOUND");
    engine::TextLabel* effects = nullptr;
    engine::TextLabel* music = nullptr;
    // Both switches start without words. Their labels go to popu_settings below, while the buttons
    // themselves go to buttonsController, so each switch is wired in two places.
    buttons.settingsButtons.soundVFX_btn = &pillButton(sound, "Effects", "", kChocolate, kCream, &effects);
    buttons.settingsButtons.soundBg_btn = &pillButton(sound, "Background", "", kChocolate, kCream, &music);
    switches.effectMusicText = effects;
    switches.bgMusicText = music;
    SceneNode& game = section(panel.node(), "Game").node();
    heading(game, "GameHeading", "GAME");
    buttons.settingsButtons.aboutTheGame_btn = &pillButton(game, "About", "About the Game", kButter, kChocolate);
    buttons.settingsButtons.exitGame_btn = &pillButton(game, "CloseGame", "Close the Game", kTomato, kWhite);
    return panel.node();
}

// The one panel without sections: it keeps the 920 width in both orientations and stacks its rows
// directly, so the padding is given to stacked() instead of twoColumnsInLandscape.
SceneNode& closePanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "CloseGame");
    stacked(panel, kCardPadding, kRowGap);
    controllers.addComponent<popupCloseTheGame>();
    text(row(panel.node(), "Question", 110), "Close the game?", {.size = 70, .bold = true});
    text(row(panel.node(), "Note", 70), "Your progress is saved.", {.size = 46, .colour = kCocoa});
    LayoutRect& answers = row(panel.node(), "Answers", 150);
    // Two buttons and a 40 gap share the 800 inside the padding: (920 - 120 - 40) / 2 = 380 each.
    // The row has no layout group, so the buttons hold the places given here, one at each end.
    const float half = (kCardWidth - 2.0f * kCardPadding - 40.0f) / 2.0f;
    // The last argument marks this as the undo button, the answer that backs out; "Yes" leaves it
    // at its default.
    engine::Button& no = button(answers.node(), "No", at({0.0f, 0.5f}, {0, 0}, {half, 150}), kChocolate, false, true);
    text(node(no.node(), "Caption", filling()), "No", {.size = 60, .colour = kCream, .bold = true});
    engine::Button& yes = button(answers.node(), "Yes", at({1.0f, 0.5f}, {0, 0}, {half, 150}), kTomato);
    text(node(yes.node(), "Caption", filling()), "Yes", {.size = 60, .colour = kWhite, .bold = true});
    buttons.closeButtons.yesClose_btn = &yes;
    buttons.closeButtons.noClose_btn = &no;
    return panel.node();
}

// A label on the left, in the room its number on the right leaves.
constexpr float kStatHeight = 84.0f;
// Returns the label of the number, not the row, so that the caller can hand it to popup_stats to
// fill in.
engine::TextLabel& statRow(SceneNode& rows, const std::string& name, const std::string& caption) {
    constexpr float kHeight = kStatHeight;
    LayoutRect& line = row(rows, name, kHeight);
    fadesInAsList(line.node());
    // The 400 is only the width it is made with; uiFitOnEmptySpace adjusts it. In a row 800 wide,
    // the 240 of the number leaves 560.
    LayoutRect& label = node(line.node(), "Caption", at({0.0f, 0.5f}, {0, 0}, {400, kHeight}));
    label.node().addComponent<uiFitOnEmptySpace>();
    text(label, caption, {.size = 46, .colour = kCocoa, .align = engine::HorizontalAlignment::Left});
    return gameText(node(line.node(), "Value", at({1.0f, 0.5f}, {0, 0}, {240, kHeight})),
                    {.size = 52, .align = engine::HorizontalAlignment::Right, .bold = true});
}

// Here the two columns belong to an inner node, not to the card, so that the two buttons below
// them run across the full width. The card's stacking already insets everything, hence no padding
// is passed: in landscape 1800 - 120 = 1680 is just 800 + 80 + 800.
SceneNode& statsPanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "Stats", kWideCardWidth);
    stacked(panel, kCardPadding, kRowGap);
    auto& stats = controllers.addComponent<popup_stats>();
    // The player's counters, then what was served of each food.
    constexpr float kRowSpacing = 8.0f;
    // Each section has five rows, 5 * 84 + 4 * 8 = 452 high, so the columns end level. In portrait
    // the same gap of 8 parts the sections, and the ten rows read as one even list.
    LayoutRect& rows = node(panel.node(), "Rows", {});
    twoColumnsInLandscape(rows.node(), kSectionWidth, {kColumnGap, kRowSpacing});
    SceneNode& player = section(rows.node(), "Player", kRowSpacing).node();
    stats.highScore_01_text = &statRow(player, "HighScore", "Best score");
    stats.gamesPlayed_text = &statRow(player, "GamesPlayed", "Games played");
    stats.foodPlayed_text = &statRow(player, "FoodServed", "Foods served");
    stats.foodProgress_text = &statRow(player, "FoodsOwned", "Foods owned");
    stats.wallpaperProgress_text = &statRow(player, "WallpapersOwned", "Wallpapers owned");
    SceneNode& foods = section(rows.node(), "Foods", kRowSpacing).node();
    stats.pancakesPlayed_text = &statRow(foods, "Pancakes", "Pancakes");
    stats.piesPlayed_text = &statRow(foods, "Pies", "Pies");
    stats.wafflesPlayed_text = &statRow(foods, "Waffles", "Waffles");
    stats.pizzasPlayed_text = &statRow(foods, "Pizzas", "Pizzas");
    stats.cookiesPlayed_text = &statRow(foods, "Cookies", "Cookies");
    buttons.statsButtons.storeLeaderboard_btn = &pillButton(panel.node(), "Leaderboard", "Leaderboard", kButter, kChocolate);
    // Unlike the leaderboard button, this one is handed to popup_stats and not to
    // buttonsController.
    stats.watchLatest = &pillButton(panel.node(), "WatchLatest", "Watch your last round", kTomato, kWhite);
    return panel.node();
}

// The link buttons `columns` to a row; a hidden one leaves no gap.
constexpr float kLinkHeight = 112.0f;
constexpr float kLinkGap = 24.0f;
SceneNode& linkGrid(SceneNode& parent, const std::string& name, int columns) {
    constexpr float kGap = kLinkGap;
    LayoutRect& grid = node(parent, name, {});
    auto& cells = grid.node().addComponent<engine::GridLayoutGroup>();
    // The gaps between columns come off before dividing: three columns give (800 - 48) / 3, about
    // 250.7, and two give (800 - 24) / 2 = 388. `columns` must be at least 1.
    cells.cellSize = {(kSectionWidth - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns), kLinkHeight};
    cells.spacing = {kGap, kGap};
    cells.constraint = engine::GridConstraint::FixedColumnCount;
    cells.constraintCount = columns;
    return grid.node();
}

// Builds the game's section, then the author's, and last fills both link grids from one table. The
// links' data is loaded once, while the panel is built.
SceneNode& aboutPanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "About", kWideCardWidth);
    twoColumnsInLandscape(panel.node(), kSectionWidth, {kColumnGap, kRowGap}, kCardPadding);
    auto& info = controllers.addComponent<about>();
    info.links = WebLinks::load().about;
    SceneNode& gameSection = section(panel.node(), "TheGame").node();
    // The colour tag is spliced in right after "<color=", so the second half of the title takes
    // the tomato of the buttons.
    richText(row(gameSection, "Logo", 130), std::string("<b>Stack<color=") + kTomatoTag + ">orama</color></b>", {.size = 104});
    info.appVersionText = &gameText(row(gameSection, "Version", 56), {.size = 38, .colour = kCocoa});
    heading(gameSection, "GameHeading", "FOLLOW THE GAME");
    SceneNode& game = linkGrid(gameSection, "Game", 3);
    SceneNode& bakerSection = section(panel.node(), "TheBaker").node();
    heading(bakerSection, "AuthorHeading", "MEET THE BAKER");
    SceneNode& author = linkGrid(bakerSection, "Author", 2);

    // One entry per link: its grid, node name and caption, then the two places it is wired to, a
    // member of aboutBtn and an aboutLink value. Names may repeat between the grids, since the
    // parent's name keeps the paths apart. Within a grid, the order here is the order in which the
    // buttons are created.
    const struct {
        SceneNode* grid;
        const char* name;
        const char* caption;
        buttonsController::ButtonHandle buttonsController::aboutBtn::*slot;
        aboutLink link;
    } links[] = {
        {&game, "Twitter", "Twitter", &buttonsController::aboutBtn::twitterGame_btn, aboutLink::twitterGame},
        {&game, "Facebook", "Facebook", &buttonsController::aboutBtn::facebookGame_btn, aboutLink::facebookGame},
        {&game, "Instagram", "Instagram", &buttonsController::aboutBtn::instagramGame_btn, aboutLink::instagramGame},
        {&author, "Twitter", "Twitter", &buttonsController::aboutBtn::twitterPersonal_btn, aboutLink::twitterPersonal},
        {&author, "Mastodon", "Mastodon", &buttonsController::aboutBtn::mastodonPersonal_btn, aboutLink::mastodonPersonal},
        {&author, "Facebook", "Facebook", &buttonsController::aboutBtn::facebookPersonal_btn, aboutLink::facebookPersonal},
        {&author, "Instagram", "Instagram", &buttonsController::aboutBtn::instagramPersonal_btn, aboutLink::instagramPersonal},
        {&author, "Patreon", "Patreon", &buttonsController::aboutBtn::patreonPersonal_btn, aboutLink::patreonPersonal},
        {&author, "KoFi", "Ko-fi", &buttonsController::aboutBtn::kofiPersonal_btn, aboutLink::kofiPersonal},
    };
    for (std::size_t i = 0; i < std::size(links); ++i) {
        // The game's cells are the narrower ones, three to a row, so their captions are smaller:
        // 42 against 48.
        const bool ofTheGame = links[i].grid == &game;
        engine::Button& link = button(*links[i].grid, links[i].name, {}, ofTheGame ? kTomato : kChocolate);
        text(node(link.node(), "Caption", filling()), links[i].caption,
             {.size = ofTheGame ? 42.0f : 48.0f, .colour = ofTheGame ? kWhite : kCream, .bold = true});
        popsIn(link.node(), 100, true);
        // The button goes to its click handler's slot through the member pointer. Its node is
        // filed under the enum's value, not the table's index, so entries can be reordered freely,
        // but a new aboutLink value has to fit within linkButtons.
        buttons.aboutButtons.*links[i].slot = &link;
        info.linkButtons[static_cast<std::size_t>(links[i].link)] = &link.node();
    }
    return panel.node();
}

}  // namespace

// The braced list deduces a single pair type, so the four builders must share one signature and
// the four slots one type.
void buildPanels(SceneNode& layer, SceneNode& controllers, buttonsController& buttons, panelsController& panels) {
    // Built shown, so that their responsive grids take their values now, and hidden after.
    for (auto [slot, build] : {std::pair{&panels.PopupSettings, &settingsPanel}, std::pair{&panels.PopupStats, &statsPanel},
                               std::pair{&panels.PopupAbout, &aboutPanel}, std::pair{&panels.PopupCloseGame, &closePanel}}) {
        SceneNode& panel = build(layer, controllers, buttons);
        // Only the card is hidden; its frame stays active. The slot then gives panelsController
        // that same card to show.
        panel.setActive(false);
        *slot = &panel;
    }
}

}  // namespace content::menus
