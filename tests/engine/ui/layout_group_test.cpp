/*
 * Checks where layout groups put their children and how size fitters resize a rectangle to its
 * content. A test builds a small tree of boxes, sets the group's fields, runs a layout pass and
 * compares the resulting slots with figures worked out by hand. Changes to fields or sizes show up
 * in the slots after the next pass, so updateLayout() comes between a change and its check. The
 * fitter tests also call fit() directly, or step a frame to let the regular pass do the work.
 */
#include <gtest/gtest.h>

#include "engine/ui/calendar_layout_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text_label.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using test::expectNear;

class LayoutGroups : public test::UiFixture {
protected:
    LayoutRect& group = box("group", {100, 100}, {400, 1000});

    LayoutRect& child(const std::string& name) { return box(group.node(), name, {0, 0}, {100, 100}); }
    static LayoutElement& element(LayoutRect& rect) { return rect.node().addComponent<LayoutElement>(); }
    // Left edge and top edge measured from the group's left and top edges, and the size.
    void expectSlot(const LayoutRect& rect, Vec2 fromTopLeft, Vec2 size, const char* what) const {
        // Screen y grows upwards while slots are measured downwards, so the top edge is the
        // minimum plus the height and the y difference is reversed. Adding a height in UI units to
        // a screen position works only while one unit is one pixel.
        const Vec2 groupTopLeft = screenMin(group) + Vec2(0, group.height());
        const Vec2 min = screenMin(rect);
        expectNear({min.x - groupTopLeft.x, groupTopLeft.y - (min.y + rect.height())}, fromTopLeft, what);
        expectNear(rect.size(), size, what);
    }
};

TEST_F(LayoutGroups, VerticalGroupShareTheHeightByPreferredMinimumAndFlexibleSizes) {
    auto& vertical = group.node().addComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. Children therefore get 400 - 10 - 20 = 370 of width,
    // and the first starts 30 below the top.
    vertical.padding = {10, 20, 30, 40};
    vertical.spacing = 5;
    LayoutRect& a = child("a");
    auto& sized = element(a);
    sized.minHeight = 50;
    sized.preferredHeight = 100;
    LayoutRect& b = child("b");
    auto& flexible = element(b);
    flexible.preferredHeight = 200;
    flexible.flexibleHeight = 1;

    updateLayout(group.node());
    expectSlot(a, {10, 30}, {370, 100}, "tall group: a keeps its preferred height");
    // The room for children is 1000 - 70 padding - 5 spacing = 925. The preferred heights use 300
    // of it, and the remaining 625 goes to b as the only flexible child: 200 + 625 = 825.
    expectSlot(b, {10, 135}, {370, 825}, "tall group: the flexible b takes what is left");

    group.setHeight(200);
    updateLayout(group.node());
    // Now 200 - 70 - 5 = 125 is left, between the minimum total of 50 and the preferred total of
    // 300. The share is (125 - 50) / 250 = 0.3, so a gets 50 + 0.3 * 50 = 65 and b gets 0.3 * 200
    // = 60.
    expectSlot(a, {10, 30}, {370, 65}, "short group: 30% of the way from minimum to preferred");
    expectSlot(b, {10, 100}, {370, 60}, "short group: b likewise from its minimum of 0");

    group.setHeight(1000);
    // The earlier passes stretched both children to 370, so their widths are set back before the
    // group stops controlling them.
    a.setWidth(100);
    b.setWidth(100);
    // A negative value counts as no flexible size, so b falls back to its preferred 200.
    flexible.flexibleHeight = -1;
    vertical.childAlignment = ChildAlignment::MiddleCenter;
    vertical.childControlWidth = false;
    updateLayout(group.node());
    // The stack is 100 + 5 + 200 = 305 high in 930 of room, so it starts at 30 + 625 / 2 = 342.5.
    // Across, it starts at 10 + (370 - 100) / 2 = 145.
    expectSlot(a, {145, 342.5f}, {100, 100}, "no flexible child: the stack is centred, widths kept");
    EXPECT_NEAR(vertical.sizes(1).preferred, 375, 1e-3) << "padding, heights and spacing";
    EXPECT_NEAR(vertical.sizes(0).preferred, 130, 1e-3) << "widest child and padding";
}

