// Quitting in the middle of a round, on the real executable: a round's tips go into the wallet
// unsaved while it is played, and the run's end saves them, whichever way it comes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/progress/gameDataFile.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::readFile;
using testing_support::runApp;
using Json = nlohmann::json;

constexpr const char* kWallet = "UI_spaceCamera/Wallet/Pill/Value";
constexpr const char* kCloseTheGame = "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings/Game/CloseGame";
constexpr const char* kYes = "UI_spaceOverlay/MenuPanels/CloseGameFrame/CloseGame/Answers/Yes";
// With this seed, Space every 0.2 s from the first second stacks five items by 2.9 s: the
// first tip is in the wallet and the round goes on.
constexpr const char* kSeed = "1";
constexpr double kMidRound = 2.95;

std::string at(const char* what, double seconds) { return std::string(what) + "@" + std::to_string(seconds); }

struct QuitCase {
    const char* name;
    std::vector<std::string> quit;  // from kMidRound on
    const char* logged;             // a line the way out writes, or ""
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class QuittingMidRound : public testing::TestWithParam<QuitCase> {};

TEST_P(QuittingMidRound, KeepsTheRoundsCoins) {
    testing_support::TempFolder folder;
    const auto data = folder.path() / "data";
    const std::string ui = (folder.path() / "ui.json").string();
    std::vector<std::string> args{"--headless", "--offline",   "--seed",    kSeed,
                                  "--data-dir", data.string(), "--dump-ui", at(ui.c_str(), kMidRound)};
    for (int i = 0; i < 10; ++i) args.insert(args.end(), {"--key", at("Space", 1.0 + 0.2 * i)});
    args.insert(args.end(), GetParam().quit.begin(), GetParam().quit.end());
    const auto run = runApp(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (*GetParam().logged) {
        EXPECT_NE(run.err.find(GetParam().logged), std::string::npos) << run.err;
    }

    const Json dump = Json::parse(readFile(ui), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_EQ(dump.value("state", ""), "gameplay_Scr") << "still in the round";
    int shown = -1;
    for (const Json& n : dump["nodes"])
        if (n["path"] == kWallet) shown = std::stoi(n.value("text", "-1"));
    ASSERT_GE(shown, 1) << "the drops earned a tip";

    auto saved = loadGameDataFile(gameDataPath(data));
    ASSERT_TRUE(saved.ok()) << saved.error().describe();
    EXPECT_EQ(saved.value().getPlayerWallet(), shown);
    EXPECT_EQ(saved.value().getPlayerGamesPlayed(), 1) << "the round counts as a game started";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, QuittingMidRound,
                         testing::Values(QuitCase{"CloseTheGameFromThePause",
                                                  {"--key", at("Escape", 3.0), "--press", at(kCloseTheGame, 3.5), "--press", at(kYes, 4.0),
                                                   "--quit-after", "30"},
                                                  "[app] closing the game"},
                                         QuitCase{"TheRunsTimeEnds", {"--quit-after", "3"}, ""}),
                         [](const testing::TestParamInfo<QuitCase>& param) { return std::string(param.param.name); });

}  // namespace
