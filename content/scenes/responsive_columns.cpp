#include "content/scenes/responsive_columns.h"

#include "content/scenes/responsive_values.h"
#include "engine/core/node.h"
#include "game/responsive/ResponsiveLayoutGroup.h"

namespace content::screens {

engine::GridLayoutGroup& twoColumnsInLandscape(engine::SceneNode& node, float cellWidth, engine::Vec2 spacing, int padding) {
    auto& cells = node.addComponent<engine::GridLayoutGroup>();
    cells.padding = {padding, padding, padding, padding};
    cells.cellSize = {cellWidth, 0.0f};
    // Each row as tall as its content: a section with a button hidden (the browser's "Close the
    // Game") leaves no empty band, upright where each section is a row of its own.
    cells.rowsFitContent = true;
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
                                                   .cellSize = cells.cellSize,
                                                   .changeConstraintCount = true,
                                                   .constraintCount = 2}}});
    return cells;
}

}  // namespace content::screens
