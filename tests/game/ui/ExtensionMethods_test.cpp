/*
 * Checks small UI helpers on bare nodes, without the game scene: the rule of a single instance, a
 * list insert that skips duplicates, spawning with a local pose, and centring an item in a scroll
 * view. After a destroy the tests step a frame before they go on, so that the removal has been
 * carried out.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/node.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/animationCurves.h"
#include "tests/support/engine_fixture.h"

class Extensions : public testing_support::EngineFixture {};

TEST_F(Extensions, SecondInstanceLosesItsWholeNodeUntilTheFirstIsGone) {
    engine::SceneNode& first = engine.activeScene()->createNode("first");
    first.addComponent<animationCurves>();
    engine::SceneNode& second = engine.activeScene()->createNode("second");
    // The child shows that the surplus node goes with everything below it, not just its component.
    second.createChild("child");
    second.addComponent<animationCurves>();
    // Checked before the frame step: the second component must not take over the instance even for
    // a moment.
    EXPECT_EQ(animationCurves::instance.get(), first.getComponent<animationCurves>());
    stepFrames(1);
    EXPECT_EQ(engine.findNode("second"), nullptr);
    EXPECT_EQ(engine.findNode("child"), nullptr);
    EXPECT_EQ(first.scene(), &engine.persistentScene()) << "the instance survives scene loads";

    engine.destroy(first);
    stepFrames(1);
    // The handle turns false once its node is gone, which frees the place for the third component.
    EXPECT_FALSE(animationCurves::instance);
    engine::SceneNode& third = engine.activeScene()->createNode("third");
    third.addComponent<animationCurves>();
    EXPECT_EQ(animationCurves::instance.get(), third.getComponent<animationCurves>());
}

TEST_F(Extensions, CheckAndAddKeepsOneCopy) {
    std::vector<int> list{1};
    ExtensionMethods::CheckAndAdd(list, 2);
    ExtensionMethods::CheckAndAdd(list, 2);
    ExtensionMethods::CheckAndAdd(list, 1);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST_F(Extensions, InstantiateSetsParentThenLocalPose) {
    engine::SceneNode& here = engine.activeScene()->createNode("caller");
    engine::SceneNode& parent = engine.activeScene()->createNode("parent");
    // The offset makes local and world positions differ, so a mix-up of the two would show.
    parent.setLocalPosition({10, 0, 0});
    engine::Template item{"item", {}};

    engine::SceneNode& a = ExtensionMethods::InstantiateGameObject(here, item, &parent);
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_EQ(a.localPosition(), engine::Vec3(0));

    engine::SceneNode& b = ExtensionMethods::InstantiateGameObject(here, item, nullptr, {1, 2, 3});
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(b.position(), engine::Vec3(1, 2, 3)) << "at the root, local is world";

    engine::Quat turn = engine::eulerDegrees({0, 90, 0});
    engine::SceneNode& c = ExtensionMethods::InstantiateGameObject(here, item, &parent, {0, 1, 0}, engine::Vec3(2), turn);
    EXPECT_EQ(c.localScale(), engine::Vec3(2));
    // The item's own scale and turn do not move it: the parent's (10, 0, 0) plus the local (0, 1,
    // 0) gives (10, 1, 0), within float error.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(c.position(), engine::Vec3(10, 1, 0), 1e-5f)));
}

TEST_F(Extensions, CenterItemInScrollPutsTheItemInTheViewportsMiddleAndKeepsTheContentsShape) {
    struct Case {
        float itemX;
        float itemWidth;
    };
    // The content is not held to the viewport's edges. The item at 0 puts the content's left edge
    // at 400, and the one at 2500 puts it at -2150, where its right edge is at 850 of 1000.
    for (const Case& c : {Case{0, 200}, Case{700, 200}, Case{2500, 300}, Case{450, 100}}) {
        engine::SceneNode& viewportNode = engine.activeScene()->createNode("viewport");
        auto& viewport = viewportNode.addComponent<engine::LayoutRect>();
        viewport.place({.size = {1000, 300}});
        engine::SceneNode& contentNode = viewportNode.createChild("content");
        auto& content = contentNode.addComponent<engine::LayoutRect>();
        // Starts off its goal in every case, even for the item at 450, whose goal is 0, so a
        // helper that did nothing would fail.
        content.place({.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {-40, 15}, .size = {3000, 280}});
        auto& item = contentNode.createChild("item").addComponent<engine::LayoutRect>();
        item.place(
            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {c.itemX, 0}, .size = {c.itemWidth, 200}});
        const float bottom = content.offsetMin().y;

        ExtensionMethods::centerItemInScroll(content, item, viewport);

        const auto corners = item.worldCorners();
        EXPECT_NEAR(0.5f * (corners[0].x + corners[2].x), 0.0f, 1e-3f) << "item at " << c.itemX;
        // The item's centre must land on the viewport's half width of 500. For 700 and 200 the
        // centre is 800, so the content moves to -300.
        EXPECT_NEAR(content.offsetMin().x, -(c.itemX - 500.0f + 0.5f * c.itemWidth), 1e-3f);
        EXPECT_EQ(content.sizeDelta(), engine::Vec2(3000, 280)) << "moved, not stretched";
        EXPECT_EQ(content.offsetMin().y, bottom);
        engine.destroy(viewportNode);
        stepFrames(1);
    }
}
