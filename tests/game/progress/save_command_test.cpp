/*
 * Runs the save command in-process against files in a temporary folder and checks its exit code,
 * standard output and error text. The fixture's run method hands the command two string streams
 * and clears them before each call, so a test sees the output of its latest call alone. The exit
 * codes pinned here are 0 for success, 1 for a file that cannot be read and 2 for wrong usage.
 */
#include "game/progress/saveCommand.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/progress/gameDataFile.h"

namespace {

namespace fs = std::filesystem;

class SaveCommandTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("stackorama-save-command-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    int run(std::vector<std::string> args) {
        out_.str({});
        err_.str({});
        return runSaveCommand(args, out_, err_);
    }
    fs::path write(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the path is returned.
        std::ofstream(folder_ / name, std::ios::binary) << content;
        return folder_ / name;
    }

    fs::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SaveCommandTest, ShowsTheRecordAsOneJsonObjectInFileOrder) {
    GameData data;
    data.setPlayerWallet(310);
    data.setWallsOnStash(nullptr);
    const fs::path file = gameDataPath(folder_);
    ASSERT_TRUE(saveGameDataFile(file, data));

    EXPECT_EQ(run({"show", file.string()}), 0);
    const auto shown = nlohmann::ordered_json::parse(out_.str());
    EXPECT_EQ(shown, gameDataToJson(data));
    // Needs the ordered JSON type: the default one sorts its keys and would put
    // "actualFoodToServe" first.
    EXPECT_EQ(shown.begin().key(), "isGameStartedFirstTime");
    EXPECT_EQ(shown["wallet"], 310);
    EXPECT_TRUE(shown["wallsOnStash"].is_null());
    EXPECT_EQ(err_.str(), "");

    EXPECT_EQ(run({"check", file.string()}), 0);
    EXPECT_EQ(out_.str(), file.string() + ": ok\n");
}

TEST_F(SaveCommandTest, ExplainsAnUnreadableFileInOneLine) {
    const fs::path garbage = write("garbage.dat", "not a save file");
    const fs::path empty = write("empty.dat", "");
    // The first byte of "not a save file" is the letter n, code 110, which the reader takes for a
    // record type.
    const std::pair<fs::path, std::string> cases[]{
        {garbage, garbage.string() + ": record type 110 at offset 0: a stream must start with a SerializationHeader record\n"},
        {empty, empty.string() + ": stream at offset 0: ends where a record should start\n"},
        {folder_ / "absent.dat", (folder_ / "absent.dat").string() + ": cannot open: No such file or directory\n"},
    };
    for (const auto& [file, message] : cases) {
        for (const char* verb : {"show", "check"}) {
            EXPECT_EQ(run({verb, file.string()}), 1) << verb << " " << file;
            EXPECT_EQ(err_.str(), message);
            EXPECT_EQ(out_.str(), "");
        }
    }
}

TEST_F(SaveCommandTest, SaveKeepsTheOldFileWhenTheRecordCannotBeHeld) {
    const fs::path file = gameDataPath(folder_);
    GameData kept;
    kept.setPlayerWallet(7);
    ASSERT_TRUE(saveGameDataFile(file, kept));

    GameData oversized;
    // One entry more than a file may hold; the refused save must leave the earlier record
    // loadable, with its wallet of 7.
    oversized.setFoodOnStash(std::make_shared<std::vector<std::int32_t>>(kMaxGameDataListEntries + 1));
    EXPECT_FALSE(saveGameDataFile(file, oversized));
    const auto loaded = loadGameDataFile(file);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value().getPlayerWallet(), 7);
}

TEST_F(SaveCommandTest, RejectsWrongUsage) {
    // Covers no verb, a missing file name, an unknown verb and one argument too many.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"show"}, {"print", "x"}, {"check", "a", "b"}}) {
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err_.str().find("usage: stackorama save show FILE"), std::string::npos);
    }
}

}  // namespace
