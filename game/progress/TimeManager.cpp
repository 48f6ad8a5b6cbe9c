/*
 * Obtains the date from a web answer and publishes it in the static currentTime. _checkTime only
 * starts the request; its caller waits for the end and then hands the finished request to
 * takeDate. There the transport error, status, header, parsing and range are checked in turn, and
 * currentTime is written only after the last check passes.
 */
#include "game/progress/TimeManager.h"

#include <chrono>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_date.h"
#include "engine/serial/local_time.h"
#include "game/services/onlineAddresses.h"
#include "game/ui/ExtensionMethods.h"

namespace {

using namespace std::chrono;
// Days widened before they become seconds: the browser build counts days in a 32-bit int.
const std::int64_t kEarliestSeconds = std::int64_t{sys_days(2020y / January / 1).time_since_epoch().count()} * 86'400;
// An exclusive bound: the last second of 2200 is accepted, the first of 2201 is not.
const std::int64_t kLatestSeconds = std::int64_t{sys_days(2201y / January / 1).time_since_epoch().count()} * 86'400;

// Formats a date for the log. Rounding down to the day keeps the remainder between 0 and 86,399
// even before 1970. For example, 90,061 seconds is day 1 with 3,661 left, shown as 1970-01-02
// 01:01:01.
std::string localText(const engine::DotNetDateTime& date) {
    const std::int64_t seconds = (date.ticks - engine::kUnixEpochTicks) / engine::kTicksPerSecond;
    const sys_days day = floor<days>(sys_seconds{std::chrono::seconds(seconds)});
    const year_month_day civil{day};
    const std::int64_t secondOfDay = seconds - day.time_since_epoch().count() * 86'400;
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(civil.year()),
                  static_cast<unsigned>(civil.month()), static_cast<unsigned>(civil.day()),
                  static_cast<int>(secondOfDay / 3'600), static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    return text;
}

}  // namespace

void TimeManager::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    // Without the service the address stays empty and _checkTime returns null.
    if (const onlineAddresses* addresses = engine().service<onlineAddresses>()) url = addresses->dateUrl;
}

std::shared_ptr<engine::HttpRequest> TimeManager::_checkTime() {
    engine::HttpClient* http = engine().service<engine::HttpClient>();
    if (url.empty() || !http) return nullptr;
    return http->get(url);
}

void TimeManager::takeDate(const engine::HttpRequest& request) {
    const engine::HttpResponse& response = request.response();
    // Returns nothing, so "return refuse(...)" logs the reason and leaves takeDate in one step,
    // with currentTime untouched.
    const auto refuse = [&](const std::string& why) {
        engine::debugLog("<color=orange>[date] refused</color> from " + request.url() + ": " + why);
    };
    if (!response.error.empty()) return refuse(response.error);
    if (!response.succeeded()) return refuse("status " + std::to_string(response.status));
    const std::optional<std::string> header = response.header("date");
    if (!header) return refuse("the answer has no \"date\" header");
    const engine::HttpDate parsed = engine::parseHttpDate(*header);
    if (!parsed.unixSeconds) return refuse("\"" + *header + "\": " + parsed.refusal);
    // Compared in UTC, before the shift to local time, so the same answer is judged alike in every
    // time zone.
    if (*parsed.unixSeconds < kEarliestSeconds || *parsed.unixSeconds >= kLatestSeconds)
        return refuse("\"" + *header + "\": outside the years 2020 to 2200");
    currentTime = engine::localTimeFromUnix(*parsed.unixSeconds);
    engine::debugLog("<color=green>[date] taken</color> from " + request.url() + ": \"" + *header + "\", local time " +
                     localText(currentTime));
}
