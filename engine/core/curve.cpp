/*
 * Builds immutable keyframe curves and evaluates them by finding the segment around a time and
 * blending its two keys.
 */
#include "engine/core/curve.h"

#include <cstddef>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
    : keys_(keys.empty() ? nullptr : std::make_shared<const std::vector<Keyframe>>(std::move(keys))) {}

const std::vector<Keyframe>& AnimationCurve::keys() const {
    static const std::vector<Keyframe> none;
    return keys_ ? *keys_ : none;
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

float AnimationCurve::evaluate(float t) const {
    if (!keys_) return 0.0f;
    const std::vector<Keyframe>& keys = *keys_;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Needs no bounds check, because t is below the last key's time here.
    std::size_t i = 1;
    while (keys[i].time < t) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to the segment. For linear(0, 0,
    // 1, 10) at 0.5 the terms are 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
