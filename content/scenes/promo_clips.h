// The game's promo clips, its rewarded videos: four short films of its own content, rendered
// live over the whole game (the foods on the showroom stand, the wallpapers of the week, a
// combo climbing to x5, the daily-reward calendar), each labelled as a promo, with the close
// control, the leave question and the end card.
#pragma once

namespace engine {
class Scene;
}

namespace content {

// Puts the clip player on the round's services node, with clips made from the scene's
// catalogues: after the round and the kitchen are built.
void buildPromoClips(engine::Scene& scene);

}  // namespace content
