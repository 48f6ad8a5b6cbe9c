// A round's replay, as kept beside its score in leaderboard.sqlite3 and written by `replay
// export`: what the round needs to be played again (the build, the content, the round's seed,
// every input of the player at its tick) and what it came to, closed by a checksum.
//
// The bytes, little-endian, numbers as unsigned LEB128 varints:
//   "STKR", format version (1 byte),
//   build (string), catalogue identity (4 bytes), food id, food name, wall id, wall name,
//   seed (8 bytes), start tick, wallet at the start, online at the start (1 byte),
//   points, items, length in ticks, input count, inputs, CRC-32 of all before it (4 bytes).
// A string is its length (at most kMaxNameBytes) then its bytes. An input is one varint,
// (ticks since the previous input) * kInputCodes + its code: about two bytes a tap.
//
// Every format version ends in the same checksum, so a changed byte reads as damaged before
// anything else is believed, and a file of a newer version as that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What the player did, one code each. Taps and clicks name the button they reached; a tap
// came through the pointer, a click from code between ticks (the bot, the scriptable player).
enum class RoundInput : std::uint8_t {
    tapDrop,
    tapPause,
    tapResume,
    tapContinueByCoins,
    tapContinueByVideo,
    tapGiveUp,
    tapClipCollect,
    tapClipClose,
    tapPopupConfirm,
    tapPopupBack,
    tapSoundEffects,
    tapMusic,
    tapAbout,
    tapCloseTheGame,
    tapCloseTheGameNo,
    clickDrop,
    clickPause,
    clickResume,
    clickContinueByCoins,
    clickContinueByVideo,
    clickGiveUp,
    clickClipCollect,
    clickClipClose,
    clickPopupConfirm,
    clickPopupBack,
    clickSoundEffects,
    clickMusic,
    clickAbout,
    clickCloseTheGame,
    clickCloseTheGameNo,
    keySpace,
    keyEnter,
    keyEscape,
    lookedAway,  // the window lost the focus (a phone's app switcher)
    wentOnline,
    wentOffline,
    count
};

struct ReplayInput {
    std::uint32_t tick = 0;  // ticks since the round's first input
    RoundInput what = RoundInput::tapDrop;
    bool operator==(const ReplayInput&) const = default;
};

struct RoundResult {
    std::uint32_t points = 0;
    std::uint32_t items = 0;
    std::uint32_t ticks = 0;  // from the first input to game over
    bool operator==(const RoundResult&) const = default;
};

struct Replay {
    std::string build;            // the game's version that played it
    std::uint32_t catalogue = 0;  // identity of the food catalogue it was played with
    std::uint32_t food = 0;       // the food and wallpaper in play: catalogue id and name
    std::string foodName;
    std::uint32_t wall = 0;
    std::string wallName;
    std::uint64_t seed = 0;  // the random source's seed at the round's start
    // The run's tick of the first input. Game time counts from the run's start, and its sums
    // round differently at other times: the round plays again from the same tick.
    std::uint64_t startTick = 0;
    std::uint32_t wallet = 0;  // coins at the start: what continues can pay
    bool online = false;       // whether a video could be watched at the start
    std::vector<ReplayInput> inputs;
    RoundResult result;
    bool operator==(const Replay&) const = default;
};

inline constexpr std::uint8_t kReplayFormatVersion = 1;
inline constexpr std::uint32_t kInputCodes = 64;
// A round of hours of taps fits many times over; anything larger is refused unread.
inline constexpr std::size_t kMaxReplayBytes = 64 * 1024;
inline constexpr std::size_t kMaxNameBytes = 64;
// Three hours of game time at 100 ticks a second: no round a player plays lasts longer.
inline constexpr std::uint32_t kMaxRoundTicks = 3 * 3600 * 100;
// A month of play in one run.
inline constexpr std::uint64_t kMaxStartTick = 31ull * 24 * 3600 * 100;

enum class ReplayFault {
    none,
    notAReplay,  // no replay's first bytes
    damaged,     // the checksum or the content is wrong: a changed, missing or added byte
    tooLarge,
    newer,  // a later version of the game wrote it
};

struct ReplayRead {
    std::optional<Replay> replay;
    ReplayFault fault = ReplayFault::none;
    std::string problem;  // one line, when refused
};

std::vector<std::uint8_t> encodeReplay(const Replay& replay);
// Reads at most kMaxReplayBytes; never trusts a count or length before the checksum holds.
ReplayRead decodeReplay(std::span<const std::uint8_t> bytes);

// CRC-32 (the polynomial of zip and PNG).
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
