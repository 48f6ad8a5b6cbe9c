/*
 * Moves one window between the player's own game and a replayed round, each played in an engine of
 * its own. replay_ tells which is on: null means the player's game. For each run the caller builds
 * a GameRuntime from options() and folders(), calls join once it has started, asks switchDue after
 * a frame, and calls leave before destroying the runtime. A request accepted by switchDue waits in
 * asked_ until leave turns it into the next run's replay_; on the way back leave sets reopen_, and
 * later ticks bring the player to the panel they came from.
 */
#include "app/watching.h"

#include <cstdio>
#include <string>

#include "app/replay_command.h"
#include "engine/core/engine.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/replay/replayLink.h"
#include "game/ui/panels/leaderboardPanel.h"

namespace {
constexpr const char* kStatsButton = "UI_spaceCamera/Stats";
constexpr const char* kLeaderboardButton = "UI_spaceOverlay/MenuPanels/StatsFrame/Stats/Leaderboard";
constexpr const char* kWayBack = "UI_spaceOverlay/Replay/Row/Back";
// Home at rest (its item hanging, the camera down) before the panel opens again, and the most
// a start may take before the player is left at home.
constexpr std::uint64_t kTicksAtHome = 60;
// Both counts run from the first tick after the return, not from reaching home.
constexpr std::uint64_t kMostTicksToReopen = 20 * engine::GameTime::kTicksPerSecond;
}  // namespace

// A link is settled here, before the first engine exists, so the first call to folders() already
// gives the replay's folder.
Watching::Watching(const Options& options, const RunFolders& folders) : playerOptions_(options), playerFolders_(folders) {
    // Nothing of the player's is read, written or sent by a watched round.
    replayOptions_ = options;
    replayOptions_.offline = true;
    replayOptions_.contentAddresses = false;
    replayOptions_.probeUrl.clear();
    replayOptions_.dateUrl.clear();
    replayOptions_.scoresUrl.clear();
    replayOptions_.botRounds = 0;
    replayOptions_.quitAfter.reset();
    if (!options.replayLink.empty()) watchTheLink(options.replayLink);
}

// A shared round plays first; a link this build cannot play is said once, and the game starts.
void Watching::watchTheLink(const std::string& text) {
    const std::optional<std::vector<std::uint8_t>> bytes = replayFromLinkText(text);
    CheckedReplay checked = bytes ? checkReplayForThisBuild(*bytes, playerFolders_.content)
                                  : CheckedReplay{std::nullopt, "the link's text is not a replay (cut short, or changed)", 1};
    if (checked.replay) {
        // Built before the move below takes the replay's value away; an empty path means there is
        // no folder to play in.
        folder_ = std::make_unique<ReplayFolder>(*checked.replay);
        if (!folder_->path().empty()) {
            replay_ = std::make_unique<Replay>(std::move(*checked.replay));
            return;
        }
        checked.refusal = "no folder to play the round in: " + folder_->problem();
        folder_.reset();
    }
    std::fprintf(stderr, "stackorama: the shared round cannot be watched: %s\n", checked.refusal.c_str());
}

Watching::~Watching() = default;

RunFolders Watching::folders() const {
    if (!replay_ || !folder_) return playerFolders_;
    return {.data = engine::DataFolder(folder_->path()), .content = playerFolders_.content};
}

void Watching::join(GameRuntime& runtime, engine::Input& player) {
    runtime_ = &runtime;
    player_ = &player;
    watching_ = ReplayWatching{.replaying = replay_ != nullptr};
    engine::Engine& engine = runtime.engine();
    engine.setService<ReplayWatching>(&watching_);
    engine.addTickInput(this);
    if (!replay_) return;
    // The round's own taps and keys are the replay's; the player's are read here, for the way back.
    engine.removeTickInput(&player);
    replayInput_.beginFrame();
    engine.setService<engine::Input>(&replayInput_);
    engine.addTickInput(&replayInput_);
    replayPlayer_ = std::make_unique<ReplayPlayer>(engine, runtime.ui(), *replay_);
}

