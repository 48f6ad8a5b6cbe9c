// The leaderboard on this computer: the local player (localPlayerProfile) signs in, and every
// reported score is a row of <data>/leaderboard.sqlite3. Writes go in transactions and every
// value reaches SQLite as a bound parameter. A database that cannot be read is set aside as
// leaderboard.sqlite3.unreadable-YYYYMMDD-HHMMSS and a fresh one is made, as it is when the
// file was removed while the game ran; a folder where neither the player nor the database can
// be kept fails the sign-in.
//
// Nothing waits for the disk's lock: a score the database cannot take now (another program
// holds it) waits in memory, in the order played, until storeKept() gets it in, and is
// reported then. Other calls call back at once.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/storage/sqlite_database.h"
#include "game/services/leaderboard/GameServicePlatform.h"
#include "game/services/leaderboard/localPlayerProfile.h"

namespace engine {
class Random;
}

class localLeaderboard : public GameServicePlatform {
public:
    static constexpr const char* kFileName = "leaderboard.sqlite3";
    // Scores kept in memory at most while the database cannot take them: hours of play.
    static constexpr std::size_t kKeptRounds = 1000;

    localLeaderboard(engine::DataFolder folder, PlayerNameWords words);

    void authenticateLocalPlayer(std::function<void(bool success)> done) override;
    void loadScores(const std::string& leaderboardId, int count, std::function<void(bool success, const ScorePage& page)> done) override;
    void reportScore(const ScoreReport& report, const std::string& leaderboardId, std::function<void(bool success)> done) override;

    // The signed-in player; empty before the sign-in or after a failed one.
    const std::optional<PlayerProfile>& player() const { return player_; }
    // The replay kept with a round (replayFile.h); empty for a round kept before replays were,
    // or when the database cannot be read now.
    std::vector<std::uint8_t> replayOf(const std::string& scoreId);
    // A new generated name for the player, kept in the profile and on the player's scores.
    bool rerollName(engine::Random& random);
    // Tries again to store the scores that wait; each is reported once stored (or refused).
    void storeKept();
    std::size_t keptCount() const { return kept_.size(); }
    // Reports the scores still waiting as failed, at the end of the run.
    void giveUpKept();

    // The database where other services keep their tables beside the scores: open, and the
    // file its name leads to in the run's data folder (made again when it was removed, with
    // every row the open one holds, and the folder too when it went); false when it cannot
    // be now.
    bool databaseInPlace();
    engine::SqlDatabase& database() { return db_; }
    // Counts the times the database was opened: a service's tables must be made again in a
    // new file.
    int openings() const { return openings_; }

private:
    enum class Stored { yes, no, later };
    struct Kept {
        ScoreReport report;
        std::string leaderboardId;
        std::function<void(bool)> done;
    };

    Stored store(const ScoreReport& report, const std::string& leaderboardId);
    bool openDatabase();
    bool copyIntoNewFile();
    bool createSchema();
    void setAsideDatabase();
    bool insert(const ScoreReport& report, const std::string& leaderboardId);
    bool query(const std::string& leaderboardId, int count, ScorePage& page);
    void logFailure(const std::string& what);

    engine::DataFolder folder_;
    PlayerNameWords words_;
    std::optional<PlayerProfile> player_;
    engine::SqlDatabase db_;
    int openings_ = 0;
    std::deque<Kept> kept_;
    std::string lastFailure_;
};
