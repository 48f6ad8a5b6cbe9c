// Home and play: the widgets of the camera-space canvas above the kitchen. Reference units of a
// 1080 x 1920 portrait screen; the coin counter, high score, points and logo hang from the top
// edge, the home and pause buttons and the combo bar stand on the bottom edge.
#include <string>

#include "content/scenes/motion_curves.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/round_screens_parts.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/flow/gameController.h"
#include "game/gameplay/GameplayUI.h"
#include "game/gameplay/comboSliderController.h"
#include "game/gameplay/starFxStar.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/responsive/ResponsiveText.h"
#include "game/services/rewardType.h"
#include "game/ui/buttonsController.h"

namespace content::screens {
namespace {

using engine::LayoutRect;
using engine::SceneNode;
using engine::Vec2;

// A pill that grows sideways with its label: padding on the left leaves room for an icon.
struct FittedPill {
    // These refer to components that live on nodes in the scene; the struct owns nothing and can
    // be dropped once a builder has passed them on.
    LayoutRect& pill;
    engine::TextLabel& label;
    engine::SizeFitter& fitter;
};

// The column layout reports the label's width plus its padding and the fitter sizes the pill to
// that. With an icon room of 108, a label 90 wide gives 108 + 90 + 40 = 238. The width in the
// placement is therefore only a starting value, while its height is kept through the label's
// preferred height.
FittedPill fittedPill(SceneNode& parent, const engine::RectPlacement& placement, glm::vec4 colour, int iconRoom, const TextStyle& style) {
    LayoutRect& pill = node(parent, "Pill", placement);
    backing(pill, sprites().pill, colour, 0.18f);
    auto& column = pill.node().addComponent<engine::VerticalLayoutGroup>();
    column.padding = {iconRoom, 40, 0, 0};
    auto& fitter = pill.node().addComponent<engine::SizeFitter>();
    LayoutRect& value = node(pill.node(), "Value", filling());
    // The fitter sits on the same node as the column, so the intended height has to come from the
    // row inside it; otherwise a fitted height would follow the font instead of the placement.
    value.node().addComponent<engine::LayoutElement>().preferredHeight = placement.size.y;
    engine::TextLabel& label = text(value, "0", style);
    return {pill, label, fitter};
}

// For a child placed by hand inside a pill: without this the column would stack it as another row
// and count it in the pill's size. Returns the same rect so the call can wrap node().
LayoutRect& ignoredByLayout(LayoutRect& rect) {
    rect.node().addComponent<engine::LayoutElement>().ignoreLayout = true;
    return rect;
}

// Five stars twinkle around the logo once, then the effect removes itself.
void logoStars(SceneNode& brand) {
    // Each star gets its own scale track in one shared state, started 0.11 after the one before.
    // Times are fractions of the 2.4 second length: the first star starts at 0.08, about 0.19 s,
    // and the fifth at 0.52, shrinking to nothing by 0.97. A sixth would start at 0.63 and end at
    // 1.08, past the final key, so adding stars means tightening the steps.
    LayoutRect& stars = node(brand, "Stars", at({0.5f, 1.0f}, {0, -60}, {1000, 240}));
    auto& twinkle = stars.node().addComponent<engine::AnimationController>();
    engine::AnimationState state{.name = "twinkle", .length = 2.4f};
    const Vec2 spots[] = {{-420, -50}, {410, -40}, {-360, -190}, {350, -200}, {30, -20}};
    for (int i = 0; i < 5; ++i) {
        // The name serves twice, as the node's name and as the target of its track, so the two
        // must stay equal.
        const std::string name = "Star" + std::to_string(i);
        LayoutRect& star = node(stars.node(), name, at({0.5f, 1.0f}, spots[i], {90, 90}));
        // Starts at nothing, so no star shows at full size before its track first sets the scale.
        star.node().setLocalScale(engine::Vec3(0.0f));
        text(star, "\u2605", {.size = i == 4 ? 56.0f : 76.0f, .colour = kButter});
        const float start = 0.08f + 0.11f * static_cast<float>(i);
        state.tracks.push_back(track(name, engine::animate::uniformScale(),
                                     polyline({{0.0f, 0.0f},
                                               {start, 0.0f},
                                               {start + 0.1f, 1.25f},
                                               {start + 0.2f, 0.85f},
                                               {start + 0.32f, 1.05f},
                                               {start + 0.45f, 0.0f},
                                               {1.0f, 0.0f}})));
    }
    // Placed at the very end of the state, after the last star has shrunk away, so the clean-up
    // cuts no star short.
    state.events.push_back({.normalizedTime = 1.0f, .name = "starsDone"});
    twinkle.addState(std::move(state));
    twinkle.setDefaultState("twinkle");
    auto& fx = stars.node().addComponent<starFxStar>();
    fx.starsGroup = &stars.node();
    // The callback keeps a handle, not the reference, and tests it first: if the component is
    // already gone when the event arrives, nothing is called.
    engine::Handle<starFxStar> fxHandle = &fx;
    twinkle.onAnimationEvent("starsDone", [fxHandle] {
        if (fxHandle) fxHandle->destroyThis();
    });
}

// The logo at the top and the hint above the home buttons.
SceneNode& brand(SceneNode& ui) {
    // Fills the whole canvas, so the logo can hang from the top edge and the hint stand on the
    // bottom edge while both belong to one node.
    LayoutRect& brand = node(ui, "Brand", filling());
    LayoutRect& glow = node(brand.node(), "Glow", at({0.5f, 1.0f}, {0, -70}, {900, 220}));
    overTheWall(image(glow, sprites().shadow, hex(0xfff6e5, 0.55f)));
    LayoutRect& logo = node(brand.node(), "Logo", at({0.5f, 1.0f}, {0, -90}, {900, 180}));
    overTheWall(richText(logo, std::string("<b>Stack<color=") + kTomatoTag + ">orama</color></b>", {.size = 132}));
    // On the tallest phones the full-width logo crowds the top edge: two thirds of it reads better.
    responsive<ResponsiveRectTransform>(glow.node(), {{kTallPhone, {.changeSize = true, .widthHeightSize = {760, 190}}}});
    // Box and font shrink together: 760 of 900 wide is about 0.84, and 112 of 132 in font size
    // about 0.85. Changing one alone would leave the text too wide or too small for its box. The
    // text exists before its responsive member is added, since that member captures the designed
    // values.
    responsive<ResponsiveRectTransform>(logo.node(), {{kTallPhone, {.changeSize = true, .widthHeightSize = {760, 160}}}});
    responsive<ResponsiveTextMeshPro>(logo.node(), {{kTallPhone, {.changeFontSize = true, .fontSize = 112.0f}}});
    logoStars(brand.node());

    // Upright, its lower edge at 290 clears the home buttons, which end at 92 + 146 = 238.
    LayoutRect& hint = node(brand.node(), "Hint", at({0.5f, 0.0f}, {0, 290}, {640, 96}));
    image(hint, sprites().pill, hex(0xfff6e5, 0.86f));
    text(node(hint.node(), "Text", filling()), "Tap anywhere to drop", {.size = 46, .colour = kCocoa, .bold = true});
    // The landscape camera frames the plate larger and lower: the hint steps down between the
    // side buttons, clear of it.
    responsive<ResponsiveRectTransform>(hint.node(),
                                        {{kLandscape, {.changeMargins = true, .topBottonMargin = {0, 120}, .leftRightMargin = {-320, 0}}}});
    return brand.node();
}

// The coin counter with the tip's "+N" rising under it, and the doubled-tips badge.
SceneNode& wallet(SceneNode& ui, gameController* flow) {
    LayoutRect& wallet = node(ui, "Wallet", at({0.0f, 1.0f}, {40, -270}, {440, 150}));
    // Anchored and pivoted at its left edge, so a longer amount pushes the pill out to the right
    // and the coin stays put. The coin runs from 16 to 96, leaving 12 before the label at 108.
    FittedPill counter = fittedPill(
        wallet.node(), {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {0, 0}, .size = {240, 112}},
        hex(0x4a2c20, 0.9f), 108, {.size = 62, .colour = kCream, .align = engine::HorizontalAlignment::Left, .bold = true});
    coinIcon(counter.pill.node(), at({0.0f, 0.5f}, {16, 0}, {80, 80}));
    // The counter is built either way; without a flow controller there is just nobody to hand it
    // to, and it goes on showing its starting text. Label and fitter are passed together because
    // the pill's width depends on the text.
    if (flow) {
        flow->_tipJar = &counter.label;
        flow->_tipJarCSF = &counter.fitter;
    }

    // Shown only while tips are doubled.
    LayoutRect& badge = node(wallet.node(), "DoubleTipBadge", at({0.0f, 0.0f}, {8, -52}, {190, 66}));
    image(badge, sprites().pill, kTomato);
    text(node(badge.node(), "Text", filling()), "x2 TIPS", {.size = 34, .colour = kWhite, .bold = true});
    // Hidden only after its children are added; the round holds this node and can switch it on
    // later.
    badge.node().setActive(false);

    // "+N" in butter over a chocolate copy: pops in under the counter, rises and fades.
    LayoutRect& quote = node(wallet.node(), "TipQuote", at({0.0f, 0.5f}, {70, -150}, {280, 120}));
    // One group on the parent fades both copies of the text together, and its zero alpha keeps
    // them out of sight until the entry plays.
    quote.node().addComponent<engine::UiGroup>().setAlpha(0.0f);
    const TextStyle quoteStyle{.size = 92, .colour = kChocolate, .align = engine::HorizontalAlignment::Left, .bold = true};
    // Made before the front text so it is drawn beneath it. These are two separate labels, each
    // wired to its own Gameplay field, so a new amount has to be written to both or the shadow
    // shows the old one.
    text(node(quote.node(), "Shadow", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {5, -6}, .size = {0, 0}}), "+1", quoteStyle);
    TextStyle front = quoteStyle;
    front.colour = kButter;
    overTheWall(text(node(quote.node(), "Text", filling()), "+1", front));
    // The empty track names address this node itself. Over 1.3 seconds the text climbs from -190
    // to -130 in the first quarter, then drifts to -95; it is fully visible from 0.06 to 0.7,
    // about 0.08 to 0.91 s, and fades after that. The height track takes over from the -150 given
    // in the placement.
    auto& entry = quote.node().addComponent<engine::AnimationController>();
    entry.addState({.name = "tipsEarnedEntry",
                    .length = 1.3f,
                    .tracks = {track("", groupAlpha(), polyline({{0.0f, 0.0f}, {0.06f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}})),
                               track("", anchoredY(), polyline({{0.0f, -190.0f}, {0.25f, -130.0f}, {1.0f, -95.0f}})),
                               track("", engine::animate::uniformScale(),
                                     polyline({{0.0f, 0.4f}, {0.12f, 1.2f}, {0.24f, 0.95f}, {0.32f, 1.0f}, {1.0f, 1.0f}}))}});
    return wallet.node();
}

SceneNode& highScore(SceneNode& ui) {
    LayoutRect& widget = node(ui, "HighScore", at({0.5f, 1.0f}, {0, -330}, {600, 110}));
    FittedPill best =
        fittedPill(widget.node(), {.size = {300, 96}}, kCream, 226, {.size = 52, .align = engine::HorizontalAlignment::Left, .bold = true});
    // Kept out of the column, since the pill would otherwise stack caption and number. It spans 30
    // to 216, and the number starts at the 226 reserved as icon room.
    richText(ignoredByLayout(node(best.pill.node(), "Caption", at({0.0f, 0.5f}, {30, 0}, {186, 96}))), "<color=#e8a22e>\u2605</color> BEST",
             {.size = 42, .colour = kChocolate, .align = engine::HorizontalAlignment::Left, .bold = true});
    return widget.node();
}

SceneNode& points(SceneNode& ui) {
    LayoutRect& widget = node(ui, "Points", at({0.5f, 1.0f}, {0, -140}, {700, 200}));
    overTheWall(image(node(widget.node(), "Glow", {.size = {520, 230}}), sprites().shadow, hex(0xfff6e5, 0.6f)));
    // Label and fitter go on this one node, because the round looks both up under a single path.
    LayoutRect& value = node(widget.node(), "Value", {.size = {120, 200}});
    overTheWall(richText(value, "", {.size = 170, .bold = true}));
    value.node().addComponent<engine::SizeFitter>();
    return widget.node();
}

// The bar is shifted 70 left to share the bottom edge with the settings button. On a canvas 1080
// wide it covers 90 to 850, and the button starts at 1080 - 40 - 150 = 890, which leaves a gap of
// 40.
SceneNode& comboBar(SceneNode& ui, comboSliderController& combo) {
    LayoutRect& bar = node(ui, "ComboBar", at({0.5f, 0.0f}, {-70, 96}, {760, 130}));
    // Stretched across the bar, 60 narrower and moved 30 right: of the bar's 760 it covers 60 to
    // 760. Its left end lies under the 130 wide badge, which is made later and so drawn over it.
    LayoutRect& track = node(bar.node(), "Track", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .position = {30, 0}, .size = {-60, 54}});
    image(track, sprites().pill, hex(0xfff6e5, 0.92f));
    LayoutRect& fill = node(track.node(), "Fill", filling(7));
    image(fill, sprites().pill, kTomato);
    auto& slider = track.node().addComponent<engine::Slider>();
    // The slider shows its value by resizing this rect, so the fill's extent along the track
    // belongs to the slider from here on.
    slider.setFillRect(&fill);

