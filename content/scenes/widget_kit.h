// The widget kit of every screen (the round's, the menus, the store, the daily reward): the
// kitchen palette, the rounded sprites, and one-call panels, labels, buttons and animation
// tracks, so the screen builders read as layout.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/animator.h"
#include "engine/core/curve.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"

namespace content::screens {

// --- palette ------------------------------------------------------------------------------------
inline glm::vec4 hex(unsigned rgb, float alpha = 1.0f) {
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xffu) / 255.0f; };
    return {channel(16), channel(8), channel(0), alpha};
}
inline const glm::vec4 kCream = hex(0xfff6e5);
inline const glm::vec4 kCreamDeep = hex(0xf3e0c0);
inline const glm::vec4 kButter = hex(0xffc94a);
inline const glm::vec4 kButterDeep = hex(0xe8a22e);
// Deep enough that white text of any size reads on it (4.7:1).
inline const glm::vec4 kTomato = hex(0xcf432e);
inline const glm::vec4 kTomatoDeep = hex(0xb83a28);
inline const glm::vec4 kChocolate = hex(0x4a2c20);
inline const glm::vec4 kCocoa = hex(0x7a4a35);
inline const glm::vec4 kWhite = hex(0xffffff);
inline const glm::vec4 kClear = hex(0xffffff, 0.0f);
// The same colours inside rich text.
inline constexpr const char* kTomatoTag = "#cf432e";
inline constexpr const char* kButterTag = "#ffc94a";

// --- sprites ------------------------------------------------------------------------------------
struct Sprites {
    std::shared_ptr<engine::Sprite> card;    // panels
    std::shared_ptr<engine::Sprite> pill;    // buttons, counters, bars
    std::shared_ptr<engine::Sprite> tile;    // small rounded shapes: icon strokes, dots
    std::shared_ptr<engine::Sprite> circle;  // round buttons, coins, badges (drawn whole)
    std::shared_ptr<engine::Sprite> ring;    // the coin's rim (drawn whole)
    std::shared_ptr<engine::Sprite> shadow;  // soft shadows under cards and buttons
};
const Sprites& sprites();

// --- placements ---------------------------------------------------------------------------------
// Filling the parent, inset by `inset` on every side.
engine::RectPlacement filling(float inset = 0.0f);
// Anchored (and pivoted) at a point of the parent: (0, 1) is its top-left corner.
engine::RectPlacement at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

// --- widgets ------------------------------------------------------------------------------------
engine::LayoutRect& node(engine::SceneNode& parent, const std::string& name, const engine::RectPlacement& placement);
// A sliced rounded image that lets the pointer through.
engine::UiImage& image(engine::LayoutRect& rect, const std::shared_ptr<engine::Sprite>& sprite, glm::vec4 colour,
                       engine::ImageType type = engine::ImageType::Sliced);
// The face of a panel or button with a soft shadow dropped below it: two children that fill
// the rectangle and stay out of its layout group. Add them before the content, which then
// draws on top.
engine::UiImage& backing(engine::LayoutRect& rect, const std::shared_ptr<engine::Sprite>& sprite, glm::vec4 colour,
                         float shadowAlpha = 0.26f, engine::ImageType type = engine::ImageType::Sliced);

struct TextStyle {
    float size = 48.0f;
    glm::vec4 colour = kChocolate;
    engine::HorizontalAlignment align = engine::HorizontalAlignment::Center;
    bool bold = false;
};
// A label that lets the pointer through, centred vertically in its rectangle.
engine::TextLabel& text(engine::LayoutRect& rect, const std::string& content, const TextStyle& style);
engine::TextLabel& richText(engine::LayoutRect& rect, const std::string& content, const TextStyle& style);
// A label whose text the game writes: a bold style draws it in the bold face, with no tags in
// the text for the game to keep.
engine::TextLabel& gameText(engine::LayoutRect& rect, const TextStyle& style);
// Marks a text that lies over the kitchen wall: it turns white on a dark wallpaper.
engine::TextLabel& overTheWall(engine::TextLabel& label);
// Marks the light patch behind such a text: it turns dark on a dark wallpaper, so the white
// text still stands out.
engine::UiImage& overTheWall(engine::UiImage& glow);

// A pressable pill (or circle) with a soft shadow, the press sound and the "button_press" squash.
engine::Button& button(engine::SceneNode& parent, const std::string& name, const engine::RectPlacement& placement, glm::vec4 colour,
                       bool round = false, bool isUndo = false);

// A gold coin with a "$", left out of its parent's layout group.
engine::LayoutRect& coinIcon(engine::SceneNode& parent, const engine::RectPlacement& placement);

// --- motion -------------------------------------------------------------------------------------
// A curve through these (time, value) points, straight between them.
engine::AnimationCurve polyline(std::vector<std::pair<float, float>> points);
engine::AnimationTrack track(std::string targetPath, std::function<void(engine::SceneNode&, float)> apply, engine::AnimationCurve curve);
// Track setters for what the engine's set does not cover.
std::function<void(engine::SceneNode&, float)> groupAlpha();
std::function<void(engine::SceneNode&, float)> anchoredY();

}  // namespace content::screens
