// The scriptable player on the real executable, headless: taps by path, keys, and UI dumps
// whose rectangles are the layout's, alone or beside the bot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::AppRun;
using testing_support::readFile;
using testing_support::runApp;
using Json = nlohmann::json;

// Each test gets its own fixture object and so its own temporary folder, which holds the game's
// data directory and the dumps. Runs within one test share that folder: a later run starts from
// the data an earlier one left, and a dump of the same name is written to the same path.
class ScriptedRun : public ::testing::Test {
protected:
    testing_support::TempFolder folder;

    // The run quits at 3 s, so every press, key, resize and dump a test passes here is timed
    // before that. The script's words follow the common ones, and the result carries the exit code
    // and both output streams.
    AppRun play(std::vector<std::string> script) {
        std::vector<std::string> args{"--headless", "--data-dir", (folder.path() / "data").string(), "--quit-after", "3"};
        args.insert(args.end(), script.begin(), script.end());
        return runApp(args);
    }
    std::string file(const char* name) const { return (folder.path() / name).string(); }
    // With exceptions turned off, a missing or malformed dump parses to a discarded value instead
    // of throwing here. Tests that go on to read many fields check is_discarded() first, to fail
    // with a clear message.
    Json dump(const char* name) const { return Json::parse(readFile(file(name)), nullptr, false); }
    // The result points into the dump passed in, so that dump must be a named object that outlives
    // the pointer; a temporary would leave it dangling. Paths are compared whole, and null means
    // that the dump lists no such node, which some tests expect.
    static const Json* node(const Json& dump, const std::string& path) {
        for (const Json& n : dump["nodes"])
            if (n["path"] == path) return &n;
        return nullptr;
    }
};

