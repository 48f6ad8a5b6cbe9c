// The HTTP date header: the one accepted form and every refusal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/net/http_date.h"

namespace {

using namespace std::chrono;

// Expected values come from calendar arithmetic independent of the parser: whole days since 1970
// times 86,400, plus the time of day. For 6 Nov 1994 08:49:37 that is 9,075 * 86,400 + 31,777 =
// 784,111,777.
std::int64_t unixOf(sys_days day, int hour, int minute, int second) {
    return day.time_since_epoch().count() * 86'400 + hour * 3'600 + minute * 60 + second;
}

// One header text with its outcome: either a time, or nullopt together with part of the reason
// expected.
struct DateCase {
    const char* text;
    std::optional<std::int64_t> unixSeconds;
    const char* refusal;  // a fragment of the reason
};

TEST(HttpDate, TakesTheOneFormAndRefusesEveryOther) {
    // The refused rows fall into groups by reason. 7 Dec 2026 is a Monday, so "Tue" contradicts
    // its own date. "Fri, 29 Feb 2019" names the weekday of 1 March, so a parser that rolled the
    // day over would wrongly find it consistent. Second 60 is refused like hour 24, and a trailing
    // line break counts as extra text.
    const DateCase cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", unixOf(sys_days(1994y / November / 6), 8, 49, 37), ""},
        {"Mon, 07 Dec 2026 09:30:00 GMT", unixOf(sys_days(2026y / December / 7), 9, 30, 0), ""},
        {"Thu, 29 Feb 2024 23:59:59 GMT", unixOf(sys_days(2024y / February / 29), 23, 59, 59), ""},
        {"mon, 07 DEC 2026 09:30:00 GMT", unixOf(sys_days(2026y / December / 7), 9, 30, 0), ""},  // names in any case
        {"Tue, 07 Dec 2026 09:30:00 GMT", std::nullopt, "day name"},
        {"Fri, 29 Feb 2019 12:00:00 GMT", std::nullopt, "no such date"},
        {"Wed, 31 Apr 2026 12:00:00 GMT", std::nullopt, "no such date"},
        {"Mon, 07 Dec 2026 24:00:00 GMT", std::nullopt, "no such date"},
        {"Mon, 07 Dec 2026 23:59:60 GMT", std::nullopt, "no such date"},
        {"Mon, 00 Dec 2026 09:30:00 GMT", std::nullopt, "no such date"},
        {"Mon, 07 Dec 2026 09:30:00 GMT extra", std::nullopt, "trailing text"},
        {"Mon, 07 Dec 2026 09:30:00 GMT\r\n", std::nullopt, "trailing text"},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt, "not of the form"},  // RFC 850
        {"Sun Nov  6 08:49:37 1994", std::nullopt, "not of the form"},        // asctime
        {"Mon, 7 Dec 2026 09:30:00 GMT", std::nullopt, "not of the form"},
        {"Mon, 07 Dec 2026 09:30:00 UTC", std::nullopt, "not of the form"},
        {"Mon, 07 Dez 2026 09:30:00 GMT", std::nullopt, "not of the form"},
        {"Mon, 07 Dec 2026 9:30:00 GMT", std::nullopt, "not of the form"},
        {"", std::nullopt, "not of the form"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::HttpDate parsed = engine::parseHttpDate(c.text);
        EXPECT_EQ(parsed.unixSeconds, c.unixSeconds);
        // Accepted rows carry an empty fragment, which would be found in any string, so the reason
        // is compared for refused rows only.
        if (!c.unixSeconds) {
            EXPECT_NE(parsed.refusal.find(c.refusal), std::string::npos) << parsed.refusal;
        }
    }
}

}  // namespace
