/*
 * Implements SettingsStore in a single SQLite file. Keys are rows of reg_keys linked by parent id
 * beneath two fixed root rows, and values are rows of reg_values keyed by key id and folded name.
 * The constructor opens the file through Database, which checks integrity and the schema version,
 * creates the layout in an empty file or migrates an older one, and decides whether writes are
 * allowed; a damaged file is renamed aside and a fresh one is opened. Lookups walk the key path
 * one component at a time through cached prepared statements. Statement wraps one use of a cached
 * statement, resets it afterwards and reports trouble codes to noteTrouble. Every change runs
 * through Database::transaction, which becomes a savepoint when an outer batch already holds a
 * transaction.
 */
#include "platform/store/sqlitesettingsstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace platform {

namespace {

// Keys form one tree; the two hives are its two root rows. Deleting a key
// cascades to its sub keys and values.
const char kSchema[] = R"(
CREATE TABLE IF NOT EXISTS reg_keys(
    id     INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES reg_keys(id) ON DELETE CASCADE,
    name   TEXT NOT NULL,
    fold   TEXT NOT NULL,
    UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS reg_values(
    key  INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    fold TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY(key, fold));
INSERT OR IGNORE INTO reg_keys(id, parent, name, fold) VALUES
    (1, NULL, 'HKEY_LOCAL_MACHINE', ''), (2, NULL, 'HKEY_CURRENT_USER', '');
)";

// This probe needs both root rows, and by naming each column it also checks that they all exist,
// because prepare fails when a column is missing.
const char kProbeKeys[] = "SELECT id, parent, name, fold FROM reg_keys WHERE id IN (1, 2) AND parent IS NULL";
// WHERE 0 returns no rows. Preparing it still fails if the table or any named column is missing,
// so the layout is tested without reading any data.
const char kProbeValues[] = "SELECT key, name, fold, type, data FROM reg_values WHERE 0";
// Zero schema objects means an empty database, which may be given the layout. Any other count
// means someone else's file.
const char kCountTables[] = "SELECT count(*) FROM sqlite_schema";
const char kFindChild[] = "SELECT id FROM reg_keys WHERE parent = ?1 AND fold = ?2";
const char kInsertKey[] = "INSERT INTO reg_keys(parent, name, fold) VALUES(?1, ?2, ?3)";
const char kQueryValue[] = "SELECT type, data FROM reg_values WHERE key = ?1 AND fold = ?2";
// On conflict only the type and data change. The name keeps its first spelling and the row keeps
// its rowid, so kValueNames still lists it in creation order.
const char kSetValue[] = "INSERT INTO reg_values(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data";
const char kDeleteValue[] = "DELETE FROM reg_values WHERE key = ?1 AND fold = ?2";
// parent IS NOT NULL keeps the two root rows from being deleted; for a root, the statement simply
// changes no rows.
const char kDeleteKey[] = "DELETE FROM reg_keys WHERE id = ?1 AND parent IS NOT NULL";
const char kValueNames[] = "SELECT name FROM reg_values WHERE key = ?1 ORDER BY rowid";
const char kSubKeys[] = "SELECT name FROM reg_keys WHERE parent = ?1 ORDER BY id";

// Steps that bring a layout to the next version, indexed by the version
// they start from. Version 0 is the layout from before it carried a
// number: the same tables, so its step only stamps the number.
constexpr const char *kMigrations[SqliteSettingsStore::kSchemaVersion] = {
    "",
};

// These are the ids that kSchema gives the two root rows.
qint64 rootId(Hive hive) { return hive == Hive::Machine ? 1 : 2; }

// Result codes that mean the store cannot be used, as opposed to an answer
// (no row, a constraint).
bool isTrouble(int code)
{
    // The mask turns an extended result code into its primary code, so a read error with extended
    // detail still counts as SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

// Where statements report a result code that means trouble.
class TroubleSink {
public:
    virtual void note(int code) = 0;

protected:
    // The protected non-virtual destructor means a sink is never deleted through a TroubleSink
    // pointer.
    ~TroubleSink() = default;
};

// One use of a cached prepared statement; leaves it reset for the next use.
class Statement {
public:
    Statement(sqlite3_stmt *s, TroubleSink *sink) : s_(s), sink_(sink) {}
    ~Statement()
    {
        // Resetting returns the cached statement to its start, and clearing the bindings keeps a
        // parameter left from this use out of the next one.
        if (s_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool valid() const { return s_ != nullptr; }
    void bind(int i, qint64 v) { sqlite3_bind_int64(s_, i, v); }
    void bind(int i, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(s_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int i, const QByteArray &bytes)
    {
        // A zero-length blob, rather than NULL, keeps an empty value within the NOT NULL
        // constraint on data.
        if (bytes.isEmpty())
            sqlite3_bind_zeroblob(s_, i, 0); // a null pointer would bind NULL
        else
            sqlite3_bind_blob(s_, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    int step()
    {
        // A missing statement yields SQLITE_MISUSE, which isTrouble ignores, so row() and done()
        // are false without any trouble being noted.
        if (!s_)
            return SQLITE_MISUSE;
        const int code = sqlite3_step(s_);
        // Only codes that mean the store cannot be used are reported. A constraint failure or a
        // missing row is returned without being noted.
        if (isTrouble(code) && sink_)
            sink_->note(code);
        return code;
    }
    bool row() { return step() == SQLITE_ROW; }
    bool done() { return step() == SQLITE_DONE; }
    qint64 int64(int col) const { return sqlite3_column_int64(s_, col); }
    QString text(int col) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s_, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(s_, col));
    }
    QByteArray blob(int col) const
    {
        const void *p = sqlite3_column_blob(s_, col);
        const int n = sqlite3_column_bytes(s_, col);
        // SQLite returns a null pointer for an empty blob, which becomes an empty array.
        return p ? QByteArray(static_cast<const char *>(p), n) : QByteArray();
    }

private:
    sqlite3_stmt *s_;
    TroubleSink *sink_;
};

bool hasWriteBits(const QString &path)
{
    // Any write bit for owner, group or others counts; this looks at the permission bits, not at
    // who is running the program.
    return QFileInfo(path).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
}

} // namespace

class SqliteSettingsStore::Database final : public TroubleSink {
public:
    enum class Opened { Ok, Later, Damaged, Unavailable };

    // owner_ is only used to forward trouble codes. The store owns this Database through db_, so
    // the reference lives as long as it does.
    explicit Database(const SqliteSettingsStore &owner) : owner_(owner) {}
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database()
    {
        // The cached statements are finalized before the close, because sqlite3_close refuses to
        // close a connection that still has unfinalized statements.
        for (auto &[sql, s] : cache_)
            sqlite3_finalize(s);
        if (db_)
            sqlite3_close(db_);
    }

    Opened open(const QString &path)
    {
        // A store (or its folder) without write permission is honoured as
        // read-only, whoever runs the program.
        const bool fileExists = QFileInfo::exists(path);
        // The store is read-only when an existing file has no write bits, or when its folder has
        // none, even if the file itself is writable.
        const bool readOnlyMark =
            (fileExists && !hasWriteBits(path)) || !hasWriteBits(QFileInfo(path).absolutePath());
        const QByteArray name = QFile::encodeName(path);
        const int flags = readOnlyMark ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        // A failed open is noted as trouble and leaves db_ null, so every later lookup answers
        // absent.
        if (const int code = sqlite3_open_v2(name.constData(), &db_, flags, nullptr); code != SQLITE_OK) {
            note(code);
            sqlite3_close(db_);
            db_ = nullptr;
            return Opened::Unavailable;
        }
        // Waits up to two seconds for another connection's lock before a statement fails with
        // busy.
        sqlite3_busy_timeout(db_, 2000);
        // SQLite enforces foreign keys only on connections where this is switched on, and the ON
        // DELETE CASCADE of the schema depends on it.
        sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        // sqlite3_db_readonly also catches a file that was opened read-only despite the flags
        // asked for.
        writable_ = !readOnlyMark && sqlite3_db_readonly(db_, "main") == 0;

        // The integrity check runs before the schema is read, so a damaged file is reported as
        // Damaged and moved aside rather than half read.
        const Opened check = quickCheck();
        if (check != Opened::Ok)
            return check;
        const std::optional<int> version = userVersion();
        if (!version)
            return Opened::Unavailable;
        if (*version > kSchemaVersion) {
            // A later program's layout: read what this one understands,
            // change nothing, and keep the file where it is.
            writable_ = false;
            return Opened::Later;
        }
        if (probeSchema()) {
            // A failed migration leaves the file readable in its old layout, with writes refused.
            if (*version < kSchemaVersion && writable_ && !migrate(*version))
                writable_ = false;
            return logAhead();
        }
        // Not our layout: an empty database gets it, anything else is foreign.
        Statement count = prepare(kCountTables);
        // A failed prepare or step also ends up as Damaged here.
        if (!count.row())
            return Opened::Damaged;
        // Anything already in the file means it is not this layout. Damaged makes the constructor
        // move the file aside.
        if (count.int64(0) != 0)
            return Opened::Damaged;
        // Creating the layout and stamping the version happen in one transaction. If it is cut
        // short, the file stays empty and the next open takes the same path again.
        if (writable_ && !transaction([&] { return exec(kSchema) && stampVersion(kSchemaVersion); }))
            writable_ = false;
        return logAhead();
    }

    // A commit appends to the write-ahead log, which is synced only at its
    // checkpoints: a committed change survives a crash of the program (not
    // a power cut), and a write costs no sync of its own.
    Opened logAhead()
    {
        // WAL and NORMAL are set only on writable stores, and their results are ignored.
        if (writable_) {
            // Without it (another program holds the file) the store works as before.
            sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        }
        return Opened::Ok;
    }

    void note(int code) override { owner_.noteTrouble(code); }

    Statement prepare(const char *sql) { return Statement(statement(sql), this); }

    bool writable() const { return db_ && writable_; }
    // sqlite3_changes counts the rows changed by the most recent statement. The delete methods use
    // it to tell an absent entry from a removed one.
    int changes() const { return db_ ? sqlite3_changes(db_) : 0; }

    std::optional<qint64> findKey(Hive hive, const QString &key)
    {
        if (!db_)
            return std::nullopt;
        // An empty path never enters the loop and resolves to the hive's root id.
        qint64 id = rootId(hive);
        for (const QString &part : splitKeyPath(key)) {
            Statement s = prepare(kFindChild);
            if (!s.valid())
                return std::nullopt;
            s.bind(1, id);
            s.bind(2, foldName(part));
            // A missing component and a failed step both end the walk with nothing.
            if (!s.row())
                return std::nullopt;
            id = s.int64(0);
        }
        return id;
    }

    // Within a transaction: the key's id, creating it and its parents.
    std::optional<qint64> ensureKey(Hive hive, const QString &key)
    {
        qint64 id = rootId(hive);
        for (const QString &part : splitKeyPath(key)) {
            const QString fold = foldName(part);
            {
                Statement s = prepare(kFindChild);
                s.bind(1, id);
                s.bind(2, fold);
                if (s.row()) {
                    id = s.int64(0);
                    continue;
                }
            }
            // The lookup's Statement went out of scope at the closing brace above, so it is reset
            // before the insert runs.
            Statement insert = prepare(kInsertKey);
            insert.bind(1, id);
            insert.bind(2, part);
            insert.bind(3, fold);
            if (!insert.done())
                return std::nullopt;
            // The new row's id becomes the parent for the next component of the path.
            id = sqlite3_last_insert_rowid(db_);
        }
        return id;
    }

    // Runs `work` as one transaction: all of it is kept, or none. Inside a
    // batch it is a savepoint of the batch's transaction.
    template<typename F>
    bool transaction(F work)
    {
        // A read-only store refuses every change here, before any SQL is run.
        if (!writable())
            return false;
        if (batchDepth_ > 0) {
            // Savepoints stack, so a transaction inside a batch opens its own "write" savepoint,
            // and ROLLBACK TO reaches only the innermost one of that name.
            if (!exec("SAVEPOINT write"))
                return false;
            if (work() && exec("RELEASE write"))
                return true;
            // ROLLBACK TO undoes the work but keeps the savepoint open, so the RELEASE that
            // follows is needed to remove it. The batch's outer transaction goes on.
            sqlite3_exec(db_, "ROLLBACK TO write", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE write", nullptr, nullptr, nullptr);
            return false;
        }
        // BEGIN IMMEDIATE takes the write lock at once, so a busy store fails here, after the
        // two-second wait, instead of partway through the work.
        if (!exec("BEGIN IMMEDIATE"))
            return false;
        if (work() && exec("COMMIT"))
            return true;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    // The writes of `work` in one transaction (batches may nest). When the
    // transaction cannot begin, the writes are made one by one.
    bool batch(const std::function<void()> &work)
    {
        // A nested batch, a read-only store, or a BEGIN that failed runs the work directly, so
        // each write inside is its own transaction.
        if (batchDepth_ > 0 || !writable() || !exec("BEGIN IMMEDIATE")) {
            work();
            // Example: a nested batch or a read-only store returns true; a writable store whose
            // BEGIN failed returns false, even though its writes were attempted one by one.
            return batchDepth_ > 0 || !writable();
        }
        ++batchDepth_;
        // Inside the batch, a failed write has already been rolled back to its own savepoint, and
        // the COMMIT keeps the others.
        work();
        --batchDepth_;
        if (exec("COMMIT"))
            return true;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    // Runs SQL without results; trouble is noted.
    bool exec(const char *sql)
    {
        const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (isTrouble(code))
            note(code);
        return code == SQLITE_OK;
    }

    sqlite3_stmt *statement(const char *sql)
    {
        if (!db_)
            return nullptr;
        // The cache is keyed by the address of the SQL string, not by its text, so each constant
        // shares one entry.
        auto it = cache_.find(sql);
        if (it != cache_.end())
            return it->second;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            return nullptr; // not cached: the schema may appear later
        }
        cache_.emplace(sql, s);
        return s;
    }

    QStringList names(const char *sql, std::optional<qint64> key)
    {
        QStringList out;
        if (!key)
            return out;
        Statement s = prepare(sql);
        if (!s.valid())
            return out;
        s.bind(1, *key);
        // The loop stops at the last row or at an error, and the names read so far are returned.
        while (s.row())
            out << s.text(0);
        return out;
    }

private:
    std::optional<int> userVersion()
    {
        Statement s = prepare("PRAGMA user_version");
        if (!s.row())
            return std::nullopt;
        return int(s.int64(0));
    }

    bool stampVersion(int version)
    {
        // The version number is written into the SQL text itself.
        return exec(QByteArray("PRAGMA user_version = " + QByteArray::number(version)).constData());
    }

    // Brings an older layout to this program's, all steps in one transaction.
    bool migrate(int from)
    {
        return transaction([&] {
            // std::max guards against a negative stored version. Each step runs in turn, and only
            // when all succeed is the new version stamped; an empty step runs nothing.
            for (int v = std::max(from, 0); v < kSchemaVersion; ++v)
                if (!exec(kMigrations[v]))
                    return false;
            return stampVersion(kSchemaVersion);
        });
    }

    Opened quickCheck()
    {
        sqlite3_stmt *s = nullptr;
        const int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr);
        Opened result = Opened::Ok;
        if (rc != SQLITE_OK) {
            // A prepare that finds the file is not a database, or is corrupt, gives Damaged
            // without noting trouble, since the file is then moved aside. Any other failure is
            // noted.
            result = (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) ? Opened::Damaged : Opened::Unavailable;
            if (result == Opened::Unavailable)
                note(rc);
        } else {
            const int step = sqlite3_step(s);
            if (step == SQLITE_ROW) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
                // An intact file returns a single row reading "ok"; any other text means damage
                // was found.
                if (!text || qstrcmp(text, "ok") != 0)
                    result = Opened::Damaged;
            } else if (step == SQLITE_NOTADB || step == SQLITE_CORRUPT) {
                result = Opened::Damaged;
            } else if (step != SQLITE_DONE) {
                result = Opened::Unavailable;
                note(step);
            }
        }
        sqlite3_finalize(s);
        return result;
    }

    bool probeSchema()
    {
        Statement keys = prepare(kProbeKeys);
        Statement values = prepare(kProbeValues);
        if (!keys.valid() || !values.valid())
            return false;
        int roots = 0;
        while (keys.row())
            ++roots;
        // Exactly two root rows are required. values.step must be DONE, which its WHERE 0 gives
        // whenever the statement could be prepared.
        return roots == 2 && values.step() == SQLITE_DONE;
    }

    const SqliteSettingsStore &owner_;
    sqlite3 *db_ = nullptr;
    bool writable_ = false;
    int batchDepth_ = 0;
    // The prepared statements, keyed by SQL address and finalized in the destructor.
    std::unordered_map<const char *, sqlite3_stmt *> cache_;
};

namespace {

// Moves a damaged database (and the journal or log left beside it) out of the way.
QString setAside(const QString &path)
{
    // The stamp is in UTC. When a file of that name already exists, "-2", "-3" and so on are
    // appended until the name is free.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target))
        return QString();
    // Side files found next to the database get the same new name with their suffix; a failed
    // rename of one of them is ignored.
    for (const QString &side : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + side))
            QFile::rename(path + side, target + side);
    return target;
}

void warn(const QString &text)
{
    std::fprintf(stderr, "zorbelle: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

// closeAtEnd_ is given a callback that resets db_, which closes the database.
SqliteSettingsStore::SqliteSettingsStore(const QString &path, TroubleWarning warning)
    : path_(path), closeAtEnd_(EndStage::Store, [this] { db_.reset(); }),
      printTrouble_(warning == TroubleWarning::Print)
{
    // The folder is made first because SQLite does not create directories, and so that the
    // folder's permission bits can be checked.
    QDir().mkpath(QFileInfo(path).absolutePath());
    db_ = std::make_unique<Database>(*this);
    auto opened = db_->open(path);
    if (opened == Database::Opened::Damaged) {
        // Replacing db_ destroys the old Database, which closes the file before it is renamed.
        db_ = std::make_unique<Database>(*this); // closes the damaged file first
        setAside_ = setAside(path);
        if (setAside_.isEmpty()) {
            warn(QStringLiteral("the settings store %1 is damaged and cannot be moved aside; "
                                "settings will not be kept").arg(path));
            // A Database that was never opened has a null db_: lookups answer absent and
            // writable() is false.
            db_ = std::make_unique<Database>(*this); // serves nothing, refuses writes
            return;
        }
        warn(QStringLiteral("the settings store %1 was damaged; it was moved to %2 and a fresh store is used")
                 .arg(path, setAside_));
        // The second open runs on the now missing path, so it normally creates a fresh, empty
        // store.
        opened = db_->open(path);
    }
    if (opened == Database::Opened::Later)
        warn(QStringLiteral("the settings store %1 was written by a later version; "
                            "its settings are read but not changed").arg(path));
    else if (opened != Database::Opened::Ok)
        db_ = std::make_unique<Database>(*this);
}

void SqliteSettingsStore::noteTrouble(int code) const
{
    // Only the first trouble is kept and printed; later ones are ignored.
    if (trouble_ != StoreTrouble::None)
        return;
    const int primary = code & 0xff;
    trouble_ = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? StoreTrouble::Busy : StoreTrouble::Failed;
    // sqlite3_errstr gives the generic text for the code, not the connection's detailed message.
    troubleText_ = QString::fromUtf8(sqlite3_errstr(code));
    if (!printTrouble_)
        return;
    if (trouble_ == StoreTrouble::Busy)
        warn(QStringLiteral("the settings are busy: %1 is locked by another program (%2)").arg(path_, troubleText_));
    else
        warn(QStringLiteral("the settings store %1 cannot be used: %2").arg(path_, troubleText_));
}

StoreTrouble SqliteSettingsStore::trouble() const { return trouble_; }
bool SqliteSettingsStore::batch(const std::function<void()> &work) { return db_->batch(work); }
QString SqliteSettingsStore::troubleText() const { return troubleText_; }

SqliteSettingsStore::~SqliteSettingsStore() = default;

QString SqliteSettingsStore::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/zorbelle/registry.sqlite3");
}

QString SqliteSettingsStore::path() const { return path_; }
bool SqliteSettingsStore::writable() const { return db_->writable(); }
QString SqliteSettingsStore::setAsidePath() const { return setAside_; }

bool SqliteSettingsStore::keyExists(Hive hive, const QString &key) const
{
    return db_->findKey(hive, key).has_value();
}

bool SqliteSettingsStore::createKey(Hive hive, const QString &key)
{
    // Names that are too long are refused before any transaction begins. An empty path resolves to
    // the root and succeeds.
    return keyPathFits(key) && db_->transaction([&] { return db_->ensureKey(hive, key).has_value(); });
}

std::optional<RegValue> SqliteSettingsStore::query(Hive hive, const QString &key, const QString &name) const
{
    const auto id = db_->findKey(hive, key);
    if (!id)
        return std::nullopt;
    Statement s = db_->prepare(kQueryValue);
    if (!s.valid())
        return std::nullopt;
    s.bind(1, *id);
    s.bind(2, foldName(name));
    if (!s.row())
        return std::nullopt;
    // The stored integer is cast back to RegType as it is, even when it matches none of the listed
    // types.
    return RegValue{static_cast<RegType>(quint32(s.int64(0))), s.blob(1)};
}

bool SqliteSettingsStore::setValue(Hive hive, const QString &key, const QString &name, const RegValue &value)
{
    return keyPathFits(key) && valueNameFits(name) && db_->transaction([&] {
        const auto id = db_->ensureKey(hive, key);
        if (!id)
            return false;
        Statement s = db_->prepare(kSetValue);
        s.bind(1, *id);
        s.bind(2, name);
        s.bind(3, foldName(name));
        // The type is widened through its unsigned 32-bit value, so every RegType value fits in
        // the INTEGER column and reads back unchanged.
        s.bind(4, qint64(static_cast<quint32>(value.type)));
        s.bindBlob(5, value.data);
        return s.done();
    });
}

bool SqliteSettingsStore::deleteValue(Hive hive, const QString &key, const QString &name)
{
    return db_->transaction([&] {
        const auto id = db_->findKey(hive, key);
        if (!id)
            return false;
        Statement s = db_->prepare(kDeleteValue);
        s.bind(1, *id);
        s.bind(2, foldName(name));
        // No changed rows means the value was absent. Returning false then ends the transaction
        // with a rollback that has nothing to undo.
        return s.done() && db_->changes() > 0;
    });
}

bool SqliteSettingsStore::deleteKey(Hive hive, const QString &key)
{
    return db_->transaction([&] {
        const auto id = db_->findKey(hive, key);
        if (!id)
            return false;
        Statement s = db_->prepare(kDeleteKey);
        s.bind(1, *id);
        // For an empty path findKey returns the root id, which kDeleteKey never matches, so
        // deleting a root returns false.
        return s.done() && db_->changes() > 0; // hive roots are never deleted
    });
}

QStringList SqliteSettingsStore::valueNames(Hive hive, const QString &key) const
{
    // A missing key gives an empty list, the same as a key with no values.
    return db_->names(kValueNames, db_->findKey(hive, key));
}

QStringList SqliteSettingsStore::subKeys(Hive hive, const QString &key) const
{
    return db_->names(kSubKeys, db_->findKey(hive, key));
}

} // namespace platform
