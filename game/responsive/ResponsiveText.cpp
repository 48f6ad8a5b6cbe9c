/*
 * Reads a label's current size into the primary record in capture(), then has UpdateUI() choose a
 * record and write its size back. Both directions go through sizeOf(), so a best-fit label is read
 * and written at its largest size, another label at its fixed one.
 */
#include "game/responsive/ResponsiveText.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace {

// The node's label of the kind: a plain one is any label that is not rich.
template <class Label>
engine::TextLabel* labelOf(const engine::SceneNode& node) {
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        auto* label = dynamic_cast<engine::TextLabel*>(&node.component(i));
        const bool rich = dynamic_cast<engine::RichTextLabel*>(label) != nullptr;
        // A component that is no label gives null here and is passed over; the first label of the
        // wanted kind wins.
        if (label && rich == std::is_same_v<Label, engine::RichTextLabel>) return label;
    }
    return nullptr;
}

float& sizeOf(engine::TextLabel& label) { return label.bestFit ? label.maxFontSize : label.fontSize; }

}  // namespace

template <class Label, class Size>
bool ResponsiveLabel<Label, Size>::capture() {
    m_textComponent = labelOf<Label>(this->node());
    if (!m_textComponent) {
        engine::debugLog("<b><color=purple>Responsive:</color> There is not text in this object</b>");
        return false;
    }
    const float size = sizeOf(*m_textComponent);
    // Whole sizes are rounded, not cut: 14.6 becomes 15, where a bare cast would give 14.
    this->m_primaryOrientationParameters.fontSize =
        std::is_integral_v<Size> ? static_cast<Size>(std::lround(size)) : static_cast<Size>(size);
    return true;
}

template <class Label, class Size>
void ResponsiveLabel<Label, Size>::UpdateUI() {
    if (!m_textComponent) return;
    this->chooseRecord();
    using P = ResponsiveTextParameters<Size>;
    AdjustFontSize(this->value(&P::changeFontSize, &P::fontSize));
}

template <class Label, class Size>
void ResponsiveLabel<Label, Size>::AdjustFontSize(Size size) {
    sizeOf(*m_textComponent) = static_cast<float>(size);
}

// The member bodies are visible only here, so another label and size pair needs its own line to
// link.
template class ResponsiveLabel<engine::TextLabel, int>;
template class ResponsiveLabel<engine::RichTextLabel, float>;
