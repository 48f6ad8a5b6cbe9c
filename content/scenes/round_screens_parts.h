// The parts of the round's screens, each building its widgets under a UI root and wiring them
// to the components that drive them.
#pragma once

class GameplayUI;
class buttonsController;
class comboSliderController;
class gameController;

namespace engine {
class SceneNode;
}

namespace content::screens {

// Home and play on the camera-space canvas: the tap area, logo, coin counter, high score,
// points, combo bar and the home and pause buttons. `flow` may be null.
void buildHud(engine::SceneNode& ui, GameplayUI& screens, buttonsController& buttons, comboSliderController& combo, gameController* flow);
// The receipt panel of the continue and game-over screens, on the camera-space canvas.
void buildReceipt(engine::SceneNode& ui, GameplayUI& screens, buttonsController& buttons);
// The gameplay overlay's points pop-up, banner and debug readout.
void buildOverlay(engine::SceneNode& overlay);
// The notice that progress cannot be saved, above every layer of the screen-overlay canvas.
void buildSaveNotice(engine::SceneNode& overlay);
// The badge of a watched round and its way back (game/replay/replayBadge.h).
void buildReplayBadge(engine::SceneNode& overlay);

}  // namespace content::screens
