// The store. For now a stand-in that the coin counter can call.
#pragma once

#include "engine/core/component.h"

class gameStoreController : public engine::Component {
public:
    static inline engine::Handle<gameStoreController> instance;
    void updateStoreItemDetailsUI() {}
};
