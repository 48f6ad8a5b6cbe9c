// A round of the real game with physics: the screen flow, the saved progress, the shared
// curves and the banner, Gameplay with the real item generator, item template and food
// catalogue (read against the build's generated content), a plate with a static collider and
// an off-limit volume below and around it. Frames are stepped at a fixed 60 per second.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/physics_system.h"
#include "game/flow/gameController.h"
#include "game/flow/states.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/gameplay/roundStatics.h"
#include "game/progress/gameDataController.h"
#include "game/ui/quoteController.h"
#include "tests/support/temp_folder.h"

namespace items_test {

inline constexpr float kFrameTime = 1.0f / 60.0f;
// The plate's well, where the first item lands, and the reach of its collider.
inline constexpr float kPlateTop = 0.07f;
inline constexpr float kPlateRadius = 1.3f;

class ItemRoundRig {
public:
    // food: the saved choice of food the round starts with.
    explicit ItemRoundRig(std::uint64_t seed = 1234, std::int32_t food = 0);
    ~ItemRoundRig();
    ItemRoundRig(const ItemRoundRig&) = delete;
    ItemRoundRig& operator=(const ItemRoundRig&) = delete;

    engine::Engine& engine() { return engine_; }
    gameController& game() { return *game_; }
    gameDataController& data() { return *data_; }
    quoteController& banner() { return *banner_; }
    PlayableItemsController& generator() { return *generator_; }
    engine::SceneNode& plate() { return *plate_; }
    engine::SceneNode& offLimit() { return *offLimit_; }
    engine::PhysicsSystem& physics() { return *physics_; }

    void stepFrames(int count);
    void stepSeconds(float seconds);
    states state() const { return game_->currentState; }
    void to(states s) { game_->gameState(s); }

    // The item waiting to be dropped (null after a drop until the next one exists), and the
    // newest item in any case.
    static playableItemBehaviour* current() { return Gameplay::m_actualPancakeControlled.get(); }
    static playableItemBehaviour* newest();
    // Every item of the round, oldest first (in the order they were made).
    std::vector<playableItemBehaviour*> items() const;

    void drop() { Gameplay::_dropItem.raise(); }
    // Lets the current item swing until it is over x (clamped to its swing), then drops it.
    // False when it was not over x within the time limit.
    bool dropOver(float x, float limitSeconds = 20.0f);
    // Steps until the round has counted this many items; false after the time limit.
    bool waitForCount(int count, float limitSeconds = 3.0f);
    // Drops the current item over the one below it and waits for its landing.
    playableItemBehaviour& landNext();
    // Sends an item beside the plate, as a slide off or a drop past the edge would.
    static void pushOff(playableItemBehaviour& item) { item.node().setPosition({3.0f, item.node().position().y, 0.0f}); }

private:
    void build(engine::Scene& scene);

    testing_support::TempFolder dataFolder_;
    engine::Engine engine_;
    engine::AssetLibrary assets_;
    std::unique_ptr<engine::PhysicsSystem> physics_;
    gameController* game_ = nullptr;
    gameDataController* data_ = nullptr;
    quoteController* banner_ = nullptr;
    PlayableItemsController* generator_ = nullptr;
    engine::SceneNode* plate_ = nullptr;
    engine::SceneNode* offLimit_ = nullptr;
};

}  // namespace items_test
