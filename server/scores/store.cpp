#include "server/scores/store.h"

#include "server/scores/tokens.h"
#include "server/scores/verification.h"

#include <algorithm>
#include <cstdio>

namespace scores {

namespace {

// Makes a player's record in one step, unless its id is taken. Sent again after a lost answer
// it finds its own token and says so, rather than making a second player.
// KEYS[1]: the record. ARGV: the token's hash, the name, the time of creation.
constexpr const char* registerScript = R"lua(
local token = redis.call('HGET', KEYS[1], 'token')
if token then return token == ARGV[1] and 1 or 0 end
redis.call('HSET', KEYS[1], 'token', ARGV[1], 'name', ARGV[2], 'created', ARGV[3])
return 1
)lua";

// Tells a resend from a new score and keeps the new one's id in the player's record, with only
// the newest ARGV[3] ids kept; a new one that needs verifying is marked pending beside the
// record. Answers {what was kept for the id (nil if new), the name, 1 if it waits for its
// verdict, the player's refused replays}; a barred player's new score is not kept at all.
// KEYS: the record, the pending hash. ARGV: the id, "countedAt points", how many ids to keep,
// the pending entry ("" when it needs no verifying), the refusals that bar a player. The
// record's own fields are shorter than any submission id (8 to 64 characters).
constexpr const char* seenScript = R"lua(
local seen = redis.call('HGET', KEYS[1], ARGV[1])
local name = redis.call('HGET', KEYS[1], 'name')
local refused = tonumber(redis.call('HGET', KEYS[1], 'refused') or '0')
if seen then return {seen, name, redis.call('HEXISTS', KEYS[2], ARGV[1]), refused} end
if refused >= tonumber(ARGV[5]) then return {false, name, 0, refused} end
redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
if ARGV[4] ~= '' then redis.call('HSET', KEYS[2], ARGV[1], ARGV[4]) end
local fields = redis.call('HGETALL', KEYS[1])
local count, oldest, oldestAt = 0, nil, nil
for i = 1, #fields, 2 do
    if #fields[i] >= 8 then
        count = count + 1
        local at = tonumber(string.match(fields[i + 1], '^%d+'))
        if fields[i] ~= ARGV[1] and (oldestAt == nil or at < oldestAt) then oldest, oldestAt = fields[i], at end
    end
end
if count > tonumber(ARGV[3]) then redis.call('HDEL', KEYS[1], oldest) end
return {false, name, ARGV[4] ~= '' and 1 or 0, refused}
)lua";

// How many of a player's submission ids are kept to tell a resend. The game sends one round at
// a time, oldest first, and the next only once the service has answered for the one before:
// the only round it can send again is its newest, whenever that comes (minutes later, or days
// after a closed game). Eight leaves room for a client sending a few at once, or one account
// on two devices, at about 50 bytes an id.
constexpr int keptSubmissions = 8;

// KEYS[1] a board, KEYS[2] its names; ARGV the first and last index. {ids and scores, names}.
constexpr const char* rangeWithNamesScript = R"(
local entries = redis.call('ZREVRANGE', KEYS[1], ARGV[1], ARGV[2], 'WITHSCORES')
if #entries == 0 then return {entries, {}} end
local ids = {}
for i = 1, #entries, 2 do ids[#ids + 1] = entries[i] end
return {entries, redis.call('HMGET', KEYS[2], unpack(ids))})";

long long unixSeconds(Clock::time_point when) { return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count(); }

std::string rateKey(const Limit& limit, long long windowIndex) {
    return "stk:rate:{" + limit.subject + "}:" + limit.window + ":" + std::to_string(windowIndex);
}

long long toNumber(const redis::Reply& reply) { return pointsOfBoardValue(reply.text); }

}  // namespace

Store::Store(redis::Pool& pool, Now now) : pool_(pool), now_(std::move(now)) {}

int Store::hit(const std::vector<Limit>& limits) {
    std::string unused;
    return hitAndReadTokenHash(limits, "", unused);
}

int Store::hitAndReadTokenHash(const std::vector<Limit>& limits, const std::string& player, std::string& tokenHash) {
    const long long now = unixSeconds(now_());
    std::vector<redis::Command> commands;
    for (const Limit& limit : limits) {
        const std::string key = rateKey(limit, now / limit.length.count());
        commands.push_back({"INCR", key});
        commands.push_back({"EXPIRE", key, std::to_string(limit.length.count()), "NX"});
    }
    if (!player.empty()) commands.push_back({"HGET", playerKey(player), "token"});
    const std::vector<redis::Reply> replies = pool_.pipeline(commands);

    int wait = 0;
    for (size_t i = 0; i < limits.size(); ++i) {
        if (replies[2 * i].integer <= limits[i].allowed) continue;
        const long long length = limits[i].length.count();
        wait = std::max(wait, static_cast<int>(length - now % length));
    }
    if (!player.empty()) tokenHash = replies.back().isNil() ? "" : replies.back().text;
    return wait;
}

NewPlayer Store::registerPlayer(const std::string& name) {
    NewPlayer player{"", newToken()};
    const std::string hash = tokenHash(player.token), created = std::to_string(unixSeconds(now_()));
    // A clash of random ids finds the id taken and draws another: no player is ever overwritten.
    for (int attempt = 0; attempt < 8 && player.id.empty(); ++attempt) {
        const std::string id = newPlayerId();
        if (pool_.command({"EVAL", registerScript, "1", playerKey(id), hash, name, created}, redis::Ack::replica).integer == 1)
            player.id = id;
    }
    if (player.id.empty()) throw redis::Unavailable("no free player id after 8 tries");
    return player;
}

