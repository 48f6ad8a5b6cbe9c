// Re-tunes a node's layout rectangle per screen class and orientation: anchors, pivot, size,
// and margins (distances inwards from the anchored edges). On an axis where the rectangle
// does not stretch, the margin places it: the distance from its anchor point to its near edge.
//
// Put it on a node that nothing else moves: a node that slides in or follows the game gets a
// still wrapper node, and the responsive rectangle goes on the wrapper, since re-applying
// returns the rectangle to the place it was created at.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/layout_rect.h"
#include "game/responsive/ResponsiveMember.h"

struct ResponsiveRectTransformParameters {
    bool changeAnchors = false;
    engine::Vec2 anchorMin{0.0f};
    engine::Vec2 anchorMax{0.0f};
    bool _changePivot = false;
    engine::Vec2 _pivot{0.0f};
    bool changeMargins = false;
    engine::Vec2 topBottonMargin{0.0f};  // top, bottom
    engine::Vec2 leftRightMargin{0.0f};  // left, right
    bool changeSize = false;
    engine::Vec2 widthHeightSize{0.0f};  // a size delta; 0 on an axis keeps the baseline
    bool _changePositionZ = false;
    float _positionZ = 0.0f;
};

class ResponsiveRectTransform : public ResponsiveMember<ResponsiveRectTransformParameters> {
public:
    engine::Handle<engine::LayoutRect> m_rectTransformComponent;
    engine::Vec3 m_anchoredPosOriginal{0.0f};

    void UpdateUI() override;
    void AdjustAnchors(engine::Vec2 t_anchorMin, engine::Vec2 t_anchorMax);
    void AdjustPivot(engine::Vec2 t_pivot);
    void AdjustSize(engine::Vec2 t_widthHeightSize);
    void AdjustMargins(engine::Vec2 t_leftRightMargin, engine::Vec2 t_topBottomMargin);
    // Sets the anchored x and y only: from the margins on a non-stretching axis, else back to
    // the creation-time position. No depth is applied.
    void AdjustPositionZ(float _positionZ);
    bool m_anchorXequal() const;
    bool m_anchorYequal() const;
    bool m_anchorXequalOne() const;
    bool m_anchorYequalOne() const;

protected:
    bool capture() override;
};
