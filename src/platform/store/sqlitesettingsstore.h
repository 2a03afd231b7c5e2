#pragma once
// The settings store kept in an SQLite database file: two hives, keys as a
// tree, typed values. Each change is one transaction, so a crash leaves
// either the old or the new value. A damaged file is set aside and a fresh
// store is used; a store that cannot be written still serves what it holds.
// A store that cannot be used at all (locked by another program past the
// wait, an I/O error, a file that cannot be opened) says so once on stderr.
// The layout carries a version number: an older one is migrated, a later
// one is read as far as it is understood and never changed or set aside.

#include "platform/core/runend.h"
#include "platform/store/settingsstore.h"

#include <memory>

namespace platform {

class SqliteSettingsStore final : public SettingsStore {
public:
    // The version of the layout this program writes.
    static constexpr int kSchemaVersion = 1;

    // Trouble is printed on stderr once, unless the caller reports it itself.
    enum class TroubleWarning { Print, Quiet };

    // Opens (or creates, with its folder) the database at `path`.
    explicit SqliteSettingsStore(const QString &path, TroubleWarning warning = TroubleWarning::Print);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore &) = delete;
    SqliteSettingsStore &operator=(const SqliteSettingsStore &) = delete;

    // $XDG_DATA_HOME/zorbelle/registry.sqlite3, or under ~/.local/share
    // when XDG_DATA_HOME is unset or not an absolute path.
    static QString defaultPath();

    QString path() const;
    // False when the store only serves reads (read-only file or folder, or
    // no database could be opened at all).
    bool writable() const;
    // Where a damaged database file was moved at opening; empty if none was.
    QString setAsidePath() const;

    bool keyExists(Hive hive, const QString &key) const override;
    bool createKey(Hive hive, const QString &key) override;
    std::optional<RegValue> query(Hive hive, const QString &key, const QString &name) const override;
    bool setValue(Hive hive, const QString &key, const QString &name, const RegValue &value) override;
    bool deleteValue(Hive hive, const QString &key, const QString &name) override;
    bool deleteKey(Hive hive, const QString &key) override;
    QStringList valueNames(Hive hive, const QString &key) const override;
    QStringList subKeys(Hive hive, const QString &key) const override;
    StoreTrouble trouble() const override;
    bool batch(const std::function<void()> &work) override;
    // The database's words for the trouble ("database is locked"); empty when none.
    QString troubleText() const;

private:
    class Database;
    void noteTrouble(int code) const;

    std::unique_ptr<Database> db_;
    QString path_;
    QString setAside_;
    // A run ended from outside closes the database last.
    EndStep closeAtEnd_;
    bool printTrouble_ = true;
    mutable StoreTrouble trouble_ = StoreTrouble::None;
    mutable QString troubleText_;
};

} // namespace platform
