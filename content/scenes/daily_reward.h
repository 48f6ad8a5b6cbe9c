// The daily reward panel in the menu panels' layer: a card with the weekday heading, the week's
// seven rewards one under the other, a note for a week fully claimed, and a close button;
// driven by DailyRewards on the game controller's node.
#pragma once

namespace engine {
class Scene;
}

namespace content {

// Needs the menu panels' layer (buildRoundScreens) and the game controller's node.
void buildDailyReward(engine::Scene& scene);

}  // namespace content
