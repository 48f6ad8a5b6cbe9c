/*
 * Wraps an SQLite connection, its prepared statements and a write transaction, turning result
 * codes into return values plus a stored error. Failed SQLite calls report through
 * SqlDatabase::fail, which sets the error text and the damaged and busy flags. A statement keeps a
 * plain pointer to its database for this, so the database must outlive its use. SqlTransaction
 * works through the same execute() as other callers, so its failures show up in the same place.
 */
#include "engine/storage/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <utility>

#include "engine/core/persist_files.h"

namespace engine {

namespace {
// Extended codes keep the primary code in their low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff is 11,
// SQLITE_CORRUPT.
bool damagedCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Makes file (created when missing) a regular file readable by its owner only; why not, or
// empty. SQLite would wait for ever on its first read of a FIFO, and it creates its files, and
// the -wal and -shm beside them, with the database's mode, so one owner-only file keeps them
// all private. An existing -wal or -shm (left by a crash) is made so too.
std::string makePrivateRegularFile(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string name = file.string() + suffix;
        // Only the database itself is created here; a -wal or -shm that does not exist is skipped.
        const int create = *suffix ? 0 : O_CREAT;
        // O_NONBLOCK lets the open of a FIFO return at once, so the type check below can refuse
        // it. O_NOFOLLOW makes a symbolic link fail with ELOOP. The 0600 applies only to a file
        // created here, hence the fchmod for one that already exists.
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | create, 0600);
        if (fd < 0 && *suffix && errno == ENOENT) continue;
        if (fd < 0) return name + ": " + (errno == ELOOP ? "is a symbolic link" : std::strerror(errno));
        struct stat status {};
        std::string problem;
        if (::fstat(fd, &status) != 0) problem = name + ": " + std::strerror(errno);
        else if (!S_ISREG(status.st_mode)) problem = name + ": is not a regular file";
        else if ((status.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) problem = name + ": " + std::strerror(errno);
        ::close(fd);
        if (!problem.empty()) return problem;
    }
    return {};
}

bool busyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
}  // namespace

// --- statements ----------------------------------------------------------------------------------

SqlStatement::~SqlStatement() {
    if (statement_) sqlite3_finalize(statement_);
}

// The source is left without a statement, so its destructor finalizes nothing and the handle is
// released once.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)), statement_(std::exchange(other.statement_, nullptr)), failed_(other.failed_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        if (statement_) sqlite3_finalize(statement_);
        database_ = std::exchange(other.database_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
        failed_ = other.failed_;
    }
    return *this;
}

// On a statement that was not prepared this does nothing, so prepare, bind and run can be chained
// and run() still returns false. SQLITE_TRANSIENT makes SQLite copy text and blobs, so value may
// be a temporary, as in copyInto.
SqlStatement& SqlStatement::bind(int index, const SqlValue& value) {
    if (!statement_) return *this;
    int code = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) code = sqlite3_bind_null(statement_, index);
    else if (const auto* i = std::get_if<std::int64_t>(&value)) code = sqlite3_bind_int64(statement_, index, *i);
    else if (const auto* d = std::get_if<double>(&value)) code = sqlite3_bind_double(statement_, index, *d);
    else if (const auto* text = std::get_if<std::string>(&value))
        code = sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else {
        const SqlBlob& blob = std::get<SqlBlob>(value);
        // A null pointer would bind NULL: an empty blob is still a blob.
        code = sqlite3_bind_blob(statement_, index, blob.empty() ? "" : static_cast<const void*>(blob.data()),
                                 static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    }
    if (code != SQLITE_OK) {
        failed_ = true;
        database_->fail(code, "bind");
    }
    return *this;
}

bool SqlStatement::step() {
    // A failed bind also stops here; otherwise the SQL would run with that parameter left as NULL.
    if (!statement_ || failed_) return false;
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) {
        failed_ = true;
        database_->fail(code, "step");
    }
    return false;
}

bool SqlStatement::run() {
    while (step()) {}
    return ok();
}

void SqlStatement::reset() {
    if (!statement_) return;
    // sqlite3_reset keeps the bindings, so they are cleared separately; a parameter not bound
    // again is NULL in the next run. Its return code only repeats the last step's failure, which
    // step() has already recorded.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    failed_ = false;
}

std::int64_t SqlStatement::columnInt(int column) const { return statement_ ? sqlite3_column_int64(statement_, column) : 0; }

