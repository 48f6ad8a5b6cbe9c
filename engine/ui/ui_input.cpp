/*
 * Turns pointer events into enter, exit, down, up, click and drag calls on widgets. handle() looks
 * up the state kept for the event's pointer id and hands it to down(), move() or up(), which climb
 * from the graphic under the pointer to the component that takes the press or drag. The takers
 * chosen at the press are remembered until the release, so a drag keeps going to its component
 * wherever the pointer moves. tap() sends a press and a release along the same path.
 */
#include "engine/ui/ui_input.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

// Null for a missing, inactive or disabled component as well as for one that is no PointerHandler,
// so one check covers them before an event is sent.
PointerHandler* handlerOf(Component* component) {
    return component && component->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

// The first component from the graphic's node upwards that takes presses (or drags).
Component* takerAbove(const Graphic* hit, bool (PointerHandler::*takes)() const) {
    for (SceneNode* n = hit ? &hit->node() : nullptr; n; n = n->parent()) {
        for (std::size_t i = 0; i < n->componentCount(); ++i) {
            Component& c = n->component(i);
            if (PointerHandler* handler = handlerOf(&c); handler && (handler->*takes)()) return &c;
        }
        // Checked after the node's components, so a taker on the canvas node itself still counts,
        // but nothing above the nearest canvas does.
        if (n->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// The widget a press on the graphic goes to, when it would take the press now.
Component* interactableTakerAbove(const Graphic* hit) {
    Component* taker = takerAbove(hit, &PointerHandler::takesPress);
    // A Selectable that is not interactable gives null and the climb does not resume: a disabled
    // button on a clickable panel does not pass its press to the panel.
    if (const auto* selectable = dynamic_cast<const Selectable*>(taker); selectable && !selectable->isInteractable()) return nullptr;
    return taker;
}

}  // namespace

Graphic* UiInput::hitTest(Vec2 screen) const {
    Canvas::canvasesOf(engine_, canvases_);
    // Walked from the back, so the last canvas in the list is asked first and the first one with a
    // hit ends the search.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Graphic* top = nullptr;
        walkCanvas(**it, [&](SceneNode& node, const UiNodeState& state) {
            if (!state.blocksInput) return false;
            if (state.clip && !contains(*state.clip, screen)) return true;
            auto* graphic = node.getComponent<Graphic>();
            const auto* rect = node.getComponent<LayoutRect>();
            if (graphic && rect && graphic->enabled() && graphic->raycastTarget) {
                // Taking the point into the node's own space, not the rectangle to the screen,
                // keeps the test right for rotated and scaled nodes.
                const Vec2 local(glm::inverse(state.toScreen) * glm::vec4(screen, 0.0f, 1.0f));
                // A later hit replaces an earlier one, so the walk must run to its end to leave
                // the topmost graphic.
                if (rect->rect().contains(local)) top = graphic;
            }
            return true;
        });
        if (top) return top;
    }
    return nullptr;
}

std::optional<Vec2> UiInput::centreOf(const SceneNode& node) const {
    const auto* rect = node.getComponent<LayoutRect>();
    if (!rect || !node.activeInHierarchy()) return std::nullopt;
    return Vec2(node.localToWorld() * glm::vec4(rect->rect().centre(), 0.0f, 1.0f));
}

std::string TapResult::describe() const {
    switch (outcome) {
    case Outcome::Hit:
        return "hit";
    case Outcome::NotFound:
        return "not found";
    case Outcome::NotShown:
        return "not shown";
    case Outcome::Held:
        return "held: the screen has just come up";
    case Outcome::Covered:
        break;
    }
    return "covered by " + (cover ? cover->path() : std::string("nothing that takes a tap"));
}

Component* UiInput::pressTakerAt(Vec2 screen) const { return interactableTakerAbove(hitTest(screen)); }

void UiInput::handle(const PointerEvent& event) {
    PointerState& pointer = pointers_[event.pointerId];
    // Built before the phase runs, so a release still carries the point where its press began,
    // although up() clears the down flag.
    const PointerInfo info{event.pointerId, event.position, pointer.down ? pointer.pressPosition : event.position};
    switch (event.phase) {
    case PointerPhase::Down:
        down(pointer, info);
        break;
    case PointerPhase::Move:
        move(pointer, info);
        break;
    case PointerPhase::Up:
        up(pointer, info);
        break;
    }
}

void UiInput::hover(PointerState& pointer, Component* taker, const PointerInfo& info) {
    if (pointer.hovered.get() == taker) return;
    if (PointerHandler* old = handlerOf(pointer.hovered.get())) old->pointerExit(info);
    pointer.hovered = taker;
    if (PointerHandler* now = handlerOf(taker)) now->pointerEnter(info);
}

// Replaces an earlier hold, even with a shorter one: holdPresses(0) ends it at once, because
// holdingPresses() compares with a strict less-than.
void UiInput::holdPresses(double seconds) { pressesHeldUntil_ = engine_.time().time() + seconds; }

bool UiInput::holdingPresses() const { return engine_.time().time() < pressesHeldUntil_; }

void UiInput::down(PointerState& pointer, const PointerInfo& info) {
    if (pointer.down) up(pointer, info);  // a lost release: end that press first
    if (holdingPresses()) {
        // Held down on nothing: its release clicks nothing and it drags nothing.
        hover(pointer, nullptr, info);
        pointer.down = true;
        pointer.dragging = false;
        pointer.clickable = false;
        pointer.pressPosition = info.position;
        pointer.pressed.reset();
        pointer.dragged.reset();
        return;
    }
    const Graphic* hit = hitTest(info.position);
    // Unlike tap(), this does not ask whether the taker is interactable: a disabled widget still
    // receives the press.
    Component* pressTaker = takerAbove(hit, &PointerHandler::takesPress);
    hover(pointer, pressTaker, info);
    pointer.down = true;
    pointer.dragging = false;
    pointer.clickable = true;
    pointer.pressPosition = info.position;
    pointer.pressed = pressTaker;
    // Looked up apart from the press taker, as the two may differ: a button and the scroll view
    // around it.
    pointer.dragged = takerAbove(hit, &PointerHandler::takesDrag);
    if (PointerHandler* handler = handlerOf(pressTaker)) handler->pointerDown(info);
}

void UiInput::move(PointerState& pointer, const PointerInfo& info) {
    hover(pointer, takerAbove(hitTest(info.position), &PointerHandler::takesPress), info);
    if (!pointer.down) return;
    // Measured from the press point, not the last move, so slow movement adds up: with a threshold
    // of 10, a move from (0, 0) to (6, 8) is exactly 10 and starts the drag. Without a drag taker
    // no drag begins and the press stays clickable however far it wanders.
    if (!pointer.dragging && pointer.dragged && glm::distance(info.position, pointer.pressPosition) >= dragThreshold) {
        pointer.dragging = true;
        pointer.clickable = false;
        if (PointerHandler* dragger = handlerOf(pointer.dragged.get())) dragger->beginDrag(info);
        // The drag takes the pointer from a different press taker (a button in a scroll view).
        if (pointer.pressed.get() != pointer.dragged.get()) {
            if (PointerHandler* presser = handlerOf(pointer.pressed.get())) presser->pointerUp(info);
            pointer.pressed.reset();
        }
    }
    // Also runs for the move that started the drag, so beginDrag() is followed at once by a first
    // drag().
    if (pointer.dragging)
        if (PointerHandler* dragger = handlerOf(pointer.dragged.get())) dragger->drag(info);
}

void UiInput::up(PointerState& pointer, const PointerInfo& info) {
    if (!pointer.down) return;
    // Cleared before any handler runs, so a nested release of the same pointer returns at the
    // check above.
    pointer.down = false;
    // Found before the handlers below run, since they may change what lies under the pointer.
    Component* releaseTaker = takerAbove(hitTest(info.position), &PointerHandler::takesPress);
    if (PointerHandler* presser = handlerOf(pointer.pressed.get())) {
        // Pressing one button and releasing over another clicks neither.
        const bool releasedOnIt = pointer.clickable && releaseTaker == pointer.pressed.get();
        presser->pointerUp(info);
        // The up handler may have hidden the widget; a hidden widget is not clicked.
        if (releasedOnIt && handlerOf(pointer.pressed.get())) presser->pointerClick(info);
    }
    if (pointer.dragging)
        if (PointerHandler* dragger = handlerOf(pointer.dragged.get())) dragger->endDrag(info);
    pointer.pressed.reset();
    pointer.dragged.reset();
    pointer.dragging = false;
    // A lifted finger or synthetic pointer is gone; only the mouse stays over what it hovers.
    if (info.pointerId != 0) hover(pointer, nullptr, info);
}

SceneNode* UiInput::findNode(std::string_view path) const {
    // The active scene comes first, so a path found in both scenes gives the active scene's node.
    if (Scene* scene = engine_.activeScene())
        if (SceneNode* node = scene->find(path)) return node;
    return engine_.persistentScene().find(path);
}

TapResult UiInput::tap(SceneNode* node) {
    if (!node) return {TapResult::Outcome::NotFound};
    const std::optional<Vec2> centre = centreOf(*node);
    if (!centre) return {TapResult::Outcome::NotShown};
    Graphic* hit = hitTest(*centre);
    const Component* taker = interactableTakerAbove(hit);
    // Either the picture hit belongs to the node's own subtree, or the node lies within the widget
    // taking the press, as when a caption is tapped but the button's background is hit.
    const bool reaches = hit && (hit->node().isDescendantOf(*node) || (taker && node->isDescendantOf(taker->node())));
    if (!reaches) return {TapResult::Outcome::Covered, hit ? &hit->node() : nullptr};
    // Asked last, so a node that is missing, hidden or covered is reported as such even during a
    // hold.
    if (holdingPresses()) return {TapResult::Outcome::Held};
    handle(PointerEvent{PointerPhase::Down, *centre, kSyntheticPointerId});
    handle(PointerEvent{PointerPhase::Up, *centre, kSyntheticPointerId});
    return {TapResult::Outcome::Hit};
}

}  // namespace engine
