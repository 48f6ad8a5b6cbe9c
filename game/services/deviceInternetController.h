// The internet monitor. For now a stand-in that reports offline, as these machines are.
#pragma once

#include "engine/core/component.h"

class deviceInternetController : public engine::Component {
public:
    static inline engine::Handle<deviceInternetController> instance;
    bool lastState = false;
};
