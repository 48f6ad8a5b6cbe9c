// The items in the game's real scenes, booted as the app boots them, with physics: the kitchen's
// plate takes the first landing, a tower grows on it, and a drop at the far edge onto a stack
// leaning the other way falls to the table and interrupts the round.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/scenes/item.h"
#include "content/scenes/node_names.h"
#include "content/scenes/scenes.h"
#include "engine/assets/asset_library.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "game/flow/gameController.h"
#include "game/flow/populatorManager.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/gameDataController.h"
#include "game/ui/animationCurves.h"
#include "item_round.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/silent_audio.h"

namespace {

class ItemsInTheGame : public testing_support::EngineFixture {
protected:
    engine::AssetLibrary assets{STACKORAMA_TEST_CONTENT_DIR};
    std::unique_ptr<engine::PhysicsSystem> physics;
    std::vector<engine::Handle<engine::SceneNode>> touched;  // what each item first landed on

    void SetUp() override {
        resetRoundStatics();
        engine.setService<engine::AssetLibrary>(&assets);
        physics = std::make_unique<engine::PhysicsSystem>(engine, content::stackingWorldSettings());
        content::registerScenes(engine);
        engine.loadScene(content::kStartSceneName);
        for (int frame = 0; frame < 300 && !(gameController::instance && state() == states::home_Scr); ++frame) stepFrames(1);
        ASSERT_EQ(state(), states::home_Scr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        physics.reset();
        engine.setService<engine::AssetLibrary>(nullptr);
    }

    static states state() { return gameController::instance->currentState; }
    static playableItemBehaviour* waiting() { return Gameplay::m_actualPancakeControlled.get(); }

    // Lets the waiting item swing over x, drops it and waits for the round to count it.
    bool dropOverAndLand(float x) {
        const int count = Gameplay::m_itemsOverThePlateCount;
        for (int frame = 0; frame < 1200; ++frame) {
            playableItemBehaviour* item = waiting();
            if (item && (state() != states::gameplay_Scr || std::abs(item->node().localPosition().x - x) < 0.02f)) {
                Gameplay::_dropItem.raise();
                break;
            }
            stepFrames(1);
        }
        for (int frame = 0; frame < 120 && Gameplay::m_itemsOverThePlateCount == count; ++frame) stepFrames(1);
        return Gameplay::m_itemsOverThePlateCount == count + 1;
    }
    engine::SceneNode* top() const { return Gameplay::_foodItemsInScene.empty() ? nullptr : Gameplay::_foodItemsInScene.back().get(); }
};

TEST_F(ItemsInTheGame, ATowerGrowsOnTheKitchensPlate) {
    engine::SceneNode* plate = engine.activeScene()->find(content::names::kPlate);
    ASSERT_TRUE(plate);
    ASSERT_TRUE(dropOverAndLand(0.0f));
    EXPECT_EQ(state(), states::gameplay_Scr);
    const engine::RigidBody& body = *top()->getComponent<engine::RigidBody>();
    const float bottom =
        top()->position().y + body.desc.collider.offset.y - 0.5f * std::get<engine::CylinderCollider>(body.desc.collider.shape).height;
    EXPECT_NEAR(bottom, 0.07f, 0.005f) << "rests in the plate's well";
    for (int n = 2; n <= 20; ++n) ASSERT_TRUE(dropOverAndLand(top()->position().x)) << "item " << n;
    stepSeconds(3.0f);
    EXPECT_EQ(state(), states::gameplay_Scr);
    EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, 20);
    EXPECT_GT(top()->position().y, 20 * 0.25f);
}

TEST_F(ItemsInTheGame, AnEdgeDropOntoAStackLeaningAwayIsALoss) {
    for (int n = 1; n <= 10; ++n) ASSERT_TRUE(dropOverAndLand(-0.45f)) << "item " << n;
    stepSeconds(0.5f);
    ASSERT_EQ(state(), states::gameplay_Scr);
    dropOverAndLand(0.45f);  // it touches the stack's rim, so it counts before it falls
    stepSeconds(3.0f);
    EXPECT_EQ(state(), states::continue_Scr);
}

// After a continue, items that fell with the loss come to rest on the table, and one held there
// may lie tilted against one that no longer moves. A bot round once ended that way: the held
// item's spin reached 1e28 rad/s within one physics substep, then not a number, the item was
// gone from the screen and its pose was refused every frame. Each of these leans spun it up so.
struct WedgeCase {
    float tiltDegrees;  // the held item's lean from flat
    float tiltAzimuth;  // about which horizontal axis it leans, degrees from x towards z
    float sideAzimuth;  // where its fixed neighbour stands, degrees from x towards z
    float gap;          // between their rims
};

void PrintTo(const WedgeCase& c, std::ostream* out) { *out << "lean of " << c.tiltDegrees << " degrees"; }

class HeldItemWedgedOnTheTable : public ItemsInTheGame, public ::testing::WithParamInterface<WedgeCase> {};

TEST_P(HeldItemWedgedOnTheTable, StaysFiniteAndStill) {
    const WedgeCase& c = GetParam();
    const engine::test::CapturedLog physicsLog;
    gameDataController::instance->wallet = 1000;  // enough for a continue
    ASSERT_TRUE(dropOverAndLand(0.0f));
    ASSERT_TRUE(dropOverAndLand(top()->position().x));
    stepSeconds(playableItemBehaviour::kFreezeDelay + 0.5f);  // both held
    ASSERT_TRUE(dropOverAndLand(top()->position().x));
    top()->setPosition({3.0f, top()->position().y, 0.0f});
    for (int frame = 0; frame < 120 && state() != states::continue_Scr; ++frame) stepFrames(1);
    ASSERT_EQ(state(), states::continue_Scr);
    Gameplay::_continuePlaying.raise();
    stepFrames(1);
    ASSERT_EQ(state(), states::gameplay_Scr);

    // The two lower items of the stack, moved to the table's left end.
    engine::SceneNode& held = *Gameplay::_foodItemsInScene[1];
    engine::SceneNode& fixed = *Gameplay::_foodItemsInScene[0];
    auto& heldBody = *held.getComponent<engine::RigidBody>();
    auto& fixedBody = *fixed.getComponent<engine::RigidBody>();
    const auto& disc = std::get<engine::CylinderCollider>(heldBody.desc.collider.shape);
    const float radius = disc.radius, halfHeight = 0.5f * disc.height;
    const float tilt = glm::radians(c.tiltDegrees), lean = glm::radians(c.tiltAzimuth), side = glm::radians(c.sideAzimuth);
    const engine::Quat leaning = glm::angleAxis(tilt, engine::Vec3(std::cos(lean), 0.0f, std::sin(lean)));
    const engine::Vec3 heldCentre{-3.0f, halfHeight * std::cos(tilt) + radius * std::sin(tilt) + 0.001f, -0.5f};
    const engine::Vec3 fixedCentre =
        engine::Vec3(heldCentre.x, halfHeight, heldCentre.z) + (2.0f * radius + c.gap) * engine::Vec3(std::cos(side), 0.0f, std::sin(side));
    // Both are held as landed items are; a held item is put in place at once, where a fixed one
    // would sweep there. The neighbour no longer moves from then on.
    ASSERT_FALSE(heldBody.isKinematic() || fixedBody.isKinematic());
    ASSERT_EQ(heldBody.constraints(), engine::Freeze::Position | engine::Freeze::RotationX | engine::Freeze::RotationY);
    fixed.setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    fixed.setPosition(fixedCentre - fixedBody.desc.collider.offset);
    held.setRotation(leaning);
    held.setPosition(heldCentre - leaning * heldBody.desc.collider.offset);
    stepFrames(1);
    fixedBody.setKinematic(true);

    // Turning about the view axis moves the node around the collider's centre, which is pinned.
    const auto centre = [&] { return held.position() + held.rotation() * heldBody.desc.collider.offset; };
    const engine::Vec3 start = centre();
    bool finite = true;
    float worstSpin = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        stepFrames(1);
        const float spin = glm::length(heldBody.angularVelocity());
        finite = finite && std::isfinite(spin);
        if (finite) worstSpin = std::max(worstSpin, spin);
    }
    EXPECT_TRUE(finite);
    EXPECT_LT(worstSpin, 1.0f) << "rad/s";
    EXPECT_LT(glm::length(centre() - start), 1e-4f);
    EXPECT_TRUE(physicsLog.lines().empty()) << physicsLog.lines().front();
}

