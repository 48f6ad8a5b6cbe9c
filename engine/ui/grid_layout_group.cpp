/*
 * Places children in a grid, row by row, with the number of columns or rows fixed or fitted to the
 * group's size. The horizontal pass only sets widths; the vertical pass works out the grid's shape
 * and places both axes. Row heights are the cell height or, when fitsRows() holds, that of the
 * tallest child in the row, so widths must be set before heights are measured.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

// As many cells as fit the inner size (at least one); a small tolerance keeps an exact fit
// from losing a cell to rounding.
int cellsFitting(float size, float padding, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((size - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

float GridLayoutGroup::blockSize(int axis, int cells) const {
    // There is one gap fewer than cells. For 0 cells this is minus one gap, which the max below
    // turns into 0, leaving just the padding.
    const float content = (cellSize[axis] + spacing[axis]) * static_cast<float>(cells) - spacing[axis];
    return paddingAlong(axis) + std::max(content, 0.0f);
}

float GridLayoutGroup::rowHeight(int row) const {
    if (!fitsRows()) return cellSize.y;
    float height = 0.0f;
    int i = 0;
    forEachLayoutChild([&](const LayoutRect& child) {
        // The index advances for every child, matching or not. Dividing by count() has to agree
        // with arrange's i / usedColumns; with fewer children than a fixed column count, both give
        // row 0.
        if (i++ / count() == row) height = std::max(height, layoutSizesOf(child.node(), 1).preferred);
    });
    return height;
}

void GridLayoutGroup::gridShape(int n, int& columns, int& rows) const {
    const Vec2 size = ownSize();
    columns = 1;
    rows = 1;
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        columns = count();
        if (n > columns) rows = ceilDiv(n, columns);
        break;
    case GridConstraint::FixedRowCount:
        rows = count();
        if (n > rows) columns = ceilDiv(n, rows);
        break;
    case GridConstraint::Flexible:
        columns = cellsFitting(size.x, paddingAlong(0), cellSize.x, spacing.x);
        rows = cellsFitting(size.y, paddingAlong(1), cellSize.y, spacing.y);
        break;
    }
}

LayoutSizes GridLayoutGroup::sizes(int axis) const {
    const int n = layoutChildCount();
    int cells = 0;
    if (axis == 0) {
        switch (constraint) {
        case GridConstraint::FixedColumnCount:
            cells = count();
            break;
        case GridConstraint::FixedRowCount:
            cells = ceilDiv(n, count());
            break;
        case GridConstraint::Flexible:
            // The preferred shape is close to a square: 7 children ask for 3 columns.
            cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
        }
        // A flexible grid can shrink to a single column.
        const float preferred = blockSize(0, cells);
        return {constraint == GridConstraint::Flexible ? blockSize(0, 1) : preferred, preferred, 0.0f};
    }
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        cells = ceilDiv(n, count());
        break;
    case GridConstraint::FixedRowCount:
        cells = count();
        break;
    case GridConstraint::Flexible:
        // Uses the width the group has now, so a flexible grid's height is right only once its
        // width is set.
        cells = ceilDiv(n, cellsFitting(ownSize().x, paddingAlong(0), cellSize.x, spacing.x));
        break;
    }
    float height = blockSize(1, cells);
    if (fitsRows()) {
        height = paddingAlong(1) + spacing.y * static_cast<float>(std::max(cells - 1, 0));
        for (int row = 0; row < cells; ++row) height += rowHeight(row);
    }
    return {height, height, 0.0f};
}

void GridLayoutGroup::arrange(int axis) {
    if (axis == 0) {
        // Widths first, so children that lay out their own content see their cell's width.
        forEachLayoutChild([&](LayoutRect& child) { placeChild(child, 0, 0.0f, cellSize.x); });
        return;
    }
    const int n = layoutChildCount();
    if (n == 0) return;
    int columns = 0, rows = 0;
    gridShape(n, columns, rows);
    // Limited to the children there are, so alignment works on occupied cells: 2 children in a
    // grid of 5 columns are aligned as a block of 2.
    const int usedColumns = std::clamp(columns, 1, n);
    const int usedRows = std::clamp(rows, 1, ceilDiv(n, usedColumns));
    // blockSize includes the padding, which is taken off again to pass the content's size alone.
    const float startX = startOffset(0, blockSize(0, usedColumns) - paddingAlong(0));
    const float startY = startOffset(1, (fitsRows() ? sizes(1).preferred : blockSize(1, usedRows)) - paddingAlong(1));
    int i = 0;
    float rowTop = startY;
    float height = rowHeight(0);
    forEachLayoutChild([&](LayoutRect& child) {
        const int column = i % usedColumns;
        const int row = i / usedColumns;
        // The top moves by the height of the row just finished, before the new row's height
        // replaces it. With rows 50 and 80 high and gaps of 10, the second starts at 60 and the
        // third at 150 below startY.
        if (column == 0 && row > 0) {
            rowTop += height + spacing.y;
            height = rowHeight(row);
        }
        placeChild(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        placeChild(child, 1, rowTop, height);
        ++i;
    });
}

}  // namespace engine
