// Keyframed easing curves evaluated with cubic Hermite segments, as designers draw them.
// Outside the first and last key the curve holds the end values. A curve never changes once
// made, so copies share its keys: handing a curve to a tween by value allocates nothing.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value) { return AnimationCurve{{0.0f, value, 0.0f, 0.0f}}; }

    float evaluate(float t) const;
    const std::vector<Keyframe>& keys() const;
    bool empty() const { return !keys_; }

private:
    std::shared_ptr<const std::vector<Keyframe>> keys_;  // sorted by time; null when there are none
};

}  // namespace engine
