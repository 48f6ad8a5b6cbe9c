// Keeps its node sized to the room its siblings leave in the parent: at the end of every frame
// its width (unless it stretches across) becomes the parent's width less its siblings' widths,
// and likewise its height; hidden siblings count too. A crowded parent leaves it no room (0),
// never a negative size.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_rect.h"

class uiFitOnEmptySpace : public engine::Component {
public:
    engine::Handle<engine::LayoutRect> _ParentRectransform;
    engine::Handle<engine::LayoutRect> _ThisRectransform;
    float _SiblingsTotalWidth = 0.0f;
    float _SiblingsTotalHeight = 0.0f;

    void _SetSize();

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    engine::Task SetSizeRoutine();
};
