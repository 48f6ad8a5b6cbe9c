/*
 * Applies the chosen spacing, padding and cell values to a vertical or a grid layout group.
 * capture() stores the widget's own values as the primary record; UpdateUI() then has
 * chooseRecord() pick the device record, works out a baseline from the primary or secondary one,
 * and lets the device record's flagged values override it. The grid goes on to derive its cell
 * width and its height from what was just applied, so those two steps come last and in that order.
 */
#include "game/responsive/ResponsiveLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace {

// Each side of the record, or the group's own where the record's is 0.
engine::LayoutPadding sideBySide(const engine::LayoutPadding& record, const engine::LayoutPadding& current) {
    // Current is the group's padding at the time of the call: a record of left 0 and right 8 over
    // a group at 5 and 5 gives 5 and 8.
    const auto pick = [](int given, int kept) { return given != 0 ? given : kept; };
    return {pick(record.left, current.left), pick(record.right, current.right), pick(record.top, current.top),
            pick(record.bottom, current.bottom)};
}

}  // namespace

// --- vertical ----------------------------------------------------------------------------------

bool ResponsiveVerticalLayoutGroup::capture() {
    verticalLayoutGroupComponent = getComponent<engine::VerticalLayoutGroup>();
    if (!verticalLayoutGroupComponent) {
        engine::debugLog("<b><color=purple>Responsive:</color> There is not Vertical Layout Group in this object</b>");
        return false;
    }
    m_primaryOrientationParameters.spacing = verticalLayoutGroupComponent->spacing;
    return true;
}

void ResponsiveVerticalLayoutGroup::UpdateUI() {
    if (!verticalLayoutGroupComponent) return;
    chooseRecord();
    const NewParameters& d = m_newParameters;
    const NewParameters& s = m_secondaryOrientationParameters;
    const NewParameters& p = m_primaryOrientationParameters;
    // Both the flag and a spacing above 0 are needed to override. With 10 captured and a flagged
    // secondary spacing of 0, the baseline stays 10; a device spacing of 6 then gives 6, one of 0
    // gives 10.
    m_defaultParameters.spacing = m_usingSecondary && s.changeSpacing && s.spacing > 0.0f ? s.spacing : p.spacing;
    m_defaultParameters.padding = m_usingSecondary && s.changePadding ? s.padding : p.padding;
    AdjustSpacing(d.changeSpacing && d.spacing > 0.0f ? d.spacing : m_defaultParameters.spacing);
    AdjustPadding(d.changePadding ? d.padding : m_defaultParameters.padding);
}

void ResponsiveVerticalLayoutGroup::AdjustPadding(const engine::LayoutPadding& padding) {
    verticalLayoutGroupComponent->padding = sideBySide(padding, verticalLayoutGroupComponent->padding);
}

// --- grid --------------------------------------------------------------------------------------

bool ResponsiveGridLayoutGroup::capture() {
    m_gridLayoutGroupComponent = getComponent<engine::GridLayoutGroup>();
    // The rectangle may be missing without failing the capture; the column and height fits are
    // then skipped.
    m_rectTransformComponent = getComponent<engine::LayoutRect>();
    if (!m_gridLayoutGroupComponent) {
        engine::debugLog("<b><color=purple>Responsive:</color> There is not Grid Layout Group in this object</b>");
        return false;
    }
    NewParameters& p = m_primaryOrientationParameters;
    p.spacing = m_gridLayoutGroupComponent->spacing;
    p.cellSize = m_gridLayoutGroupComponent->cellSize;
    p.padding = m_gridLayoutGroupComponent->padding;
    p.constraintCount = m_gridLayoutGroupComponent->constraintCount;
    return true;
}

void ResponsiveGridLayoutGroup::UpdateUI() {
    if (!m_gridLayoutGroupComponent) return;
    chooseRecord();
    // The whole record of the orientation in use is the baseline, its flags unread.
    m_defaultParameters = m_usingSecondary ? m_secondaryOrientationParameters : m_primaryOrientationParameters;
    const NewParameters& d = m_newParameters;
    const NewParameters& base = m_defaultParameters;
    AdjustSpacing(d.changeSpacing ? d.spacing : base.spacing);
    // With forced columns the record's cell size is passed over whole: FullWithColumns() sets the
    // width, and the cell height stays as the grid has it.
    if (!m_extraParameters.ForceFullWidthColumns) AdjustCellSize(d.changeCellSize ? d.cellSize : base.cellSize);
    AdjustPadding(d.changePadding ? d.padding : base.padding);
    AdjustConstraintCount(d.changeConstraintCount ? d.constraintCount : base.constraintCount);
    // Reads the grid's padding and spacing, so it must follow the steps that set them.
    FullWithColumns();
    // New cells or spacing change the height the rows need, whatever the child count.
    m_childCount = -1;
    fitHeight();
}

void ResponsiveGridLayoutGroup::AdjustPadding(const engine::LayoutPadding& padding) {
    m_gridLayoutGroupComponent->padding = sideBySide(padding, m_gridLayoutGroupComponent->padding);
}

void ResponsiveGridLayoutGroup::FullWithColumns() {
    if (!m_extraParameters.ForceFullWidthColumns || !m_rectTransformComponent) return;
    engine::GridLayoutGroup& grid = *m_gridLayoutGroupComponent;
    const float n = static_cast<float>(columns());
    // A width of 340 with padding 10 and 10, spacing 10 and 3 columns leaves 340 - 20 - 20 = 300,
    // so cells 100 wide. columns() is at least 1, so the division holds.
    const float free =
        m_rectTransformComponent->width() - static_cast<float>(grid.padding.left + grid.padding.right) - grid.spacing.x * (n - 1.0f);
    grid.cellSize.x = free / n;
}

void ResponsiveGridLayoutGroup::onUpdate() {
    ResponsiveMain::onUpdate();
    // Children can come and go with no change of screen, so the fit is tried each frame; it
    // returns early while the count is the same.
    fitHeight();
}

void ResponsiveGridLayoutGroup::fitHeight() {
    if (!m_extraParameters.PerfectHeight || !m_gridLayoutGroupComponent || !m_rectTransformComponent) return;
    engine::LayoutRect& rect = *m_rectTransformComponent;
    const int children = static_cast<int>(node().childCount());
    // A rectangle stretched vertically takes its height from its anchors, so it is left alone, and
    // the count is not stored either.
    if (children == m_childCount || rect.stretchesY()) return;
    m_childCount = children;
    const engine::GridLayoutGroup& grid = *m_gridLayoutGroupComponent;
    // Divided as floats so that a part-filled row counts: 7 children in 3 columns make 3 rows.
    // With cells 50 high, spacing 10 and padding 5 and 5, the height is 20 + 10 + 150 = 180.
    const float rows = std::ceil(static_cast<float>(children) / static_cast<float>(columns()));
    // No rows, no spacing between them: an empty grid is as tall as its padding.
    const float height =
        grid.spacing.y * std::max(rows - 1.0f, 0.0f) + static_cast<float>(grid.padding.top + grid.padding.bottom) + grid.cellSize.y * rows;
    rect.setSizeDelta({rect.sizeDelta().x, height});
}
