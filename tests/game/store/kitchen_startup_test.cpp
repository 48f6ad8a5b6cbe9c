/*
 * Runs the start of the kitchen from the loading scene to home and checks the order in which the
 * wall, the table and the loading panel take their turns. Tests of the end state go through
 * startGame, while those that must catch a moment in between load the start scene themselves and
 * step by frames or ticks. Order is read from positions in the log and from the fixture's counters
 * of wall, table and loaded announcements. The later tests cover asking for the table again, a
 * second loading panel and the tags set on the scene.
 */
#include <gtest/gtest.h>

#include "content/scenes/loading_panel.h"
#include "engine/core/math.h"
#include "engine/ui/slider.h"
#include "game/flow/homeLoading.h"
#include "game/gameplay/Gameplay.h"
#include "tests/game/store/kitchen_fixture.h"

namespace {
constexpr const char* kToLoading = "from </color>home_Scr<color=green> to </color>loading_Scr";
constexpr const char* kToHome = "from </color>loading_Scr<color=green> to </color>home_Scr";
}  // namespace

class KitchenStartUp : public KitchenFixture {};

TEST_F(KitchenStartUp, LogsWallThenTableThenLandsOnHomeWithThePanelClosed) {
    startGame();
    const int loading = logIndex(kToLoading);
    const int sequence = logIndex("Loading Scene...");
    const int wallDone = logIndex("☑ Wall");
    const int tableDone = logIndex("☑ Table");
    // The comparisons below are strict and chained, so a non-negative first index forces the later
    // ones to be at least 1. That proves that each line was logged, as well as the order.
    ASSERT_GE(loading, 0);
    EXPECT_GT(sequence, loading);
    EXPECT_GT(wallDone, sequence);
    EXPECT_GT(tableDone, wallDone);
    EXPECT_GT(logIndex(kToHome), tableDone);
    EXPECT_TRUE(genericTools::stateCheck(states::home_Scr));
    EXPECT_EQ(wallReadyCount, 1);
    EXPECT_EQ(tableReadyCount, 1);
    EXPECT_EQ(loadedCount, 1);
    ASSERT_TRUE(homeLoading::instance);
    EXPECT_FALSE(homeLoading::instance->node().activeSelf());
}

TEST_F(KitchenStartUp, PanelBarShowsTheLoadAndIsFullWhenTheGameSceneActivates) {
    engine.loadScene(content::kStartSceneName);
    homeLoading* panel = homeLoading::instance.get();
    ASSERT_NE(panel, nullptr);
    auto* bar = panel->node().find("Bar")->getComponent<engine::Slider>();
    ASSERT_NE(bar, nullptr);
    float last = 0.0f;
    // The tick limit ends the loop if the load never finishes. The scene name is tested before the
    // step, so the last pass also checks the frame that activates the game scene.
    while (engine.activeSceneName() != content::kGameSceneName && engine.time().tick() < kFrameLimit) {
        stepFrames(1);
        // Progress runs to 100 and the bar to 1, so a progress of 50 has to show as 0.5.
        EXPECT_FLOAT_EQ(bar->value(), panel->loadingProgress / 100.0f);
        EXPECT_GE(bar->value(), last);
        last = bar->value();
    }
    EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "full on the frame the game scene takes over";
}

TEST_F(KitchenStartUp, WallpaperGoesOnAFrameAfterTheWallAndTheTableFollowsTheWall) {
    engine.loadScene(content::kStartSceneName);
    ASSERT_TRUE(stepUntilGameSceneActive());

    stepTicks(1);  // the sequence starts: the wall is built, bare
    ASSERT_TRUE(wall()._instantiatedWall);
    ASSERT_TRUE(wall()._wallRenderer);
    EXPECT_EQ(wall()._wallRenderer->baseMapName(), "");
    EXPECT_EQ(wallReadyCount, 0);
    EXPECT_EQ(childCount(content::names::kTableParent), 0u) << "no table before the wall is ready";

    stepTicks(1);
    const ItemDetails& first = wall()._wallpapersItemsList.at(0);
    EXPECT_EQ(wall()._wallRenderer->baseMapName(), first._wallpaperTexture);
    EXPECT_EQ(wall()._wallRenderer->textureScale(), first._tiling);
    EXPECT_EQ(wallReadyCount, 1);
    EXPECT_EQ(childCount(content::names::kTableParent), 1u);
    EXPECT_EQ(tableReadyCount, 0) << "the table is announced a frame after it is built";
    EXPECT_EQ(loadedCount, 0);
    stepTicks(1);
    EXPECT_EQ(tableReadyCount, 1);
    EXPECT_EQ(loadedCount, 1);

    engine::SceneNode& built = *wall()._instantiatedWall;
    EXPECT_EQ(built.parent(), find(content::names::kWallParent));
    EXPECT_EQ(built.localPosition(), wallController::_wallPosition);
    EXPECT_EQ(built.localScale(), wallController::_wallScale);
    // Turns the local up axis by the wall's rotation: (0, 1, 0) must come out along negative z.
    const engine::Vec3 turned = built.localRotation() * engine::Vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(turned.z, -1.0f, 1e-5f) << "the wallpaper faces the camera";
}

TEST_F(KitchenStartUp, TableIsBuiltOnceAndAnnouncedOnlyWhileLoading) {
    startGame();
    // Changing the wallpaper must not ask for another table, so the child count and the
    // announcement count below both stay at 1.
    for (int i = 0; i < 3; ++i) wall().updateWallTexture(i);
    stepFrames(10);
    EXPECT_EQ(childCount(content::names::kTableParent), 1u);
    EXPECT_EQ(tableReadyCount, 1);

    populatorManager::loadTable.raise();  // asked again outside loading: built, not announced
    stepFrames(2);
    EXPECT_EQ(childCount(content::names::kTableParent), 2u);
    EXPECT_EQ(tableReadyCount, 1);
    EXPECT_EQ(loadedCount, 1);
}

TEST_F(KitchenStartUp, ASecondLoadingPanelGivesWayToTheFirst) {
    startGame();
    homeLoading* first = homeLoading::instance.get();
    content::buildLoadingPanel(*engine.activeScene());
    // The second panel has to exist before the frames run, or its absence afterwards would prove
    // nothing.
    ASSERT_NE(find(content::kLoadingPanelName), nullptr);
    stepFrames(2);
    EXPECT_EQ(homeLoading::instance.get(), first);
    EXPECT_EQ(find(content::kLoadingPanelName), nullptr) << "the newcomer destroyed its own node";
    EXPECT_FALSE(first->node().activeSelf()) << "the first stays closed";
    EXPECT_EQ(engine.activeSceneName(), content::kGameSceneName);
    // The search resumes just after the first match, so -1 means that the second panel did not
    // start the loading sequence again.
    EXPECT_EQ(log().find("Loading Scene...", logIndex("Loading Scene...") + 1), -1);
}

TEST_F(KitchenStartUp, PlateAndOffLimitVolumeCarryTheirTags) {
    startGame();
    EXPECT_EQ(engine.findWithTag("plate"), find(content::names::kPlate));
    // The tag is compared as an exact string, so this spelling has to match the one used by the
    // drop tests.
    EXPECT_EQ(engine.findWithTag("offLlimit"), find(content::names::kOffLimit));
    ASSERT_NE(find(content::names::kMainCamera), nullptr);
    EXPECT_FLOAT_EQ(find(content::names::kCameraRig)->localPosition().y, Gameplay::cameraGoTo_startValue());
}
