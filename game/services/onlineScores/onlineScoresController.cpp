#include "game/services/onlineScores/onlineScoresController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/real_clock.h"
#include "engine/platform/os_random.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/deviceInternetController.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/onlineAddresses.h"
#include "game/ui/ExtensionMethods.h"

namespace {

constexpr double kFirstRetrySeconds = 5;
constexpr double kLongestRetrySeconds = 600;
// A refused token is asked about once more, after a back-off, before its account is given up.
constexpr int kRefusalsBeforeGivingUp = 2;

// Prefers the transport error; otherwise gives the status plus the service's own "error" text, if
// the body has one.
std::string describe(const engine::HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    const std::string why = body.is_object() && body.contains("error") && body["error"].is_string() ? body["error"].get<std::string>() : "";
    return "status " + std::to_string(response.status) + (why.empty() ? "" : ": " + why);
}

// The service's own refusal of what was sent, saying why: a 400 with its JSON {"error": WHY}.
// Any other refusal (a proxy's 404 or 413, a maintenance page) says nothing of the round, which
// is kept for later.
bool namesItInvalid(const engine::HttpResponse& response) {
    if (response.status != 400 || !response.header("content-type").value_or("").starts_with("application/json")) return false;
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    return body.is_object() && body.contains("error") && body["error"].is_string();
}

// A board entry as the service sends it; false when any member is missing or of another type.
bool readEntry(const nlohmann::json& entry, ScoreRecord& out) {
    if (!entry.is_object()) return false;
    const auto text = [&](const char* key) { return entry.contains(key) && entry[key].is_string(); };
    const auto number = [&](const char* key) { return entry.contains(key) && entry[key].is_number_integer(); };
    if (!text("player") || !text("name") || !number("points") || !number("rank")) return false;
    out.playerId = entry["player"].get<std::string>();
    out.playerName = entry["name"].get<std::string>();
    out.score = entry["points"].get<std::int64_t>();
    out.rank = entry["rank"].get<std::int64_t>();
    return true;
}

// Standard base64 with padding, as the service reads a replay.
std::string base64Of(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

}  // namespace

void onlineScoresController::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    // An instance that did not become the singleton registers no listeners, and onStart gives it
    // no sender.
    if (instance.get() != this) return;
    if (const onlineAddresses* addresses = engine().service<onlineAddresses>()) scoresUrl_ = addresses->scoresUrl;
    while (scoresUrl_.ends_with('/')) scoresUrl_.pop_back();
    // Only the step from home to gameplay starts the clock; the time is used and cleared in
    // queueRound.
    screenListener_ = gameController::screenChange.add(this, [this] {
        if (genericTools::stateCheck(states::gameplay_Scr) && genericTools::oldStateCheck(states::home_Scr))
            roundStartedAt_ = engine().time().time();
    });
    internetListener_ = deviceInternetController::InternetStateChange.add(this, [this] {
        // Back online: whatever waits goes out now, not at the end of an old back-off.
        if (isOnline()) {
            failures_ = 0;
            nextAttempt_ = engine::realNow(engine());
        }
    });
}

void onlineScoresController::onStart() {
    // Without an address there is no sending task at all, and queueRound stores nothing.
    if (instance.get() == this && !scoresUrl_.empty()) startTask(Sender());
}

void onlineScoresController::onDestroy() {
    // Both callbacks capture this, so they must not outlive the component.
    gameController::screenChange.remove(screenListener_);
    deviceInternetController::InternetStateChange.remove(internetListener_);
}

bool onlineScoresController::isOnline() const {
    return deviceInternetController::instance && deviceInternetController::instance->IsOnline();
}

// The leaderboard on this computer, whose database holds the outbox, once its player signed in.
localLeaderboard* onlineScoresController::localBoard() const {
    appStoreGameCenter_controller* board = appStoreGameCenter_controller::instance.get();
    localLeaderboard* local = board ? board->local() : nullptr;
    return local && local->player() ? local : nullptr;
}

