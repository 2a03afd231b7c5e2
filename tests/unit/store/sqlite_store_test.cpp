// The SQLite store's own duties: where it lives, keeping values across runs,
// setting a damaged file aside, and serving reads when it cannot be written.
#include "platform/store/sqlitesettingsstore.h"
#include "lockholder.h"
#include "support/capturestderr.h"
#include "qtprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

using testing_support::captureStderr;

// Opens or creates a store at `path`, writes one Machine and one User string, and closes it when
// `s` goes out of scope.
void fillStore(const QString &path)
{
    SqliteSettingsStore s(path);
    ASSERT_TRUE(s.writeString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon", "False"));
    ASSERT_TRUE(s.writeString(Hive::User, "Control Panel\\Appearance", "Current", "Windows Standard (large)"));
}

// The layout version kept in the database header (big-endian, offset 60).
constexpr qint64 kUserVersionOffset = 60;

// Reads the four bytes at the version offset as a big-endian number. It returns −1 when the file
// cannot be opened or is too short.
qint32 headerVersion(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(kUserVersionOffset))
        return -1;
    const QByteArray b = f.read(4);
    return b.size() == 4 ? qFromBigEndian<qint32>(b.constData()) : -1;
}

// Overwrites the version bytes in place, without going through the store, so a test can pretend
// the file came from another layout.
void setHeaderVersion(const QString &path, qint32 version)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(kUserVersionOffset));
    char b[4];
    qToBigEndian(version, b);
    ASSERT_EQ(f.write(b, 4), 4);
}

// `path` lies in the temporary folder and does not exist until a store or a test creates it.
class SqliteStore : public ::testing::Test {
protected:
    // Tests take write rights from the folder or the file. gtest runs `TearDown` before the
    // members are destroyed, so the rights are back before `QTemporaryDir` tries to remove the
    // folder.
    void TearDown() override
    {
        // Give the folder back its rights so that it can be removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    QTemporaryDir dir;
    QString path = dir.filePath("registry.sqlite3");
};

} // namespace

TEST_F(SqliteStore, DefaultPathFollowsXdgDataHomeAndTheFolderIsMadeOnFirstUse)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.filePath("xdg").toUtf8());
    // The default is `$XDG_DATA_HOME/zorbelle/registry.sqlite3`. The `xdg` folder does not exist
    // yet; the first write makes it.
    const QString p = SqliteSettingsStore::defaultPath();
    EXPECT_EQ(p, dir.filePath("xdg/zorbelle/registry.sqlite3"));
    {
        SqliteSettingsStore s(p);
        EXPECT_TRUE(s.writable());
        EXPECT_TRUE(s.writeString(Hive::Machine, "K", "v", "1"));
    }
    EXPECT_TRUE(QFile::exists(p));
    // A relative `XDG_DATA_HOME` is ignored and the default falls back to `~/.local/share`.
    qputenv("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(SqliteSettingsStore::defaultPath(), QDir::homePath() + "/.local/share/zorbelle/registry.sqlite3");
    qputenv("XDG_DATA_HOME", saved);
}