INSTANTIATE_TEST_SUITE_P(Configurations, HeldItemWedgedOnTheTable,
                         ::testing::Values(WedgeCase{17.2917824f, 195.762543f, 270.2854f, 0.00521568675f},
                                           WedgeCase{6.79594135f, 23.2166004f, 164.001572f, -0.000544436742f},
                                           WedgeCase{15.085515f, 24.1376286f, 336.919128f, 0.00749724731f},
                                           WedgeCase{13.9977207f, 22.3269444f, 351.791565f, -0.000998181407f}));

// Every tween ends on the curve's last value: the shared curves must end at 1 for the camera,
// the countdown and the items to come to rest exactly on their targets.
TEST_F(ItemsInTheGame, TheSharedCurvesRunFromZeroToOne) {
    ASSERT_TRUE(animationCurves::instance);
    const animationCurves& curves = *animationCurves::instance;
    for (const auto& [name, curve] :
         {std::pair{"easeOut", &curves.easeOut}, std::pair{"easeInOut", &curves.easeInOut}, std::pair{"bounce", &curves.bounce}}) {
        EXPECT_FLOAT_EQ(curve->evaluate(1.0f), 1.0f) << name;
        EXPECT_FLOAT_EQ(curve->evaluate(0.0f), 0.0f) << name;
    }
}

