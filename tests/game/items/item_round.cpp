/*
 * Builds a round in a plain scene with real physics and steps it frame by frame for the tests.
 * Construction loads the scene, picks the food and announces that loading is done; after that a
 * test alternates between stepping frames and raising the game's own events. Dropping, waiting for
 * the count and landing build on each other, and all three read the static state of Gameplay.
 * Because that state belongs to the process and not to the rig, two rigs must not be alive at
 * once.
 */
#include "item_round.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "content/scenes/item.h"
#include "content/scenes/motion_curves.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_volume.h"
#include "game/flow/populatorManager.h"
#include "game/services/deviceInternetController.h"
#include "game/store/catalogueFile.h"
#include "game/ui/animationCurves.h"

namespace items_test {
namespace {

// Read once per test process; the catalogue never changes.
std::shared_ptr<const ItemDetailsList> foods(engine::AssetLibrary& assets) {
    // The first call's asset library does the reading; later rigs share the same list whatever
    // library they pass.
    static const std::shared_ptr<const ItemDetailsList> list =
        loadCatalogue(std::filesystem::path(STACKORAMA_CATALOGUE_SOURCE_DIR) / "foods.json", CatalogueKind::Foods, assets).list;
    return list;
}

}  // namespace

// The data folder is declared before the engine, so its path exists when the engine's settings are
// filled in.
ItemRoundRig::ItemRoundRig(std::uint64_t seed, std::int32_t food)
    : engine_({.seed = seed, .echoLog = false, .dataFolder = dataFolder_.path()}),
      assets_(STACKORAMA_TEST_CONTENT_DIR),
      physics_(std::make_unique<engine::PhysicsSystem>(engine_, content::stackingWorldSettings())) {
    engine_.setService<engine::AssetLibrary>(&assets_);
    // Statics outlive the previous test's rig, so they are reset before the scene's components can
    // read them.
    resetRoundStatics();
    engine_.registerScene("round", [this](engine::Scene& s) { build(s); });
    engine_.loadScene("round");
    data_->actualFoodToServe = food;  // the save has been read; the first item comes at the first frame
    stepFrames(1);
    populatorManager::gameCompletelyLoaded.raise();
    stepFrames(1);
}

// The engine shuts down while physics and assets still exist. The service pointer is cleared last
// because assets_ is destroyed before engine_, which would otherwise be left pointing at it.
ItemRoundRig::~ItemRoundRig() {
    engine_.shutdown();
    physics_.reset();
    engine_.setService<engine::AssetLibrary>(nullptr);
}

void ItemRoundRig::build(engine::Scene& s) {
    engine::SceneNode& services = s.createNode("Services");
    data_ = &services.addComponent<gameDataController>();
    services.addComponent<deviceInternetController>();
    auto& curves = services.addComponent<animationCurves>();
    curves.easeOut = content::easeOutCurve();
    curves.easeInOut = content::easeInOutCurve();
    curves.bounce = content::bounceCurve();
    banner_ = &services.addComponent<quoteController>();
    game_ = &s.createNode("Game").addComponent<gameController>();

    engine::SceneNode& camera = s.createNode("Camera");
    camera.setLocalPosition({0.0f, Gameplay::m_cameraGoTo_startValue, -6.0f});
    engine::SceneNode& round = s.createNode("Round");
    Gameplay& gameplay = round.addComponent<Gameplay>();
    gameplay.cameraTransform = &camera;
    gameplay.m_gamePlayUISpaceOverlay = &s.createNode("Overlay");
    gameplay.m_gamePlayUISpaceCamera = &s.createNode("CameraUi");
    generator_ = &round.addComponent<PlayableItemsController>();
    generator_->_playableItemsListScriptableObject = foods(assets_);
    generator_->_playableItemPrefab = content::itemTemplate();

    plate_ = &s.createNode("Plate");
    plate_->setTag(playableItemBehaviour::kPlateTag);
    // The cylinder is kPlateTop high and centred at half of that, 0.035, so it spans 0 to 0.07.
    plate_->setLocalPosition({0.0f, 0.5f * kPlateTop, 0.0f});
    auto& plateBody = plate_->addComponent<engine::RigidBody>();
    plateBody.desc.type = engine::BodyType::Static;
    plateBody.desc.collider.shape = engine::CylinderCollider{kPlateRadius, kPlateTop};

    offLimit_ = &s.createNode("OffLimit");
    offLimit_->setTag(playableItemBehaviour::kOffLimitTag);
    offLimit_->setLocalPosition({0.0f, -1.5f, 0.0f});
    // A trigger, not a solid body: items pushed off at x = 3 report here and fall on towards the
    // depth limit.
    offLimit_->addComponent<engine::TriggerVolume>().collider.shape = engine::BoxCollider{{10.0f, 1.0f, 10.0f}};
}

void ItemRoundRig::stepFrames(int count) {
    for (int i = 0; i < count; ++i) engine_.runFrame(kFrameTime);
}

void ItemRoundRig::stepSeconds(float seconds) {
    // The small slack keeps rounding in the summed frame times from adding a frame: one second is
    // 60 frames.
    const double until = engine_.time().time() + static_cast<double>(seconds) - 1e-6;
    while (engine_.time().time() < until) engine_.runFrame(kFrameTime);
}

playableItemBehaviour* ItemRoundRig::newest() {
    engine::SceneNode* node = Gameplay::m_actualPancake.get();
    return node ? node->getComponent<playableItemBehaviour>() : nullptr;
}

std::vector<playableItemBehaviour*> ItemRoundRig::items() const {
    std::vector<playableItemBehaviour*> all;
    for (std::size_t i = 0; i < engine_.activeScene()->rootCount(); ++i) engine_.activeScene()->root(i).getComponentsInChildren(all);
    // Containers and items are made in order; the numbers only order items of different rounds.
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->foodNumber < b->foodNumber; });
    return all;
}

// The clamp keeps the target inside the swing, which turns at about 0.45: asking for 0.6 gives
// 0.44, and the drop comes between 0.42 and 0.46. Outside gameplay_Scr the position is not checked
// and the item drops at once. The limit is in simulated seconds.
bool ItemRoundRig::dropOver(float x, float limitSeconds) {
    const float target = std::clamp(x, -0.44f, 0.44f);
    const double until = engine_.time().time() + static_cast<double>(limitSeconds);
    while (engine_.time().time() < until) {
        playableItemBehaviour* item = current();
        // Over it within less than half a frame's swing at the fastest speed.
        if (item && (state() != states::gameplay_Scr || std::abs(item->node().localPosition().x - target) < 0.02f)) {
            drop();
            return true;
        }
        stepFrames(1);
    }
    return false;
}

bool ItemRoundRig::waitForCount(int count, float limitSeconds) {
    const double until = engine_.time().time() + static_cast<double>(limitSeconds);
    while (Gameplay::m_itemsOverThePlateCount < count && engine_.time().time() < until) stepFrames(1);
    return Gameplay::m_itemsOverThePlateCount >= count;
}

// The count doubles as an index: with two items counted, items()[1] is the top of the stack, so
// the list must hold at least that many.
playableItemBehaviour& ItemRoundRig::landNext() {
    const int count = Gameplay::m_itemsOverThePlateCount;
    playableItemBehaviour* top = count == 0 ? nullptr : items()[static_cast<std::size_t>(count) - 1];
    EXPECT_TRUE(dropOver(top ? top->node().position().x : 0.0f));
    // Taken before the wait, because the landing makes the next item and newest() would then
    // return that one.
    playableItemBehaviour& item = *newest();
    EXPECT_TRUE(waitForCount(count + 1));
    return item;
}

}  // namespace items_test
