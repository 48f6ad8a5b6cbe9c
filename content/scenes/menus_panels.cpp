// The side panels: cream cards under the top bar, their rows stacked by a column that fits the
// card's height to what it shows. Settings holds the two sound switches and the ways to about
// and to closing the game; stats the saved counters and the leaderboard; about the version
// line and the links; close-the-game its question.
#include <string>

#include "content/scenes/menus_parts.h"
#include "content/scenes/motion_curves.h"
#include "content/scenes/round_screens_kit.h"
#include "engine/core/node.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/vertical_layout_group.h"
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
    node.addComponent<engine::UiGroup>();
    auto& fade = node.addComponent<ui_canvasGroup_opacityOnAppear>();
    fade.animationTransition_ac = easeOutCurve();
    fade.transitionDuration = 0.25f;
    fade.isAlist = true;
    fade.timeBetweenObjects = kListStep;
}

// A card centred in the space under the top bar, as tall as its rows.
LayoutRect& card(SceneNode& layer, const std::string& name) {
    LayoutRect& card = node(layer, name, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f},
                                          .position = {0, -90}, .size = {kCardWidth, 800}});
    backing(card, sprites().card, kCream, 0.34f);
    auto& column = card.node().addComponent<engine::VerticalLayoutGroup>();
    column.padding = {kCardPadding, kCardPadding, kCardPadding, kCardPadding};
    column.spacing = 28;
    column.childForceExpandWidth = true;
    auto& fitter = card.node().addComponent<engine::SizeFitter>();
    fitter.fitWidth = false;
    fitter.fitHeight = true;
    popsIn(card.node(), 30);
    card.node().setActive(false);
    return card;
}

LayoutRect& row(SceneNode& parent, const std::string& name, float height) {
    LayoutRect& rect = node(parent, name, {});
    rect.node().addComponent<engine::LayoutElement>().preferredHeight = height;
    return rect;
}

// A pill across the card with a caption; returns the button, its caption through `caption`.
engine::Button& pillButton(SceneNode& parent, const std::string& name, const std::string& label, glm::vec4 colour,
                           glm::vec4 ink, engine::TextLabel** caption = nullptr, bool isUndo = false) {
    engine::Button& pressed = button(parent, name, {}, colour, false, isUndo);
    pressed.node().addComponent<engine::LayoutElement>().preferredHeight = 140;
    LayoutRect& area = node(pressed.node(), "Caption", filling());
    engine::TextLabel& text_ = label.empty() ? gameText(area, {.size = 54, .colour = ink, .bold = true})
                                             : text(area, label, {.size = 54, .colour = ink, .bold = true});
    if (caption) *caption = &text_;
    return pressed;
}

engine::TextLabel& heading(SceneNode& parent, const std::string& name, const std::string& content) {
    return text(row(parent, name, 70), content, {.size = 44, .colour = kCocoa, .bold = true});
}

SceneNode& settingsPanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "Settings");
    auto& switches = controllers.addComponent<popu_settings>();
    heading(panel.node(), "SoundHeading", "SOUND");
    engine::TextLabel* effects = nullptr;
    engine::TextLabel* music = nullptr;
    buttons.settingsButtons.soundVFX_btn = &pillButton(panel.node(), "Effects", "", kChocolate, kCream, &effects);
    buttons.settingsButtons.soundBg_btn = &pillButton(panel.node(), "Background", "", kChocolate, kCream, &music);
    switches.effectMusicText = effects;
    switches.bgMusicText = music;
    heading(panel.node(), "GameHeading", "GAME");
    buttons.settingsButtons.aboutTheGame_btn = &pillButton(panel.node(), "About", "About the Game", kButter, kChocolate);
    buttons.settingsButtons.exitGame_btn = &pillButton(panel.node(), "CloseGame", "Close the Game", kTomato, kWhite);
    return panel.node();
}

SceneNode& closePanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "CloseGame");
    controllers.addComponent<popupCloseTheGame>();
    text(row(panel.node(), "Question", 110), "Close the game?", {.size = 70, .bold = true});
    text(row(panel.node(), "Note", 70), "Your progress is saved.", {.size = 46, .colour = kCocoa});
    LayoutRect& answers = row(panel.node(), "Answers", 150);
    const float half = (kCardWidth - 2.0f * kCardPadding - 40.0f) / 2.0f;
    engine::Button& no = button(answers.node(), "No", at({0.0f, 0.5f}, {0, 0}, {half, 150}), kChocolate, false, true);
    text(node(no.node(), "Caption", filling()), "No", {.size = 60, .colour = kCream, .bold = true});
    engine::Button& yes = button(answers.node(), "Yes", at({1.0f, 0.5f}, {0, 0}, {half, 150}), kTomato);
    text(node(yes.node(), "Caption", filling()), "Yes", {.size = 60, .colour = kWhite, .bold = true});
    buttons.closeButtons.yesClose_btn = &yes;
    buttons.closeButtons.noClose_btn = &no;
    return panel.node();
}

// A label on the left, in the room its number on the right leaves.
engine::TextLabel& statRow(SceneNode& rows, const std::string& name, const std::string& caption) {
    constexpr float kHeight = 84.0f;
    LayoutRect& line = row(rows, name, kHeight);
    fadesInAsList(line.node());
    LayoutRect& label = node(line.node(), "Caption", at({0.0f, 0.5f}, {0, 0}, {400, kHeight}));
    label.node().addComponent<uiFitOnEmptySpace>();
    text(label, caption, {.size = 46, .colour = kCocoa, .align = engine::HorizontalAlignment::Left});
    return gameText(node(line.node(), "Value", at({1.0f, 0.5f}, {0, 0}, {240, kHeight})),
                    {.size = 52, .align = engine::HorizontalAlignment::Right, .bold = true});
}

