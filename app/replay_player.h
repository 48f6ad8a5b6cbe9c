// Plays a replay into a run of the game, headless or in the window: waits at home until the
// kitchen is at rest, gives the round the coins, online state and seed it started with, then
// presses what the player pressed, at the ticks they pressed it, through the same input path
// (clicks through the UI's hit test, keys through the Input service), until game over.
//
//     ReplayPlayer player(engine, ui, replay);   // a TickInput of the engine
//     while (!player.finished()) engine.runFrame(dt);
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/tick_input.h"
#include "engine/platform/input.h"
#include "game/replay/replayFile.h"

namespace engine {
class Engine;
class UiSystem;
}  // namespace engine

class ReplayPlayer : public engine::TickInput {
public:
    // Joins the engine's tick inputs until destroyed.
    ReplayPlayer(engine::Engine& engine, engine::UiSystem& ui, Replay replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Before each tick of the run: the inputs due now.
    void beforeTick() override;
    void afterTick() override;
    // The round came to game over, ran past its recorded end, or never began; see problem().
    bool finished() const { return finished_; }
    // What the re-played round came to; none when it never reached game over.
    std::optional<RoundResult> result() const { return result_; }
    // Why the round did not play to its end; empty when it did.
    const std::string& problem() const { return problem_; }
    const Replay& replay() const { return replay_; }
    // The game time skipped to reach the round's start tick, in ticks.
    std::uint64_t ticksSkipped() const { return ticksSkipped_; }
    // Finished, and its game over shown a moment: a run that only watches it may end.
    bool watched() const { return finished_ && ticksSinceTheEnd_ >= kTicksToShowTheEnd; }

private:
    void waitAtHome();
    void apply(RoundInput input);
    void checkTheEnd();

    static constexpr std::uint64_t kTicksToShowTheEnd = 180;

    engine::Engine& engine_;
    engine::UiSystem& ui_;
    Replay replay_;
    std::uint64_t ticksSinceTheEnd_ = 0;
    std::size_t next_ = 0;
    bool started_ = false;
    std::uint64_t startTick_ = 0;
    std::uint64_t ticksAtHome_ = 0;
    std::uint64_t ticksWaited_ = 0;
    std::uint64_t ticksSkipped_ = 0;
    std::vector<engine::Key> keysDown_;
    bool finished_ = false;
    std::optional<RoundResult> result_;
    std::string problem_;
};

// The replay a run watches (--replay FILE), read again from its file; none without one.
struct Options;
std::unique_ptr<ReplayPlayer> watchedReplay(const Options& options, const std::filesystem::path& contentFolder, engine::Engine& engine,
                                            engine::UiSystem& ui);

// A folder of its own for a replayed round, gone with it: it starts from a save with the food
// and wallpaper in play, so nothing of the player's is read or written.
class ReplayFolder {
public:
    explicit ReplayFolder(const Replay& replay);
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    // Empty when it could not be made; problem() says why.
    const std::filesystem::path& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path path_;
    std::string problem_;
};
