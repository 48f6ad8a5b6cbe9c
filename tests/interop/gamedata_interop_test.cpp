// Save files exchanged with .NET's own BinaryFormatter (under Mono), both ways, compared
// member by member through the JSON form of the record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/serial/file_bytes.h"
#include "game/progress/gameDataFile.h"

namespace {

namespace fs = std::filesystem;

// Runs a .NET helper program as a child process and checks that both sides understand each other's
// save files. One test saves our records and has the helper dump them as JSON; the other has the
// helper write records, which our loader reads and encodes again. The status stays -1 unless the
// child was started and waited for, so a failed start counts as a failed run.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// The arguments reach the shell as they are, so callers put their own quotes around paths. Error
// output is merged in, so a failed check can print it.
ProgramRun runInterop(const std::string& arguments) {
    const std::string command = std::string("'") + STACKORAMA_MONO + "' '" + NRBF_INTEROP_EXE + "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), got);
    // This is a wait status, not an exit code: on Linux, exit code 1 arrives as 256. Compare it
    // with 0 only.
    run.status = ::pclose(pipe);
    return run;
}

class DotNetInterop : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("stackorama-interop-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The record in file as .NET reads it.
    nlohmann::ordered_json dotNetView(const fs::path& file) {
        const ProgramRun run = runInterop("dump '" + file.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        // After a failed run the output may be an error message, which parse would throw on; an
        // empty value goes back instead.
        return run.status == 0 ? nlohmann::ordered_json::parse(run.output) : nlohmann::ordered_json{};
    }

    fs::path folder_;
};

IntList listOf(std::vector<std::int32_t> entries) { return std::make_shared<std::vector<std::int32_t>>(std::move(entries)); }

TEST_F(DotNetInterop, DotNetReadsEveryRecordWeWrite) {
    std::vector<std::pair<const char*, GameData>> cases{{"new record", GameData{}}};
    GameData full;
    full.setIsGameStartedFirstTime(true);
    full.setLastPlayedGameVersion(INT_MAX);
    full.setPlayerWallet(INT_MIN);
    full.setPlayerHighScore_01(4321);
    full.setCookiesPlayed(-9);
    full.setFirstTimeBuyingFood(true);
    full.setFoodOnStash(listOf({1, 0, 1, 1, 0}));
    full.setStickyToppingsOnStash(listOf({INT_MIN, INT_MAX}));
    full.setWallsOnStash(nullptr);
    full.setWallsInGame(3);
    full.setBgMusic(true);
    full.setEffectMusic(true);
    full.setLastDailyRewardDate({engine::DotNetDateTime::kMaxTicks, engine::DateTimeKind::Local});
    full.setRewardsClaimed(6);
    cases.emplace_back("every field set, no wallpaper list", full);
    for (const auto kind : {engine::DateTimeKind::Unspecified, engine::DateTimeKind::Utc}) {
        GameData dated;
        dated.setLastDailyRewardDate({638397614450000000, kind});
        cases.emplace_back(engine::dateTimeKindName(kind), dated);
    }
    GameData shared;
    shared.setFoodOnStash(listOf(std::vector<std::int32_t>(100, 1)));
    // Both members now hold the same list object, not two equal ones. BinaryFormatter preserves
    // such sharing through object references, so this is a case of its own.
    shared.setWallsOnStash(shared.getFoodOnStash());
    cases.emplace_back("one list in two members", shared);

    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        // Each case overwrites the same file, so a failed save has to end the test, or .NET would
        // read the previous record.
        const fs::path file = folder_ / "ours.dat";
        ASSERT_TRUE(saveGameDataFile(file, data));
        EXPECT_EQ(dotNetView(file), gameDataToJson(data));
    }
}

TEST_F(DotNetInterop, WeReadEveryRecordDotNetWritesAndWriteItBackIdentically) {
    struct Case {
        const char* name;
        bool sameBytes;  // lists built with their exact capacity, as ours are written
    };
    for (const Case c : {Case{"fresh", true}, Case{"exact", true}, Case{"nullWalls", true}, Case{"extremes", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_ / (std::string(c.name) + ".dat");
        const ProgramRun written = runInterop("write '" + file.string() + "' " + c.name);
        ASSERT_EQ(written.status, 0) << written.output;

        const auto ours = loadGameDataFile(file);
        ASSERT_TRUE(ours.ok()) << ours.error().describe();
        EXPECT_EQ(gameDataToJson(ours.value()), dotNetView(file));
        // .NET serializes a list with its whole backing array, so spare capacity ends up in the
        // file: five entries added one by one sit in an array of eight. Such a file can hold the
        // same record in different bytes.
        if (c.sameBytes) {
            EXPECT_EQ(encodeGameData(ours.value()), engine::readFileBytes(file, kMaxGameDataFileBytes).value());
        }
    }
}

}  // namespace
