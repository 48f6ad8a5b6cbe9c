/*
 * Checks the arithmetic that links a rectangle's anchors, pivot, anchored position, size delta and
 * offsets, and how it follows its parent and its node. A table of single changes covers the basic
 * relations; later tests resize parents, instantiate a template, move nodes and work through slide
 * and scroll calculations. The fixture's child is placed afresh by each test that uses it. Corners
 * are computed from the node's local position, which is where the pivot lies, plus the rectangle
 * relative to that pivot.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/layout_rect.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using test::expectNear;

// A 1000 × 800 parent centred on its node, so a child's local units are the parent's.
class LayoutRects : public testing_support::EngineFixture {
protected:
    // The order of these members matters: the parent's rectangle and the child node are both
    // created from parentNode, which therefore has to be initialised first.
    SceneNode& parentNode = engine.activeScene()->createNode("parent");
    LayoutRect& parent = withRect(parentNode, {.size = {1000, 800}});
    SceneNode& childNode = parentNode.createChild("child");
    LayoutRect& child = childNode.addComponent<LayoutRect>();

    static LayoutRect& withRect(SceneNode& node, const RectPlacement& placement) {
        auto& rect = node.addComponent<LayoutRect>();
        rect.place(placement);
        return rect;
    }
    // Lower-left and upper-right corners in the parent's units.
    Vec2 lowerLeft() const { return Vec2(childNode.localPosition()) + child.rect().min; }
    Vec2 upperRight() const { return Vec2(childNode.localPosition()) + child.rect().max(); }
};

struct RectCase {
    std::string name;
    RectPlacement start;
    std::function<void(LayoutRect&)> change;
    Vec2 anchoredPosition;
    // The size minus the distance between the anchors. It equals the size when both anchors
    // coincide, and is negative for a stretching rectangle that is smaller than its parent.
    Vec2 sizeDelta;
    Vec2 size;
    Vec2 lowerLeft;  // in the parent's units; the parent spans (-500, -400) to (500, 400)
};

TEST_F(LayoutRects, ChangesFollowTheRectangleRelations) {
    // The lower-left corner is the position minus size times pivot, (10 - 50, 20 - 30) = (-40,
    // -10), and the upper-right corner is (60, 50).
    const RectPlacement centred{.pivot = {0.5f, 0.5f}, .position = {10, 20}, .size = {100, 60}};
    // The size here is a difference from the 1000 x 800 parent, giving 960 x 780. Setting a width
    // of 500 on it therefore stores a size delta of 500 - 1000 = -500.
    const RectPlacement stretched{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .size = {-40, -20}};
    const RectPlacement cornered{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {30, 40}, .size = {200, 100}};
    const RectCase cases[] = {
        {"placed at a point", centred, [](LayoutRect&) {}, {10, 20}, {100, 60}, {100, 60}, {-40, -10}},
        {"offset min moves the lower-left corner only",
         centred,
         [](LayoutRect& r) {
             // The upper-right corner stays at (60, 50), so the size becomes 120 x 90 and the
             // pivot, in the middle, moves to (0, 5).
             r.setOffsetMin({-60, -40});
         },
         {0, 5},
         {120, 90},
         {120, 90},
         {-60, -40}},
        {"offset max moves the upper-right corner only",
         centred,
         [](LayoutRect& r) {
             // The lower-left corner stays at (-40, -10). The width grows to 80 + 40 = 120 and the
             // pivot moves to x = 20.
             r.setOffsetMax({80, 50});
         },
         {20, 20},
         {120, 60},
         {120, 60},
         {-40, -10}},
        {"size delta keeps the pivot point",
         centred,
         [](LayoutRect& r) {
             r.setSizeDelta({200, 100});
         },
         {10, 20},
         {200, 100},
         {200, 100},
         {-90, -30}},
        {"anchored position moves without resizing",
         centred,
         [](LayoutRect& r) {
             r.setAnchoredPosition({-100, 0});
         },
         {-100, 0},
         {100, 60},
         {100, 60},
         {-150, -30}},
        {"pivot change keeps the anchored position",
         centred,
         [](LayoutRect& r) {
             // The anchored position is now that of the upper-left corner, so the rectangle itself
             // shifts: its bottom lies at 20 - 60 = -40.
             r.setPivot({0, 1});
         },
         {10, 20},
         {100, 60},
         {100, 60},
         {10, -40}},
        {"stretching on both axes", stretched, [](LayoutRect&) {}, {0, 0}, {-40, -20}, {960, 780}, {-480, -390}},
        {"offsets of a stretching rectangle are margins",
         stretched,
         [](LayoutRect& r) {
             // Margins of 10 on the left and 30 on the right keep the width at 960, but put the
             // middle at (10 - 30) / 2 = -10.
             r.setOffsetMin({10, 0});
             r.setOffsetMax({-30, 0});
         },
         {-10, 0},
         {-40, 0},
         {960, 800},
         {-490, -400}},
        {"width on a stretching axis", stretched, [](LayoutRect& r) { r.setWidth(500); }, {0, 0}, {-500, -20}, {500, 780}, {-250, -390}},
        {"anchored at the lower-left corner", cornered, [](LayoutRect&) {}, {30, 40}, {200, 100}, {200, 100}, {-470, -360}},
        {"anchors moved to the upper-right keep position and size",
         cornered,
         [](LayoutRect& r) {
             // The stored position is now measured from (500, 400) instead of (-500, -400), so the
             // rectangle jumps to (530, 440), outside its parent.
             r.setAnchors({1, 1}, {1, 1});
         },
         {30, 40},
         {200, 100},
         {200, 100},
         {530, 440}},
        {"height sets the size delta of a point-anchored axis",
         cornered,
         [](LayoutRect& r) { r.setHeight(50); },
         {30, 40},
         {200, 50},
         {200, 50},
         {-470, -360}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a full placement keeps one case's change from leaking into the next.
        child.place(c.start);
        c.change(child);
        expectNear(child.anchoredPosition(), c.anchoredPosition, "anchored position");
        expectNear(child.sizeDelta(), c.sizeDelta, "size delta");
        expectNear(child.size(), c.size, "size");
        expectNear(lowerLeft(), c.lowerLeft, "lower-left corner");
        // The two relations are checked against the child's own values, so they must hold after
        // every kind of change in the table.
        expectNear(child.offsetMin(), child.anchoredPosition() - child.sizeDelta() * child.pivot(), "offset min relation");
        expectNear(child.offsetMax(), child.anchoredPosition() + child.sizeDelta() * (Vec2(1) - child.pivot()), "offset max relation");
    }
}

TEST_F(LayoutRects, ChildrenKeepTheirPlaceWhenTheParentChanges) {
    child.place({.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 10}, .size = {-20, 50}});
    // The child stretches along the bottom edge: its width becomes 600 - 20 = 580, and its bottom
    // lies 10 above the parent's new lower edge at -200.
    parent.setSizeDelta({600, 400});
    expectNear(child.size(), {580, 50}, "stretches with the parent");
    expectNear(lowerLeft(), {-290, -190}, "keeps its margins to the parent's edges");
    // The parent's rectangle now runs from (0, 0) to (600, 400) around its node, so the same
    // margins put the child at (10, 10).
    parent.setPivot({0, 0});
    expectNear(lowerLeft(), {10, 10}, "follows the parent's rectangle when its pivot moves");
    expectNear(child.anchoredPosition(), {0, 10}, "anchored position unchanged");

    SceneNode& grandchildNode = childNode.createChild("grandchild");
    LayoutRect& grandchild = withRect(grandchildNode, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {10, 10}});
    parent.setSizeDelta({800, 400});
    // The parent's new width of 800 makes the child 780 wide. Its pivot is at the middle of its
    // bottom edge, so its upper-right corner is at (390, 50).
    expectNear(Vec2(grandchildNode.localPosition()), {390, 50}, "a grandchild follows its stretching parent's corner");
    expectNear(grandchild.anchoredPosition(), {0, 0}, "and keeps its anchored position");
}

TEST_F(LayoutRects, ATemplateRootKeepsItsPlacementWhenInstantiated) {
    const Template banner{
        "banner", [](SceneNode& root) {
            root.addComponent<LayoutRect>().place(
                {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -20}, .size = {-40, 100}});
            SceneNode& badge = root.createChild("badge");
            badge.addComponent<LayoutRect>().place({.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {30, 30}});
        }};
    SceneNode& copy = engine.instantiate(banner, &parentNode);
    const auto& rect = *copy.getComponent<LayoutRect>();
    expectNear(rect.anchoredPosition(), {0, -20}, "anchored position under the parent");
    // The banner's top is at 400 - 20 = 380 and it is 100 high, which puts its bottom at 280. Its
    // left edge is at -500 + 20 = -480.
    expectNear(Vec2(copy.localPosition()) + rect.rect().min, {-480, 280}, "20 below the parent's top, 20 in from its sides");
    const SceneNode& badge = *copy.find("badge");
    // The banner is 960 wide and its pivot is at the middle of its top edge, so its lower-right
    // corner is (480, -100) from its node. The badge's pivot is its own lower-right corner, which
    // is why its node sits exactly there.
    expectNear(Vec2(badge.localPosition()), {480, -100}, "the badge sits in the banner's lower-right corner");
    expectNear(badge.getComponent<LayoutRect>()->anchoredPosition(), {0, 0}, "badge anchored position");
}

TEST_F(LayoutRects, MovingTheNodeMovesTheRectangle) {
    // With the anchors and the parent's pivot both in the middle, the local position and the
    // anchored position are the same numbers.
    child.place({.position = {0, 0}, .size = {100, 100}});
    childNode.setLocalPosition({40, -30, 5});
    expectNear(child.anchoredPosition(), {40, -30}, "anchored position");
    // Writes x and y only; the depth of 5 set through the node has to survive.
    child.setAnchoredPosition({1, 2});
    EXPECT_EQ(childNode.localPosition().z, 5.0f) << "depth is left alone";
}

TEST_F(LayoutRects, WorldCornersGoThroughTheNodeTransform) {
    parentNode.setLocalPosition({500, 400, 0});
    parentNode.setLocalScale(Vec3(2.0f));
    child.place({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {10, 20}, .size = {100, 50}});
    const auto corners = child.worldCorners();
    // The scale applies to the offset from the parent's node: the child's corner at (-490, -380)
    // is doubled and then moved by (500, 400), giving (-480, -360).
    expectNear(Vec2(corners[0]), {500 + 2 * (-500 + 10), 400 + 2 * (-400 + 20)}, "lower-left");
    expectNear(Vec2(corners[2]), {500 + 2 * (-490 + 100), 400 + 2 * (-380 + 50)}, "upper-right");
}

// The arithmetic the responsive rectangle and the store slide build on.
TEST_F(LayoutRects, ResponsiveAndSlideArithmetic) {
    // Anchored at a point with pivot in the middle: an anchored position of (70, 70) puts the
    // left edge 20 and the bottom edge 40 from the anchor.
    child.place({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {70, 70}, .size = {100, 60}});
    expectNear(child.offsetMin(), {20, 40}, "margins from the lower-left anchor");
    child.place({.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {-70, -70}, .size = {100, 60}});
    // The upper-right offset is (-70 + 50, -70 + 30) = (-20, -40); negating it turns it into
    // positive margins.
    expectNear(-child.offsetMax(), {20, 40}, "margins from the upper-right anchor");

    // Stretching across with equal margins; left 10 and right 30, then back to the original
    // anchored position: margins of 20 each, width of the parent minus 40.
    child.place({.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0.5f}, .size = {-50, 60}});
    const Vec2 original = child.anchoredPosition();
    // Passing the current y back changes the horizontal edge alone. Together the two calls replace
    // the size delta of -50 with -30 - 10 = -40.
    child.setOffsetMin({10, child.offsetMin().y});
    child.setOffsetMax({-30, child.offsetMax().y});
    EXPECT_NEAR(child.offsetMin().x, 10, 1e-3);
    EXPECT_NEAR(child.offsetMax().x, -30, 1e-3);
    // Moving the rectangle keeps the size delta of -40, so the uneven margins of 10 and 30 even
    // out to 20 on each side.
    child.setAnchoredPosition(original);
    EXPECT_NEAR(child.offsetMin().x, 20, 1e-3);
    EXPECT_NEAR(child.offsetMax().x, -20, 1e-3);
    EXPECT_NEAR(child.width(), 1000 - 40, 1e-3);

    // The slide of ten 320-wide buttons with gaps of 30.
    const float w = 320, s = 30;
    LayoutRect& slide = child;
    slide.place({.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {100, 0}});
    // One leading gap plus ten steps of 350 makes 3530. The pivot is on the left edge, so the
    // strip grows to the right.
    slide.setSizeDelta({s + 10 * (w + s), slide.sizeDelta().y});
    EXPECT_NEAR(slide.width(), 3530, 1e-3);
    for (int i : {0, 1, 9}) {
        SceneNode& buttonNode = childNode.createChild("button" + std::to_string(i));
        LayoutRect& button = withRect(buttonNode, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}});
        // Button i has i widths and i + 1 gaps before it: for i = 9 that is 2880 + 300 = 3180. It
        // ends at 3500, leaving a last gap of 30.
        button.setOffsetMin({w * static_cast<float>(i) + s * static_cast<float>(i + 1), 0});
        button.setSizeDelta({w, slide.height()});
        // The local position counts from the slide's pivot; subtracting the rectangle's minimum
        // turns it into the distance from the left edge.
        const float left = Vec2(buttonNode.localPosition()).x - slide.rect().min.x;
        EXPECT_NEAR(left, s + static_cast<float>(i) * (w + s), 1e-3) << "button " << i;
        EXPECT_NEAR(left + button.width(), s + static_cast<float>(i) * (w + s) + w, 1e-3) << "button " << i;
    }
}

// Centring item x (width w) in a viewport of width W moves the content's lower-left offset to
// -(x - W/2 + w/2) and keeps the content's size.
TEST_F(LayoutRects, CentringAnItemInAScrollViewport) {
    SceneNode& viewportNode = parentNode.createChild("viewport");
    LayoutRect& viewport = withRect(viewportNode, {.size = {900, 400}});
    LayoutRect& content = child;
    // Re-parented before it is placed, so that the anchors below refer to the viewport: held at
    // its left edge and stretched over its height.
    childNode.setParent(&viewportNode);
    content.place({.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {3530, 0}});
    SceneNode& itemNode = childNode.createChild("item");
    LayoutRect& item = withRect(itemNode, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {320, 400}});
    // The left edge of the fifth button in a row like the one above: 30 + 4 * 350 = 1430.
    item.setAnchoredPosition({1430, 0});

    const Vec2 size = content.sizeDelta();
    const float W = viewport.width(), x = item.anchoredPosition().x, w = item.sizeDelta().x;
    // With W = 900, x = 1430 and w = 320 the offset is -(1430 - 450 + 160) = -1140. The item's
    // centre at 1590 then falls at 450, half the viewport's width.
    content.setOffsetMin({-((x - (W - x)) * 0.5f + w * 0.5f), content.offsetMin().y});
    // Moving the lower-left offset leaves the right edge in place, which widens the content to
    // 3530 + 1140 = 4670. Restoring the size pulls the right edge back, and the left edge stays
    // because the pivot lies on it.
    content.setSizeDelta(size);

    EXPECT_NEAR(content.offsetMin().x, W / 2 - x - w / 2, 1e-3);
    expectNear(content.sizeDelta(), size, "content size kept");
    // The viewport's node is at the centre of its rectangle, so a centred item is at distance 0
    // from it.
    const float itemCentreInViewport = itemNode.position().x + w / 2 - viewportNode.position().x;
    EXPECT_NEAR(itemCentreInViewport, 0, 1e-3) << "the item sits in the middle of the viewport";
}

}  // namespace
}  // namespace engine
