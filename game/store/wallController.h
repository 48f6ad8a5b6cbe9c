// Builds the kitchen wall and applies the chosen wallpaper.
// For now a stand-in: the wall is ready as soon as it is asked for.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class wallController : public engine::Component {
public:
    static inline engine::Event<> wallReady;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::ListenerId loadListener_ = 0;
};
