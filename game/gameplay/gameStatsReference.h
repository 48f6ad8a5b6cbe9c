// The debug readout of the combo values, rewritten every frame. It shows only when the app
// registers a DebugOverlay service with `shown` set (the --debug-overlay flag); otherwise its
// node is switched off when created and stays off.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text_label.h"

// An engine service the app registers (engine.setService<DebugOverlay>(&overlay)) when
// debugging readouts are wanted on screen.
struct DebugOverlay {
    bool shown = false;
};

class gameStatsReference : public engine::Component {
public:
    engine::Handle<engine::TextLabel> m_comboValue;
    engine::Handle<engine::TextLabel> m_comboIncreaseValue;
    engine::Handle<engine::TextLabel> m_comboDecreaseVelocity;

protected:
    void onCreate() override;
    void onUpdate() override;
};
