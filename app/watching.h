// Watching a kept round from inside the game (game/replay/replayWatching.h), headless and in
// the window alike. The game asks; the program ends the player's run there (nothing to save:
// the stats panel and the leaderboard open only between rounds, everything kept), plays the
// round in a run of its own over a throwaway folder, offline, and starts the player's run
// again, back on the panel it was watched from. In the watched round the replay is at the
// controls: the player's taps and keys reach only its way back ("Back", Escape). A round shared
// as a link (--replay-link) is watched the same way before the player's game starts.
//
//     Watching watching(options, folders);
//     do {
//         GameRuntime runtime(watching.options(), watching.folders(), ...);  // its Input set
//         watching.join(runtime, playerInput);
//         frames until watching.switchDue() or the run ends;
//         watching.leave(runtime);
//     } while (watching.switched());
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "app/options.h"
#include "app/replay_player.h"
#include "engine/core/tick_input.h"
#include "engine/platform/input.h"
#include "game/replay/replayWatching.h"

class Watching : public engine::TickInput {
public:
    Watching(const Options& options, const RunFolders& folders);
    ~Watching() override;
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

    // What the next run is made of: the player's own, or the watched round's.
    const Options& options() const { return replay_ ? replayOptions_ : playerOptions_; }
    RunFolders folders() const;
    bool watchingARound() const { return replay_ != nullptr; }

    // A run begins: the game may ask to watch; a watched round's replay takes its Input.
    void join(GameRuntime& runtime, engine::Input& player);
    // After a frame: the game asked for a round (one this build can play), or the watched one
    // is over (watched to its end, left, or unplayable).
    bool switchDue();
    // The run ends; true when another follows (the watched round, or the player's again).
    bool leave(GameRuntime& runtime);
    // Game time across the runs, the skipped wait before a watched round left out: the
    // script's clock.
    double runTime() const;

    void beforeTick() override;

private:
    void watchTheLink(const std::string& text);
    void reopenThePanel();
    void findTheWayBack();

    Options playerOptions_;
    Options replayOptions_;
    RunFolders playerFolders_;
    ReplayWatching watching_;
    GameRuntime* runtime_ = nullptr;
    engine::Input* player_ = nullptr;
    engine::Input replayInput_;  // what the replay presses, the watched run's Input
    std::optional<Replay> asked_;
    std::optional<WatchedFrom> from_;
    std::unique_ptr<Replay> replay_;
    std::unique_ptr<ReplayFolder> folder_;
    std::unique_ptr<ReplayPlayer> replayPlayer_;
    std::optional<WatchedFrom> reopen_;
    std::uint64_t reopenTicks_ = 0;
    double runTimeBefore_ = 0.0;
};
