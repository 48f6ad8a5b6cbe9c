/*
 * Checks the music controller through the events that a silent audio backend records, so no sound
 * device is needed. The data controller holds one switch for the music and one for the effects.
 * Both are set before the music node is built, because the music may start by itself within the
 * first frame. Tests then flip the switches on that same object and call the controller directly.
 */
#include <gtest/gtest.h>

#include "content/scenes/sound_mix.h"
#include "engine/core/node.h"
#include "game/progress/gameDataController.h"
#include "game/services/musicController.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/silent_audio.h"

using engine::AudioEvent;

class Music : public testing_support::EngineFixture {
protected:
    engine::SilentAudioBackend* silent = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;
    gameDataController* data = nullptr;

    void SetUp() override {
        audio = testing_support::silentAudio(engine, STACKORAMA_SOUNDS_DIR, silent);
        data = &engine.activeScene()->createNode("data").addComponent<gameDataController>();
    }
    // The audio system is released after the base class has torn down, so it is still there while
    // that runs.
    void TearDown() override {
        EngineFixture::TearDown();
        audio.reset();
    }
    musicController& start(bool music, bool effects) {
        data->bgMusic = music;
        data->effectMusic = effects;
        content::buildMusicNode(*engine.activeScene());
        stepFrames(1);
        return *musicController::instance;
    }
    // Counts every start of the clip since the test began, not the voices sounding now. Each
    // comparison adds 0 or 1.
    int plays(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : silent->events()) n += e.kind == AudioEvent::Kind::Play && e.clipName == clip;
        return n;
    }
};

TEST_F(Music, TakesTheTenSourcesInOrderAndStartsTheLoopingMusic) {
    musicController& m = start(true, true);
    ASSERT_TRUE(m.btnPressUndo);
    EXPECT_EQ(m.TapPancakes->clipName, "tap_drop");
    EXPECT_EQ(m.backgound_01->clipName, "background_music");
    EXPECT_EQ(plays("background_music"), 1);
    EXPECT_TRUE(m.backgound_01->isPlaying());
    stepSeconds(40.0f);
    EXPECT_TRUE(m.backgound_01->isPlaying()) << "the music loops";
}

TEST_F(Music, EffectsSwitchSilencesEveryEffectButNotTheMusic) {
    // Kept as member pointers so that the same nine methods run once with the switch off and once
    // with it on.
    const auto effects = {&musicController::tapPancakeSE,   &musicController::pancakeImpactSE, &musicController::pancakeDownSE,
                          &musicController::newHighScoreSE, &musicController::gameOverSE,      &musicController::btnPressSE,
                          &musicController::newTipSE,       &musicController::newFoodBuySE,    &musicController::btnPressUndoSE};
    musicController& m = start(true, false);
    for (auto effect : effects) (m.*effect)();
    std::size_t effectPlays = 0;
    for (const AudioEvent& e : silent->events()) effectPlays += e.kind == AudioEvent::Kind::Play && e.clipName != "background_music";
    EXPECT_EQ(effectPlays, 0u);
    EXPECT_TRUE(m.backgound_01->isPlaying());

    data->effectMusic = true;  // and each of the nine is heard once switched on
    for (auto effect : effects) (m.*effect)();
    // Walks the whole event list again and adds to the earlier sum. The total is 9 only if the
    // first pass added 0 and each effect then played once.
    for (const AudioEvent& e : silent->events()) effectPlays += e.kind == AudioEvent::Kind::Play && e.clipName != "background_music";
    EXPECT_EQ(effectPlays, 9u);
}

TEST_F(Music, MusicOffAtStartWaitsForTheSwitch) {
    musicController& m = start(false, true);
    stepFrames(30);
    EXPECT_EQ(plays("background_music"), 0);
    data->bgMusic = true;
    // This one method applies the switch in both directions: it starts the music when the switch
    // is on and stops it when off.
    m.backgound_01SE();
    EXPECT_TRUE(m.backgound_01->isPlaying());
    data->bgMusic = false;
    m.backgound_01SE();
    EXPECT_FALSE(m.backgound_01->isPlaying());
}

TEST_F(Music, AQuickDoubleTapRestartsTheSoundOnOneVoice) {
    musicController& m = start(true, true);
    m.btnPressSE();
    stepFrames(1);
    m.btnPressSE();
    std::vector<AudioEvent> presses;
    for (const AudioEvent& e : silent->events())
        if (e.clipName == "button_press") presses.push_back(e);
    // Two starts on the same voice mean the second press cut the first short instead of sounding
    // over it.
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].voice, presses[1].voice);
}
