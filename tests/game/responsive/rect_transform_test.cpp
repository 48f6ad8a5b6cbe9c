// The responsive rectangle's record applied to a layout rectangle: anchors, pivot, size and
// margins, each from the device record, the other orientation's record, or the rectangle's
// own values when created.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "tests/game/responsive/responsive_fixture.h"

namespace {

using engine::Vec2;
using Orientation = ResponsiveMain::OrientationType;

// A 1000 x 800 parent; the screen is 1080 x 1920, a 16:9 portrait one.
class RectRecords : public ResponsiveFixture {
protected:
    engine::SceneNode& parentNode = engine.activeScene()->createNode("parent");
    engine::LayoutRect& parent = parentNode.addComponent<engine::LayoutRect>();

    void SetUp() override {
        // The reset comes first, so that the first responsive component a test adds classifies the
        // screen anew.
        ResponsiveFixture::SetUp();
        parent.place({.size = {1000, 800}});
    }
    // A rectangle placed so, with its responsive component.
    ResponsiveRectTransform& make(const engine::RectPlacement& placement) {
        // The rectangle is placed before the responsive component goes on, because the component
        // records the placement it finds as the values to fall back to.
        engine::SceneNode& node = parentNode.createChild("rect");
        node.addComponent<engine::LayoutRect>().place(placement);
        return node.addComponent<ResponsiveRectTransform>();
    }
    // Reads the component's own pointer to its rectangle, so it is meant for components from make,
    // whose nodes have one.
    static engine::LayoutRect& rectOf(ResponsiveRectTransform& r) { return *r.m_rectTransformComponent; }
};

TEST_F(RectRecords, ANodeWithoutARectangleSaysSoOnceAndIgnoresEveryRaise) {
    engine.activeScene()->createNode("bare").addComponent<ResponsiveRectTransform>();
    ResponsiveMain::OnResponsiveSet.raise();
    stepFrames(2);
    const char* line = "<b><color=purple>Responsive:</color> There is not Rect Transform in this object</b>";
    ASSERT_GE(logIndex(line), 0);
    // Looks on from just past the first hit; -1 means that neither the raise nor the two frames
    // logged the message a second time.
    EXPECT_EQ(logIndex(line, logIndex(line) + 1), -1);
}

TEST_F(RectRecords, WithNoRecordEveryValueReturnsToItsCreationTimeValue) {
    ResponsiveRectTransform& r =
        make({.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.3f, 0.2f}, .position = {5, 60}, .size = {-40, 90}});
    engine::LayoutRect& rect = rectOf(r);
    // Both offsets are read before the rectangle is moved, so the checks below compare with the
    // values at creation.
    const Vec2 offsetMin = rect.offsetMin();
    const Vec2 offsetMax = rect.offsetMax();
    // Changes each placement value, so that UpdateUI has something to undo; without this the
    // checks would pass even if it did nothing.
    rect.place({.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0, 0}, .position = {300, 300}, .size = {10, 10}});
    r.UpdateUI();
    EXPECT_EQ(rect.anchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect.anchorMax(), Vec2(1, 0));
    EXPECT_EQ(rect.pivot(), Vec2(0.3f, 0.2f));
    EXPECT_EQ(rect.sizeDelta(), Vec2(-40, 90));
    EXPECT_NEAR(rect.offsetMin().x, offsetMin.x, 1e-3f);
    EXPECT_NEAR(rect.offsetMax().x, offsetMax.x, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, 60.0f, 1e-3f);
}

struct PointCase {
    const char* name;
    Vec2 anchor;
    // Margins are held in pairs, as left then right and top then bottom.
    Vec2 leftRight, topBottom;
    Vec2 position;
};

TEST_F(RectRecords, OnAPointAnchorTheMarginsPlaceTheNearEdge) {
    // Lower left: the left margin 20 plus half the width of 100 gives x = 70, and the bottom
    // margin 40 plus half the height of 60 gives y = 70. Upper right mirrors this with the right
    // and top margins, so both come out as -70.
    for (const PointCase& c :
         {PointCase{"lower left", {0, 0}, {20, 0}, {0, 40}, {70, 70}}, PointCase{"upper right", {1, 1}, {0, 20}, {40, 0}, {-70, -70}}}) {
        // Starts centred at 80 x 80, so the anchors and the size can only come from the record.
        ResponsiveRectTransform& r = make({.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .size = {80, 80}});
        auto& record = r.m_devices169._portrait;
        record.changeAnchors = true;
        record.anchorMin = record.anchorMax = c.anchor;
        record._changePivot = true;
        record._pivot = {0.5f, 0.5f};
        record.changeSize = true;
        record.widthHeightSize = {100, 60};
        record.changeMargins = true;
        record.leftRightMargin = c.leftRight;
        record.topBottonMargin = c.topBottom;
        r.UpdateUI();
        EXPECT_EQ(rectOf(r).sizeDelta(), Vec2(100, 60)) << c.name;
        EXPECT_NEAR(rectOf(r).anchoredPosition().x, c.position.x, 1e-3f) << c.name;
        EXPECT_NEAR(rectOf(r).anchoredPosition().y, c.position.y, 1e-3f) << c.name;
    }
}

