// Lays the children out as a calendar: rows of as many cells of the given width as fit (at
// least one), each cell stretched so the row fills the group, and the last child (the week's
// prize) stretched over what is left of its row, so that no row ends in an empty slot.
#pragma once

#include <string>

#include "engine/ui/layout_group.h"

namespace engine {

class CalendarLayoutGroup : public LayoutGroup {
public:
    float cellWidth = 240.0f;  // the narrowest a cell may be
    float cellHeight = 240.0f;
    Vec2 spacing{0.0f};
    // A node of this name inside each cell is shown in the last cell only (the prize's extra
    // decoration); empty: none.
    std::string lastCellOnly;

    LayoutSizes sizes(int axis) const override;
    void arrange(int axis) override;

private:
    int columns() const;
};

}  // namespace engine
