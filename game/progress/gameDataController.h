// The live persistent values. For now a stand-in with the values the screen flow reads;
// saving only counts the request.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/serial/dotnet_date_time.h"
#include "game/ui/ExtensionMethods.h"

class gameDataController : public engine::Component {
public:
    static inline engine::Handle<gameDataController> instance;

    std::int32_t lastPlayedGameVersion = 0;
    std::int32_t wallet = 0;
    engine::DotNetDateTime lastDailyRewardDate;

    int saveCount = 0;
    void save(bool main, bool stats, bool store, bool settingsAndDateControl) {
        if (main || stats || store || settingsAndDateControl) ++saveCount;
    }

protected:
    void onCreate() override { ExtensionMethods::makeSingleton(this, instance, node()); }
};