// Five presses get five different answers: hit, held, covered, not found and not shown. The order
// in time matters: settings opens at 1 s, About is pressed only 0.1 s later while the new screen
// still holds taps back, and by 1.5 s the panel's backdrop lies over the home screen's Stats
// button.
TEST_F(ScriptedRun, PressesReportWhatTheyHitAndOnlyAHitChangesAnything) {
    const std::string about = "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings/Game/About";
    const AppRun run =
        play({"--press", "UI_spaceCamera/Settings@1", "--press", about + "@1.1", "--press", "UI_spaceCamera/Stats@1.5", "--press",
              "No/Such/Node@1.5", "--press", "UI_spaceOverlay/MenuPanels/StatsFrame/Stats@1.5", "--dump-ui", file("ui.json") + "@2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both streams are searched together, so the test does not depend on which of them the report
    // goes to.
    EXPECT_NE((run.out + run.err).find("[press] UI_spaceCamera/Settings: hit"), std::string::npos) << run.err;
    EXPECT_NE((run.out + run.err).find("[press] UI_spaceCamera/Stats: covered by UI_spaceOverlay/MenuPanels/Backdrop"), std::string::npos);
    EXPECT_NE((run.out + run.err).find("[press] " + about + ": held: the screen has just come up"), std::string::npos)
        << "settings came up a moment before";
    EXPECT_NE((run.out + run.err).find("[press] No/Such/Node: not found"), std::string::npos);
    EXPECT_NE((run.out + run.err).find("[press] UI_spaceOverlay/MenuPanels/StatsFrame/Stats: not shown"), std::string::npos);
    const Json ui = dump("ui.json");
    // This state also shows that the held press had no late effect, since About would have moved
    // the flow on to its own screen.
    EXPECT_EQ(ui["state"], "settings_Scr") << "the covered press opened nothing";
}

TEST_F(ScriptedRun, TheDumpsRectanglesAreTheLayoutsInScreenPixelsFromTheTopLeft) {
    // Both sizes have the reference screen's 9:16 shape, so one scale serves both axes: 540 / 1080
    // = 0.5, and 1920 * 0.5 = 960.
    for (const auto& [screen, width, height] : {std::tuple{"540x960", 540, 960}, std::tuple{"720x1280", 720, 1280}}) {
        const AppRun run = play({"--screen", screen, "--press", "UI_spaceCamera/Settings@1", "--dump-ui", file("ui.json") + "@2"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json ui = dump("ui.json");
        ASSERT_FALSE(ui.is_discarded()) << readFile(file("ui.json"));
        EXPECT_EQ(ui["state"], "settings_Scr");
        EXPECT_EQ(ui["screen"], Json::array({width, height}));
        EXPECT_NEAR(ui["time"].get<double>(), 2.0, 0.02);
        // Laid out for a 1080 x 1920 reference screen: this one is that scaled by width / 1080.
        const double scale = width / 1080.0;
        const Json* tapArea = node(ui, "UI_spaceCamera/TapArea");
        // The lookups are asserted, not merely expected, because the lines after them dereference
        // the pointer.
        ASSERT_TRUE(tapArea);
        // The JSON library compares integers and floating-point numbers by value, so 540 here
        // equals a dumped 540.0.
        EXPECT_EQ((*tapArea)["rect"], Json::array({0, 0, width, height}));
        EXPECT_FALSE((*tapArea)["interactable"]) << "the panel's backdrop is over it";
        const Json* bar = node(ui, "UI_spaceOverlay/TopBar/Bar");
        ASSERT_TRUE(bar);
        // The bar is 200 reference units high: 100 px on the 540-wide screen and about 133.33 px
        // on the 720-wide one, which is why it is compared with a tolerance.
        const double barRect[] = {0, 0, static_cast<double>(width), 200 * scale};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR((*bar)["rect"][i].get<double>(), barRect[i], 0.01) << "along the top edge";
        const Json* close = node(ui, "UI_spaceOverlay/TopBar/Bar/Close");
        ASSERT_TRUE(close);
        EXPECT_TRUE((*close)["interactable"]);
        // The button's left side is 170 units from the right edge, 40 of them the gap: 540 - 170 *
        // 0.5 = 455 px.
        EXPECT_NEAR((*close)["rect"][0].get<double>(), width - 170 * scale, 0.01) << "40 units in from the right edge";
        const Json* title = node(ui, "UI_spaceOverlay/TopBar/Bar/Title");
        ASSERT_TRUE(title);
        EXPECT_EQ((*title)["text"], "Settings");
        EXPECT_EQ((*title)["alpha"], 1.0);
        EXPECT_TRUE(node(ui, "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings"));
        EXPECT_FALSE(node(ui, "UI_spaceOverlay/MenuPanels/StatsFrame/Stats")) << "only shown nodes";
    }
}

TEST_F(ScriptedRun, KeysGoThroughTheGamesKeyPath) {
    // The first dump falls between the two Escapes and the second after both, just before the run
    // quits at 3 s. Each has its own file, so both states can be read once the run is over.
    const AppRun run = play(
        {"--key", "Escape@1", "--dump-ui", file("open.json") + "@1.5", "--key", "Escape@2", "--dump-ui", file("closed.json") + "@2.8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dump("open.json")["state"], "settings_Scr") << "Escape opens settings from home";
    EXPECT_EQ(dump("closed.json")["state"], "home_Scr") << "and closes it again";
    EXPECT_NE((run.out + run.err).find("[key] Escape"), std::string::npos);
}

TEST_F(ScriptedRun, AnAboutLinkIsLoggedAndOpensNoBrowserHeadless) {
    // The presses are spaced by half a second and a full second so that each panel is past the
    // moment in which a new screen holds taps back.
    const AppRun run =
        play({"--press", "UI_spaceCamera/Settings@0.5", "--press", "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings/Game/About@1",
              "--press", "UI_spaceOverlay/MenuPanels/AboutFrame/About/TheBaker/Author/KoFi@2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("[press] UI_spaceOverlay/MenuPanels/AboutFrame/About/TheBaker/Author/KoFi: hit"), std::string::npos);
    EXPECT_NE((run.out + run.err).find("[url] opening https://ko-fi.com/stackorama"), std::string::npos) << run.err;
    EXPECT_EQ((run.out + run.err).find("xdg-open"), std::string::npos);
}

TEST_F(ScriptedRun, ADumpThatCannotBeWrittenFailsTheRun) {
    const AppRun run = play({"--dump-ui", file("no/such/folder/ui.json") + "@1"});
    // An exit code of 1 means the game itself reported the failure; a run that never started or
    // was killed would read as -1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE((run.out + run.err).find("[dump] cannot write"), std::string::npos) << run.err;
}

TEST_F(ScriptedRun, AResizeGivesTheGameItsNewScreenInThatFrame) {
    // The first dump is due at the same moment as its resize, so it shows that the new size
    // already holds in that frame. The second resize turns the screen upright and is read half a
    // second later.
    const AppRun run = play({"--resize", "1920x1080@1", "--dump-ui", file("wide.json") + "@1", "--resize", "1536x2048@2", "--dump-ui",
                             file("tall.json") + "@2.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[resize] 1920x1080"), std::string::npos) << run.err;
    EXPECT_EQ(dump("wide.json")["screen"], Json::array({1920, 1080}));
    EXPECT_EQ(dump("tall.json")["screen"], Json::array({1536, 2048}));
}

// "The bot played seed 5; at 2 s the UI looked like this": the script runs on the bot's frames,
// changes nothing of its round, and a step due after the last round still runs.
TEST_F(ScriptedRun, TheBotAndTheScriptShareTheRunsFrames) {
    // No --quit-after is given here, unlike in play(), so the bot's round and the script decide
    // how long the run lasts. Each run has its own data folder, since progress saved by the first
    // could otherwise change the second.
    auto botRun = [&](const char* data, std::vector<std::string> script) {
        std::vector<std::string> args{"--headless", "--bot", "1", "--seed", "5", "--data-dir", file(data)};
        args.insert(args.end(), script.begin(), script.end());
        return runApp(args);
    };
    // A round's line, less the wall-clock figures at its end.
    auto round = [](const AppRun& run) { return run.out.substr(0, run.out.find(",\"medianMs\"")); };
    const AppRun alone = botRun("alone", {});
    const AppRun watched = botRun("watched", {"--dump-ui", file("during.json") + "@2", "--dump-ui", file("after.json") + "@120"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    // Checked before the comparison below, because two runs that printed nothing would also
    // compare as equal.
    ASSERT_EQ(round(alone).rfind("{\"round\":1,", 0), 0u) << alone.out;
    EXPECT_EQ(round(watched), round(alone)) << "the same round, watched or not";
    EXPECT_NE(watched.out.find("{\"summary\":true,\"rounds\":1,"), std::string::npos) << watched.out;

    const Json during = dump("during.json");
    ASSERT_FALSE(during.is_discarded()) << watched.err;
    EXPECT_NEAR(during["time"].get<double>(), 2.0, 0.02);
    EXPECT_EQ(during["state"], "gameplay_Scr") << "the bot reads home for half a second, then drops";
    const Json after = dump("after.json");
    ASSERT_FALSE(after.is_discarded()) << watched.err;
    // The later step is far beyond the round, so reaching it shows that the run waits for the
    // script as well as for the bot.
    EXPECT_NEAR(after["time"].get<double>(), 120.0, 0.02);
    EXPECT_EQ(after["state"], "home_Scr") << "the bot went home after its round";
}

TEST_F(ScriptedRun, TheBotsRunTakesTheScriptsKeysAndPresses) {
    // The times fit around the bot's first tap at about half a second: Escape at 0.3 s comes
    // before it, the dump at 0.4 s catches the open panel, and Close at 0.7 s hands the game back
    // so that the round can be played.
    const AppRun run = runApp({"--headless", "--bot", "1", "--seed", "5", "--data-dir", file("data"), "--key", "Escape@0.3", "--dump-ui",
                               file("paused.json") + "@0.4", "--press", "UI_spaceOverlay/TopBar/Bar/Close@0.7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dump("paused.json")["state"], "settings_Scr") << "Escape opened settings before the bot's first tap";
    EXPECT_NE(run.err.find("[press] UI_spaceOverlay/TopBar/Bar/Close: hit"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("{\"summary\":true,\"rounds\":1,"), std::string::npos) << "and the bot played its round: " << run.out;
}

}  // namespace
