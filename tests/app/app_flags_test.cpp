// The stackorama executable's command line, run for real.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::AppRun;
using testing_support::runApp;

TEST(AppFlags, HelpListsEveryOption) {
    const AppRun run = runApp({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("usage: stackorama", 0), 0u) << run.out;
    // This list is kept by hand: a new option is covered only once it is added here.
    for (const char* flag : {"--headless", "--fixed-dt", "--seed", "--log", "--data-dir", "--quit-after", "--screenshot", "--at", "--msaa",
                             "--content-dir", "--version", "--help", "save show", "--press", "--key", "--dump-ui", "--screen", "--resize"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    EXPECT_NE(run.out.find("Space, Enter, Escape, F11, Left, Right, Up or Down"), std::string::npos) << "every key --key presses";
    // Help that was asked for goes to stdout alone; after a wrong command line the usage goes to
    // stderr instead.
    EXPECT_TRUE(run.err.empty());
}

TEST(AppFlags, VersionPrintsOneLine) {
    const AppRun run = runApp({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("stackorama ", 0), 0u);
}

// Runs the program once for each row and expects exit code 2, which sets a wrong command line
// apart from a run that fails with 1. The reason must come first on stderr, followed by the usage.
TEST(AppFlags, AWrongCommandLineExitsWithTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        // The whole first line of stderr, without its newline, which the check below adds.
        const char* message;
    };
    // Several rows probe the edges of one rule: 0, 1e-30 and 2 all fall outside 0.0001 to 1,
    // "left" shows that key names are case-sensitive, and 10x10 is well formed but too small. A
    // flag in the place of a value counts as a missing value, not as the value.
    const Case cases[] = {
        {{"--bogus"}, "stackorama: unknown option '--bogus'"},
        {{"--quit-after"}, "stackorama: --quit-after needs a value"},
        {{"--quit-after", "soon"}, "stackorama: --quit-after wants seconds, not 'soon'"},
        {{"--fixed-dt", "0"}, "stackorama: --fixed-dt wants seconds from 0.0001 to 1, not '0'"},
        {{"--fixed-dt", "1e-30"}, "stackorama: --fixed-dt wants seconds from 0.0001 to 1, not '1e-30'"},
        {{"--fixed-dt", "2"}, "stackorama: --fixed-dt wants seconds from 0.0001 to 1, not '2'"},
        {{"--data-dir", "--help"}, "stackorama: --data-dir needs a value before --help"},
        {{"--log", "-h"}, "stackorama: --log needs a value before -h"},
        {{"--data-dir", ""}, "stackorama: --data-dir needs a value, not an empty one"},
        {{"save"}, "stackorama: save wants show FILE or check FILE"},
        {{"save", "show"}, "stackorama: save wants show FILE or check FILE"},
        {{"save", "fix", "gameData.dat"}, "stackorama: save wants show FILE or check FILE"},
        {{"--msaa", "3"}, "stackorama: --msaa wants 0, 2, 4, 8 or auto, not '3'"},
        {{"--at", "1"}, "stackorama: --at goes with --screenshot FILE"},
        {{"--shop"}, "stackorama: --shop goes with --bot ROUNDS"},
        {{"--screenshot", "shot.png", "--at", "-1"}, "stackorama: --at wants seconds, not '-1'"},
        {{"--headless", "--screenshot", "shot.png"}, "stackorama: --screenshot needs a window; drop --headless"},
        {{"--headless", "--screenshot", "shot.png@2"}, "stackorama: --screenshot needs a window; drop --headless"},
        {{"--press", "UI_spaceCamera/Stats"}, "stackorama: --press wants PATH@SECONDS, not 'UI_spaceCamera/Stats'"},
        {{"--press", "@1"}, "stackorama: --press wants PATH@SECONDS, not '@1'"},
        {{"--dump-ui", "ui.json@-1"}, "stackorama: --dump-ui wants FILE@SECONDS, not 'ui.json@-1'"},
        {{"--key", "Tab@1"}, "stackorama: --key knows Space, Enter, Escape, F11, Left, Right, Up and Down, not 'Tab'"},
        {{"--key", "left@1"}, "stackorama: --key knows Space, Enter, Escape, F11, Left, Right, Up and Down, not 'left'"},
        {{"--screen", "540"}, "stackorama: --screen wants WIDTHxHEIGHT from 200 to 8192 pixels, not '540'"},
        {{"--resize", "1920x1080"}, "stackorama: --resize wants WIDTHxHEIGHT@SECONDS, from 200 to 8192 pixels, not '1920x1080'"},
        {{"--resize", "10x10@1"}, "stackorama: --resize wants WIDTHxHEIGHT@SECONDS, from 200 to 8192 pixels, not '10x10@1'"},
        {{"--screen", "10x10"}, "stackorama: --screen wants WIDTHxHEIGHT from 200 to 8192 pixels, not '10x10'"},
    };
    for (const Case& c : cases) {
        const AppRun run = runApp(c.args);
        // The message serves as the label here, to tell which row failed.
        EXPECT_EQ(run.exitCode, 2) << c.message;
        // The added newline makes the match cover the full line: a message that went on after the
        // expected words would fail.
        EXPECT_EQ(run.err.rfind(std::string(c.message) + "\n", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: stackorama"), std::string::npos) << "the usage follows the reason";
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(AppFlags, HeadlessRunReachesHomeAndSavesAFileTheSaveToolReads) {
    testing_support::TempFolder folder;
    const std::string log = (folder.path() / "run.log").string();
    const std::string data = (folder.path() / "data").string();
    // The test does not create the data folder itself; it only names a path inside the temporary
    // one.
    const AppRun run = runApp({"--headless", "--quit-after", "1", "--log", log, "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string logText = testing_support::readFile(log);
    // The colour tags are part of the logged text, so the search has to include them as they
    // stand.
    EXPECT_NE(logText.find("State change from </color>loading_Scr<color=green> to </color>home_Scr"), std::string::npos) << logText;

    const std::string save = (std::filesystem::path(data) / "gameData.dat").string();
    // Fatal, because the second run below has nothing to read without the save.
    ASSERT_TRUE(std::filesystem::exists(save));
    // A separate process reads the save back, so this covers what really reached the disk.
    const AppRun show = runApp({"save", "show", save});
    EXPECT_EQ(show.exitCode, 0) << show.err;
    ASSERT_FALSE(show.out.empty());
    // Only the outline of a JSON object is checked, an opening brace first and a closing one
    // somewhere, so the save's fields can change without touching this test.
    EXPECT_EQ(show.out.front(), '{') << show.out;
    EXPECT_NE(show.out.find('}'), std::string::npos);
}

TEST(AppFlags, ALogFileThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    testing_support::TempFolder folder;
    // /dev/full opens like a file and fails every write, as a full disk does.
    const AppRun run = runApp({"--headless", "--quit-after", "0.5", "--log", "/dev/full", "--data-dir", folder.path().string()});
    // A log that cannot be written must not cost the game its exit code.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string said = "LOG: cannot write /dev/full: No space left on device; the log goes on without the file";
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    // The first and the last match are the same place, so the message appears once. The check
    // above is needed too: with no match at all, both searches would return npos and be equal.
    EXPECT_EQ(run.err.find(said), run.err.rfind(said));
    // The state change still shows up on stderr, although the log file took none of it.
    EXPECT_NE(run.err.find("to </color>home_Scr"), std::string::npos) << "the game went on";
}

TEST(AppFlags, WithoutADisplayTheWindowedGameSaysSoAndFails) {
    testing_support::TempFolder folder;
    // X11 and Wayland each find their display through a variable of their own, so both are named.
    const AppRun run = runApp({"--quit-after", "1", "--data-dir", folder.path().string()}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(run.exitCode, 1);
    // The window layer's own log line may come first; the game's verdict is the last line.
    const std::size_t last = run.err.rfind('\n', run.err.size() - 2);
    // The search for the line's start began one character before the final newline, so as not to
    // find that one. In "a\nb\n" it starts at index 2, finds the newline at 1, and the last line
    // is "b\n". With no earlier newline the whole text is the line.
    const std::string lastLine = run.err.substr(last == std::string::npos ? 0 : last + 1);
    EXPECT_EQ(lastLine.rfind("stackorama: cannot open a window (", 0), 0u) << run.err;
    EXPECT_NE(lastLine.find("use --headless"), std::string::npos) << run.err;
    // The prefix is known to be there from the check on the last line, so equal positions mean
    // that it occurs once.
    EXPECT_EQ(run.err.find("stackorama:"), run.err.rfind("stackorama:")) << "said once: " << run.err;
}

TEST(AppFlags, AContentFolderThatIsNotThereIsRefused) {
    testing_support::TempFolder folder;
    const AppRun run = runApp({"--headless", "--content-dir", (folder.path() / "missing").string(), "--data-dir", folder.path().string()});
    // The command line itself is well formed, so this is a failed run with 1 and not a usage error
    // with 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("stackorama: no content folder at "), std::string::npos) << run.err;
}

// Builds a content folder in which one catalogue file is broken and the rest comes from the real
// content, so that the failure can be traced to that file by name.
TEST(AppFlags, ABrokenCatalogueStopsTheGameWithOneAndSaysWhich) {
    testing_support::TempFolder folder;
    const std::filesystem::path built = STACKORAMA_CONTENT_DIR;
    const std::filesystem::path content = folder.path() / "content";
    std::filesystem::create_directories(content / "catalogue");
    // The other folders are linked, not copied, which is quick and leaves the built content
    // untouched. The catalogue is left out because a link would make the writes below land in the
    // real one.
    for (const auto& entry : std::filesystem::directory_iterator(built))
        if (entry.is_directory() && entry.path().filename() != "catalogue")
            std::filesystem::create_directory_symlink(entry.path(), content / entry.path().filename());
    std::filesystem::copy_file(built / "catalogue" / "wallpapers.json", content / "catalogue" / "wallpapers.json");
    // The JSON is cut off in the middle of an object. The stream is a temporary that closes at the
    // end of this statement, so the text is in the file before the game starts.
    std::ofstream(content / "catalogue" / "foods.json") << "[{\"_id\": 0,";
    const AppRun run = runApp({"--headless", "--quit-after", "1", "--content-dir", content.string(), "--data-dir", folder.path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("foods.json"), std::string::npos) << run.err;
}

}  // namespace
