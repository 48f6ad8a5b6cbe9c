// The current date as a web server reports it in its "date" header, in the device's local
// time. The internet monitor asks for it when the device comes online, before it says so
// (deviceInternetController::StateCheck).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/net/http_client.h"
#include "engine/serial/dotnet_date_time.h"

class TimeManager : public engine::Component {
public:
    static inline engine::Handle<TimeManager> instance;
    // The minimum date until the first date is taken; changes only when one is.
    static inline engine::DotNetDateTime currentTime;

    // Starts a date fetch; null when no date address is set or nothing can fetch.
    std::shared_ptr<engine::HttpRequest> _checkTime();
    // Takes the date of a finished fetch into currentTime, or logs why it is refused. Dates
    // outside 2020 to 2200 are no clock's and are refused.
    void takeDate(const engine::HttpRequest& request);

protected:
    void onCreate() override;

private:
    std::string url;
};
