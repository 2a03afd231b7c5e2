// The settings store's file: opened (a damaged one is set aside, a later
// one only read), every key and value read through the store's interface
// as the program reads them, and zorbelle-reg's queries on it.
#include "fuzzsupport.h"
#include "platform/drives/drives.h"
#include "platform/store/sqlitesettingsstore.h"
#include "reg/regcommands.h"

#include <QFile>

using platform::Hive;

namespace {

// A walk visits at most this many keys: a store whose key names repeat
// under different spellings could otherwise make the walk's paths many.
constexpr int kMaxVisits = 2000;

struct Walk {
    platform::SettingsStore &store;
    int visits = 0;

    void key(Hive hive, const QString &path, int depth)
    {
        if (++visits > kMaxVisits || depth > 64)
            return;
        if (!store.keyExists(hive, path))
            return;
        for (const QString &name : store.valueNames(hive, path)) {
            store.query(hive, path, name);
            store.readString(hive, path, name);
            store.readDword(hive, path, name);
        }
        for (const QString &sub : store.subKeys(hive, path))
            key(hive, path + QLatin1Char('\\') + sub, depth + 1);
    }
};

int reg(platform::SettingsStore &store, const QStringList &args)
{
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    return regtool::run(args, store, QStringLiteral("/dev/null"), out, err);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    // The machine's drive map that `drive list` reads: none.
    qputenv("XDG_CONFIG_DIRS", (fuzzsupport::scratchDir() + QStringLiteral("/nowhere")).toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::clearScratch();
    const QString file = fuzzsupport::scratchFile(QStringLiteral("registry.sqlite3"), fuzzsupport::bytesOf(data, size));
    {
        platform::SqliteSettingsStore store(file, platform::SqliteSettingsStore::TroubleWarning::Quiet);
        Walk walk{store};
        walk.key(Hive::Machine, QString(), 0);
        walk.key(Hive::User, QString(), 0);
        platform::DriveMap(store).entries();
        for (const char *hive : {"HKLM", "HKCU"}) {
            const int code = reg(store, {QStringLiteral("query"), QLatin1String(hive), QStringLiteral("\\")});
            FUZZ_CHECK(code != regtool::Usage);
            for (const QString &sub : store.subKeys(hive[2] == 'L' ? Hive::Machine : Hive::User, QString()).mid(0, 8))
                reg(store, {QStringLiteral("query"), QLatin1String(hive), sub});
        }
        reg(store, {QStringLiteral("query"), QStringLiteral("HKLM"), QString::fromLatin1(platform::kPlatformKey),
                    QStringLiteral("x")});
        reg(store, {QStringLiteral("drive"), QStringLiteral("list")});
    }
    return 0;
}
