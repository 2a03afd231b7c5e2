/*
 * Keeps the drive map as pairs of string values in the settings store's machine hive: "x:" holds a
 * letter's folder and "x:type" holds its type word. set writes the type first and then the folder;
 * remove deletes in the opposite order. entries reads the values back through driveMapEntries,
 * which filters and sorts them. Type words convert both ways through one table.
 */
#include "platform/drives/drives.h"

#include "platform/store/settingsstore.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace platform {

namespace {

struct TypeWord {
    DriveType type;
    const char *word;
};

// The first word of each type is the one written.
constexpr std::array<TypeWord, 9> kTypeWords{{
    {DriveType::CdRom, "cdrom"},
    {DriveType::Fixed, "fixed"},
    {DriveType::Removable, "removable"},
    {DriveType::Remote, "remote"},
    {DriveType::RamDisk, "ramdisk"},
    {DriveType::Unknown, "unknown"},
    {DriveType::Fixed, "hd"},
    {DriveType::Removable, "floppy"},
    {DriveType::Remote, "network"},
}};

QString drivesKey() { return platformKey(QStringLiteral("Drives")); }

// A..Z in either case, and nothing else: toUpper() also takes "ı" (dotless
// i) and "ſ" (long s) to I and S, which would give one letter twice.
bool isDriveLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

// The letter is lowercased, so 'D' gives "d:" and the type name "d:type".
QString driveFolderValueName(QChar letter) { return QString(letter.toLower()) + QLatin1Char(':'); }
QString driveTypeValueName(QChar letter) { return driveFolderValueName(letter) + QStringLiteral("type"); }

QVector<MappedDrive> driveMapEntries(const QStringList &names,
                                     const std::function<std::optional<QString>(const QString &)> &read)
{
    QVector<MappedDrive> out;
    for (const QString &name : names) {
        // Only a letter followed by a colon is an entry name; "d:type" and other values are
        // skipped here and reached through read.
        if (name.size() != 2 || name[1] != QLatin1Char(':') || !isDriveLetter(name[0]))
            continue;
        const QChar letter = name[0].toUpper();
        const auto folder = read(name);
        if (!folder || folder->isEmpty())
            continue;
        DriveType type = DriveType::Fixed;
        // An absent type reads as fixed; a word the table lacks, such as "tape", reads as Unknown.
        if (const auto word = read(driveTypeValueName(letter)))
            type = driveTypeFromName(word->trimmed()).value_or(DriveType::Unknown);
        out.push_back({letter, *folder, type});
    }
    // Names arrive in store order; the output is sorted by the uppercased letter.
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.letter < b.letter; });
    return out;
}

// NoRootDir has no word in the table, so it is written as "unknown".
QString driveTypeName(DriveType type)
{
    for (const auto &w : kTypeWords)
        if (w.type == type)
            return QLatin1String(w.word);
    return QStringLiteral("unknown");
}

std::optional<DriveType> driveTypeFromName(const QString &name)
{
    for (const auto &w : kTypeWords)
        if (name.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return w.type;
    return std::nullopt;
}

DriveMap::DriveMap(SettingsStore &store) : store_(store) {}

QVector<MappedDrive> DriveMap::entries() const
{
    return driveMapEntries(store_.valueNames(Hive::Machine, drivesKey()), [this](const QString &name) {
        return store_.readString(Hive::Machine, drivesKey(), name);
    });
}

bool DriveMap::set(QChar letter, const QString &folder, DriveType type)
{
    if (!isDriveLetter(letter) || folder.trimmed().isEmpty())
        return false;
    // A relative folder is resolved against the current directory and cleaned: "music/../cd" from
    // /home/u becomes /home/u/cd.
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // The type first: the entry counts only once its folder is written.
    return store_.writeString(Hive::Machine, drivesKey(), driveTypeValueName(letter), driveTypeName(type)) &&
           store_.writeString(Hive::Machine, drivesKey(), driveFolderValueName(letter), absolute);
}

bool DriveMap::remove(QChar letter)
{
    if (!isDriveLetter(letter))
        return false;
    // The type is deleted only after the folder value was, and the result reflects the folder
    // deletion alone.
    const bool removed = store_.deleteValue(Hive::Machine, drivesKey(), driveFolderValueName(letter));
    if (removed)
        store_.deleteValue(Hive::Machine, drivesKey(), driveTypeValueName(letter));
    return removed;
}

} // namespace platform
