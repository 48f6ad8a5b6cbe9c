/*
 * Derives the column count from the group's width and the row count from that, then places the
 * children row by row. Heights and placement share columns(), so the group's width must be settled
 * before its height is asked for.
 */
#include "engine/ui/calendar_layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

int CalendarLayoutGroup::columns() const {
    const float inner = ownSize().x - paddingAlong(0);
    // n cells have n - 1 gaps, so one gap is added to the width: 1000 wide with cells of 240 and
    // gaps of 10 gives 1010 / 250, so 4 columns.
    const int fitting = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / std::max(cellWidth + spacing.x, 1.0f)));
    return std::clamp(fitting, 1, std::max(layoutChildCount(), 1));
}

LayoutSizes CalendarLayoutGroup::sizes(int axis) const {
    if (axis == 0) return {cellWidth + paddingAlong(0), cellWidth + paddingAlong(0), 0.0f};
    const int n = layoutChildCount();
    const int rows = n == 0 ? 0 : (n + columns() - 1) / columns();
    const float height = paddingAlong(1) + std::max(0.0f, rows * (cellHeight + spacing.y) - spacing.y);
    return {height, height, 0.0f};
}

void CalendarLayoutGroup::arrange(int axis) {
    const int n = layoutChildCount();
    const int perRow = columns();
    const float inner = ownSize().x - paddingAlong(0);
    const float width = (inner - spacing.x * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
    int i = 0;
    forEachLayoutChild([&](LayoutRect& child) {
        const int column = i % perRow, row = i / perRow;
        if (axis == 0) {
            if (!lastCellOnly.empty())
                if (SceneNode* mark = child.node().find(lastCellOnly)) mark->setActive(i == n - 1);
            // With 7 children in rows of 4, the last is in column 2 and spans 2 cells, including
            // the gap between them.
            const int span = i == n - 1 ? perRow - column : 1;
            placeChild(child, 0, static_cast<float>(padding.left) + column * (width + spacing.x),
                       width * static_cast<float>(span) + spacing.x * static_cast<float>(span - 1));
        } else {
            placeChild(child, 1, static_cast<float>(padding.top) + row * (cellHeight + spacing.y), cellHeight);
        }
        ++i;
    });
}

}  // namespace engine
