// The internet monitor with a scripted HTTP service and a hand-moved real clock: the changes
// it announces, the date it fetches first, and its pace in real seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "game/progress/TimeManager.h"
#include "game/services/deviceInternetController.h"
#include "game/services/onlineAddresses.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scripted_http.h"

namespace {

using testing_support::ScriptedHttpClient;

constexpr const char* kProbe = "https://probe.test/";
// The scripted client answers by address, so the two differ to tell a probe from a date request.
constexpr const char* kDate = "https://date.test/";

class InternetMonitor : public testing_support::EngineFixture {
protected:
    // Built on the base class's engine, which exists before these members and outlives them.
    ScriptedHttpClient http{engine};
    testing_support::ManualClock clock{engine};
    onlineAddresses addresses{kProbe, kDate};
    engine::ListenerId listener = 0;
    // What each listener of a change saw: the state and the date at that moment.
    std::vector<std::pair<bool, engine::DotNetDateTime>> changes;

    // Both are read afresh at each request, so a test changes them between probes to steer the
    // next answer.
    bool probeOnline = false;
    std::optional<std::string> serverDate = "Mon, 07 Dec 2026 09:30:00 GMT";

    void SetUp() override {
        // The date is static and would carry over from one test to the next, so it is cleared here
        // and again in TearDown.
        TimeManager::currentTime = {};
        engine.setService<onlineAddresses>(&addresses);
        http.respond = [this](const std::string& url) -> std::optional<engine::HttpResponse> {
            if (url == kDate) return ScriptedHttpClient::answer(200, serverDate);
            // noAnswer() is a finished request that failed, which counts as offline. Returning
            // nullopt instead would leave the request waiting.
            return probeOnline ? ScriptedHttpClient::answer(200) : ScriptedHttpClient::noAnswer();
        };
        // Copies the date during the announcement itself. Read after the frame, it could not show
        // that the date was set before the listeners ran.
        listener = deviceInternetController::InternetStateChange.add(
            [this] { changes.emplace_back(deviceInternetController::instance->lastState, TimeManager::currentTime); });
    }
    void TearDown() override {
        // The event is static while the listener captures this fixture, so it must be gone before
        // the fixture is destroyed. The addresses stay registered until the base class has torn
        // down.
        deviceInternetController::InternetStateChange.remove(listener);
        EngineFixture::TearDown();
        engine.setService<onlineAddresses>(nullptr);
        TimeManager::currentTime = {};
    }
    // Three frames are enough for the first probe to be sent and answered, so each test begins
    // with one probe already counted.
    deviceInternetController& start() {
        engine::SceneNode& services = engine.activeScene()->createNode("services");
        services.addComponent<TimeManager>();
        auto& monitor = services.addComponent<deviceInternetController>();
        stepFrames(3);
        return monitor;
    }
    // One more probe: CheckTime real seconds pass, then a few frames.
    void nextProbe() {
        clock.advance(5.0);
        stepFrames(3);
    }
    int internetLines() const {
        int count = 0;
        // Adds one for each line that holds the tag, as the comparison converts to 0 or 1.
        for (const std::string& line : log().lines()) count += line.find("[internet]") != std::string::npos;
        return count;
    }
};

TEST_F(InternetMonitor, OfflineNeverAnnouncesAChange) {
    deviceInternetController& monitor = start();
    for (int i = 0; i < 5; ++i) nextProbe();
    // One probe from start() and five from the loop.
    EXPECT_EQ(http.askedCount(kProbe), 6);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(monitor.IsOnline());
    // Offline is an answer too: whoever waits for the first result is let go without any change
    // being announced.
    EXPECT_TRUE(monitor.hasAnswered());
    EXPECT_EQ(http.askedCount(kDate), 0);
    EXPECT_EQ(internetLines(), 0);
}

TEST_F(InternetMonitor, OnlineAtStartAnnouncesOnceWithTheDateAlreadySet) {
    probeOnline = true;
    deviceInternetController& monitor = start();
    for (int i = 0; i < 4; ++i) nextProbe();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].first);
    // The header is in GMT, yet the date is kept as local time.
    EXPECT_EQ(changes[0].second.kind, engine::DateTimeKind::Local);
    EXPECT_NE(changes[0].second.ticks, 0) << "the listener found the date set";
    EXPECT_TRUE(monitor.IsOnline());
    EXPECT_EQ(http.askedCount(kDate), 1) << "the date is fetched once, when the device comes online";
    EXPECT_EQ(internetLines(), 1);
    EXPECT_TRUE(logged("[date] taken"));
}

TEST_F(InternetMonitor, AnErrorStatusCountsAsOffline) {
    // Replaces the fixture's answers for every address. The server does respond, so this differs
    // from a request that fails.
    http.respond = [](const std::string&) { return std::optional(ScriptedHttpClient::answer(503)); };
    start();
    nextProbe();
    EXPECT_TRUE(changes.empty());
}

