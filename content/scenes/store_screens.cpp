// The store's screens on the overlay's store layer, in reference units of a 1080 x 1920
// portrait screen: the haze over the kitchen, the selector (a card with the store's title
// and progress, arrows, "OPEN"), a store (the coin counter, the item's type and name over
// the wall, the action button, the slide of item cards) and the new-item screen (a sunburst,
// a ribbon, and the way back or on). Then the store's controllers, wired to all of it and
// to the showroom.
#include "content/scenes/store_screens.h"

#include <string>
#include <utility>

#include "content/scenes/item.h"
#include "content/scenes/motion_curves.h"
#include "content/scenes/node_names.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/showroom.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/flow/gameController.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/store/ItemInfoAndActionButton_obj_ui.h"
#include "game/store/gameStoreController.h"
#include "game/store/gameStorePopulator.h"
#include "game/store/gameStoreSelector.h"
#include "game/store/storeItemButton.h"
#include "game/store/wallController.h"
#include "game/ui/buttonBehaviour.h"
#include "game/ui/buttonsController.h"

namespace content {
namespace {

using engine::LayoutRect;
using engine::SceneNode;
using engine::Vec2;
using namespace screens;

constexpr float kSlideHeight = 400.0f;
constexpr float kCardWidth = 320.0f;  // the populator's thumbnail width
constexpr float kCardGap = 30.0f;
// In landscape the item's card stands at the bottom right, beside the slide, since its text
// keeps its upright size and the band above the slide is too low for it: the slide keeps to
// the left of the card and of its browse arrows.
constexpr float kInfoWidth = 820.0f;
constexpr float kInfoRightMargin = 110.0f;
constexpr float kInfoBottomMargin = 50.0f;
constexpr float kSlideEdge = 64.0f;
constexpr float kSlideRightLandscape = kInfoRightMargin + kInfoWidth + 125.0f + kCardGap;
constexpr glm::vec4 kHaze{1.0f, 0.965f, 0.9f, 0.32f};
constexpr glm::vec4 kNight{0.16f, 0.09f, 0.06f, 0.6f};

engine::Button& labelledButton(SceneNode& parent, const std::string& name, const engine::RectPlacement& placement, glm::vec4 colour,
                               const std::string& label, const TextStyle& style, bool round = false, bool isUndo = false) {
    engine::Button& pressed = button(parent, name, placement, colour, round, isUndo);
    text(node(pressed.node(), "Label", filling()), label, style);
    return pressed;
}

// --- the slide's card --------------------------------------------------------------------------

void buildProductButton(SceneNode& root) {
    root.addComponent<LayoutRect>();
    // The root's own picture is clear: it only catches the tap.
    auto& hit = root.addComponent<engine::UiImage>();
    hit.setColour(kClear);
    auto& pressed = root.addComponent<engine::Button>();
    auto& feel = root.addComponent<buttonBehaviour>();
    auto& look = root.addComponent<storeItemButton>();
    (void)pressed;
    (void)feel;
    LayoutRect& card = node(root, "Card", filling(10.0f));  // child 0
    backing(card, sprites().card, kCream, 0.2f);
    LayoutRect& thumb =
        node(root, "Thumbnail",
             {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -30}, .size = {250, 250}});  // child 1
    auto& picture = thumb.node().addComponent<engine::RawImage>();
    picture.raycastTarget = false;
    look.thumbnail = &picture;
    LayoutRect& price = node(root, "Price", at({0.5f, 0}, {0, 34}, {240, 76}));  // child 2
    image(price, sprites().pill, kButter);
    LayoutRect& coin = coinIcon(price.node(), at({0, 0.5f}, {10, 0}, {58, 58}));
    look.coinIcon = &coin.node();
    LayoutRect& amount =
        node(price.node(), "Amount",
             {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {20, 0}, .size = {160, 70}});
    look.priceText = &text(amount, "0", {.size = 46, .colour = kChocolate, .bold = true});
    amount.node().addComponent<engine::SizeFitter>();
    LayoutRect& highlight = node(root, "Highlight", filling(2.0f));  // child 3
    static const auto outline = engine::makeRoundedRectSprite({.radius = 44, .outlineWidth = 12.0f});
    engine::UiImage& frame = image(highlight, outline, kTomato);
    frame.setEnabled(false);
    look.highlightImage = &frame;
    LayoutRect& check = node(root, "InUse", at({1, 1}, {-6, -6}, {84, 84}));  // child 4
    engine::UiImage& mark = image(check, sprites().circle, hex(0x4caf50), engine::ImageType::Simple);
    mark.setEnabled(false);
    look.usingItemIdentifierCircle = &mark;
    text(node(check.node(), "Tick", filling()), "\u2713", {.size = 56, .colour = kWhite, .bold = true});
    check.node().setActive(false);  // shown with the marker
}

// --- the selector ------------------------------------------------------------------------------

void buildSelector(SceneNode& storeUi, gameStoreSelector& selector, buttonsController& buttons) {
    LayoutRect& root = node(storeUi, "Selector", filling());
    selector.gameStoreSelectorUI = &root.node();
    LayoutRect& card = node(root.node(), "Card", at({0.5f, 0}, {0, 330}, {700, 400}));
    backing(card, sprites().card, kCream);
    LayoutRect& title = node(card.node(), "Title", at({0.5f, 1}, {0, -40}, {640, 150}));
    selector.storeTitle_text = &text(title, "Food", {.size = 108, .colour = kChocolate, .bold = true});
    LayoutRect& progress = node(card.node(), "Progress", at({0.5f, 0}, {0, 70}, {320, 110}));
    image(progress, sprites().pill, kButter);
    selector.storeProgress_text = &text(node(progress.node(), "Value", filling()), "1/1", {.size = 60, .colour = kChocolate, .bold = true});
    buttons.storeButtons.storeSelectorBack_btn =
        &labelledButton(root.node(), "Back", at({0.5f, 0}, {-440, 470}, {150, 150}), kButter, "<", {.size = 80, .bold = true}, true, true);
    buttons.storeButtons.storeSelectorNext_btn =
        &labelledButton(root.node(), "Next", at({0.5f, 0}, {440, 470}, {150, 150}), kButter, ">", {.size = 80, .bold = true}, true);
    buttons.storeButtons.storeSelectorMain_btn = &labelledButton(root.node(), "Open", at({0.5f, 0}, {0, 110}, {560, 170}), kTomato, "OPEN",
                                                                 {.size = 72, .colour = kWhite, .bold = true});
}

// --- a store -----------------------------------------------------------------------------------

// The item's type and name change while the panel is out of sight: the animation calls back
// in its middle.
void addInfoChange(engine::AnimationController& anim) {
    // Writes x alone and reads y back from the rect, so the panel's vertical place isn't
    // disturbed. A node without a LayoutRect is passed over.
    const auto x = [](engine::SceneNode& n, float v) {
        if (auto* rect = n.getComponent<LayoutRect>()) rect->setAnchoredPosition({v, rect->anchoredPosition().y});
    };
    anim.addState({.name = "idle", .length = 1.0f, .tracks = {track("", x, polyline({{0.0f, 0.0f}, {1.0f, 0.0f}}))}});
    // The sign gives the way out. With -1 the panel leaves to x = -1200 by 0.49, jumps to 1200 by
    // 0.51 and returns to 0, so it comes in from the right; with 1 it goes the other way. Key
    // times are shares of the length, so the jump takes 0.02 * 0.36 s, about 7 ms, and the event
    // falls at 0.18 s. The panel is 820 wide and has left a 1080 wide screen once x passes 950,
    // well short of 1200.
    const std::pair<const char*, float> changes[] = {{"itemChange", -1}, {"itemChangeReverse", 1}};
    for (const auto& [name, side] : changes) {
        anim.addState({.name = name,
                       .length = 0.36f,
                       .tracks = {track("", x, polyline({{0.0f, 0.0f}, {0.49f, 1200 * side}, {0.51f, -1200 * side}, {1.0f, 0.0f}}))},
                       .events = {{0.5f, "changeItemInfo"}},
                       .next = "idle"});
        anim.addTransition({"", name, name});
    }
    anim.setDefaultState("idle");
}

void buildStore(SceneNode& storeUi, gameStoreController& store, gameStorePopulator& populator, buttonsController& buttons) {
    LayoutRect& root = node(storeUi, "Content", filling());
    store.gameStoreContentUI = &root.node();
    store.storeUIContent_CG = &root.node().addComponent<engine::UiGroup>();

    LayoutRect& coins = node(root.node(), "Coins", at({1, 1}, {-36, -200}, {290, 104}));
    backing(coins, sprites().pill, hex(0xfff6e5, 0.95f), 0.18f);
    coinIcon(coins.node(), at({0, 0.5f}, {12, 0}, {80, 80}));
    LayoutRect& wallet = node(coins.node(), "Value",
                              {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {40, 0}, .size = {-100, 0}});
    store.textComponents.tipJarStore = &text(wallet, "0", {.size = 56, .colour = kChocolate, .bold = true});
    store.contentSizeFitters.playerCoins = &wallet.node().addComponent<engine::SizeFitter>();
    store.contentSizeFitters.playerCoins->setEnabled(false);

    // The panel slides out and back on a browse, so its place per screen is kept by a still
    // wrapper: above the slide in portrait, beside it at the bottom right in landscape.
    LayoutRect& place = node(root.node(), "Info", at({0.5f, 0}, {0, 470}, {kInfoWidth, 420}));
    responsive<ResponsiveRectTransform>(place.node(), {{kLandscape,
                                                        {.changeAnchors = true,
                                                         .anchorMin = {1.0f, 0.0f},
                                                         .anchorMax = {1.0f, 0.0f},
                                                         .changeMargins = true,
                                                         .topBottonMargin = {0, kInfoBottomMargin},
                                                         .leftRightMargin = {0, kInfoRightMargin}}}});
    // The item's own card: its type, name, arrows and action read on cream, never on the stand
    // or the wallpaper. It stays while a browse slides the panel out and back.
    LayoutRect& plate = node(place.node(), "Card",
                             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {0, 5}, .size = {140, 30}});
    backing(plate, sprites().card, kCream, 0.22f);
    LayoutRect& info = node(place.node(), "Panel", filling());
    auto& change = info.node().addComponent<engine::AnimationController>();
    addInfoChange(change);
    info.node().addComponent<ItemInfoAndActionButton_obj_ui>();
    store.ItemInfoAndActionButton_anim = &change;
    LayoutRect& type = node(info.node(), "Type", at({0.5f, 1}, {0, 0}, {800, 80}));
    store.textComponents.foodType = &text(type, "", {.size = 52, .colour = kCocoa, .bold = true});
    LayoutRect& name = node(info.node(), "Name", at({0.5f, 1}, {0, -80}, {800, 120}));
    store.textComponents.foodDesc = &text(name, "", {.size = 80, .colour = kChocolate, .bold = true});
    engine::Button& action = button(info.node(), "Action", at({0.5f, 0}, {0, 20}, {480, 170}), kTomato);
    // Its face is dimmed by its group when the price is out of reach; the item in use is drawn
    // solid (the store turns the face green).
    action.tints.disabled = glm::vec4(1.0f);
    buttons.storeButtons.storeAction_btn = &action;
    auto* feel = action.node().getComponent<buttonBehaviour>();
    feel->sceneReferences.buttonCanvasGroup = &action.node().addComponent<engine::UiGroup>();
    store.foodActionBtnBehaviour = feel;
    LayoutRect& row = node(action.node(), "Row", filling());
    store.foodActionButton_coinThumbnail = &coinIcon(row.node(), at({0, 0.5f}, {36, 0}, {96, 96})).node();
    // Centred on the whole face: a price clears the coin at the left, "SELECTED" (no coin) sits
    // in the middle.
    LayoutRect& label =
        node(row.node(), "Label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {-40, 0}});
    store.textComponents.foodActionBtn = &text(label, "SELECT", {.size = 60, .colour = kWhite, .bold = true});
    store.contentSizeFitters.mainPrice = &label.node().addComponent<engine::SizeFitter>();
    store.contentSizeFitters.mainPrice->setEnabled(false);
    LayoutRect& badge = node(action.node(), "PriceOff", at({1, 1}, {20, 30}, {150, 70}));
    image(badge, sprites().pill, kButter);
    store.storeSceneObjects.vpprice_offText = &node(badge.node(), "Text", filling()).node();
    text(*store.storeSceneObjects.vpprice_offText->getComponent<LayoutRect>(), "-40%", {.size = 40, .bold = true});
    store.storeSceneObjects.vpprice_off = &badge.node();
    badge.node().setActive(false);

    store.slideBack_btn =
        &labelledButton(info.node(), "Left", at({0, 0}, {-60, 105}, {130, 130}), kButter, "<", {.size = 70, .bold = true}, true, true);
    store.slideNext_btn =
        &labelledButton(info.node(), "Right", at({1, 0}, {60, 105}, {130, 130}), kButter, ">", {.size = 70, .bold = true}, true);

    // The slide and its tray stand on a shelf as wide as the screen; in landscape the shelf
    // ends left of the item's card (its pivot at its left edge keeps it from re-centring).
    LayoutRect& shelf = node(root.node(), "Shelf", filling());
    responsive<ResponsiveRectTransform>(shelf.node(), {{kLandscape,
                                                        {._changePivot = true,
                                                         ._pivot = {0.0f, 0.5f},
                                                         .changeMargins = true,
                                                         .leftRightMargin = {0, kSlideRightLandscape - kSlideEdge}}}});
    // The tray under the slide reaches a little past its ends, so that a card cut by an end is
    // cut inside the tray's rim, not at its edge.
    constexpr float kRim = 24.0f;
    LayoutRect& tray = node(shelf.node(), "Tray",
                            {.anchorMin = {0, 0},
                             .anchorMax = {1, 0},
                             .pivot = {0.5f, 0},
                             .position = {0, 40 - kRim / 2},
                             .size = {2 * kRim, kSlideHeight + kRim}});
    responsive<ResponsiveRectTransform>(
        tray.node(),
        {{kLandscape,
          {.changeMargins = true, .topBottonMargin = {0, 40 - kRim / 2}, .leftRightMargin = {kSlideEdge - kRim, kSlideEdge - kRim}}}});
    image(tray, sprites().card, hex(0x4a2c20, 0.22f));
    LayoutRect& viewport =
        node(shelf.node(), "Slide",
             {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 40}, .size = {0, kSlideHeight}});
    // A wide screen shows the slide as a tray with room at its ends, so that a card cut by
    // its edge never reaches past the screen.
    responsive<ResponsiveRectTransform>(
        viewport.node(), {{kLandscape, {.changeMargins = true, .topBottonMargin = {0, 40}, .leftRightMargin = {kSlideEdge, kSlideEdge}}}});
    auto& band = image(viewport, sprites().card, kClear);
    band.raycastTarget = true;  // a drag between two cards still moves the slide
    viewport.node().addComponent<engine::RectMask>();
    LayoutRect& items = node(viewport.node(), "Items",
                             {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .position = {0, 0}, .size = {kCardWidth, 0}});
    auto& scroll = viewport.node().addComponent<engine::ScrollView>();
    scroll.content = &items;
    scroll.vertical = false;
    store.scrollContent = &items.node();
    store.sliderViewport = &viewport.node();
    populator.productsSlide = &items.node();
    populator.thumbnailWidth = kCardWidth;
    populator.spaceBetweenThumbnails = kCardGap;
    store.storePrefabs.productButton = {"ProductButton", buildProductButton};
}

