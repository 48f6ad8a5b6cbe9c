// The way the game stacks food: each item hangs kinematic 1 unit above the last landing, is
// dropped, pushed down with 300 N every step until its first touch, and frozen 3 s after it.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::test {

struct FoodShape {
    std::string name;
    Collider collider;
    float height = 0.0f;  // thickness of the item along Y
    float mass = 1.0f;
};

struct Landing {
    int stepsToLand = -1;         // from the drop to the step that reported the first touch
    BodyId support;               // what it first touched
    float maxPenetration = 0.0f;  // deepest the item's bottom went below its support's top
    int stepsToSettle = -1;       // from the landing until it stays still; -1 if it never did
};

class StackScenario {
public:
    static constexpr float kPushForce = 300.0f;
    static constexpr int kFreezeDelaySteps = 150;  // 3 s
    static constexpr float kPlateTop = 0.05f;
    // Settled: slower than this from then on (2 mm and about 0.3 degrees a step).
    static constexpr float kStillSpeed = 0.1f;
    static constexpr float kStillSpin = 0.3f;

    // immovableAfter: landings after which an item turns kinematic (the game does so after 10
    // more points); 0 keeps every item dynamic.
    StackScenario(PhysicsWorld& world, FoodShape food, std::uint32_t seed, float swingHalfWidth, int immovableAfter = 0);

    // Hangs an item, holds it for holdSteps, drops it and follows it until stepsAfterLanding
    // steps after its landing (or a second of falling without one).
    Landing dropNext(int holdSteps, int stepsAfterLanding);
    void run(int steps);

    BodyId plate() const { return plate_; }
    std::vector<BodyId> items() const;

private:
    struct Item {
        BodyId id;
        bool falling = false;
        int landedStep = -1;
        int landedNumber = 0;  // 1 for the first item to land
    };

    void stepOnce();
    float topOf(BodyId support) const;

    PhysicsWorld& world_;
    FoodShape food_;
    std::mt19937 random_;
    float swingHalfWidth_;
    int immovableAfter_;
    BodyId plate_;
    std::vector<Item> items_;
    float lastLandingY_ = 0.0f;
    int stepCount_ = 0;
    int landedCount_ = 0;
};

FoodShape discFood(const std::string& name, float radius, float height, float mass = 1.0f);
FoodShape boxFood(const std::string& name, const glm::vec3& halfExtents, float mass = 1.0f);

}  // namespace engine::test
