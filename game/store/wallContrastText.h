// Keeps a text over the kitchen wall readable: white while the wallpaper is a dark one
// (wallController::wallContrast), its designed colour otherwise. Follows every wallpaper
// applied, store previews included, for as long as it exists. Put it on a node with a plain
// TextLabel, a RichTextLabel or both; the designed colour is read when the component is
// created, from the rich label when there are both.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/text_label.h"

class wallContrastText : public engine::Component {
public:
    engine::Handle<engine::TextLabel> _text;             // the plain label, if any
    engine::Handle<engine::RichTextLabel> _textMeshPro;  // the rich label, if any
    glm::vec4 _originalColor{1.0f};

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void _wallUpdated();

    engine::ListenerId wallListener_ = 0;
};
