/*
 * Takes a layout element's settings as the primary record at creation and later writes the chosen
 * settings back to the same element. capture() has to run first: it fills both the handle and the
 * fallback values that UpdateUI() draws on.
 */
#include "game/responsive/ResponsiveLayoutElement.h"

#include "engine/core/log.h"

bool ResponsiveLayoutElement::capture() {
    m_layoutElementComponent = getComponent<engine::LayoutElement>();
    const engine::LayoutElement* e = m_layoutElementComponent.get();
    if (!e) {
        engine::debugLog("<b><color=purple>Responsive:</color> There is not Layout Element in this object</b>");
        return false;
    }
    // Only the values are copied; the _change flags of the primary record are left as they were.
    NewParameters& p = m_primaryOrientationParameters;
    p._ignoreLayout = e->ignoreLayout;
    p._minWidth = e->minWidth;
    p._minHeight = e->minHeight;
    p._preferredWidth = e->preferredWidth;
    p._preferredHeight = e->preferredHeight;
    p._flexibleWidth = e->flexibleWidth;
    p._flexibleHeight = e->flexibleHeight;
    p._layoutPriority = e->layoutPriority;
    return true;
}

void ResponsiveLayoutElement::UpdateUI() {
    // The Adjust methods dereference the handle unchecked, so this test guards them all.
    if (!m_layoutElementComponent) return;
    chooseRecord();
    using P = NewParameters;
    // Each call pairs a flag with its own value; a mismatched pair of the same types would still
    // compile.
    AdjustIgnoreLayout(value(&P::_changeIgnoreLayout, &P::_ignoreLayout));
    AdjustMinWidth(value(&P::_changeMinWidth, &P::_minWidth));
    AdjustMinHeight(value(&P::_changeMinHeight, &P::_minHeight));
    AdjustPreferredWidth(value(&P::_changePreferredWidth, &P::_preferredWidth));
    AdjustPreferredHeight(value(&P::_changePreferredHeight, &P::_preferredHeight));
    AdjustFlexibleWidth(value(&P::_changeFlexibleWidth, &P::_flexibleWidth));
    AdjustFlexibleHeight(value(&P::_changeFlexibleHeight, &P::_flexibleHeight));
    AdjustLayoutPriority(value(&P::_changeLayoutPriority, &P::_layoutPriority));
}
