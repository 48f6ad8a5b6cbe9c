// The two small looks of the items: each food model turned by its own whole number of degrees,
// and the high-score crown spinning about its downward axis and resting on the stack.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>

#include "content/scenes/item.h"
#include "engine/core/node.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/crown.h"
#include "game/gameplay/foodRotate.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr float kTopOfFive = 5.0f;

class Ornaments : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine.registerScene("kitchen", [](engine::Scene&) {});
        engine.loadScene("kitchen");
    }
    // The heading of the node's forward axis: degrees from +Z towards +X.
    static float heading(const engine::SceneNode& node) {
        const engine::Vec3 f = node.forward();
        return std::fmod(glm::degrees(std::atan2(f.x, f.z)) + 360.0f, 360.0f);
    }
};

TEST_F(Ornaments, EachFoodIsTurnedByItsOwnWholeNumberOfDegrees) {
    std::set<int> headings;
    for (int i = 0; i < 20; ++i) {
        engine::SceneNode& model = engine.activeScene()->createNode("model");
        model.addComponent<foodRotate>();
        stepFrames(1);
        const float degrees = heading(model);
        EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
        EXPECT_NEAR(glm::dot(model.up(), engine::Vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-6f) << "turned about the vertical only";
        headings.insert(static_cast<int>(std::round(degrees)) % 360);
    }
    EXPECT_GT(headings.size(), 15u);
}

TEST_F(Ornaments, CrownSpinsFortyDegreesASecondAboutItsDownwardAxis) {
    engine::SceneNode& node = engine.instantiate(content::crownTemplate());
    ASSERT_TRUE(node.getComponent<crown>());
    stepFrames(1);
    const float start = heading(node);
    stepSeconds(1.0f);
    // About the downward axis the forward axis swings from +Z towards -X: the heading falls.
    EXPECT_NEAR(std::fmod(start - heading(node) + 360.0f, 360.0f), 40.0f, 0.8f);
}

// Placed as a new high score places it, 1.4 above the top pancake's middle, the crown (0.41
// tall, about its origin) rests on the pancake's top, 0.15 above its middle, not in the air.
TEST_F(Ornaments, CrownRestsOnTheTopOfTheStack) {
    constexpr float kTopItem = 5.0f;
    engine::SceneNode& node = engine.instantiate(content::crownTemplate());
    node.setPosition({0.0f, kTopItem + 1.4f, 0.0f});
    const engine::SceneNode* look = node.find("Look");
    ASSERT_NE(look, nullptr);
    const float bottom = look->position().y - 0.41f / 2.0f;
    EXPECT_NEAR(bottom, kTopItem + 0.15f, 0.06f);
}

// A stack that toppled no longer reaches the place the round gives the crown: the crown is set
// down on the pancake under it (one lying flat, the game's pancake body), found by the real
// physics; when the pile lies lower than the camera keeps in view, it stays at its place.
struct Pile {
    const char* what;
    engine::Vec3 pancake;  // its middle
    float foot;            // where the crown's foot ends up
};
void PrintTo(const Pile& p, std::ostream* out) { *out << p.what; }

class CrownOnAPile : public Ornaments, public testing::WithParamInterface<Pile> {
protected:
    engine::PhysicsSystem physics{engine, content::stackingWorldSettings()};
};

TEST_P(CrownOnAPile, RestsOnWhatStandsUnderIt) {
    const Pile pile = GetParam();
    constexpr float kCountedTop = 5.0f;
    engine::SceneNode& pancake = engine.activeScene()->createNode("pancake");
    pancake.setPosition(pile.pancake);
    auto& body = pancake.addComponent<engine::RigidBody>();
    body.desc.type = engine::BodyType::Static;
    body.desc.collider.shape = engine::CylinderCollider{0.88f, 0.3f};
    engine::SceneNode& node = engine.instantiate(content::crownTemplate());
    node.setPosition({0.0f, kCountedTop + 1.4f, 0.0f});
    stepFrames(3);
    EXPECT_NEAR(node.find("Look")->position().y - 0.17f, pile.foot, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Piles, CrownOnAPile,
                         testing::Values(Pile{"a standing stack's top", {0.0f, kTopOfFive, 0.0f}, kTopOfFive + 0.15f},
                                         Pile{"a pile a unit lower", {0.0f, 4.0f, 0.0f}, 4.15f},
                                         Pile{"a pancake off the middle", {0.9f, 3.8f, 0.0f}, 3.95f},
                                         Pile{"a pile out of view", {0.0f, 2.0f, 0.0f}, 5.4f - 0.17f}));

}  // namespace
