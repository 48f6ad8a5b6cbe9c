/*
 * Builds UI widgets by adding child nodes and components under a parent the caller supplies, then
 * returns references so the caller can adjust them. Placements feed node(), image() and the label
 * functions dress the resulting rectangle, and backing(), button() and coinIcon() combine those
 * steps. The rounded sprites are one shared set, told apart on screen by tint and image type. The
 * curve and track helpers at the end supply the button squash and are open to other animations
 * too.
 */
#include "content/scenes/widget_kit.h"

#include "engine/core/node.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_group.h"
#include "game/store/wallContrastGlow.h"
#include "game/store/wallContrastText.h"
#include "game/ui/buttonBehaviour.h"

namespace content::screens {

namespace {

// Every label of the kit: the style's size, colour and alignment on one line, centred
// vertically, letting the pointer through.
engine::TextLabel& styled(engine::TextLabel& label, const std::string& content, const TextStyle& style) {
    label.setText(content);
    label.fontSize = style.size;
    label.setColour(style.colour);
    label.horizontalAlignment = style.align;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    // One line only: long content is not broken to fit the rectangle's width.
    label.wrap = false;
    label.raycastTarget = false;
    return label;
}

}  // namespace

const Sprites& sprites() {
    // Made on the first call and kept for the whole run, so widgets share these six sprites.
    // Changing one sprite here changes every widget that uses it.
    static const Sprites made{
        .card = engine::makeRoundedRectSprite({.radius = 44}),
        .pill = engine::makeRoundedRectSprite({.radius = 60}),
        .tile = engine::makeRoundedRectSprite({.radius = 8}),
        .circle = engine::makeRoundedRectSprite({.radius = 96, .softness = 1.5f}),
        .ring = engine::makeRoundedRectSprite({.radius = 96, .outlineWidth = 12.0f, .softness = 1.5f}),
        .shadow = engine::makeRoundedRectSprite({.radius = 56, .softness = 40.0f}),
    };
    return made;
}

engine::RectPlacement filling(float inset) {
    // With the anchors on opposite corners, size is added to the parent's size instead of
    // replacing it. An inset of 10 gives -20, so a 400-wide parent holds a 380-wide child; a
    // negative inset grows past the parent.
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {-2 * inset, -2 * inset}};
}

engine::RectPlacement at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    // The pivot follows the anchor, so the position is the gap between matching corners: anchor
    // (0, 1) with position (20, -20) sits 20 in from the top-left corner.
    return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .position = position, .size = size};
}

engine::LayoutRect& node(engine::SceneNode& parent, const std::string& name, const engine::RectPlacement& placement) {
    return engine::createUiNode(parent, name, placement);
}

engine::UiImage& image(engine::LayoutRect& rect, const std::shared_ptr<engine::Sprite>& sprite, glm::vec4 colour, engine::ImageType type) {
    auto& img = rect.node().addComponent<engine::UiImage>();
    img.sprite = sprite;
    img.type = type;
    img.setColour(colour);
    img.raycastTarget = false;
    return img;
}

engine::UiImage& backing(engine::LayoutRect& rect, const std::shared_ptr<engine::Sprite>& sprite, glm::vec4 colour, float shadowAlpha,
                         engine::ImageType type) {
    // The shadow is 16 larger on each side, then lowered by 12, so it shows 28 below the face but
    // only 4 above it.
    engine::RectPlacement dropped = filling(-16.0f);
    dropped.position.y = -12.0f;
    engine::LayoutRect& shadow = node(rect.node(), "Shadow", dropped);
    shadow.node().addComponent<engine::LayoutElement>().ignoreLayout = true;
    image(shadow, sprites().shadow, hex(0x3a1c10, shadowAlpha));
    // Added after the shadow so that it draws over it.
    engine::LayoutRect& face = node(rect.node(), "Face", filling());
    face.node().addComponent<engine::LayoutElement>().ignoreLayout = true;
    // The returned image sits on the Face child, not on rect, so later changes of colour or
    // raycastTarget must go through this reference.
    return image(face, sprite, colour, type);
}

engine::TextLabel& text(engine::LayoutRect& rect, const std::string& content, const TextStyle& style) {
    return styled(rect.node().addComponent<engine::TextLabel>(), style.bold ? "<b>" + content + "</b>" : content, style);
}

engine::TextLabel& gameText(engine::LayoutRect& rect, const TextStyle& style) {
    TextStyle plain = style;
    // Cleared in a copy so that text() adds no <b> tags, which would be lost or shown once the
    // text is replaced. The bold font set below survives such changes.
    plain.bold = false;
    engine::TextLabel& label = text(rect, "", plain);
    if (style.bold) label.fonts = &engine::uiBoldFonts();
    return label;
}

