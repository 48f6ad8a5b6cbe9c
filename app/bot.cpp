#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>

#include "content/scenes/node_names.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/percentile.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/DailyRewardButton.h"
#include "game/progress/DailyRewards.h"
#include "game/progress/gameDataController.h"
#include "game/services/promo/promoClipPlayer.h"
#include "game/ui/buttonsController.h"
#include "game/ui/popups/popupGoal.h"
#include "game/ui/popups/popup_notificationManager.h"

namespace {
// A player takes a moment to read a new screen before pressing anything.
constexpr int kReadingFrames = 30;
// The standard deviation of the drop's timing in seconds: a skill of 1 is a practised hand,
// 0 a first try.
constexpr float kSteadiestSpread = 0.04f;
constexpr float kSpreadPerSkillMissing = 0.5f;
// A steady hand may stack for ever; after ten minutes of one round the bot puts the game down
// and lets the items drop by themselves until one falls.
constexpr std::uint64_t kPatienceFrames = 60 * 60 * 10;
constexpr std::size_t kRoundsRoomedFor = 10'000;

// The x of the round's highest landed item, or the plate's centre. An item that tipped off
// onto the plate is still on the list, so the newest is not always the top.
float stackTopX() {
    const engine::SceneNode* top = nullptr;
    for (const engine::Handle<engine::SceneNode>& handle : Gameplay::_foodItemsInScene)
        if (const engine::SceneNode* item = handle.get(); item && (!top || item->position().y > top->position().y)) top = item;
    return top ? top->position().x : 0.0f;
}

buttonsController* buttons(const engine::Engine& engine) {
    engine::SceneNode* screens = engine.findNode(content::names::kRoundScreens);
    return screens ? screens->getComponent<buttonsController>() : nullptr;
}

engine::SceneNode* nodeOf(const engine::Handle<engine::Button>& button) { return button ? &button->node() : nullptr; }
}  // namespace

Bot::Bot(engine::Engine& engine, engine::UiSystem& ui, BotSettings settings)
    : engine_(engine), ui_(ui), settings_(settings), random_(settings.seed ^ 0xB07B07B07ull), shopper_(engine, ui) {
    settings_.skill = std::clamp(settings_.skill, 0.0f, 1.0f);
    // Room for ten minutes of a round's frame times up front, so that playing allocates
    // nothing in all but the longest rounds.
    frameMs_.reserve(kPatienceFrames);
    // And for the medians of over a day of rounds, so that the bot's own figures do not grow
    // the heap of a long run.
    summary_.medianMs.reserve(kRoundsRoomedFor);
}