// The sounds of a round, heard through the game's own sound node.
class SoundsOfARound : public ItemsInTheGame {
protected:
    engine::SilentAudioBackend* silent = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;

    void SetUp() override {
        audio = testing_support::silentAudio(engine, std::string(STACKORAMA_TEST_CONTENT_DIR) + "/sounds", silent);
        ItemsInTheGame::SetUp();
    }
    void TearDown() override {
        ItemsInTheGame::TearDown();
        audio.reset();
    }
    // The clips started since the last call, in order.
    std::vector<std::string> played() {
        std::vector<std::string> clips;
        const auto& events = silent->events();
        for (; seen_ < events.size(); ++seen_)
            if (events[seen_].kind == engine::AudioEvent::Kind::Play) clips.push_back(events[seen_].clipName);
        return clips;
    }

private:
    std::size_t seen_ = 0;
};

TEST_F(SoundsOfARound, ADropALandingATipALossAndAHighScoreEachPlayTheirSound) {
    using Clips = std::vector<std::string>;
    gameDataController::instance->effectMusic = true;
    played();
    ASSERT_TRUE(dropOverAndLand(0.0f));
    EXPECT_EQ(played(), (Clips{"tap_drop", "item_fall", "item_impact"}));
    for (int n = 2; n <= 4; ++n) ASSERT_TRUE(dropOverAndLand(top()->position().x));
    played();
    ASSERT_TRUE(dropOverAndLand(top()->position().x));
    EXPECT_EQ(played(), (Clips{"tap_drop", "item_fall", "item_impact", "tip_coin"})) << "the fifth item pays a tip";
    top()->setPosition({3.0f, top()->position().y, 0.0f});
    for (int frame = 0; frame < 120 && state() != states::continue_Scr; ++frame) stepFrames(1);
    ASSERT_EQ(state(), states::continue_Scr);
    EXPECT_EQ(played(), (Clips{"game_over"}));
    gameController::instance->gameState(states::gameOver_Scr);  // give up
    EXPECT_EQ(played(), (Clips{"new_high_score"}));
}

}  // namespace
