// The leaderboard screen over the stats panel, in the receipt card's look.
#pragma once

namespace engine {
class SceneNode;
}

namespace content {

// In the menu panels' layer, after the panels, so it lies over them; its controller goes on
// `controllers`.
void buildLeaderboardPanel(engine::SceneNode& layer, engine::SceneNode& controllers);

}  // namespace content
