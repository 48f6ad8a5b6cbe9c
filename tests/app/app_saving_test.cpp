// Saved progress when the file system is against it, on the real executable: a folder that
// cannot be written or made, a full disk, a folder taken away mid-run, a second copy of the
// game, a save file that cannot be opened, a FIFO in place of any file, and files others could
// read. Nothing is lost in silence.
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

#include "engine/storage/sqlite_database.h"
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

// Waits, at most a minute (a round takes seconds on a busy machine), until `done` is true.
template <class Done>
bool waitUntil(const Done& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

bool waitFor(const fs::path& file) {
    return waitUntil([&file] { return fs::exists(file); });
}

// The leaderboard's rows as "player points", in the order they were kept.
std::vector<std::string> leaderboardRows(const fs::path& file) {
    engine::SqlDatabase db;
    std::vector<std::string> rows;
    if (!db.open(file)) return {db.error()};
    engine::SqlStatement select = db.prepare("SELECT player_id, score FROM scores ORDER BY id");
    while (select.step()) rows.push_back(select.columnText(0) + " " + std::to_string(select.columnInt(1)));
    return rows;
}

std::string playerId(const fs::path& data) {
    const std::string text = readFile((data / "player.json").string());
    const std::size_t at = text.find("\"id\": \"");
    return at == std::string::npos ? text : text.substr(at + 7, 32);
}

fs::perms mode(const fs::path& path) { return fs::symlink_status(path).permissions() & fs::perms::mask; }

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

// The folder comes back with everything the game holds, and locked again: a second copy
// started on it then is turned away, and no round goes into the removed leaderboard.
TEST_F(AppSaving, AFolderTakenAwayMidRunIsMadeAgainLockedAgainAndNothingIsLost) {
    // Rounds enough that the run is still on when the second copy starts, on a busy machine too.
    AppProcess run(bot(6));
    ASSERT_TRUE(waitFor(data() / "analytics.jsonl")) << "a first round is over";
    run.pause();
    const std::string player = playerId(data());
    fs::remove_all(data());
    run.resume();
    ASSERT_TRUE(waitFor(save()));
    run.pause();
    const AppRun second = runApp({"--headless", "--quit-after", "1", "--data-dir", data().string()});
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_EQ(second.err, "stackorama: the game is already running with the data folder " + data().string() + "\n");
    run.resume();
    const AppRun done = run.finish();
    EXPECT_EQ(done.exitCode, 0) << done.err;
    ASSERT_TRUE(fs::exists(save())) << done.err;
    const AppRun show = runApp({"save", "show", save().string()});
    EXPECT_NE(show.out.find("\"gamesPlayed\": 6"), std::string::npos) << show.out;
    EXPECT_EQ(mode(data()), fs::perms::owner_all) << "made again owner-only";
    EXPECT_EQ(playerId(data()), player) << "the same player";
    const std::vector<std::string> rows = leaderboardRows(data() / "leaderboard.sqlite3");
    ASSERT_EQ(rows.size(), 6u) << done.err;
    for (const std::string& row : rows) EXPECT_EQ(row.substr(0, 32), player);
}

// A default folder that cannot be made (a file in the way works for root too, who writes
// anywhere else): the whole run plays, the player is told that saving is off, and it fails.
TEST_F(AppSaving, ADefaultFolderThatCannotBeMadeIsToldAndFailsTheRun) {
    const fs::path file = folder.path() / "file";
    std::ofstream(file) << "not a folder";
    struct Case {
        const char* name;
        std::vector<std::string> removed;
        std::vector<std::string> launcher;
        std::string reason;
    };
    const Case cases[] = {
        {"a file in its way", {"XDG_DATA_HOME"}, {"env", "HOME=" + file.string()}, "the data folder can't be made (a file is in its way)"},
        {"no home", {"XDG_DATA_HOME", "HOME"}, {}, "there is no place to keep it (HOME is not set)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppProcess run({"--headless", "--bot", "1", "--skill", "0", "--seed", "3"}, c.removed, c.launcher);
        const AppRun done = run.finish();
        EXPECT_EQ(done.exitCode, 1) << done.err;
        EXPECT_NE(done.err.find(kFailureNotice + c.reason), std::string::npos) << done.err;
        EXPECT_NE(done.err.find("stackorama: the latest progress was not saved: " + c.reason), std::string::npos) << done.err;
        EXPECT_NE(done.out.find("{\"summary\":true,\"rounds\":1,"), std::string::npos) << "play went on: " << done.out;
    }
    EXPECT_TRUE(fs::is_regular_file(file));
}

// Nothing of the player's (id, name, scores, progress) is readable by others, whatever the umask,
// and a folder and files left open by an older version are closed up.
TEST_F(AppSaving, EveryFileIsTheOwnersOnlyWhateverTheUmask) {
    const std::vector<std::string> umaskZero = {"sh", "-c", R"(umask 000; exec "$0" "$@")"};
    // Every file there (a save's temporary one too), and these at least: the leaderboard's -wal
    // and -shm are there while it runs and go when it closes.
    const auto expectPrivate = [this](const char* when, std::vector<std::string> names) {
        SCOPED_TRACE(when);
        EXPECT_EQ(mode(data()), fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(data())) {
            EXPECT_EQ(mode(entry.path()), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
            std::erase(names, entry.path().filename().string());
        }
        EXPECT_TRUE(names.empty()) << "missing: " << names.front();
    };
    const std::vector<std::string> closed = {"gameData.dat", "player.json", "analytics.jsonl", "leaderboard.sqlite3"};
    std::vector<std::string> running = closed;
    running.insert(running.end(), {"leaderboard.sqlite3-wal", "leaderboard.sqlite3-shm"});
    for (const bool olderFiles : {false, true}) {
        SCOPED_TRACE(olderFiles ? "files from an older version" : "a new folder");
        if (olderFiles) {
            fs::permissions(data(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
            for (const auto& entry : fs::directory_iterator(data()))
                fs::permissions(entry.path(),
                                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
        }
        const auto analyticsBytes = [this] {
            std::error_code missing;
            const std::uintmax_t size = fs::file_size(data() / "analytics.jsonl", missing);
            return missing ? 0 : size;
        };
        const std::uintmax_t before = analyticsBytes();
        AppProcess run(bot(2), {}, umaskZero);
        // A first game over has written to every file.
        ASSERT_TRUE(waitUntil([&] { return analyticsBytes() > before; }));
        run.pause();
        expectPrivate("while it runs", running);
        run.resume();
        EXPECT_EQ(run.finish().exitCode, 0);
        expectPrivate("after the run", closed);
    }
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
    EXPECT_NE(done.err.find(kFailureNotice + std::string("the save file can't be read (no permission)")), std::string::npos) << done.err;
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

// A FIFO under any name the game opens in its folder: the game neither waits on it nor writes
// into it, and plays and saves the rest.
TEST_F(AppSaving, AFifoInPlaceOfAnyOtherFileBlocksNothing) {
    for (const char* name : {"player.json", "analytics.jsonl", "leaderboard.sqlite3", "leaderboard.sqlite3-wal"}) {
        SCOPED_TRACE(name);
        fs::remove_all(data());
        fs::create_directories(data());
        ASSERT_EQ(mkfifo((data() / name).c_str(), 0600), 0);
        const AppRun game = AppProcess(bot(1)).finish(30);
        EXPECT_EQ(game.exitCode, 0) << "ended on its own: " << game.err;
        EXPECT_NE(game.out.find("{\"summary\":true,\"rounds\":1,"), std::string::npos) << game.out;
        const AppRun show = runApp({"save", "show", save().string()});
        EXPECT_NE(show.out.find("\"gamesPlayed\": 1"), std::string::npos) << show.out;
        if (std::string(name) == "analytics.jsonl") {
            EXPECT_NE(game.err.find("[analytics] cannot append to " + (data() / name).string() + " (not a regular file)"),
                      std::string::npos);
        }
    }
}

TEST_F(AppSaving, AFifoInPlaceOfTheSaveBlocksNothing) {
    fs::create_directories(data());
    ASSERT_EQ(mkfifo(save().c_str(), 0600), 0);
    const AppRun game = AppProcess({"--headless", "--quit-after", "0.5", "--data-dir", data().string()}).finish(30);
    EXPECT_EQ(game.exitCode, 1) << "ended on its own, and said that nothing was saved: " << game.err;
    EXPECT_NE(game.err.find(kFailureNotice + std::string("the save file can't be read (it is not a regular file)")), std::string::npos)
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
    const AppRun first = runApp({"--headless", "--quit-after", "3", "--data-dir", data().string(), "--dump-ui", shown + "@1", "--press",
                                 "UI_spaceCamera/TapArea@1.5", "--dump-ui", played + "@2"});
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
