// The background music and the nine sound effects. Every caller plays through one method per
// sound; the saved switches decide whether anything is heard. The ten sources are the audio
// sources of this node, in the order they were attached.
#pragma once

#include "engine/audio/audio_source_component.h"
#include "engine/core/component.h"

class musicController : public engine::Component {
public:
    static inline engine::Handle<musicController> instance;

    engine::Handle<engine::AudioSourceComponent> TapPancakes;
    engine::Handle<engine::AudioSourceComponent> pancakeImpact;
    engine::Handle<engine::AudioSourceComponent> pancakeDown;
    engine::Handle<engine::AudioSourceComponent> newHighScore;
    engine::Handle<engine::AudioSourceComponent> gameOver;
    engine::Handle<engine::AudioSourceComponent> btnPress;
    engine::Handle<engine::AudioSourceComponent> newTip;
    engine::Handle<engine::AudioSourceComponent> backgound_01;
    engine::Handle<engine::AudioSourceComponent> newFoodBuy;
    engine::Handle<engine::AudioSourceComponent> btnPressUndo;

    void tapPancakeSE() { effect(TapPancakes); }
    void pancakeImpactSE() { effect(pancakeImpact); }
    void pancakeDownSE() { effect(pancakeDown); }
    void newHighScoreSE() { effect(newHighScore); }
    void gameOverSE() { effect(gameOver); }
    void btnPressSE() { effect(btnPress); }
    void newTipSE() { effect(newTip); }
    void backgound_01SE();
    void newFoodBuySE() { effect(newFoodBuy); }
    void btnPressUndoSE() { effect(btnPressUndo); }
    // Lowers the music under something with sounds of its own (a promo clip), or restores it.
    void duckMusic(bool ducked);

    static constexpr float kDuckedShare = 0.3f;  // of the music's own volume

protected:
    void onStart() override;

private:
    float musicVolume_ = 1.0f;  // as the scene set it
    static void effect(const engine::Handle<engine::AudioSourceComponent>& source);
};