std::string SqlStatement::columnText(int column) const {
    if (!statement_) return {};
    // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
    // Using the count keeps embedded zero bytes. A NULL column reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

SqlBlob SqlStatement::columnBlob(int column) const {
    if (!statement_) return {};
    // SQLite returns a null pointer for a zero-length blob too, so NULL and an empty blob both
    // come back empty.
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    return bytes ? SqlBlob(bytes, bytes + sqlite3_column_bytes(statement_, column)) : SqlBlob();
}

// --- the database ----------------------------------------------------------------------------------

bool SqlDatabase::open(const std::filesystem::path& file) {
    close();
    damaged_ = false;
    busy_ = false;
    if (const std::string problem = makePrivateRegularFile(file); !problem.empty()) {
        error_ = "SQLITE: open " + problem;
        return false;
    }
    const int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    struct stat opened {};
    if (code != SQLITE_OK || ::stat(file.c_str(), &opened) != 0) {
        // The message is read from the connection, so fail() must run before close(). SQLite
        // usually hands out a handle even when opening fails, and that handle has to be closed.
        fail(code != SQLITE_OK ? code : SQLITE_CANTOPEN, "open " + file.string());
        close();
        return false;
    }
    file_ = file;
    // Device and inode identify the file itself. Another file moved onto the same name has a
    // different pair, which is what fileIsGone() looks for.
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another program is never waited for (SQLite's default): the caller hears
    // busy() at once and tries again later.
    sqlite3_busy_timeout(db_, 0);
    return true;
}

bool SqlDatabase::fileIsGone() const {
    struct stat now {};
    return db_ && (::stat(file_.c_str(), &now) != 0 || now.st_dev != device_ || now.st_ino != inode_);
}

void SqlDatabase::close() {
    // With statements still unfinalized, sqlite3_close_v2 defers the real close until the last of
    // them is finalized, so a SqlStatement may be destroyed after this.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlDatabase::execute(std::string_view sql) {
    if (!db_) return false;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    char* message = nullptr;
    const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (message) sqlite3_free(message);
    if (code != SQLITE_OK) {
        fail(code, "execute");
        return false;
    }
    return true;
}

SqlStatement SqlDatabase::prepare(std::string_view sql) {
    if (!db_) return {};
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in sql is compiled; the rest is ignored. Blank or comment-only SQL
    // succeeds with a null statement, so isValid() is false though no error is set.
    const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        fail(code, "prepare");
        return {};
    }
    return SqlStatement(this, statement);
}

bool SqlDatabase::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

bool SqlDatabase::checkReadable() {
    SqlStatement check = prepare("PRAGMA quick_check");
    // A sound file yields the single row "ok"; otherwise each row describes a problem, and the
    // first is kept as the error.
    if (!check.step()) return false;
    if (check.columnText(0) != "ok") {
        damaged_ = true;
        error_ = "SQLITE: the file is damaged: " + check.columnText(0);
        return false;
    }
    return true;
}

bool SqlDatabase::copyInto(const std::filesystem::path& file) {
    // SQLite refuses VACUUM inside a transaction, so none may be open on this connection.
    SqlStatement copy = prepare("VACUUM INTO ?1");
    return copy.bind(1, file.string()).run();
}

void SqlDatabase::fail(int code, std::string_view what) {
    // damaged_ stays set until the next open(), while busy_ follows the latest failure. A later
    // success clears neither.
    if (damagedCode(code)) damaged_ = true;
    busy_ = busyCode(code);
    error_ =
        "SQLITE: " + std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)) + " (code " + std::to_string(code) + ")";
}

// --- transactions --------------------------------------------------------------------------------

SqlTransaction::SqlTransaction(SqlDatabase& database) : database_(database) { active_ = database_.execute("BEGIN IMMEDIATE"); }

SqlTransaction::~SqlTransaction() {
    // SQLite may already have rolled back by itself after an error. A second ROLLBACK would then
    // fail and replace the error that explains it.
    if (active_ && database_.inTransaction()) database_.execute("ROLLBACK");
}

// A commit that fails may leave the transaction open (a busy file) or already rolled back
// (a full disk); either way nothing of it stays, and the commit's own error is kept.
bool SqlTransaction::commit() {
    if (!active_) return false;
    // Cleared before the COMMIT, so whatever its outcome the destructor does nothing more and a
    // second commit() returns false.
    active_ = false;
    if (database_.execute("COMMIT")) {
        persistFileWrites();
        return true;
    }
    if (database_.inTransaction()) {
        // A ROLLBACK that fails would overwrite error_ through fail().
        const std::string error = database_.error();
        database_.execute("ROLLBACK");
        database_.error_ = error;
    }
    return false;
}

}  // namespace engine