Submitted Store::submit(const Submission& s) {
    const Clock::time_point now = now_();
    Submitted result;
    // Whether the score would raise the player's best on any board now: only such a score waits
    // for a verifier; any other changes no board and is answered at once.
    std::vector<redis::Command> reads = {{"GET", seenKey(s.player, s.submission)}};
    for (Board board : allBoards) reads.push_back({"ZSCORE", boardKey(board, now), s.player});
    const std::vector<redis::Reply> bests = pool_.pipeline(reads);
    const bool raises = std::any_of(bests.begin() + 1, bests.end(),
                                    [&](const redis::Reply& best) { return best.isNil() || pointsOfBoardValue(best.text) < s.points; });

    // The first sight of a submission id records when it was received and its points, and a
    // score that needs verifying is marked pending in the same step. A resend reads them back:
    // while still pending it is held and queued again (a first attempt cut short by a failure
    // is completed; a verdict is applied once however often it is queued). A score counted by
    // an older service has its id in a key of its own (the same slot as the record): it is done.
    // The player's name comes along, to be kept beside each board.
    Claim claim{s.player, "", s.submission, s.points, s.items, unixSeconds(now), s.replay};
    const redis::Reply found =
        pool_.command({"EVAL", seenScript, "2", playerKey(s.player), pendingKey(s.player), s.submission,
                       std::to_string(claim.reachedAt) + " " + std::to_string(s.points), std::to_string(keptSubmissions),
                       raises && bests[0].isNil() ? pendingValue(claim) : "", std::to_string(refusalsBeforeBarred)},
                      redis::Ack::replica);
    if (found.elements.size() != 4) throw redis::Unavailable("unreadable answer about " + playerKey(s.player));
    const redis::Reply& seen = bests[0].isNil() ? found.elements[0] : bests[0];
    claim.name = found.elements[1].text;
    result.duplicate = !seen.isNil();
    result.pending = bests[0].isNil() && found.elements[2].integer == 1;
    result.barred = !result.duplicate && found.elements[3].integer >= refusalsBeforeBarred;
    if (result.barred) return result;
    if (result.duplicate && result.pending && std::sscanf(seen.text.c_str(), "%lld %lld", &claim.reachedAt, &claim.points) != 2)
        throw redis::Unavailable("unreadable " + playerKey(s.player) + " " + s.submission);

    std::vector<redis::Command> commands = result.pending ? holdCommands(claim, now) : std::vector<redis::Command>();
    for (Board board : allBoards) commands.push_back({"ZREVRANK", boardKey(board, now), s.player});
    const std::vector<redis::Reply> replies = pool_.pipeline(commands, redis::Ack::replica);
    for (size_t i = 0; i < 3; ++i) {
        const redis::Reply& rank = replies[replies.size() - 3 + i];
        if (!rank.isNil()) result.ranks[i] = rank.integer + 1;
    }
    // Queued only once its boards hold it, so a verifier never finds it unheld.
    if (result.pending) pool_.command(queueCommand(claim), redis::Ack::replica);
    return result;
}

std::vector<Entry> Store::range(Board board, Clock::time_point now, long long first, long long last) {
    const std::string names = namesKey(board, now);
    const redis::Reply found =
        pool_.command({"EVAL", rangeWithNamesScript, "2", boardKey(board, now), names, std::to_string(first), std::to_string(last)});
    const std::vector<redis::Reply>& withScores = found.elements.at(0).elements;
    const std::vector<redis::Reply>& knownNames = found.elements.at(1).elements;
    std::vector<Entry> entries;
    std::vector<size_t> nameless;
    for (size_t i = 0; i + 1 < withScores.size(); i += 2) {
        const redis::Reply& name = knownNames.at(i / 2);
        if (name.isNil()) nameless.push_back(entries.size());
        entries.push_back({first + 1 + static_cast<long long>(i / 2), withScores[i].text, name.text, toNumber(withScores[i + 1])});
    }
    if (nameless.empty()) return entries;

    // A board written before names were kept beside it: the names come from the players'
    // records, once, and are kept with the board from then on.
    std::vector<redis::Command> reads;
    for (size_t i : nameless) reads.push_back({"HGET", playerKey(entries[i].player), "name"});
    const std::vector<redis::Reply> read = pool_.pipeline(reads);
    redis::Command keep = {"HSET", names};
    for (size_t k = 0; k < nameless.size(); ++k) {
        entries[nameless[k]].name = read[k].text;
        keep.insert(keep.end(), {entries[nameless[k]].player, read[k].text});
    }
    std::vector<redis::Command> writes = {keep};
    if (auto at = expiresAt(board, now)) writes.push_back({"EXPIRE", names, std::to_string(*at - unixSeconds(now))});
    pool_.pipeline(writes);
    return entries;
}

std::vector<Entry> Store::top(Board board, int count) { return range(board, now_(), 0, count - 1); }

std::optional<Standing> Store::standing(Board board, const std::string& player, int around) {
    const Clock::time_point now = now_();
    const std::string key = boardKey(board, now);
    const std::vector<redis::Reply> found = pool_.pipeline({{"ZREVRANK", key, player}, {"ZSCORE", key, player}});
    if (found[0].isNil()) return std::nullopt;
    const long long index = found[0].integer;
    const long long first = std::max(0LL, index - around);
    return Standing{index + 1, toNumber(found[1]), range(board, now, first, index + around)};
}

}  // namespace scores
