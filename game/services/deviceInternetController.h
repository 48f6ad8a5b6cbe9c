// The internet monitor. For now a stand-in that reports offline, as these machines are.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class deviceInternetController : public engine::Component {
public:
    static inline engine::Handle<deviceInternetController> instance;
    static inline engine::Event<> InternetStateChange;  // raised when lastState changes
    bool lastState = false;
};