TEST_F(InternetMonitor, FlappingAnnouncesEveryFlipOnce) {
    // Counted from the offline start, the state flips at the 1st, 3rd, 4th, 5th and 7th entries:
    // five changes, three of them to online.
    const bool pattern[] = {true, true, false, true, false, false, true};
    deviceInternetController& monitor = start();  // the first probe is offline
    int flips = 0;
    bool last = false;
    for (bool online : pattern) {
        probeOnline = online;
        flips += online != last;
        last = online;
        nextProbe();
        EXPECT_EQ(monitor.IsOnline(), online);
    }
    EXPECT_EQ(static_cast<int>(changes.size()), flips);
    // The first change is to online and they alternate from there, so even indexes are online.
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].first, i % 2 == 0);
    EXPECT_EQ(internetLines(), flips);
    EXPECT_EQ(http.askedCount(kDate), 3) << "once per change to online";
}

TEST_F(InternetMonitor, ProbesFollowRealTimeNotFrames) {
    start();
    stepFrames(600);  // ten seconds of game time, no real time
    EXPECT_EQ(http.askedCount(kProbe), 1);
    clock.advance(4.9);
    stepFrames(2);
    EXPECT_EQ(http.askedCount(kProbe), 1);
    // Now 5.1 real seconds have passed since the first probe, just over the interval of 5.
    clock.advance(0.2);
    stepFrames(2);
    EXPECT_EQ(http.askedCount(kProbe), 2);
}

TEST_F(InternetMonitor, TheFirstAnswerWaitsForTheDate) {
    probeOnline = true;
    bool dateAnswers = false;
    http.respond = [&](const std::string& url) -> std::optional<engine::HttpResponse> {
        // The probe gets its 200 while the date request stays open, which holds the monitor
        // between the two steps.
        if (url == kDate && !dateAnswers) return std::nullopt;
        return ScriptedHttpClient::answer(200, serverDate);
    };
    deviceInternetController& monitor = start();
    stepFrames(30);
    EXPECT_FALSE(monitor.hasAnswered());
    EXPECT_FALSE(monitor.IsOnline()) << "nobody sees the device online before the date is set";
    dateAnswers = true;
    stepFrames(2);
    EXPECT_TRUE(monitor.hasAnswered());
    EXPECT_TRUE(monitor.IsOnline());
}

// One header the monitor must turn down, with a piece of the log line that has to explain it.
struct RefusedDate {
    std::optional<std::string> header;
    const char* why;
};

TEST_F(InternetMonitor, ARefusedDateStillAnnouncesOnlineAndKeepsTheDate) {
    // Each header fails for its own reason: 7 December 2026 is a Monday, so "Tue" is wrong, while
    // the 2201 and 2019 dates carry their correct day names and fail on the year alone.
    const RefusedDate cases[] = {
        {std::nullopt, "no \"date\" header"},
        {"Sunday, 06-Nov-94 08:49:37 GMT", "not of the form"},
        {"Tue, 07 Dec 2026 09:30:00 GMT", "day name"},
        {"Mon, 07 Dec 2026 09:30:00 GMT+1", "trailing text"},
        {"Wed, 07 Jan 2201 09:30:00 GMT", "outside the years 2020 to 2200"},
        {"Sat, 07 Dec 2019 09:30:00 GMT", "outside the years 2020 to 2200"},
    };
    deviceInternetController& monitor = start();
    const engine::DotNetDateTime before{638'000'000'000'000'000, engine::DateTimeKind::Local};
    for (const RefusedDate& c : cases) {
        SCOPED_TRACE(c.why);
        // Put back before each case, so an equal value afterwards shows that this refusal left the
        // date alone.
        TimeManager::currentTime = before;
        serverDate = c.header;
        probeOnline = true;
        nextProbe();
        EXPECT_TRUE(monitor.IsOnline());
        EXPECT_EQ(TimeManager::currentTime, before);
        // The last line is the announcement and the one before it the refusal. The size check
        // keeps the index from wrapping around on a short log.
        EXPECT_TRUE(log().lines().size() >= 2 && log().lines()[log().lines().size() - 2].find(c.why) != std::string::npos)
            << "the refusal says why, just before the change is announced";
        // Back to offline, because the date is fetched on a change to online; without this the
        // next case would never ask for its header.
        probeOnline = false;
        nextProbe();
    }
}

TEST_F(InternetMonitor, NoAddressMeansNoProbeAndNothingToWaitFor) {
    // Undoes what SetUp registered, before the monitor exists.
    engine.setService<onlineAddresses>(nullptr);
    deviceInternetController& monitor = start();
    nextProbe();
    EXPECT_TRUE(http.asked.empty());
    EXPECT_TRUE(monitor.hasAnswered());
    // An activity that needs the internet is held back while one that does not may go on.
    EXPECT_FALSE(monitor.ActivityNeedAndHasInternet(true));
    EXPECT_TRUE(monitor.ActivityNeedAndHasInternet(false));
}

}  // namespace
