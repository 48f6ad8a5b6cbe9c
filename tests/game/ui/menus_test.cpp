// The menu buttons, the side panels and the top bar, pressed through the UI input path of the
// real game scene.
#include <functional>

#include "engine/core/screen.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/musicController.h"
#include "game/ui/buttonsController.h"
#include "game/ui/panels/panelsController.h"
#include "tests/game/ui/menus_fixture.h"

namespace {

using namespace content::names;

const std::string kStats = "UI_spaceCamera/Stats";
const std::string kSettings = "UI_spaceCamera/Settings";
const std::string kStore = "UI_spaceCamera/Store";

// Gives the tests the button handlers and the top bar. Both are looked up at each use, so no
// reference is taken before the scene has been loaded.
class Menus : public MenusTest {
protected:
    buttonsController& buttons() { return component<buttonsController>(kRoundScreens); }
    topBar& bar() { return *topBar::instance; }
};

// Tries the ten handlers in each of the 14 listed states, 140 pairs in all. A changed state or a
// new quit request counts as acting, so a handler fails both when it does nothing where it should
// act and when it acts elsewhere.
TEST_F(Menus, EveryHandlerActsOnlyInItsOwnStates) {
    using Handler = void (buttonsController::*)();
    struct Case {
        const char* name;
        Handler handler;
        // The states in which the handler must act; in the others it must leave everything as it
        // was.
        std::vector<states> acting;
    };
    // goToGameover is listed for gameOver_Scr too. Acting is seen as a change of state, so there
    // it has to lead on to another one.
    const Case cases[] = {
        {"OpenStoreSelector", &buttonsController::OpenStoreSelector, {states::home_Scr}},
        {"pc_popupSettings", &buttonsController::pc_popupSettings, {states::home_Scr, states::gameplay_Scr}},
        {"pc_popupStats", &buttonsController::pc_popupStats, {states::home_Scr}},
        {"goToGameover", &buttonsController::goToGameover, {states::continue_Scr, states::gameOver_Scr}},
        {"newItemUI_backToStore", &buttonsController::newItemUI_backToStore, {states::newItemPresentation}},
        {"newItemUI_playItem", &buttonsController::newItemUI_playItem, {states::newItemPresentation}},
        {"pc_popupCloseTheGame_open", &buttonsController::pc_popupCloseTheGame_open, {states::settings_Scr}},
        {"pc_popupAbout", &buttonsController::pc_popupAbout, {states::settings_Scr}},
        {"pc_popupCloseTheGame_close", &buttonsController::pc_popupCloseTheGame_close, {states::closeGame_Scr}},
        {"closeGame", &buttonsController::closeGame, {states::closeGame_Scr}},
    };
    const states all[] = {states::dailyReward_Scr, states::home_Scr,           states::gameplay_Scr,  states::continue_Scr,
                          states::gameOver_Scr,    states::storeSelector_Scr,  states::foodStore_Scr, states::wallStore_Scr,
                          states::settings_Scr,    states::closeGame_Scr,      states::about_Scr,     states::stats_Scr,
                          states::lookingAd_Scr,   states::newItemPresentation};
    for (const Case& c : cases)
        for (states s : all) {
            // Nothing in the loop withdraws a quit request. Once closeGame has made one, it is
            // still set for the states tried after closeGame_Scr, so only a request that was not
            // there before the call may count.
            const bool quitBefore = engine.quitRequested();
            // Set directly, so that no listener reacts before the handler is tried.
            flow().oldState = states::loading_Scr;
            // Overwrites whatever the previous handler left behind, so that no pair depends on the
            // one before it.
            flow().currentState = s;
            (buttons().*c.handler)();
            const bool acts = std::find(c.acting.begin(), c.acting.end(), s) != c.acting.end();
            const bool acted = flow().currentState != s || (engine.quitRequested() && !quitBefore);
            EXPECT_EQ(acted, acts) << c.name << " in " << stateName(s);
        }
}

// Goes two levels down and back up: home, settings, about, settings, home. At each level the
// state, the visible panel and the bar's title are checked together, since a change of state alone
// would not prove that the screen followed it.
TEST_F(Menus, SettingsAboutAndBackFollowTheirTypicalSequence) {
    tap(kSettings);
    EXPECT_EQ(state(), states::settings_Scr);
    EXPECT_TRUE(shown(kSettingsPanel));
    EXPECT_TRUE(shown(kPanelsBackdrop));
    EXPECT_TRUE(barShown());
    EXPECT_EQ(title(), "Settings");
    // This remembered state is where closing settings leads. The visit to about must not replace
    // it, or the second close would not reach home.
    EXPECT_EQ(panelsController::_stateBeforeSetting(), states::home_Scr);

    tap(under(kSettingsPanel, "Game/About"));
    EXPECT_EQ(state(), states::about_Scr);
    EXPECT_TRUE(shown(kAboutPanel));
    EXPECT_FALSE(shown(kSettingsPanel));
    EXPECT_EQ(title(), "About the Game");
    EXPECT_TRUE(panelsController::_panelOpen());

    // The same button closes both levels. What it does depends on the current state: from about it
    // goes to settings, and from settings it goes to the remembered state.
    tap(kTopBarClose);
    EXPECT_EQ(state(), states::settings_Scr);
    EXPECT_TRUE(shown(kSettingsPanel));
    EXPECT_FALSE(shown(kAboutPanel));
    EXPECT_EQ(title(), "Settings");
    EXPECT_TRUE(barShown()) << "the bar stays for the settings panel";

    tap(kTopBarClose);
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_FALSE(shown(kSettingsPanel));
    EXPECT_FALSE(shown(kPanelsBackdrop));
    EXPECT_FALSE(panelsController::_panelOpen());
    EXPECT_FALSE(barShown()) << "the bar slid out";
    EXPECT_TRUE(click(kStats)) << "home takes taps again";
}

TEST_F(Menus, ThePauseOpensSettingsInPlayAndClosingReturnsToTheRound) {
    // On home a tap on this area starts the round, so settings are then opened from play.
    tap("UI_spaceCamera/TapArea");
    ASSERT_EQ(state(), states::gameplay_Scr);
    tap(kSettings);
    EXPECT_EQ(state(), states::settings_Scr);
    EXPECT_EQ(panelsController::_stateBeforeSetting(), states::gameplay_Scr);
    tap(under(kSettingsPanel, "Game/CloseGame"));
    EXPECT_EQ(title(), "Close the Game");
    // Answering No leads back to settings, not straight to the round. The next close must still
    // find gameplay as the remembered state, although another panel was open in between.
    tap(under(kClosePanel, "Answers/No"));
    EXPECT_EQ(state(), states::settings_Scr);
    tap(kTopBarClose);
    EXPECT_EQ(state(), states::gameplay_Scr);
    EXPECT_FALSE(barShown());
}

// The desktop can close itself, so its settings offer it, beside the about button.
TEST_F(Menus, TheDesktopsSettingsOfferToCloseTheGame) {
    tap(kSettings);
    ASSERT_EQ(state(), states::settings_Scr);
    EXPECT_TRUE(shown(under(kSettingsPanel, "Game/About")));
    tap(under(kSettingsPanel, "Game/CloseGame"));
    EXPECT_EQ(state(), states::closeGame_Scr);
}

// Switching away (the window loses focus; in the browser, the page is hidden) pauses a round,
// and only a round; the pause then resumes it as its close button does.
TEST_F(Menus, LookingAwayMidRoundOpensThePause) {
    engine::Screen screen(engine);
    // Focus is lost and regained with no frame in between. A pause that looked at the focus once
    // per frame would miss this, so the loss has to be handled when it happens.
    const auto lookAway = [&] {
        screen.setFocused(false);
        screen.setFocused(true);  // back before the next frame, as a hidden page draws none
        stepSeconds(0.5f);
    };
    lookAway();
    EXPECT_EQ(state(), states::home_Scr) << "home stays as it was";
    tap("UI_spaceCamera/TapArea");
    ASSERT_EQ(state(), states::gameplay_Scr);
    lookAway();
    EXPECT_EQ(state(), states::settings_Scr);
    EXPECT_EQ(panelsController::_stateBeforeSetting(), states::gameplay_Scr);
    // The second loss comes while settings are open. It must not make settings the state to return
    // to, or the close button below would not resume the round.
    lookAway();
    EXPECT_EQ(state(), states::settings_Scr) << "the pause holds";
    tap(kTopBarClose);
    EXPECT_EQ(state(), states::gameplay_Scr);
    int drops = 0;
    // The counter is added only after the round has resumed, so just the one tap below is counted.
    const engine::ListenerId counter = Gameplay::_dropItem.add([&] { ++drops; });
    tap("UI_spaceCamera/TapArea");
    // The listener holds a reference to the local counter, while the event is static and outlives
    // this test, so it must be removed before the test ends.
    Gameplay::_dropItem.remove(counter);
    EXPECT_EQ(drops, 1) << "the round takes a drop again";
    EXPECT_EQ(state(), states::gameplay_Scr);
}

TEST_F(Menus, StatsShowTheSavedCountersAndCloseToHome) {
    // Set before the panel is opened, and different in each field, so that two swapped rows would
    // show.
    data().highScore_01 = 42;
    data().gamesPlayed = 7;
    data().foodProgress = 3;
    data().foodInGame = 12;
    data().wallProgress = 1;
    data().wallsInGame = 9;
    data().cookiesPlayed = 5;
    tap(kStats);
    EXPECT_EQ(state(), states::stats_Scr);
    EXPECT_EQ(title(), "Stats");
    // Compares the sprite with the entry of the bar's own icon list, so the test needs no
    // knowledge of the picture itself.
    EXPECT_EQ(bar().topBarIcon_image->sprite, bar().icons[panelsController::kStatsIcon]);
    const std::string player = under(kStatsPanel, "Rows/Player");
    EXPECT_EQ(label(player + "/HighScore/Value"), "42");
    EXPECT_EQ(label(player + "/GamesPlayed/Value"), "7");
    EXPECT_EQ(label(player + "/FoodsOwned/Value"), "3/12");
    EXPECT_EQ(label(player + "/WallpapersOwned/Value"), "1/9");
    EXPECT_EQ(label(under(kStatsPanel, "Rows/Foods/Cookies/Value")), "5");
    tap(kTopBarClose);
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_FALSE(shown(kStatsPanel));
    EXPECT_FALSE(panelsController::_panelOpen());
    EXPECT_FALSE(barShown());
}

// Closing starts the bar's slide out, and a panel is opened again before that slide ends. The end
// of the old slide must not switch off the bar that the new panel needs. Both openers are tried,
// each with a full close at the end, so the second starts with the bar gone.
TEST_F(Menus, ReopeningDuringTheBarsSlideOutKeepsTheBar) {
    for (const std::string& opener : {kStats, kSettings}) {
        tap(opener);
        ASSERT_TRUE(click(kTopBarClose));
        // Long enough for home to take taps again but shorter than the bar's slide. The check
        // after it makes sure that the two really overlap; without that the test would prove
        // nothing.
        stepSeconds(static_cast<float>(gameController::kScreenAppearSeconds));  // home takes taps again
        ASSERT_TRUE(bar().topBar_go->activeSelf()) << "still sliding out";
        ASSERT_TRUE(click(opener));
        // One second is more than either slide takes, so a late switch-off by the old one would be
        // seen. The height is checked too, because an active bar could still have been left half
        // closed.
        stepSeconds(1.0f);
        EXPECT_TRUE(barShown()) << opener << ": a panel is open, so its bar is too";
        EXPECT_TRUE(bar().topbarOpen);
        EXPECT_NEAR(bar().topbar_rt->sizeDelta().y, bar().topbarHeight, 0.01f);
        tap(kTopBarClose, 1.0f);
        EXPECT_FALSE(barShown());
    }
}

TEST_F(Menus, TheTopBarSetsTitleAndIconAndSkipsAnIconItDoesNotHave) {
    bar().topbarAppear(true, "Store Selector", 7);
    EXPECT_EQ(title(), "Store Selector");
    EXPECT_EQ(bar().topBarIcon_image->sprite, bar().icons[7]);
    bar().topbarAppear(true, "", 0);
    EXPECT_EQ(title(), "Store Selector") << "no title: title and icon stay";
    // One index below zero and two beyond the list. Each must be logged and leave the sprite of
    // icon 7 in place.
    for (int bad : {-1, 13, 99}) {
        bar().updateTopbarInformation("Odd", bad);
        EXPECT_EQ(bar().topBarIcon_image->sprite, bar().icons[7]);
        EXPECT_TRUE(logged("Top bar: no icon " + std::to_string(bad)));
    }
}

TEST_F(Menus, TheSoundSwitchesShowAndSaveTheirFlags) {
    // The two flags start with opposite values, so one tap on each switch covers both switching
    // off and switching on.
    data().effectMusic = true;
    data().bgMusic = false;
    tap(kSettings);
    const std::string effects = under(kSettingsPanel, "Sound/Effects");
    const std::string music = under(kSettingsPanel, "Sound/Background");
    tap(effects);
    tap(music);
    EXPECT_EQ(label(effects + "/Caption"), "EFFECTS: OFF");
    EXPECT_EQ(label(music + "/Caption"), "BACKGROUND: ON");
    // Puts the values from before the taps back in memory and then loads again. Only what the taps
    // wrote to the save can turn them into false and true, so this tells saving from merely
    // changing the fields.
    data().effectMusic = true;
    data().bgMusic = false;
    data().initializeGameVariables();
    EXPECT_FALSE(data().effectMusic) << "saved";
    EXPECT_TRUE(data().bgMusic) << "saved";
    const engine::AudioSourceComponent& background = *musicController::instance->backgound_01;
    EXPECT_TRUE(background.isPlaying()) << "switched on, the music plays";
    // The second tap takes the music from on to off, which shows that the playing source follows
    // the switch in both directions.
    tap(music);
    EXPECT_EQ(label(music + "/Caption"), "BACKGROUND: OFF");
    EXPECT_FALSE(background.isPlaying()) << "switched off, it stops";
}

// The bar slides in and out over its size's 0.4 s (the first step taken as it starts): still
// there well into it, gone at its end.
TEST_F(Menus, TheTopBarsSizeSlidesOverFourTenthsOfASecond) {
    tap(kStats);
    ASSERT_TRUE(barShown());
    EXPECT_NEAR(bar().topbar_rt->sizeDelta().y, bar().topbarHeight, 0.01f) << "slid in after 0.5 s";
    // A click and not a tap, because the tap helper lets 0.5 s pass and the slide would be over
    // before it could be looked at.
    ASSERT_TRUE(click(kTopBarClose));
    stepSeconds(0.3f);
    EXPECT_TRUE(bar().topBar_go->activeSelf()) << "still sliding out";
    // Together 0.42 s, just past the slide's 0.4 s. The first check at 0.3 s and this one hold its
    // length between them.
    stepSeconds(0.12f);
    EXPECT_FALSE(bar().topBar_go->activeSelf()) << "the size slide ended";
    EXPECT_NEAR(bar().topbar_rt->sizeDelta().y, 0.0f, 0.01f);
}

TEST_F(Menus, CloseTheGameQuitsCleanlyOnYes) {
    tap(kSettings);
    tap(under(kSettingsPanel, "Game/CloseGame"));
    EXPECT_TRUE(shown(kClosePanel));
    EXPECT_FALSE(shown(kSettingsPanel));
    // Opening the question must not quit yet; the request may come only with the answer Yes.
    EXPECT_FALSE(engine.quitRequested());
    tap(under(kClosePanel, "Answers/Yes"));
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 0);
}

