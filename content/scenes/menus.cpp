#include "content/scenes/menus.h"
#include "content/scenes/leaderboard_panel.h"

#include "content/scenes/menu_icons.h"
#include "content/scenes/menus_parts.h"
#include "content/scenes/motion_curves.h"
#include "content/scenes/node_names.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/ui/buttonsController.h"
#include "game/ui/motion/ui_canvasGroup_opacityOnAppear.h"
#include "game/ui/panels/PanelsBackground.h"
#include "game/ui/panels/panelsController.h"
#include "game/ui/popups/popup_notificationManager.h"
#include "game/ui/popups/popup_notificationPanel.h"
#include "game/ui/topBar.h"

namespace content {
namespace {

using engine::LayoutRect;
using engine::SceneNode;
using namespace content::screens;

constexpr float kTopBarHeight = 200.0f;
constexpr float kPopupWidth = 860.0f;
const glm::vec4 kDim = hex(0x2a160e, 0.55f);

// A tomato band across the top edge: the icon in a cream disc, the title, the round close button.
void buildTopBar(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    auto& bar = controllers.addComponent<topBar>();
    LayoutRect& band = node(layer, "Bar", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1.0f}, .size = {0, kTopBarHeight}});
    // The face runs on above the screen's edge, so only its lower corners are rounded.
    LayoutRect& shadow = node(band.node(), "Shadow", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 40}, .size = {40, 120}});
    image(shadow, sprites().shadow, hex(0x3a1c10, 0.3f));
    image(node(band.node(), "Face", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 40}, .size = {0, 80}}), sprites().card,
          kTomato);

    LayoutRect& icon = node(band.node(), "Icon", at({0.0f, 0.5f}, {40, 0}, {130, 130}));
    image(icon, sprites().circle, kCream, engine::ImageType::Simple);
    engine::UiImage& picture = image(node(icon.node(), "Picture", filling(24)), nullptr, kTomato, engine::ImageType::Simple);
    engine::TextLabel& title =
        gameText(node(band.node(), "Title",
                      {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0, 0.5f}, .position = {200, 0}, .size = {-380, 130}}),
                 {.size = 76, .colour = kWhite, .align = engine::HorizontalAlignment::Left, .bold = true});
    // A long title shrinks to the bar on the narrowest phones.
    title.bestFit = true;
    title.maxFontSize = 76.0f;
    title.minFontSize = 52.0f;
    engine::Button& close = button(band.node(), "Close", at({1.0f, 0.5f}, {-40, 0}, {130, 130}), kCream, true, true);
    text(node(close.node(), "Cross", filling()), "\u2715", {.size = 66, .colour = kChocolate, .bold = true});
    // A phone held sideways has its rounded corners and camera at the bar's ends: the icon, the
    // title and the close button step in from them. They, not the sliding band, carry the values.
    constexpr float kLandscapeInset = 130.0f;
    const float half = 65.0f;  // of the icon and the button: the margins place their near edges
    const ResponsiveRectTransformParameters atTheLeft{
        .changeMargins = true, .topBottonMargin = {0, -half}, .leftRightMargin = {kLandscapeInset, 0}};
    const ResponsiveRectTransformParameters atTheRight{
        .changeMargins = true, .topBottonMargin = {0, -half}, .leftRightMargin = {0, kLandscapeInset}};
    responsive<ResponsiveRectTransform>(icon.node(), {{kLandscape, atTheLeft}});
    responsive<ResponsiveRectTransform>(close.node(), {{kLandscape, atTheRight}});
    // A stretching title would be put back where it was made; beside the icon it is as wide as
    // the narrowest landscape bar leaves.
    responsive<ResponsiveRectTransform>(title.node(), {{kLandscape,
                                                        {.changeAnchors = true,
                                                         .anchorMin = {0, 0.5f},
                                                         .anchorMax = {0, 0.5f},
                                                         .changeMargins = true,
                                                         .topBottonMargin = {0, -half},
                                                         .leftRightMargin = {kLandscapeInset + 160, 0},
                                                         .changeSize = true,
                                                         .widthHeightSize = {1500, 130}}}});

    bar.topBar_go = &band.node();
    bar.topBarIcon_image = &picture;
    bar.topBarTitle_text = &title;
    bar.animCur_easeOut = easeOutCurve();
    bar.animCur_bounce = bounceCurve();
    bar.icons = topBarIcons();
    buttons.topBarCs.close_btn = &close;
}

// The window pops in over a dimmed screen, and shrinks and fades on "exit"; the end of the exit
// tells the manager the window is gone.
void popupMotion(SceneNode& popup) {
    auto& motion = popup.addComponent<engine::AnimationController>();
    motion.addState({.name = "entry",
                     .length = 0.35f,
                     .tracks = {track("", groupAlpha(), polyline({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}})),
                                track("Window", engine::animate::uniformScale(),
                                      polyline({{0.0f, 0.7f}, {0.6f, 1.05f}, {0.8f, 0.98f}, {1.0f, 1.0f}}))}});
    motion.addState({.name = "exit",
                     .length = 0.25f,
                     .tracks = {track("", groupAlpha(), polyline({{0.0f, 1.0f}, {1.0f, 0.0f}})),
                                track("Window", engine::animate::uniformScale(), polyline({{0.0f, 1.0f}, {1.0f, 0.85f}}))},
                     .events = {{.normalizedTime = 1.0f, .name = "popupIsGone"}}});
    motion.setDefaultState("entry");
    motion.addTransition({.from = "", .trigger = "exit", .to = "exit"});
    auto& panel = popup.addComponent<popup_notificationPanel>();
    engine::Handle<popup_notificationPanel> handle = &panel;
    motion.onAnimationEvent("popupIsGone", [handle] {
        if (handle) handle->popupIsGone();
    });
}

