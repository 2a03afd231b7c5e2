/*
 * Implements the zorbelle-reg command line. run builds a Runner for one argument list; the Runner
 * strips a --type option, dispatches on the first word to query, set, delete or drive, and reads
 * or writes keys and values in a SettingsStore, or drive letters through DriveMap, MachineDriveMap
 * and SystemDrives. Results go to the out stream, problems go to the err stream, and every path
 * returns an Exit code. After each command the store's trouble state is checked, so a busy or
 * failed store overrides Ok or NotFound, and its message is printed at most once per Runner. The
 * helpers at the top turn hive names, key paths, value types and raw value bytes into printable
 * text.
 */
#include "regcommands.h"

#include "platform/drives/drives.h"
#include "platform/drives/machinedrivemap.h"
#include "platform/drives/systemdrives.h"
#include "platform/store/ansi.h"
#include "platform/store/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace regtool {

using platform::Hive;
using platform::RegType;
using platform::RegValue;

namespace {

struct TypeName {
    RegType type;
    const char *name;
};
// Lookup table for typeName; a type missing here still prints, through the fallback below.
constexpr TypeName kTypeNames[] = {
    {RegType::None, "REG_NONE"},   {RegType::Sz, "REG_SZ"},       {RegType::ExpandSz, "REG_EXPAND_SZ"},
    {RegType::Binary, "REG_BINARY"}, {RegType::Dword, "REG_DWORD"}, {RegType::MultiSz, "REG_MULTI_SZ"},
};

QString typeName(RegType t)
{
    for (const auto &n : kTypeNames)
        if (n.type == t)
            return QLatin1String(n.name);
    // An unlisted type shows its numeric value in decimal after the prefix, so the output stays
    // readable for types this tool cannot name.
    return QStringLiteral("REG_TYPE_%1").arg(static_cast<quint32>(t));
}

std::optional<Hive> parseHive(const QString &s)
{
    // Upper-casing first makes "hklm", "Hkcu" and the long forms all match; anything else becomes
    // nullopt, which the caller reports as a usage error.
    const QString u = s.toUpper();
    if (u == QLatin1String("HKLM") || u == QLatin1String("HKEY_LOCAL_MACHINE"))
        return Hive::Machine;
    if (u == QLatin1String("HKCU") || u == QLatin1String("HKEY_CURRENT_USER"))
        return Hive::User;
    return std::nullopt;
}

// Any hive other than Machine is printed as the current-user hive.
QString hiveName(Hive h) { return h == Hive::Machine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER"); }

// A key's full name with one backslash between its parts, whatever
// separators were typed ("", "\" and "a\\b" included).
QString keyName(Hive h, const QString &key)
{
    QStringList parts = platform::splitKeyPath(key);
    // With an empty path (as for "" or "\"), the result is just the hive name.
    parts.prepend(hiveName(h));
    return parts.join(QLatin1Char('\\'));
}

QString showData(const RegValue &v)
{
    switch (v.type) {
    case RegType::Sz:
    case RegType::ExpandSz: {
        // Text stops at the first NUL, so the stored terminator and anything after it are not
        // shown.
        const qsizetype nul = v.data.indexOf('\0');
        return platform::decodeStoredText(nul < 0 ? v.data : v.data.left(nul));
    }
    case RegType::Dword:
        // Only exactly four bytes are read as a number, little-endian; bytes 2A 00 00 00 print as
        // 0x2a. Any other size falls through to the hex dump.
        if (v.data.size() == 4)
            return QStringLiteral("0x") + QString::number(qFromLittleEndian<quint32>(v.data.constData()), 16);
        break;
    case RegType::MultiSz: {
        QStringList parts;
        // Splitting on NUL yields empty pieces for the closing double NUL; these are dropped, as
        // are empty strings inside the list. The rest are joined with the two characters backslash
        // and zero.
        for (const QByteArray &p : v.data.split('\0'))
            if (!p.isEmpty())
                parts << platform::decodeStoredText(p);
        return parts.join(QStringLiteral("\\0"));
    }
    default:
        break;
    }
    // Raw bytes are shown as upper-case hex with no separators, e.g. 01 AB as "01AB".
    return QString::fromLatin1(v.data.toHex().toUpper());
}

// An empty name is the key's default value.
QString showName(const QString &name) { return name.isEmpty() ? QStringLiteral("(Default)") : name; }

// Takes "--type X" or "--type=X" out of the arguments.
std::optional<QString> takeTypeOption(QStringList &args, bool &bad)
{
    // Only the first --type is taken out; a second one stays in args and is then counted as an
    // ordinary argument.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--type")) {
            // "--type" as the last word has no value, so it is flagged as bad. bad is only ever
            // set here, never cleared, so the caller must start it false.
            if (i + 1 >= args.size()) {
                bad = true;
                return std::nullopt;
            }
            const QString v = args[i + 1];
            args.remove(i, 2);
            return v;
        }
        if (args[i].startsWith(QLatin1String("--type="))) {
            // Skips the seven characters of "--type="; "--type=" alone yields an empty type.
            const QString v = args[i].mid(7);
            args.remove(i);
            return v;
        }
    }
    return std::nullopt;
}

