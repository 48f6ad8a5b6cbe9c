// Rounds of the whole game, played by the bot through the UI as `stackorama --headless --bot`
// plays them, at a middling skill so that rounds end after a dozen items or so.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "app/bot.h"
#include "app/game_runtime.h"
#include "content/scenes/node_names.h"
#include "engine/core/log.h"
#include "engine/physics/physics_log.h"
#include "engine/render/particles/particle_effect.h"
#include "engine/storage/sqlite_database.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/gameplay/cameraController.h"
#include "game/gameplay/roundStatics.h"
#include "game/progress/gameDataController.h"
#include "game/progress/gameDataFile.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/ui/quoteController.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
// A fresh run of the game with its own data folder; afterRound runs at home after each round.
class BotRun {
public:
    explicit BotRun(std::uint64_t seed, bool shop = false, bool watchClips = false)
        : options_(withSeed(seed)),
          bot_(runtime_.engine(), runtime_.ui(), {.skill = 0.5f, .seed = seed, .shop = shop, .watchClips = watchClips}) {
        resetRoundStatics();
        // Every refusal of the physics layer (a pose or force that is not finite, a stale body)
        // is a fault of the game's; the debug log keeps only its latest lines, so they are
        // counted here as they come.
        engine::setPhysicsLogSink([this](std::string line) {
            physicsComplaints_.push_back(line);
            engine::debugLog(line);
        });
        runtime_.start();
        // The home screen's one-time flourish ends before the first round.
        for (int i = 0; i < 3 * 60; ++i) runtime_.engine().runFrame(kFrameTime);
    }
    // The rounds played, as the bot saw each.
    std::vector<BotRound> play(int rounds, const std::function<void(const Bot&)>& afterRound = {}) {
        std::vector<BotRound> played;
        for (std::uint64_t frames = 0; bot_.roundsPlayed() < rounds && frames < 5'000'000; ++frames) {
            const int before = bot_.roundsPlayed();
            runtime_.engine().runFrame(kFrameTime);
            bot_.act(0.0);
            if (bot_.roundsPlayed() == before) continue;
            played.push_back(bot_.lastRound());
            if (afterRound) afterRound(bot_);
        }
        return played;
    }
    engine::Engine& engine() { return runtime_.engine(); }
    const std::filesystem::path& dataFolder() const { return data_.path(); }
    const std::vector<std::string>& physicsComplaints() const { return physicsComplaints_; }

private:
    // Static because it runs in the initializer list, before any member exists.
    static Options withSeed(std::uint64_t seed) {
        Options options;
        options.seed = seed;
        return options;
    }
    // The order of the members matters: the runtime is built from options_ and data_, and the bot
    // from the runtime. Destruction runs backwards, so the bot goes first and the data folder
    // outlives the game that writes to it.
    Options options_;
    std::vector<std::string> physicsComplaints_;  // outlives the runtime, which may still complain
    testing_support::TempFolder data_;
    GameRuntime runtime_{options_, {.data = data_.path(), .content = STACKORAMA_CONTENT_DIR}, engine::AudioOutput::Silent};
    Bot bot_;
};
}  // namespace

TEST(Soak, TwoHundredRoundsComeHomeWithTheCountsRightAndTheSceneSteady) {
    constexpr int kRounds = 200;
    BotRun run(2024);
    std::optional<std::size_t> nodesAfterFirst;
    std::size_t nodesAfterLast = 0;
    const auto& rounds = run.play(kRounds, [&](const Bot& bot) {
        ASSERT_EQ(gameController::instance->currentState, states::home_Scr) << "round " << bot.roundsPlayed();
        const gameDataController& progress = *gameDataController::instance;
        ASSERT_EQ(progress.gamesPlayed, bot.roundsPlayed());
        ASSERT_EQ(progress.foodPlayed,
                  progress.pancakesPlayed + progress.piesPlayed + progress.wafflesPlayed + progress.pizzasPlayed + progress.cookiesPlayed);
        // Home lists none of the last round's items: a list kept over the run grew by every item landed.
        ASSERT_TRUE(Gameplay::_foodItemsInScene.empty()) << "round " << bot.roundsPlayed() << " left its items listed";
        nodesAfterLast = run.engine().liveNodeCount();
        if (!nodesAfterFirst) nodesAfterFirst = nodesAfterLast;
    });
    ASSERT_EQ(rounds.size(), static_cast<std::size_t>(kRounds));
    EXPECT_EQ(nodesAfterLast, *nodesAfterFirst) << "nothing of a round is left behind";
    EXPECT_TRUE(run.physicsComplaints().empty()) << run.physicsComplaints().size() << " times, first: " << run.physicsComplaints().front();

    int items = 0, continues = 0;
    for (const BotRound& round : rounds) {
        items += round.items;
        continues += round.continues;
    }
    EXPECT_GT(continues, 0) << "the bot paid for some continues";
    const gameDataController& progress = *gameDataController::instance;
    EXPECT_EQ(progress.foodPlayed, items);
    auto saved = loadGameDataFile(progress.filePath());
    ASSERT_TRUE(saved.ok()) << saved.error().describe();
    EXPECT_EQ(saved.value().getPlayerGamesPlayed(), kRounds);
    EXPECT_EQ(saved.value().getFoodPlayed(), items);
    EXPECT_EQ(saved.value().getPlayerWallet(), progress.wallet);
}

