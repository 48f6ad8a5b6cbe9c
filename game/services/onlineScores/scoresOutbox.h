// Rounds waiting for the online leaderboard: the table `outbox` of the local database
// (leaderboard.sqlite3). A round is written here before anything is sent and removed only once
// the service has answered for it, so a round played offline, or in a run that ended before it
// was sent, goes out in a later run. Values reach SQLite as bound parameters only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class SqlDatabase;
}

struct OutboxEntry {
    std::string submission;  // unique per round: the service counts it once, however often sent
    std::int64_t points = 0;
    std::int64_t items = 0;
    double seconds = 0;
    std::string replay;  // the round's replay in base64, as the service takes it
};

class scoresOutbox {
public:
    // Creates the table when missing; isReady() is false when that failed.
    explicit scoresOutbox(engine::SqlDatabase& database);
    bool isReady() const { return ready_; }

    bool add(const OutboxEntry& entry);
    // The round waiting longest: rounds go out one at a time, in the order they were played.
    std::optional<OutboxEntry> oldest();
    bool remove(const std::string& submission);
    std::int64_t count();

private:
    engine::SqlDatabase& db_;
    bool ready_ = false;
};