std::optional<QChar> parseLetter(const QString &s)
{
    QString t = s;
    // Only one trailing colon is dropped, so "c", "C" and "c:" are accepted and "c::" is not.
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    if (t.size() != 1)
        return std::nullopt;
    // The letter is returned upper-cased, so it can be compared directly with drive map entries.
    const QChar c = t[0].toUpper();
    if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
        return std::nullopt;
    return c;
}

class Runner {
public:
    Runner(platform::SettingsStore &store, const QString &mountTable, QTextStream &out, QTextStream &err,
           const QString &storeName)
        : store_(store), mountTable_(mountTable), out_(out), err_(err), storeName_(storeName)
    {
    }

    int run(const QStringList &args)
    {
        // Usage errors and Busy are returned unchanged; any other code, including Ok, is replaced
        // by the store's trouble code if the store reported trouble during the command.
        const int code = command(args);
        // A store that could not answer explains any answer given.
        return code == Usage || code == Busy ? code : troubleOr(code);
    }

private:
    // args is taken by value because takeTypeOption and takeFirst consume it.
    int command(QStringList args)
    {
        bool badOption = false;
        const auto type = takeTypeOption(args, badOption);
        if (badOption || args.isEmpty())
            return usageError(QStringLiteral("missing arguments"));
        // Commands are matched case-insensitively.
        const QString command = args.takeFirst().toLower();
        if (command == QLatin1String("drive"))
            return drive(args, type);
        if (command != QLatin1String("query") && command != QLatin1String("set") && command != QLatin1String("delete"))
            return usageError(QStringLiteral("unknown command \"%1\"").arg(command));
        if (args.size() < 2)
            return usageError(QStringLiteral("%1 needs a hive and a key").arg(command));
        const auto hive = parseHive(args[0]);
        if (!hive)
            return usageError(QStringLiteral("unknown hive \"%1\" (HKLM or HKCU)").arg(args[0]));
        // args.value(2) is empty when no name was given; the separate size check tells "no name"
        // (the whole key) apart from an explicit "" (the default value). --type is refused here
        // and in delete.
        if (command == QLatin1String("query"))
            return args.size() <= 3 && !type ? query(*hive, args[1], args.value(2), args.size() == 3)
                                             : usageError(QStringLiteral("query takes a hive, a key and a name"));
        if (command == QLatin1String("set"))
            return args.size() == 4 ? set(*hive, args[1], args[2], args[3], type.value_or(QStringLiteral("REG_SZ")))
                                    : usageError(QStringLiteral("set takes a hive, a key, a name and a value"));
        return args.size() <= 3 && !type ? remove(*hive, args[1], args.value(2), args.size() == 3)
                                         : usageError(QStringLiteral("delete takes a hive, a key and a name"));
    }

    int usageError(const QString &what)
    {
        // Appends the full usage text, unlike fail, which prints only the message.
        err_ << "zorbelle-reg: " << what << "\n" << usage();
        return Usage;
    }
    int fail(Exit code, const QString &what)
    {
        // The store's trouble code takes precedence, so a store that could not answer is not
        // misreported as a missing key or value.
        if (const int trouble = troubleOr(Ok); trouble != Ok)
            return trouble; // "no key" would be wrong: the store did not answer
        err_ << "zorbelle-reg: " << what << "\n";
        return code;
    }
    // The exit code of the store's trouble, reported once; `otherwise` when none.
    int troubleOr(int otherwise)
    {
        // troubleReported_ keeps the message to one line even when fail and run both check. Busy
        // maps to Busy, and Failed maps to Refused.
        switch (store_.trouble()) {
        case platform::StoreTrouble::None:
            return otherwise;
        case platform::StoreTrouble::Busy:
            if (!troubleReported_)
                err_ << "zorbelle-reg: busy: " << storeName_ << " is locked by another program\n";
            troubleReported_ = true;
            return Busy;
        case platform::StoreTrouble::Failed:
            if (!troubleReported_)
                err_ << "zorbelle-reg: " << storeName_ << " cannot be used\n";
            troubleReported_ = true;
            return Refused;
        }
        return otherwise;
    }
    int refused()
    {
        return fail(Refused, QStringLiteral("the settings store cannot be written"));
    }