TEST_F(LayoutGroups, VerticalGroupSkipsIgnoredAndHiddenChildren) {
    // With height control off, the children keep the 100 they were created with and the group only
    // positions them.
    group.node().addComponent<VerticalLayoutGroup>().childControlHeight = false;
    LayoutRect& first = child("first");
    LayoutRect& floating = child("floating");
    floating.setAnchoredPosition({7, 9});
    element(floating).ignoreLayout = true;
    LayoutRect& hidden = child("hidden");
    hidden.node().setActive(false);
    LayoutRect& last = child("last");
    updateLayout(group.node());
    expectSlot(first, {0, 0}, {400, 100}, "first");
    // An offset of exactly 100 means that the ignored and the hidden child take up no room between
    // the two.
    expectSlot(last, {0, 100}, {400, 100}, "last follows first directly");
    expectNear(floating.anchoredPosition(), {7, 9}, "an ignored child stays where it was");
}

TEST_F(LayoutGroups, GridPlacesCellsRowByRow) {
    auto& grid = group.node().addComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.padding = {20, 0, 5, 15};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    LayoutRect* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = &child("cell" + std::to_string(i));
    updateLayout(group.node());
    // The step of 110 is a cell plus its spacing. The column is i % 2 and the row is the integer
    // quotient i / 2, so cell 4 lands at 20 across and 5 + 2 * 110 = 225 down.
    for (int i = 0; i < 5; ++i)
        expectSlot(*cells[i], {20.0f + 110.0f * static_cast<float>(i % 2), 5.0f + 110.0f * static_cast<float>(i / 2)}, {100, 100},
                   ("cell " + std::to_string(i)).c_str());
    EXPECT_NEAR(grid.sizes(1).preferred, 340, 1e-3) << "3 rows: 10 × 2 + 20 + 300";
    EXPECT_NEAR(grid.sizes(0).preferred, 230, 1e-3) << "2 columns and the padding";
    // No layout pass runs from here on: sizes() has to take account of the new children by itself.
    child("cell5");
    EXPECT_NEAR(grid.sizes(1).preferred, 340, 1e-3) << "a sixth cell fits the third row";
    child("cell6");
    EXPECT_NEAR(grid.sizes(1).preferred, 450, 1e-3) << "a seventh starts a fourth";
}

// Sections of different content: each row as tall as its tallest cell, and a cell's hidden
// child takes its room away, so one column of them shows no empty band.
TEST_F(LayoutGroups, GridRowsFitTheirContent) {
    auto& grid = group.node().addComponent<GridLayoutGroup>();
    // With a height of 0, the row heights below can come only from the content of the cells.
    grid.cellSize = {100, 0};
    grid.spacing = {10, 10};
    grid.padding = {0, 0, 5, 15};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 1;
    grid.rowsFitContent = true;
    // Builds a cell whose own vertical group reports 60 per visible pill as its preferred height,
    // so two pills ask for 120.
    const auto section = [&](const std::string& name, int pills) {
        LayoutRect& cell = child(name);
        cell.node().addComponent<VerticalLayoutGroup>();
        for (int i = 0; i < pills; ++i) element(box(cell.node(), name + std::to_string(i), {0, 0}, {100, 100})).preferredHeight = 60;
        return &cell;
    };
    LayoutRect* sound = section("sound", 2);
    LayoutRect* game = section("game", 2);
    game->node().child(1).setActive(false);
    updateLayout(group.node());
    expectSlot(*sound, {0, 5}, {100, 120}, "one column: the first section as tall as its two pills");
    expectSlot(*game, {0, 135}, {100, 60}, "the second as tall as the pill shown, right under the first");
    EXPECT_NEAR(grid.sizes(1).preferred, 5 + 120 + 10 + 60 + 15, 1e-3) << "no band under the last section";

    grid.constraintCount = 2;
    updateLayout(group.node());
    // Both sections now share one row, so game is stretched from its own 60 to the 120 that sound
    // needs.
    expectSlot(*game, {110, 5}, {100, 120}, "side by side: the row as tall as its taller section");
    EXPECT_NEAR(grid.sizes(1).preferred, 5 + 120 + 15, 1e-3);
}

