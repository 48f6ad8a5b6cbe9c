// The appear animations, the fitter and the wheel, on nodes built as the designer places them.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "game/flow/gameController.h"
#include "game/ui/motion/scrollbarWheel.h"
#include "game/ui/motion/transform_scaleOnAppear.h"
#include "game/ui/motion/uiFitOnEmptySpace.h"
#include "game/ui/motion/ui_canvasGroup_opacityOnAppear.h"
#include "tests/support/engine_fixture.h"

namespace {

// Each test builds nodes under one canvas, steps the engine's time and reads back a scale, an
// opacity, a size or a bar value. Nodes that animate are hidden while they are built, so their
// first show already finds the component's fields, the scale and the opacity set. The linear curve
// keeps a value in proportion to the time passed, so bounds can be worked out from durations.
const engine::AnimationCurve kLinear = engine::AnimationCurve::linear(0, 0, 1, 1);

class Motion : public testing_support::EngineFixture {
protected:
    engine::SceneNode& ui = engine::createCanvas(*engine.activeScene(), "UI").node();

    engine::SceneNode& item(engine::SceneNode& parent, const std::string& name) {
        return engine::createUiNode(parent, name, {.size = {100, 100}}).node();
    }
    // The tests expect 100 percent to start the first show from nothing and 50 from half. Call it
    // while the node is hidden, since the fields are set after the component is added.
    transform_scaleOnAppear& grows(engine::SceneNode& node, int percent = 100, bool list = false) {
        auto& pop = node.addComponent<transform_scaleOnAppear>();
        pop.scaleTransition_ac = kLinear;
        pop.scalePercentage = percent;
        pop.isAlist = list;
        return pop;
    }
    static float scale(const engine::SceneNode& node) { return node.localScale().x; }
    // Shows the node again and steps `seconds`.
    void reshow(engine::SceneNode& node, float seconds) {
        node.setActive(false);
        node.setActive(true);
        stepSeconds(seconds);
    }
};

TEST_F(Motion, AListGrowsInOneMemberAfterAnotherBySiblingIndex) {
    engine::SceneNode& list = item(ui, "List");
    // The members stay active themselves but are hidden with their parent, so showing the list
    // starts all five waits together.
    list.setActive(false);
    std::vector<engine::SceneNode*> members;
    for (int i = 0; i < 5; ++i) {
        members.push_back(&item(list, "Member" + std::to_string(i)));
        grows(*members.back(), 100, true);
    }
    list.setActive(true);
    stepFrames(1);
    // Each starts 0.1 s after the one before and takes 0.4 s: at 0.25 s the first three have
    // started, the others not yet.
    stepSeconds(0.25f);
    for (int i = 0; i < 5; ++i) {
        const float started = 0.1f * static_cast<float>(i);
        // Member 2 is due at 0.2 s and meets neither condition, so nothing is asked of it this
        // close to its start.
        if (started < 0.2f) {
            EXPECT_GT(scale(*members[i]), 0.0f) << i;
        } else if (started > 0.25f) {
            EXPECT_EQ(scale(*members[i]), 0.0f) << i;
        }
    }
    // About 0.25 s of growth against 0.15 s, out of 0.4 s: near 0.63 and 0.38.
    EXPECT_GT(scale(*members[0]), scale(*members[1]));
    stepSeconds(1.0f);
    for (engine::SceneNode* m : members) EXPECT_FLOAT_EQ(scale(*m), 1.0f);
    members[4]->setActive(false);
    members[4]->setActive(true);
    // The other members have finished, yet the wait still comes from the sibling index: 4 x 0.1 s.
    stepSeconds(0.35f);
    EXPECT_EQ(scale(*members[4]), 0.0f) << "still waiting for its place: 0.4 s";
}

TEST_F(Motion, HalfwayGrowthStartsAtHalfOnlyOnTheFirstShowAndReachesTheBuiltScale) {
    engine::SceneNode& node = item(ui, "Card");
    node.setActive(false);
    node.setLocalScale(engine::Vec3(2.0f));
    grows(node, 50);
    node.setActive(true);
    stepFrames(2);
    // The tolerance leaves room for what two frames add to 0.5, but shuts out 1.0, half of the
    // built scale.
    EXPECT_NEAR(scale(node), 0.6f, 0.1f) << "the first show starts from half of (1, 1, 1)";
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(scale(node), 2.0f) << "to the scale the node was built with";
    reshow(node, 0.02f);
    EXPECT_LT(scale(node), 0.3f) << "later shows grow from nothing";
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(scale(node), 2.0f);
}

TEST_F(Motion, AFoodShownInAStoreKeepsItsScale) {
    auto& flow = engine.activeScene()->createNode("flow").addComponent<gameController>();
    stepFrames(1);
    for (const auto& [screen, keeps] : {std::pair{states::foodStore_Scr, true}, std::pair{states::storeSelector_Scr, false}}) {
        flow.gameState(screen);
        engine::SceneNode& food = item(ui, "Food");
        food.setTag("pancake");
        food.setActive(false);
        food.setLocalScale(engine::Vec3(0.7f));
        grows(food);
        food.setActive(true);
        stepFrames(2);
        // Exact equality holds for a scale left as it was set; a growing food is still below 0.7
        // after two frames.
        EXPECT_EQ(scale(food) == 0.7f, keeps) << stateName(screen);
        engine.destroy(food);
        stepFrames(1);
    }
}

TEST_F(Motion, AFadeFindsTheGroupBeforeTheImageAndReturnsToTheFirstShowsOpacity) {
    engine::SceneNode& node = item(ui, "Panel");
    node.setActive(false);
    // The image is added before the group, so the order of the components cannot be why the group
    // is chosen.
    auto& image = node.addComponent<engine::UiImage>();
    image.setColour({1.0f, 0.5f, 0.25f, 0.9f});
    auto& group = node.addComponent<engine::UiGroup>();
    group.setAlpha(0.8f);
    auto& fade = node.addComponent<ui_canvasGroup_opacityOnAppear>();
    fade.animationTransition_ac = kLinear;
    node.setActive(true);
    stepFrames(1);
    EXPECT_LT(group.alpha(), 0.2f);
    EXPECT_FLOAT_EQ(image.colour().a, 0.9f) << "only the group fades";
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.8f);
    reshow(node, 0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.8f) << "every show fades in to the first show's opacity";

