/*
 * Runs the zorbelle-media tool for the tests and supplies one media tree that all of them share.
 * sharedTree takes the folder named in ZORBELLE_MEDIA_TREE, or else builds the tree under the
 * binary folder on first use. runTool captures the merged output and exit code, and hostFile maps
 * program paths into a tree.
 */
#include "mediatreefixture.h"

#include "shell/medianames.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace mediatree_test {

QString toolPath() { return QStringLiteral(ZORBELLE_BINARY_DIR "/tools/media/zorbelle-media"); }

ToolRun runTool(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(toolPath(), args);
    ToolRun r;
    // A tool that fails to start or runs past ten minutes leaves r as default-constructed, with no
    // output. A crash gives exit code -1.
    if (!p.waitForStarted() || !p.waitForFinished(600000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

const QString &sharedTree()
{
    // The static is initialised once, so later calls reuse the first result, including an empty
    // path after a failed build.
    static const QString tree = [] {
        const QString given = qEnvironmentVariable("ZORBELLE_MEDIA_TREE");
        if (!given.isEmpty())
            return given;
        const QString dir = QStringLiteral(ZORBELLE_BINARY_DIR "/test-media/tree");
        const ToolRun r = runTool({QStringLiteral("build"), dir, QStringLiteral("--quiet")});
        return r.exitCode == 0 ? dir : QString();
    }();
    return tree;
}

QString hostFile(const QString &tree, const QString &programPath)
{
    return QDir(tree).filePath(media::hostRelativePath(programPath));
}

} // namespace mediatree_test
