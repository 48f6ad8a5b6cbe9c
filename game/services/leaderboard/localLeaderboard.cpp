#include "game/services/leaderboard/localLeaderboard.h"

#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/real_clock.h"
#include "engine/serial/atomic_file.h"
#include "engine/serial/file_bytes.h"

namespace {
// Version 1: one row per reported round. Ties keep the earlier round ahead.
// Version 2: each round's replay beside its score (a version 1 file gains the table, rows kept).
constexpr std::int64_t kSchemaVersion = 2;
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS scores (
    id INTEGER PRIMARY KEY,
    score_id TEXT NOT NULL UNIQUE,
    leaderboard TEXT NOT NULL,
    player_id TEXT NOT NULL,
    player_name TEXT NOT NULL,
    score INTEGER NOT NULL,
    food TEXT NOT NULL,
    played_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS scores_best ON scores (leaderboard, score DESC, id);
CREATE INDEX IF NOT EXISTS scores_latest ON scores (leaderboard, player_id, id);
CREATE TABLE IF NOT EXISTS replays (
    score_id TEXT PRIMARY KEY REFERENCES scores (score_id),
    replay BLOB NOT NULL
);
PRAGMA user_version = 2;
)sql";

// The order is fixed by the column numbers in recordOf; id comes last, as column 6, and only query
// reads it, to break ties.
constexpr const char* kColumns = "score_id, player_id, player_name, score, food, played_at, id";

ScoreRecord recordOf(const engine::SqlStatement& row) {
    return {row.columnText(0), row.columnText(1), row.columnText(2), row.columnInt(3), row.columnText(4), row.columnInt(5), 0};
}
}  // namespace

localLeaderboard::localLeaderboard(engine::DataFolder folder, PlayerNameWords words)
    : folder_(std::move(folder)), words_(std::move(words)) {}

// --- signing in -------------------------------------------------------------------------------

void localLeaderboard::authenticateLocalPlayer(std::function<void(bool)> done) {
    player_ = localPlayerProfile::loadOrCreate(folder_.path(), words_);
    if (!player_) {
        if (!folder_.path().empty()) engine::debugLog("[leaderboard] the player cannot be kept in " + folder_.path().string());
    } else if (!openDatabase() && !db_.busy()) {
        // A database another program holds is no failure: scores wait for it.
        player_.reset();
    }
    done(player_.has_value());
}

bool localLeaderboard::openDatabase() {
    const std::filesystem::path file = folder_.path() / kFileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (db_.open(file) && db_.checkReadable() && createSchema()) {
            ++openings_;
            return true;
        }
        logFailure("cannot open " + file.string());
        if (!db_.damaged()) break;
        setAsideDatabase();
    }
    db_.close();
    return false;
}

