// Routes pointer events to the widgets of an engine's canvases.
//
// A pointer hits the topmost graphic under it that catches the pointer: overlays before
// camera-space canvases, and within a canvas the graphic drawn last. A graphic below a UI
// group with blocksInput off is not hit, so the pointer goes through to what lies under it;
// a masked graphic is hit only inside its mask. From the hit graphic the press goes up the
// hierarchy to the first component that takes presses (a button), the drag to the first that
// takes drags (a scroll view); widgets under a non-interactable group get the events and
// ignore them. A drag that starts after a press takes the pointer over and cancels the click.
//
// Mouse, touch and synthetic pointers all come in as engine::PointerEvent, one path for all.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Canvas;

// What a tap on a node came to (UiInput::tap).
struct TapResult {
    enum class Outcome { Hit, NotFound, NotShown, Held, Covered };
    Outcome outcome = Outcome::NotFound;
    // Covered: the node whose picture the tap would meet instead; empty when no picture that
    // catches the pointer lies there.
    Handle<SceneNode> cover;

    bool hit() const { return outcome == Outcome::Hit; }
    // "hit", "not found", "not shown", "held: the screen has just come up" or "covered by PATH".
    std::string describe() const;
};

class UiInput {
public:
    // The pointer id tap() uses, apart from the mouse and fingers.
    static constexpr int kSyntheticPointerId = 1000;

    explicit UiInput(Engine& engine) : engine_(engine) {}

    void handle(const PointerEvent& event);
    void handle(std::span<const PointerEvent> events) {
        for (const PointerEvent& event : events) handle(event);
    }

    // The topmost graphic under a screen point that catches the pointer; null when the point
    // is over no UI (the pointer is the 3D scene's there).
    Graphic* hitTest(Vec2 screen) const;

    // The middle of the node's rectangle in screen pixels, where a tap on it lands; none when
    // the node is hidden or has no layout rectangle.
    std::optional<Vec2> centreOf(const SceneNode& node) const;
    // The widget a press at the point goes to, when it would take the press now (interactable);
    // null otherwise.
    Component* pressTakerAt(Vec2 screen) const;

    // Presses and releases a synthetic pointer at the middle of the node's rectangle, through
    // the same hit test as any pointer, when the tap reaches the node: the picture hit there is
    // the node's own or one below it, or the node is part of the widget that takes the press
    // (a tap on a button's caption is a tap on the button). A tap that would not reach it (a
    // null node, a hidden one, one covered by another's picture, or presses held) sends nothing.
    // Lay the UI out first (UiSystem::tap does).
    TapResult tap(SceneNode* node);
    // By path from a scene root, e.g. "UI/home/play".
    TapResult tap(std::string_view path) { return tap(findNode(path)); }
    SceneNode* findNode(std::string_view path) const;

    // How far, in pixels, a pressed pointer moves before it drags.
    float dragThreshold = 10.0f;

    // Presses that go down within the next `seconds` of game time reach nothing (and pass to
    // nothing under the UI): a screen that has just come up takes no tap meant for the one
    // before it, such as the second tap of a quick double tap on the same spot.
    void holdPresses(double seconds);
    bool holdingPresses() const;

private:
    struct PointerState {
        Vec2 pressPosition{0.0f};
        Handle<Component> hovered;
        Handle<Component> pressed;
        Handle<Component> dragged;
        bool down = false;
        bool dragging = false;
        bool clickable = false;
    };

    void down(PointerState& pointer, const PointerInfo& info);
    void move(PointerState& pointer, const PointerInfo& info);
    void up(PointerState& pointer, const PointerInfo& info);
    void hover(PointerState& pointer, Component* taker, const PointerInfo& info);

    Engine& engine_;
    std::unordered_map<int, PointerState> pointers_;
    double pressesHeldUntil_ = 0.0;
    // Refilled by every hit test, which calls nothing that could test again meanwhile; kept
    // so that routing a pointer allocates nothing.
    mutable std::vector<Canvas*> canvases_;
};

}  // namespace engine
