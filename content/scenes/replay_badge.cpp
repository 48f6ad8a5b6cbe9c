// The replay's badge and its way back, above every other layer: a watched round's own buttons
// stay where they are, under it, for the replay to press.
#include "content/scenes/round_screens_parts.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "game/replay/replayBadge.h"

namespace content::screens {

void buildReplayBadge(engine::SceneNode& overlay) {
    engine::LayoutRect& layer = node(overlay, "Replay", filling());
    auto& shown = layer.node().addComponent<replayBadge>();
    shown.badge = &layer.node();
    // Under the round's score and best, over the stack: where a player looks first.
    engine::LayoutRect& row = node(layer.node(), "Row", at({0.5f, 1.0f}, {0, -520}, {640, 110}));
    engine::LayoutRect& badge = node(row.node(), "Badge", at({0.0f, 0.5f}, {0, 0}, {300, 110}));
    backing(badge, sprites().pill, kTomato, 0.25f);
    text(node(badge.node(), "Caption", filling()), "Replay", {.size = 56, .colour = kWhite, .bold = true});
    engine::Button& leave = button(row.node(), "Back", at({1.0f, 0.5f}, {0, 0}, {300, 110}), kChocolate, false, true);
    text(node(leave.node(), "Caption", filling()), "\u2715  Back", {.size = 52, .colour = kCream, .bold = true});
    shown.leave = &leave;
}

}  // namespace content::screens
