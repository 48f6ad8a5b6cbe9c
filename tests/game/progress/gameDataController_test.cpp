/*
 * Runs the progress controller against a real save file in a temporary folder and checks both
 * sides: the values it holds in memory and the record read back from disk. A test calls start(),
 * changes fields or the file itself, then saves or starts again to see what survives. The
 * controller and its record can point to the same list objects, so some checks compare pointers
 * and others contents. The remaining cases cover files that cannot be read, records that need a
 * reset or repair, and a save that fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/progress/gameDataController.h"
#include "game/progress/gameDataFile.h"
#include "tests/support/file_modes_count.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

// Each start() is a fresh run of the game on the same data folder.
class SavedProgress : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    // Declared after folder, so it is destroyed first and the engine is gone before the folder
    // object it was given a path from.
    std::unique_ptr<engine::Engine> engine;

    fs::path file() const { return folder.path() / "gameData.dat"; }

    // The old engine is reset before the new one is built; assigning alone would construct the
    // second while the first still had the folder in use. The returned reference belongs to the
    // new engine, so the next start() leaves it dangling. The tests read the loaded values at
    // once, without stepping a frame.
    gameDataController& start() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = 1, .echoLog = false, .dataFolder = folder.path()});
        return engine->activeScene()->createNode("data").addComponent<gameDataController>();
    }
    // Reads the file afresh, past the controller's own copy. A failed read marks the test as
    // failed and yields a default record, so the checks after it still run.
    GameData onDisk() const {
        auto read = loadGameDataFile(file());
        EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().describe());
        return read.ok() ? read.value() : GameData{};
    }
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().filename().string().rfind("gameData.dat.unreadable-", 0) == 0) found.push_back(e.path());
        return found;
    }
};

TEST_F(SavedProgress, FirstStartWritesDefaultsAndReadsThemBack) {
    gameDataController& c = start();
    EXPECT_EQ(c.wallet, 0);
    EXPECT_EQ(c.highScore_01, 0);
    EXPECT_EQ(c.foodProgress, 1);
    EXPECT_EQ(c.wallProgress, 1);
    EXPECT_TRUE(c.bgMusic);
    EXPECT_TRUE(c.effectMusic);
    EXPECT_TRUE(c.firstTimeBuyingFood);
    EXPECT_EQ(gameDataController::_rewardsClaimed, 0);
    EXPECT_EQ(c.lastDailyRewardDate.ticks, 0);
    EXPECT_FALSE(c.isGameStartedFirstTime);
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(onDisk().getWallProgress(), 1);
    EXPECT_FALSE(onDisk().getIsGameStartedFirstTime());
    EXPECT_NE(c.data->getFoodOnStash(), c.foodOnStash) << "read back: the lists are separate again";
    EXPECT_TRUE(setAside().empty());
}

TEST_F(SavedProgress, ValuesSurviveARestart) {
    gameDataController& c = start();
    c.wallet = 120;
    c.highScore_01 = 33;
    // Changes the list in place and keeps the pointer, so whoever shares the list sees the new
    // contents.
    c.foodOnStash->assign({1, 0, 1});
    const engine::DotNetDateTime claimed{637'000'000'000'000'000, engine::DateTimeKind::Utc};
    c.lastDailyRewardDate = claimed;
    c.save(true, true, true, true);
    gameDataController& again = start();  // c is gone with the first run
    EXPECT_EQ(again.wallet, 120);
    EXPECT_EQ(again.highScore_01, 33);
    EXPECT_EQ(*again.foodOnStash, (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_EQ(again.lastDailyRewardDate, claimed);
    EXPECT_EQ(again.foodOnStash, again.data->getFoodOnStash()) << "after a load the record shares the lists";
}

TEST_F(SavedProgress, UnreadableFileIsSetAsideAndReplacedByDefaults) {
    // The third string is given its length, 7, because it contains zero bytes: built from the
    // pointer alone it would end at the first one and merely repeat the empty case.
    for (const std::string& junk : {std::string(), std::string("not a save"), std::string("\x00\x01\x00\x00\x00\xff\xff", 7)}) {
        // Clears what the previous round set aside, so that exactly one kept file is expected each
        // time.
        for (const fs::path& p : setAside()) fs::remove(p);
        write(junk);
        gameDataController& c = start();
        EXPECT_EQ(c.foodProgress, 1);
        EXPECT_EQ(onDisk().getFoodProgress(), 1) << "a fresh file took its place";
        auto kept = setAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(fs::file_size(kept[0]), junk.size()) << "the damaged file is kept whole";
    }
}

// A record with this flag set is readable but its values are discarded: the wallet of 999 comes
// back as 0 and the file is rewritten with the flag cleared.
TEST_F(SavedProgress, MarkedRecordResetsWithoutBeingSetAside) {
    GameData marked;
    marked.setIsGameStartedFirstTime(true);
    marked.setPlayerWallet(999);
    ASSERT_TRUE(saveGameDataFile(file(), marked));
    gameDataController& c = start();
    EXPECT_EQ(c.wallet, 0);
    EXPECT_FALSE(onDisk().getIsGameStartedFirstTime());
    EXPECT_TRUE(setAside().empty());
}

// Two repairs are covered: a wall progress of 0 is raised to 1, and a null list becomes an empty
// one that the record and the controller share.
TEST_F(SavedProgress, OldRecordsAreRepairedOnLoad) {
    GameData old;
    old.setWallProgress(0);
    old.setWallsOnStash(nullptr);
    ASSERT_TRUE(saveGameDataFile(file(), old));
    gameDataController& c = start();
    EXPECT_EQ(c.wallProgress, 1);
    ASSERT_NE(c.wallsOnStash, nullptr);
    EXPECT_TRUE(c.wallsOnStash->empty());
    EXPECT_EQ(c.data->getWallsOnStash(), c.wallsOnStash);
}

TEST_F(SavedProgress, OnlyNamedGroupsReachTheFileButSharedListsAlwaysDo) {
    gameDataController& c = start();
    c.save(false, false, true, false);  // the record now holds the controller's lists
    c.wallet = 50;
    c.highScore_01 = 7;
    c.wallsOnStash->push_back(1);
    // Only the second flag is set, so the high score of 7 is written while the wallet of 50 stays
    // in memory and the file keeps 0.
    c.save(false, true, false, false);
    EXPECT_EQ(onDisk().getPlayerWallet(), 0) << "wallet waits for a main save";
    EXPECT_EQ(onDisk().getPlayerHighScore_01(), 7);
    c.wallsOnStash->push_back(0);
    // With no group named the file is still written, and the shared list carries both added
    // values, 1 and 0, into it.
    c.save(false, false, false, false);
    EXPECT_EQ(*onDisk().getWallsOnStash(), (std::vector<std::int32_t>{1, 0}));
}

TEST_F(SavedProgress, FailedSaveKeepsThePreviousFileAndTheGameGoing) {
    gameDataController& c = start();
    c.wallet = 10;
    c.save(true, false, false, false);
    {
        const testing_support::FileModesCount modesCount;  // for root too
        // Read and execute stay on so that files inside can still be reached; without write
        // permission none can be created there.
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        c.wallet = 20;
        c.save(true, false, false, false);  // cannot write into a read-only folder
        // Full permissions return before the guard's scope ends, leaving the folder writable again
        // for whatever follows.
        fs::permissions(folder.path(), fs::perms::owner_all);
    }
    EXPECT_EQ(onDisk().getPlayerWallet(), 10);
    // The failed save does not roll back memory: the controller keeps 20 while the file still
    // holds 10.
    EXPECT_EQ(c.wallet, 20);
}
