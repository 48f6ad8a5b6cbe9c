// Saved progress when the file system is against it, on the real executable: a folder that
// cannot be written, a full disk, a folder taken away mid-run, a second copy of the game, a
// save file that cannot be opened, and a FIFO in its place. Nothing is lost in silence.
//
// Read-only folders and full disks are real: the run gets a mount namespace of its own
// (`unshare -rm`, no root needed where user namespaces are on) with the data folder bound
// read-only, or a small tmpfs mounted on it and filled up.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppProcess;
using testing_support::AppRun;
using testing_support::readFile;
using testing_support::runApp;

constexpr const char* kFailureNotice = "[notice] Progress can't be saved right now: ";

bool mountNamespacesWork() { return std::system("unshare -rm true >/dev/null 2>&1") == 0; }

// The given shell script runs in a mount namespace of its own with $0 = the data folder and
// "$@" = the game's command; it must run the game itself.
std::vector<std::string> inMountNamespace(const std::string& script, const fs::path& folder) {
    return {"unshare", "-rm", "sh", "-c", script, folder.string()};
}

bool waitFor(const fs::path& file) {
    for (int i = 0; i < 4000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return fs::exists(file);
}

class AppSaving : public testing::Test {
protected:
    testing_support::TempFolder folder;
    fs::path data() const { return folder.path() / "data"; }
    fs::path save() const { return data() / "gameData.dat"; }
    std::vector<std::string> bot(int rounds) const {
        return {"--headless", "--bot", std::to_string(rounds), "--skill", "0", "--seed", "3", "--data-dir", data().string()};
    }
    void startOnce() const {
        const AppRun first = runApp({"--headless", "--quit-after", "0.1", "--data-dir", data().string()});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_TRUE(fs::exists(save()));
    }
};

TEST_F(AppSaving, AFolderThatRefusesWritesIsToldOnceKeepsThePreviousSaveAndFailsTheRun) {
    if (!mountNamespacesWork()) GTEST_SKIP() << "no user namespaces here (unshare -rm)";
    struct Case {
        const char* name;
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only", R"(mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" || exit 99; "$@")", "the disk is read-only"},
        // A small tmpfs, given a save and then filled to the last byte.
        {"full", R"(mount -t tmpfs -o size=256k,mode=700 none "$0" || exit 99
                    "$1" --headless --quit-after 0.1 --data-dir "$0" >/dev/null 2>&1 || exit 98
                    head -c 1M /dev/zero > "$0/filler" 2>/dev/null; "$@")",
         "the disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data());
        startOnce();
        const std::string before = readFile(save().string());
        // The full disk's save lives in its tmpfs, so the script reads it back before leaving.
        const std::string script = std::string(c.script) + R"(
            status=$?; "$1" save show "$0/gameData.dat"; exit $status)";
        AppProcess run(bot(2), {}, inMountNamespace(script, data()));
        const AppRun done = run.finish();
        ASSERT_NE(done.exitCode, 99) << "the namespace could not be set up: " << done.err;
        EXPECT_EQ(done.exitCode, 1) << done.err;
        EXPECT_NE(done.err.find(kFailureNotice + std::string(c.reason)), std::string::npos) << done.err;
        EXPECT_EQ(done.err.find("[notice]"), done.err.rfind("[notice]")) << "told once: " << done.err;
        EXPECT_NE(done.err.find("; the previous file is kept"), std::string::npos) << done.err;
        EXPECT_NE(done.err.find("[analytics] cannot append to "), std::string::npos) << done.err;
        EXPECT_NE(done.err.find("stackorama: the latest progress was not saved: " + std::string(c.reason)), std::string::npos);
        EXPECT_NE(done.out.find("{\"summary\":true,\"rounds\":2,"), std::string::npos) << "play went on: " << done.out;
        EXPECT_NE(done.out.find("\"gamesPlayed\": 0"), std::string::npos) << "the previous save is whole: " << done.out;
        EXPECT_EQ(readFile(save().string()), before);
    }
}

