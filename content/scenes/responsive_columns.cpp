#include "content/scenes/responsive_columns.h"

#include "content/scenes/responsive_values.h"
#include "engine/core/node.h"
#include "game/responsive/ResponsiveLayoutGroup.h"

namespace content::screens {

engine::GridLayoutGroup& twoColumnsInLandscape(engine::SceneNode& node, engine::Vec2 cell, engine::Vec2 spacing, int padding) {
    auto& cells = node.addComponent<engine::GridLayoutGroup>();
    cells.padding = {padding, padding, padding, padding};
    cells.cellSize = cell;
    cells.spacing = spacing;
    cells.constraint = engine::GridConstraint::FixedColumnCount;
    cells.constraintCount = 1;
    // Outside its designed orientation a grid starts from an empty record: the landscape one
    // names every value.
    responsive<ResponsiveGridLayoutGroup>(node, {{kLandscape,
                                                  {.changePadding = true,
                                                   .padding = cells.padding,
                                                   .changeSpacing = true,
                                                   .spacing = cells.spacing,
                                                   .changeCellSize = true,
                                                   .cellSize = cell,
                                                   .changeConstraintCount = true,
                                                   .constraintCount = 2}}});
    return cells;
}

}  // namespace content::screens
