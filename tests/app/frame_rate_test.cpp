// The same taps at the same game times play the same round at any frame rate: the real game,
// headless at 30, 47, 60 and 144 frames a second, and in a window at the display's own rate.
// The screen the round is on at the end with every text shown (the points, the receipt), the
// log of what happened and the saved coins and counters are the same in every run.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

using Json = nlohmann::json;
using testing_support::AppRun;
using testing_support::readFile;
using testing_support::runApp;

struct Round {
    std::string state;
    std::string texts;  // every label shown, with its path: the points, the receipt, the coins
    std::string log;    // every line but the app's own (frame counts and times differ) and the dump's (its folder)
    std::string save;   // `stackorama save show`: the wallet, the counters, the best score
};

// Twelve taps, one a second from 1 s, then the round as it stands at 14 s.
Round play(const std::vector<std::string>& how) {
    testing_support::TempFolder folder;
    const std::string data = (folder.path() / "data").string(), dump = (folder.path() / "ui.json").string(),
                      logFile = (folder.path() / "log.txt").string();
    std::vector<std::string> args{"--offline", "--seed",    "1",          "--data-dir",   data, "--log",
                                  logFile,     "--dump-ui", dump + "@14", "--quit-after", "14"};
    for (int second = 1; second <= 12; ++second) args.insert(args.end(), {"--press", "UI_spaceCamera/TapArea@" + std::to_string(second)});
    args.insert(args.end(), how.begin(), how.end());
    const AppRun run = runApp(args);
    Round round;
    if (run.exitCode == 1 && run.err.find("cannot open a window") != std::string::npos) return round;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Json ui = Json::parse(readFile(dump), nullptr, false);
    if (!ui.is_object()) return round;
    round.state = ui["state"];
    for (const Json& node : ui["nodes"])
        if (node.contains("text")) round.texts += node["path"].get<std::string>() + ": " + node["text"].get<std::string>() + "\n";
    std::istringstream lines(readFile(logFile));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[app]", 0) != 0 && line.rfind("[dump]", 0) != 0) round.log += line + "\n";
    round.save = runApp({"save", "show", data + "/gameData.dat"}).out;
    return round;
}

TEST(FrameRate, TheSameTapsPlayTheSameRoundAtAnyFrameRate) {
    const Round at60 = play({"--headless", "--fixed-dt", std::to_string(1.0 / 60)});
    ASSERT_NE(at60.log.find("to </color>gameplay_Scr"), std::string::npos) << "the first tap started a round";
    EXPECT_NE(at60.log.find("[press] UI_spaceCamera/TapArea: hit"), std::string::npos) << at60.log;
    EXPECT_NE(at60.save.find("\"gamesPlayed\": 1"), std::string::npos) << at60.save;
    for (const double fps : {30.0, 47.0, 144.0}) {
        const Round other = play({"--headless", "--fixed-dt", std::to_string(1.0 / fps)});
        EXPECT_EQ(other.state, at60.state) << fps;
        EXPECT_EQ(other.texts, at60.texts) << fps;
        EXPECT_EQ(other.log, at60.log) << fps;
        EXPECT_EQ(other.save, at60.save) << fps;
    }
}

// The window draws at whatever rate the display and the machine give it, frame times varying:
// the round is the one played headless.
TEST(FrameRate, TheWindowAtItsOwnRatePlaysTheHeadlessRound) {
    const Round headless = play({"--headless", "--fixed-dt", std::to_string(1.0 / 60)});
    const Round window = play({});
    if (window.state.empty()) GTEST_SKIP() << "no display";
    EXPECT_EQ(window.state, headless.state);
    EXPECT_EQ(window.texts, headless.texts);
    EXPECT_EQ(window.log, headless.log);
    EXPECT_EQ(window.save, headless.save);
}

}  // namespace
