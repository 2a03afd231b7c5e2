/*
 * Finds the host file for a backslash program path below ROOT, matching each part
 * case-insensitively, and returns empty when any part has no match.
 */
#include "drivesetup.h"

#include <QDir>
#include <QFileInfo>

namespace mediatool {

QString resolveCaseInsensitive(const QString &root, const QString &programPath)
{
    QString current = root;
    const QStringList parts = QString(programPath).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An exact name is tried first, so the directory is listed only when the case differs; for
    // example "PicWav" finds a folder named "picwav".
    for (const QString &part : parts) {
        QDir dir(current);
        if (QFileInfo::exists(dir.filePath(part))) {
            current = dir.filePath(part);
            continue;
        }
        QString found;
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        if (found.isEmpty())
            return {};
        current = dir.filePath(found);
    }
    return current;
}

} // namespace mediatool
