// The round's buttons pressed through the UI input path: each acts only on its own screens.
#include <fstream>
#include <sstream>

#include "engine/platform/input.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/Analytics.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

// Sends taps and injected keys to the round's screens and checks which events are raised and which
// screen follows. The fixture counts drops and continues by listening to Gameplay's static events,
// and its own Input feeds the keys to the engine. No round is running behind the screens, so a
// test that needs one to react adds a listener that plays its part.
constexpr const char* kTapArea = "UI_spaceCamera/TapArea";
constexpr const char* kMainButton = "UI_spaceCamera/Continue/Slot/MainButton";
constexpr const char* kPay = "UI_spaceCamera/Continue/Receipt/Question/Pay";

class RoundButtons : public RoundScreensFixture {
protected:
    int drops = 0, continues = 0;
    // The listeners are added when the fixture is constructed and capture this. The events are
    // static and outlive the test, so TearDown has to remove both.
    engine::ListenerId dropListener = Gameplay::_dropItem.add([this] { ++drops; });
    engine::ListenerId continueListener = Gameplay::_continuePlaying.add([this] { ++continues; });
    engine::Input keys;

    void SetUp() override {
        // The input service is in place before the base SetUp runs, and it is withdrawn after the
        // base TearDown, since keys is a member of this fixture.
        engine.setService<engine::Input>(&keys);
        engine.addTickInput(&keys);
        RoundScreensFixture::SetUp();
    }
    void TearDown() override {
        Gameplay::_dropItem.remove(dropListener);
        Gameplay::_continuePlaying.remove(continueListener);
        RoundScreensFixture::TearDown();
        engine.removeTickInput(&keys);
        engine.setService<engine::Input>(nullptr);
    }
    // Holds the key down for one frame. The release is injected without stepping, so the next
    // frame the test runs is the first to see the key up.
    void press(engine::Key key) {
        keys.beginFrame();
        keys.injectKey(key, true);
        stepFrames(1);
        keys.beginFrame();
        keys.injectKey(key, false);
    }
    // Returns the whole log as text. A log that does not exist yet gives an empty string, so a
    // search for an entry simply finds nothing.
    std::string analytics() const {
        std::ifstream file(dataFolder.path() / LocalAnalyticsFile::kFileName);
        std::stringstream lines;
        lines << file.rdbuf();
        return lines.str();
    }
};

TEST_F(RoundButtons, TheTapAreaSpaceAndEnterDropOnlyAtHomeAndInPlay) {
    struct Case {
        states screen;
        bool drops;
    };
    const Case cases[] = {{states::home_Scr, true},      {states::gameplay_Scr, true},  {states::continue_Scr, false},
                          {states::gameOver_Scr, false}, {states::settings_Scr, false}, {states::stats_Scr, false}};
    for (const Case& c : cases) {
        go(c.screen);
        // Reset after go(), so that each screen is judged by its own input alone.
        drops = 0;
        // Where the round is played nothing covers its field; elsewhere a panel or the receipt
        // may, and whatever the tap meets, nothing drops.
        const bool reached = click(kTapArea);
        if (c.drops) {
            EXPECT_TRUE(reached) << "nothing of the round covers the play field on " << stateName(c.screen);
        }
        press(engine::Key::Space);
        press(engine::Key::Enter);
        // Three drops are one each from the tap, Space and Enter.
        EXPECT_EQ(drops, c.drops ? 3 : 0) << stateName(c.screen);
    }
}

// A quick double tap on "give up" must not skip game over: the second tap lands on the same
// spot, where game over's own main button goes home.
TEST_F(RoundButtons, TheMainButtonGivesUpOnTheContinueScreenAndGoesHomeFromGameOver) {
    go(states::gameplay_Scr);
    go(states::continue_Scr);
    ASSERT_TRUE(click(kMainButton));
    EXPECT_EQ(state(), states::gameOver_Scr);
    EXPECT_FALSE(click(kMainButton)) << "the second tap of a double tap, a frame later, is held";
    EXPECT_EQ(state(), states::gameOver_Scr) << "game over is shown, not skipped";
    // The hold on a new screen lasts kScreenAppearSeconds; once that has passed, the same button
    // is accepted again and now leads home.
    stepSeconds(static_cast<float>(gameController::kScreenAppearSeconds));
    ASSERT_TRUE(click(kMainButton));
    EXPECT_EQ(state(), states::home_Scr) << "home, not the game-over screen again";
    stepSeconds(static_cast<float>(gameController::kScreenAppearSeconds));
    EXPECT_TRUE(click(kTapArea));
    EXPECT_EQ(drops, 1) << "home takes its tap once it has come up";
}

TEST_F(RoundButtons, EscapeOnGameOverGoesHomeAsBackDoesElsewhere) {
    for (states screen : {states::gameplay_Scr, states::continue_Scr, states::gameOver_Scr}) go(screen);
    press(engine::Key::Escape);
    EXPECT_EQ(state(), states::home_Scr);
    stepFrames(1);
    press(engine::Key::Space);
    EXPECT_EQ(drops, 1) << "and home takes the next key";
}

TEST_F(RoundButtons, PayingContinuesAndIsCountedOnlyWhenTheRoundGoesOn) {
    go(states::gameplay_Scr);
    go(states::continue_Scr);
    ASSERT_TRUE(click(kPay));
    // The event is raised even though nobody takes the coins; the screen and the log show that
    // this alone does not count as a continue.
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(state(), states::continue_Scr) << "no round here to take the coins";
    EXPECT_EQ(analytics().find("ContinuePlaying"), std::string::npos) << "a continue that did not happen is not logged";

    // Stands in for a round that accepts the payment: it switches to gameplay while the event is
    // being raised, and the entry is then expected in the log.
    engine::ListenerId paid = Gameplay::_continuePlaying.add([this] { flow().gameState(states::gameplay_Scr); });
    ASSERT_TRUE(click(kPay));
    Gameplay::_continuePlaying.remove(paid);
    EXPECT_EQ(state(), states::gameplay_Scr);
    EXPECT_NE(analytics().find(R"("name":"ContinuePlaying","parameter":"ContinuGameUsing","value":"InGameCoins")"), std::string::npos)
        << analytics();
}

// The clips are part of the game: the coin videos are offered offline as well as online.
TEST_F(RoundButtons, CoinVideoOffersShowOnlineAndOffline) {
    // Offline is tried both before and after online, so an offer that vanished when the connection
    // drops would be caught too.
    for (bool online : {false, true, false}) {
        setOnline(online);
        go(states::home_Scr);
        EXPECT_TRUE(shown("UI_spaceCamera/ExtraCoins/Offer")) << "extra coins, online " << online;
        for (states screen : {states::gameplay_Scr, states::continue_Scr, states::gameOver_Scr}) go(screen);
        EXPECT_TRUE(shown("UI_spaceCamera/Continue/Receipt/CoinsEarned/DoubleSlot")) << "double coins, online " << online;
    }
}

}  // namespace
