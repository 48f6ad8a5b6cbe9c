// What a game service provides: the local player's sign-in, loading a board's scores and
// reporting a score. The leaderboard on this computer (localLeaderboard) is one; a service
// on the internet implements the same calls. Callbacks come once each, on the main thread,
// during the call or later.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One score on a board. Names come from players: show them as plain text only.
struct ScoreRecord {
    std::string scoreId;  // unique per round, 32 hexadecimal digits
    std::string playerId;
    std::string playerName;
    std::int64_t score = 0;
    std::string food;           // the food played, by its catalogue name
    std::int64_t playedAt = 0;  // seconds since 1970-01-01 UTC
    std::int64_t rank = 0;      // 1 for the best; ties share the earlier round's place order
};

// A round's result as reported. scoreId and playedAt are filled by the reporter.
struct ScoreReport {
    std::int64_t score = 0;
    std::string food;
    std::string scoreId;
    std::int64_t playedAt = 0;
    std::vector<std::uint8_t> replay;  // the round's replay file (replayFile.h); empty when none was recorded
};

// The best scores of a board, best first, and the local player's latest round on it (which
// may or may not be among the best).
struct ScorePage {
    std::vector<ScoreRecord> best;
    std::optional<ScoreRecord> latest;
    // Online: the player's better score still waiting for the service's verdict (its rank comes once verified).
    std::optional<std::int64_t> pending;
};

class GameServicePlatform {
public:
    virtual ~GameServicePlatform() = default;
    virtual void authenticateLocalPlayer(std::function<void(bool success)> done) = 0;
    virtual void loadScores(const std::string& leaderboardId, int count, std::function<void(bool success, const ScorePage& page)> done) = 0;
    virtual void reportScore(const ScoreReport& report, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
};

// No game service at all: sign-in fails, so nothing is ever reported.
class OfflineGameService : public GameServicePlatform {
public:
    void authenticateLocalPlayer(std::function<void(bool)> done) override { done(false); }
    void loadScores(const std::string&, int, std::function<void(bool, const ScorePage&)> done) override { done(false, {}); }
    void reportScore(const ScoreReport&, const std::string&, std::function<void(bool)> done) override { done(false); }
};
