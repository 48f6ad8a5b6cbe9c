// Sets the process's time zone for one scope and puts the old one back. On the desktop it is
// TZ as a POSIX rule, so the tests need no time-zone database; in the browser build, run under
// node, the C library asks JavaScript's Date, which follows node's TZ by its IANA name.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace testing_support {

struct Zone {
    const char* posix;
    const char* iana;
};

inline constexpr Zone kUtc{"UTC0", "UTC"};
inline constexpr Zone kBerlin{"CET-1CEST,M3.5.0,M10.5.0/3", "Europe/Berlin"};
inline constexpr Zone kNewYork{"EST5EDT,M3.2.0,M11.1.0", "America/New_York"};
inline constexpr Zone kTokyo{"JST-9", "Asia/Tokyo"};

class TimeZone {
public:
    explicit TimeZone(const Zone& zone) {
#ifdef __EMSCRIPTEN__
        // JavaScript, which clang-format would rewrite as C++:
        // clang-format off
        EM_ASM({
            Module.oldZone = process.env.TZ;
            process.env.TZ = UTF8ToString($0);
        }, zone.iana);
        // clang-format on
#else
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone.posix, 1);
        tzset();
#endif
    }
    ~TimeZone() {
#ifdef __EMSCRIPTEN__
        // JavaScript, which clang-format would rewrite as C++:
        // clang-format off
        EM_ASM({
            if (Module.oldZone === undefined) delete process.env.TZ;
            else process.env.TZ = Module.oldZone;
        });
        // clang-format on
#else
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
#endif
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
#ifndef __EMSCRIPTEN__
    std::optional<std::string> old_;  // TZ as it was before the scope, if it was set
#endif
};

}  // namespace testing_support
