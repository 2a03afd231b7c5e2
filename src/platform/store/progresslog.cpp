/*
 * Keeps each judged answer as a row of an SQLite table, behind the ProgressLog interface. The
 * constructor opens or creates the file through the private Database class. Database sets the
 * journal mode, creates the table and prepares the insert statement once, and in Write mode the
 * constructor then deletes rows older than kKeepDays. record and recordAt reuse that prepared
 * insert, rows runs a fresh select, and clear deletes every row and then shrinks the journal. Each
 * failure goes through warnOnce, so at most one line reaches stderr. A log that failed to open
 * still answers every call: its inserts return false and its reads come back empty.
 */
#include "platform/store/progresslog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace platform {

namespace {

// With IF NOT EXISTS the schema can run at every open and leaves an existing table and its rows
// untouched. The index on time serves both the range read of kSelect and the range delete of
// kDropOld.
const char kSchema[] = R"(
CREATE TABLE IF NOT EXISTS answers(
    time   INTEGER NOT NULL,
    window TEXT NOT NULL,
    asked  TEXT NOT NULL,
    given  TEXT NOT NULL,
    right  INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS answers_time ON answers(time);
)";

const char kInsert[] = "INSERT INTO answers(time, window, asked, given, right) VALUES(?1, ?2, ?3, ?4, ?5)";
// rowid is the second sort key, so answers recorded in the same millisecond come back in the order
// they were inserted.
const char kSelect[] = "SELECT time, window, asked, given, right FROM answers WHERE time >= ?1 ORDER BY time, rowid";
const char kDropOld[] = "DELETE FROM answers WHERE time < ?1";
const char kClear[] = "DELETE FROM answers";

// A click must not wait on another program holding the log (the report
// tool clearing it): past this the answer is left out.
constexpr int kBusyMs = 20;

// 86,400,000 ms. With kKeepDays at 400, the cutoff lies 34,560,000,000 ms before the opening time.
constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;

void bindText(sqlite3_stmt *s, int i, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because utf8 is destroyed when
    // this function returns, before the statement is stepped.
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt *s, int col)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, col));
    // The length comes from sqlite3_column_bytes, so a NUL inside the text does not cut it short.
    // A NULL column gives a null pointer with length 0, which becomes an empty string.
    return QString::fromUtf8(p, sqlite3_column_bytes(s, col));
}

} // namespace

class SqliteProgressLog::Database {
public:
    Database() = default;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    // sqlite3_finalize accepts a null statement, so a Database that never prepared its insert is
    // destroyed the same way as one that did.
    ~Database()
    {
        sqlite3_finalize(insert_);
        if (db_)
            sqlite3_close(db_);
    }

    bool open(const QString &path, Mode mode)
    {
        const QByteArray name = QFile::encodeName(path);
        const int flags = mode == Mode::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
        // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed and
        // cleared. Read mode has no CREATE flag, so a file that vanished since the existence check
        // makes the open fail rather than creating an empty database.
        if (sqlite3_open_v2(name.constData(), &db_, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        // When another connection holds the lock, a statement waits about 20 ms and then fails
        // with busy. The answer being written is then dropped.
        sqlite3_busy_timeout(db_, kBusyMs);
        // WAL: a write appends to the journal and readers never block it;
        // NORMAL: no flush to the disk at each answer (a power cut may
        // lose the last answers, never the file).
        if (!exec("PRAGMA synchronous = NORMAL") || !exec("PRAGMA journal_mode = WAL") || !exec(kSchema))
            return false;
        // isOpen depends on this statement. If any earlier step failed, db_ may stay open, but
        // insert_ remains null and every insert returns false.
        return sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) == SQLITE_OK;
    }

    bool exec(const char *sql)
    {
        // sqlite3_exec runs each statement of a string containing several, which kSchema needs
        // because it holds both the table and the index.
        return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // One statement with a number bound to ?1, run to its end.
    bool run(const char *sql, qint64 value)
    {
        sqlite3_stmt *s = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            return false;
        sqlite3_bind_int64(s, 1, value);
        // Any result other than SQLITE_DONE counts as failure, including a row.
        const bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
        return ok;
    }

    bool insert(const Answer &a, qint64 msecs)
    {
        if (!insert_)
            return false;
        sqlite3_bind_int64(insert_, 1, msecs);
        bindText(insert_, 2, a.window);
        bindText(insert_, 3, a.asked);
        bindText(insert_, 4, a.given);
        sqlite3_bind_int(insert_, 5, a.right ? 1 : 0);
        const bool ok = sqlite3_step(insert_) == SQLITE_DONE;
        // The prepared insert is reset and its bindings cleared after every step, so the next
        // answer starts clean. Each step outside BEGIN is its own short transaction.
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
        return ok;
    }

    QVector<LoggedAnswer> select(qint64 since) const
    {
        QVector<LoggedAnswer> out;
        sqlite3_stmt *s = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, kSelect, -1, &s, nullptr) != SQLITE_OK)
            return out;
        sqlite3_bind_int64(s, 1, since);
        // An error ends the loop just as the last row does, and the rows read so far are returned.
        while (sqlite3_step(s) == SQLITE_ROW) {
            LoggedAnswer row;
            row.msecs = sqlite3_column_int64(s, 0);
            row.answer.window = columnText(s, 1);
            row.answer.asked = columnText(s, 2);
            row.answer.given = columnText(s, 3);
            row.answer.right = sqlite3_column_int(s, 4) != 0;
            out.push_back(row);
        }
        sqlite3_finalize(s);
        return out;
    }

