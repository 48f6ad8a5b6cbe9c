// The player on this computer: a random id from the operating system's source, made once,
// and a generated name the player can re-roll, kept in <data>/player.json
// ({"id": "<32 hex digits>", "name": "Fluffy Waffle"}). A damaged file is set aside as
// player.json.unreadable-YYYYMMDD-HHMMSS and a new player is made. A file that cannot be opened
// at all (no permission, a folder in its place) may be whole: it is left as it is, and the run
// plays as a temporary player that is never written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/services/leaderboard/playerNames.h"

struct PlayerProfile {
    std::string id;
    std::string name;
    bool temporary = false;  // this run's only: the kept file could not be opened
};

class localPlayerProfile {
public:
    static constexpr const char* kFileName = "player.json";

    // The kept profile, or a new one written to folder; nothing when it cannot be kept there
    // (no folder, a read-only folder, no random source).
    static std::optional<PlayerProfile> loadOrCreate(const std::filesystem::path& folder, const PlayerNameWords& words);
    // Writes the profile; false (and the file unchanged) when it cannot.
    static bool save(const std::filesystem::path& folder, const PlayerProfile& profile);
};
