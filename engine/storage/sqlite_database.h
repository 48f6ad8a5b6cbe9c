// A thin layer over SQLite: a database file, statements that take their values through bound
// parameters only (never pasted into the SQL), and transactions that roll back unless
// committed.
//
// Failures never throw: every call returns false or an empty value, and error() describes the
// last failure ("SQLITE: ... (code N)"). damaged() tells a file that is not a readable
// database (corrupt, or not a database at all) from other failures, so the caller can set it
// aside; busy() a file that another program holds locked, which is never waited for, so the
// caller can try again later. A Database is used from one thread.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using SqlBlob = std::vector<std::uint8_t>;
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, SqlBlob>;

class SqlDatabase;

// One prepared statement. Bind with bind(index, value) (1-based), then step() row by row.
class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool isValid() const { return statement_ != nullptr; }
    // Prepared, and nothing has failed since the last reset.
    bool ok() const { return statement_ && !failed_; }
    SqlStatement& bind(int index, const SqlValue& value);
    // True while a row is ready; false at the end or on a failure (see the database's error()).
    bool step();
    // Runs to the end; true when nothing failed.
    bool run();
    // Clears the bindings and rewinds, so the statement can run again.
    void reset();

    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;
    SqlBlob columnBlob(int column) const;

private:
    friend class SqlDatabase;
    SqlStatement(SqlDatabase* database, sqlite3_stmt* statement) : database_(database), statement_(statement) {}

    SqlDatabase* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

class SqlDatabase {
public:
    SqlDatabase() = default;
    ~SqlDatabase() { close(); }
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // Opens file for reading and writing, creating it when missing. The file and its -wal and
    // -shm are readable by their owner only; anything but a regular file is refused (without
    // waiting on a FIFO).
    bool open(const std::filesystem::path& file);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The open file's name no longer leads to it (removed, or replaced by another file): what
    // is written now would be lost with it.
    bool fileIsGone() const;

    // Runs SQL that takes no parameters (schema, pragmas), statement after statement.
    bool execute(std::string_view sql);
    SqlStatement prepare(std::string_view sql);

    // Reads every page of the file; false (and damaged()) when any of it is unreadable.
    bool checkReadable();
    // Writes a compact copy of the whole database to `file`, which must be missing or empty.
    bool copyInto(const std::filesystem::path& file);

    bool inTransaction() const;
    const std::string& error() const { return error_; }
    bool damaged() const { return damaged_; }
    // The last failure was a lock held by another connection.
    bool busy() const { return busy_; }

private:
    friend class SqlStatement;
    friend class SqlTransaction;
    void fail(int code, std::string_view what);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string error_;
    bool damaged_ = false;
    bool busy_ = false;
};

// Begins on construction (BEGIN IMMEDIATE: the write lock is taken at once); rolls back on
// destruction unless commit() succeeded.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlDatabase& database);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool isActive() const { return active_; }
    bool commit();

private:
    SqlDatabase& database_;
    bool active_ = false;
};

}  // namespace engine