    QString journalMode() const
    {
        QString mode;
        sqlite3_stmt *s = nullptr;
        if (db_ && sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            mode = columnText(s, 0);
        // This also runs when prepare failed and s is still null, which sqlite3_finalize accepts.
        sqlite3_finalize(s);
        return mode;
    }

    bool isOpen() const { return insert_ != nullptr; }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *insert_ = nullptr;
};

SqliteProgressLog::SqliteProgressLog(const QString &path, Mode mode, qint64 nowMsecs)
    : db_(std::make_unique<Database>()), path_(path)
{
    // A negative time stands for the clock's current time and is used only for the cutoff of old
    // rows.
    if (nowMsecs < 0)
        nowMsecs = QDateTime::currentMSecsSinceEpoch();
    // In Read mode a missing file is never opened, so nothing is created. db_ stays unopened:
    // inserts fail and rows returns an empty list.
    if (mode == Mode::Read && !QFileInfo::exists(path))
        return;
    // The folder is created first because SQLITE_OPEN_CREATE makes the file but not missing
    // directories.
    if (mode == Mode::Write)
        QDir().mkpath(QFileInfo(path).absolutePath());
    if (!db_->open(path, mode)) {
        warnOnce("cannot be opened; answers are not kept");
        return;
    }
    // Example: opening at time T deletes every row with a time before T minus 400 days. A failure
    // here is reported, but the open log stays usable for inserts.
    if (mode == Mode::Write && !db_->run(kDropOld, nowMsecs - kKeepDays * kMsecsPerDay))
        warnOnce("cannot be written; answers are not kept");
}

SqliteProgressLog::~SqliteProgressLog() = default;

QString SqliteProgressLog::defaultPath()
{
    // XDG_DATA_HOME is used only when it holds an absolute path; an empty or relative value falls
    // back to ~/.local/share.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/zorbelle/progress.sqlite3");
}

bool SqliteProgressLog::isOpen() const { return db_->isOpen(); }

// The interface's record returns nothing, so the success flag from recordAt is dropped here and
// the warning is the only trace of a failure.
void SqliteProgressLog::record(const Answer &answer) { recordAt(answer, QDateTime::currentMSecsSinceEpoch()); }

bool SqliteProgressLog::recordAt(const Answer &answer, qint64 msecs)
{
    if (db_->insert(answer, msecs))
        return true;
    warnOnce("cannot be written; answers are not kept");
    return false;
}

QVector<LoggedAnswer> SqliteProgressLog::rows(qint64 sinceMsecs) const { return db_->select(sinceMsecs); }

bool SqliteProgressLog::clear()
{
    // The answers' bytes are overwritten, not only unlinked from the table,
    // and the journal is emptied.
    if (db_->isOpen() && db_->exec("PRAGMA secure_delete = ON") && db_->run(kClear, 0)) {
        // The TRUNCATE checkpoint copies the journal into the database and cuts the -wal file to
        // zero length. Its result is not checked, so clear reports success as soon as the delete
        // succeeded.
        db_->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        return true;
    }
    warnOnce("cannot be cleared");
    return false;
}

QString SqliteProgressLog::journalMode() const { return db_->journalMode(); }

void SqliteProgressLog::warnOnce(const char *what) const
{
    // Only the first problem is printed; later ones of any kind stay silent. warned_ is mutable so
    // that the const methods can also set it.
    if (warned_)
        return;
    warned_ = true;
    std::fprintf(stderr, "zorbelle: the progress log %s %s\n", qPrintable(path_), what);
}

} // namespace platform
