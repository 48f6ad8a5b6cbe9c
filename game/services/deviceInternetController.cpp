/*
 * Watches the connection with one endless task that probes, announces a change and pauses. The
 * task starts only if onCreate() found both an address and an HTTP client. Waits are spread over
 * frames, so the game keeps running, and anything that may vanish meanwhile is looked up again
 * afterwards.
 */
#include "game/services/deviceInternetController.h"

#include <chrono>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/progress/TimeManager.h"
#include "game/services/onlineAddresses.h"
#include "game/ui/ExtensionMethods.h"

namespace {

std::string describe(const engine::HttpResponse& response) {
    return response.error.empty() ? "status " + std::to_string(response.status) : response.error;
}

}  // namespace

void deviceInternetController::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    if (const onlineAddresses* addresses = engine().service<onlineAddresses>(); addresses && engine().service<engine::HttpClient>())
        probeUrl_ = addresses->probeUrl;
    // With nothing to probe the answer counts as given, so a screen waiting on hasAnswered() is
    // not held up.
    answered_ = probeUrl_.empty();
}

void deviceInternetController::onStart() {
    if (!probeUrl_.empty()) startTask(StateCheck());
}

bool deviceInternetController::ActivityNeedAndHasInternet(bool needs) {
    if (!needs || lastState) return true;
    InternetNeededOnActivity.raise();
    return false;
}

void deviceInternetController::NotifyInternetSpeed(const engine::HttpRequest&, engine::RealTimePoint, engine::RealTimePoint) {
    if (NotifySpeed.hasListeners()) NotifySpeed.raise();
}

engine::Task deviceInternetController::StateCheck() {
    for (;;) {
        engine::HttpClient* http = engine().service<engine::HttpClient>();
        // The client is fetched anew for each probe; once it is gone the task ends and lastState
        // keeps its last value.
        if (!http) co_return;
        const engine::RealTimePoint before = engine::realNow(engine());
        std::shared_ptr<engine::HttpRequest> probe = http->get(probeUrl_);
        while (!probe->isDone()) co_await engine::nextFrame();
        const bool online = probe->response().succeeded();
        if (online) NotifyInternetSpeed(*probe, before, engine::realNow(engine()));
        // lastState starts as false, so a first probe that fails announces nothing, while a first
        // success does.
        if (online != lastState) {
            // The date comes first, so that every listener of the change finds it set.
            std::shared_ptr<engine::HttpRequest> date;
            if (online && TimeManager::instance) date = TimeManager::instance->_checkTime();
            while (date && !date->isDone()) co_await engine::nextFrame();
            // TimeManager is checked again because it may have been destroyed during the frames
            // spent waiting for the date.
            if (date && TimeManager::instance) TimeManager::instance->takeDate(*date);
            announce(online, probe->response());
        }
        probe.reset();
        // Set after a failed probe too, and only once the date fetch and the announcement are
        // over.
        answered_ = true;
        // The pause counts from here: a probe begun at 0 s whose date arrives at 1.2 s is followed
        // by the next at about 6.2 s.
        const auto next = engine::realNow(engine()) +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(CheckTime));
        while (engine::realNow(engine()) < next) co_await engine::nextFrame();
    }
}

void deviceInternetController::announce(bool online, const engine::HttpResponse& probe) {
    engine::debugLog(online ? "<color=green>[internet] online</color>: " + probeUrl_ + " answered with " + describe(probe)
                            : "<color=orange>[internet] offline</color>: " + probeUrl_ + ": " + describe(probe));
    // Stored before the event is raised, so a listener that reads lastState or IsOnline() gets the
    // new value.
    lastState = online;
    if (InternetStateChange.hasListeners()) InternetStateChange.raise();
}
