#include "game/progress/DailyRewards.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/serial/local_time.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/progress/DailyRewardButton.h"
#include "game/progress/TimeManager.h"
#include "game/progress/gameDataController.h"
#include "game/ui/popups/popupGoal.h"
#include "game/ui/popups/popup_notificationManager.h"

namespace {
constexpr glm::vec4 kOfferColour{216.0f / 255.0f, 0.0f, 98.0f / 255.0f, 1.0f};
constexpr glm::vec4 kOfferTextColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kLaterAlpha = 0.3f;

void saveDates() {
    if (gameDataController* data = gameDataController::instance.get()) data->save(false, false, false, true);
}

// The reward on offer; a negative count read from a damaged file counts as none claimed.
std::int32_t claimedCount() { return std::max(gameDataController::_rewardsClaimed, 0); }
}  // namespace

int DailyRewards::dayNumber(const engine::DotNetDateTime& date) {
    const int weekday = engine::weekdayFromDays(engine::daysFromCivil(engine::civilTimeOf(date).date));
    return weekday == 0 ? 7 : weekday;
}

void DailyRewards::onCreate() {
    // Clears what already sits under the content node, so the list holds just the entries
    // PopulateList adds.
    if (engine::SceneNode* content = m_dailyRewardContent.get())
        for (std::size_t i = 0; i < content->childCount(); ++i) engine().destroy(content->child(i));
    screenChangeListener_ = gameController::screenChange.add(this, [this] { ScreenChange(); });
    if (engine::Button* close = m_closeButton.get())
        closeListener_ = close->onClick.add(this, [] {
            // A tap that arrives after the state has moved on must not pull another screen back to
            // home.
            if (!genericTools::stateCheck(states::dailyReward_Scr)) return;
            if (gameController* game = gameController::instance.get()) game->gameState(states::home_Scr);
        });
}

void DailyRewards::onDestroy() {
    gameController::screenChange.remove(screenChangeListener_);
    if (engine::Button* close = m_closeButton.get()) close->onClick.remove(closeListener_);
}

void DailyRewards::ScreenChange() {
    const bool open = genericTools::stateCheck(states::dailyReward_Scr);
    gameController* game = gameController::instance.get();
    if (open) {
        if (game) game->uiInteractible(false, true, false, false);
        DailyReward();
    } else if (game && genericTools::oldStateCheck(states::dailyReward_Scr)) {
        // The panel locked every group but its own; whichever way it is left (a claim, its close
        // button, Escape), the screen it leaves for takes taps again. A claim's pop-up then
        // takes them for itself.
        game->uiInteractible(true, false, false, false);
    }
    if (m_dailyRewardPanel) m_dailyRewardPanel->setActive(open);
}

void DailyRewards::DailyReward() {
    // Once m_listPopulated is set, later openings keep the entries as they were built and do just
    // the reset and save below.
    if (!m_listPopulated) PopulateList(kRewardsInAWeek);
    if (gameDataController* data = gameDataController::instance.get()) data->extraTipRewardDailyCounter = 0;
    saveDates();
}

void DailyRewards::PopulateList(int t_itemsNumber) {
    const int day = dayNumber(TimeManager::currentTime);
    // Has to come before the count is read below, so that a list built on a Monday offers the
    // first reward.
    if (day == 1) {
        gameDataController::_rewardsClaimed = 0;
        saveDates();
    }
    if (m_dayLabelText) m_dayLabelText->setText("Day " + std::to_string(day));
    // Read once, so that the offer, the fading and the week note all go by the same count.
    const std::int32_t claimed = claimedCount();
    for (int i = 0; i < t_itemsNumber; ++i) {
        // Rises by 10 a day: 10 for the first entry, 70 for the seventh.
        const std::int32_t value = 10 * (i + 1);
        engine::SceneNode* content = m_dailyRewardContent.get();
        engine::SceneNode& item = engine().instantiate(m_dailyRewarItem, content);
        item.setLocalScale({1.0f, 1.0f, 1.0f});
        DailyRewardButton* reward = item.getComponent<DailyRewardButton>();
        if (!reward) continue;
        if (reward->_DayLabelText()) reward->_DayLabelText()->setText(std::to_string(i + 1));
        if (reward->_RewardLabelText()) reward->_RewardLabelText()->setText(std::to_string(value) + " Coins");
        // The count of claimed rewards is also the index of the next one. With 2 claimed, index 2
        // is on offer, labelled 3 and worth 30 coins; with 7 claimed, no entry of a seven-entry
        // list matches.
        const bool onOffer = i == claimed;
        if (reward->_button()) reward->_button()->setInteractable(onOffer);
        if (onOffer) {
            if (reward->_RewardLabelImage()) reward->_RewardLabelImage()->setColour(kOfferColour);
            if (reward->_RewardLabelText()) reward->_RewardLabelText()->setColour(kOfferTextColour);
            // The amount is copied into the listener, because the loop's value is gone by the time
            // of the tap.
            if (reward->_button()) reward->_button()->onClick.add(this, [this, value] { claim(value); });
        }
        // Compared without adding one, so a count at the int maximum does not wrap.
        if (reward->_canvasGroup()) reward->_canvasGroup()->setAlpha(i <= claimed ? 1.0f : kLaterAlpha);
    }
    if (m_weekNoteText) m_weekNoteText->node().setActive(claimed >= t_itemsNumber);
    m_listPopulated = true;
}

// The claim is paid, counted in _rewardsClaimed and dated when the player confirms the pop-up:
// popup_notificationManager::popupGives.
void DailyRewards::claim(std::int32_t value) {
    // A second tap lands after the state has changed and pays nothing.
    if (!genericTools::stateCheck(states::dailyReward_Scr)) return;
    if (gameController* game = gameController::instance.get()) game->gameState(states::home_Scr);
    popup_notificationManager::_ShowPopup.raise(false, popupGoal::kCoinReward, value, "Daily reward", "coins", "Claim");
}