    int noKey(Hive hive, const QString &key)
    {
        return fail(NotFound, QStringLiteral("no key %1").arg(keyName(hive, key)));
    }
    int noValue(Hive hive, const QString &key, const QString &name)
    {
        return fail(NotFound, QStringLiteral("no value \"%1\" in %2").arg(name, keyName(hive, key)));
    }

    // The key is checked first so that a missing key and a missing value give different messages,
    // both with NotFound.
    int query(Hive hive, const QString &key, const QString &name, bool oneValue)
    {
        if (!store_.keyExists(hive, key))
            return noKey(hive, key);
        if (oneValue && !store_.query(hive, key, name))
            return noValue(hive, key, name);
        out_ << keyName(hive, key) << "\n";
        for (const QString &n : store_.valueNames(hive, key)) {
            // With a name given, the listing keeps only the value whose folded name equals the
            // folded request, so the name the store holds is the one printed.
            if (oneValue && platform::foldName(n) != platform::foldName(name))
                continue;
            // A value that can no longer be read is skipped rather than failing the listing.
            if (const auto v = store_.query(hive, key, n))
                out_ << "    " << showName(n) << "    " << typeName(v->type) << "    " << showData(*v) << "\n";
        }
        if (!oneValue) {
            // Subkeys are listed only for a whole-key query, after one blank line when there are
            // any.
            const QStringList subs = store_.subKeys(hive, key);
            if (!subs.isEmpty())
                out_ << "\n";
            for (const QString &s : subs)
                out_ << keyName(hive, key) << "\\" << s << "\n";
        }
        return Ok;
    }

