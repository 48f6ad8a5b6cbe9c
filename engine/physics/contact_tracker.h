// Turns Bullet's contact manifolds into begin/end and enter/exit events. A pair starts touching
// when a contact point comes within a hair of zero distance (a speculative point ahead of a fast
// body does not count) and keeps touching while Bullet keeps any point for it, so a resting
// pair that hovers around zero distance does not flicker.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/body_id.h"
#include "engine/physics/physics_event.h"

class btDispatcher;

namespace engine {

class ContactTracker {
public:
    // Appends this substep's changes, sorted by type, then ids.
    void update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& events);
    // Drops the body's pairs without events (it is being destroyed).
    void forget(BodyId id);

private:
    struct Pair {
        BodyId first;
        BodyId second;
        bool isTrigger = false;  // first is then the trigger
        friend constexpr auto operator<=>(const Pair&, const Pair&) = default;
    };

    // Sorted, with seen_[i] telling whether touching_[i] still had points this substep.
    std::vector<Pair> touching_;
    std::vector<bool> seen_;
    std::vector<Pair> began_;  // reused scratch
    std::vector<Pair> kept_;   // reused scratch, the next touching_
};

}  // namespace engine
