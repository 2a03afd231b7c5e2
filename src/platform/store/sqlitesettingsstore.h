#pragma once
// The settings store kept in an SQLite database file: two hives, keys as a
// tree, typed values. Each change is one transaction, so a crash leaves
// either the old or the new value. A damaged file is set aside and a fresh
// store is used; a store that cannot be written still serves what it holds.

#include "platform/core/runend.h"
#include "platform/store/settingsstore.h"

#include <memory>

namespace platform {

class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens (or creates, with its folder) the database at `path`.
    explicit SqliteSettingsStore(const QString &path);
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

private:
    class Database;
    std::unique_ptr<Database> db_;
    QString path_;
    QString setAside_;
    // A run ended from outside closes the database last.
    EndStep closeAtEnd_;
};

} // namespace platform
