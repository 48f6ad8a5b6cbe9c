/*
 * Flips the two sound switches in the saved progress. Both handlers follow the same path: invert
 * the flag, redraw both captions through showSwitches, then save. Without a progress controller
 * they do nothing.
 */
#include "game/ui/panels/popu_settings.h"

#include "game/progress/gameDataController.h"
#include "game/services/musicController.h"
#include "game/ui/ExtensionMethods.h"

void popu_settings::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    showSwitches();
}

void popu_settings::showSwitches() {
    const gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    if (effectMusicText) effectMusicText->setText(data->effectMusic ? "EFFECTS: ON" : "EFFECTS: OFF");
    if (bgMusicText) bgMusicText->setText(data->bgMusic ? "BACKGROUND: ON" : "BACKGROUND: OFF");
}

void popu_settings::effectMusic() {
    gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    data->effectMusic = !data->effectMusic;
    showSwitches();
    data->save(false, false, false, true);
}

void popu_settings::BGMusic() {
    gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    data->bgMusic = !data->bgMusic;
    showSwitches();
    data->save(false, false, false, true);
    // Called after the flip, so the music controller finds the new value if it reads the switch
    // from the progress data.
    if (musicController* music = musicController::instance.get()) music->backgound_01SE();
}