// --- the new-item screen -----------------------------------------------------------------------

void buildSunburst(SceneNode& parent) {
    static const auto kRay = engine::makeRoundedRectSprite({.radius = 64, .softness = 16.0f});
    LayoutRect& burst = node(parent, "Sunburst", at({0.5f, 0.5f}, {0, 260}, {10, 10}));
    for (int ray = 0; ray < 12; ++ray) {
        // Long enough to leave the widest screen, and starting clear of the item in the middle.
        // Long enough to leave the widest screen, starting clear of the item in the middle with
        // a round, softened end.
        LayoutRect& beam = node(burst.node(), "Ray", {.pivot = {0.5f, -0.12f}, .size = {130, 3200}});
        beam.node().setLocalEulerAngles({0.0f, 0.0f, 30.0f * static_cast<float>(ray)});
        image(beam, kRay, hex(0xffe08a, 0.24f));
    }
    auto& spin = burst.node().addComponent<engine::AnimationController>();
    spin.addState({.name = "spin",
                   .length = 24.0f,
                   .loop = true,
                   .tracks = {track("", engine::animate::localEulerAxis(2), polyline({{0.0f, 0.0f}, {1.0f, -360.0f}}))}});
    spin.setDefaultState("spin");
}

void buildRibbon(SceneNode& parent) {
    LayoutRect& ribbon = node(parent, "Ribbon", at({0.5f, 1}, {0, -300}, {760, 150}));
    for (float side : {-1.0f, 1.0f}) {
        // 380 is half the ribbon's width, so each tail is centred on an end and half of its 150
        // shows beyond it. Across both tails the ribbon measures 910, which fits a 1080 wide
        // screen. A wider ribbon needs this offset changed too.
        LayoutRect& tail = node(ribbon.node(), side < 0 ? "TailLeft" : "TailRight", at({0.5f, 0.5f}, {side * 380, -34}, {150, 120}));
        image(tail, sprites().tile, kTomatoDeep);
    }
    backing(ribbon, sprites().tile, kTomato, 0.25f);
    text(node(ribbon.node(), "Text", filling()), "NEW ITEM!", {.size = 84, .colour = kWhite, .bold = true});
}