scoresOutbox* onlineScoresController::outbox() {
    localLeaderboard* local = localBoard();
    if (!local || !local->databaseInPlace()) return nullptr;
    // A database made again is a new file: the outbox's table is made in it.
    if (!outbox_ || outboxOpening_ != local->openings()) {
        outbox_.emplace(local->database());
        outboxOpening_ = local->openings();
        // A table another program keeps the database from taking now is made at a later call.
        if (!outbox_->isReady() && local->database().busy()) outbox_.reset();
        else if (!outbox_->isReady())
            engine::debugLog("<color=red>[online] the outbox cannot be kept: " + local->database().error() + "</color>");
    }
    return outbox_ && outbox_->isReady() ? &*outbox_ : nullptr;
}

void onlineScoresController::queueRound(std::int64_t points, const std::vector<std::uint8_t>& replay) {
    if (scoresUrl_.empty() || !localBoard()) return;
    if (replay.empty()) {
        engine::debugLog("<color=orange>[online] a round without its replay cannot rank online; it is not sent</color>");
        return;
    }
    const std::int64_t items = Gameplay::_itemsOverThePlateCount();
    const double seconds = roundStartedAt_ >= 0 ? std::max(0.0, engine().time().time() - roundStartedAt_) : 0.0;
    roundStartedAt_ = -1;
    if (unkept_.size() >= localLeaderboard::kKeptRounds) {
        engine::debugLog("<color=red>[online] a score could not be kept for the online leaderboard</color>");
        return;
    }
    unkept_.push_back({engine::osRandomHexId(), points, items, seconds, base64Of(replay)});
    keepWaitingRounds();
    if (unkept_.size() == 1) engine::debugLog("<color=orange>[online] the score waits in memory until the outbox can take it</color>");
}

// Rounds go into the outbox in the order played, as soon as the database takes them.
void onlineScoresController::keepWaitingRounds() {
    scoresOutbox* box = unkept_.empty() ? nullptr : outbox();
    while (box && !unkept_.empty() && box->add(unkept_.front())) unkept_.pop_front();
}

std::int64_t onlineScoresController::pendingCount() {
    scoresOutbox* box = outbox();
    return (box ? box->count() : 0) + static_cast<std::int64_t>(unkept_.size());
}

// The local player's generated name, in the service's rule (2 to 20 letters, digits, spaces,
// '-' or '_').
std::string onlineScoresController::playerName() const {
    std::string name;
    if (localLeaderboard* local = localBoard())
        for (char c : local->player()->name)
            if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_') name += c;
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    name = name.substr(0, 20);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name.size() >= 2 ? name : "Player";
}

void onlineScoresController::backOff(const engine::HttpResponse& response) {
    double wait = std::min(kLongestRetrySeconds, kFirstRetrySeconds * std::pow(2.0, failures_));
    if (const auto retryAfter = response.header("retry-after")) {
        int seconds = 0;
        const auto [end, error] = std::from_chars(retryAfter->data(), retryAfter->data() + retryAfter->size(), seconds);
        if (error == std::errc() && seconds > 0) wait = std::max(wait, std::min<double>(seconds, kLongestRetrySeconds));
    }
    ++failures_;
    nextAttempt_ =
        engine::realNow(engine()) + std::chrono::duration_cast<engine::RealTimePoint::duration>(std::chrono::duration<double>(wait));
}

onlineScoresController::Outcome onlineScoresController::judge(const engine::HttpResponse& response, const char* what, bool tokenSent) {
    if (response.succeeded()) return Outcome::sent;
    if (tokenSent && response.status == 401) return Outcome::reRegister;
    if (namesItInvalid(response)) {
        engine::debugLog(std::string("<color=red>[online] the leaderboard refused ") + what + ": " + describe(response) + "</color>");
        return Outcome::invalid;
    }
    engine::debugLog(std::string("<color=orange>[online] ") + what + " not sent yet: " + describe(response) + "</color>");
    return Outcome::retry;
}

