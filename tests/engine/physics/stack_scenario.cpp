/*
 * Plays out a stack of food on a static plate and measures how each item lands. dropNext hangs an
 * item, releases it and follows it, while stepOnce advances the world and applies the rules to
 * older items too. Delays are counted in stepCount_, so the world should be stepped through this
 * class. The world is held by reference and must outlive the scenario.
 */
#include "stack_scenario.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "physics_scene.h"

namespace engine::test {

FoodShape discFood(const std::string& name, float radius, float height, float mass) {
    return {name, Collider{CylinderCollider{radius, height}, glm::vec3(0.0f)}, height, mass};
}

FoodShape boxFood(const std::string& name, const glm::vec3& halfExtents, float mass) {
    return {name, Collider{BoxCollider{halfExtents}, glm::vec3(0.0f)}, 2.0f * halfExtents.y, mass};
}

StackScenario::StackScenario(PhysicsWorld& world, FoodShape food, std::uint32_t seed, float swingHalfWidth, int immovableAfter)
    : world_(world), food_(std::move(food)), random_(seed), swingHalfWidth_(swingHalfWidth), immovableAfter_(immovableAfter) {
    // Centred on y = 0, so a thickness of twice kPlateTop puts the top at kPlateTop.
    plate_ = world_.createBody(discDesc({0.0f, 0.0f, 0.0f}, 1.5f, 2.0f * kPlateTop, BodyType::Static));
}

std::vector<BodyId> StackScenario::items() const {
    std::vector<BodyId> ids;
    for (const Item& item : items_) ids.push_back(item.id);
    return ids;
}

// Treats an item as lying flat; tilt is not considered.
float StackScenario::topOf(BodyId support) const {
    if (support == plate_) return kPlateTop;
    return world_.pose(support).position.y + 0.5f * food_.height;
}

Landing StackScenario::dropNext(int holdSteps, int stepsAfterLanding) {
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    desc.collider = food_.collider;
    desc.mass = food_.mass;
    // The first item hangs at x = 0 and draws no random number.
    desc.position = {items_.empty() ? 0.0f : uniform(random_, -swingHalfWidth_, swingHalfWidth_), lastLandingY_ + 1.0f, 0.0f};
    desc.material.staticFriction = 0.5f;
    items_.push_back({world_.createBody(desc)});
    const std::size_t index = items_.size() - 1;
    run(holdSteps);

    const BodyId id = items_[index].id;
    world_.setBodyType(id, BodyType::Dynamic);
    items_[index].falling = true;
    Landing landing;
    const int dropStep = stepCount_;
    while (items_[index].landedStep < 0 && stepCount_ - dropStep < kStepsPerSecond) stepOnce();
    // Without a touch the result keeps its -1 values, and the item stays marked as falling, so
    // later steps go on pushing it.
    if (items_[index].landedStep < 0) return landing;
    landing.stepsToLand = items_[index].landedStep - dropStep;
    // Must come before the next step, while the world still holds the landing step's events.
    for (const PhysicsEvent& e : world_.events())
        if (e.type == PhysicsEventType::ContactBegin && (e.first == id || e.second == id)) {
            landing.support = e.first == id ? e.second : e.first;
            break;
        }

    // Taken once at landing; later sinking of the support does not move this reference.
    const float supportTop = topOf(landing.support);
    auto track = [&] {
        const float bottom = world_.pose(id).position.y - 0.5f * food_.height;
        landing.maxPenetration = std::max(landing.maxPenetration, supportTop - bottom);
        const bool still = glm::length(world_.velocity(id)) < kStillSpeed && glm::length(world_.angularVelocity(id)) < kStillSpin;
        // Movement discards an earlier settling: still at 4, moving at 6 and still from 9 on gives
        // 9.
        if (!still) landing.stepsToSettle = -1;
        else if (landing.stepsToSettle < 0) landing.stepsToSettle = stepCount_ - items_[index].landedStep;
    };
    track();
    for (int i = 0; i < stepsAfterLanding; ++i) {
        stepOnce();
        track();
    }
    return landing;
}

void StackScenario::run(int steps) {
    for (int i = 0; i < steps; ++i) stepOnce();
}

void StackScenario::stepOnce() {
    // Comes before the step because a force lasts for one step only.
    for (const Item& item : items_)
        if (item.falling) world_.addForce(item.id, {0.0f, -kPushForce, 0.0f});
    world_.step(kStep);
    ++stepCount_;

    for (const PhysicsEvent& e : world_.events()) {
        if (e.type != PhysicsEventType::ContactBegin) continue;
        for (Item& item : items_)
            if (item.falling && (e.first == item.id || e.second == item.id)) {
                // Ends the push and keeps later contacts from counting as another landing.
                item.falling = false;
                item.landedStep = stepCount_;
                lastLandingY_ = world_.pose(item.id).position.y;
                ++landedCount_;
                item.landedNumber = landedCount_;
            }
    }
    // With immovableAfter_ = 2, item 1 turns kinematic at the third landing.
    for (const Item& item : items_)
        if (immovableAfter_ > 0 && item.landedNumber > 0 && landedCount_ - item.landedNumber >= immovableAfter_)
            world_.setBodyType(item.id, BodyType::Kinematic);
    // Equality makes the freeze happen once per item.
    for (const Item& item : items_)
        if (item.landedStep >= 0 && stepCount_ - item.landedStep == kFreezeDelaySteps)
            world_.setFreeze(item.id, Freeze::Position | Freeze::RotationX | Freeze::RotationY);
}

}  // namespace engine::test
