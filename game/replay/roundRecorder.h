// Records the round being played, from its first drop to game over: every input of the player
// at its tick (roundInputs.h), and what the round needs to be played again alone — the build,
// the food catalogue, the food and wallpaper, the coins it can pay continues with, whether it
// was online, and the seed. At the first drop the run's random source starts again from that
// seed (drawn from it in a played round, the recorded one in a replay), so a round plays the
// same whatever came before it in the run.
//
// Game over hands the replay to the score's report (takeReplay); a round left unfinished (the
// game closed mid-round) leaves none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/replay/replayFile.h"

class buttonsController;

class roundRecorder : public engine::Component {
public:
    static inline engine::Handle<roundRecorder> instance;

    // Set by a replay before its round starts: the round's seed is the recorded one.
    std::optional<std::uint64_t> replaySeed;

    bool recording() const { return recording_; }
    // The tick the round being recorded started at.
    std::uint64_t startTick() const { return startTick_; }
    // The round that just ended, as a replay file; empty when none was recorded. Once only.
    std::vector<std::uint8_t> takeReplay();
    // The last round recorded, as it ended.
    const std::optional<Replay>& lastRound() const { return last_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void begin();
    void note(RoundInput input);
    void end();
    void joinButtons();
    RoundInput howPressed(int place) const;

    buttonsController* buttons_ = nullptr;
    std::vector<engine::Handle<engine::Button>> joined_;
    std::vector<std::function<void()>> leave_;
    // The click being handled, noted before the game reacts to it: the first drop starts the
    // round only as the game handles it, and the last click ends it.
    std::optional<ReplayInput> clicked_;
    bool recording_ = false;
    std::uint64_t startTick_ = 0;
    int timesLookedAway_ = 0;
    Replay round_;
    std::optional<Replay> last_;
    std::vector<std::uint8_t> finished_;
};

// The identity of the food catalogue in the content folder: its file's CRC-32 (0 when unread).
std::uint32_t foodCatalogueIdentity(const std::filesystem::path& contentFolder);