engine::TextLabel& richText(engine::LayoutRect& rect, const std::string& content, const TextStyle& style) {
    // The style's bold flag is not read here; emphasis comes from tags inside the content.
    return styled(rect.node().addComponent<engine::RichTextLabel>(), content, style);
}

engine::TextLabel& overTheWall(engine::TextLabel& label) {
    label.node().addComponent<wallContrastText>();
    return label;
}

engine::UiImage& overTheWall(engine::UiImage& glow) {
    // The alpha is read at this moment, so give the glow its final colour before calling this.
    glow.node().addComponent<wallContrastGlow>()._contrastColor = hex(0x2a1a12, glow.colour().a);
    return glow;
}

engine::Button& button(engine::SceneNode& parent, const std::string& name, const engine::RectPlacement& placement, glm::vec4 colour,
                       bool round, bool isUndo) {
    engine::LayoutRect& rect = node(parent, name, placement);
    // The circle is drawn whole, while the pill is sliced so its rounded ends keep their shape at
    // any width.
    engine::UiImage& face = backing(rect, round ? sprites().circle : sprites().pill, colour, 0.22f,
                                    round ? engine::ImageType::Simple : engine::ImageType::Sliced);
    // image() turned this off. Only the face takes the pointer, so the shadow's margin does not
    // count as part of the button.
    face.raycastTarget = true;
    auto& pressed = rect.node().addComponent<engine::Button>();
    pressed.setTargetGraphic(&face);
    pressed.tints.pressed = {0.86f, 0.86f, 0.86f, 1.0f};

    auto& squash = rect.node().addComponent<engine::AnimationController>();
    // The scale dips to 0.9 and ends back at 1, so a finished press leaves the button at its full
    // size.
    squash.addState({.name = "button_press",
                     .length = 0.22f,
                     .tracks = {track("", engine::animate::uniformScale(), polyline({{0.0f, 1.0f}, {0.35f, 0.9f}, {1.0f, 1.0f}}))}});
    auto& feel = rect.node().addComponent<buttonBehaviour>();
    feel.sceneReferences.buttonAnimator = &squash;
    feel.isUndo = isUndo;
    return pressed;
}

engine::LayoutRect& coinIcon(engine::SceneNode& parent, const engine::RectPlacement& placement) {
    engine::LayoutRect& coin = node(parent, "Coin", placement);
    coin.node().addComponent<engine::LayoutElement>().ignoreLayout = true;
    image(coin, sprites().circle, kButter, engine::ImageType::Simple);
    image(node(coin.node(), "Rim", filling()), sprites().ring, kButterDeep, engine::ImageType::Simple);
    // The mark scales with the placement's height: a coin 60 high gets size 33. A stretched
    // placement such as filling() has a size of 0 here, so pass a fixed size.
    text(node(coin.node(), "Mark", filling()), "$", {.size = placement.size.y * 0.55f, .colour = kButterDeep, .bold = true});
    return coin;
}

engine::AnimationCurve polyline(std::vector<std::pair<float, float>> points) {
    std::vector<engine::Keyframe> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Times must strictly increase, since two equal ones would divide by zero. From (0, 1) to
        // (0.35, 0.9) the slope is -0.1 / 0.35, about -0.29.
        const auto slope = [&](std::size_t a, std::size_t b) {
            return (points[b].second - points[a].second) / (points[b].first - points[a].first);
        };
        // Both tangents facing a segment equal its slope, which keeps the curve straight there
        // with a sharp corner at each point. The outer sides of the first and last keys have no
        // neighbour and get 0.
        keys.push_back({.time = points[i].first,
                        .value = points[i].second,
                        .inTangent = i > 0 ? slope(i - 1, i) : 0.0f,
                        .outTangent = i + 1 < points.size() ? slope(i, i + 1) : 0.0f});
    }
    return engine::AnimationCurve(std::move(keys));
}

engine::AnimationTrack track(std::string targetPath, std::function<void(engine::SceneNode&, float)> apply, engine::AnimationCurve curve) {
    return {.targetPath = std::move(targetPath), .apply = std::move(apply), .curve = std::move(curve)};
}

std::function<void(engine::SceneNode&, float)> groupAlpha() {
    return [](engine::SceneNode& target, float alpha) {
        // A target without a group is left alone.
        if (auto* group = target.getComponent<engine::UiGroup>()) group->setAlpha(alpha);
    };
}

std::function<void(engine::SceneNode&, float)> anchoredY() {
    return [](engine::SceneNode& target, float y) {
        // Only y is animated; x is read afresh on each call, so a horizontal move made elsewhere
        // is kept.
        if (auto* rect = target.getComponent<engine::LayoutRect>()) rect->setAnchoredPosition({rect->anchoredPosition().x, y});
    };
}

}  // namespace content::screens