TEST_F(LayoutGroups, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        ChildAlignment alignment;
        float groupWidth;
        Vec2 fifthCell;  // from the top-left corner
    };
    // Three columns need 3 * 300 + 2 * 10 = 920. A group 1000 wide has 960 inside its padding, and
    // centring adds half of the spare 40 to the left edge: 20 + 20 = 40. A group 960 wide has
    // exactly 920, so a rounding slip that lost a column would move the fifth cell to the third
    // row. With one fixed row, the fifth cell sits four steps of 310 along.
    const Case cases[] = {
        {"three fit, centred", GridConstraint::Flexible, 1, ChildAlignment::UpperCenter, 1000, {40 + 310, 310}},
        {"an exact fit keeps its last column", GridConstraint::Flexible, 1, ChildAlignment::UpperLeft, 960, {20 + 310, 310}},
        {"one fixed row runs past the width", GridConstraint::FixedRowCount, 1, ChildAlignment::UpperLeft, 1000, {20 + 4 * 310, 0}},
    };
    auto& grid = group.node().addComponent<GridLayoutGroup>();
    grid.cellSize = {300, 300};
    grid.spacing = {10, 10};
    grid.padding = {20, 20, 0, 0};
    LayoutRect* cells[6];
    for (int i = 0; i < 6; ++i) cells[i] = &child("cell" + std::to_string(i));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        grid.childAlignment = c.alignment;
        group.setWidth(c.groupWidth);
        updateLayout(group.node());
        expectSlot(*cells[4], c.fifthCell, {300, 300}, "fifth cell");
    }
}

