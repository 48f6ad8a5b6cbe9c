// The game in a real window (CTest gives it an Xvfb): the screenshot of its frame at one
// second shows the kitchen, not an empty or one-colour picture (it leaves app_display_test.png
// for a human to look at); the script's keys reach the window as the keyboard's do; the bot
// plays a round in it, on frames the script shares.
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/png_io.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(AppDisplay, TheScreenshotAtOneSecondShowsTheKitchen) {
    testing_support::TempFolder data;
    const std::string shot = (std::filesystem::current_path() / "app_display_test.png").string();
    // A picture left by an earlier run would otherwise pass for this one's.
    std::filesystem::remove(shot);
    const testing_support::AppRun run =
        testing_support::runApp({"--screenshot", shot, "--at", "1", "--quit-after", "1.1", "--data-dir", data.path().string()});
    // With no display the test is skipped, not failed. This has to come before the exit code is
    // asserted, because a missing window also exits with 1.
    if (run.exitCode == 1 && run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const engine::Image image = engine::readPng(shot);
    // Fatal, because the pixel reads below need a picture.
    ASSERT_FALSE(image.empty()) << "no PNG at " << shot;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    std::set<std::uint32_t> colours;
    // Every fourth pixel each way is enough: 135 by 240, or 32,400 samples of a 540x960 frame.
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            const std::uint8_t* p = image.pixel(x, y);
            // Packs red, green and blue into one number so the set can count distinct colours:
            // 255, 99, 71 becomes 0xFF6347.
            colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
            EXPECT_EQ(p[3], 255) << "the frame is opaque";
            // Stops at the first see-through pixel, which would otherwise be reported again for
            // each of thousands of others.
            if (p[3] != 255) return;
        }
    }
    EXPECT_GT(colours.size(), 200u) << "a lit, textured scene has many colours";
    // Both points lie on the middle column, one near the top edge and one about two thirds of the
    // way down. Only the three colour bytes are compared.
    const std::uint8_t* top = image.pixel(270, 20);
    const std::uint8_t* plate = image.pixel(270, 630);
    EXPECT_NE(std::vector<std::uint8_t>(top, top + 3), std::vector<std::uint8_t>(plate, plate + 3))
        << "something is drawn where the plate should be";
}