TEST_F(SqliteStore, ValuesSurviveTheNextRunAndAnAbruptExit)
{
    fillStore(path);
    // The child writes and then leaves with `_exit`, skipping destructors and close. The value
    // must therefore be on disk once `writeString` has returned true.
    const pid_t child = fork();
    if (child == 0) {
        SqliteSettingsStore s(path);
        const bool ok = s.writeString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\font", "font", "Arial");
        _exit(ok ? 0 : 1); // no destructor, no close
    }
    int status = -1;
    waitpid(child, &status, 0);
    // `status` is 0 only if the child exited normally with code 0, that is, if its write returned
    // true.
    ASSERT_EQ(status, 0);

    SqliteSettingsStore s(path);
    // The key is given in another case than it was written in, and is still found.
    EXPECT_EQ(s.readString(Hive::Machine, "software\\kestrune\\oxel\\music", "musicon"), QString("False"));
    EXPECT_EQ(s.readString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\font", "font"), QString("Arial"));
    // An abrupt exit must not make the next open take the file for damaged.
    EXPECT_TRUE(s.setAsidePath().isEmpty());
}

TEST_F(SqliteStore, DamagedFilesAreSetAsideOnceAndAFreshStoreServes)
{
    // Not a database at all; a database whose pages were overwritten; a
    // database of something else.
    const std::function<void()> damage[] = {
        [&] {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("these are not the settings you are looking for\n");
        },
        [&] {
            fillStore(path);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Overwrites every byte after the first 4096 with a filler byte, keeping the start of
            // the file intact.
            ASSERT_GT(f.size(), 4096);
            f.seek(4096);
            f.write(QByteArray(f.size() - 4096, '\x5a'));
        },
        [&] {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromBase64("U1FMaXRlIGZvcm1hdCAzAA==")); // header only
            // Pads the file to 100 bytes: the 16 written above plus 84 filler bytes.
            f.write(QByteArray(100 - 16, '\xff'));
        },
    };
    for (std::size_t i = 0; i < std::size(damage); ++i) {
        SCOPED_TRACE(i);
        // Removes every file in the folder, including anything left beside the store by the
        // previous round, so each kind of damage starts alone.
        for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        damage[i]();
        // A copy of the damaged bytes taken before opening, so the set-aside file can be compared
        // with it byte for byte.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        std::unique_ptr<SqliteSettingsStore> s;
        const QString warning = captureStderr([&] { s = std::make_unique<SqliteSettingsStore>(path); });
        ASSERT_FALSE(s->setAsidePath().isEmpty());
        EXPECT_TRUE(s->setAsidePath().startsWith(path + ".corrupt-")) << str(s->setAsidePath());
        // The warning appears exactly once and names the set-aside file.
        EXPECT_EQ(warning.count("damaged"), 1) << str(warning);
        EXPECT_TRUE(warning.contains(s->setAsidePath()));
        QFile kept(s->setAsidePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before) << "the damaged file is kept as it was";

        // The fresh store is writable and empty: the old value is not carried over.
        EXPECT_TRUE(s->writable());
        EXPECT_FALSE(s->query(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon"));
        EXPECT_TRUE(s->writeString(Hive::Machine, "K", "v", "fresh"));
        s.reset();
        // Reopening must print nothing, so the fresh file is not mistaken for damaged, and the
        // value written into it persists.
        const QString again = captureStderr([&] { s = std::make_unique<SqliteSettingsStore>(path); });
        EXPECT_TRUE(again.isEmpty()) << str(again);
        EXPECT_EQ(s->readString(Hive::Machine, "K", "v"), QString("fresh"));
    }
}

TEST_F(SqliteStore, AnUnwritableStoreServesItsValuesAndRefusesChanges)
{
    fillStore(path);
    const struct {
        const char *what;
        QString target;
        QFile::Permissions permissions;
    } cases[] = {
        {"read-only file", path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther},
        {"read-only folder", dir.path(), QFile::ReadOwner | QFile::ExeOwner},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::setPermissions(c.target, c.permissions));
        {
            SqliteSettingsStore s(path);
            EXPECT_FALSE(s.writable());
            EXPECT_EQ(s.readString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon"), QString("False"));
            EXPECT_EQ(s.readString(Hive::User, "Control Panel\\Appearance", "Current"),
                      QString("Windows Standard (large)"));
            EXPECT_FALSE(s.writeString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon", "True"));
            EXPECT_FALSE(s.writeString(Hive::Machine, "New\\Key", "v", "x"));
            EXPECT_FALSE(s.createKey(Hive::Machine, "Other"));
            EXPECT_FALSE(s.deleteKey(Hive::Machine, "SOFTWARE"));
            EXPECT_FALSE(s.keyExists(Hive::Machine, "New"));
            EXPECT_EQ(s.readString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon"), QString("False"));
        }
        ASSERT_TRUE(QFile::setPermissions(c.target, c.target == path
                                                        ? QFile::ReadOwner | QFile::WriteOwner
                                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    SqliteSettingsStore s(path);
    EXPECT_TRUE(s.writable());
    EXPECT_EQ(s.readString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon"), QString("False"));
}

TEST_F(SqliteStore, AStoreThatCannotBeCreatedServesNothing)
{
    // The folder is read-only before any database exists, so no file can be made. Nothing is
    // served, and the root has no subkeys.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    SqliteSettingsStore s(path);
    EXPECT_FALSE(s.writable());
    EXPECT_FALSE(s.writeString(Hive::Machine, "K", "v", "1"));
    EXPECT_FALSE(s.query(Hive::Machine, "K", "v"));
    EXPECT_TRUE(s.subKeys(Hive::Machine, "").isEmpty());
}

TEST_F(SqliteStore, AStoreThatCannotBeUsedSaysSoOnceNamingTheFileAndTheError)
{
    const struct {
        const char *what;
        std::function<void()> prepare;
        StoreTrouble trouble;
        const char *words;
    } cases[] = {
        {"locked by another program", [&] { fillStore(path); }, StoreTrouble::Busy, "busy"},
        {"cannot be opened",
         [&] {
             ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
         },
         StoreTrouble::Failed, "unable to open"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts with a writable folder and no store file.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(path);
        c.prepare();
        std::unique_ptr<LockHolder> other;
        // The lock is taken after `prepare` so that the file it locks already exists.
        if (c.trouble == StoreTrouble::Busy) {
            other = std::make_unique<LockHolder>(path);
            ASSERT_TRUE(other->locked());
        }
        std::unique_ptr<SqliteSettingsStore> s;
        // A read and a write follow the failed open. All three together must produce a single
        // stderr line naming the file, the kind of trouble and `troubleText()`.
        QString warning = captureStderr([&] {
            s = std::make_unique<SqliteSettingsStore>(path);
            s->readString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon");
            s->writeString(Hive::Machine, "K", "v", "1");
        });
        EXPECT_EQ(s->trouble(), c.trouble);
        EXPECT_EQ(warning.count('\n'), 1) << str(warning);
        EXPECT_TRUE(warning.contains(path)) << str(warning);
        EXPECT_TRUE(warning.contains(c.words)) << str(warning);
        EXPECT_TRUE(warning.contains(s->troubleText())) << str(warning);
        EXPECT_TRUE(s->setAsidePath().isEmpty()) << "a busy or unreachable store is not damaged";
        s.reset();
        other.reset();
        // Neither trouble may leave a file set aside as damaged.
        EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Files).join(' ').contains("corrupt"));
    }
    // Once free again, the store answers as before.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With the folder writable again and no lock held, a newly filled store opens with no trouble.
    fillStore(path);
    SqliteSettingsStore s(path);
    EXPECT_EQ(s.trouble(), StoreTrouble::None);
    EXPECT_EQ(s.readString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon"), QString("False"));
}

TEST_F(SqliteStore, TheLayoutCarriesAVersionOlderOnesAreMigratedLaterOnesKept)
{
    fillStore(path);
    // A newly created store has `kSchemaVersion` written into its header.
    EXPECT_EQ(headerVersion(path), SqliteSettingsStore::kSchemaVersion) << "a new store is stamped";

    const struct {
        const char *what;
        qint32 stamped;
        qint32 after; // the version found once the store has been opened
        bool writable;
    } cases[] = {
        {"from before the layout had a number", 0, SqliteSettingsStore::kSchemaVersion, true},
        {"this layout", SqliteSettingsStore::kSchemaVersion, SqliteSettingsStore::kSchemaVersion, true},
        {"a later program's layout", SqliteSettingsStore::kSchemaVersion + 7, SqliteSettingsStore::kSchemaVersion + 7,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case stamps the same file afresh between opens; the file is never rebuilt.
        setHeaderVersion(path, c.stamped);
        std::unique_ptr<SqliteSettingsStore> s;
        const QString warning = captureStderr([&] { s = std::make_unique<SqliteSettingsStore>(path); });
        EXPECT_TRUE(s->setAsidePath().isEmpty()) << "never set aside";
        EXPECT_EQ(s->writable(), c.writable);
        EXPECT_EQ(s->readString(Hive::Machine, "SOFTWARE\\Kestrune\\Oxel\\music", "musicon"), QString("False"));
        EXPECT_EQ(s->writeString(Hive::Machine, "K", "v", c.what), c.writable);
        // A warning is printed only in the case where the store cannot be written.
        EXPECT_EQ(warning.isEmpty(), c.writable) << str(warning);
        s.reset();
        // Read after the store is closed: a version-0 file has been raised to the current version,
        // and a later version is still there.
        EXPECT_EQ(headerVersion(path), c.after);
    }
}

// Writes in a batch are one transaction: another program sees none of them
// until the batch ends, then all; a write refused inside changes nothing of
// the others. The log is written ahead, beside the file.
TEST_F(SqliteStore, ABatchOfWritesIsOneTransactionAndEachWriteStaysWhole)
{
    SqliteSettingsStore store(path);
    // A second store on the same file plays the part of another program.
    SqliteSettingsStore other(path);
    const QString key = "SOFTWARE\\Kestrune\\Oxel\\startup";
    bool unseenInside = false;
    EXPECT_TRUE(store.batch([&] {
        EXPECT_TRUE(store.writeString(Hive::Machine, key, "message", "True"));
        // Deleting an absent value inside the batch returns false. The batch as a whole still
        // succeeds and keeps the other writes.
        EXPECT_FALSE(store.deleteValue(Hive::Machine, key, "absent"));
        EXPECT_TRUE(store.writeString(Hive::Machine, key, "voice", "True"));
        EXPECT_EQ(store.readString(Hive::Machine, key, "message"), QString("True")) << "the batch reads its own writes";
        // Checked from inside the batch: the other connection must not yet see the first write.
        unseenInside = !other.readString(Hive::Machine, key, "message").has_value();
    }));
    EXPECT_TRUE(unseenInside) << "written in one transaction, committed once";
    EXPECT_EQ(other.readString(Hive::Machine, key, "message"), QString("True"));
    EXPECT_EQ(other.readString(Hive::Machine, key, "voice"), QString("True"));
    // The write-ahead log file sits beside the store, named after it with `-wal`.
    EXPECT_TRUE(QFile::exists(path + "-wal"));
}
