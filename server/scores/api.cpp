#include "server/scores/api.h"

#include "server/scores/log.h"
#include "server/scores/tokens.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <charconv>

namespace scores {

namespace {

using nlohmann::json;

constexpr int maxTopCount = 100;
constexpr int maxAround = 10;

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& why) { answer(res, status, json{{"error", why}}); }

void refuseForNow(httplib::Response& res, int status, int retryAfterSeconds, const std::string& why) {
    res.set_header("Retry-After", std::to_string(retryAfterSeconds));
    refuse(res, status, why);
}

// A query value as a whole number in [low, high]; the fallback when it is absent.
std::optional<int> queryNumber(const httplib::Request& req, const char* name, int fallback, int low, int high) {
    if (!req.has_param(name)) return fallback;
    const std::string text = req.get_param_value(name);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

json entriesJson(const std::vector<Entry>& entries) {
    json list = json::array();
    for (const Entry& e : entries) list.push_back({{"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"points", e.points}});
    return list;
}

std::string bearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    return header.starts_with(prefix) ? header.substr(prefix.size()) : "";
}

class Api {
public:
    Api(Store& store, redis::Pool& pool, const Limits& limits) : store_(store), pool_(pool), limits_(limits) {}

    // Runs a handler, turning Redis trouble into 503 and logging when Redis goes and comes back.
    void serve(void (Api::*handler)(const httplib::Request&, httplib::Response&), const httplib::Request& req, httplib::Response& res) {
        try {
            (this->*handler)(req, res);
            if (down_.exchange(false)) logLine("redis is reachable again");
        } catch (const redis::Unavailable& e) {
            if (!down_.exchange(true)) logLine(std::string("answering 503: ") + e.what());
            refuseForNow(res, 503, pool_.retryAfterSeconds(), "the scores store is unavailable; try again shortly");
        }
    }

    void registerPlayer(const httplib::Request& req, httplib::Response& res) {
        Parsed<Registration> parsed = parseRegistration(req.body);
        if (auto* error = std::get_if<std::string>(&parsed)) return refuse(res, 400, *error);
        const std::string address = "addr:" + req.remote_addr;
        if (int wait = store_.hit({{address, "m", limits_.postsPerAddressPerMinute, std::chrono::seconds(60)},
                                   {address, "rh", limits_.registrationsPerAddressPerHour, std::chrono::seconds(3600)}}))
            return refuseForNow(res, 429, wait, "too many requests from this address; try again later");
        const NewPlayer player = store_.registerPlayer(std::get<Registration>(parsed).name);
        answer(res, 201, {{"player", player.id}, {"token", player.token}});
    }

    void submit(const httplib::Request& req, httplib::Response& res) {
        Parsed<Submission> parsed = parseSubmission(req.body);
        if (auto* error = std::get_if<std::string>(&parsed)) return refuse(res, 400, *error);
        const Submission& s = std::get<Submission>(parsed);
        const std::string token = bearerToken(req);
        if (token.empty()) return refuse(res, 401, "an \"Authorization: Bearer TOKEN\" header is needed");

        std::string storedHash;
        if (int wait = store_.hitAndReadTokenHash(
                {{"addr:" + req.remote_addr, "m", limits_.postsPerAddressPerMinute, std::chrono::seconds(60)}}, s.player, storedHash))
            return refuseForNow(res, 429, wait, "too many requests from this address; try again later");
        if (storedHash.empty() || !sameSecret(storedHash, tokenHash(token))) return refuse(res, 401, "unknown player or wrong token");
        // Only a player who proved the token uses up that player's allowance.
        if (int wait = store_.hit({{s.player, "m", limits_.submissionsPerPlayerPerMinute, std::chrono::seconds(60)}}))
            return refuseForNow(res, 429, wait, "too many scores from this player; try again later");

        const Submitted result = store_.submit(s);
        json ranks = json::object();
        for (Board board : allBoards) {
            const auto& rank = result.ranks[static_cast<size_t>(board)];
            ranks[std::string(boardName(board))] = rank ? json(*rank) : json(nullptr);
        }
        answer(res, 200, {{"duplicate", result.duplicate}, {"ranks", ranks}});
    }

    void top(const httplib::Request& req, httplib::Response& res) {
        const std::optional<Board> board = parseBoard(req.matches[1].str());
        if (!board) return refuse(res, 404, "no such board; the boards are all-time, week and day");
        const std::optional<int> count = queryNumber(req, "count", 10, 1, maxTopCount);
        if (!count) return refuse(res, 400, "\"count\" must be a whole number from 1 to 100");
        const std::vector<Entry> entries = store_.top(*board, *count);
        answer(res, 200, {{"board", boardName(*board)}, {"period", periodOf(*board, store_.now())}, {"entries", entriesJson(entries)}});
    }

    void standing(const httplib::Request& req, httplib::Response& res) {
        const std::optional<Board> board = parseBoard(req.matches[1].str());
        if (!board) return refuse(res, 404, "no such board; the boards are all-time, week and day");
        const std::string player = req.matches[2].str();
        if (!isValidPlayerId(player)) return refuse(res, 400, "not a player id");
        const std::optional<int> around = queryNumber(req, "around", 2, 0, maxAround);
        if (!around) return refuse(res, 400, "\"around\" must be a whole number from 0 to 10");
        const std::optional<Standing> standing = store_.standing(*board, player, *around);
        if (!standing) return refuse(res, 404, "this player has no score on this board yet");
        answer(res, 200,
               {{"board", boardName(*board)},
                {"period", periodOf(*board, store_.now())},
                {"player", player},
                {"rank", standing->rank},
                {"points", standing->points},
                {"entries", entriesJson(standing->neighbours)}});
    }

    void health(const httplib::Request&, httplib::Response& res) {
        pool_.command({"PING"});
        answer(res, 200, {{"status", "ok"}});
    }

private:
    Store& store_;
    redis::Pool& pool_;
    const Limits limits_;
    std::atomic<bool> down_{false};
};

}  // namespace

void addRoutes(httplib::Server& server, Store& store, redis::Pool& pool, const Limits& limits) {
    // Every handler shares the Api, which lives as long as the server keeps a handler.
    auto api = std::make_shared<Api>(store, pool, limits);
    auto bind = [api](void (Api::*handler)(const httplib::Request&, httplib::Response&)) {
        return [api, handler](const httplib::Request& req, httplib::Response& res) { api->serve(handler, req, res); };
    };
    server.Post("/v1/players", bind(&Api::registerPlayer));
    server.Post("/v1/scores", bind(&Api::submit));
    server.Get(R"(/v1/boards/([^/]+)/top)", bind(&Api::top));
    server.Get(R"(/v1/boards/([^/]+)/players/([^/]+))", bind(&Api::standing));
    server.Get("/v1/health", bind(&Api::health));

    server.set_payload_max_length(maxBodyBytes);
    // Statuses the library sets itself (unknown path, body too large) get a JSON reason too.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        if (res.status == 413) return refuse(res, 413, "the body is larger than 4096 bytes");
        if (res.status == 404) return refuse(res, 404, "no such path; see the service's README for the API");
        refuse(res, res.status, "the request was refused (HTTP " + std::to_string(res.status) + ")");
    });
    server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {}
        logLine("internal error on " + req.method + " " + req.path + ": " + what);
        refuse(res, 500, "internal error");
    });
}

}  // namespace scores
