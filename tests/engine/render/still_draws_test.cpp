#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/still_draws.h"

namespace engine {
namespace {

// Stand-ins: the planner only compares mesh addresses, never reads them.
const Mesh* const kTable = reinterpret_cast<const Mesh*>(0x1000);
const Mesh* const kPlate = reinterpret_cast<const Mesh*>(0x2000);
const Mesh* const kFood = reinterpret_cast<const Mesh*>(0x3000);

class StillDrawsTest : public testing::Test {
protected:
    StillDraws still;
    FrameSetting setting;
    // The kitchen: a table and a plate that never move, and a swinging food.
    std::vector<MeshDraw> draws{
        {kTable, {}, glm::mat4(1.0f)}, {kPlate, {}, glm::translate(glm::mat4(1.0f), {0.0f, 0.1f, 0.0f})}, {kFood, {}, glm::mat4(1.0f)}};
    int frame = 0;

    // The food, last in the list, swings on.
    StillPlan nextFrame() {
        ++frame;
        draws.back().world = glm::translate(glm::mat4(1.0f), {0.01f * static_cast<float>(frame), 1.0f, 0.0f});
        return still.plan(setting, draws);
    }
    // Frames until the table and plate have settled, counting a first frame under this
    // setting already drawn; the frame after builds the layer.
    void settle(int framesDrawnAlready = 0) {
        for (int i = framesDrawnAlready; i < StillDraws::kSettleFrames; ++i) ASSERT_EQ(nextFrame(), StillPlan::DrawAll) << "frame " << i;
        ASSERT_EQ(nextFrame(), StillPlan::Rebuild);
    }
    std::vector<bool> held() const {
        std::vector<bool> flags;
        for (const MeshDraw& d : draws) flags.push_back(d.held);
        return flags;
    }
};

TEST_F(StillDrawsTest, DrawsThatStayTheSameSettleIntoTheLayerAndAreThenCopiedIn) {
    settle();
    EXPECT_EQ(held(), (std::vector<bool>{true, true, false})) << "the moving food is drawn every frame";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nextFrame(), StillPlan::Reuse);
        EXPECT_EQ(held(), (std::vector<bool>{true, true, false}));
    }
}

TEST_F(StillDrawsTest, ADrawThatStopsMovingJoinsTheLayerOnceSettled) {
    settle();
    const glm::mat4 landed = draws[2].world;  // where it was last frame
    for (int i = 1; i < StillDraws::kSettleFrames; ++i) {
        ++frame;
        draws[2].world = landed;
        ASSERT_EQ(still.plan(setting, draws), StillPlan::Reuse) << "not settled yet: drawn over the layer";
        EXPECT_FALSE(draws[2].held);
    }
    EXPECT_EQ(still.plan(setting, draws), StillPlan::Rebuild);
    EXPECT_EQ(held(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(still.plan(setting, draws), StillPlan::Reuse);
}

// Anything about a held draw that shows on screen makes the layer stale.
TEST_F(StillDrawsTest, AHeldDrawThatChangesIsDrawnAgainAndTheLayerRebuiltWithoutIt) {
    const std::vector<std::pair<std::string, std::function<void(MeshDraw&)>>> changes = {
        {"moved",
         [](MeshDraw& d) {
             d.world = glm::translate(d.world, {0.0f, 0.001f, 0.0f});
         }},
        {"recoloured", [](MeshDraw& d) { d.material.colour.g = 0.5f; }},
        {"retextured", [](MeshDraw& d) { d.material.baseMap = std::make_shared<const Texture>(); }},
        {"tiled",
         [](MeshDraw& d) {
             d.material.baseMapScale = {2.0f, 2.0f};
         }},
        {"made shinier", [](MeshDraw& d) { d.material.specular = 0.9f; }},
        {"given another mesh", [](MeshDraw& d) { d.mesh = kFood; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        StillDraws fresh;
        still = fresh;
        frame = 0;
        draws[0] = {kTable, {}, glm::mat4(1.0f)};
        settle();
        change(draws[0]);
        EXPECT_EQ(nextFrame(), StillPlan::Rebuild) << "the plate is still settled";
        EXPECT_EQ(held(), (std::vector<bool>{false, true, false}));
    }
}

TEST_F(StillDrawsTest, AHeldDrawThatGoesRebuildsTheLayer) {
    settle();
    draws.erase(draws.begin() + 1);  // the plate
    EXPECT_EQ(nextFrame(), StillPlan::Rebuild);
    EXPECT_EQ(held(), (std::vector<bool>{true, false}));
}

// The layer's pixels depend on everything the whole frame shares, too.
TEST_F(StillDrawsTest, AChangedSettingDrawsEverythingAndStartsTheCountAgain) {
    const std::vector<std::pair<std::string, std::function<void(FrameSetting&)>>> changes = {
        {"camera moved", [](FrameSetting& s) { s.camera.position.y += 0.01f; }},
        {"camera zoomed", [](FrameSetting& s) { s.camera.fieldOfView = 40.0f; }},
        {"light dimmed", [](FrameSetting& s) { s.lighting.intensity = 0.5f; }},
        {"window resized", [](FrameSetting& s) { s.viewport.width += 10; }},
        {"backdrop changed", [](FrameSetting& s) { s.clearColour.r = 1.0f; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        StillDraws fresh;
        still = fresh;
        setting = {};
        frame = 0;
        settle();
        change(setting);
        EXPECT_EQ(nextFrame(), StillPlan::DrawAll);
        EXPECT_EQ(held(), (std::vector<bool>{false, false, false}));
        settle(1);  // the same count again under the new setting
    }
}

TEST_F(StillDrawsTest, AForgottenLayerIsBuiltAgainBeforeItIsUsed) {
    settle();
    still.forgetLayer();
    EXPECT_EQ(nextFrame(), StillPlan::Rebuild);
}

}  // namespace
}  // namespace engine