TEST_F(AppSaving, AFolderTakenAwayMidRunIsMadeAgainAndNothingIsLost) {
    AppProcess run(bot(3));
    ASSERT_TRUE(waitFor(save()));
    run.pause();
    fs::remove_all(data());
    run.resume();
    const AppRun done = run.finish();
    EXPECT_EQ(done.exitCode, 0) << done.err;
    ASSERT_TRUE(fs::exists(save())) << done.err;
    const AppRun show = runApp({"save", "show", save().string()});
    EXPECT_NE(show.out.find("\"gamesPlayed\": 3"), std::string::npos) << show.out;
    EXPECT_EQ(fs::status(data()).permissions() & fs::perms::all, fs::perms::owner_all) << "made again owner-only";
}

TEST_F(AppSaving, ASecondCopyOnTheSameFolderSaysSoAndWritesNothing) {
    AppProcess first(bot(2));
    ASSERT_TRUE(waitFor(save()));
    first.pause();
    const auto written = fs::last_write_time(save());
    const std::string before = readFile(save().string());
    const AppRun second = runApp({"--headless", "--quit-after", "1", "--data-dir", data().string()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.err, "stackorama: the game is already running with the data folder " + data().string() + "\n");
    EXPECT_EQ(fs::last_write_time(save()), written);
    EXPECT_EQ(readFile(save().string()), before);
    first.resume();
    EXPECT_EQ(first.finish().exitCode, 0);
    EXPECT_EQ(runApp({"--headless", "--quit-after", "0.1", "--data-dir", data().string()}).exitCode, 0)
        << "the folder is free once the first copy has ended";
}

// A file that could not be read may hold the player's progress: it is neither set aside nor
// written over, the run plays from defaults without saving, and says why.
TEST_F(AppSaving, ASaveFileThatCannotBeOpenedIsLeftAloneAndTheRunSaysWhy) {
    startOnce();
    std::vector<std::string> launcher;
    // Root opens anything: it runs the game still as itself, so the checkout stays as readable
    // as it is to the test, but without the two capabilities that pass over a file's mode.
    if (geteuid() == 0) launcher = {"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
    fs::permissions(save(), fs::perms::none);
    AppProcess run({"--headless", "--quit-after", "0.5", "--data-dir", data().string()}, {}, launcher);
    const AppRun done = run.finish();
    fs::permissions(save(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(done.exitCode, 1) << done.err;
    EXPECT_NE(done.err.find(kFailureNotice + std::string("the save file can't be read (no permission)")), std::string::npos)
        << done.err;
    for (const auto& entry : fs::directory_iterator(data()))
        EXPECT_EQ(entry.path().filename().string().find("gameData.dat."), std::string::npos) << "set aside: " << entry.path();
    EXPECT_EQ(runApp({"save", "check", save().string()}).exitCode, 0) << "the file is as it was";
}

// The player file as well: one the game cannot open is neither set aside nor written over,
// and the run plays on as a temporary player, its rounds on the leaderboard all the same.
TEST_F(AppSaving, APlayerFileThatCannotBeOpenedIsLeftAloneAndTheRunPlaysOn) {
    startOnce();
    const fs::path player = data() / "player.json";
    const std::string before = readFile(player.string());
    ASSERT_NE(before.find("\"id\""), std::string::npos);
    std::vector<std::string> launcher;
    if (geteuid() == 0) launcher = {"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
    fs::permissions(player, fs::perms::none);
    const AppRun done = AppProcess(bot(1), {}, launcher).finish();
    const auto mode = fs::status(player).permissions() & fs::perms::all;
    fs::permissions(player, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_NE(done.err.find("[profile] cannot read " + player.string() + " (Permission denied); it is left as it is"), std::string::npos)
        << done.err;
    EXPECT_NE(done.err.find("Reported score successfully"), std::string::npos) << done.err;
    EXPECT_EQ(mode, fs::perms::none);
    EXPECT_EQ(readFile(player.string()), before) << "the file is as it was";
    for (const auto& entry : fs::directory_iterator(data()))
        EXPECT_EQ(entry.path().filename().string().find("player.json."), std::string::npos) << "set aside: " << entry.path();
}

TEST_F(AppSaving, AFifoInPlaceOfTheSaveBlocksNothing) {
    fs::create_directories(data());
    ASSERT_EQ(mkfifo(save().c_str(), 0600), 0);
    const AppRun game = AppProcess({"--headless", "--quit-after", "0.5", "--data-dir", data().string()}).finish(30);
    EXPECT_EQ(game.exitCode, 1) << "ended on its own, and said that nothing was saved: " << game.err;
    EXPECT_NE(game.err.find(kFailureNotice + std::string("the save file can't be read (it is not a regular file)")),
              std::string::npos)
        << game.err;
    for (const char* verb : {"show", "check"}) {
        const AppRun tool = AppProcess({"save", verb, save().string()}).finish(30);
        EXPECT_EQ(tool.exitCode, 1) << verb;
        EXPECT_NE(tool.err.find("is not a regular file"), std::string::npos) << tool.err;
    }
    EXPECT_TRUE(fs::is_fifo(save())) << "left as it is";
}

// A save that cannot be read is set aside, and the player is told so once, by the name it now
// has, in a notice that fits its pill and lets play go on under it; the next start says nothing.
TEST_F(AppSaving, ADamagedSaveIsKeptAsideAndThePlayerIsToldOnceByItsName) {
    using Json = nlohmann::json;
    fs::create_directories(data());
    const std::string junk = "not a save: the bytes of a broken disk";
    std::ofstream(save(), std::ios::binary) << junk;
    const std::string shown = (folder.path() / "shown.json").string(), played = (folder.path() / "played.json").string();
    const AppRun first = runApp({"--headless", "--quit-after", "3", "--data-dir", data().string(), "--dump-ui", shown + "@1",
                                 "--press", "UI_spaceCamera/TapArea@1.5", "--dump-ui", played + "@2"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(data()))
        if (entry.path().filename().string().starts_with("gameData.dat.unreadable-")) aside.push_back(entry.path().filename().string());
    ASSERT_EQ(aside.size(), 1u) << first.err;
    EXPECT_EQ(readFile((data() / aside[0]).string()), junk) << "kept as it was";

    const auto noticeIn = [](const Json& ui) -> Json {
        for (const Json& n : ui["nodes"])
            if (n["path"] == "UI_spaceOverlay/SaveNotice/Pill/Text") return n;
        return {};
    };
    const Json notice = noticeIn(Json::parse(readFile(shown), nullptr, false));
    ASSERT_TRUE(notice.is_object()) << readFile(shown);
    EXPECT_EQ(notice["text"], "Saved progress could not be read; it was kept aside as " + aside[0]);
    EXPECT_EQ(notice["alpha"], 1.0);
    EXPECT_LE(notice["textSize"][0].get<double>(), notice["rect"][2].get<double>()) << "fits its pill";
    EXPECT_LE(notice["textSize"][1].get<double>(), notice["rect"][3].get<double>()) << "fits its pill";
    EXPECT_NE(first.err.find("[press] UI_spaceCamera/TapArea: hit"), std::string::npos) << "the notice lets the tap through";
    EXPECT_EQ(Json::parse(readFile(played), nullptr, false)["state"], "gameplay_Scr") << "and the tap plays";
    EXPECT_EQ(first.err.find("[notice]"), first.err.rfind("[notice]")) << "told once: " << first.err;

    const AppRun second = runApp({"--headless", "--quit-after", "1", "--data-dir", data().string()});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.err.find("[notice]"), std::string::npos) << "the fresh save reads: " << second.err;
}

}  // namespace
