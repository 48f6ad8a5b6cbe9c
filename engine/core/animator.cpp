/*
 * Advances the current state of each layer on every frame step, writing its tracks' curve values
 * into nodes and calling handlers for the event marks it passes. Playing a state, taking a
 * transition and following a finished state all go through enter, which sets the layer, applies
 * the pose and fires marks at the start point. The layers share one trigger list, so a trigger
 * taken by one is gone for the other. A state must be added before it is entered, as enter's
 * lookup throws on an unknown name.
 */
#include "engine/core/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

namespace animate {
std::function<void(SceneNode&, float)> uniformScale() {
    return [](SceneNode& n, float v) { n.setLocalScale(Vec3(v)); };
}
std::function<void(SceneNode&, float)> localPositionAxis(int axis) {
    return [axis](SceneNode& n, float v) {
        Vec3 p = n.localPosition();
        p[axis] = v;
        n.setLocalPosition(p);
    };
}
std::function<void(SceneNode&, float)> localEulerAxis(int axis) {
    return [axis](SceneNode& n, float v) {
        // The other two angles are set to zero, so of several such tracks on one node only the
        // last applied shows.
        Vec3 e(0.0f);
        e[axis] = v;
        n.setLocalEulerAngles(e);
    };
}
}  // namespace animate

void AnimationController::addState(AnimationState state) {
    std::string name = state.name;
    states_[name] = std::move(state);
}

void AnimationController::addTransition(AnimationTransition transition) {
    transitions_.push_back(std::move(transition));
    // Room for every trigger a transition waits on, so setting one during play allocates nothing.
    triggers_.reserve(transitions_.size());
}

void AnimationController::setDefaultState(const std::string& name, int layer) { defaults_[layer] = name; }

void AnimationController::onEnable() {
    // A layer that already has a state keeps it and its time, so re-enabling resumes rather than
    // restarts.
    for (int i = 0; i < kLayerCount; ++i)
        if (!defaults_[i].empty() && layers_[i].state.empty()) enter(layers_[i], defaults_[i], 0.0f);
    engine().addFrameSystem(this);
}

void AnimationController::onDisable() { engine().removeFrameSystem(this); }

void AnimationController::play(const std::string& state, int layer, float normalizedTime) {
    if (!hasState(state)) {
        debugLog("<color=yellow>ANIMATION: no state " + state + " on " + node().name() + "</color>");
        return;
    }
    enter(layers_[layer], state, normalizedTime);
}

void AnimationController::enter(Layer& layer, const std::string& state, float normalizedTime) {
    layer.state = state;
    layer.normalizedTime = normalizedTime;
    const AnimationState& s = states_.at(state);
    applyTracks(s, normalizedTime);
    // Marks at the start point fire when the state is entered.
    fireEvents(s, normalizedTime - 1e-6f, normalizedTime);
}

void AnimationController::setTrigger(const std::string& trigger) {
    if (!triggerSet(trigger)) triggers_.push_back(trigger);
}

void AnimationController::resetTrigger(const std::string& trigger) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), trigger), triggers_.end());
}

bool AnimationController::triggerSet(const std::string& trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

bool AnimationController::takeTransition(Layer& layer) {
    // Transitions are tried in the order they were added, and the first match wins.
    for (const AnimationTransition& t : transitions_) {
        if (!t.from.empty() && t.from != layer.state) continue;
        if (!triggerSet(t.trigger) || !hasState(t.to)) continue;
        // Cleared before entering, so a handler fired by enter can set the same trigger again and
        // have it kept.
        resetTrigger(t.trigger);
        enter(layer, t.to, 0.0f);
        return true;
    }
    return false;
}

void AnimationController::frameStep(float dt) {
    for (Layer& layer : layers_) {
        if (layer.state.empty()) continue;
        takeTransition(layer);
        const AnimationState& s = states_.at(layer.state);
        float before = layer.normalizedTime;
        float length = s.length > 0.0f ? s.length : 1e-6f;
        layer.normalizedTime += dt * speed / length;
        fireEvents(s, before, layer.normalizedTime);
        applyTracks(s, layer.normalizedTime);
        // Any overshoot past 1 is dropped, as the next state starts at 0.
        if (!s.loop && !s.next.empty() && layer.normalizedTime >= 1.0f) enter(layer, s.next, 0.0f);
    }
}

void AnimationController::applyTracks(const AnimationState& s, float normalizedTime) {
    float t = s.loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
    // A loop exactly on a whole number shows the end of the play: 2.0 gives 1, while 2.25 gives
    // 0.25.
    if (s.loop && normalizedTime > 0.0f && t == 0.0f) t = 1.0f;
    for (const AnimationTrack& track : s.tracks) {
        SceneNode* target = track.targetPath.empty() ? &node() : node().find(track.targetPath);
        if (target && track.apply) track.apply(*target, track.curve.evaluate(t));
    }
}

// The span leaves out from and includes to, so a mark on the boundary between two steps fires
// once. In a loop going from 0.9 to 1.2, a mark at 0.1 gives 0.1 + floor(0.8) + 1 = 1.1, which
// fires.
void AnimationController::fireEvents(const AnimationState& s, float from, float to) {
    for (const AnimationEventMark& mark : s.events) {
        auto it = eventHandlers_.find(mark.name);
        if (it == eventHandlers_.end() || !it->second) continue;
        if (!s.loop) {
            if (from < mark.normalizedTime && mark.normalizedTime <= to) it->second();
            continue;
        }
        // A looping state passes each mark once per play.
        for (float at = mark.normalizedTime + std::floor(from - mark.normalizedTime) + 1.0f; at <= to; at += 1.0f) it->second();
    }
}

}  // namespace engine
