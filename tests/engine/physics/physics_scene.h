// Small builders shared by the physics tests: bodies the game uses and event lookups.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics_log.h"
#include "engine/physics/physics_world.h"

namespace engine::test {

// These two belong together: kStep * kStepsPerSecond must stay 1, as tests use the count as one
// second.
inline constexpr float kStep = 0.02f;
inline constexpr int kStepsPerSecond = 50;

// Takes half sizes: 0.5 on each axis makes a 1-unit cube.
inline BodyDesc boxDesc(const glm::vec3& position, const glm::vec3& halfExtents, BodyType type = BodyType::Dynamic) {
    BodyDesc desc;
    desc.type = type;
    desc.collider.shape = BoxCollider{halfExtents};
    desc.position = position;
    return desc;
}

// Here height is the full thickness, unlike the box's half extents: a disc of height 0.2 at y = 0
// has its top at 0.1.
inline BodyDesc discDesc(const glm::vec3& position, float radius, float height, BodyType type = BodyType::Dynamic) {
    BodyDesc desc;
    desc.type = type;
    desc.collider.shape = CylinderCollider{radius, height};
    desc.position = position;
    return desc;
}

// A wide static floor whose top face is at y = 0.
inline BodyId addGround(PhysicsWorld& world) {
    return world.createBody(boxDesc({0.0f, -0.5f, 0.0f}, {20.0f, 0.5f, 20.0f}, BodyType::Static));
}

inline void stepFor(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.step(kStep);
}

inline int countEvents(std::span<const PhysicsEvent> events, PhysicsEventType type) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [type](const PhysicsEvent& e) { return e.type == type; }));
}

// Compares whole events, so the type and both ids have to match, with the ids passed in the order
// the event holds them.
inline bool hasEvent(std::span<const PhysicsEvent> events, PhysicsEventType type, BodyId first, BodyId second) {
    return std::find(events.begin(), events.end(), PhysicsEvent{type, first, second}) != events.end();
}

// Collects the module's log lines while it lives.
class CapturedLog {
public:
    // The sink keeps a pointer to this object, which is why copying is deleted.
    CapturedLog() {
        setPhysicsLogSink([this](std::string line) { lines_.push_back(std::move(line)); });
    }
    // Clears the sink before lines_ goes away. It does not bring back an earlier sink, so use one
    // capture at a time.
    ~CapturedLog() { setPhysicsLogSink({}); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The fragment must lie within a single line.
    bool contains(std::string_view fragment) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

private:
    std::vector<std::string> lines_;
};

inline WorldSettings weightless() {
    WorldSettings settings;
    settings.gravity = glm::vec3(0.0f);
    return settings;
}

// Uniform in [low, high] from a seeded generator whose sequence is fixed by the standard.
template <class Generator>
float uniform(Generator& generator, float low, float high) {
    // Maps the generator's range onto 0 to 1: with low -0.3 and high 0.3, 0.75 gives 0.15. The
    // standard's own distributions may differ between libraries, which would change seeded runs.
    const float unit = static_cast<float>(generator() - Generator::min()) / static_cast<float>(Generator::max() - Generator::min());
    return low + (high - low) * unit;
}

}  // namespace engine::test
