#include "engine/core/curve.h"

#include <cstddef>

namespace engine {

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    std::size_t i = 1;
    while (keys_[i].time < t) ++i;
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i];
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
