/*
 * Plays rounds up to a loss and checks the offer to continue: its price, its countdown, and what
 * happens when the loss or a landing falls within a pause. The fixture's helpers drop, land and
 * lose items and switch screens, and the tests then read the labels, the wallet, the saved file
 * and the state. Time matters as well, because the countdown goes on after the offer has been
 * answered and must not end a round that has moved on.
 */
#include <gtest/gtest.h>

#include "game/progress/gameDataFile.h"
#include "tests/game/gameplay/round_fixture.h"

class Continue : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        playFood("Blue", Types::Pancake);
    }
    // Leaves the game on the continue offer with the given number of items landed; it expects a
    // round that is ready for a drop.
    void lossAfter(int landings) {
        drop();
        land(landings);
        lose();
    }
};

// The wallet in numbers: 100 plus two tips is 102, the first continue takes 40 and leaves 62, and
// the second asks for 80, which 62 cannot cover. The price and the receipt number start over with
// the next round, while the order number goes on to 2.
TEST_F(Continue, ThePriceGrowsWithEveryContinueOfTheRoundAndStartsOverNextRound) {
    data->wallet = 100;
    lossAfter(12);
    EXPECT_EQ(state(), states::continue_Scr);
    EXPECT_EQ(text(g().m_conitnueByCoin_Btn_text), "Pay $40");
    EXPECT_EQ(text(g().m_ContinueNumberOfReceipt), "Receipt #1");
    EXPECT_EQ(text(g().m_continueNumberOfOrders), "Order #1");
    EXPECT_EQ(text(g().m_continueOrderDetails), "12 x Blue Pancakes");
    EXPECT_EQ(text(g().m_gameOverScore), "12");
    EXPECT_EQ(data->wallet, 102) << "two tips";
    EXPECT_EQ(loadGameDataFile(data->filePath()).value().getPlayerWallet(), 102) << "saved with the offer";

    // Any speed other than 1 will do here; it makes the reset on continuing visible.
    Gameplay::m_itemVelocity = 1.7f;
    pay();
    EXPECT_EQ(state(), states::gameplay_Scr);
    EXPECT_EQ(data->wallet, 62);
    EXPECT_EQ(loadGameDataFile(data->filePath()).value().getPlayerWallet(), 62);
    EXPECT_EQ(Gameplay::m_itemVelocity, 1.0f) << "the swing starts over";

    lose();
    EXPECT_EQ(text(g().m_conitnueByCoin_Btn_text), "Pay $80");
    EXPECT_EQ(text(g().m_ContinueNumberOfReceipt), "Receipt #2");
    pay();
    EXPECT_EQ(state(), states::continue_Scr) << "62 coins do not pay 80";
    EXPECT_EQ(data->wallet, 62);

    videos.answer = ShowResult::Skipped;  // a second-life video, left early
    ads_controller::instance->forSecondLife();
    ASSERT_EQ(state(), states::continue_Scr);
    // With only 62 coins, this payment would succeed only if the skipped video had wrongly made
    // the continue free.
    pay();
    EXPECT_EQ(state(), states::continue_Scr) << "paying after a skipped video still costs 80";
    videos.answer = ShowResult::Finished;  // watched to the end
    ads_controller::instance->forSecondLife();
    EXPECT_EQ(state(), states::gameplay_Scr) << "the video continues for free";
    EXPECT_EQ(data->wallet, 62);

    lose();
    to(states::gameOver_Scr);
    to(states::home_Scr);
    lossAfter(1);
    EXPECT_EQ(text(g().m_conitnueByCoin_Btn_text), "Pay $40");
    EXPECT_EQ(text(g().m_ContinueNumberOfReceipt), "Receipt #1");
    EXPECT_EQ(text(g().m_continueNumberOfOrders), "Order #2");
}

TEST_F(Continue, ALossOutsidePlayOffersNothing) {
    for (states s : {states::home_Scr, states::continue_Scr, states::gameOver_Scr}) {
        // The state is set directly and the event raised by hand, so nothing but the handler's own
        // check of the state can keep the offer away.
        game->currentState = s;
        playableItemBehaviour::ItemOut.raise();
        EXPECT_EQ(state(), s);
        EXPECT_EQ(g().m_receipt, 0);
    }
}

TEST_F(Continue, TheCountdownFillsInTenSecondsAndThenTheRoundIsOver) {
    lossAfter(3);
    EXPECT_LT(g()._continueTimerSlider->value(), 0.01f) << "one frame in";
    EXPECT_FLOAT_EQ(g()._continueTimerSliderImage->colour().a, kFillAlpha);
    stepSeconds(5.0f);
    float halfway = g()._continueTimerSlider->value();
    // A linear fill would stand at 0.5 after five of the ten seconds.
    EXPECT_GT(halfway, 0.5f) << "eased out";
    EXPECT_LT(halfway, 1.0f);
    EXPECT_EQ(state(), states::continue_Scr);
    // 5.0 + 5.1 seconds passes the ten-second end by a small margin.
    stepSeconds(5.1f);
    EXPECT_EQ(g()._continueTimerSlider->value(), 1.0f);
    EXPECT_EQ(state(), states::gameOver_Scr);
    // Eight events is the mark of one game over; the next test uses the same number to show that
    // it did not run twice.
    EXPECT_EQ(analytics().size(), 8u) << "the game over ran";
    stepSeconds(1.6f);
    EXPECT_FLOAT_EQ(g()._continueTimerSliderImage->colour().a, 0.0f) << "faded";
    EXPECT_FLOAT_EQ(g()._continueTimerSliderImage->colour().r, 0.2f);
}

