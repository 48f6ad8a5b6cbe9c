// What a client may send: the checks on every body and value before anything is stored.
//
// Each parse either yields the value or a sentence saying what is wrong, which the client gets
// back with a 4xx status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace scores {

// A round's points come from landings worth the combo multiplier, 1 to 5 each, and a round
// cannot land items faster than the item falls; a bound well above what play reaches.
inline constexpr long long maxPointsPerItem = 5;
inline constexpr long long maxItemsPerSecond = 4;
inline constexpr double maxRoundSeconds = 24 * 60 * 60;
// A replay is at most 64 KiB (the game's codec refuses larger), sent as base64 beside the score.
inline constexpr size_t maxReplayBytes = 64 * 1024;
inline constexpr size_t maxBodyBytes = 4096 + (maxReplayBytes + 2) / 3 * 4;

struct Registration {
    std::string name;
};

struct Submission {
    std::string player;
    std::string submission;  // the client's unique id for this score: a repeat is ignored
    long long points = 0;
    long long items = 0;
    double seconds = 0;
    std::string replay;  // the round's replay as the game recorded it: what a verifier plays again
};

template <typename T>
using Parsed = std::variant<T, std::string>;

Parsed<Registration> parseRegistration(std::string_view body);
Parsed<Submission> parseSubmission(std::string_view body);

// Standard base64 (with its padding) into bytes; nullopt for anything else.
std::optional<std::string> decodeBase64(std::string_view text);

// 2 to 20 characters: ASCII letters, digits, spaces, '-' and '_', no space at either end.
bool isValidName(std::string_view name);
// The 16 lower-case hex digits the service hands out.
bool isValidPlayerId(std::string_view id);
// 8 to 64 letters, digits and '-' (a UUID fits).
bool isValidSubmissionId(std::string_view id);

}  // namespace scores
