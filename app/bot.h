// A player for --bot, headless or in the window: plays whole rounds through the UI's input
// routing, the path a player's taps take. It claims a daily reward that is due, confirming its pop-up. It drops
// the swinging item when the item is over the top of the stack, missing by an error that
// shrinks as its skill (0 to 1) grows; on the continue screen it pays when it has the coins
// and gives up otherwise; on the game-over screen it goes home. With shop set it spends its
// coins in the store at home before each round. Told to watch clips, it watches the
// second-life clip once a round where it cannot pay (the button shows only online) and the
// double-coins clip after a round with coins, and collects at the end card.
//
//     Bot bot(engine, ui, {.skill = 0.8f, .seed = 7});
//     while (bot.roundsPlayed() < rounds) { engine.runFrame(dt); bot.act(frameMs); }
//
// A seed replays the same choices, so a seeded game replays the same rounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bot_shopper.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"

class buttonsController;
class gameController;
class playableItemBehaviour;

namespace engine {
class Engine;
class SceneNode;
class UiSystem;
}  // namespace engine

struct BotSettings {
    float skill = 0.8f;
    std::uint64_t seed = 0;
    bool shop = false;        // spends its coins in the store between rounds (bot_shopper.h)
    bool watchClips = false;  // watch the clips it is offered, to their end cards
};

// One finished round, as the bot saw it.
struct BotRound {
    int round = 0;
    int points = 0;
    int items = 0;
    int coinsEarned = 0;
    int continues = 0;
    int food = 0;  // the ids in use in the round
    int wall = 0;
    std::vector<std::string> bought;  // "food/3", "wall/1": bought before the round
    int clips = 0;                    // promo clips watched to the end
    std::uint64_t frames = 0;
    double medianMs = 0.0;  // wall-clock time per frame
    double worstMs = 0.0;
};

// The rounds played so far, in the totals the summary line reports.
struct BotSummary {
    int rounds = 0;
    int points = 0;
    int bestPoints = 0;
    int items = 0;
    int coinsEarned = 0;
    int continues = 0;
    int clips = 0;
    std::uint64_t frames = 0;
    double worstMs = 0.0;
    std::vector<double> medianMs;  // each round's, for their median

    void add(const BotRound& round);
};

class Bot {
public:
    Bot(engine::Engine& engine, engine::UiSystem& ui, BotSettings settings);

    // Looks at the screen and acts once; call after every frame. frameMs is the time the frame
    // took, for the round's figures.
    void act(double frameMs);

    // act, then prints the line of a round that just ended to stdout.
    void actAndReport(double frameMs);

    // The round that ended last; a round is kept only until the next one ends, so that a long
    // run of the bot holds no more than the totals of its rounds.
    const BotRound& lastRound() const { return last_; }
    const BotSummary& summary() const { return summary_; }
    int roundsPlayed() const { return summary_.rounds; }

private:
    float aim(const playableItemBehaviour& item);
    float normal();
    void dropWhenOverTheStack();
    bool press(engine::SceneNode* button);
    void takeTheDailyReward(const gameController& game);
    bool answerThePopup(buttonsController& pressable);
    // Starts a clip from its button, once per visit of the screen; true when one started.
    bool watchClip(const engine::Handle<engine::Button>& button);
    void collectAtTheEndCard();
    void finishRound();

    engine::Engine& engine_;
    engine::UiSystem& ui_;
    BotSettings settings_;
    engine::Random random_;
    BotShopper shopper_;

    engine::Handle<engine::SceneNode> aimedItem_;  // the item the current aim is for
    float aimX_ = 0.0f;
    float lastX_ = 0.0f;
    int framesOnScreen_ = 0;  // frames since the screen last changed
    int lastState_ = -1;
    bool clipTried_ = false;  // on this visit of the continue or game-over screen
    // A clip gives a second life as often as one is watched; the bot takes one a round, as a
    // player does, so that a round online still ends.
    bool secondLifeWatched_ = false;
    int endCardFrames_ = 0;
    int popupFrames_ = 0;

    bool inRound_ = false;
    BotRound current_;
    std::vector<double> frameMs_;
    BotRound last_;
    BotSummary summary_;
};

// One line of JSON per round, and the summary of them all.
std::string botRoundLine(const BotRound& round);
std::string botSummaryLine(const BotSummary& summary);
