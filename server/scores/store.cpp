#include "server/scores/store.h"

#include "server/scores/tokens.h"

#include <algorithm>
#include <cstdio>

namespace scores {

namespace {

// How long a submission id is remembered, so a resend is ignored: beyond the longest period
// board, a resend can only repeat the same best on the all-time board, which changes nothing.
constexpr long long seenSeconds = 8 * 24 * 60 * 60;

// KEYS[1] the player's record; ARGV token hash, name, created. 1 when created, 0 when the id is taken.
constexpr const char* createPlayerScript = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return 0 end
redis.call('HSET', KEYS[1], 'token', ARGV[1], 'name', ARGV[2], 'created', ARGV[3])
return 1)";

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

long long toNumber(const redis::Reply& reply) {
    if (reply.type == redis::Reply::Type::integer) return reply.integer;
    // Scores come back as text; ours are whole numbers.
    return reply.text.empty() ? 0 : std::stoll(reply.text);
}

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
    const std::string created = std::to_string(unixSeconds(now_()));
    // A fresh id is claimed and the whole record written in one step, so a failure leaves no
    // nameless record, and a clash of random ids can never overwrite another player.
    for (int attempt = 0; attempt < 8 && player.id.empty(); ++attempt) {
        const std::string id = newPlayerId();
        if (pool_.command({"EVAL", createPlayerScript, "1", playerKey(id), tokenHash(player.token), name, created}).integer == 1)
            player.id = id;
    }
    if (player.id.empty()) throw redis::Unavailable("no free player id after 8 tries");
    return player;
}

Submitted Store::submit(const Submission& s) {
    const Clock::time_point now = now_();
    Submitted result;
    // The first sight of a submission id records when it was counted and its points; a resend
    // reads them back and writes those to the same period boards, which ZADD GT leaves as they
    // are. A resend after a first attempt cut short by a failure completes it instead.
    // The player's name comes along, to be kept beside each board.
    const std::vector<redis::Reply> first =
        pool_.pipeline({{"SET", seenKey(s.player, s.submission), std::to_string(unixSeconds(now)) + " " + std::to_string(s.points), "NX",
                         "GET", "EX", std::to_string(seenSeconds)},
                        {"HGET", playerKey(s.player), "name"}});
    const redis::Reply& seen = first[0];
    const std::string& name = first[1].text;
    result.duplicate = !seen.isNil();
    Clock::time_point countedAt = now;
    long long points = s.points;
    if (result.duplicate) {
        long long seconds = 0;
        if (std::sscanf(seen.text.c_str(), "%lld %lld", &seconds, &points) != 2)
            throw redis::Unavailable("unreadable " + seenKey(s.player, s.submission));
        countedAt = Clock::time_point(std::chrono::seconds(seconds));
    }

    std::vector<redis::Command> commands;
    for (Board board : allBoards) {
        const std::string key = boardKey(board, countedAt), names = namesKey(board, countedAt);
        commands.push_back({"ZADD", key, "GT", std::to_string(points), s.player});
        commands.push_back({"HSET", names, s.player, name});
        // Redis is told how long the keys have left on our clock, not when they end on its own,
        // so a Redis whose clock differs from ours still ends each period when we do.
        if (auto at = expiresAt(board, countedAt)) {
            commands.push_back({"EXPIRE", key, std::to_string(*at - unixSeconds(now))});
            commands.push_back({"EXPIRE", names, std::to_string(*at - unixSeconds(now))});
        }
    }
    for (Board board : allBoards) commands.push_back({"ZREVRANK", boardKey(board, now), s.player});
    const std::vector<redis::Reply> replies = pool_.pipeline(commands);
    for (size_t i = 0; i < 3; ++i) {
        const redis::Reply& rank = replies[replies.size() - 3 + i];
        if (!rank.isNil()) result.ranks[i] = rank.integer + 1;
    }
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