bool Watching::switchDue() {
    if (replay_) return watching_.leaveAsked || (replayPlayer_ && (replayPlayer_->watched() || !replayPlayer_->problem().empty()));
    if (!watching_.asked) return false;
    // Taken out before the checks, so a refused request is logged once and not again on every
    // frame.
    ReplayWatching::Request request = std::move(*watching_.asked);
    watching_.asked.reset();
    CheckedReplay checked = checkReplayForThisBuild(request.replay, playerFolders_.content);
    if (!checked.replay) {
        runtime_->engine().log().write("<color=orange>[replay] the round cannot be watched: " + checked.refusal + "</color>");
        return false;
    }
    auto folder = std::make_unique<ReplayFolder>(*checked.replay);
    if (folder->path().empty()) {
        runtime_->engine().log().write("<color=orange>[replay] no folder to play the round in: " + folder->problem() + "</color>");
        return false;
    }
    // Kept apart from replay_, which would make the run still on screen count as a watched one.
    asked_ = std::move(checked.replay);
    folder_ = std::move(folder);
    from_ = request.from;
    return true;
}

bool Watching::leave(GameRuntime& runtime) {
    engine::Engine& engine = runtime.engine();
    // Read first: runTime needs both the engine and the skipped ticks of replayPlayer_, which are
    // let go below.
    runTimeBefore_ = runTime();
    replayPlayer_.reset();
    engine.removeTickInput(this);
    engine.removeTickInput(&replayInput_);
    engine.setService<ReplayWatching>(nullptr);
    runtime_ = nullptr;
    if (replay_) {
        engine.log().write("[replay] back to the game");
        replay_.reset();
        folder_.reset();
        reopen_ = from_;
        reopenTicks_ = 0;
        return true;
    }
    if (!asked_) return false;
    engine.log().write("[replay] watching a round of " + std::to_string(asked_->result.points) + " points");
    replay_ = std::make_unique<Replay>(std::move(*asked_));
    asked_.reset();
    return true;
}

// Seconds over all runs, without the ticks the replay skipped: 12 from earlier runs, 30 on this
// engine and 5 skipped give 37. Between leave and join only the stored sum counts.
double Watching::runTime() const {
    if (!runtime_) return runTimeBefore_;
    const double skipped = replayPlayer_ ? static_cast<double>(replayPlayer_->ticksSkipped()) / engine::GameTime::kTicksPerSecond : 0.0;
    return runTimeBefore_ + runtime_->engine().time().time() - skipped;
}

void Watching::beforeTick() {
    if (replay_) return findTheWayBack();
    if (reopen_) reopenThePanel();
}

// The player's Escape, or a tap on the badge's button: nothing else of theirs reaches the round.
void Watching::findTheWayBack() {
    if (!player_ || !runtime_) return;
    engine::UiSystem& ui = runtime_->ui();
    // Only a flag is set: switchDue reads it after the frame, so the engine is not torn down
    // inside its own tick.
    if (player_->keyPressed(engine::Key::Escape)) watching_.leaveAsked = true;
    engine::SceneNode* back = ui.input().findNode(kWayBack);
    for (const engine::PointerEvent& event : player_->pointerEvents()) {
        if (event.phase != engine::PointerPhase::Up || !back) continue;
        // The hit test needs current rectangles; when another widget takes the press at that
        // point, the tap is dropped.
        ui.updateLayout();
        const engine::Component* taker = ui.input().pressTakerAt(event.position);
        if (taker && &taker->node() == back) ui.tap(back);
    }
    // join took this Input off the engine's ticks, so it is moved on here, once its keys and
    // events are read.
    player_->beginFrame();
}

// Back at home: the stats panel opens again, and the leaderboard over it when it was watched
// from there, as the player's taps open them.
void Watching::reopenThePanel() {
    if (++reopenTicks_ > kMostTicksToReopen) {
        reopen_.reset();
        return;
    }
    const gameController* game = gameController::instance.get();
    if (!game || !runtime_) return;
    engine::UiSystem& ui = runtime_->ui();
    if (game->currentState == states::home_Scr) {
        // The tap is repeated on each tick until the state changes; nothing records that it was
        // sent.
        if (reopenTicks_ >= kTicksAtHome && Gameplay::_actualPancakeControlled()) ui.tap(kStatsButton);
        return;
    }
    if (game->currentState != states::stats_Scr) return;
    const leaderboardPanel* board = leaderboardPanel::instance.get();
    // Done at once for the stats panel, otherwise when the leaderboard shows as open; until then
    // the tap below repeats.
    if (*reopen_ == WatchedFrom::stats || (board && board->isOpen())) {
        reopen_.reset();
        return;
    }
    ui.tap(kLeaderboardButton);
}