void buildPopup(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    auto& manager = controllers.addComponent<popup_notificationManager>();
    LayoutRect& popup = node(layer, "Popup", filling());
    popup.node().addComponent<engine::UiGroup>();
    // Catches every tap around the window, so nothing under the pop-up is pressed.
    image(node(popup.node(), "Dim", filling()), nullptr, kDim).raycastTarget = true;

    // A column that fits the window to what it shows: without its go-back button it is shorter.
    LayoutRect& window = node(popup.node(), "Window", at({0.5f, 0.5f}, {0, 0}, {kPopupWidth, 1000}));
    backing(window, sprites().card, kCream, 0.34f);
    auto& column = window.node().addComponent<engine::VerticalLayoutGroup>();
    column.padding = {0, 0, 0, 56};
    column.spacing = 34;
    column.childAlignment = engine::ChildAlignment::UpperCenter;
    column.childForceExpandWidth = false;
    auto& fitter = window.node().addComponent<engine::SizeFitter>();
    fitter.fitWidth = false;
    fitter.fitHeight = true;
    const auto sized = [](LayoutRect& rect, float width, float height) -> LayoutRect& {
        auto& element = rect.node().addComponent<engine::LayoutElement>();
        element.preferredWidth = width;
        element.preferredHeight = height;
        return rect;
    };

    LayoutRect& header = sized(node(window.node(), "Header", {}), kPopupWidth, 170);
    image(header, sprites().card, kTomato);
    engine::TextLabel& title = gameText(node(header.node(), "Title", filling(30)), {.size = 68, .colour = kWhite, .bold = true});
    engine::UiImage& picture = image(sized(node(window.node(), "Picture", {}), 300, 300), nullptr, kWhite, engine::ImageType::Simple);
    engine::TextLabel& details = gameText(sized(node(window.node(), "Details", {}), kPopupWidth - 80, 130), {.size = 64, .bold = true});
    details.wrap = true;
    details.bestFit = true;
    details.maxFontSize = 64.0f;
    details.minFontSize = 34.0f;

    engine::Button& confirm = button(window.node(), "CallToAction", {}, kTomato);
    sized(*confirm.node().getComponent<LayoutRect>(), 600, 156);
    engine::TextLabel& action = gameText(node(confirm.node(), "Caption", filling()), {.size = 64, .colour = kWhite, .bold = true});
    engine::Button& back = button(window.node(), "GoBack", {}, kChocolate, false, true);
    sized(*back.node().getComponent<LayoutRect>(), 380, 112);
    text(node(back.node(), "Caption", filling()), "Not now", {.size = 46, .colour = kCream, .bold = true});
    popupMotion(popup.node());

    manager.popupPanel = &popup.node();
    manager.goBackBtn = &back.node();
    manager.popupMainImage = &picture;
    manager.spritesGeneral.sprite_coins = coinPicture();
    manager.popupAnim = popup.node().getComponent<engine::AnimationController>();
    manager.popupText = {.title = &title, .details = &details, .callToAction = &action};
    popup.node().setActive(false);
    buttons.popupPanel.callToAciton_btn = &confirm;
    buttons.popupPanel.goBack_btn = &back;
}

void buildMenuPanels(SceneNode& layer, SceneNode& controllers, buttonsController& buttons) {
    LayoutRect& backdrop = node(layer, "Backdrop", filling());
    image(backdrop, nullptr, kDim).raycastTarget = true;
    auto& fade = backdrop.node().addComponent<ui_canvasGroup_opacityOnAppear>();
    fade.animationTransition_ac = easeOutCurve();
    fade.transitionDuration = 0.25f;
    backdrop.node().setActive(false);
    layer.addComponent<PanelsBackground>().m_PanelsBackground = &backdrop.node();
    menus::buildPanels(layer, controllers, buttons, layer.addComponent<panelsController>());
}

}  // namespace

void buildMenus(engine::Scene& scene) {
    SceneNode* screens = scene.find(names::kRoundScreens);
    buttonsController* buttons = screens ? screens->getComponent<buttonsController>() : nullptr;
    SceneNode* menuLayer = scene.find(names::kUiMenuPanels);
    SceneNode* topBarLayer = scene.find(names::kUiTopBar);
    SceneNode* popupLayer = scene.find(names::kUiPopupNotification);
    if (!buttons || !menuLayer || !topBarLayer || !popupLayer) return;
    // The controllers keep to a node of their own, which their single-instance rule keeps across
    // scene loads; the widgets they drive stay in the overlay.
    SceneNode& controllers = scene.createNode(names::kMenus);
    buildMenuPanels(*menuLayer, controllers, *buttons);
    buildLeaderboardPanel(*menuLayer, controllers);
    buildTopBar(*topBarLayer, controllers, *buttons);
    buildPopup(*popupLayer, controllers, *buttons);
}

}  // namespace content
