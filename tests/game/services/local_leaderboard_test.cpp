/*
 * Exercises the leaderboard kept on this computer, mostly through the game's controller: the
 * player is a JSON file and the scores are rows of an SQLite database, both in the engine's data
 * folder. Signing in finds or makes the player, and later reports and loads go through the
 * database. Many checks open the files directly, so a result has to be on disk and not just in
 * memory. Several tests damage, lock or replace files first, and some start another engine on a
 * chosen folder to see how sign-in copes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/core/node.h"
#include "engine/storage/sqlite_database.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_modes_count.h"
#include "tests/support/read_only_folder.h"

namespace fs = std::filesystem;

namespace {
// Exceptions are switched off in the parser, so a missing or broken file gives a discarded value
// instead of a throw.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Matches by prefix, since the name of a set-aside file goes on after ".unreadable-". The order of
// the result is whatever the directory listing gives, so callers check the count before using an
// entry.
std::vector<fs::path> asideFiles(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(name + ".unreadable-")) found.push_back(entry.path());
    return found;
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the next step reads or locks the file.
void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
}  // namespace

// The game's controller on the leaderboard of this computer, with the content's name words.
class LocalBoard : public testing_support::EngineFixture {
protected:
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};

    void SetUp() override { engine.setService<engine::AssetLibrary>(&assets); }
    // The base class tears down first, while the library is still registered. The pointer is
    // cleared after that because the library, a member here, is destroyed before the engine in the
    // base class.
    void TearDown() override {
        EngineFixture::TearDown();
        engine.setService<engine::AssetLibrary>(nullptr);
    }
    appStoreGameCenter_controller& start() {
        auto& c = engine.activeScene()->createNode("board").addComponent<appStoreGameCenter_controller>();
        stepFrames(1);
        return c;
    }
    // Relies on the callback running before loadBoard returns: the lambda writes to locals of this
    // method, and an answer that had not come by then would leave loaded false and fail the check.
    // The page is copied out, so it stays usable after the callback ends.
    ScorePage load(appStoreGameCenter_controller& board, int count) {
        ScorePage page;
        bool loaded = false;
        board.loadBoard(count, [&](bool ok, const ScorePage& p) {
            loaded = ok;
            page = p;
        });
        EXPECT_TRUE(loaded);
        return page;
    }
    fs::path file(const char* name) const { return dataFolder.path() / name; }
};

TEST_F(LocalBoard, SignInMakesAPlayerWithAnOsRandomIdAndKeepsIt) {
    start();
    EXPECT_TRUE(appStoreGameCenter_controller::_connectedToConsoleProfile());
    // The scores are loaded as part of signing in, and only after authentication has gone through.
    EXPECT_GT(logIndex("<color=blue>Scores Loaded</color>"), logIndex("<color=blue>Authenticated, checking achievements</color>"));
    const nlohmann::json profile = readJson(file(localPlayerProfile::kFileName));
    const std::string id = profile["id"];
    const std::string name = profile["name"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(name.find(' '), std::string::npos) << name << " is two generated words";
    EXPECT_NE(name, "Player");

    // Another player, made by an engine with the same seed, is someone else: the id does not
    // come from the seeded random source.
    testing_support::TempFolder other;
    // The same word list is used for both players, so a difference in id cannot come from
    // different content.
    const PlayerNameWords words = PlayerNameWords::load(assets.contentFolder() / "services" / "player_names.json");
    const auto second = localPlayerProfile::loadOrCreate(other.path(), words);
    ASSERT_TRUE(second);
    EXPECT_NE(second->id, id);
    // Kept: signing in again finds the same player.
    EXPECT_EQ(localPlayerProfile::loadOrCreate(dataFolder.path(), words)->id, id);
}

TEST_F(LocalBoard, ReportsAreRowsOfTheDatabaseRankedBestFirstWithTheLatestRound) {
    appStoreGameCenter_controller& board = start();
    // Best first these are 40, 40, 12, 7, 3. A page of three holds 40, 40, 12 with ranks 1, 2, 3,
    // so equal scores do not share a rank. The last one reported, 3, is the latest round and has
    // rank 5, although the page stops at 3.
    for (std::int64_t score : {12, 40, 7, 40, 3}) board.ReportScore(score);
    EXPECT_TRUE(logged("<color=blue>Reporting score 40 on leaderboard highscores</color>"));
    EXPECT_TRUE(logged("<color=blue>Reported score successfully</color>"));
    EXPECT_FALSE(logged("Failed to report score"));

    const ScorePage page = load(board, 3);
    ASSERT_EQ(page.best.size(), 3u);
    std::vector<std::int64_t> scores, ranks;
    for (const ScoreRecord& r : page.best) {
        scores.push_back(r.score);
        ranks.push_back(r.rank);
    }
    EXPECT_EQ(scores, (std::vector<std::int64_t>{40, 40, 12}));
    EXPECT_EQ(ranks, (std::vector<std::int64_t>{1, 2, 3}));
    // For whole numbers, a < b + 1 means a <= b. Two reports made back to back may carry the same
    // time, so a strict comparison would fail now and then.
    EXPECT_LT(page.best[0].playedAt, page.best[1].playedAt + 1) << "a tie keeps the earlier round ahead";
    ASSERT_TRUE(page.latest);
    EXPECT_EQ(page.latest->score, 3);
    EXPECT_EQ(page.latest->rank, 5) << "the latest round is placed even below the best shown";
    // The row carries the name from the player file, so the board shows the same name as the
    // profile.
    EXPECT_EQ(page.latest->playerName, readJson(file(localPlayerProfile::kFileName))["name"]);
    EXPECT_EQ(page.latest->scoreId.size(), 32u);
    EXPECT_NE(page.latest->scoreId, page.best[0].scoreId);
}

TEST_F(LocalBoard, TextReachesTheDatabaseAsDataNeverAsSql) {
    start();
    // The controller's ReportScore takes only a number, so the test goes to the board beneath it
    // to choose the food text.
    localLeaderboard* local = appStoreGameCenter_controller::instance->local();
    ASSERT_TRUE(local);
    // If this text were pasted into a statement, its quote would end the literal and the rest
    // would drop the table. Bound as a value it comes back letter for letter, which the last check
    // compares.
    const std::string food = "Robert'); DROP TABLE scores; --";
    bool reported = false;
    local->reportScore({5, food, "0123456789abcdef0123456789abcdef", 1}, "highscores", [&](bool ok) { reported = ok; });
    EXPECT_TRUE(reported);
    ScorePage page;
    local->loadScores("highscores", 10, [&](bool, const ScorePage& p) { page = p; });
    ASSERT_EQ(page.best.size(), 1u);
    EXPECT_EQ(page.best[0].food, food);
}

TEST_F(LocalBoard, ReRollingTheNameRenamesTheProfileAndThePlayersScores) {
    appStoreGameCenter_controller& board = start();
    board.ReportScore(9);
    localLeaderboard* local = board.local();
    // Copied as a string, because the profile that player() gives access to changes with the new
    // name.
    const std::string before = local->player()->name;
    ASSERT_TRUE(local->rerollName(engine.random()));
    const std::string after = local->player()->name;
    EXPECT_NE(after, before);
    EXPECT_EQ(readJson(file(localPlayerProfile::kFileName))["name"], after);
    // This row was written under the old name, so finding the new one shows that rows already
    // stored are renamed too, not just later ones.
    EXPECT_EQ(load(board, 1).best.at(0).playerName, after);
}

TEST_F(LocalBoard, UnreadableFilesAreSetAsideAndFreshOnesMade) {
    const std::string junk = "this is not a database, just some bytes left by a broken disk";
    writeFile(file(localLeaderboard::kFileName), junk);
    // The JSON stops in the middle of the object, so it can be opened but not parsed. That is what
    // separates this case from a file that cannot be opened, which is left in place.
    writeFile(file(localPlayerProfile::kFileName), "{\"id\": 12");
    appStoreGameCenter_controller& board = start();
    EXPECT_TRUE(appStoreGameCenter_controller::_connectedToConsoleProfile());
    EXPECT_TRUE(logged("[leaderboard] kept the unreadable database as"));
    EXPECT_TRUE(logged("[profile] kept the unreadable player file as"));

    const auto aside = asideFiles(dataFolder.path(), localLeaderboard::kFileName);
    // Stops the test here if the count is wrong, since the next step opens the first entry.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), junk) << "what was there is kept, untouched";
    EXPECT_EQ(asideFiles(dataFolder.path(), localPlayerProfile::kFileName).size(), 1u);

    board.ReportScore(21);
    EXPECT_EQ(load(board, 10).best.at(0).score, 21) << "the fresh database takes scores";
}

// A player file that cannot be opened may be whole: it is neither set aside nor written over
// (not even by a new name), and the run plays as a temporary player whose scores count all the
// same. Root opens any file, so for root a folder or a FIFO stands in the file's place.
TEST_F(LocalBoard, APlayerFileThatCannotBeOpenedIsLeftAloneAndTheRunPlaysAsATemporaryPlayer) {
    // make puts the obstacle where the player file belongs, and asItWas tells afterwards whether
    // it is still there unchanged.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> asItWas;
    };
    const std::string kept = R"({"id": "0123456789abcdef0123456789abcdef", "name": "Fluffy Waffle"})";
    const Case cases[] = {
        {"no permission",
         [&](const fs::path& f) {
             // The content goes in before the permissions are taken away, as the file could not be
             // opened for writing afterwards.
             writeFile(f, kept);
             fs::permissions(f, fs::perms::none);
         },
         [&](const fs::path& f) {
             // The lock is noted before it is lifted. Reading the content back needs the owner's
             // permissions restored, and after that nothing would show whether the run had changed
             // them.
             const bool locked = (fs::status(f).permissions() & fs::perms::all) == fs::perms::none;
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
             return locked && readJson(f)["id"] == "0123456789abcdef0123456789abcdef";
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             // The file inside tells this folder from an empty one made anew under the same name.
             fs::create_directory(f);
             writeFile(f / "inside", "x");
         },
         [](const fs::path& f) { return fs::is_directory(f) && fs::exists(f / "inside"); }},
        {"a FIFO in its place", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         [](const fs::path& f) { return fs::is_fifo(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::FileModesCount modesCount;  // for root too
        testing_support::TempFolder folder;
        const fs::path profile = folder.path() / localPlayerProfile::kFileName;
        c.make(profile);
        // Each case gets an engine of its own on its own folder, so no player or log line carries
        // over. It is declared after the folder and is therefore destroyed before it.
        engine::Engine run{engine::EngineOptions{.seed = 1, .echoLog = false, .dataFolder = folder.path()}};
        run.setService<engine::AssetLibrary>(&assets);
        auto& board = run.activeScene()->createNode("board").addComponent<appStoreGameCenter_controller>();
        run.runFrame(kFrameTime);
        EXPECT_TRUE(appStoreGameCenter_controller::_connectedToConsoleProfile());
        EXPECT_TRUE(run.log().contains("[profile] cannot read " + profile.string()));
        EXPECT_TRUE(run.log().contains("it is left as it is, and this run plays as "));
        const std::optional<PlayerProfile>& player = board.local()->player();
        ASSERT_TRUE(player);
        EXPECT_TRUE(player->temporary);
        // The locked file does hold this id. The temporary player must not take it, as the file
        // was never read.
        EXPECT_NE(player->id, "0123456789abcdef0123456789abcdef");
        board.ReportScore(7);
        EXPECT_TRUE(run.log().contains("<color=blue>Reported score successfully</color>")) << "the round counts";
        // The new name is accepted for this run even though it cannot be saved. The check of the
        // file comes after it, so a write caused by the new name would be noticed.
        EXPECT_TRUE(board.local()->rerollName(run.random()));
        EXPECT_TRUE(c.asItWas(profile)) << "left as it was";
        EXPECT_TRUE(asideFiles(folder.path(), localPlayerProfile::kFileName).empty()) << "not set aside";
        run.shutdown();
        run.setService<engine::AssetLibrary>(nullptr);
    }
}

TEST_F(LocalBoard, AScoreThatCannotBeKeptIsAFailedReport) {
    appStoreGameCenter_controller& board = start();
    board.ReportScore(4);
    // A second connection changes the database while the game keeps its own open. It is closed
    // before the next report, so the failure comes from the missing table and not from a lock.
    engine::SqlDatabase side;
    ASSERT_TRUE(side.open(file(localLeaderboard::kFileName)));
    ASSERT_TRUE(side.execute("DROP TABLE scores"));
    side.close();
    // The schema is gone under the game: the report fails, which is not damage, and is logged.
    board.ReportScore(6);
    EXPECT_TRUE(logged("<color=red>Failed to report score</color>"));
    EXPECT_TRUE(logged("[leaderboard] cannot keep the score"));
}

TEST_F(LocalBoard, AReadOnlyFolderFailsTheSignInAndNothingIsReported) {
    start();  // a player and a database already kept there
    // The first engine is done with its files before the folder is locked. Both files already
    // exist, so the sign-in that follows fails for want of write access and not because something
    // is missing.
    engine.shutdown();
    // An empty string means the folder is now read-only. Otherwise it says why that could not be
    // done, and the test is skipped, since its outcome would mean nothing.
    const std::string why = testing_support::makeReadOnly(dataFolder.path());
    if (!why.empty()) GTEST_SKIP() << why;
    engine::Engine second{engine::EngineOptions{.seed = 1, .echoLog = false, .dataFolder = dataFolder.path()}};
    second.setService<engine::AssetLibrary>(&assets);
    auto& board = second.activeScene()->createNode("board").addComponent<appStoreGameCenter_controller>();
    second.runFrame(kFrameTime);
    EXPECT_TRUE(second.log().contains("<color=red>Failed to authenticate</color>"));
    EXPECT_FALSE(appStoreGameCenter_controller::_connectedToConsoleProfile());
    (void)board;
    second.shutdown();
    second.setService<engine::AssetLibrary>(nullptr);
}

// Works without the fixture, as the options here must name no data folder. With nowhere to keep a
// player or scores, sign-in has to report failure.
TEST(LocalBoardWithoutDataFolder, SignInFails) {
    engine::Engine engine{engine::EngineOptions{.echoLog = false}};
    engine.activeScene()->createNode("board").addComponent<appStoreGameCenter_controller>();
    engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(engine.log().contains("<color=red>Failed to authenticate</color>"));
    EXPECT_FALSE(appStoreGameCenter_controller::_connectedToConsoleProfile());
}

// A database from before replays were kept: its rows stay, it gains the replays table, and a
// new round keeps its replay there beside its score.
TEST_F(LocalBoard, AnOldDatabaseGainsTheReplaysTableAndKeepsEveryRow) {
    {
        // The inner block closes this connection before the leaderboard opens the same file.
        engine::SqlDatabase old;
        ASSERT_TRUE(old.open(file(localLeaderboard::kFileName)));
        // Version 1 has the scores table and its indexes but no replays. Two players are stored,
        // so the upgrade has to keep rows that belong to others as well.
        ASSERT_TRUE(old.execute(R"sql(
            CREATE TABLE scores (id INTEGER PRIMARY KEY, score_id TEXT NOT NULL UNIQUE, leaderboard TEXT NOT NULL,
                player_id TEXT NOT NULL, player_name TEXT NOT NULL, score INTEGER NOT NULL, food TEXT NOT NULL,
                played_at INTEGER NOT NULL);
            CREATE INDEX scores_best ON scores (leaderboard, score DESC, id);
            CREATE INDEX scores_latest ON scores (leaderboard, player_id, id);
            INSERT INTO scores VALUES (1, 'a', 'highscores', 'p', 'Old Name', 31, 'Golden Pancake', 1700000000);
            INSERT INTO scores VALUES (2, 'b', 'highscores', 'p', 'Old Name', 57, 'Golden Pancake', 1700000100);
            INSERT INTO scores VALUES (3, 'c', 'highscores', 'q', 'Someone', 12, 'Golden Pancake', 1700000200);
            PRAGMA user_version = 1;)sql"));
    }
    const PlayerNameWords words = PlayerNameWords::load(assets.contentFolder() / "services" / "player_names.json");
    // Used without the controller, so that the test can pass its own score ids, times and replay.
    localLeaderboard board(engine::DataFolder(dataFolder.path()), words);
    bool signedIn = false;
    board.authenticateLocalPlayer([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(signedIn);
    const std::vector<std::uint8_t> replay{'S', 'T', 'K', 'R', 1, 2, 3};
    bool reported = false;
    board.reportScore({.score = 44, .food = "Golden Pancake", .scoreId = "d", .playedAt = 1700000300, .replay = replay}, "highscores",
                      [&](bool ok) { reported = ok; });
    EXPECT_TRUE(reported);
    // A round without a replay is still a valid report: it adds a score row but nothing to the
    // replays table.
    board.reportScore({.score = 9, .food = "Golden Pancake", .scoreId = "e", .playedAt = 1700000400}, "highscores", [](bool) {});

    // Read through a separate connection while the board is still open, so only rows already
    // committed can show up.
    engine::SqlDatabase db;
    ASSERT_TRUE(db.open(file(localLeaderboard::kFileName)));
    // The left join keeps scores that have no replay; an inner join would return only round d. For
    // the others the replay column is NULL and reads as an empty blob.
    engine::SqlStatement rows =
        db.prepare("SELECT s.score_id, s.score, r.replay FROM scores s LEFT JOIN replays r USING (score_id) ORDER BY s.id");
    std::vector<std::pair<std::string, std::int64_t>> kept;
    std::vector<engine::SqlBlob> replays;
    while (rows.step()) {
        kept.emplace_back(rows.columnText(0), rows.columnInt(1));
        replays.push_back(rows.columnBlob(2));
    }
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, std::int64_t>>{{"a", 31}, {"b", 57}, {"c", 12}, {"d", 44}, {"e", 9}}));
    EXPECT_EQ(replays, (std::vector<engine::SqlBlob>{{}, {}, {}, replay, {}})) << "only the round with a replay has one";
    // The file began at 1, so 2 shows that the upgrade was recorded and not just the table added.
    engine::SqlStatement version = db.prepare("PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.columnInt(0), 2);
}
