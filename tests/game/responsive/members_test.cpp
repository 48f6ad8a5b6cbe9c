// The responsive scaler, texts, layout element and layout groups applying their records.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "game/responsive/ResponsiveCanvasScaler.h"
#include "game/responsive/ResponsiveLayoutElement.h"
#include "game/responsive/ResponsiveLayoutGroup.h"
#include "game/responsive/ResponsiveText.h"
#include "tests/game/responsive/responsive_fixture.h"

namespace {

using engine::Vec2;

// The screen starts as a 1080 x 1920 portrait phone (16:9).
class Members : public ResponsiveFixture {
protected:
    engine::SceneNode& node(const std::string& name) { return engine.activeScene()->createNode(name); }
    // Keeps the 16:9 class and changes only the orientation, so the m_devices169._landscape
    // records come into force. The frame is needed for the components to take up the new size.
    void turnToLandscape() {
        screen.setSize({1920, 1080});
        stepFrames(1);
    }
};

TEST_F(Members, TheScalerFollowsTheHeightInLandscape) {
    engine::SceneNode& canvas = node("canvas");
    auto& scaler = canvas.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.match = 0.0f;
    // Added once the scaler has its values, because the component keeps those as the ones to
    // return to when no record applies: here a match of 0.
    auto& responsive = canvas.addComponent<ResponsiveCanvasScaler>();
    // A record's value counts only with its own change flag set. The resolution's flag stays off,
    // so the resolution is left as it is.
    responsive.m_devices169._landscape.changeMatch = true;
    responsive.m_devices169._landscape.match = 1.0f;
    turnToLandscape();
    EXPECT_EQ(scaler.match, 1.0f);
    EXPECT_EQ(scaler.referenceResolution, Vec2(1080, 1920)) << "not set by the record";
    screen.setSize({1080, 1920});
    stepFrames(1);
    // There is no portrait record, so the match goes back to its value from when the component was
    // added.
    EXPECT_EQ(scaler.match, 0.0f);
}

TEST_F(Members, TextsTakeTheirSizeAndABestFitTextTakesItAsItsLargest) {
    engine::SceneNode& plainNode = node("plain");
    auto& plain = plainNode.addComponent<engine::TextLabel>();
    plain.fontSize = 40.0f;
    auto& plainSize = plainNode.addComponent<ResponsiveText>();
    engine::SceneNode& richNode = node("rich");
    auto& rich = richNode.addComponent<engine::RichTextLabel>();
    rich.bestFit = true;
    rich.maxFontSize = 60.0f;
    rich.fontSize = 20.0f;
    auto& richSize = richNode.addComponent<ResponsiveTextMeshPro>();
    // Each component copied its label's size when it was added: 40 from the plain label's
    // fontSize, and 60 from the best-fit label's maxFontSize rather than the 20 in its fontSize.
    EXPECT_EQ(plainSize.m_primaryOrientationParameters.fontSize, 40);
    EXPECT_EQ(richSize.m_primaryOrientationParameters.fontSize, 60.0f);

    plainSize.m_devices169._landscape = {true, 28};
    richSize.m_devices169._landscape = {true, 44.5f};
    turnToLandscape();
    EXPECT_EQ(plain.fontSize, 28.0f);
    EXPECT_EQ(rich.maxFontSize, 44.5f) << "best fit: the largest it may grow to";
    EXPECT_EQ(rich.fontSize, 20.0f);

    node("richOnly").addComponent<engine::RichTextLabel>().node().addComponent<ResponsiveText>();
    EXPECT_TRUE(logged("<b><color=purple>Responsive:</color> There is not text in this object</b>"))
        << "a plain-text member finds no plain label on a rich one";
}

TEST_F(Members, ALayoutElementTakesWhatItsRecordSetsAndKeepsTheRest) {
    engine::SceneNode& n = node("element");
    auto& element = n.addComponent<engine::LayoutElement>();
    element.preferredWidth = 300.0f;
    element.flexibleHeight = 1.0f;
    auto& responsive = n.addComponent<ResponsiveLayoutElement>();
    auto& record = responsive.m_devices169._landscape;
    record._changeIgnoreLayout = true;
    record._ignoreLayout = true;
    record._changePreferredWidth = true;
    record._preferredWidth = 500.0f;
    turnToLandscape();
    EXPECT_TRUE(element.ignoreLayout);
    EXPECT_EQ(element.preferredWidth, 500.0f);
    EXPECT_EQ(element.flexibleHeight, 1.0f);
    // The test sets neither this width nor the priority, so -1 and 1 are the element's own
    // defaults, left alone because their flags are off.
    EXPECT_EQ(element.minWidth, -1.0f);
    EXPECT_EQ(element.layoutPriority, 1);
}

TEST_F(Members, AVerticalGroupSkipsANoSpacingAndPadsOnlyTheSidesARecordSets) {
    engine::SceneNode& n = node("column");
    auto& column = n.addComponent<engine::VerticalLayoutGroup>();
    column.spacing = 12.0f;
    column.padding = {5, 6, 7, 8};
    auto& responsive = n.addComponent<ResponsiveVerticalLayoutGroup>();
    auto& record = responsive.m_devices169._landscape;
    record.changeSpacing = true;
    record.spacing = 0.0f;
    record.changePadding = true;
    // The order of the sides is the same as in the column's padding, so only the third changes,
    // from 7 to 30, and the zeros keep 5, 6 and 8. A record therefore cannot bring a side, or the
    // spacing, down to 0.
    record.padding = {0, 0, 30, 0};
    turnToLandscape();
    EXPECT_EQ(column.spacing, 12.0f) << "a spacing of 0 is not set";
    EXPECT_EQ(column.padding, (engine::LayoutPadding{5, 6, 30, 8}));
}

class Grid : public Members {
protected:
    // Members initialise in the order they are declared, so the node must stay ahead of the two
    // components added to it.
    engine::SceneNode& gridNode = node("grid");
    engine::LayoutRect& rect = gridNode.addComponent<engine::LayoutRect>();
    engine::GridLayoutGroup& grid = gridNode.addComponent<engine::GridLayoutGroup>();

