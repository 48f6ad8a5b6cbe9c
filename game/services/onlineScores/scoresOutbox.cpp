/*
 * Keeps waiting rounds as rows of one SQLite table, first in, first out. The constructor prepares
 * the table and settles ready_, which the other methods test before they touch the database.
 * oldest() only reads the front row, so the same round comes back until remove() deletes it by its
 * submission.
 */
#include "game/services/onlineScores/scoresOutbox.h"

#include <cmath>

#include "engine/storage/sqlite_database.h"

namespace {
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS outbox (
    id INTEGER PRIMARY KEY,
    submission TEXT NOT NULL UNIQUE,
    points INTEGER NOT NULL,
    items INTEGER NOT NULL,
    milliseconds INTEGER NOT NULL,
    replay TEXT NOT NULL DEFAULT ''
);
)sql";
// An outbox made before rounds carried their replays gains the column; its rounds have none.
constexpr const char* kHasReplays = "SELECT COUNT(*) FROM pragma_table_info('outbox') WHERE name = 'replay'";
constexpr const char* kAddReplays = "ALTER TABLE outbox ADD COLUMN replay TEXT NOT NULL DEFAULT ''";
}  // namespace

scoresOutbox::scoresOutbox(engine::SqlDatabase& database) : db_(database) {
    ready_ = db_.isOpen() && db_.execute(kSchema);
    if (!ready_) return;
    engine::SqlStatement has = db_.prepare(kHasReplays);
    // The count is 1 when the column exists, as in a table just created; at 0 it is added, since
    // add() and oldest() name it.
    ready_ = has.step() && (has.columnInt(0) == 1 || db_.execute(kAddReplays));
}

bool scoresOutbox::add(const OutboxEntry& entry) {
    if (!ready_) return false;
    engine::SqlTransaction transaction(db_);
    engine::SqlStatement insert =
        db_.prepare("INSERT INTO outbox (submission, points, items, milliseconds, replay) VALUES (?, ?, ?, ?, ?)");
    // Length is kept in whole milliseconds: 12.3456 s is stored as 12346 and read back as 12.346.
    insert.bind(1, entry.submission)
        .bind(2, entry.points)
        .bind(3, entry.items)
        .bind(4, static_cast<std::int64_t>(std::llround(entry.seconds * 1000)))
        .bind(5, entry.replay);
    // A submission already in the table breaks its UNIQUE rule, so the insert fails and commit()
    // is not reached.
    return insert.run() && transaction.commit();
}

std::optional<OutboxEntry> scoresOutbox::oldest() {
    if (!ready_) return std::nullopt;
    engine::SqlStatement row = db_.prepare("SELECT submission, points, items, milliseconds, replay FROM outbox ORDER BY id LIMIT 1");
    if (!row.step()) return std::nullopt;
    return OutboxEntry{row.columnText(0), row.columnInt(1), row.columnInt(2), static_cast<double>(row.columnInt(3)) / 1000,
                       row.columnText(4)};
}

bool scoresOutbox::remove(const std::string& submission) {
    if (!ready_) return false;
    engine::SqlTransaction transaction(db_);
    engine::SqlStatement erase = db_.prepare("DELETE FROM outbox WHERE submission = ?");
    erase.bind(1, submission);
    return erase.run() && transaction.commit();
}

// Also 0 when the table is not ready or the query fails.
std::int64_t scoresOutbox::count() {
    if (!ready_) return 0;
    engine::SqlStatement row = db_.prepare("SELECT COUNT(*) FROM outbox");
    return row.step() ? row.columnInt(0) : 0;
}