TEST_F(RectRecords, ASizeOfZeroKeepsTheBaselineOnThatAxis) {
    ResponsiveRectTransform& r = make({.size = {120, 70}});
    auto& record = r.m_devices169._portrait;
    record.changeSize = true;
    // The flag covers both axes, but a 0 on one of them means no value: the width stays 120 from
    // creation while the height becomes 200.
    record.widthHeightSize = {0, 200};
    r.UpdateUI();
    EXPECT_EQ(rectOf(r).sizeDelta(), Vec2(120, 200));
}

TEST_F(RectRecords, OnAStretchingAxisMarginsSizeItAndItStaysCentred) {
    ResponsiveRectTransform& r = make({.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0.5f}, .size = {-50, 100}});
    auto& record = r.m_devices169._portrait;
    record.changeMargins = true;
    record.leftRightMargin = {10, 30};
    r.UpdateUI();
    engine::LayoutRect& rect = rectOf(r);
    // The margins take 10 + 30 = 40 from the parent's 1000, which leaves 960 in place of the 950
    // it had with a size of -50.
    EXPECT_NEAR(rect.width(), 1000.0f - 40.0f, 1e-3f);
    // Only the sum of the margins counts here. The 40 is split evenly, 20 on each side, instead of
    // 10 on the left and 30 on the right.
    EXPECT_NEAR(rect.offsetMin().x, 20.0f, 1e-3f);
    EXPECT_NEAR(-rect.offsetMax().x, 20.0f, 1e-3f);
}

TEST_F(RectRecords, TheOtherOrientationsRecordChangesOnlyWhatItSets) {
    ResponsiveRectTransform& r = make({.pivot = {0.5f, 0.5f}, .position = {30, 40}, .size = {120, 70}});
    r.m_primaryOrientation = Orientation::landscape;  // designed for landscape; the screen is portrait
    r.m_secondaryOrientationParameters._changePivot = true;
    r.m_secondaryOrientationParameters._pivot = {0, 1};
    r.UpdateUI();
    engine::LayoutRect& rect = rectOf(r);
    EXPECT_TRUE(r.m_usingSecondary);
    EXPECT_EQ(rect.pivot(), Vec2(0, 1));
    // The override sets only its pivot flag, so the size, anchors and position keep their values
    // from creation.
    EXPECT_EQ(rect.sizeDelta(), Vec2(120, 70));
    EXPECT_EQ(rect.anchorMin(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(rect.anchoredPosition(), Vec2(30, 40));

    r.m_primaryOrientation = Orientation::portrait;  // in its primary orientation the override is not used
    r.UpdateUI();
    EXPECT_FALSE(r.m_usingSecondary);
    // The override still has its pivot flag set, but the pivot goes back to the one from creation,
    // not to the {0, 1} last applied.
    EXPECT_EQ(rect.pivot(), Vec2(0.5f, 0.5f));
}

TEST_F(RectRecords, TheDeviceSetFollowsTheScreenClass) {
    ResponsiveRectTransform& r = make({.size = {100, 100}});
    // Each size names its own record, so the result shows which one was picked: 1080 x 1920 has
    // ratio 0.56 and takes 169, while 2048 x 1536 has 0.75 and takes 43.
    r.m_devices169._portrait.changeSize = true;
    r.m_devices169._portrait.widthHeightSize = {169, 169};
    r.m_devices43._landscape.changeSize = true;
    r.m_devices43._landscape.widthHeightSize = {43, 43};
    r.UpdateUI();
    EXPECT_EQ(rectOf(r).sizeDelta(), Vec2(169, 169));
    screen.setSize({2048, 1536});
    stepFrames(1);
    EXPECT_EQ(rectOf(r).sizeDelta(), Vec2(43, 43));
    screen.setSize({1080, 2340});  // a tall phone has no record here: the rectangle as created
    stepFrames(1);
    // The last size applied was 43 x 43, so this shows that the fallback is the rectangle at
    // creation and not the previous screen's values.
    EXPECT_EQ(rectOf(r).sizeDelta(), Vec2(100, 100));
}

}  // namespace