void buildNewItem(SceneNode& storeUi, gameStoreController& store, buttonsController& buttons) {
    LayoutRect& root = node(storeUi, "NewItem", filling());
    store.storeSceneObjects.buyUI = &root.node();
    // The night falls around the new item, not on it: a vignette, dark at the screen's edges
    // and clear in the middle, whose own soft outer rim lies past the screen.
    LayoutRect& shade = node(root.node(), "Backdrop", filling());
    shade.node().addComponent<engine::RawImage>().setColour(kClear);
    static const auto vignette = engine::makeRoundedRectSprite({.radius = 320, .outlineWidth = 320, .softness = 320});
    image(node(shade.node(), "Vignette", filling(-200)), vignette, kNight);
    store.buyNewBackground = &shade.node();
    buildSunburst(root.node());
    buildRibbon(root.node());

    LayoutRect& card = node(root.node(), "Card", at({0.5f, 0}, {0, 90}, {880, 560}));
    backing(card, sprites().card, kCream);
    LayoutRect& type = node(card.node(), "Type", at({0.5f, 1}, {0, -40}, {800, 70}));
    store.textComponents.buyFoodFood = &text(type, "", {.size = 52, .colour = kCocoa, .bold = true});
    LayoutRect& name = node(card.node(), "Name", at({0.5f, 1}, {0, -110}, {820, 120}));
    store.textComponents.buyFoodDescription = &text(name, "", {.size = 76, .colour = kChocolate, .bold = true});
    buttons.storeButtons.newItemUI_backToStore_btn = &labelledButton(card.node(), "Back", at({0, 0}, {40, 50}, {360, 150}), kButter, "Back",
                                                                     {.size = 60, .colour = kChocolate, .bold = true}, false, true);
    engine::Button& play = labelledButton(card.node(), "Play", at({1, 0}, {-40, 50}, {400, 150}), kTomato, "Play it!",
                                          {.size = 60, .colour = kWhite, .bold = true});
    buttons.storeButtons.newItemUI_playItem_btn = &play;
    store.newItemPlayLabel = play.node().find("Label")->getComponent<engine::TextLabel>();

    auto& anim = root.node().addComponent<engine::AnimationController>();
    anim.addState({.name = "buyNewEntry",
                   .length = 0.45f,
                   .tracks = {track("Card", anchoredY(), polyline({{0.0f, -700.0f}, {0.7f, 120.0f}, {1.0f, 90.0f}})),
                              track("Ribbon", engine::animate::uniformScale(),
                                    polyline({{0.0f, 0.0f}, {0.6f, 0.0f}, {0.85f, 1.15f}, {1.0f, 1.0f}}))}});
    anim.addState(
        {.name = "buyNewExit", .length = 0.3f, .tracks = {track("Card", anchoredY(), polyline({{0.0f, 90.0f}, {1.0f, -700.0f}}))}});
    anim.setDefaultState("buyNewEntry");
    store.buyUIAnim = &anim;
    root.node().setActive(false);
}

}  // namespace

