// The bot's flags on the real command line.
#include <gtest/gtest.h>

#include "tests/app/run_app.h"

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
