// A scripted HTTP service, a hand-moved real clock and a set calendar, for tests of the game's
// online side: `respond` says what each address answers (nullopt: no answer yet), and every
// address asked, GET or POST, is kept in order, and every POST's body.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/real_clock.h"
#include "engine/net/http_client.h"

namespace testing_support {

class ScriptedHttpClient final : public engine::HttpClient {
public:
    using Responder = std::function<std::optional<engine::HttpResponse>(const std::string& url)>;

    explicit ScriptedHttpClient(engine::Engine& engine) : HttpClient(engine) {}

    Responder respond = [](const std::string&) { return std::nullopt; };
    std::vector<std::string> asked;
    std::vector<std::string> posted;  // the bodies of the POSTs, in order

    std::shared_ptr<engine::HttpRequest> get(const std::string& url) override {
        asked.push_back(url);
        auto request = std::make_shared<engine::HttpRequest>(url);
        // The queue holds a weak pointer, so a request that its caller lets go of disappears
        // instead of being answered.
        pending_.push_back(request);
        return request;
    }

    std::shared_ptr<engine::HttpRequest> post(const std::string& url, std::string body, engine::HttpHeaders) override {
        posted.push_back(std::move(body));
        return get(url);
    }

    int askedCount(const std::string& url) const {
        int count = 0;
        for (const std::string& a : asked) count += a == url;
        return count;
    }

    static engine::HttpResponse answer(int status, std::optional<std::string> date = std::nullopt) {
        engine::HttpResponse response;
        response.status = status;
        if (date) response.headers.emplace_back("date", *date);
        return response;
    }
    // An answer with a body of that type ("application/json", "text/html").
    static engine::HttpResponse answer(int status, std::string type, std::string body) {
        engine::HttpResponse response = answer(status);
        response.headers.emplace_back("content-type", std::move(type));
        response.body = std::move(body);
        return response;
    }
    static engine::HttpResponse noAnswer(std::string why = "Could not resolve host") {
        engine::HttpResponse response;
        response.error = std::move(why);
        return response;
    }

protected:
    // Asks respond again on every poll for each request still waiting, so a responder can return
    // nullopt at first and an answer later. These repeats do not add to asked, which grows only in
    // get().
    void poll() override {
        std::vector<std::weak_ptr<engine::HttpRequest>> still;
        for (auto& weak : pending_) {
            auto request = weak.lock();
            if (!request) continue;
            if (auto response = respond(request->url())) request->finish(std::move(*response));
            else still.push_back(weak);
        }
        pending_ = std::move(still);
    }

private:
    std::vector<std::weak_ptr<engine::HttpRequest>> pending_;
};

// Registers itself as the engine's real clock while it lives and clears the service when
// destroyed, so the engine must outlive it.
class ManualClock final : public engine::RealClock {
public:
    explicit ManualClock(engine::Engine& engine) : engine_(engine) { engine_.setService<engine::RealClock>(this); }
    ~ManualClock() override { engine_.setService<engine::RealClock>(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    engine::RealTimePoint now() const override { return now_; }
    void advance(double seconds) {
        // The cast is needed because fractional seconds do not convert implicitly to the clock's
        // whole ticks; parts of a tick are cut off.
        now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }

private:
    engine::Engine& engine_;
    engine::RealTimePoint now_{};
};

// The calendar stands at `at` (universal time) for the engine's whole life in the test.
class FixedWallClock final : public engine::WallClock {
public:
    FixedWallClock(engine::Engine& engine, std::chrono::sys_seconds at) : engine_(engine), at_(at) {
        engine_.setService<engine::WallClock>(this);
    }
    ~FixedWallClock() override { engine_.setService<engine::WallClock>(nullptr); }
    FixedWallClock(const FixedWallClock&) = delete;
    FixedWallClock& operator=(const FixedWallClock&) = delete;

    std::chrono::sys_seconds now() const override { return at_; }

private:
    engine::Engine& engine_;
    std::chrono::sys_seconds at_;
};

}  // namespace testing_support
