// The `stackorama replay` command:
//   replay export (--last | --best | --round N) FILE [--data-dir D]
//       writes the replay of the latest round, the best one, or the N-th kept (from 1, in the
//       order played) of the leaderboard in D (the game's data folder by default) to FILE;
//   replay verify FILE
//       plays the round again headless, on a throwaway copy of nothing of the player's, and
//       prints {"points", "items", "seconds", "matches"}: status 0 when the round came to what
//       the file says, 1 when it did not or the file is damaged, 2 when this build cannot play
//       it (another build's file, a food no longer in the catalogue).
// Every refusal is one line on err.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/replay/replayFile.h"

// What is wrong with the words after "replay", or nothing.
std::string checkReplayCommand(const std::vector<std::string>& words);
int runReplayCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// A replay file read and checked against this build and its content: the replay, or the line
// that refuses it and the status to exit with (1 damaged, 2 not for this build).
struct CheckedReplay {
    std::optional<Replay> replay;
    std::string refusal;
    int status = 0;
};
CheckedReplay readReplayForThisBuild(const std::filesystem::path& file, const std::filesystem::path& contentFolder);
// The same for bytes already read (a replay that came with a score, one kept in the leaderboard).
CheckedReplay checkReplayForThisBuild(std::span<const std::uint8_t> bytes, const std::filesystem::path& contentFolder);

// The round played again headless, in a folder of its own: what it came to, or why it did not
// play to its end.
struct ReplayedRound {
    std::optional<RoundResult> result;
    std::string problem;
};
ReplayedRound playAgain(const Replay& replay, const std::filesystem::path& contentFolder);
