// The gameplay overlay: the points pop-up that rides on the landed item, the banner that
// flashes two lines over the round, and the debug readout.
#include "content/scenes/motion_curves.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/round_screens_parts.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/ui_group.h"
#include "game/gameplay/gameStatsReference.h"
#include "game/gameplay/itemPointUI.h"
#include "game/responsive/ResponsiveRectTransform.h"

namespace content::screens {
namespace {

using engine::LayoutRect;
using engine::SceneNode;

void pointPopup(SceneNode& overlay) {
    // Its position is set in screen pixels each frame; the pivot at the bottom keeps the text
    // just above the item.
    LayoutRect& popup = node(overlay, "PointPopup", {.pivot = {0.5f, 0.0f}, .size = {440, 150}});
    auto& pop = popup.node().addComponent<itemPointUI>();
    // On a cream plate of their own, the points read over the wall, the stack and the table alike.
    LayoutRect& plate = node(popup.node(), "Plate", at({0.5f, 0.5f}, {0, 0}, {360, 150}));
    pop.m_pointBacking = &image(plate, sprites().pill, kCream);
    pop.m_pointUItext = &richText(node(popup.node(), "Points", filling()), "", {.size = 112, .colour = kTomatoDeep, .bold = true});
    pop.m_pointEntrance = bounceCurve();
    // Holds the points fully visible for the first half of the fade, then lets them go.
    pop.m_pointAlphaOut = engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.08f, 0.4f, 0.4f}, {1.0f, 1.0f, 2.6f, 0.0f}};
}

// The banner's "intro": the ribbon pops in, holds, and lifts away as it fades.
void banner(SceneNode& overlay) {
    constexpr float kRestY = 330.0f;
    // The banner rises as it fades, so its place in landscape is set on a still wrapper: lower,
    // under the best score, which the round's canvas draws larger there.
    LayoutRect& place = node(overlay, "BannerPlace", at({0.5f, 0.5f}, {0, 0}, {860, 290}));
    responsive<ResponsiveRectTransform>(place.node(),
                                        {{kLandscape, {.changeAnchors = true, .anchorMin = {0.5f, 0.22f}, .anchorMax = {0.5f, 0.22f}}}});
    LayoutRect& banner = node(place.node(), "Banner", at({0.5f, 0.5f}, {0, kRestY}, {860, 290}));
    banner.node().addComponent<engine::UiGroup>().setAlpha(0.0f);
    LayoutRect& ribbon = node(banner.node(), "Ribbon", filling());
    backing(ribbon, sprites().card, kTomato, 0.3f);
    image(node(ribbon.node(), "Stitch", filling(14)), engine::makeRoundedRectSprite({.radius = 34, .outlineWidth = 4}),
          hex(0xffffff, 0.45f));
    text(node(ribbon.node(), "FirstLine", at({0.5f, 1.0f}, {0, -22}, {800, 140})), "", {.size = 118, .colour = kButter, .bold = true});
    text(node(ribbon.node(), "SecondLine", at({0.5f, 0.0f}, {0, 26}, {800, 110})), "", {.size = 84, .colour = kWhite, .bold = true});

    auto& intro = banner.node().addComponent<engine::AnimationController>();
    intro.addState({.name = "hidden", .tracks = {track("", groupAlpha(), engine::AnimationCurve::constant(0.0f))}});
    intro.addState({.name = "intro",
                    .length = 1.8f,
                    .tracks = {track("", groupAlpha(), polyline({{0.0f, 0.0f}, {0.05f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}})),
                               track("", anchoredY(), polyline({{0.0f, kRestY}, {0.8f, kRestY}, {1.0f, kRestY + 70.0f}})),
                               track("Ribbon", engine::animate::uniformScale(),
                                     polyline({{0.0f, 0.3f}, {0.1f, 1.12f}, {0.17f, 0.96f}, {0.23f, 1.0f}, {1.0f, 1.0f}}))},
                    .next = "hidden"});
    intro.setDefaultState("hidden");
    intro.addTransition({.from = "", .trigger = "intro", .to = "intro"});
}

void debugReadout(SceneNode& overlay) {
    LayoutRect& panel = node(overlay, "DebugReadout", at({0.0f, 1.0f}, {30, -480}, {620, 180}));
    image(panel, sprites().card, hex(0x2a160e, 0.78f));
    auto& readout = panel.node().addComponent<gameStatsReference>();
    const auto line = [&](const char* name, float y) {
        return &text(node(panel.node(), name, at({0.0f, 1.0f}, {24, y}, {580, 52})), "",
                     {.size = 32, .colour = kCream, .align = engine::HorizontalAlignment::Left});
    };
    readout.m_comboValue = line("ComboValue", -14);
    readout.m_comboIncreaseValue = line("ComboIncreaseValue", -66);
    readout.m_comboDecreaseVelocity = line("ComboDecreaseVelocity", -118);
}

}  // namespace

void buildOverlay(SceneNode& overlay) {
    pointPopup(overlay);
    banner(overlay);
    debugReadout(overlay);
}

}  // namespace content::screens
