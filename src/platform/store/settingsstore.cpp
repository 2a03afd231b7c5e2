/*
 * Implements the typed read and write helpers of SettingsStore on top of its virtual query and
 * setValue, along with the key and value name helpers that the stores share. Strings are written
 * as UTF-8 and read back through decodeStoredText. DWORDs are exactly four little-endian bytes.
 */
#include "platform/store/settingsstore.h"

#include "platform/store/ansi.h"

#include <QtEndian>

#include <algorithm>

namespace platform {

std::optional<QString> SettingsStore::readString(Hive hive, const QString &key, const QString &name) const
{
    auto v = query(hive, key, name);
    if (!v || v->type != RegType::Sz)
        return std::nullopt;
    // The value is cut at the first NUL, so the stored bytes "abc\0" read as "abc", and a value
    // without any NUL is decoded whole.
    const int nul = v->data.indexOf('\0');
    // Written by this layer as UTF-8, by the program's routines as ANSI.
    return decodeStoredText(nul < 0 ? v->data : v->data.left(nul));
}

bool SettingsStore::writeString(Hive hive, const QString &key, const QString &name, const QString &text)
{
    // toUtf8 adds no terminating NUL, so this layer stores strings without one. readString accepts
    // values with or without a terminator.
    return setValue(hive, key, name, {RegType::Sz, text.toUtf8()});
}

std::optional<std::uint32_t> SettingsStore::readDword(Hive hive, const QString &key, const QString &name) const
{
    auto v = query(hive, key, name);
    // Any length other than exactly 4 bytes reads as absent, just as a wrong type does.
    if (!v || v->type != RegType::Dword || v->data.size() != 4)
        return std::nullopt;
    return qFromLittleEndian<quint32>(v->data.constData());
}

bool SettingsStore::writeDword(Hive hive, const QString &key, const QString &name, std::uint32_t v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(v, bytes.data());
    return setValue(hive, key, name, {RegType::Dword, bytes});
}

QString platformKey(const QString &area)
{
    return QLatin1String(kPlatformKey) + QLatin1Char('\\') + area;
}

QStringList splitKeyPath(const QString &key)
{
    // Empty parts are skipped, so "" and "\" give an empty list, which the stores resolve to the
    // hive's root.
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool keyPathFits(const QString &key)
{
    const QStringList parts = splitKeyPath(key);
    // Each component is limited to kMaxKeyNameLength, not the path as a whole; an empty path
    // passes.
    return std::all_of(parts.cbegin(), parts.cend(),
                       [](const QString &p) { return p.size() <= kMaxKeyNameLength; });
}

bool valueNameFits(const QString &name) { return name.size() <= kMaxValueNameLength; }

QString foldName(const QString &name)
{
    // Names are compared in case-folded form, so "Software" and "SOFTWARE" find the same key or
    // value. The stores keep the folded form beside the name as written.
    return name.toCaseFolded();
}

} // namespace platform