    engine::SceneNode& label = item(ui, "Label");
    label.setActive(false);
    auto& tinted = label.addComponent<engine::UiImage>();
    tinted.setColour({1.0f, 0.5f, 0.25f, 0.6f});
    // With no group on the node, the fade works on the image's own alpha and leaves its red alone.
    label.addComponent<ui_canvasGroup_opacityOnAppear>().animationTransition_ac = kLinear;
    label.setActive(true);
    stepFrames(1);
    EXPECT_LT(tinted.colour().a, 0.2f);
    EXPECT_FLOAT_EQ(tinted.colour().r, 1.0f);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(tinted.colour().a, 0.6f);
}

TEST_F(Motion, TheFitterTakesTheRoomItsSiblingsLeaveAndNeverLessThanNothing) {
    struct Case {
        float parentHeight;
        float sibling;
        float other;
        bool otherHidden;
        float expected;
    };
    // 1000 - 200 - 300 leaves 500. The second case expects 500 too, not 800: a hidden sibling
    // keeps its room. In the third, 400 - 500 would be -100 and is held at 0.
    const Case cases[] = {{1000, 200, 300, false, 500}, {1000, 200, 300, true, 500}, {400, 200, 300, false, 0}};
    for (const Case& c : cases) {
        engine::SceneNode& parent = engine::createUiNode(ui, "Column", {.size = {300, c.parentHeight}}).node();
        engine::createUiNode(parent, "A", {.size = {0, c.sibling}});
        engine::SceneNode& fitted = engine::createUiNode(parent, "Fitted", {.size = {100, 100}}).node();
        engine::SceneNode& b = engine::createUiNode(parent, "B", {.size = {0, c.other}}).node();
        b.setActive(!c.otherHidden);
        fitted.addComponent<uiFitOnEmptySpace>();
        stepFrames(2);
        EXPECT_FLOAT_EQ(fitted.getComponent<engine::LayoutRect>()->height(), c.expected) << c.parentHeight << " " << c.otherHidden;
        EXPECT_FLOAT_EQ(fitted.getComponent<engine::LayoutRect>()->width(), 300.0f);
        engine.destroy(parent);
        stepFrames(1);
    }
}

TEST_F(Motion, OneWheelNotchMovesTheScrollbarAStepPerFrameItTurned) {
    engine::Input input;
    // The engine is handed pointers to this local object, so both registrations are undone before
    // the test returns. The checks between are EXPECT, so a failed one still reaches that
    // clean-up.
    engine.setService<engine::Input>(&input);
    engine.addTickInput(&input);
    engine::SceneNode& node = item(ui, "Bar");
    auto& bar = node.addComponent<engine::ScrollBar>();
    bar.setValue(0.5f);
    node.addComponent<scrollbarWheel>().scrollbarScript = &bar;
    // Only the direction of a turn counts, not its size: 3 notches add one step of 0.05 to 0.5, -1
    // takes it off again, 0 changes nothing.
    for (const auto& [notches, expected] : {std::pair{3.0f, 0.55f}, std::pair{-1.0f, 0.5f}, std::pair{0.0f, 0.5f}}) {
        input.beginFrame();
        input.injectScroll(notches);
        stepFrames(1);
        EXPECT_NEAR(bar.value(), expected, 1e-5f) << notches;
    }
    engine.removeTickInput(&input);
    engine.setService<engine::Input>(nullptr);
}

}  // namespace
