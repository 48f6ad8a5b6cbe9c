// One line on the log when Redis goes away and one when it is back. Handlers report the
// failures they meet; while Redis is away, a probe of this log's own decides when it is back,
// so a request that never reached Redis (a refused body, a cached read) never claims it is.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace scores {

class OutageLog {
public:
    // `probe` throws while Redis is away; it runs every `interval` during an outage, never otherwise.
    OutageLog(std::function<void()> probe, std::chrono::milliseconds interval);
    ~OutageLog();
    OutageLog(const OutageLog&) = delete;
    OutageLog& operator=(const OutageLog&) = delete;

    void failed(const std::string& why);  // from any thread

private:
    void watch();

    const std::function<void()> probe_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool down_ = false;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace scores