// Sends keys instead of taps through home, settings, stats and play. Space may drop only where the
// drop button itself could be pressed, so the counter stays at 0 while a panel is open and reaches
// 1 on home, where the drop also starts the round.
TEST_F(Menus, EscapeGoesBackAndSpaceDropsOnlyWhereTheDropButtonTakesTaps) {
    int drops = 0;
    engine::ListenerId counter = Gameplay::_dropItem.add([&] { ++drops; });
    press(engine::Key::Escape);
    stepSeconds(0.5f);
    EXPECT_EQ(state(), states::settings_Scr) << "Escape opens settings from home";
    press(engine::Key::Space);
    press(engine::Key::Enter);
    EXPECT_EQ(drops, 0) << "the panel covers the drop button";
    press(engine::Key::Escape);
    stepSeconds(0.5f);
    EXPECT_EQ(state(), states::home_Scr) << "Escape presses the bar's close";
    tap(kStats);
    press(engine::Key::Escape);
    // The state is home again as soon as the key is handled. The half second after it is for the
    // closing panel, so that home takes input before Space is pressed.
    EXPECT_EQ(state(), states::home_Scr);
    stepSeconds(0.5f);
    press(engine::Key::Space);
    EXPECT_EQ(drops, 1) << "home: Space drops";
    EXPECT_EQ(state(), states::gameplay_Scr);
    press(engine::Key::Escape);
    // Checked without a further wait: the pause must take effect with the key press itself.
    EXPECT_EQ(state(), states::settings_Scr) << "Escape is the pause in play";
    // Taken out at the end because the listener refers to this test's local counter.
    Gameplay::_dropItem.remove(counter);
}

}  // namespace

