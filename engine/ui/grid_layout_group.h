// Lays the children out in cells of one size, row by row from the upper-left corner, the
// spacing between cells and the padding around them. The number of columns is the
// constraint count (FixedColumnCount), follows from a fixed number of rows (FixedRowCount),
// or is as many as fit the width (Flexible). The block of cells is aligned in the group.
// With rowsFitContent, a fixed number of columns gives each row the height its tallest cell
// asks for instead of the cell height, so cells of different content stack without gaps.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // at least 1
    bool rowsFitContent = false;

    LayoutSizes sizes(int axis) const override;
    void arrange(int axis) override;

private:
    int count() const { return constraintCount < 1 ? 1 : constraintCount; }
    // Columns and rows of the current size for n children.
    void gridShape(int n, int& columns, int& rows) const;
    float blockSize(int axis, int cells) const;
    bool fitsRows() const { return rowsFitContent && constraint == GridConstraint::FixedColumnCount; }
    // The height of a row: its tallest cell's preferred height when rows fit their content.
    float rowHeight(int row) const;
};

}  // namespace engine