TEST_F(LayoutGroups, CalendarFillsItsRowsAndStretchesTheLastDayOverWhatIsLeft) {
    struct Case {
        const char* name;
        float groupWidth;
        Vec2 lastCell;  // from the top-left corner
        Vec2 lastSize;
        float height;  // the group's preferred height
    };
    // 7 days, cells at least 100 wide and 50 tall, 10 apart, padding 20 on each side.
    const Case cases[] = {
        {"3 columns of 110: the seventh day alone spans its row", 390, {20, 20 + 2 * 60}, {350, 50}, 40 + 3 * 50 + 2 * 10},
        {"4 columns of 100: the seventh day spans the last two", 470, {20 + 2 * 110, 20 + 60}, {210, 50}, 40 + 2 * 50 + 10},
        {"a narrow group keeps one column", 90, {20, 20 + 6 * 60}, {50, 50}, 40 + 7 * 50 + 6 * 10},
    };
    // The number of columns is what fits at the minimum width, but at least one, and the cells are
    // then stretched. A group 390 wide has 350 inside: three columns need 320 and four need 430,
    // so three are used, each (350 - 20) / 3 = 110 wide. The last day also takes the columns left
    // over in its row.
    auto& calendar = group.node().addComponent<CalendarLayoutGroup>();
    calendar.cellWidth = 100;
    calendar.cellHeight = 50;
    calendar.spacing = {10, 10};
    calendar.padding = {20, 20, 20, 20};
    LayoutRect* days[7];
    for (int i = 0; i < 7; ++i) days[i] = &child("day" + std::to_string(i + 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.setWidth(c.groupWidth);
        updateLayout(group.node());
        expectSlot(*days[6], c.lastCell, c.lastSize, "the seventh day");
        EXPECT_NEAR(calendar.sizes(1).preferred, c.height, 1e-3);
    }
    group.setWidth(400);
    updateLayout(group.node());
    // The room is 400 - 40 = 360, so a cell is (360 - 20) / 3 = 113.333 wide and the next one
    // starts 123.333 further on.
    expectSlot(*days[4], {20 + 123.333f, 20 + 60}, {113.333f, 50},
               "the fifth day: the middle of the second row, cells stretched to fill it");
}

TEST_F(LayoutGroups, LayoutElementOverridesByPriority) {
    // Without forced expansion the child gets its preferred width, which is the value under test,
    // rather than the full width of the group.
    group.node().addComponent<VerticalLayoutGroup>().childForceExpandWidth = false;
    LayoutRect& labelled = child("label");
    auto& label = labelled.node().addComponent<TextLabel>();
    label.fontSize = 30;
    label.setText("A fairly long line of text");
    const float textWidth = label.measure().preferredWidth;
    // The text has to be wider than 150 and narrower than the group. Otherwise the cases below
    // could not tell the text's width from the override or from a width cut off by the group.
    ASSERT_GT(textWidth, 150.0f);
    ASSERT_LT(textWidth, group.width());
    updateLayout(group.node());
    EXPECT_NEAR(labelled.width(), textWidth, 1e-3) << "the text's preferred width";

    auto& override = element(labelled);
    override.preferredWidth = 150;
    updateLayout(group.node());
    EXPECT_NEAR(labelled.width(), 150, 1e-3) << "a layout element of priority 1 wins over the text";
    override.layoutPriority = -1;
    updateLayout(group.node());
    EXPECT_NEAR(labelled.width(), textWidth, 1e-3) << "a lower priority gives way to the text";
    override.layoutPriority = 0;
    updateLayout(group.node());
    EXPECT_NEAR(labelled.width(), textWidth, 1e-3) << "equal priorities: the larger value";
}

class SizeFitters : public test::UiFixture {
protected:
    // These members are initialised in declaration order, and the label and the fitter are added
    // to the node of rect, so rect must stay first.
    LayoutRect& rect = box("counter", {0, 0}, {10, 10});
    TextLabel& label = rect.node().addComponent<TextLabel>();
    SizeFitter& fitter = rect.node().addComponent<SizeFitter>();

    SizeFitters() {
        label.fontSize = 50;
        label.setText("120");
    }
};

TEST_F(SizeFitters, FitTheWidthToTheTextUntilSwitchedOff) {
    fitter.fit();
    const float narrow = rect.width();
    EXPECT_NEAR(narrow, label.measure().preferredWidth, 1e-3);
    EXPECT_GT(narrow, 40.0f);
    EXPECT_EQ(rect.height(), 10.0f) << "height is not fitted";
    EXPECT_EQ(fitter.fitCount(), 1);

    label.setText("120000");
    stepFrames(1);
    // Twice as many digits should come close to doubling the width; the factor of 1.6 leaves slack
    // for the font's metrics.
    EXPECT_GT(rect.width(), narrow * 1.6f) << "the layout pass re-fits every frame";

    const float wide = rect.width();
    fitter.setEnabled(false);
    label.setText("1");
    stepFrames(1);
    // Neither the frame's layout pass nor a direct call may resize the rectangle while the fitter
    // is off.
    fitter.fit();
    EXPECT_EQ(rect.width(), wide) << "a fitter switched off keeps the size";
    // Still 1: the frame that re-fitted the longer text did not add to the count, and neither did
    // the call made while switched off.
    EXPECT_EQ(fitter.fitCount(), 1);
}

TEST_F(SizeFitters, FitTheHeightToTheWrappedText) {
    fitter.fitWidth = false;
    fitter.fitHeight = true;
    // Wide enough for a single line, which gives the height to compare with. The width is set
    // before fit(), because the wrapped height depends on it.
    rect.setWidth(2000);
    fitter.fit();
    const float oneLine = rect.height();
    label.setText("120 120 120 120 120 120");
    rect.setWidth(200);
    fitter.fit();
    EXPECT_GT(rect.height(), oneLine * 2.5f) << "wrapped onto several lines";
    EXPECT_EQ(rect.width(), 200.0f);
}

TEST_F(SizeFitters, FitAGroupToItsChildren) {
    LayoutRect& list = box("list", {0, 0}, {300, 10});
    auto& vertical = list.node().addComponent<VerticalLayoutGroup>();
    vertical.spacing = 10;
    vertical.padding = {0, 0, 5, 15};
    auto& listFitter = list.node().addComponent<SizeFitter>();
    listFitter.fitWidth = false;
    listFitter.fitHeight = true;
    for (int i = 0; i < 3; ++i) box(list.node(), "item", {0, 0}, {300, 10}).node().addComponent<LayoutElement>().preferredHeight = 100;
    // The fitter takes over the preferred height of the group on the same node, so the list grows
    // from 10 to 340 while its width stays as set.
    updateLayout(list.node());
    EXPECT_NEAR(list.height(), 3 * 100 + 2 * 10 + 20, 1e-3);
}

}  // namespace
}  // namespace engine
