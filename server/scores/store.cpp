#include "server/scores/store.h"

#include "server/scores/tokens.h"

#include <algorithm>
#include <cstdio>

namespace scores {

namespace {

// How long a submission id is remembered, so a resend is ignored: beyond the longest period
// board, a resend can only repeat the same best on the all-time board, which changes nothing.
constexpr long long seenSeconds = 8 * 24 * 60 * 60;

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
    // Claim a fresh id first, so a clash of random ids can never overwrite another player.
    for (int attempt = 0; attempt < 8 && player.id.empty(); ++attempt) {
        const std::string id = newPlayerId();
        if (pool_.command({"HSETNX", playerKey(id), "token", tokenHash(player.token)}).integer == 1) player.id = id;
    }
    if (player.id.empty()) throw redis::Unavailable("no free player id after 8 tries");
    pool_.command({"HSET", playerKey(player.id), "name", name, "created", std::to_string(unixSeconds(now_()))});
    return player;
}

Submitted Store::submit(const Submission& s) {
    const Clock::time_point now = now_();
    Submitted result;
    // The first sight of a submission id records when it was counted and its points; a resend
    // reads them back and writes those to the same period boards, which ZADD GT leaves as they
    // are. A resend after a first attempt cut short by a failure completes it instead.
    const redis::Reply seen =
        pool_.command({"SET", seenKey(s.player, s.submission), std::to_string(unixSeconds(now)) + " " + std::to_string(s.points), "NX",
                       "GET", "EX", std::to_string(seenSeconds)});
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
        const std::string key = boardKey(board, countedAt);
        commands.push_back({"ZADD", key, "GT", std::to_string(points), s.player});
        // Redis is told how long the key has left on our clock, not when it ends on its own, so a
        // Redis whose clock differs from ours still ends each period when we do.
        if (auto at = expiresAt(board, countedAt)) commands.push_back({"EXPIRE", key, std::to_string(*at - unixSeconds(now))});
    }
    for (Board board : allBoards) commands.push_back({"ZREVRANK", boardKey(board, now), s.player});
    const std::vector<redis::Reply> replies = pool_.pipeline(commands);
    for (size_t i = 0; i < 3; ++i) {
        const redis::Reply& rank = replies[replies.size() - 3 + i];
        if (!rank.isNil()) result.ranks[i] = rank.integer + 1;
    }
    return result;
}

std::vector<Entry> Store::entriesFrom(const redis::Reply& withScores, long long firstRank) {
    std::vector<Entry> entries;
    std::vector<redis::Command> names;
    for (size_t i = 0; i + 1 < withScores.elements.size(); i += 2) {
        entries.push_back(
            {firstRank + static_cast<long long>(i / 2), withScores.elements[i].text, "", toNumber(withScores.elements[i + 1])});
        names.push_back({"HGET", playerKey(entries.back().player), "name"});
    }
    if (names.empty()) return entries;
    const std::vector<redis::Reply> replies = pool_.pipeline(names);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].name = replies[i].text;
    return entries;
}

std::vector<Entry> Store::top(Board board, int count) {
    const redis::Reply range = pool_.command({"ZREVRANGE", boardKey(board, now_()), "0", std::to_string(count - 1), "WITHSCORES"});
    return entriesFrom(range, 1);
}

std::optional<Standing> Store::standing(Board board, const std::string& player, int around) {
    const std::string key = boardKey(board, now_());
    const std::vector<redis::Reply> found = pool_.pipeline({{"ZREVRANK", key, player}, {"ZSCORE", key, player}});
    if (found[0].isNil()) return std::nullopt;
    const long long index = found[0].integer;
    const long long first = std::max(0LL, index - around);
    const redis::Reply range = pool_.command({"ZREVRANGE", key, std::to_string(first), std::to_string(index + around), "WITHSCORES"});
    return Standing{index + 1, toNumber(found[1]), entriesFrom(range, first + 1)};
}

}  // namespace scores
