// The badge of a watched round: "Replay" high on the screen, so it is never taken for a round
// being played, and the way back to where the player was (its button, or Escape, which the
// program reads from the player's keyboard: the round's own keys are the replay's).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

class replayBadge : public engine::Component {
public:
    engine::Handle<engine::SceneNode> badge;
    engine::Handle<engine::Button> leave;

protected:
    void onStart() override;
};
