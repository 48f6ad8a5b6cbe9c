// Re-tunes the two layout groups per screen class and orientation.
//
// ResponsiveVerticalLayoutGroup: spacing (a spacing of 0 or less in a record counts as not
// set) and padding. ResponsiveGridLayoutGroup: spacing, cell size, padding and the column or
// row count (0 reads as 1); it can widen its cells to fill its width in NumberOfColumns columns,
// and fit its height to its rows. In both, a padding side of 0 in a record keeps the
// widget's side.
#pragma once

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/responsive/ResponsiveMember.h"

struct ResponsiveVerticalLayoutGroupParameters {
    bool changeSpacing = false;
    float spacing = 0.0f;
    bool changePadding = false;
    engine::LayoutPadding padding;
};

class ResponsiveVerticalLayoutGroup : public ResponsiveMember<ResponsiveVerticalLayoutGroupParameters> {
public:
    engine::Handle<engine::VerticalLayoutGroup> verticalLayoutGroupComponent;

    void UpdateUI() override;
    void AdjustSpacing(float spacing) { verticalLayoutGroupComponent->spacing = spacing; }
    void AdjustPadding(const engine::LayoutPadding& padding);

protected:
    bool capture() override;  // the spacing only: the padding record is the designer's
};

struct ResponsiveGridLayoutGroupParameters {
    bool changePadding = false;
    engine::LayoutPadding padding;
    bool changeSpacing = false;
    engine::Vec2 spacing{0.0f};
    bool changeCellSize = false;
    engine::Vec2 cellSize{0.0f};
    bool changeConstraintCount = false;
    int constraintCount = 0;
};

class ResponsiveGridLayoutGroup : public ResponsiveMember<ResponsiveGridLayoutGroupParameters> {
public:
    struct ExtraParameters {
        bool ForceFullWidthColumns = false;
        bool PerfectHeight = false;
        int NumberOfColumns = 1;
    };

    engine::Handle<engine::GridLayoutGroup> m_gridLayoutGroupComponent;
    engine::Handle<engine::LayoutRect> m_rectTransformComponent;
    int m_childCount = 0;  // the child count at the last height fit
    ExtraParameters m_extraParameters;

    void UpdateUI() override;
    void AdjustSpacing(engine::Vec2 spacing) { m_gridLayoutGroupComponent->spacing = spacing; }
    void AdjustCellSize(engine::Vec2 cellSize) { m_gridLayoutGroupComponent->cellSize = cellSize; }
    void AdjustPadding(const engine::LayoutPadding& padding);
    void AdjustConstraintCount(int count) { m_gridLayoutGroupComponent->constraintCount = count < 1 ? 1 : count; }
    void FullWithColumns();

protected:
    bool capture() override;
    bool watchesSize() const override { return false; }
    void onUpdate() override;

private:
    int columns() const { return m_extraParameters.NumberOfColumns < 1 ? 1 : m_extraParameters.NumberOfColumns; }
    void fitHeight();
};
