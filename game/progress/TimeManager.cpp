/*
 * Fetches a web server's answer and turns its "date" header into the shared current time. Starting
 * a fetch only hands back the request; the caller passes it to takeDate once it has finished. The
 * checks there run from transport error to status, header, parsing and range, and the first that
 * fails logs its reason and leaves the stored time as it was.
 */
#include "game/progress/TimeManager.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_date.h"
#include "engine/serial/local_time.h"
#include "game/services/onlineAddresses.h"
#include "game/ui/ExtensionMethods.h"

namespace {

// The lower bound is accepted and the upper one is not: the last second of 2200 passes, 2201-01-01
// 00:00:00 UTC does not.
constexpr std::int64_t kEarliestSeconds = engine::daysFromCivil({2020, 1, 1}) * engine::kSecondsPerDay;
constexpr std::int64_t kLatestSeconds = engine::daysFromCivil({2201, 1, 1}) * engine::kSecondsPerDay;

std::string localText(const engine::DotNetDateTime& date) {
    const engine::CivilTime civil = engine::civilTimeOf(date);
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(civil.date.year), civil.date.month,
                  civil.date.day, civil.hour, civil.minute, civil.second);
    return text;
}

}  // namespace

void TimeManager::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    // Without the service url stays empty, and _checkTime then returns null.
    if (const onlineAddresses* addresses = engine().service<onlineAddresses>()) url = addresses->dateUrl;
}

std::shared_ptr<engine::HttpRequest> TimeManager::_checkTime() {
    engine::HttpClient* http = engine().service<engine::HttpClient>();
    if (url.empty() || !http) return nullptr;
    return http->get(url);
}

void TimeManager::takeDate(const engine::HttpRequest& request) {
    const engine::HttpResponse& response = request.response();
    const auto refuse = [&](const std::string& why) {
        engine::debugLog("<color=orange>[date] refused</color> from " + request.url() + ": " + why);
    };
    if (!response.error.empty()) return refuse(response.error);
    if (!response.succeeded()) return refuse("status " + std::to_string(response.status));
    const std::optional<std::string> header = response.header("date");
    if (!header) return refuse("the answer has no \"date\" header");
    const engine::HttpDate parsed = engine::parseHttpDate(*header);
    if (!parsed.unixSeconds) return refuse("\"" + *header + "\": " + parsed.refusal);
    // The range is checked in UTC, before the conversion, so 2020-01-01 00:00:00 UTC passes and is
    // stored as 2019-12-31 19:00 on a device five hours behind.
    if (*parsed.unixSeconds < kEarliestSeconds || *parsed.unixSeconds >= kLatestSeconds)
        return refuse("\"" + *header + "\": outside the years 2020 to 2200");
    currentTime = engine::localTimeFromUnix(*parsed.unixSeconds);
    engine::debugLog("<color=green>[date] taken</color> from " + request.url() + ": \"" + *header + "\", local time " +
                     localText(currentTime));
}