// The summary line totals the rounds; its frame time is the median of the rounds' medians.
TEST(Soak, TheBotsSummaryTotalsItsRounds) {
    struct Case {
        std::vector<BotRound> rounds;
        const char* line;
    };
    const Case cases[] = {
        {{},
         R"({"summary":true,"rounds":0,"meanPoints":0.0,"bestPoints":0,"items":0,"coinsEarned":0,"continues":0,"clips":0,"frames":0,)"
         R"("medianMs":0.0,"worstMs":0.0})"},
        {{{.points = 10, .items = 7, .coinsEarned = 1, .frames = 100, .medianMs = 0.5, .worstMs = 2.0},
          {.points = 30, .items = 9, .coinsEarned = 2, .continues = 1, .frames = 200, .medianMs = 0.25, .worstMs = 4.5},
          {.points = 20, .items = 8, .coinsEarned = 3, .clips = 1, .frames = 300, .medianMs = 0.75, .worstMs = 3.0}},
         R"({"summary":true,"rounds":3,"meanPoints":20.0,"bestPoints":30,"items":24,"coinsEarned":6,"continues":1,"clips":1,)"
         R"("frames":600,"medianMs":0.5,"worstMs":4.5})"},
    };
    for (const Case& k : cases) {
        BotSummary summary;
        for (const BotRound& round : k.rounds) summary.add(round);
        EXPECT_EQ(botSummaryLine(summary), k.line);
    }
}

// A refusal of the physics layer is a fault of the game's: the game's own run puts it in the
// debug log, and so in the file of --log.
TEST(Soak, ThePhysicsLayersRefusalsReachTheLogFile) {
    testing_support::TempFolder data;
    Options options;
    // The inner block destroys the runtime before the file is read, so everything it had to write
    // is written by then.
    options.logFile = (data.path() / "run.log").string();
    {
        GameRuntime runtime(options, {.data = data.path(), .content = STACKORAMA_CONTENT_DIR}, engine::AudioOutput::Silent);
        // The runtime is never started: building it has to be enough to route the physics log into
        // the file.
        engine::logPhysics("setPose: refused a pose that is not finite");
    }
    std::ifstream file(options.logFile);
    // A file that could not be opened gives an empty text, so the search below fails in that case
    // too.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("PHYSICS: setPose: refused a pose that is not finite"), std::string::npos) << text;
}

TEST(Soak, TheRoundIsWiredToTheKitchenAndTheScreens) {
    BotRun run(1);
    engine::SceneNode* node = run.engine().findNode(content::names::kRound);
    ASSERT_NE(node, nullptr);
    const Gameplay& round = *node->getComponent<Gameplay>();
    EXPECT_TRUE(Gameplay::_playableItemsController());
    for (const auto* widget : {&round.cameraTransform, &round.m_gamePlayUISpaceOverlay, &round.m_gamePlayUISpaceCamera,
                               &round.m_doubleTipBadge, &round.m_goDoubleCoinBtn, &round.m_conitnueByAdsBtn})
        EXPECT_TRUE(*widget);
    for (const auto* label : {&round.m_continueNumberOfOrders, &round.m_ContinueNumberOfReceipt, &round.m_continueOrderDetails,
                              &round.m_conitnueByCoin_Btn_text, &round.m_continueTipsEarned, &round.m_highScoreSM, &round.m_quoteEarnedTip,
                              &round.m_quoteEarnedTipShadow, &round.m_gameOverScore, &round.m_itemsOverThePlate})
        EXPECT_TRUE(*label);
    EXPECT_TRUE(round.m_quoteEarnedTipAnimator);
    EXPECT_TRUE(round.m_tipsEarned_partSys);
    EXPECT_TRUE(round._highScoreCSF);
    EXPECT_TRUE(round._itemsOverThePlateCSF);
    EXPECT_TRUE(round._continueTimerSlider);
    EXPECT_TRUE(round._continueTimerSliderImage);
    EXPECT_TRUE(round._goDoubleCoinBtn_ButtonComponent);
    EXPECT_TRUE(round.m_crownPrefab.build);
    ASSERT_TRUE(cameraController::instance);
    EXPECT_TRUE(cameraController::instance->_cameraDollyTrans);
    EXPECT_TRUE(cameraController::instance->_UISpaceCamera);
    ASSERT_TRUE(quoteController::instance);
    EXPECT_TRUE(quoteController::instance->BGinfo_anim);
    EXPECT_TRUE(quoteController::instance->BGinfo_firstLine_text);
    EXPECT_TRUE(quoteController::instance->BGinfo_secondLine_text);
    EXPECT_EQ(round.m_highScoreSM->text(), "0");
    EXPECT_FALSE(round.m_conitnueByAdsBtn->activeSelf()) << "offline: no videos";
}

