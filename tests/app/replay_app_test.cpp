// Replays the way a player meets them, on the real executable: the bot's rounds are kept with
// their replays, exported, verified headless and watched; a damaged, cut, foreign, newer, huge
// or random file is refused with one line and the status that says which; and watching or
// verifying touches nothing of the player's.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/replay/replayFile.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppProcess;
using testing_support::AppRun;
using testing_support::readFile;
using testing_support::runApp;

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    const std::string text = readFile(file.string());
    return {text.begin(), text.end()};
}

void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Two of the bot's rounds, kept in one data folder with their replays: played once for all.
class Replays : public testing::Test {
protected:
    static void SetUpTestSuite() {
        played_ = new testing_support::TempFolder();
        const AppRun bot = runApp({"--headless", "--offline", "--bot", "2", "--seed", "3", "--data-dir", data().string()});
        ASSERT_EQ(bot.exitCode, 0) << bot.err;
        std::istringstream lines(bot.out);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json round = nlohmann::json::parse(line, nullptr, false);
            if (round.contains("round")) rounds_.push_back(round);
        }
    }
    static void TearDownTestSuite() {
        delete played_;
        played_ = nullptr;
    }
    static fs::path data() { return played_->path() / "data"; }

    fs::path exported(const std::string& which, const std::string& name) {
        const fs::path file = here.path() / name;
        std::vector<std::string> args{"replay", "export", which};
        if (which == "--round") args.push_back("1");
        args.insert(args.end(), {file.string(), "--data-dir", data().string()});
        const AppRun run = runApp(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return file;
    }
    static AppRun verify(const fs::path& file) { return runApp({"replay", "verify", file.string()}); }

    testing_support::TempFolder here;
    static inline testing_support::TempFolder* played_ = nullptr;
    static inline std::vector<nlohmann::json> rounds_;
};

TEST_F(Replays, EachKeptRoundExportsAndVerifiesToTheBotsOwnResult) {
    ASSERT_EQ(rounds_.size(), 2u);
    const struct {
        const char* which;
        nlohmann::json round;
    } cases[] = {{"--last", rounds_[1]},
                 {"--round", rounds_[0]},
                 {"--best", rounds_[0]["points"] >= rounds_[1]["points"] ? rounds_[0] : rounds_[1]}};
    for (const auto& c : cases) {
        const fs::path file = exported(c.which, std::string(c.which + 2) + ".replay");
        EXPECT_LE(fs::file_size(file), 1024u) << c.which;
        const AppRun run = verify(file);
        EXPECT_EQ(run.exitCode, 0) << c.which << ": " << run.err;
        EXPECT_EQ(lineCount(run.out), 1) << run.out;
        const nlohmann::json answer = nlohmann::json::parse(run.out, nullptr, false);
        EXPECT_EQ(answer["points"], c.round["points"]) << c.which;
        EXPECT_EQ(answer["items"], c.round["items"]) << c.which;
        EXPECT_GT(answer["seconds"].get<double>(), 1.0);
        EXPECT_EQ(answer["matches"], true);
    }
}

// The keyboard's presses reach the game inside a tick, a script's taps between ticks: each is
// kept the way it came and plays back the same.
TEST_F(Replays, ARoundOfKeysAndScriptedTapsVerifies) {
    const fs::path folder = here.path() / "keys";
    const AppRun round = runApp({"--headless", "--offline", "--seed", "4", "--data-dir", folder.string(), "--key", "Space@1.5", "--key",
                                 "Space@3.2", "--press", "UI_spaceCamera/TapArea@5.1", "--key", "Enter@6.6", "--quit-after", "150"});
    ASSERT_EQ(round.exitCode, 0) << round.err;
    ASSERT_NE(round.err.find("[press] UI_spaceCamera/TapArea: hit"), std::string::npos) << round.err;
    const fs::path file = here.path() / "keys.replay";
    ASSERT_EQ(runApp({"replay", "export", "--last", file.string(), "--data-dir", folder.string()}).exitCode, 0);
    const ReplayRead read = decodeReplay(bytesOf(file));
    ASSERT_TRUE(read.replay);
    std::vector<RoundInput> inputs;
    for (const ReplayInput& input : read.replay->inputs) inputs.push_back(input.what);
    EXPECT_EQ(inputs, (std::vector<RoundInput>{RoundInput::keySpace, RoundInput::keySpace, RoundInput::clickDrop, RoundInput::keyEnter}));
    const AppRun run = verify(file);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"matches\":true"), std::string::npos) << run.out;
}

// A changed byte anywhere is damaged: never played as another round.
TEST_F(Replays, AChangedCutOrRandomFileIsRefusedWithOneLineAndStatusOne) {
    const fs::path file = exported("--last", "last.replay");
    const std::vector<std::uint8_t> bytes = bytesOf(file);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
    for (std::size_t at : {std::size_t{4}, std::size_t{12}, bytes.size() / 2, bytes.size() - 6, bytes.size() - 1}) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x01;
        cases.emplace_back("byte " + std::to_string(at) + " changed", changed);
    }
    cases.emplace_back("cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3));
    std::mt19937 random(11);
    std::vector<std::uint8_t> noise(300);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
    cases.emplace_back("random bytes", noise);
    cases.emplace_back("10 MB", std::vector<std::uint8_t>(10 * 1024 * 1024, 'S'));
    for (const auto& [what, content] : cases) {
        const fs::path bad = here.path() / "bad.replay";
        write(bad, content);
        const AppRun run = verify(bad);
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_TRUE(run.out.empty()) << what << ": nothing was played: " << run.out;
        EXPECT_EQ(lineCount(run.err), 1) << what << ": " << run.err;
    }
    write(file, cases[0].second);
    EXPECT_NE(verify(file).err.find("damaged"), std::string::npos);
}

