#pragma once
// A registry with two hives (machine and user): keys in a tree, each key
// holding typed values. Key paths use backslashes and compare without
// regard to letter case, as on the desktop the program was written for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

enum class Hive { Machine, User };

// The value types the store keeps (numbers as on the original registry).
enum class RegType : std::uint32_t { None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, MultiSz = 7 };

// Why a store could not answer: another program held it locked past the
// wait (Busy), or it could not be opened, read or written (Failed: an I/O
// error, a missing folder, a full disk).
enum class StoreTrouble { None, Busy, Failed };

struct RegValue {
    RegType type = RegType::Sz;
    QByteArray data; // raw bytes as written
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Whether the key exists.
    virtual bool keyExists(Hive hive, const QString &key) const = 0;
    // Creates the key and every missing parent. False when the store cannot be written.
    virtual bool createKey(Hive hive, const QString &key) = 0;
    // The value, or nothing when the key or the value is absent.
    virtual std::optional<RegValue> query(Hive hive, const QString &key, const QString &name) const = 0;
    // Sets a value (creating its key), atomically. False when refused.
    virtual bool setValue(Hive hive, const QString &key, const QString &name, const RegValue &value) = 0;
    // Deletes a value; false when it is absent or the store refuses.
    virtual bool deleteValue(Hive hive, const QString &key, const QString &name) = 0;
    // Deletes the key with its sub keys and values; false when it is absent,
    // is a hive's root, or the store refuses.
    virtual bool deleteKey(Hive hive, const QString &key) = 0;
    // Names as first written, in the order they were created.
    virtual QStringList valueNames(Hive hive, const QString &key) const = 0;
    virtual QStringList subKeys(Hive hive, const QString &key) const = 0;
    // The first trouble met since the store was opened; a read that met it
    // answered absent, a change false.
    virtual StoreTrouble trouble() const { return StoreTrouble::None; }
    // Runs `work`, whose writes the store may keep as one transaction,
    // committed and synced once: many writes in a row cost one. Each write
    // inside stays whole on its own (a refused one changes nothing). False
    // when the batch as a whole could not be committed.
    virtual bool batch(const std::function<void()> &work)
    {
        work();
        return true;
    }

    // Conveniences over the raw values: REG_SZ text (written as UTF-8; read
    // as UTF-8 when valid, else as Windows-1252; cut at the first NUL) and
    // REG_DWORD numbers; any other type reads as absent.
    std::optional<QString> readString(Hive hive, const QString &key, const QString &name) const;
    bool writeString(Hive hive, const QString &key, const QString &name, const QString &text);
    std::optional<std::uint32_t> readDword(Hive hive, const QString &key, const QString &name) const;
    bool writeDword(Hive hive, const QString &key, const QString &name, std::uint32_t v);
};

// The longest names the desktop's registry accepts: one key of a path, and
// a value name. Stores refuse longer ones.
inline constexpr int kMaxKeyNameLength = 255;
inline constexpr int kMaxValueNameLength = 16383;
// Whether every key of the path and the value name are within those limits.
bool keyPathFits(const QString &key);
bool valueNameFits(const QString &name);

// The platform's own settings live under this machine key, never under the
// program's key: "Software\Zorbelle\Platform\<area>" (Desktop, Drives,
// Agent, Sound, ...).
inline const char *const kPlatformKey = "Software\\Zorbelle\\Platform";
QString platformKey(const QString &area);

// Shared by the stores: a key path's components (empty ones dropped, so
// "a\b", "\a\b\" and "a\\b" name one key), and the form in which key and
// value names are compared (letter case folded).
QStringList splitKeyPath(const QString &key);
QString foldName(const QString &name);

} // namespace platform