    LayoutRect& badge = node(bar.node(), "Badge", at({0.0f, 0.5f}, {0, 0}, {130, 130}));
    backing(badge, sprites().circle, kTomato, 0.25f, engine::ImageType::Simple);
    image(node(badge.node(), "Rim", filling(4)), sprites().ring, hex(0xffffff, 0.35f), engine::ImageType::Simple);
    engine::TextLabel& label = richText(node(badge.node(), "Label", filling()), "x1", {.size = 58, .colour = kWhite, .bold = true});

    // The controller lives on the round node, away from these widgets, so it gets them by pointer
    // here.
    combo._comboSlider = &slider;
    combo._comboText = &label;
    combo._sliderIncrease_ac = easeOutCurve();
    return bar.node();
}

// A home button: a pill with a caption.
engine::Button& captioned(SceneNode& ui, const std::string& name, const engine::RectPlacement& placement, glm::vec4 colour,
                          const std::string& caption, glm::vec4 ink) {
    engine::Button& pressed = button(ui, name, placement, colour);
    text(node(pressed.node(), "Caption", filling()), caption, {.size = 52, .colour = ink, .bold = true});
    return pressed;
}

// The gear at home, the pause bars during play.
engine::Button& settingsButton(SceneNode& ui, GameplayUI& screens) {
    // Both icons are built on the same button, one over the other, and neither is hidden here;
    // GameplayUI receives the two nodes so that one can be shown at a time.
    engine::Button& settings = button(ui, "Settings", at({1.0f, 0.0f}, {-40, 86}, {150, 150}), kCream, true);
    LayoutRect& gear = node(settings.node(), "Gear", filling());
    text(gear, "\u2699", {.size = 100, .colour = kChocolate});
    LayoutRect& pause = node(settings.node(), "Pause", filling());
    // Each bar is 22 wide and centred 19 from the middle, so it covers 8 to 30 on its side and the
    // gap between the two is 16.
    for (float x : {-19.0f, 19.0f})
        image(node(pause.node(), x < 0 ? "Left" : "Right", {.position = {x, 0}, .size = {22, 62}}), sprites().tile, kChocolate);
    screens.m_btnSetIconGear = &gear.node();
    screens.m_btnSetIconPause = &pause.node();
    return settings;
}

}  // namespace

