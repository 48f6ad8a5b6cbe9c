// The settings panel's two sound switches, saved as they are flipped. Reads the saved switches
// when created, so the saved-progress controller must exist and be loaded before it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text_label.h"

class popu_settings : public engine::Component {
public:
    static inline engine::Handle<popu_settings> instance;

    engine::Handle<engine::TextLabel> bgMusicText;
    engine::Handle<engine::TextLabel> effectMusicText;

    void effectMusic();
    void BGMusic();

protected:
    void onCreate() override;

private:
    void showSwitches();
};
