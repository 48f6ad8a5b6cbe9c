/*
 * Hands this node's audio sources out to named handles at start, then plays them as the saved
 * switches in gameDataController allow. Without a gameDataController, neither the music nor an
 * effect is started.
 */
#include "game/services/musicController.h"

#include <vector>

#include "engine/core/node.h"
#include "game/progress/gameDataController.h"
#include "game/ui/ExtensionMethods.h"

void musicController::onStart() {
    ExtensionMethods::makeSingleton(this, instance, node());
    std::vector<engine::AudioSourceComponent*> sources;
    for (std::size_t i = 0; i < node().componentCount(); ++i)
        if (auto* s = dynamic_cast<engine::AudioSourceComponent*>(&node().component(i))) sources.push_back(s);
    // Position alone decides which source is which: the eighth one found becomes backgound_01, so
    // a source attached before it shifts the music to another sound. Handles beyond the last
    // source are left as they were.
    engine::Handle<engine::AudioSourceComponent>* slots[] = {&TapPancakes, &pancakeImpact, &pancakeDown,  &newHighScore, &gameOver,
                                                             &btnPress,    &newTip,        &backgound_01, &newFoodBuy,   &btnPressUndo};
    for (std::size_t i = 0; i < std::size(slots) && i < sources.size(); ++i) *slots[i] = sources[i];
    if (backgound_01) musicVolume_ = backgound_01->volume;
    backgound_01SE();
}

void musicController::backgound_01SE() {
    gameDataController* data = gameDataController::instance.get();
    if (!backgound_01 || !data) return;
    if (data->bgMusic) backgound_01->play();
    else backgound_01->stop();
}

void musicController::duckMusic(bool ducked) {
    // Computed from the volume noted at start, so repeated ducking does not add up: 0.5 gives 0.15
    // each time.
    if (backgound_01) backgound_01->setVolume(ducked ? musicVolume_ * kDuckedShare : musicVolume_);
}

void musicController::effect(const engine::Handle<engine::AudioSourceComponent>& source) {
    gameDataController* data = gameDataController::instance.get();
    if (source && data && data->effectMusic) source->play();
}