engine::Task onlineScoresController::Sender() {
    for (;;) {
        co_await engine::nextFrame();
        keepWaitingRounds();
        engine::HttpClient* http = engine().service<engine::HttpClient>();
        if (!http || !isOnline() || engine::realNow(engine()) < nextAttempt_) continue;
        scoresOutbox* box = outbox();
        const std::optional<OutboxEntry> entry = box ? box->oldest() : std::nullopt;
        if (!entry) continue;

        if (!account_ && !accountMayBeMade()) continue;
        if (!account_) {
            auto request = http->post(scoresUrl_ + "/v1/players", nlohmann::json{{"name", playerName()}}.dump(), {});
            while (!request->isDone()) co_await engine::nextFrame();
            // Any refusal waits like an unreachable service: an address that is not the service's
            // is asked again only after a back-off, never at every frame.
            if (judge(request->response(), "the sign-up", false) != Outcome::sent) {
                backOff(request->response());
                continue;
            }
            const nlohmann::json body = nlohmann::json::parse(request->response().body, nullptr, false);
            if (!body.is_object() || !body.contains("player") || !body["player"].is_string() || !body.contains("token") ||
                !body["token"].is_string()) {
                engine::debugLog("<color=red>[online] the leaderboard's sign-up answer is unreadable</color>");
                backOff(request->response());
                continue;
            }
            account_ = OnlineAccount{scoresUrl_, body["player"].get<std::string>(), body["token"].get<std::string>()};
            failures_ = 0;
            if (!engine().dataFolderGuard().keep() || !onlineAccount::save(engine().dataFolder(), *account_))
                engine::debugLog("<color=orange>[online] the online account cannot be kept in " + engine().dataFolder().string() +
                                 "</color>");
            engine::debugLog("<color=blue>[online] signed up as player " + account_->player + "</color>");
        }

        const nlohmann::json submission{{"player", account_->player}, {"submission", entry->submission}, {"points", entry->points},
                                        {"items", entry->items},      {"seconds", entry->seconds},       {"replay", entry->replay}};
        auto request = http->post(scoresUrl_ + "/v1/scores", submission.dump(), {{"Authorization", "Bearer " + account_->token}});
        while (!request->isDone()) co_await engine::nextFrame();
        const Outcome outcome = judge(request->response(), "a score", true);
        if (outcome != Outcome::reRegister) refusals_ = 0;
        switch (outcome) {
        case Outcome::sent: {
            // Only the service's own answer says it has the round: a redirect or a web page's 200
            // from an address that is not the service's keeps it.
            const nlohmann::json answer = nlohmann::json::parse(request->response().body, nullptr, false);
            if (!answer.is_object() || !answer.contains("duplicate") || !answer["duplicate"].is_boolean()) {
                engine::debugLog("<color=orange>[online] a score not sent yet: the answer (status " +
                                 std::to_string(request->response().status) + ") is not the leaderboard's</color>");
                backOff(request->response());
                break;
            }
            failures_ = 0;
            engine::debugLog("<color=blue>[online] score " + std::to_string(entry->points) +
                             (answer["duplicate"].get<bool>() ? " was already counted" : " sent") + "</color>");
            leaveOutbox(*entry);
            break;
        }
        case Outcome::invalid:
            leaveOutbox(*entry);
            break;
        case Outcome::reRegister:
            backOff(request->response());
            if (++refusals_ < kRefusalsBeforeGivingUp) {
                engine::debugLog("<color=orange>[online] the leaderboard does not know this player now; asking again later</color>");
                break;
            }
            // The service no longer knows this account (its store was reset): another is
            // made, and this one kept aside, in case the service comes to know it again.
            refusals_ = 0;
            account_.reset();
            if (const auto aside = onlineAccount::setAside(engine().dataFolder(), "refused", engine::wallNow()))
                engine::debugLog("<color=orange>[online] the leaderboard no longer knows this player; the account is kept as " +
                                 aside->string() + " and a new one is made</color>");
            else engine::debugLog("<color=orange>[online] the leaderboard no longer knows this player; a new account is made</color>");
            break;
        case Outcome::retry:
            backOff(request->response());
            break;
        }
    }
}

