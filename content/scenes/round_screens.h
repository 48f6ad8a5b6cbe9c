// The round's screens in the game scene: the canvases of the two UI roots with their scalers
// and UI groups, the home, play, continue and game-over widgets, the tap area that drops the
// item, the points pop-up, the banner, the debug readout, and the components that drive them.
// Also wires the screen flow's coin counter and UI groups.
//
// Needs the UI roots and the "GameController" node of the screen flow to exist; builds the
// nodes named in the round screens' section of node_names.h, which later builders wire to.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void buildRoundScreens(engine::Scene& scene);

}  // namespace content