bool localLeaderboard::createSchema() {
    // Write-ahead logging: a commit appends to the log instead of rewriting pages, so a report
    // costs a small write and no wait for the disk.
    if (!db_.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;")) return false;
    // SQLite's page cache would grow with the file, every round's row kept in memory up to 2 MB
    // over a long session; a small one holds what a game over and the panels read.
    if (!db_.execute("PRAGMA cache_size = -128;")) return false;
    // A database of this version is only read here, so one that another program is writing opens.
    engine::SqlStatement version = db_.prepare("PRAGMA user_version");
    if (version.step() && version.columnInt(0) == kSchemaVersion) return true;
    engine::SqlTransaction transaction(db_);
    return transaction.isActive() && db_.execute(kSchema) && transaction.commit();
}

bool localLeaderboard::databaseInPlace() {
    // Nothing goes into a folder this run no longer holds (another copy of the game took it).
    if (!folder_.keep()) {
        if (std::string line = "[leaderboard] nothing is kept in " + folder_.path().string() + ": " + folder_.problem();
            line != lastFailure_) {
            engine::debugLog(line);
            lastFailure_ = std::move(line);
        }
        return false;
    }
    if (db_.isOpen() && !db_.fileIsGone()) return true;
    if (db_.isOpen()) {
        const bool copied = copyIntoNewFile();
        engine::debugLog("<color=orange>[leaderboard] " + (folder_.path() / kFileName).string() + " was removed while the game ran; " +
                         (copied ? "its scores are written again" : "a new one is made") + "</color>");
        // A folder made again lost the player's file too; a temporary player stays unwritten.
        std::error_code missing;
        if (!player_->temporary && !std::filesystem::exists(folder_.path() / localPlayerProfile::kFileName, missing))
            localPlayerProfile::save(folder_.path(), *player_);
    }
    return openDatabase();
}

// The removed file is still open and whole: a copy of it is made beside its name, owner-only,
// and takes the name once whole. Closes the database.
bool localLeaderboard::copyIntoNewFile() {
    const std::filesystem::path file = folder_.path() / kFileName;
    const std::filesystem::path copy = folder_.path() / (std::string(".") + kFileName + ".copy");
    std::error_code failure;
    std::filesystem::remove(copy, failure);
    bool copied = !engine::appendToPrivateFile(copy, {}) && db_.copyInto(copy);
    if (!copied) logFailure("cannot copy the scores into " + file.string());
    // Closed first: the old connection removes its -wal and -shm by name, which must not be the
    // new database's.
    db_.close();
    if (copied) std::filesystem::rename(copy, file, failure);
    copied = copied && !failure;
    std::filesystem::remove(copy, failure);
    return copied;
}

void localLeaderboard::setAsideDatabase() {
    db_.close();
    const std::filesystem::path file = folder_.path() / kFileName;
    std::error_code ignored;
    // The log files belong to the damaged database; a fresh one must not replay them.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ignored);
    if (auto moved = engine::moveAsideUnreadable(file, engine::wallNow()))
        engine::debugLog("<color=yellow>[leaderboard] kept the unreadable database as " + moved->string() + "</color>");
    else std::filesystem::remove(file, ignored);
}

// A failure that goes on (a folder gone for good) is said once, not at every try.
void localLeaderboard::logFailure(const std::string& what) {
    std::string line = "[leaderboard] " + what + ": " + db_.error();
    if (line == lastFailure_) return;
    engine::debugLog(line);
    lastFailure_ = std::move(line);
}

// --- scores -----------------------------------------------------------------------------------

void localLeaderboard::reportScore(const ScoreReport& report, const std::string& leaderboardId, std::function<void(bool)> done) {
    if (!player_) return done(false);
    // Later rounds wait behind earlier ones, so the board keeps the order they were played in.
    if (kept_.empty()) {
        const Stored stored = store(report, leaderboardId);
        if (stored != Stored::later) return done(stored == Stored::yes);
    }
    if (kept_.size() >= kKeptRounds) {
        engine::debugLog("<color=red>[leaderboard] " + std::to_string(kept_.size()) + " rounds wait already; this one is not kept</color>");
        return done(false);
    }
    if (kept_.empty())
        engine::debugLog("<color=orange>[leaderboard] the score waits until the database can take it: " + db_.error() + "</color>");
    kept_.push_back({report, leaderboardId, std::move(done)});
}

void localLeaderboard::storeKept() {
    while (!kept_.empty()) {
        Kept& next = kept_.front();
        const Stored stored = store(next.report, next.leaderboardId);
        if (stored == Stored::later) return;
        std::function<void(bool)> done = std::move(next.done);
        kept_.pop_front();
        done(stored == Stored::yes);
    }
}

void localLeaderboard::giveUpKept() {
    if (kept_.empty()) return;
    engine::debugLog("<color=red>[leaderboard] " + std::to_string(kept_.size()) +
                     " round(s) could not be stored before the end: " + db_.error() + "</color>");
    for (Kept& kept : std::exchange(kept_, {})) kept.done(false);
}

localLeaderboard::Stored localLeaderboard::store(const ScoreReport& report, const std::string& leaderboardId) {
    // A file that cannot be opened now (held by another program, its folder being made
    // again) may be there later.
    if (!databaseInPlace()) return Stored::later;
    if (insert(report, leaderboardId)) return Stored::yes;
    if (db_.busy()) return Stored::later;
    if (!db_.damaged()) return Stored::no;
    setAsideDatabase();
    return openDatabase() && insert(report, leaderboardId) ? Stored::yes : Stored::later;
}

bool localLeaderboard::insert(const ScoreReport& report, const std::string& leaderboardId) {
    engine::SqlTransaction transaction(db_);
    engine::SqlStatement add = db_.prepare(
        "INSERT INTO scores (score_id, leaderboard, player_id, player_name, score, food, played_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    add.bind(1, report.scoreId).bind(2, leaderboardId).bind(3, player_->id).bind(4, player_->name);
    add.bind(5, report.score).bind(6, report.food).bind(7, report.playedAt);
    bool ok = transaction.isActive() && add.run();
    if (ok && !report.replay.empty()) {
        engine::SqlStatement keep = db_.prepare("INSERT INTO replays (score_id, replay) VALUES (?1, ?2)");
        ok = keep.bind(1, report.scoreId).bind(2, report.replay).run();
    }
    ok = ok && transaction.commit();
    if (!ok) logFailure("cannot keep the score");
    else lastFailure_.clear();
    return ok;
}

std::vector<std::uint8_t> localLeaderboard::replayOf(const std::string& scoreId) {
    if (!player_ || !databaseInPlace()) return {};
    engine::SqlStatement read = db_.prepare("SELECT replay FROM replays WHERE score_id = ?1");
    read.bind(1, scoreId);
    return read.step() ? read.columnBlob(0) : std::vector<std::uint8_t>();
}

void localLeaderboard::loadScores(const std::string& leaderboardId, int count, std::function<void(bool, const ScorePage&)> done) {
    ScorePage page;
    const bool loaded = player_ && query(leaderboardId, count, page);
    // A failed load hands over an empty page, even if some rows had been read before the error.
    done(loaded, loaded ? page : ScorePage{});
}

bool localLeaderboard::query(const std::string& leaderboardId, int count, ScorePage& page) {
    engine::SqlStatement best =
        db_.prepare(std::string("SELECT ") + kColumns + " FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, id LIMIT ?2");
    best.bind(1, leaderboardId).bind(2, std::int64_t{count});
    while (best.step()) {
        page.best.push_back(recordOf(best));
        page.best.back().rank = static_cast<std::int64_t>(page.best.size());
    }
    engine::SqlStatement latest =
        db_.prepare(std::string("SELECT ") + kColumns + " FROM scores WHERE leaderboard = ?1 AND player_id = ?2 ORDER BY id DESC LIMIT 1");
    latest.bind(1, leaderboardId).bind(2, player_->id);
    if (latest.step()) {
        page.latest = recordOf(latest);
        engine::SqlStatement ahead =
            db_.prepare("SELECT COUNT(*) FROM scores WHERE leaderboard = ?1 AND (score > ?2 OR (score = ?2 AND id < ?3))");
        ahead.bind(1, leaderboardId).bind(2, page.latest->score).bind(3, latest.columnInt(6));
        if (ahead.step()) page.latest->rank = ahead.columnInt(0) + 1;
    }
    const bool ok = best.ok() && latest.ok();
    if (!ok) logFailure("cannot read the scores");
    return ok;
}

// --- the player's name -------------------------------------------------------------------------

bool localLeaderboard::rerollName(engine::Random& random) {
    if (!player_) return false;
    PlayerProfile renamed = *player_;
    for (int tries = 0; tries < 8 && renamed.name == player_->name; ++tries)
        renamed.name = words_.pick(static_cast<std::uint64_t>(random.range(0, 1 << 30)));
    // A temporary player is never written: the file it stands in for stays as it is.
    if (!folder_.keep() || (!renamed.temporary && !localPlayerProfile::save(folder_.path(), renamed))) return false;
    player_ = renamed;
    engine::SqlTransaction transaction(db_);
    engine::SqlStatement rename = db_.prepare("UPDATE scores SET player_name = ?1 WHERE player_id = ?2");
    rename.bind(1, player_->name).bind(2, player_->id);
    if (!(transaction.isActive() && rename.run() && transaction.commit())) logFailure("cannot rename the player's scores");
    return true;
}
