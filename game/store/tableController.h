// Builds the kitchen table. For now a stand-in: the table is ready as soon as it is asked for.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class tableController : public engine::Component {
public:
    static inline engine::Event<> tableReady;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::ListenerId loadListener_ = 0;
};