TEST(Soak, TheSameSeedPlaysTheSameRounds) {
    auto lines = [](std::uint64_t seed) {
        std::vector<std::string> out;
        BotRun run(seed);
        for (BotRound round : run.play(6)) {
            // The loop takes each round by value, so the timings can be cleared without touching
            // the bot's own records.
            round.medianMs = round.worstMs = 0.0;  // wall-clock figures
            out.push_back(botRoundLine(round));
        }
        return out;
    };
    const auto first = lines(31);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(lines(31), first);
    // Guards the check above: if the seed were ignored, the equal runs would prove nothing.
    EXPECT_NE(lines(32), first);
}

// With --shop the bot spends its coins between rounds; what it says it bought is what the
// saved progress owns, and it plays and shows the latest of each.
TEST(Soak, AShoppingBotOwnsWhatItBoughtInTheSaveFile) {
    constexpr int kRounds = 60;
    BotRun run(77, true);
    // Food 0 and wallpaper 0 are owned and in use before anything is bought, so both sets start
    // with them.
    std::set<int> foods{0}, walls{0};
    int food = 0, wall = 0;
    const auto& rounds = run.play(kRounds);
    ASSERT_EQ(rounds.size(), static_cast<std::size_t>(kRounds));
    for (const BotRound& round : rounds) {
        for (const std::string& item : round.bought) {
            // The id follows a five-character prefix: "food/3" gives 3. Anything that is not food
            // counts as a wallpaper and is cut at the same place.
            const int id = std::stoi(item.substr(5));
            if (item.rfind("food/", 0) == 0) foods.insert(food = id);
            else walls.insert(wall = id);
        }
        // Purchases are applied before this check, because a round lists what was bought ahead of
        // it and is already played with the newest one.
        EXPECT_EQ(round.food, food) << "round " << round.round << " plays the food bought last";
        EXPECT_EQ(round.wall, wall) << "round " << round.round;
    }
    EXPECT_GE(foods.size(), 2u) << "the bot bought a food";
    EXPECT_GE(walls.size(), 2u) << "and a wallpaper";
    const gameDataController& progress = *gameDataController::instance;
    auto read = loadGameDataFile(progress.filePath());
    ASSERT_TRUE(read.ok()) << read.error().describe();
    const GameData& saved = read.value();
    // Turns a list of flags, indexed by id, into the set of owned ids: 1, 0, 1 becomes {0, 2}. A
    // null list gives an empty set.
    const auto owned = [](const IntList& list) {
        std::set<int> ids;
        for (std::size_t i = 0; list && i < list->size(); ++i)
            if ((*list)[i] != 0) ids.insert(static_cast<int>(i));
        return ids;
    };
    EXPECT_EQ(owned(saved.getFoodOnStash()), foods);
    EXPECT_EQ(owned(saved.getWallsOnStash()), walls);
    // The in-game figures count the whole list, owned or not, and the progress figures only what
    // is owned: flags 1, 0, 1 mean 3 in game and a progress of 2.
    EXPECT_EQ(saved.getFoodInGame(), static_cast<int>(saved.getFoodOnStash()->size()));
    EXPECT_EQ(saved.getwallsInGame(), static_cast<int>(saved.getWallsOnStash()->size()));
    EXPECT_EQ(saved.getFoodProgress(), static_cast<int>(foods.size()));
    EXPECT_EQ(saved.getWallProgress(), static_cast<int>(walls.size()));
    EXPECT_EQ(saved.getPlayerWallet(), progress.wallet);
    EXPECT_EQ(saved.getPlayerActualFoodToServe(), food);
    EXPECT_EQ(saved.getPlayerActualWallToShow(), wall);
}

// Every round the bot plays is a row of the leaderboard on this computer, with its points;
// watching clips, it sees each double-coins clip to its end card.
TEST(Soak, TheBotsRoundsAreKeptInTheLeaderboardAndItWatchesClips) {
    BotRun run(7, false, true);
    const auto& rounds = run.play(4);
    ASSERT_EQ(rounds.size(), 4u);
    engine::SqlDatabase db;
    ASSERT_TRUE(db.open(run.dataFolder() / localLeaderboard::kFileName));
    // Sorted by id, so that the rows can be compared with the rounds in the order they were
    // played.
    engine::SqlStatement rows = db.prepare("SELECT score FROM scores ORDER BY id");
    std::vector<int> kept, played;
    while (rows.step()) kept.push_back(static_cast<int>(rows.columnInt(0)));
    int clips = 0;
    for (const BotRound& round : rounds) {
        played.push_back(round.points);
        clips += round.clips;
        // A round without coins is left out: nothing is required of its clips.
        if (round.coinsEarned > 0) {
            EXPECT_EQ(round.clips, 1) << "round " << round.round;
        }
    }
    EXPECT_EQ(kept, played);
    // Without this the loop could pass having checked nothing, if no round had earned coins.
    EXPECT_GT(clips, 0);
}
