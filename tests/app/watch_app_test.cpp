// Watching a kept round from the stats panel and from the leaderboard, the way a player does it,
// on the real executable: the buttons pressed through the hit test, the round shown with its
// "Replay" badge, the way back (its button, Escape, or the round's end) landing on the panel
// it was watched from, where the next tap works; and every file of the player's data folder,
// the save, the leaderboard and the analytics and outbox among them, byte for byte as before.
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/replay/replayLink.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppRun;
using testing_support::readFile;
using testing_support::runApp;

constexpr const char* kStats = "UI_spaceCamera/Stats";
constexpr const char* kWatchLatest = "UI_spaceOverlay/MenuPanels/StatsFrame/Stats/WatchLatest";
constexpr const char* kLeaderboard = "UI_spaceOverlay/MenuPanels/StatsFrame/Stats/Leaderboard";
constexpr const char* kBoard = "UI_spaceOverlay/MenuPanels/Leaderboard";
constexpr const char* kBadge = "UI_spaceOverlay/Replay/Row/Badge/Caption";
constexpr const char* kBack = "UI_spaceOverlay/Replay/Row/Back";

// Each file of a folder by name, with its size and a hash of its bytes: a failure names the
// files that changed, not their bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = readFile(entry.path().string());
        files[fs::relative(entry.path(), folder).string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

nlohmann::json dumpOf(const fs::path& file) { return nlohmann::json::parse(readFile(file.string()), nullptr, false); }

// The node at `path` as the dump shows it; null when it is not shown.
const nlohmann::json* shown(const nlohmann::json& dump, const std::string& path) {
    if (!dump.contains("nodes")) return nullptr;
    for (const nlohmann::json& node : dump["nodes"])
        if (node["path"] == path) return &node;
    return nullptr;
}

// Two of the bot's rounds, kept with their replays: played once for all.
class Watching : public testing::Test {
protected:
    static void SetUpTestSuite() {
        played_ = new testing_support::TempFolder();
        const AppRun bot = runApp({"--headless", "--offline", "--bot", "2", "--seed", "3", "--data-dir", kept().string()});
        ASSERT_EQ(bot.exitCode, 0) << bot.err;
        std::istringstream lines(bot.out);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json round = nlohmann::json::parse(line, nullptr, false);
            if (round.contains("round")) points_.push_back(round["points"]);
        }
    }
    static void TearDownTestSuite() {
        delete played_;
        played_ = nullptr;
    }
    static fs::path kept() { return played_->path() / "kept"; }

    void SetUp() override { fs::copy(kept(), data(), fs::copy_options::recursive); }
    fs::path data() const { return here.path() / "data"; }
    fs::path file(const std::string& name) const { return here.path() / name; }

    // The game run headless on a copy of the kept rounds, with these steps; its log.
    std::string play(const std::vector<std::string>& steps) {
        std::vector<std::string> args{"--headless", "--offline", "--data-dir", data().string(), "--log", file("log.txt").string()};
        args.insert(args.end(), steps.begin(), steps.end());
        const AppRun run = runApp(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return readFile(file("log.txt").string());
    }

    testing_support::TempFolder here;
    static inline testing_support::TempFolder* played_ = nullptr;
    static inline std::vector<int> points_;
};

TEST_F(Watching, TheLatestRoundFromTheStatsPanelPlaysMarkedAndEscapeLeadsBackThere) {
    ASSERT_EQ(points_.size(), 2u);
    const auto before = filesIn(data());
    const std::string log =
        play({"--press", std::string(kStats) + "@2", "--press", std::string(kWatchLatest) + "@3", "--dump-ui",
              file("replay.json").string() + "@8", "--key", "Escape@9", "--dump-ui", file("back.json").string() + "@15", "--press",
              std::string(kLeaderboard) + "@15.5", "--dump-ui", file("next.json").string() + "@17", "--quit-after", "17"});
    EXPECT_NE(log.find("[press] " + std::string(kWatchLatest) + ": hit"), std::string::npos) << log;
    EXPECT_NE(log.find("[replay] watching a round of " + std::to_string(points_[1]) + " points"), std::string::npos) << log;

    const nlohmann::json replay = dumpOf(file("replay.json"));
    EXPECT_EQ(replay["state"], "gameplay_Scr");
    const nlohmann::json* badge = shown(replay, kBadge);
    ASSERT_TRUE(badge) << "no Replay badge over the watched round";
    EXPECT_EQ((*badge)["text"], "Replay");
    EXPECT_TRUE(shown(replay, kBack));

    const nlohmann::json back = dumpOf(file("back.json"));
    EXPECT_EQ(back["state"], "stats_Scr") << "Escape leads back to the stats panel";
    EXPECT_FALSE(shown(back, kBadge));
    EXPECT_TRUE(shown(back, kWatchLatest));
    EXPECT_TRUE(shown(dumpOf(file("next.json")), kBoard)) << "the next tap, on the leaderboard, works";
    EXPECT_EQ(filesIn(data()), before) << "watching changed the player's files";
}

// Each row kept with its replay has its watch button; the round played to its end, as it was
// recorded, comes back to the leaderboard, and its back button works there too.
TEST_F(Watching, ABestRoundFromTheLeaderboardPlaysToItsEndAndComesBackToTheBoard) {
    ASSERT_EQ(points_.size(), 2u);
    const auto before = filesIn(data());
    const int best = std::max(points_[0], points_[1]);
    const std::string log =
        play({"--press", std::string(kStats) + "@2", "--press", std::string(kLeaderboard) + "@3", "--dump-ui",
              file("board.json").string() + "@4", "--press", std::string(kBoard) + "/Card/Row1/Watch@4.5", "--quit-after", "400"});
    const nlohmann::json board = dumpOf(file("board.json"));
    EXPECT_TRUE(shown(board, std::string(kBoard) + "/Card/Row1/Watch"));
    EXPECT_TRUE(shown(board, std::string(kBoard) + "/Card/Row2/Watch"));
    EXPECT_NE(log.find("[replay] watching a round of " + std::to_string(best) + " points"), std::string::npos) << log;
    EXPECT_NE(log.find("came to " + std::to_string(best) + " points"), std::string::npos) << log;
    EXPECT_NE(log.find(", as recorded"), std::string::npos) << log;
    EXPECT_NE(log.find("[replay] back to the game"), std::string::npos) << log;
    EXPECT_EQ(filesIn(data()), before) << "watching changed the player's files";
}

TEST_F(Watching, TheBadgesBackButtonLeavesMidRoundAndTheBoardsCloseWorksAfter) {
    const auto before = filesIn(data());
    play({"--press", std::string(kStats) + "@2", "--press", std::string(kLeaderboard) + "@3", "--press",
          std::string(kBoard) + "/Card/Row2/Watch@4", "--press", std::string(kBack) + "@9", "--dump-ui", file("back.json").string() + "@16",
          "--press", std::string(kBoard) + "/Card/Header/Close@16.5", "--dump-ui", file("next.json").string() + "@17.5", "--quit-after",
          "17.5"});
    const nlohmann::json back = dumpOf(file("back.json"));
    EXPECT_EQ(back["state"], "stats_Scr");
    EXPECT_TRUE(shown(back, kBoard)) << "back on the leaderboard it was watched from";
    const nlohmann::json next = dumpOf(file("next.json"));
    EXPECT_FALSE(shown(next, kBoard)) << "the board's close works after the way back";
    EXPECT_TRUE(shown(next, kWatchLatest));
    EXPECT_EQ(filesIn(data()), before) << "watching changed the player's files";
}

// A round shared as a link plays first, marked, to its recorded end; then the player's own game
// starts at home and takes a tap. A link that is not a replay is said once, and the game starts.
TEST_F(Watching, ASharedLinksRoundPlaysFirstThenThePlayersOwnGame) {
    const fs::path exported = file("last.replay");
    ASSERT_EQ(runApp({"replay", "export", "--last", exported.string(), "--data-dir", kept().string()}).exitCode, 0);
    const std::string bytes = readFile(exported.string());
    const std::string link = replayLinkText(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const auto before = filesIn(data());
    std::string log = play({"--replay-link", link, "--dump-ui", file("replay.json").string() + "@5", "--quit-after", "300"});
    EXPECT_TRUE(shown(dumpOf(file("replay.json")), kBadge));
    EXPECT_NE(log.find("came to " + std::to_string(points_[1]) + " points"), std::string::npos) << log;
    EXPECT_NE(log.find(", as recorded"), std::string::npos) << log;
    EXPECT_NE(log.find("[replay] back to the game"), std::string::npos) << log;
    EXPECT_EQ(filesIn(data()), before) << "the shared round changed the player's files";

    const std::vector<std::string> next{
        "--press", std::string(kStats) + "@2", "--dump-ui", file("home.json").string() + "@3", "--quit-after", "3"};
    for (const std::string& bad : {link.substr(0, link.size() / 2) + "!", std::string("AAAA")}) {
        std::vector<std::string> args{"--headless", "--offline", "--data-dir", data().string(), "--replay-link", bad};
        args.insert(args.end(), next.begin(), next.end());
        const AppRun run = runApp(args);
        EXPECT_EQ(run.exitCode, 0) << bad << ": " << run.err;
        EXPECT_NE(run.err.find("stackorama: the shared round cannot be watched: "), std::string::npos) << run.err;
        EXPECT_EQ(dumpOf(file("home.json"))["state"], "stats_Scr") << "the player's own game takes a tap";
    }
}

}  // namespace
