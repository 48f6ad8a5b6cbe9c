// The current date as a web server reports it. For now a stand-in holding the minimum date.
#pragma once

#include "engine/serial/dotnet_date_time.h"

struct TimeManager {
    static inline engine::DotNetDateTime currentTime;
};