// Whether the next send may go ahead without a kept account, signing up for a new one: not while
// the file of one cannot be opened, since a new account would be written over it. A damaged
// file is set aside first.
bool onlineScoresController::accountMayBeMade() {
    const std::filesystem::path& folder = engine().dataFolder();
    KeptAccount kept = onlineAccount::load(folder, scoresUrl_);
    if (kept.state == KeptAccount::ok) {
        account_ = std::move(kept.account);
        return true;
    }
    std::optional<std::filesystem::path> aside;
    if (kept.state == KeptAccount::damaged) aside = onlineAccount::setAside(folder, "unreadable", engine::wallNow());
    if (aside) engine::debugLog("<color=yellow>[online] kept the unreadable online account as " + aside->string() + "</color>");
    if (kept.state == KeptAccount::none || aside) return true;
    if (kept.state == KeptAccount::damaged) kept.why = "it cannot be set aside";
    engine::debugLog("<color=red>[online] cannot read " + (folder / onlineAccount::kFileName).string() + " (" + kept.why +
                     "); it is left as it is, and the rounds wait</color>");
    backOff({});
    return false;
}

// A round the outbox cannot let go of now (its database busy) is sent again later, and
// counted once: not again at the next frame.
void onlineScoresController::leaveOutbox(const OutboxEntry& entry) {
    scoresOutbox* box = outbox();
    if (box && box->remove(entry.submission)) return;
    nextAttempt_ = engine::realNow(engine()) +
                   std::chrono::duration_cast<engine::RealTimePoint::duration>(std::chrono::duration<double>(kFirstRetrySeconds));
}

// The first two outcomes call done before this returns; otherwise it is called from the reading
// task.
void onlineScoresController::loadBoard(const std::string& board, int count, BoardLoaded done) {
    if (scoresUrl_.empty() || !engine().service<engine::HttpClient>()) return done(BoardState::notSetUp, {});
    if (!isOnline()) return done(BoardState::offline, {});
    startTask(BoardReader(board, count, std::move(done)));
}

engine::Task onlineScoresController::BoardReader(std::string board, int count, BoardLoaded done) {
    engine::HttpClient* http = engine().service<engine::HttpClient>();
    auto top = http->get(scoresUrl_ + "/v1/boards/" + board + "/top?count=" + std::to_string(count));
    if (!account_) account_ = onlineAccount::load(engine().dataFolder(), scoresUrl_).account;
    std::shared_ptr<engine::HttpRequest> own;
    if (account_) own = http->get(scoresUrl_ + "/v1/boards/" + board + "/players/" + account_->player + "?around=0");
    while (!top->isDone() || (own && !own->isDone())) co_await engine::nextFrame();

    ScorePage page;
    const nlohmann::json body = nlohmann::json::parse(top->response().body, nullptr, false);
    bool readable = top->response().succeeded() && body.is_object() && body.contains("entries") && body["entries"].is_array();
    for (const nlohmann::json& entry : readable ? body["entries"] : nlohmann::json::array()) {
        ScoreRecord record;
        readable = readable && readEntry(entry, record);
        page.best.push_back(std::move(record));
    }
    if (!readable) {
        engine::debugLog("<color=orange>[online] the " + board + " board could not be read: " + describe(top->response()) + "</color>");
        co_return done(BoardState::failed, {});
    }
    // No place of our own is no failure: the player may have no score on this board yet.
    if (own && own->response().succeeded()) {
        const nlohmann::json mine = nlohmann::json::parse(own->response().body, nullptr, false);
        ScoreRecord record;
        if (mine.is_object() && mine.contains("entries") && mine["entries"].is_array() && mine["entries"].size() == 1 &&
            readEntry(mine["entries"][0], record))
            page.latest = std::move(record);
        if (mine.is_object() && mine.contains("pending") && mine["pending"].is_number_integer())
            page.pending = mine["pending"].get<std::int64_t>();
    }
    done(BoardState::loaded, page);
}
