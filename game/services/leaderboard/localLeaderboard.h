// The leaderboard on this computer: the local player (localPlayerProfile) signs in, and every
// reported score is a row of <data>/leaderboard.sqlite3. Writes go in transactions and every
// value reaches SQLite as a bound parameter. A database that cannot be read is set aside as
// leaderboard.sqlite3.unreadable-YYYYMMDD-HHMMSS and a fresh one is made; a folder where
// neither the player nor the database can be kept fails the sign-in. Calls back at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/sqlite_database.h"
#include "game/services/leaderboard/GameServicePlatform.h"
#include "game/services/leaderboard/localPlayerProfile.h"

namespace engine {
class Random;
}

class localLeaderboard : public GameServicePlatform {
public:
    static constexpr const char* kFileName = "leaderboard.sqlite3";

    localLeaderboard(std::filesystem::path folder, PlayerNameWords words);

    void authenticateLocalPlayer(std::function<void(bool success)> done) override;
    void loadScores(const std::string& leaderboardId, int count,
                    std::function<void(bool success, const ScorePage& page)> done) override;
    void reportScore(const ScoreReport& report, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;

    // The signed-in player; empty before the sign-in or after a failed one.
    const std::optional<PlayerProfile>& player() const { return player_; }
    // A new generated name for the player, kept in the profile and on the player's scores.
    bool rerollName(engine::Random& random);
    // Direct access for the services that keep more tables beside the scores.
    engine::SqlDatabase& database() { return db_; }

private:
    bool openDatabase();
    bool createSchema();
    void setAsideDatabase();
    bool insert(const ScoreReport& report, const std::string& leaderboardId);
    bool query(const std::string& leaderboardId, int count, ScorePage& page);
    void logFailure(const std::string& what);

    std::filesystem::path folder_;
    PlayerNameWords words_;
    std::optional<PlayerProfile> player_;
    engine::SqlDatabase db_;
};
