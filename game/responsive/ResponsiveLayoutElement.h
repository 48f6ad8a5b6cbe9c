// Re-tunes a layout element per screen class and orientation: whether the layout ignores the
// node, its minimum, preferred and flexible sizes, and its priority.
#pragma once

#include "engine/ui/layout_element.h"
#include "game/responsive/ResponsiveMember.h"

// Each value has its own flag because 0 and false are real settings. With _changeMinWidth true and
// _minWidth 0 the record asks for a minimum width of 0; with the flag false the 0 carries no
// meaning.
struct ResponsiveLayoutElementParameters {
    bool _changeIgnoreLayout = false;
    bool _ignoreLayout = false;
    bool _changeMinWidth = false;
    float _minWidth = 0.0f;
    bool _changeMinHeight = false;
    float _minHeight = 0.0f;
    bool _changePreferredWidth = false;
    float _preferredWidth = 0.0f;
    bool _changePreferredHeight = false;
    float _preferredHeight = 0.0f;
    bool _changeFlexibleWidth = false;
    float _flexibleWidth = 0.0f;
    bool _changeFlexibleHeight = false;
    float _flexibleHeight = 0.0f;
    bool _changeLayoutPriority = false;
    int _layoutPriority = 1;
};

// The record type given to the base is what UpdateUI() addresses through member pointers, so a new
// setting needs a flag and value here, a copy in capture() and a line in UpdateUI().
class ResponsiveLayoutElement : public ResponsiveMember<ResponsiveLayoutElementParameters> {
public:
    // Filled by capture(), and empty when the node has no layout element. The Adjust methods need
    // it set.
    engine::Handle<engine::LayoutElement> m_layoutElementComponent;

    void UpdateUI() override;
    void AdjustIgnoreLayout(bool v) { m_layoutElementComponent->ignoreLayout = v; }
    void AdjustMinWidth(float v) { m_layoutElementComponent->minWidth = v; }
    void AdjustMinHeight(float v) { m_layoutElementComponent->minHeight = v; }
    void AdjustPreferredWidth(float v) { m_layoutElementComponent->preferredWidth = v; }
    void AdjustPreferredHeight(float v) { m_layoutElementComponent->preferredHeight = v; }
    void AdjustFlexibleWidth(float v) { m_layoutElementComponent->flexibleWidth = v; }
    void AdjustFlexibleHeight(float v) { m_layoutElementComponent->flexibleHeight = v; }
    void AdjustLayoutPriority(int v) { m_layoutElementComponent->layoutPriority = v; }

protected:
    bool capture() override;
};
