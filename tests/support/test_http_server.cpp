/*
 * Runs an httplib server on its own thread and answers GET and POST through one handler, which
 * logs the request, looks up its scripted answer, waits out any delay, then fills in status, date
 * and body. The script, the log and the stopping flag are shared by the test's thread and the
 * handlers, so one mutex guards them. Handlers wait on a condition variable under that mutex,
 * which lets the destructor wake them early.
 */
#include "tests/support/test_http_server.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <httplib.h>

namespace testing_support {
namespace {

// "/at/2026-12-07T09:30:00Z": that instant; nullopt for any other path.
std::optional<std::chrono::system_clock::time_point> instantInPath(const std::string& path) {
    std::tm fields{};
    char zone = 0;
    int consumed = 0;
    // %n does not count towards sscanf's result, so 7 means six numbers and the zone letter.
    // Comparing the consumed length rejects trailing text: "/at/2026-12-07T09:30:00Zx" consumes 24
    // of 25 characters.
    if (std::sscanf(path.c_str(), "/at/%4d-%2d-%2dT%2d:%2d:%2d%c%n", &fields.tm_year, &fields.tm_mon, &fields.tm_mday, &fields.tm_hour,
                    &fields.tm_min, &fields.tm_sec, &zone, &consumed) != 7 ||
        zone != 'Z' || static_cast<std::size_t>(consumed) != path.size())
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    return std::chrono::system_clock::from_time_t(timegm(&fields));
}

// "/status/503": that status; 0 for any other path.
int statusInPath(const std::string& path) {
    int status = 0;
    int consumed = 0;
    // %3d stops after three characters, so "/status/5030" consumes 11 of 12 and gives 0.
    if (std::sscanf(path.c_str(), "/status/%3d%n", &status, &consumed) != 1 || static_cast<std::size_t>(consumed) != path.size()) return 0;
    return status >= 100 && status <= 599 ? status : 0;
}

}  // namespace

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        // answerFor locks the mutex itself and returns a copy, so it must run before the lock
        // below is taken.
        const Answer answer = answerFor(request.path);
        {
            std::unique_lock lock(mutex_);
            if (answer.behaviour == Behaviour::Hang) {
                // Waiting releases the mutex, so other requests and the test's own calls go on
                // meanwhile.
                released_.wait(lock, [this] { return stopping_; });
                return;
            }
            released_.wait_for(lock, answer.delay, [this] { return stopping_; });
        }
        const int statusAsked = statusInPath(request.path);
        response.status = statusAsked ? statusAsked : answer.status;
        if (answer.date) {
            const auto instant = instantInPath(request.path).value_or(std::chrono::system_clock::now());
            response.set_header("Date", answer.date->empty() ? httpDate(instant) : *answer.date);
        }
        if (answer.behaviour == Behaviour::Drop) {
            // Headers promise a body that never comes: the connection closes mid-answer.
            response.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (!answer.body.empty()) response.set_content(answer.body, "application/json");
        else response.set_content(answer.bodyBytes ? std::string(answer.bodyBytes, 'x') : "stackorama test server\n", "text/plain");
    };
    server_->Get(".*", serve);
    server_->Post(".*", serve);
    // Binding here, before the thread starts, makes the port known to url() and lets a failure
    // throw with no thread left to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    // The loop below holds the constructor until the server runs, so a test can send requests at
    // once.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
    {
        // Set under the mutex so that a handler about to wait cannot miss the wake-up; the
        // handlers must return before the join can finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    thread_.join();
}

std::string TestHttpServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

void TestHttpServer::answer(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    byPath_[path] = std::move(answer);
}

void TestHttpServer::answerAll(Answer answer) {
    std::lock_guard lock(mutex_);
    everyPath_ = std::move(answer);
}

std::vector<TestHttpServer::Hit> TestHttpServer::hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}

int TestHttpServer::hitCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Hit& hit : hits_) count += hit.path == path;
    return count;
}

TestHttpServer::Answer TestHttpServer::answerFor(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Logged before any delay or hang, so unanswered requests count as hits too.
    hits_.push_back({path, std::chrono::steady_clock::now()});
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? everyPath_ : it->second;
}

std::string TestHttpServer::httpDate(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Fixed English names, because strftime's would follow the locale.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday, kMonths[utc.tm_mon],
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace testing_support
