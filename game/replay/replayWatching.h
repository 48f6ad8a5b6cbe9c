// Watching a kept round again, from the stats panel or the leaderboard. The game only asks (a
// watch button) and offers the way out (the replay's badge); the program that runs the game
// plays the round in a run of its own, over a throwaway folder and offline, so that nothing of
// the player's is read, written or sent, and then brings the player back to the panel they
// watched it from. An engine service; a run without it shows no watch buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

enum class WatchedFrom : std::uint8_t { stats, leaderboard };

struct ReplayWatching {
    struct Request {
        std::vector<std::uint8_t> replay;  // the round's replay file
        WatchedFrom from = WatchedFrom::stats;
    };
    // Set by a watch button; the program takes it after the frame.
    std::optional<Request> asked;
    // This run plays a watched round: the badge shows, and its way out sets leaveAsked.
    bool replaying = false;
    bool leaveAsked = false;
};
