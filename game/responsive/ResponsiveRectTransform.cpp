/*
 * Places a rectangle by the anchors, pivot, size and margins chosen for the current screen.
 * capture() keeps the designed values, with margins as insets from the edges; UpdateUI() resolves
 * each value and then applies them in a fixed order. Anchors go first because the later steps ask
 * whether an axis is pinned to a point or stretched, and the position goes last because it is
 * worked out from the final width and height. UpdateUI() checks the widget's handle once, and the
 * steps it calls rely on that.
 */
#include "game/responsive/ResponsiveRectTransform.h"

#include "engine/core/log.h"

bool ResponsiveRectTransform::capture() {
    m_rectTransformComponent = getComponent<engine::LayoutRect>();
    engine::LayoutRect* rect = m_rectTransformComponent.get();
    if (!rect) {
        engine::debugLog("<b><color=purple>Responsive:</color> There is not Rect Transform in this object</b>");
        return false;
    }
    NewParameters& p = m_primaryOrientationParameters;
    p.anchorMin = rect->anchorMin();
    p.anchorMax = rect->anchorMax();
    p._pivot = rect->pivot();
    // The far offsets are negated so that an inset is positive on each side: offsetMin (10, 20)
    // and offsetMax (-30, -40) give left 10, right 30, top 40, bottom 20.
    p.topBottonMargin = {-rect->offsetMax().y, rect->offsetMin().y};
    p.leftRightMargin = {rect->offsetMin().x, -rect->offsetMax().x};
    p.widthHeightSize = rect->sizeDelta();
    p._positionZ = 0.0f;
    m_anchoredPosOriginal = {rect->anchoredPosition().x, rect->anchoredPosition().y, 0.0f};
    return true;
}

void ResponsiveRectTransform::UpdateUI() {
    if (!m_rectTransformComponent) return;
    chooseRecord();
    using P = NewParameters;
    // value() also writes the baseline into m_defaultParameters, which AdjustSize() and
    // AdjustPositionZ() read, so all values are resolved before the first is applied.
    const engine::Vec2 anchorMin = value(&P::changeAnchors, &P::anchorMin);
    const engine::Vec2 anchorMax = value(&P::changeAnchors, &P::anchorMax);
    const engine::Vec2 pivot = value(&P::_changePivot, &P::_pivot);
    const engine::Vec2 size = value(&P::changeSize, &P::widthHeightSize);
    const engine::Vec2 leftRight = value(&P::changeMargins, &P::leftRightMargin);
    const engine::Vec2 topBottom = value(&P::changeMargins, &P::topBottonMargin);
    const float z = value(&P::_changePositionZ, &P::_positionZ);
    AdjustAnchors(anchorMin, anchorMax);
    AdjustPivot(pivot);
    AdjustSize(size);
    AdjustMargins(leftRight, topBottom);
    AdjustPositionZ(z);
}

void ResponsiveRectTransform::AdjustAnchors(engine::Vec2 t_anchorMin, engine::Vec2 t_anchorMax) {
    m_rectTransformComponent->setAnchorMin(t_anchorMin);
    m_rectTransformComponent->setAnchorMax(t_anchorMax);
}

void ResponsiveRectTransform::AdjustPivot(engine::Vec2 t_pivot) { m_rectTransformComponent->setPivot(t_pivot); }

void ResponsiveRectTransform::AdjustSize(engine::Vec2 t_widthHeightSize) {
    const engine::Vec2 baseline = m_defaultParameters.widthHeightSize;
    // A size of 0 counts as not set, and a stretched axis takes the baseline as well. On a pinned
    // rectangle, {200, 0} over a baseline of {120, 60} gives {200, 60}.
    const float width = t_widthHeightSize.x == 0.0f || !m_anchorXequal() ? baseline.x : t_widthHeightSize.x;
    const float height = t_widthHeightSize.y == 0.0f || !m_anchorYequal() ? baseline.y : t_widthHeightSize.y;
    m_rectTransformComponent->setSizeDelta({width, height});
}

void ResponsiveRectTransform::AdjustMargins(engine::Vec2 t_leftRightMargin, engine::Vec2 t_topBottomMargin) {
    engine::LayoutRect& rect = *m_rectTransformComponent;
    // Both offsets are read before either is written, so a pinned axis gets back exactly what it
    // had.
    const engine::Vec2 offsetMin = rect.offsetMin();
    const engine::Vec2 offsetMax = rect.offsetMax();
    float left = t_leftRightMargin.x;
    float right = t_leftRightMargin.y;
    float top = t_topBottomMargin.x;
    float bottom = t_topBottomMargin.y;
    if (m_anchorXequal()) {
        left = offsetMin.x;
        right = offsetMax.x;
    }
    if (m_anchorYequal()) {
        bottom = offsetMin.y;
        top = offsetMax.y;
    }
    rect.setOffsetMin({left, bottom});
    // A stretched axis holds insets, so right and top turn negative again: right 30 becomes -30. A
    // pinned axis holds the raw offset and keeps its sign.
    rect.setOffsetMax({right * (m_anchorXequal() ? 1.0f : -1.0f), top * (m_anchorYequal() ? 1.0f : -1.0f)});
}

void ResponsiveRectTransform::AdjustPositionZ(float) {
    engine::LayoutRect& rect = *m_rectTransformComponent;
    // The record whose margins place the rectangle: the device record's, else the secondary
    // orientation's (as the baseline now holds them), else none.
    const NewParameters* margins = m_newParameters.changeMargins                                        ? &m_newParameters
                                   : m_usingSecondary && m_secondaryOrientationParameters.changeMargins ? &m_defaultParameters
                                                                                                        : nullptr;
    // With no margins to follow, the rectangle returns to its captured position.
    float x = m_anchoredPosOriginal.x;
    float y = m_anchoredPosOriginal.y;
    if (margins && m_anchorXequal()) {
        // The anchored position is that of the pivot, so the margin is extended by the distance
        // from the edge to the pivot. At width 100, pivot 0.25 and margin 10, anchors at 0 give x
        // = 10 + 25 = 35, anchors at 1 give -(10 + 75) = -85.
        const float w = rect.width() * (m_anchorXequalOne() ? 1.0f - rect.pivot().x : rect.pivot().x);
        x = m_anchorXequalOne() ? -(margins->leftRightMargin.y + w) : margins->leftRightMargin.x + w;
    }
    if (margins && m_anchorYequal()) {
        const float h = rect.height() * (m_anchorYequalOne() ? 1.0f - rect.pivot().y : rect.pivot().y);
        y = m_anchorYequalOne() ? -(margins->topBottonMargin.x + h) : margins->topBottonMargin.y + h;
    }
    rect.setAnchoredPosition({x, y});
}

// An exact comparison: anchors that differ at all count as stretched.
bool ResponsiveRectTransform::m_anchorXequal() const {
    return m_rectTransformComponent->anchorMin().x == m_rectTransformComponent->anchorMax().x;
}
bool ResponsiveRectTransform::m_anchorYequal() const {
    return m_rectTransformComponent->anchorMin().y == m_rectTransformComponent->anchorMax().y;
}
bool ResponsiveRectTransform::m_anchorXequalOne() const {
    return m_rectTransformComponent->anchorMin().x == 1.0f && m_rectTransformComponent->anchorMax().x == 1.0f;
}
bool ResponsiveRectTransform::m_anchorYequalOne() const {
    return m_rectTransformComponent->anchorMin().y == 1.0f && m_rectTransformComponent->anchorMax().y == 1.0f;
}