// The countdown keeps running after the player gives up; its end must not run the game over again.
TEST_F(Continue, GivingUpBeforeTheCountdownEndsCountsTheRoundOnce) {
    lossAfter(4);
    stepSeconds(3.0f);
    to(states::gameOver_Scr);
    // 3 + 8 = 11 seconds, so the countdown's end falls while the game over screen is already
    // showing. A second run would also count the four pancakes again and give 8.
    stepSeconds(8.0f);
    EXPECT_EQ(state(), states::gameOver_Scr);
    EXPECT_EQ(analytics().size(), 8u);
    EXPECT_EQ(data->pancakesPlayed, 4);
    EXPECT_EQ(data->foodPlayed, 4);

    to(states::home_Scr);  // and a paid continue early in the next round
    // Exactly the first price, so the payment succeeds with nothing to spare. The 11 seconds that
    // follow outlast the countdown, whose end must leave the resumed round alone.
    data->wallet = 40;
    lossAfter(1);
    pay();
    stepSeconds(11.0f);
    EXPECT_EQ(state(), states::gameplay_Scr);
}

TEST_F(Continue, ALossDuringThePauseIsOfferedWhenPlayResumes) {
    land(3);
    drop();  // just before the pause
    engine::Handle<engine::SceneNode> container = g().m_foodOverThePlate_Container;
    for (states s : {states::settings_Scr, states::about_Scr, states::settings_Scr, states::closeGame_Scr, states::settings_Scr}) {
        to(s);
        EXPECT_TRUE(container) << "the pause keeps the round";
        EXPECT_TRUE(g().m_gamePlayUISpaceOverlay->activeSelf());
    }
    // The loss is only remembered while settings are open; returning to gameplay turns it into the
    // usual offer and clears the flag, so it is made once.
    fallOut();
    EXPECT_EQ(state(), states::settings_Scr);
    EXPECT_TRUE(g()._gameOverDuringSetting);
    to(states::gameplay_Scr);
    EXPECT_EQ(state(), states::continue_Scr);
    EXPECT_EQ(game->oldState, states::settings_Scr);
    EXPECT_FALSE(g()._gameOverDuringSetting);
    EXPECT_EQ(text(g().m_conitnueByCoin_Btn_text), "Pay $40");
    EXPECT_EQ(text(g().m_continueOrderDetails), "3 x Blue Pancakes");
    EXPECT_TRUE(g()._continueTimerCoroutine.running());
    data->wallet = 40;
    pay();
    EXPECT_EQ(state(), states::gameplay_Scr);
    EXPECT_TRUE(Gameplay::m_actualPancakeControlled) << "an item to play";
}

TEST_F(Continue, ALandingDuringThePauseBringsTheNextItemWhenPlayResumes) {
    land(2);
    drop();
    to(states::settings_Scr);
    playableItemBehaviour& falling = newestItem();
    // The contact is delivered by hand, so the item lands while settings are open. The point
    // counts at once (2 + 1 = 3), but the next item waits behind _delayItemGeneration until play
    // resumes.
    engine::ComponentEvents::contactBegin(falling, engine::Contact{plate, {}, {0.0f, 1.0f, 0.0f}});
    EXPECT_EQ(Gameplay::m_gamePoints, 3) << "counted during the pause";
    EXPECT_TRUE(Gameplay::_delayItemGeneration);
    EXPECT_EQ(Gameplay::m_actualPancake.get(), &falling.node()) << "nothing new yet";
    to(states::gameplay_Scr);
    EXPECT_FALSE(Gameplay::_delayItemGeneration);
    ASSERT_TRUE(Gameplay::m_actualPancakeControlled);
    EXPECT_NE(Gameplay::m_actualPancake.get(), &falling.node());
}

TEST_F(Continue, LeavingPlayTearsTheRoundDownAndComingBackShowsIt) {
    engine::Handle<engine::SceneNode> homeContainer = g().m_foodOverThePlate_Container;
    // Unlike the pause screens, which keep the round's overlay active, the store selector hides
    // both UI roots, and home has to bring both back.
    to(states::storeSelector_Scr);
    stepFrames(1);
    EXPECT_FALSE(g().m_gamePlayUISpaceOverlay->activeSelf());
    EXPECT_FALSE(g().m_gamePlayUISpaceCamera->activeSelf());
    to(states::home_Scr);
    EXPECT_TRUE(g().m_gamePlayUISpaceOverlay->activeSelf());
    EXPECT_TRUE(g().m_gamePlayUISpaceCamera->activeSelf());
}
