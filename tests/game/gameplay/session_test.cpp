/*
 * Checks the rules of a round in play: points, tips, rising difficulty, the combo multiplier and
 * which states let a drop start a round. The tests raise the events of Gameplay through
 * RoundFixture and then read its statics, the wallet and the labels. Landings feed the points,
 * every fifth one also pays a tip and makes the game harder, and the multiplier sets what a
 * landing is worth.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/gameplay/round_fixture.h"

class Session : public RoundFixture {};

TEST_F(Session, LandingsScoreTheMultiplierAndEveryFifthPaysATip) {
    playFood("Blue", Types::Pancake);
    data->wallet = 100;
    struct Case {
        int landings;  // counted so far
        int tips;      // coins earned so far
        int nextTip;   // the next every-5th tip
        float speed;
        float friction;
    };
    // Landings 5 to 25 pay 1 coin each fifth time, 5 in all. The 30th still pays 1, making 6, and
    // raises the next tip to 2, so 35 gives 8 and 55 gives 16. The 60th pays 2 for 18 and raises
    // it to 3, so 65 gives 21. Speed gains 0.05 at each fifth, and friction loses 0.05 until it
    // rests at 0.1.
    const Case cases[] = {
        {1, 0, 1, 1.0f, 0.5f},  {4, 0, 1, 1.0f, 0.5f},    {5, 1, 1, 1.05f, 0.45f},  {10, 2, 1, 1.1f, 0.4f},  {29, 5, 1, 1.25f, 0.25f},
        {30, 6, 2, 1.3f, 0.2f}, {35, 8, 2, 1.35f, 0.15f}, {55, 16, 2, 1.55f, 0.1f}, {60, 18, 3, 1.6f, 0.1f}, {65, 21, 3, 1.65f, 0.1f},
    };
    // Kept as a handle for the fall at the end; this landing also starts the round.
    engine::Handle<engine::SceneNode> first = &land();
    int landed = 1;
    for (const Case& k : cases) {
        // The rows hold running totals, so only the difference is played: none for the first row,
        // three for the second.
        land(k.landings - landed);
        landed = k.landings;
        EXPECT_EQ(Gameplay::m_gamePoints, k.landings) << "multiplier 1";
        EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, k.landings);
        EXPECT_EQ(Gameplay::m_tipsEarned, k.tips) << k.landings;
        EXPECT_EQ(data->wallet, 100 + k.tips);
        EXPECT_EQ(g().m_nextTipPayment, k.nextTip) << k.landings;
        EXPECT_NEAR(Gameplay::m_itemVelocity, k.speed, 1e-4f) << k.landings;
        EXPECT_NEAR(Gameplay::m_playableItemFriciton, k.friction, 1e-4f) << k.landings;
    }
    // Index 4 is the fifth landing; the listener reads both statics as the event is raised, so
    // "5/0" would mean the tip came late.
    EXPECT_EQ(pointsSeen[4], "5/1") << "the tip is paid before pointGained";
    EXPECT_EQ(text(g().m_itemsOverThePlate), "65");
    EXPECT_EQ(text(g().m_quoteEarnedTip), "+3");
    EXPECT_EQ(text(g().m_quoteEarnedTipShadow), "+3");
    EXPECT_TRUE(logged("[banner] TIPS / UP!"));

    engine::SceneNode& last = land();
    EXPECT_EQ(Gameplay::_foodItemsInScene.back().get(), &last);
    // Passing false takes the item off the list of those in the scene; points and count stay at
    // 66.
    Gameplay::_populatePlateList.raise(false, first.get());
    EXPECT_EQ(Gameplay::m_gamePoints, 66) << "an item that falls off keeps its point";
    EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, 66);
    EXPECT_EQ(std::count(Gameplay::_foodItemsInScene.begin(), Gameplay::_foodItemsInScene.end(), first), 0);
}

TEST_F(Session, DifficultyStopsAtItsLimits) {
    int speedSteps = 0, frictionSteps = 0;
    // Forty calls go well past both limits. Speed takes 21 steps of 0.05 from 1.0 to 2.05 and
    // friction 8 steps from 0.5 to 0.1; after that the values must stay exactly equal for the
    // counts to stop.
    for (int i = 0; i < 40; ++i) {
        float speed = Gameplay::m_itemVelocity, friction = Gameplay::m_playableItemFriciton;
        g()._increaseGameDificulty();
        speedSteps += Gameplay::m_itemVelocity != speed;
        frictionSteps += Gameplay::m_playableItemFriciton != friction;
    }
    EXPECT_EQ(speedSteps, 21);
    EXPECT_EQ(frictionSteps, 8);
    EXPECT_NEAR(Gameplay::m_itemVelocity, 2.05f, 1e-4f);
    EXPECT_NEAR(Gameplay::m_comboSlideVelocity, 0.415f, 1e-4f);
    EXPECT_NEAR(Gameplay::m_playableItemFriciton, 0.1f, 1e-4f);
}

TEST_F(Session, TheMultiplierMovesOneStepBetweenOneAndFive) {
    EXPECT_FLOAT_EQ(Gameplay::m_increaseComboValueBy, 0.3f) << "after the reset";
    Gameplay::_comboUpdate.raise(false);
    EXPECT_EQ(Gameplay::m_comboValue, 1);
    EXPECT_FLOAT_EQ(Gameplay::m_increaseComboValueBy, 0.3f) << "a refused change leaves the fill step alone";
    // Indexed by the multiplier, so 2 expects 0.28 and 5 expects 0.25; the loop does not read the
    // first two entries.
    const float fill[] = {0.0f, 0.29f, 0.28f, 0.27f, 0.26f, 0.25f};
    // The second 5 is a raise at the top, which must change neither the multiplier nor the fill
    // step.
    for (int expected : {2, 3, 4, 5, 5}) {
        Gameplay::_comboUpdate.raise(true);
        EXPECT_EQ(Gameplay::m_comboValue, expected);
        EXPECT_NEAR(Gameplay::m_increaseComboValueBy, fill[expected], 1e-6f);
    }
    drop();
    land();
    EXPECT_EQ(Gameplay::m_gamePoints, 5);
    EXPECT_EQ(Gameplay::m_lastGamePointsGained, 5);
    Gameplay::_comboUpdate.raise(false);
    EXPECT_EQ(Gameplay::m_comboValue, 4);
    // One landing pays no tip, so the single coin counted here comes from this event.
    Gameplay::_newCoin.raise(1);
    EXPECT_EQ(Gameplay::m_tipsEarned, 1) << "the combo bar's coin at the top multiplier";
}

TEST_F(Session, TheFirstDropStartsTheRoundAndOthersOnlyDropInPlay) {
    playFood("Blue", Types::Waffle);
    EXPECT_EQ(g().m_cameraVelocity, 0.0f) << "the camera rests until the first drop";
    for (states s : {states::continue_Scr, states::gameOver_Scr, states::settings_Scr, states::stats_Scr, states::storeSelector_Scr,
                     states::lookingAd_Scr}) {
        // Assigned directly, so that no work tied to entering the state can blur what the drop
        // itself does.
        game->currentState = s;
        drop();
        EXPECT_EQ(state(), s);
        EXPECT_EQ(data->gamesPlayed, 0);
    }
    game->currentState = states::home_Scr;
    // Leftovers of an earlier round, planted so that the reset at the first drop shows: the
    // receipt returns to 0 and the hidden button comes back.
    g().m_receipt = 3;
    g().m_goDoubleCoinBtn->setActive(false);
    drop();
    EXPECT_EQ(state(), states::gameplay_Scr);
    EXPECT_EQ(data->gamesPlayed, 1);
    EXPECT_EQ(g().m_cameraVelocity, 0.5f);
    EXPECT_EQ(g().m_receipt, 0);
    EXPECT_EQ(banner->firstLine(), "Waffle");
    EXPECT_EQ(banner->secondLine(), "time!");
    EXPECT_TRUE(g().m_goDoubleCoinBtn->activeSelf());
    EXPECT_EQ(g().m_continueTipsEarned->horizontalAlignment, engine::HorizontalAlignment::Left);
    drop();
    EXPECT_EQ(data->gamesPlayed, 1) << "later drops are the same round";
}
