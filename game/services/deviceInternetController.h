// The internet monitor: probes the configured address every CheckTime real seconds and counts
// the device as online while the probe answers without an error. On a change to online it
// first fetches the server's date, then sets lastState and raises InternetStateChange, so
// nobody sees the device online before TimeManager::currentTime is set.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/real_clock.h"
#include "engine/core/task.h"
#include "engine/net/http_client.h"

class deviceInternetController : public engine::Component {
public:
    static inline engine::Handle<deviceInternetController> instance;
    static inline engine::Event<> InternetStateChange;  // raised when lastState changes
    static inline engine::Event<> NotifySpeed;          // raised after every successful probe
    engine::Event<> InternetNeededOnActivity;           // an activity needs the internet, and it is off

    bool lastState = false;  // online; read directly by the first screen and the date

    bool IsOnline() const { return lastState; }
    // True when `needs` is false or the device is online; otherwise raises InternetNeededOnActivity.
    bool ActivityNeedAndHasInternet(bool needs);
    void NotifyInternetSpeed(const engine::HttpRequest& request, engine::RealTimePoint before, engine::RealTimePoint after);
    // The first probe, and the date fetch it led to, have answered; always true when nothing is
    // probed. The first screen waits for it (for a short while).
    bool hasAnswered() const { return answered_; }

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Task StateCheck();
    void announce(bool online, const engine::HttpResponse& probe);

    float CheckTime = 5.0f;  // real seconds from the end of one probe to the start of the next
    std::string probeUrl_;
    bool answered_ = true;
};
