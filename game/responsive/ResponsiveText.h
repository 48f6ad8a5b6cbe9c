// Re-tunes a label's font size per screen class and orientation: ResponsiveText on a plain
// label (whole sizes), ResponsiveTextMeshPro on a rich one. A label that fits its text (best
// fit) takes the size as its largest: it still shrinks to fit, never grows past it.
#pragma once

#include "engine/ui/text_label.h"
#include "game/responsive/ResponsiveMember.h"

template <class Size>
struct ResponsiveTextParameters {
    bool changeFontSize = false;
    Size fontSize = 0;
};

template <class Label, class Size>
class ResponsiveLabel : public ResponsiveMember<ResponsiveTextParameters<Size>> {
public:
    engine::Handle<engine::TextLabel> m_textComponent;

    void UpdateUI() override;
    void AdjustFontSize(Size size);

protected:
    bool capture() override;
};

using ResponsiveText = ResponsiveLabel<engine::TextLabel, int>;
using ResponsiveTextMeshPro = ResponsiveLabel<engine::RichTextLabel, float>;
