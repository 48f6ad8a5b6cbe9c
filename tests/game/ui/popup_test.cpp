// The notification pop-up raised as the videos, the daily reward and the store raise it, and
// answered through its buttons.
#include "engine/ui/ui_group.h"
#include "game/gameplay/GameplayUI.h"
#include "game/progress/TimeManager.h"
#include "game/ui/popups/popup_notificationManager.h"
#include "tests/game/ui/menus_fixture.h"

namespace {

using namespace content::names;

class Popup : public MenusTest {
protected:
    popup_notificationManager& manager() { return *popup_notificationManager::instance; }
    // Goes through the same static event that the game raises, then waits until the entry is over,
    // so the buttons can be pressed at once.
    void raise(bool back, int goal, int amount, const char* title = "You got a reward", const char* product = "coins",
               const char* action = "Claim") {
        popup_notificationManager::_ShowPopup.raise(back, goal, amount, title, product, action);
        stepSeconds(0.5f);
    }
    bool popupShown() const { return shown(kPopup); }
    std::string window(const char* part) const { return label(std::string(kPopup) + "/Window/" + part); }
    float windowScale() const { return at(std::string(kPopup) + "/Window").localScale().x; }
};

TEST_F(Popup, EachGoalShowsItsTextsAndPaysOrBuysOnConfirm) {
    struct Case {
        int goal;
        bool back;
        int amount;
        int paidExtra;    // through GameplayUI::_extraTipsReward
        int paidDoubled;  // through Gameplay::_gameOverDoubleCoinAndIAPpurchase
        const char* details;
    };
    // Goal 1 pays through the first event, goal 3 through the second, and goal 2 through neither.
    // Goal 2 also shows the product text alone, without the amount: "coins", not "+4 coins".
    const Case cases[] = {{1, false, 10, 10, 0, "+10 coins"}, {3, false, 25, 0, 25, "+25 coins"}, {2, true, 4, 0, 0, "coins"}};
    for (const Case& c : cases) {
        // Separate sums show both that the right event was raised and that the other was not. Both
        // listeners refer to these locals and are removed at the end of each turn.
        int extra = 0, doubled = 0;
        engine::ListenerId e = GameplayUI::_extraTipsReward.add([&](std::int32_t coins) { extra += coins; });
        engine::ListenerId d = Gameplay::_gameOverDoubleCoinAndIAPpurchase.add([&](std::int32_t coins) { doubled += coins; });
        raise(c.back, c.goal, c.amount);
        EXPECT_TRUE(popupShown()) << "goal " << c.goal;
        // The trailing space is part of what the pop-up shows, so the comparison needs it.
        EXPECT_EQ(window("Header/Title"), "You got a reward ");
        EXPECT_EQ(window("Details"), c.details);
        EXPECT_EQ(window("CallToAction/Caption"), "Claim");
        EXPECT_EQ(shown(kPopupGoBack), c.back);
        EXPECT_FALSE(click("UI_spaceCamera/Stats")) << "only the pop-up takes taps";
        EXPECT_TRUE(click(kPopupConfirm));
        // Called directly, past the button, while the exit runs. The sums below would double if
        // this confirmed a second time.
        manager().popupGives();  // a second press during the exit
        stepSeconds(0.5f);
        EXPECT_FALSE(popupShown()) << "the exit hid it";
        EXPECT_EQ(extra, c.paidExtra) << "goal " << c.goal;
        EXPECT_EQ(doubled, c.paidDoubled) << "goal " << c.goal;
        // The goal goes back to 0, the value that stands for nothing to confirm.
        EXPECT_EQ(manager().finalGoal, 0);
        GameplayUI::_extraTipsReward.remove(e);
        Gameplay::_gameOverDoubleCoinAndIAPpurchase.remove(d);
        EXPECT_TRUE(click("UI_spaceCamera/Stats")) << "home takes taps again";
        // The press on stats opened that screen, so the next turn needs the way back to home and
        // time for it to settle.
        go(states::home_Scr);
        stepSeconds(1.0f);
    }
}

TEST_F(Popup, ASecondTapDuringTheExitReachesNothingUnderThePopup) {
    int drops = 0;
    engine::ListenerId counter = Gameplay::_dropItem.add([&] { ++drops; });
    const int wallet = data().wallet;
    raise(false, 1, 10);
    ASSERT_TRUE(click(kPopupConfirm));
    // The result is ignored on purpose: what counts is that the tap neither pays again nor reaches
    // the tap area below.
    click(kPopupConfirm);
    stepSeconds(0.5f);
    EXPECT_EQ(drops, 0) << "the tap area under the leaving pop-up was not pressed";
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_EQ(data().wallet, wallet + 10) << "paid once";
    EXPECT_TRUE(click("UI_spaceCamera/TapArea")) << "gone, it lets taps through";
    EXPECT_EQ(drops, 1);
    Gameplay::_dropItem.remove(counter);
}

TEST_F(Popup, GoalZeroShowsNothingAndConfirmingNothingDoesNothing) {
    raise(true, 0, 10);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(manager().finalGoal, 0);
    const int wallet = data().wallet;
    // With goal 0 a confirm has nothing to give: the wallet stays the same and no exit begins.
    manager().popupGives();
    EXPECT_EQ(data().wallet, wallet);
    EXPECT_FALSE(manager().timeToGo) << "no exit started";
}

TEST_F(Popup, BackLeavesWithoutPayingAndTheDailyClaimCountsOnlyFromTheDailyPanel) {
    const int wallet = data().wallet;
    raise(true, 1, 10);
    ASSERT_TRUE(click(kPopupGoBack));
    stepSeconds(0.5f);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(data().wallet, wallet);

    // The count is static and may not start at zero, so the checks compare with this starting
    // value.
    const int claims = gameDataController::_rewardsClaimed;
    raise(false, 1, 10);
    ASSERT_TRUE(click(kPopupConfirm));
    EXPECT_EQ(data().wallet, wallet + 10);
    EXPECT_EQ(gameDataController::_rewardsClaimed, claims) << "an extra-coin video is not a daily claim";

    TimeManager::currentTime = engine::DotNetDateTime{638'000'000'000'000'000};
    // Both raises use goal 1; the previous state is set by hand so that this one seems to come
    // from the daily reward screen. Only then do the claim count and the claim date change. The
    // wallet gets both sums: 10 + 30 = 40.
    flow().oldState = states::dailyReward_Scr;
    raise(false, 1, 30, "Daily reward");
    ASSERT_TRUE(click(kPopupConfirm));
    EXPECT_EQ(data().wallet, wallet + 40);
    EXPECT_EQ(gameDataController::_rewardsClaimed, claims + 1);
    EXPECT_EQ(data().lastDailyRewardDate.ticks, TimeManager::currentTime.ticks);
    // The clock is static and would otherwise keep this time for later tests.
    TimeManager::currentTime = {};
}

TEST_F(Popup, APopupRaisedDuringTheExitStaysAndEveryShowStartsWithItsEntry) {
    raise(false, 1, 10);
    ASSERT_TRUE(click(kPopupConfirm));
    // Partway through the exit. The half second inside the next raise would let a leftover exit
    // finish and hide the second pop-up.
    stepSeconds(0.1f);
    raise(false, 3, 5);
    EXPECT_TRUE(popupShown()) << "the first pop-up's exit does not hide the second";
    EXPECT_EQ(window("Details"), "+5 coins");
    EXPECT_TRUE(click(kPopupConfirm)) << "the game is not stuck";
    stepSeconds(0.5f);
    EXPECT_FALSE(popupShown());

    // Raised without the helper, whose half-second wait would skip the start of the entry that is
    // checked one frame later.
    popup_notificationManager::_ShowPopup.raise(false, 1, 10, "Again", "coins", "Claim");
    stepFrames(1);
    EXPECT_LT(windowScale(), 0.9f) << "the entry plays from its start, not from the exit's end pose";
    stepSeconds(0.5f);
    EXPECT_NEAR(windowScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(component<engine::UiGroup>(kPopup).alpha(), 1.0f, 1e-4f);
}

TEST_F(Popup, EscapePressesGoBackAndAPopupWithoutOneHoldsTheKeys) {
    int drops = 0;
    engine::ListenerId counter = Gameplay::_dropItem.add([&] { ++drops; });
    // Raised without a go-back button, so Escape has nothing to press, and it must not fall
    // through to the home screen and open settings.
    raise(false, 1, 10, "Daily reward");
    press(engine::Key::Escape);
    press(engine::Key::Space);
    press(engine::Key::Enter);
    stepSeconds(0.5f);
    EXPECT_TRUE(popupShown()) << "a reward to claim has no way back";
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_EQ(drops, 0) << "no round starts under the pop-up";
    ASSERT_TRUE(click(kPopupConfirm));
    stepSeconds(0.5f);

    raise(true, 2, 3, "Buy Item", "Buy it?", "Purchase!");
    press(engine::Key::Escape);
    stepSeconds(0.5f);
    EXPECT_FALSE(popupShown()) << "Escape is the go-back";
    // At home, Escape would open settings. Staying there shows that one press closes the pop-up
    // and is then used up.
    EXPECT_EQ(state(), states::home_Scr) << "and nothing more";
    Gameplay::_dropItem.remove(counter);
}

}  // namespace
