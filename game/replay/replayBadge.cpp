/*
 * Shows the badge when the ReplayWatching service says a watched round is playing, and turns a
 * click on leave into its leaveAsked flag.
 */
#include "game/replay/replayBadge.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/replay/replayWatching.h"

void replayBadge::onStart() {
    ReplayWatching* watching = engine().service<ReplayWatching>();
    if (badge) badge->setActive(watching && watching->replaying);
    if (leave)
        leave->onClick.add(this, [this] {
            if (ReplayWatching* asked = engine().service<ReplayWatching>()) asked->leaveAsked = true;
        });
}