void Bot::act(double frameMs) {
    gameController* game = gameController::instance.get();
    buttonsController* pressable = buttons(engine_);
    if (!game || !pressable) return;
    const int state = static_cast<int>(game->currentState);
    framesOnScreen_ = state == lastState_ ? framesOnScreen_ + 1 : 0;
    const states previous = static_cast<states>(lastState_);
    lastState_ = state;
    if (inRound_) {
        ++current_.frames;
        frameMs_.push_back(frameMs);
    }

    switch (game->currentState) {
    case states::dailyReward_Scr:
        if (framesOnScreen_ >= kReadingFrames) takeTheDailyReward(*game);
        break;
    case states::home_Scr:
        if (inRound_) finishRound();
        if (answerThePopup(*pressable)) break;
        if (settings_.shop && shopper_.shop(*pressable, framesOnScreen_)) break;
        if (framesOnScreen_ >= kReadingFrames && press(nodeOf(pressable->homeButtons.dropPancake_btn))) {
            inRound_ = true;
            const gameDataController* data = gameDataController::instance.get();
            current_ = BotRound{.round = roundsPlayed() + 1,
                                .food = data ? data->actualFoodToServe : 0,
                                .wall = data ? data->actualWallToShow : 0,
                                .bought = shopper_.takeBought()};
            frameMs_.clear();
            secondLifeWatched_ = false;
        }
        break;
    case states::storeSelector_Scr:
    case states::foodStore_Scr:
    case states::wallStore_Scr:
    case states::newItemPresentation:
        if (settings_.shop) shopper_.shop(*pressable, framesOnScreen_);
        break;
    case states::gameplay_Scr:
        // A finished second-life clip passes the continue screen within its frame.
        if (previous == states::continue_Scr || previous == states::lookingAd_Scr) ++current_.continues;
        dropWhenOverTheStack();
        break;
    case states::continue_Scr:
        if (previous != states::lookingAd_Scr && framesOnScreen_ == 0) clipTried_ = false;
        if (framesOnScreen_ < kReadingFrames) break;
        if (const gameDataController* data = gameDataController::instance.get(); data) {
            Gameplay* round = nullptr;
            if (engine::SceneNode* node = engine_.findNode(content::names::kRound)) round = node->getComponent<Gameplay>();
            const bool canPay = round && data->wallet >= round->m_continueCost;
            if (canPay) press(nodeOf(pressable->gamePlayButtons.continueByCoin_btn));
            else if (!secondLifeWatched_ && watchClip(pressable->gamePlayButtons.continueByAds_btn)) secondLifeWatched_ = true;
            else press(nodeOf(pressable->gamePlayButtons.goToGameover_btn));
        }
        break;
    case states::gameOver_Scr:
        if (previous == states::continue_Scr) clipTried_ = false;
        current_.points = Gameplay::_gamePoints();
        current_.items = Gameplay::_itemsOverThePlateCount();
        current_.coinsEarned = Gameplay::_tipsEarned();
        // A collected clip's reward comes up in the pop-up over this screen.
        if (answerThePopup(*pressable)) break;
        if (framesOnScreen_ < kReadingFrames) break;
        if (Gameplay::_tipsEarned() > 0 && watchClip(pressable->gamePlayButtons.doubleGameOverCoins_btn)) break;
        press(nodeOf(pressable->gamePlayButtons.goToGameover_btn));
        break;
    case states::lookingAd_Scr:
        collectAtTheEndCard();
        break;
    default:
        break;
    }
}

// The reward on offer, or the close button when the week is all claimed; the claim then comes
// up at home in the pop-up.
void Bot::takeTheDailyReward(const gameController& game) {
    const DailyRewards* rewards = game.node().getComponent<DailyRewards>();
    if (!rewards) return;
    if (const engine::SceneNode* week = rewards->m_dailyRewardContent.get())
        for (std::size_t i = 0; i < week->childCount(); ++i) {
            const DailyRewardButton* reward = week->child(i).getComponent<DailyRewardButton>();
            engine::Button* offered = reward ? reward->_button() : nullptr;
            if (offered && offered->interactable() && press(&offered->node())) return;
        }
    press(nodeOf(rewards->m_closeButton));
}

// While the pop-up is up only it takes taps: the bot reads it, confirms, and waits for it to go.
bool Bot::answerThePopup(buttonsController& pressable) {
    const popup_notificationManager* popup = popup_notificationManager::instance.get();
    if (!popup || !popup->shown()) return false;
    if (popup->finalGoal != popupGoal::kNone && ++popupFrames_ >= kReadingFrames) {
        popupFrames_ = 0;
        press(nodeOf(pressable.popupPanel.callToAciton_btn));
    }
    return true;
}

void Bot::dropWhenOverTheStack() {
    playableItemBehaviour* item = Gameplay::_actualPancakeControlled().get();
    buttonsController* pressable = buttons(engine_);
    if (!item || !Gameplay::_floatingPancake() || !pressable || current_.frames > kPatienceFrames) return;
    const float x = item->node().position().x;
    if (aimedItem_.get() != &item->node()) {
        aimedItem_ = &item->node();
        aimX_ = aim(*item);
        lastX_ = x;
        return;
    }
    const bool crossed = (lastX_ - aimX_) * (x - aimX_) <= 0.0f;
    lastX_ = x;
    if (crossed) press(nodeOf(pressable->homeButtons.dropPancake_btn));
}