    int set(Hive hive, const QString &key, const QString &name, const QString &value, const QString &type)
    {
        // Length failures go through fail, so store trouble still wins, and no usage text follows.
        if (!platform::keyPathFits(key))
            return fail(Usage, QStringLiteral("a key name is longer than %1 characters")
                                   .arg(platform::kMaxKeyNameLength));
        if (!platform::valueNameFits(name))
            return fail(Usage, QStringLiteral("the value name is longer than %1 characters")
                                   .arg(platform::kMaxValueNameLength));
        RegValue v;
        if (type.compare(QLatin1String("REG_SZ"), Qt::CaseInsensitive) == 0) {
            // The same bytes as the program's own routines write.
            v = {RegType::Sz, platform::encodeStoredText(value)};
        } else if (type.compare(QLatin1String("REG_DWORD"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            // A "0x" or "0X" prefix selects hex, otherwise decimal; toUInt fails on overflow, so
            // "4294967296" is rejected. "0x1F" gives 31, which is stored as 1F 00 00 00.
            const quint32 n = value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? value.mid(2).toUInt(&ok, 16)
                                                                                          : value.toUInt(&ok, 10);
            if (!ok)
                return usageError(QStringLiteral("\"%1\" is not a REG_DWORD number").arg(value));
            QByteArray bytes(4, '\0');
            qToLittleEndian<quint32>(n, bytes.data());
            v = {RegType::Dword, bytes};
        } else {
            return usageError(QStringLiteral("unknown type \"%1\" (REG_SZ or REG_DWORD)").arg(type));
        }
        // A failed write goes to refused, which reports store trouble instead if the store has
        // any.
        return store_.setValue(hive, key, name, v) ? int(Ok) : refused();
    }

    int remove(Hive hive, const QString &key, const QString &name, bool oneValue)
    {
        // A key path that splits into nothing names the hive root, so only deleting a value is
        // allowed there.
        if (!oneValue && platform::splitKeyPath(key).isEmpty())
            return usageError(QStringLiteral("a hive itself cannot be deleted"));
        // Checking existence first separates NotFound from a write that the store refused.
        if (!store_.keyExists(hive, key))
            return noKey(hive, key);
        if (oneValue && !store_.query(hive, key, name))
            return noValue(hive, key, name);
        const bool done = oneValue ? store_.deleteValue(hive, key, name) : store_.deleteKey(hive, key);
        return done ? int(Ok) : refused();
    }

    int drive(QStringList args, const std::optional<QString> &type)
    {
        const QString sub = args.isEmpty() ? QString() : args.takeFirst().toLower();
        platform::DriveMap map(store_);
        if (sub == QLatin1String("list") && args.isEmpty() && !type)
            return listDrives(map);
        if (sub == QLatin1String("set") && args.size() == 2) {
            const auto letter = parseLetter(args[0]);
            // A missing --type means cdrom.
            const auto driveType = platform::driveTypeFromName(type.value_or(QStringLiteral("cdrom")));
            if (!letter)
                return usageError(QStringLiteral("\"%1\" is not a drive letter").arg(args[0]));
            if (!driveType || *driveType == platform::DriveType::Unknown)
                return usageError(QStringLiteral("unknown drive type \"%1\"").arg(*type));
            // A missing folder only triggers a warning; the mapping is still written.
            if (!QFileInfo(args[1]).isDir())
                err_ << "zorbelle-reg: warning: " << args[1] << " is not a folder (yet)\n";
            return map.set(*letter, args[1], *driveType) ? int(Ok) : refused();
        }
        if (sub == QLatin1String("remove") && args.size() == 1 && !type) {
            const auto letter = parseLetter(args[0]);
            if (!letter)
                return usageError(QStringLiteral("\"%1\" is not a drive letter").arg(args[0]));
            // Only the user drive map is searched, so a letter present only in the machine drive
            // map gives NotFound here.
            const auto entries = map.entries();
            const bool mapped = std::any_of(entries.cbegin(), entries.cend(),
                                            [&](const auto &e) { return e.letter == *letter; });
            if (!mapped)
                return fail(NotFound, QStringLiteral("drive %1: is not in the drive map").arg(*letter));
            return map.remove(*letter) ? int(Ok) : refused();
        }
        return usageError(QStringLiteral("drive takes set, list or remove"));
    }

    int listDrives(const platform::DriveMap &map)
    {
        const auto user = map.entries();
        const auto machine = platform::MachineDriveMap().entries();
        // Mapped letters come from merging the user and machine maps; the source label below
        // checks the user map alone.
        const auto mapped = platform::mergeDriveMaps(user, machine);
        const platform::SystemDrives system(store_, mountTable_);
        const auto present = system.list();
        const auto has = [](const QVector<platform::MappedDrive> &v, QChar l) {
            return std::any_of(v.cbegin(), v.cend(), [l](const auto &m) { return m.letter == l; });
        };
        // Walking A to Z prints the output in letter order. For each letter, mapped entries come
        // first, then a mounted disc only if no mapping claims that letter.
        for (char c = 'A'; c <= 'Z'; ++c) {
            const QChar letter = QLatin1Char(c);
            for (const auto &m : mapped)
                if (m.letter == letter)
                    out_ << letter << ":  " << platform::driveTypeName(m.type).leftJustified(9) << " " << m.folder
                         << "  (" << (has(user, letter) ? "drive map" : "machine drive map")
                         << (QFileInfo(m.folder).isDir() ? ")" : ", folder missing)") << "\n";
            for (const auto &d : present)
                if (d.letter == letter && !has(mapped, letter))
                    out_ << letter << ":  " << platform::driveTypeName(d.type).leftJustified(9) << " " << d.hostRoot
                         << "  (mounted disc)\n";
        }
        return Ok;
    }

    // A reference, not owned by Runner: the caller's store must outlive the Runner.
    platform::SettingsStore &store_;
    QString mountTable_;
    QTextStream &out_;
    QTextStream &err_;
    QString storeName_;
    // Set once store trouble has been printed; a fresh Runner per run call starts each command
    // line at false.
    bool troubleReported_ = false;
};

} // namespace

QString usage()
{
    // The listed exit codes are the numeric values of the Exit enum.
    return QStringLiteral(
        "usage: zorbelle-reg query HKLM|HKCU KEY [NAME]\n"
        "       zorbelle-reg set HKLM|HKCU KEY NAME VALUE [--type REG_SZ|REG_DWORD]\n"
        "       zorbelle-reg delete HKLM|HKCU KEY [NAME]\n"
        "       zorbelle-reg drive set LETTER FOLDER [--type cdrom|fixed|removable|remote|ramdisk]\n"
        "       zorbelle-reg drive list\n"
        "       zorbelle-reg drive remove LETTER\n"
        "KEY uses backslashes (quote it). The store is $XDG_DATA_HOME/zorbelle/registry.sqlite3.\n"
        "Exit codes: 0 done, 1 not found, 2 bad usage, 3 the store cannot be written or read,\n"
        "4 busy (another program holds the store locked).\n");
}

int run(const QStringList &args, platform::SettingsStore &store, const QString &mountTable, QTextStream &out,
        QTextStream &err, const QString &storeName)
{
    // A new Runner per call, so nothing carries over from one command line to the next.
    return Runner(store, mountTable, out, err, storeName).run(args);
}

} // namespace regtool