namespace {

// Escape on each screen, reached the way a player reaches it.
struct EscapeCase {
    // The states are entered in turn with half a second after each, so every screen has settled
    // before the next. An empty path leaves the player on home.
    std::vector<states> path;  // from home
    // The state expected after one press of Escape on the last screen of the path.
    states after;
};

class EscapeOnEachScreen : public MenusTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeOnEachScreen, GoesBackOrPauses) {
    for (states s : GetParam().path) {
        go(s);
        stepSeconds(0.5f);
    }
    // Kept for the failure message, since the key press may change the state.
    const states before = state();
    press(engine::Key::Escape);
    stepSeconds(0.5f);
    EXPECT_EQ(state(), GetParam().after) << "Escape on " << stateName(before);
}

// continue_Scr is the only case in which Escape changes nothing. Settings are reached twice, from
// home and from a round, because Escape there must return to wherever they were opened; about and
// closeGame go back one level, to settings.
INSTANTIATE_TEST_SUITE_P(Keys, EscapeOnEachScreen,
                         testing::Values(EscapeCase{{}, states::settings_Scr}, EscapeCase{{states::gameplay_Scr}, states::settings_Scr},
                                         EscapeCase{{states::gameplay_Scr, states::continue_Scr}, states::continue_Scr},
                                         EscapeCase{{states::gameplay_Scr, states::continue_Scr, states::gameOver_Scr}, states::home_Scr},
                                         EscapeCase{{states::settings_Scr}, states::home_Scr},
                                         EscapeCase{{states::gameplay_Scr, states::settings_Scr}, states::gameplay_Scr},
                                         EscapeCase{{states::settings_Scr, states::about_Scr}, states::settings_Scr},
                                         EscapeCase{{states::settings_Scr, states::closeGame_Scr}, states::settings_Scr},
                                         EscapeCase{{states::stats_Scr}, states::home_Scr},
                                         EscapeCase{{states::storeSelector_Scr}, states::home_Scr}));

}  // namespace
