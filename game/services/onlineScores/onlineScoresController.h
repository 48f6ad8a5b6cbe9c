// The online leaderboard on the game's side: every finished round goes first into the outbox
// of the local database and is sent to the scores service (stackorama-scores) while the device
// is online, one round at a time, in the order played; it leaves the outbox only once the
// service's own answer says it has it (a redirect or another site's page is no such answer).
// A resend carries the same submission id, so the service never counts a round twice.
// Failures back off (5 s doubling to 10 min, or the service's Retry-After when longer) and
// start afresh when the device comes online; a refused sign-up and a refused round back off
// alike. Only the service's own refusal of a round as invalid (a 400 with its reason) drops
// it: any other answer keeps it for later. A token the service refuses is asked about again
// after a back-off; refused twice, its account is kept aside and a new one made.
//
// A round the outbox's database cannot take at once (another program holds it) waits in
// memory and goes in on a later frame.
//
// Opt-in: with no scores address (--scores-url, or "scoresUrl" in services/online.json) nothing
// is queued or sent. The account (id and token) is made on the first send and kept in
// online_account.json; the token never reaches the log.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/real_clock.h"
#include "engine/core/task.h"
#include "engine/net/http_client.h"
#include "game/services/leaderboard/GameServicePlatform.h"
#include "game/services/onlineScores/onlineAccount.h"
#include "game/services/onlineScores/scoresOutbox.h"

class localLeaderboard;

class onlineScoresController : public engine::Component {
public:
    static inline engine::Handle<onlineScoresController> instance;

    enum class BoardState { notSetUp, offline, failed, loaded };
    using BoardLoaded = std::function<void(BoardState state, const ScorePage& page)>;

    // Empty when the online leaderboard is not set up.
    const std::string& scoresUrl() const { return scoresUrl_; }
    // Queues the round that has just ended, with its item count, length and replay: the service
    // ranks a score only once a verifier has played its replay again. A round without a replay
    // cannot rank and is not sent.
    void queueRound(std::int64_t points, const std::vector<std::uint8_t>& replay);
    // Rounds waiting in the outbox (0 when there is no outbox).
    std::int64_t pendingCount();
    // Reads an online board ("all-time", "week" or "day"): its best `count` scores and, when
    // this player has a score on it, the player's own place as `latest`, and a better score of
    // the player's still waiting for its verdict as `pending`. Calls back once, on the
    // main thread: at once when not set up or offline. Names are the players' own: show them
    // as plain text.
    void loadBoard(const std::string& board, int count, BoardLoaded done);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    enum class Outcome { sent, invalid, retry, reRegister };

    engine::Task Sender();
    engine::Task BoardReader(std::string board, int count, BoardLoaded done);
    localLeaderboard* localBoard() const;
    scoresOutbox* outbox();
    void keepWaitingRounds();
    bool accountMayBeMade();
    void leaveOutbox(const OutboxEntry& entry);
    bool isOnline() const;
    std::string playerName() const;
    Outcome judge(const engine::HttpResponse& response, const char* what, bool tokenSent);
    void backOff(const engine::HttpResponse& response);

    std::string scoresUrl_;
    std::optional<scoresOutbox> outbox_;
    int outboxOpening_ = 0;           // the database's opening the outbox's table was made in
    std::deque<OutboxEntry> unkept_;  // rounds the outbox could not take yet, oldest first
    std::optional<OnlineAccount> account_;
    double roundStartedAt_ = -1;  // game time of the round's first drop
    engine::RealTimePoint nextAttempt_{};
    int failures_ = 0;
    int refusals_ = 0;  // answers in a row that the token is not known
    engine::ListenerId screenListener_ = 0, internetListener_ = 0;
};
