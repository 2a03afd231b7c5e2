/*
 * Packs the media tree folder found inside `treeFolder` into an ISO image by running xorriso in
 * its mkisofs mode, and returns an error text, or an empty string on success. The tree and the
 * tool are both checked before the output path is touched. The tool runs with no time limit, and
 * its printed output becomes part of the error text when it fails.
 */
#include "isoimage.h"

#include "shell/medianames.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace mediatool {

QString writeIsoImage(const QString &treeFolder, const QString &imageFile)
{
    const QString tree = QDir(treeFolder).filePath(QLatin1String(media::kTreeFolder));
    if (!QFileInfo(tree).isDir())
        return QStringLiteral("no media tree in %1 (build it first)").arg(treeFolder);
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    if (xorriso.isEmpty())
        return QStringLiteral("xorriso is not installed");
    // The old image is deleted before the run, so after a failed run no earlier image is left at
    // that path.
    QFile::remove(imageFile);
    // An argument list, never a shell: the folder names hold blanks.
    const QStringList args = {QStringLiteral("-as"), QStringLiteral("mkisofs"),
                              QStringLiteral("-quiet"),
                              QStringLiteral("-R"), QStringLiteral("-J"), QStringLiteral("-joliet-long"),
                              QStringLiteral("-V"), QStringLiteral("ZORBELLE"),
                              QStringLiteral("-o"), imageFile,
                              QStringLiteral("-graft-points"),
                              QLatin1Char('/') + QLatin1String(media::kTreeFolder) + QLatin1Char('=') + tree};
    QProcess proc;
    // With merged channels, readAll below returns whatever xorriso printed on either stream, and
    // that text goes into the failure message.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(xorriso, args);
    if (!proc.waitForStarted())
        return QStringLiteral("cannot start xorriso");
    // -1 means no time limit, because a large tree can take a long time to pack.
    proc.waitForFinished(-1);
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        return QStringLiteral("xorriso failed: %1").arg(QString::fromLocal8Bit(proc.readAll()).trimmed());
    return {};
}

} // namespace mediatool
