/*
 * Answers the HTTP API: handle() passes a request to route(), which picks the method for its path,
 * and turns what that throws into a 503 or a 500. The methods check the form of the request first,
 * then the rate limits, then the data, so a malformed request uses up no allowance. A limiter
 * returns 0 to let a request pass, or the seconds to wait, which go out as Retry-After with a 429.
 * handle() adds the origin headers last, so refusals and failures carry them too.
 */
#include "server/scores/api.h"

#include "server/scores/log.h"
#include "server/scores/tokens.h"
#include "server/scores/verification.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace scores {

namespace {

using nlohmann::json;

// The refusals in top() and standing() spell out these limits as 100 and 10, so change them
// together.
constexpr int maxTopCount = 100;
constexpr int maxAround = 10;
// How long a board's top is served from memory: a newly verified best shows on the top within
// this time (the player's own standing has it at once).
constexpr auto topLifetime = std::chrono::seconds(1);
constexpr auto outageProbeInterval = std::chrono::milliseconds(250);

http::Response answer(int status, const json& body) { return {.status = status, .body = body.dump()}; }

http::Response refusal(int status, const std::string& why) { return answer(status, json{{"error", why}}); }

http::Response refusalForNow(int status, int retryAfterSeconds, const std::string& why) {
    http::Response response = refusal(status, why);
    response.headers.emplace_back("Retry-After", std::to_string(retryAfterSeconds));
    return response;
}

// A query value as a whole number in [low, high]; the fallback when it is absent.
std::optional<int> queryNumber(const http::Request& request, const char* name, int fallback, int low, int high) {
    auto it = request.query.find(name);
    if (it == request.query.end()) return fallback;
    const std::string& text = it->second;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole value must be a number in range: "5" passes, while "5x", an empty value or one too
    // large for an int gives nothing, which the callers answer with 400.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

json entriesJson(const std::vector<Entry>& entries) {
    // An explicit array, so that no entries give [] and not null.
    json list = json::array();
    for (const Entry& e : entries) list.push_back({{"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"points", e.points}});
    return list;
}

std::string bearerToken(const http::Request& request) {
    const std::string header = request.header("authorization");
    constexpr std::string_view prefix = "Bearer ";
    return header.starts_with(prefix) ? header.substr(prefix.size()) : "";
}

// "/v1/boards/day/top" -> {"v1", "boards", "day", "top"}
std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> parts;
    // Starts past the leading slash. A trailing slash gives an empty last part, "/a/" being {"a",
    // ""}, so "/v1/boards/day/top/" has five parts and matches no route.
    size_t start = 1;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

// The probe given to outages_ refers to the pool, which must therefore outlive this object. tops_
// is built with maxTopCount, the most entries that top() lets a request ask for.
Api::Api(Store& store, redis::Pool& pool, const Limits& limits, const std::vector<std::string>& corsOrigins)
    : store_(store),
      pool_(pool),
      limits_(limits),
      corsOrigins_(corsOrigins.begin(), corsOrigins.end()),
      tops_(store, topLifetime, maxTopCount),
      reads_(limits.readsPerAddressPerMinute),
      outages_([&pool] { pool.command({"PING"}); }, outageProbeInterval) {}

http::Response Api::handle(const http::Request& request) {
    http::Response response;
    try {
        response = route(request);
    } catch (const redis::Unavailable& e) {
        // Must be caught before std::exception, which it derives from; otherwise an outage would
        // be answered as a 500 with no Retry-After.
        outages_.failed(e.what());
        response = refusalForNow(503, pool_.retryAfterSeconds(), "the scores store is unavailable; try again shortly");
    } catch (const std::exception& e) {
        logLine("internal error on " + request.method + " " + request.path + ": " + e.what());
        response = refusal(500, "internal error");
    }
    allowOrigin(request, response);
    return response;
}

// For a refusal made without route(): it gets the same origin headers, so a page of an allowed
// origin can read it.
http::Response Api::refuse(const http::Request& request, int status, const std::string& why) const {
    http::Response response = refusal(status, why);
    allowOrigin(request, response);
    return response;
}

http::Response Api::route(const http::Request& request) {
    if (request.method == "OPTIONS") return preflight(request);
    const std::vector<std::string> parts = pathParts(request.path);
    // A HEAD is answered as a GET, whose body the server then leaves out.
    const bool get = request.method == "GET" || request.method == "HEAD", post = request.method == "POST";
    if (post && request.path == "/v1/players") return registerPlayer(request);
    if (post && request.path == "/v1/scores") return submit(request);
    if (get && request.path == "/v1/health") return health();
    // The size is tested first, as the parts are indexed next. The board's name is left to top()
    // and standing(), which answer an unknown one with their own 404.
    if (get && parts.size() == 4 && parts[0] == "v1" && parts[1] == "boards" && parts[3] == "top") return top(request, parts[2]);
    if (get && parts.size() == 5 && parts[0] == "v1" && parts[1] == "boards" && parts[3] == "players")
        return standing(request, parts[2], parts[4]);
    return refusal(404, "no such path; see the service's README for the API");
}

http::Response Api::registerPlayer(const http::Request& request) {
    Parsed<Registration> parsed = parseRegistration(request.body);
    if (auto* error = std::get_if<std::string>(&parsed)) return refusal(400, *error);
    // The prefix keeps an address's counters apart from a player's, which submit() counts under
    // the bare id.
    const std::string address = "addr:" + request.remoteAddress;
    // Both windows are asked in one call. submit() passes the same address, "m" and limit, so
    // registrations and scores draw on one allowance per minute.
    if (int wait = store_.hit({{address, "m", limits_.postsPerAddressPerMinute, std::chrono::seconds(60)},
                               {address, "rh", limits_.registrationsPerAddressPerHour, std::chrono::seconds(3600)}}))
        return refusalForNow(429, wait, "too many requests from this address; try again later");
    const NewPlayer player = store_.registerPlayer(std::get<Registration>(parsed).name);
    return answer(201, {{"player", player.id}, {"token", player.token}});
}

http::Response Api::submit(const http::Request& request) {
    Parsed<Submission> parsed = parseSubmission(request.body);
    if (auto* error = std::get_if<std::string>(&parsed)) return refusal(400, *error);
    const Submission& s = std::get<Submission>(parsed);
    const std::string token = bearerToken(request);
    if (token.empty()) return refusal(401, "an \"Authorization: Bearer TOKEN\" header is needed");

    std::string storedHash;
    // One call counts the request and fetches the hash, so tries with a wrong token use up the
    // address's allowance.
    if (int wait = store_.hitAndReadTokenHash(
            {{"addr:" + request.remoteAddress, "m", limits_.postsPerAddressPerMinute, std::chrono::seconds(60)}}, s.player, storedHash))
        return refusalForNow(429, wait, "too many requests from this address; try again later");
    // An empty hash, taken as an unknown player, gets the same answer as a wrong token, so the
    // reply does not tell which of the two it was. The token itself is hashed before it is
    // compared.
    if (storedHash.empty() || !sameSecret(storedHash, tokenHash(token))) return refusal(401, "unknown player or wrong token");
    // Only a player who proved the token uses up that player's allowance.
    if (int wait = store_.hit({{s.player, "m", limits_.submissionsPerPlayerPerMinute, std::chrono::seconds(60)}}))
        return refusalForNow(429, wait, "too many scores from this player; try again later");

    const Submitted result = store_.submit(s);
    if (result.barred)
        return refusal(400, "this player's scores are no longer taken: " + std::to_string(refusalsBeforeBarred) +
                                " of its replays did not play to what they claimed");
    json ranks = json::object();
    for (Board board : allBoards) {
        // ranks is indexed by the board's enum value; a board without a rank is sent as null, as
        // in {"day": 3, "week": null}.
        const auto& rank = result.ranks[static_cast<size_t>(board)];
        ranks[std::string(boardName(board))] = rank ? json(*rank) : json(nullptr);
    }
    return answer(200, {{"duplicate", result.duplicate}, {"pending", result.pending}, {"ranks", ranks}});
}

http::Response Api::top(const http::Request& request, std::string_view name) {
    const std::optional<Board> board = parseBoard(name);
    if (!board) return refusal(404, "no such board; the boards are all-time, week and day");
    const std::optional<int> count = queryNumber(request, "count", 10, 1, maxTopCount);
    if (!count) return refusal(400, "\"count\" must be a whole number from 1 to 100");
    // Reads through top() and standing() count together per address, in reads_ and not through the
    // store's hit().
    if (int wait = reads_.hit(request.remoteAddress, store_.now()))
        return refusalForNow(429, wait, "too many reads from this address; try again later");
    const std::vector<Entry> entries = tops_.top(*board, *count);
    return answer(200, {{"board", boardName(*board)}, {"period", periodOf(*board, store_.now())}, {"entries", entriesJson(entries)}});
}

http::Response Api::standing(const http::Request& request, std::string_view name, const std::string& player) {
    const std::optional<Board> board = parseBoard(name);
    if (!board) return refusal(404, "no such board; the boards are all-time, week and day");
    if (!isValidPlayerId(player)) return refusal(400, "not a player id");
    const std::optional<int> around = queryNumber(request, "around", 2, 0, maxAround);
    if (!around) return refusal(400, "\"around\" must be a whole number from 0 to 10");
    if (int wait = reads_.hit(request.remoteAddress, store_.now()))
        return refusalForNow(429, wait, "too many reads from this address; try again later");
    const std::optional<Standing> standing = store_.standing(*board, player, *around);
    // A score waiting for its verdict is shown as such, above the rank the player has now.
    const std::optional<long long> pending = bestPending(pool_, player);
    // Pending points matter only above the points already held: with 900 held, 1200 is shown and
    // 800 is not. With none held, any pending score is shown, and the answer is a 200 with null
    // rank and points and no entries.
    const bool pendingHere = pending && (!standing || *pending > standing->points);
    if (!standing && !pendingHere) return refusal(404, "this player has no score on this board yet");
    return answer(200, {{"board", boardName(*board)},
                        {"period", periodOf(*board, store_.now())},
                        {"player", player},
                        {"rank", standing ? json(standing->rank) : json(nullptr)},
                        {"points", standing ? json(standing->points) : json(nullptr)},
                        {"pending", pendingHere ? json(*pending) : json(nullptr)},
                        {"entries", entriesJson(standing ? standing->neighbours : std::vector<Entry>())}});
}

http::Response Api::health() {
    // Throws when Redis cannot be reached, and handle() turns that into the 503.
    pool_.command({"PING"});
    return answer(200, {{"status", "ok"}});
}

// A browser asks before it sends a score from a page of another origin.
http::Response Api::preflight(const http::Request& request) const {
    const std::string origin = request.header("origin");
    if (origin.empty()) return {.status = 204, .body = "", .headers = {{"Allow", "GET, POST, OPTIONS"}}};
    if (!corsOrigins_.contains(origin)) return refusal(403, "pages of this origin may not use the service");
    // allowOrigin() adds the allowed origin itself. Authorization must be listed, or the browser
    // would not send a score with its token; the browser may reuse this answer for 600 seconds.
    return {.status = 204,
            .body = "",
            .headers = {{"Access-Control-Allow-Methods", "GET, POST"},
                        {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
                        {"Access-Control-Max-Age", "600"}}};
}

void Api::allowOrigin(const http::Request& request, http::Response& response) const {
    if (corsOrigins_.empty()) return;
    // The answer differs by origin: a cache must keep them apart.
    response.headers.emplace_back("Vary", "Origin");
    const std::string origin = request.header("origin");
    if (!corsOrigins_.contains(origin)) return;
    // One exact origin is echoed, as the header takes a single origin and not a list.
    response.headers.emplace_back("Access-Control-Allow-Origin", origin);
    // Scripts cannot read Retry-After across origins unless it is exposed.
    response.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After");
}

}  // namespace scores
