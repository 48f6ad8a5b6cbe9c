// The items in the game's real scenes, booted as the app boots them, with physics: the kitchen's
// plate takes the first landing, a tower grows on it, and a drop at the far edge onto a stack
// leaning the other way falls to the table and interrupts the round.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/item.h"
#include "content/scenes/node_names.h"
#include "content/scenes/scenes.h"
#include "engine/assets/asset_library.h"
#include "engine/physics/physics_system.h"
#include "game/flow/gameController.h"
#include "game/flow/populatorManager.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/gameDataController.h"
#include "game/ui/animationCurves.h"
#include "item_round.h"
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
    engine::SceneNode* top() const {
        return Gameplay::_foodItemsInScene.empty() ? nullptr : Gameplay::_foodItemsInScene.back().get();
    }
};

TEST_F(ItemsInTheGame, ATowerGrowsOnTheKitchensPlate) {
    engine::SceneNode* plate = engine.activeScene()->find(content::names::kPlate);
    ASSERT_TRUE(plate);
    ASSERT_TRUE(dropOverAndLand(0.0f));
    EXPECT_EQ(state(), states::gameplay_Scr);
    const engine::RigidBody& body = *top()->getComponent<engine::RigidBody>();
    const float bottom = top()->position().y + body.desc.collider.offset.y -
                         0.5f * std::get<engine::CylinderCollider>(body.desc.collider.shape).height;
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

// Every tween ends on the curve's last value: the shared curves must end at 1 for the camera,
// the countdown and the items to come to rest exactly on their targets.
TEST_F(ItemsInTheGame, TheSharedCurvesRunFromZeroToOne) {
    ASSERT_TRUE(animationCurves::instance);
    const animationCurves& curves = *animationCurves::instance;
    for (const auto& [name, curve] : {std::pair{"easeOut", &curves.easeOut}, std::pair{"easeInOut", &curves.easeInOut},
                                      std::pair{"bounce", &curves.bounce}}) {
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