    // Callers set the rectangle, padding, spacing and cell size first, since the component takes
    // its starting values when added. The extra parameters arrive only after that, so UpdateUI is
    // called by hand to put them into effect.
    ResponsiveGridLayoutGroup& makeResponsive(const ResponsiveGridLayoutGroup::ExtraParameters& extra) {
        auto& responsive = gridNode.addComponent<ResponsiveGridLayoutGroup>();
        responsive.m_extraParameters = extra;
        responsive.UpdateUI();
        return responsive;
    }
    void addChildren(int count) {
        for (int i = 0; i < count; ++i) gridNode.createChild("cell").addComponent<engine::LayoutRect>();
        // The grid refits to its new child count during a frame, not at the moment a child is
        // added.
        stepFrames(1);
    }
};

TEST_F(Grid, FullWidthColumnsShareTheWidthAndARecordsCellWidthIsNotWritten) {
    rect.place({.size = {1000, 400}});
    grid.padding = {20, 20, 0, 0};
    grid.spacing = {10, 10};
    grid.cellSize = {50, 80};
    auto& responsive = makeResponsive({.ForceFullWidthColumns = true, .NumberOfColumns = 3});
    // Padding takes 20 + 20 and the two gaps between three columns take 10 each, which leaves 940
    // / 3 = 313.33 for each cell.
    EXPECT_NEAR(grid.cellSize.x, (1000.0f - 40.0f - 20.0f) / 3.0f, 1e-3f);
    responsive.m_devices169._portrait.changeCellSize = true;
    responsive.m_devices169._portrait.cellSize = {999, 999};
    responsive.UpdateUI();
    EXPECT_NEAR(grid.cellSize.x, 313.333f, 1e-2f);
    // With forced columns the record's cell size is passed over on both axes, so the height stays
    // 80 and does not become 999.
    EXPECT_EQ(grid.cellSize.y, 80.0f);
}

TEST_F(Grid, APerfectHeightFitsItsRowsAndIsRefittedWhenItsRecordChanges) {
    rect.place({.size = {600, 10}});
    grid.padding = {0, 0, 5, 15};
    grid.spacing = {10, 10};
    grid.cellSize = {100, 100};
    auto& responsive = makeResponsive({.PerfectHeight = true, .NumberOfColumns = 2});
    struct Step {
        int add;
        float height;
    };
    // Five and six children both fill three rows of two: 3 * 100 + 2 * 10 + 20 of padding = 340.
    // The seventh starts a fourth row: 400 + 30 + 20 = 450.
    for (const Step& s : {Step{5, 340.0f}, Step{1, 340.0f}, Step{1, 450.0f}}) {
        addChildren(s.add);
        EXPECT_FLOAT_EQ(rect.sizeDelta().y, s.height) << gridNode.childCount() << " children";
    }
    responsive.m_devices169._portrait.changeCellSize = true;
    responsive.m_devices169._portrait.cellSize = {100, 50};
    // Seven children still make four rows, so no change of count can prompt the refit; the raise
    // has to. The new height is 200 + 30 + 20 = 250.
    ResponsiveMain::OnResponsiveSet.raise();  // as any other responsive component raises it
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 10.0f * 3 + 20.0f + 50.0f * 4) << "refitted with the same children";
}

TEST_F(Grid, AGridCreatedAfterTheClassificationTakesItsValuesInItsFirstFrame) {
    auto& scaler = node("canvas").addComponent<engine::CanvasScaler>();
    scaler.node().addComponent<ResponsiveCanvasScaler>();  // classifies the screen
    turnToLandscape();
    // Set before the responsive component is added, so that 1 is the value it returns to in
    // portrait, where no record applies.
    grid.constraintCount = 1;
    auto& responsive = gridNode.addComponent<ResponsiveGridLayoutGroup>();
    // The screen already has its class, so the new component has not applied anything yet. A
    // record filled in between its creation and its first frame is still taken up.
    responsive.m_devices169._landscape = {.changeSpacing = true,
                                          .spacing = {8, 8},
                                          .changeCellSize = true,
                                          .cellSize = {40, 40},
                                          .changeConstraintCount = true,
                                          .constraintCount = 2};
    stepFrames(1);
    EXPECT_EQ(grid.constraintCount, 2);
    EXPECT_EQ(grid.cellSize, Vec2(40, 40));
    screen.setSize({1080, 1920});
    stepFrames(1);
    EXPECT_EQ(grid.constraintCount, 1) << "and follows the next change";
}

TEST_F(Grid, AStretchingGridKeepsItsHeightAndAColumnCountOfZeroIsOne) {
    // Anchors spread from 0 to 1 tie the height to the parent. The size is then a difference from
    // the parent's, so a perfect height is not written there.
    rect.place({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    auto& responsive = makeResponsive({.PerfectHeight = true, .NumberOfColumns = 0});
    addChildren(3);
    EXPECT_EQ(rect.sizeDelta().y, 0.0f);
    // With its flag set, a record's column count of 0 reaches the grid as 1.
    responsive.m_devices169._portrait.changeConstraintCount = true;
    responsive.m_devices169._portrait.constraintCount = 0;
    responsive.UpdateUI();
    EXPECT_EQ(grid.constraintCount, 1);
}

}  // namespace