// Looks up what it needs by node name. Without the store layer it returns before making anything,
// the showroom included; the later lookups are optional, and a missing node just leaves the
// matching fields unset.
void buildStoreScreens(engine::Scene& scene, buttonsController& buttons) {
    SceneNode* storeLayer = scene.find(names::kUiStore);
    if (!storeLayer) return;
    const Showroom room = buildShowroom(scene);

    SceneNode& storeNode = scene.createNode(names::kStore);
    // The three controllers share one node and are made before the screens, because the build
    // functions below write straight into their fields.
    auto& store = storeNode.addComponent<gameStoreController>();
    auto& populator = storeNode.addComponent<gameStorePopulator>();
    auto& selector = storeNode.addComponent<gameStoreSelector>();

    // Made before the "Store" node so that it lies behind it, and kept outside it so that the haze
    // can be switched on its own.
    LayoutRect& haze = node(*storeLayer, "Background", filling());
    auto& hazeImage = haze.node().addComponent<engine::UiImage>();
    hazeImage.setColour(kHaze);
    selector.storeBackground = &haze.node();
    haze.node().setActive(false);
    selector.animCur_easeOut = easeOutCurve();

    SceneNode& screens = node(*storeLayer, "Store", filling()).node();
    buildSelector(screens, selector, buttons);
    buildStore(screens, store, populator, buttons);
    // Goes on the layer and not inside "Store", so it comes after the selector and the store's
    // content, and hiding those doesn't hide it.
    buildNewItem(*storeLayer, store, buttons);

    selector.storeUI = &screens;
    // Copied from the store controller, so this has to come after buildStore has set it.
    selector.gameStoreContentUI = store.gameStoreContentUI;
    selector.storePreviewSceneParent = room.previewParent;
    store.storeSceneObjects.storeUI = &screens;
    store.storeSceneObjects.storeObjectsDolly = room.stand;
    store.storeSceneObjects.storeDollyParticles = room.confetti;
    store.storeObjects = room.objects;
    store.cameraDolly02 = room.cameraMove;
    if (SceneNode* flow = scene.find(names::kGameController)) {
        if (auto* wall = flow->getComponent<wallController>()) {
            store.wallController_ = wall;
            // The wallpaper list is taken from the controller as it is now, so it must have been
            // assigned before this runs. The same holds for the food list below.
            selector.storePreview_wallpapers = wallpaperPreviewTemplate(wall->_wallpapersListScriptableObject);
        }
        // The game controller is given the same coin text that the store controller holds, so both
        // write to one counter.
        if (auto* g = flow->getComponent<gameController>()) g->_tipJarStore = store.textComponents.tipJarStore;
    }
    if (SceneNode* round = scene.find(names::kRound))
        if (auto* foods = round->getComponent<PlayableItemsController>())
            selector.storePreview_food = foodPreviewTemplate(foods->_playableItemsListScriptableObject);
}

}  // namespace content
