// Animation controllers: named states with lengths, played on layers, switched by named
// triggers, driving node properties along curves and calling back at animation events.
//
// Normalised time counts whole plays: 1 is the end of the first play, 2 of the second. It keeps
// growing while a state stays current, looping or not; tracks of a state that does not loop
// hold their last value past 1.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/engine.h"

namespace engine {

// Drives one property of a node (the controller's own, or a descendant by path).
struct AnimationTrack {
    std::string targetPath;  // empty: the controller's node
    std::function<void(SceneNode& target, float value)> apply;
    AnimationCurve curve;  // over normalised time 0..1 of one play
};

struct AnimationEventMark {
    float normalizedTime = 0.0f;
    std::string name;
};

struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds of one play at speed 1
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventMark> events;
    std::string next;  // state entered when a play that does not loop ends; empty: stay
};

struct AnimationTransition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
};

// Ready-made property setters for tracks.
namespace animate {
std::function<void(SceneNode&, float)> uniformScale();
std::function<void(SceneNode&, float)> localPositionAxis(int axis);
std::function<void(SceneNode&, float)> localEulerAxis(int axis);
}  // namespace animate

class AnimationController : public Component, public FrameSystem {
public:
    static constexpr int kLayerCount = 2;

    void addState(AnimationState state);
    void addTransition(AnimationTransition transition);
    // The state each layer starts in when the controller is enabled.
    void setDefaultState(const std::string& name, int layer = 0);
    bool hasState(const std::string& name) const { return states_.count(name) != 0; }

    void play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);
    void setTrigger(const std::string& trigger);
    void resetTrigger(const std::string& trigger);
    bool triggerSet(const std::string& trigger) const;

    const std::string& currentStateName(int layer = 0) const { return layers_[layer].state; }
    bool isInState(const std::string& name, int layer = 0) const { return layers_[layer].state == name; }
    float normalizedTime(int layer = 0) const { return layers_[layer].normalizedTime; }

    float speed = 1.0f;

    // Called when any playing state passes an event mark of that name.
    void onAnimationEvent(const std::string& name, std::function<void()> callback) { eventHandlers_[name] = std::move(callback); }

    void frameStep(float dt) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Layer {
        std::string state;
        float normalizedTime = 0.0f;
    };

    void enter(Layer& layer, const std::string& state, float normalizedTime);
    void applyTracks(const AnimationState& state, float normalizedTime);
    void fireEvents(const AnimationState& state, float from, float to);
    bool takeTransition(Layer& layer);

    std::map<std::string, AnimationState> states_;
    std::vector<AnimationTransition> transitions_;
    std::vector<std::string> triggers_;
    std::map<std::string, std::function<void()>> eventHandlers_;
    std::string defaults_[kLayerCount];
    Layer layers_[kLayerCount];
};

}  // namespace engine
