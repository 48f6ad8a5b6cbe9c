// Reads one address may make in a minute, counted in this process: a read served from the
// cache costs Redis nothing, and counting it there would cost a command. Behind a balancer
// that spreads one client over N instances, the client gets N times the allowance.
#pragma once

#include "server/scores/boards.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

class ReadLimit {
public:
    explicit ReadLimit(long long perMinute) : perMinute_(perMinute) {}

    // Counts a read; 0 when allowed, otherwise the seconds until the window opens again.
    int hit(const std::string& address, Clock::time_point now);

private:
    const long long perMinute_;
    std::mutex mutex_;
    long long window_ = -1;
    std::unordered_map<std::string, long long> counts_;  // this window's, so at most a minute of addresses
};

}  // namespace scores