// Builds the widgets in drawing order and hands them out as it goes: GameplayUI gets the root node
// of each widget, buttonsController the buttons themselves, and the combo controller its slider
// and label. Only the flow may be null. The canvas and its scaler must be set up first, as
// positions are in its reference units.
void buildHud(SceneNode& ui, GameplayUI& screens, buttonsController& buttons, comboSliderController& combo, gameController* flow) {
    // Under everything else: a tap anywhere the other widgets leave free drops the item.
    LayoutRect& tapArea = node(ui, "TapArea", filling());
    // Invisible but still a raycast target: without that the button on this node would have
    // nothing for a tap to hit.
    image(tapArea, nullptr, kClear).raycastTarget = true;
    buttons.homeButtons.dropPancake_btn = &tapArea.node().addComponent<engine::Button>();

    screens.m_brand = &brand(ui);
    screens.m_wallet = &wallet(ui, flow);
    screens.m_highscore = &highScore(ui);
    screens.m_gamePoints = &points(ui);
    screens.m_comboBar = &comboBar(ui, combo);

    engine::Button& store = captioned(ui, "Store", at({0.0f, 0.0f}, {40, 92}, {330, 146}), kTomato, "STORE", kWhite);
    // Upright, STORE covers 40 to 370 and STATS starts at 400 beside it. In landscape STATS moves
    // above STORE: 92 + 146 + 36 = 274 from the bottom, with the same left edge and the same width
    // of 330. A change to the store button's place or size has to be repeated in that record.
    engine::Button& stats = captioned(ui, "Stats", at({0.0f, 0.0f}, {400, 92}, {300, 146}), kChocolate, "STATS", kCream);
    // In landscape the two stand in a column at the left side, clear of the counter below the plate.
    responsive<ResponsiveRectTransform>(stats.node(), {{kLandscape,
                                                        {.changeMargins = true,
                                                         .topBottonMargin = {0, 92 + 146 + 36},
                                                         .leftRightMargin = {40, 0},
                                                         .changeSize = true,
                                                         .widthHeightSize = {330, 0}}}});
    engine::Button& settings = settingsButton(ui, screens);
    screens.m_buttonStore = &store.node();
    screens.m_buttonStats = &stats.node();
    screens.m_buttonSettings = &settings.node();
    buttons.homeButtons.store_btn = &store;
    buttons.homeButtons.stats_btn = &stats;
    buttons.homeButtons.settings_btn = &settings;

    // A plain node around the button: GameplayUI gets this outer node, while buttonsController
    // gets the button inside it.
    LayoutRect& extra = node(ui, "ExtraCoins", at({1.0f, 1.0f}, {-40, -282}, {320, 126}));
    engine::Button& offer = button(extra.node(), "Offer", filling(), kTomato);
    // Centred in what the coin at the right end leaves.
    richText(node(offer.node(), "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {-35, 0}, .size = {-130, 0}}),
             "\u25B6 <b>+" + std::to_string(rewardType::kExtraCoinsAmount) + "</b>", {.size = 54, .colour = kWhite});
    // The coin takes 64 + 22 = 86 at the right end, so it starts at 320 - 86 = 234. The caption
    // box, 190 wide and shifted 35 left, covers 30 to 220 and stays clear of it.
    coinIcon(offer.node(), at({1.0f, 0.5f}, {-22, 0}, {64, 64}));
    screens.m_buttonExtraCoins = &extra.node();
    buttons.homeButtons.extraTips_btn = &offer;
}

}  // namespace content::screens