TEST(AppDisplay, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::TempFolder data;
    // /dev/full takes the file's opening and fails its writes, as a full disk does.
    const testing_support::AppRun run =
        testing_support::runApp({"--screenshot", "/dev/full", "--quit-after", "0.2", "--data-dir", data.path().string()});
    // A failed screenshot and a missing display both exit with 1, so only the message tells them
    // apart.
    if (run.exitCode == 1 && run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display: " << run.err;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("[screenshot] cannot write '/dev/full'"), std::string::npos) << run.err;
    // The error alone is not enough: the run must not claim success as well.
    EXPECT_EQ(run.err.find("screenshot saved"), std::string::npos) << run.err;
}

TEST(AppDisplay, TheScriptedPlayerTapsAndPhotographsInTheWindowAtItsSize) {
    testing_support::TempFolder data;
    const std::string closed = (data.path() / "closed.png").string();
    const std::string open = (data.path() / "open.png").string();
    // At this fixed frame time a second is 60 frames, so the press at 1 s falls between the shots
    // at 0.9 s and 2 s. --quit-after 0.5 is earlier than all three on purpose: the run has to last
    // until the script is done.
    const testing_support::AppRun run = testing_support::runApp(
        {"--screen", "360x640", "--fixed-dt", "0.0166667", "--screenshot", closed + "@0.9", "--press", "UI_spaceCamera/Settings@1",
         "--screenshot", open + "@2", "--quit-after", "0.5", "--data-dir", (data.path() / "d").string()});
    if (run.exitCode == 1 && run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[press] UI_spaceCamera/Settings: hit"), std::string::npos) << run.err;
    const engine::Image before = engine::readPng(closed);
    const engine::Image after = engine::readPng(open);
    ASSERT_FALSE(before.empty() || after.empty()) << "both shots, though --quit-after came first";
    EXPECT_EQ(after.width, 360);
    EXPECT_EQ(after.height, 640);
    // The top bar slid in: tomato across the top edge.
    const std::uint8_t* bar = after.pixel(180, 10);
    // Strong red with weak green is enough to recognise the bar, and leaves room for small
    // differences in rendering.
    EXPECT_GT(bar[0], 180);
    EXPECT_LT(bar[1], 120);
    // The same pixel in the earlier shot must differ, which shows that the bar came after the
    // press and was not there all along.
    EXPECT_NE(std::vector<std::uint8_t>(before.pixel(180, 10), before.pixel(180, 10) + 3), std::vector<std::uint8_t>(bar, bar + 3));
}

TEST(AppDisplay, ASecondCopyShowsThatTheGameIsRunningAndQuits) {
    testing_support::TempFolder data;
    testing_support::AppProcess first({"--headless", "--quit-after", "100000", "--data-dir", data.path().string()});
    // Waits until the first copy has written its save, the sign that it is up and using the
    // folder. The loop gives up after 4000 waits of a millisecond each, and the test goes on
    // regardless.
    for (int i = 0; i < 4000 && !std::filesystem::exists(data.path() / "gameData.dat"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    first.pause();
    const testing_support::AppRun second = testing_support::runApp({"--data-dir", data.path().string()});
    first.resume();
    first.finish(0.0);
    // The skip comes only after the first copy has been resumed and finished, so that it is not
    // left paused.
    if (second.exitCode == 1 && second.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display: " << second.err;
    EXPECT_EQ(second.exitCode, 1);
    // rfind with position 0 matches only at the very start, so this asks that the message be the
    // first thing on stderr.
    EXPECT_EQ(second.err.rfind("stackorama: the game is already running with the data folder " + data.path().string() + "\n", 0), 0u)
        << second.err;
}

// With exceptions turned off in the parser, text that is not JSON gives a discarded value instead
// of throwing.
nlohmann::json readDump(const std::filesystem::path& file) {
    return nlohmann::json::parse(testing_support::readFile(file.string()), nullptr, false);
}

TEST(AppDisplay, TheScriptsF11GoesFullscreenAndBackAsTheKeyboardsDoes) {
    testing_support::TempFolder data;
    const auto full = data.path() / "full.json", back = data.path() / "back.json";
    // Each dump follows its key press by 0.3 s, which is 18 frames at this frame time, so the
    // window has had time to change size.
    const testing_support::AppRun run =
        testing_support::runApp({"--fixed-dt", "0.0166667", "--key", "F11@0.3", "--dump-ui", full.string() + "@0.6", "--key", "F11@0.9",
                                 "--dump-ui", back.string() + "@1.2", "--quit-after", "1.3", "--data-dir", (data.path() / "d").string()});
    if (run.exitCode == 1 && run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The virtual screen is larger than the window every way.
    const nlohmann::json screen = readDump(full)["screen"];
    // A dump without a "screen" entry gives null here; stopping now keeps the indexing below from
    // running on it.
    ASSERT_TRUE(screen.is_array()) << run.err;
    // Only "larger" can be asked, since the fullscreen size depends on the display. The way back
    // is checked exactly, against the window's starting size.
    EXPECT_GT(screen[0].get<int>(), 540) << screen;
    EXPECT_GT(screen[1].get<int>(), 960) << screen;
    EXPECT_EQ(readDump(back)["screen"], nlohmann::json::array({540, 960}));
}

TEST(AppDisplay, TheBotPlaysARoundInTheWindowAndSaysHowItWent) {
    testing_support::TempFolder data;
    const auto during = data.path() / "during.json";
    // A poor aim keeps the round short; a fixed frame time lets it run as fast as frames draw.
    const testing_support::AppRun run =
        testing_support::runApp({"--bot", "1", "--skill", "0", "--seed", "3", "--fixed-dt", "0.0166667", "--dump-ui",
                                 during.string() + "@2", "--data-dir", (data.path() / "d").string()});
    if (run.exitCode == 1 && run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display: " << run.err;
    // No --quit-after was given, so the run has to end by itself once its one round is over.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Position 0 means the round's line opens the output, with nothing printed before it.
    EXPECT_EQ(run.out.find("{\"round\":1,"), 0u) << run.out;
    EXPECT_EQ(run.out.find("{\"round\":2,"), std::string::npos) << "one round asked, one played: " << run.out;
    EXPECT_NE(run.out.find("{\"summary\":true,\"rounds\":1,"), std::string::npos) << run.out;
    // The dump is taken at 2 s, so the round must already be under way by then and not yet over.
    EXPECT_EQ(readDump(during)["state"], "gameplay_Scr") << "the script looked at the bot's round";
}

}  // namespace
