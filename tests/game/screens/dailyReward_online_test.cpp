// The whole game online against the loopback test server, over real HTTP: the first start
// opens the daily reward, a claim is paid and saved, and a restart on the server's next day
// offers and pays the next reward.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/net/curl_http_client.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/progress/TimeManager.h"
#include "game/progress/gameDataController.h"
#include "game/progress/gameDataFile.h"
#include "game/services/onlineAddresses.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_http_server.h"

namespace {

constexpr const char* kClaim = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";
constexpr const char* kWeek = "UI_spaceOverlay/MenuPanels/DailyReward/Week";

// One run of the game, as the app boots it, online through the loopback server.
class GameRun {
public:
    GameRun(const std::filesystem::path& dataFolder, const testing_support::TestHttpServer& server, const std::string& date)
        : engine_({.seed = 7, .echoLog = false, .dataFolder = dataFolder}),
          ui_(engine_),
          http_(engine_),
          addresses_{server.url("/"), server.url("/at/" + date)} {
        engine_.setService<onlineAddresses>(&addresses_);
        content::registerScenes(engine_);
        engine_.loadScene(content::kGameSceneName);
        // Real time passes while the loopback server answers; the first screen waits for it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (state() == states::loading_Scr && std::chrono::steady_clock::now() < deadline) {
            engine_.runFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~GameRun() {
        engine_.shutdown();
        engine_.setService<onlineAddresses>(nullptr);
        TimeManager::currentTime = {};
    }

    static states state() { return gameController::instance ? gameController::instance->currentState : states::loading_Scr; }
    // Taps the reward on offer, then the pop-up's "Claim".
    void claim(int index) {
        engine::SceneNode& reward = engine_.activeScene()->find(kWeek)->child(static_cast<std::size_t>(index));
        EXPECT_TRUE(ui_.tap(reward.find("Button")).hit());
        for (int i = 0; i < 30; ++i) engine_.runFrame(1.0f / 60.0f);  // the pop-up comes up
        EXPECT_TRUE(ui_.tap(kClaim).hit());
        for (int i = 0; i < 60; ++i) engine_.runFrame(1.0f / 60.0f);
    }

private:
    engine::Engine engine_;
    engine::UiSystem ui_;
    engine::CurlHttpClient http_;
    onlineAddresses addresses_;
};

TEST(DailyRewardOnline, ClaimOneDayAndTheNextOverRealHttp) {
    testing_support::TestHttpServer server;
    testing_support::TempFolder data;
    const auto file = gameDataPath(data.path());
    {
        GameRun run(data.path(), server, "2026-12-08T09:30:00Z");
        ASSERT_EQ(GameRun::state(), states::dailyReward_Scr);
        run.claim(0);
        EXPECT_EQ(GameRun::state(), states::home_Scr);
    }
    auto first = loadGameDataFile(file);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value().getRewardsClaimed(), 1);
    EXPECT_EQ(first.value().getPlayerWallet(), 10);
    const engine::DotNetDateTime firstClaim = first.value().getLastDailyRewardDate();
    EXPECT_EQ(firstClaim.kind, engine::DateTimeKind::Local);

    {
        GameRun sameDay(data.path(), server, "2026-12-08T20:00:00Z");
        EXPECT_EQ(GameRun::state(), states::home_Scr) << "less than a day later";
    }
    {
        GameRun nextDay(data.path(), server, "2026-12-09T09:30:00Z");
        ASSERT_EQ(GameRun::state(), states::dailyReward_Scr);
        nextDay.claim(1);
    }
    auto second = loadGameDataFile(file);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value().getRewardsClaimed(), 2);
    EXPECT_EQ(second.value().getPlayerWallet(), 30);
    EXPECT_EQ(second.value().getLastDailyRewardDate().ticks - firstClaim.ticks, 24LL * 3'600 * 10'000'000);
    EXPECT_GE(server.hitCount("/"), 3) << "each run probed";
    EXPECT_EQ(server.hitCount("/at/2026-12-09T09:30:00Z"), 1) << "the date is asked once, when the game comes online";
}

}  // namespace
