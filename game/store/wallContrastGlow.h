// The soft light patch behind a text over the kitchen wall (the logo, the points). On a dark
// wallpaper its text turns white (wallContrastText), and a light patch would wash it out, so
// the patch turns dark too; on a light wallpaper it takes its designed colour again. The
// designed colour is read when the component is created; the scene sets the dark one.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"

class wallContrastGlow : public engine::Component {
public:
    engine::Handle<engine::Graphic> _glow;  // the image on the same node, found when created
    glm::vec4 _originalColor{1.0f};
    glm::vec4 _contrastColor{0.0f, 0.0f, 0.0f, 0.5f};

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void _wallUpdated();

    engine::ListenerId wallListener_ = 0;
};