// What this build cannot play says so plainly, with status 2: another build's round, a newer
// format, a food that is gone.
TEST_F(Replays, ARoundThisBuildCannotPlayIsStatusTwoSaidPlainly) {
    const ReplayRead read = decodeReplay(bytesOf(exported("--last", "last.replay")));
    ASSERT_TRUE(read.replay) << read.problem;
    Replay otherBuild = *read.replay;
    otherBuild.build = "0.0.9";
    Replay foodGone = *read.replay;
    foodGone.food = 900;
    foodGone.foodName = "Gone Pie";
    std::vector<std::uint8_t> newer = encodeReplay(*read.replay);
    newer.erase(newer.end() - 4, newer.end());  // the checksum, made again below
    newer[4] = kReplayFormatVersion + 1;
    const std::uint32_t crc = crc32Of(newer);
    for (int i = 0; i < 4; ++i) newer.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* said;
    } cases[] = {
        {"another build", encodeReplay(otherBuild), "cannot re-play it"},
        {"a newer format", newer, "newer version of the game"},
        {"a food no longer there", encodeReplay(foodGone), "\"Gone Pie\" the round was played with is no longer in the catalogue"}};
    for (const auto& c : cases) {
        const fs::path file = here.path() / "other.replay";
        write(file, c.bytes);
        const AppRun run = verify(file);
        EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

// Watching plays the round in a folder of its own: the player's save and board are as they
// were, byte for byte, and nothing of the game is left behind.
TEST_F(Replays, WatchingTakesNoCoinsChangesNoRecordAndLeavesNothingBehind) {
    const fs::path file = exported("--best", "best.replay");
    const fs::path home = here.path() / "xdg";
    fs::create_directories(home);
    fs::copy(data(), home / "stackorama", fs::copy_options::recursive);
    const std::string save = readFile((home / "stackorama" / "gameData.dat").string());
    const std::string board = readFile((home / "stackorama" / "leaderboard.sqlite3").string());
    const fs::path tmp = here.path() / "tmp";
    fs::create_directories(tmp);
    AppProcess watch({"--headless", "--replay", file.string()}, {}, {"env", "XDG_DATA_HOME=" + home.string(), "TMPDIR=" + tmp.string()});
    const AppRun run = watch.finish();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[replay] the round played again came to "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(", as recorded"), std::string::npos);
    EXPECT_EQ(readFile((home / "stackorama" / "gameData.dat").string()), save);
    EXPECT_EQ(readFile((home / "stackorama" / "leaderboard.sqlite3").string()), board);
    EXPECT_TRUE(fs::is_empty(tmp)) << "the replay's own folder goes with it";

    const AppRun together = runApp({"--headless", "--replay", file.string(), "--data-dir", data().string()});
    EXPECT_EQ(together.exitCode, 2);
}

// A round kept by an earlier build of this version still plays as recorded: the online verifiers
// rank a player's round only when it does, and count a round that plays otherwise against them.
// A change to the round's rules, motion or physics therefore fails here. Raise the project's
// version, and record this file again with the new build:
//   stackorama --headless --offline --bot 1 --seed 3 --data-dir D
//   stackorama replay export --last tests/app/fixtures/kept_round.replay --data-dir D
TEST(KeptReplays, ARoundOfThisVersionStillPlaysAsRecorded) {
    const AppRun run = runApp({"replay", "verify", STACKORAMA_SOURCE_DIR "/tests/app/fixtures/kept_round.replay"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"matches\":true"), std::string::npos) << run.out;
}

TEST_F(Replays, ExportSaysPlainlyWhatIsNotThere) {
    const fs::path empty = here.path() / "nothing";
    fs::create_directories(empty);
    const struct {
        std::vector<std::string> args;
        int status;
        const char* said;
    } cases[] = {
        {{"replay", "export", "--last", (here.path() / "x").string(), "--data-dir", empty.string()}, 1, "no rounds are kept in"},
        {{"replay", "export", "--round", "40", (here.path() / "x").string(), "--data-dir", data().string()}, 1, "there is no round 40"},
        {{"replay", "export", (here.path() / "x").string()}, 2, "replay export wants --last, --best or --round N, and a FILE"},
        {{"replay", "export", "--round", "0", "x"}, 2, "wants a round's number from 1"},
        {{"replay", "verify"}, 2, "replay verify wants a FILE"},
        {{"replay", "watch", "x"}, 2, "replay wants export"},
    };
    for (const auto& c : cases) {
        const AppRun run = runApp(c.args);
        EXPECT_EQ(run.exitCode, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(here.path() / "x"));
}

}  // namespace