// Over the top of the stack, early or late at the swing's speed by a timing error that is
// normally distributed, as a person's is: a steady hand still slips now and then.
float Bot::aim(const playableItemBehaviour& item) {
    const float timingSpread = kSteadiestSpread + kSpreadPerSkillMissing * (1.0f - settings_.skill);
    const float offset = Gameplay::_itemVelocity() * timingSpread * normal();
    return std::clamp(stackTopX() + offset, -item._posLlimit, item._posLlimit);
}

// Box-Muller: one standard normal number from two uniform ones.
float Bot::normal() {
    const float u = std::max(random_.value(), 1e-7f);
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * std::numbers::pi_v<float> * random_.value());
}

void Bot::actAndReport(double frameMs) {
    const int before = roundsPlayed();
    act(frameMs);
    if (roundsPlayed() == before) return;
    std::printf("%s\n", botRoundLine(last_).c_str());
    std::fflush(stdout);
}

bool Bot::press(engine::SceneNode* button) { return ui_.tap(button).hit(); }

bool Bot::watchClip(const engine::Handle<engine::Button>& button) {
    if (!settings_.watchClips || clipTried_ || !button || !button->node().activeInHierarchy() || !button->interactable()) return false;
    clipTried_ = true;
    return press(&button->node()) && gameController::instance->currentState == states::lookingAd_Scr;
}

// A clip plays to its end card; the bot reads it a moment, then collects.
void Bot::collectAtTheEndCard() {
    promoClipPlayer* player = promoClipPlayer::instance.get();
    promoClip* clip = player ? player->playing() : nullptr;
    if (!clip || !clip->ended() || !clip->m_collectButton) return;
    if (++endCardFrames_ < kReadingFrames) return;
    endCardFrames_ = 0;
    if (press(&clip->m_collectButton->node())) ++current_.clips;
}

void Bot::finishRound() {
    current_.medianMs = engine::percentile(frameMs_, 50);
    current_.worstMs = frameMs_.empty() ? 0.0 : *std::max_element(frameMs_.begin(), frameMs_.end());
    last_ = current_;
    summary_.add(last_);
    inRound_ = false;
}

void BotSummary::add(const BotRound& round) {
    ++rounds;
    points += round.points;
    bestPoints = std::max(bestPoints, round.points);
    items += round.items;
    coinsEarned += round.coinsEarned;
    continues += round.continues;
    clips += round.clips;
    frames += round.frames;
    worstMs = std::max(worstMs, round.worstMs);
    medianMs.push_back(round.medianMs);
}

std::string botRoundLine(const BotRound& r) {
    nlohmann::ordered_json line{{"round", r.round},         {"points", r.points}, {"items", r.items},       {"coinsEarned", r.coinsEarned},
                                {"continues", r.continues}, {"clips", r.clips},   {"food", r.food},         {"wall", r.wall},
                                {"bought", r.bought},       {"frames", r.frames}, {"medianMs", r.medianMs}, {"worstMs", r.worstMs}};
    return line.dump();
}

std::string botSummaryLine(const BotSummary& s) {
    const double mean = s.rounds == 0 ? 0.0 : static_cast<double>(s.points) / static_cast<double>(s.rounds);
    nlohmann::ordered_json line{{"summary", true},          {"rounds", s.rounds},
                                {"meanPoints", mean},       {"bestPoints", s.bestPoints},
                                {"items", s.items},         {"coinsEarned", s.coinsEarned},
                                {"continues", s.continues}, {"clips", s.clips},
                                {"frames", s.frames},       {"medianMs", engine::percentile(s.medianMs, 50)},
                                {"worstMs", s.worstMs}};
    return line.dump();
}
