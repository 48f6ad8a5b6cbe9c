// The bot's flags on the real command line.
#include <gtest/gtest.h>

#include "engine/serial/local_time.h"
#include "game/progress/gameDataFile.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_http_server.h"

TEST(BotFlags, ARoundCountAndASkillOutOfRangeAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--headless", "--bot", "0"}, "stackorama: --bot wants a number of rounds from 1 to 1000000, not '0'"},
        {{"--headless", "--bot", "lots"}, "stackorama: --bot wants a number of rounds from 1 to 1000000, not 'lots'"},
        {{"--headless", "--bot", "3", "--skill", "1.5"}, "stackorama: --skill wants a number from 0 to 1, not '1.5'"},
        {{"--headless", "--bot", "3", "--skill"}, "stackorama: --skill needs a value"},
    };
    for (const Case& k : cases) {
        const testing_support::AppRun run = testing_support::runApp(k.args);
        EXPECT_EQ(run.exitCode, 2) << k.message;
        EXPECT_EQ(run.err.rfind(k.message, 0), 0u) << run.err;
    }
    const testing_support::AppRun help = testing_support::runApp({"--help"});
    EXPECT_NE(help.out.find("--bot ROUNDS"), std::string::npos);
    EXPECT_NE(help.out.find("--skill S"), std::string::npos);
}

// A fresh save online has a daily reward due: the game opens on the reward panel, which only its
// taps leave. The bot claims the reward through the pop-up, as a player does, in each of its
// ways of playing.
TEST(BotFlags, OnlineWithADailyRewardDueTheBotClaimsItAndPlaysItsRounds) {
    const std::vector<std::string> ways[] = {{}, {"--shop"}, {"--watch-clips"}};
    for (const std::vector<std::string>& way : ways) {
        SCOPED_TRACE(way.empty() ? "plain" : way[0]);
        testing_support::TestHttpServer server;
        testing_support::TempFolder folder;
        const std::string data = (folder.path() / "data").string();
        std::vector<std::string> args = {"--headless",
                                         "--bot",
                                         "2",
                                         "--skill",
                                         "0.5",
                                         "--seed",
                                         "3",
                                         "--data-dir",
                                         data,
                                         "--probe-url",
                                         server.url("/"),
                                         "--date-url",
                                         server.url("/at/2026-12-07T09:30:00Z")};
        args.insert(args.end(), way.begin(), way.end());
        testing_support::AppProcess game(args);
        const testing_support::AppRun run = game.finish(60.0);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("dailyReward_Scr<color=green> to </color>home_Scr"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("{\"summary\":true,\"rounds\":2,"), std::string::npos) << run.out;
        const testing_support::AppRun show = testing_support::runApp({"save", "show", data + "/gameData.dat"});
        EXPECT_NE(show.out.find("\"m_rewardsClaimed\": 1"), std::string::npos) << show.out;
        // The first day pays 10 coins; the rounds can only add to them.
        const std::size_t wallet = show.out.find("\"wallet\": ");
        ASSERT_NE(wallet, std::string::npos) << show.out;
        EXPECT_GE(std::stoi(show.out.substr(wallet + 10)), 10) << show.out;
    }
}

// With all seven rewards claimed before the week's Monday the panel opens with nothing to take;
// its close button is the way home, and home then plays.
TEST(BotFlags, OnlineWithTheWeekAllClaimedTheBotClosesTheRewardAndPlaysItsRounds) {
    testing_support::TestHttpServer server;
    testing_support::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    // Tuesday 8 December 2026, 09:30 universal time; the last claim a day and an hour before.
    constexpr std::int64_t kServerNow = 1'796'722'200;
    GameData save;
    save.setRewardsClaimed(7);
    save.setLastDailyRewardDate(engine::localTimeFromUnix(kServerNow - 25 * 3'600));
    ASSERT_TRUE(saveGameDataFile(gameDataPath(data), save));
    testing_support::AppProcess game({"--headless", "--bot", "2", "--skill", "0.5", "--seed", "3", "--data-dir", data.string(),
                                      "--probe-url", server.url("/"), "--date-url", server.url("/at/2026-12-08T09:30:00Z")});
    const testing_support::AppRun run = game.finish(60.0);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("dailyReward_Scr<color=green> to </color>home_Scr"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("{\"summary\":true,\"rounds\":2,"), std::string::npos) << run.out;
}
