/*
 * Sets the rectangle's width and height from the preferred sizes its node reports, one axis at a
 * time.
 */
#include "engine/ui/size_fitter.h"

#include "engine/ui/layout_rect.h"
#include "engine/ui/layout_sizes.h"

namespace engine {

void SizeFitter::fit() {
    if (!enabled()) return;
    ++fitCount_;
    fitAxis(0);
    fitAxis(1);
}

void SizeFitter::fitAxis(int axis) {
    // Checked here as well as in fit(), because the layout pass calls this directly.
    if (!enabled() || !(axis == 0 ? fitWidth : fitHeight)) return;
    auto* rect = getComponent<LayoutRect>();
    if (!rect) return;
    const float preferred = layoutSizesOf(node(), axis).preferred;
    if (axis == 0) rect->setWidth(preferred);
    else rect->setHeight(preferred);
}

}  // namespace engine