SceneNode& statsPanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "Stats");
    auto& stats = controllers.addComponent<popup_stats>();
    LayoutRect& rows = node(panel.node(), "Rows", {});
    auto& column = rows.node().addComponent<engine::VerticalLayoutGroup>();
    column.spacing = 8;
    column.childForceExpandWidth = true;
    stats.highScore_01_text = &statRow(rows.node(), "HighScore", "Best score");
    stats.gamesPlayed_text = &statRow(rows.node(), "GamesPlayed", "Games played");
    stats.foodPlayed_text = &statRow(rows.node(), "FoodServed", "Foods served");
    stats.foodProgress_text = &statRow(rows.node(), "FoodsOwned", "Foods owned");
    stats.wallpaperProgress_text = &statRow(rows.node(), "WallpapersOwned", "Wallpapers owned");
    stats.pancakesPlayed_text = &statRow(rows.node(), "Pancakes", "Pancakes");
    stats.piesPlayed_text = &statRow(rows.node(), "Pies", "Pies");
    stats.wafflesPlayed_text = &statRow(rows.node(), "Waffles", "Waffles");
    stats.pizzasPlayed_text = &statRow(rows.node(), "Pizzas", "Pizzas");
    stats.cookiesPlayed_text = &statRow(rows.node(), "Cookies", "Cookies");
    buttons.statsButtons.storeLeaderboard_btn = &pillButton(panel.node(), "Leaderboard", "Leaderboard", kButter, kChocolate);
    return panel.node();
}

// The link buttons `columns` to a row; a hidden one leaves no gap.
SceneNode& linkGrid(SceneNode& parent, const std::string& name, int columns) {
    constexpr float kGap = 24.0f;
    LayoutRect& grid = node(parent, name, {});
    auto& cells = grid.node().addComponent<engine::GridLayoutGroup>();
    const float inner = kCardWidth - 2.0f * kCardPadding;
    cells.cellSize = {(inner - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns), 112.0f};
    cells.spacing = {kGap, kGap};
    cells.constraint = engine::GridConstraint::FixedColumnCount;
    cells.constraintCount = columns;
    return grid.node();
}

SceneNode& aboutPanel(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& panel = card(layer, "About");
    auto& info = controllers.addComponent<about>();
    info.links = WebLinks::load().about;
    richText(row(panel.node(), "Logo", 130), std::string("<b>Stack<color=") + kTomatoTag + ">orama</color></b>", {.size = 104});
    info.appVersionText = &gameText(row(panel.node(), "Version", 56), {.size = 38, .colour = kCocoa});
    heading(panel.node(), "GameHeading", "FOLLOW THE GAME");
    SceneNode& game = linkGrid(panel.node(), "Game", 3);
    heading(panel.node(), "AuthorHeading", "MEET THE BAKER");
    SceneNode& author = linkGrid(panel.node(), "Author", 2);

    const struct {
        SceneNode* grid;
        const char* name;
        const char* caption;
        buttonsController::ButtonHandle buttonsController::aboutBtn::*slot;
    } links[] = {
        {&game, "Twitter", "Twitter", &buttonsController::aboutBtn::twitterGame_btn},
        {&game, "Facebook", "Facebook", &buttonsController::aboutBtn::facebookGame_btn},
        {&game, "Instagram", "Instagram", &buttonsController::aboutBtn::instagramGame_btn},
        {&author, "Twitter", "Twitter", &buttonsController::aboutBtn::twitterPersonal_btn},
        {&author, "Mastodon", "Mastodon", &buttonsController::aboutBtn::mastodonPersonal_btn},
        {&author, "Facebook", "Facebook", &buttonsController::aboutBtn::facebookPersonal_btn},
        {&author, "Instagram", "Instagram", &buttonsController::aboutBtn::instagramPersonal_btn},
        {&author, "Patreon", "Patreon", &buttonsController::aboutBtn::patreonPersonal_btn},
        {&author, "KoFi", "Ko-fi", &buttonsController::aboutBtn::kofiPersonal_btn},
    };
    for (std::size_t i = 0; i < std::size(links); ++i) {
        const bool ofTheGame = links[i].grid == &game;
        engine::Button& link = button(*links[i].grid, links[i].name, {}, ofTheGame ? kTomato : kChocolate);
        text(node(link.node(), "Caption", filling()), links[i].caption,
             {.size = ofTheGame ? 42.0f : 48.0f, .colour = ofTheGame ? kWhite : kCream, .bold = true});
        popsIn(link.node(), 100, true);
        buttons.aboutButtons.*links[i].slot = &link;
        info.linkButtons[i] = &link.node();
    }
    return panel.node();
}

}  // namespace

void buildPanels(SceneNode& layer, SceneNode& controllers, buttonsController& buttons, panelsController& panels) {
    panels.PopupSettings = &settingsPanel(layer, controllers, buttons);
    panels.PopupStats = &statsPanel(layer, controllers, buttons);
    panels.PopupAbout = &aboutPanel(layer, controllers, buttons);
    panels.PopupCloseGame = &closePanel(layer, controllers, buttons);
}

}  // namespace content::menus
