// The dimmed backdrop behind the menu panels and the daily reward.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class PanelsBackground : public engine::Component {
public:
    engine::Handle<engine::SceneNode> m_PanelsBackground;

    void ScreenChange();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::ListenerId screenChangeListener_ = 0;
};
