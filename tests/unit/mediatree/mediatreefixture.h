#pragma once
// A media tree built once by the real zorbelle-media tool, shared by the
// tests of this program. ZORBELLE_MEDIA_TREE names a tree built elsewhere
// (CI); otherwise the tool (re)builds one in the build folder, which is
// quick when it is up to date.

#include <QString>
#include <QStringList>

namespace mediatree_test {

struct ToolRun {
    int exitCode = -1;
    QString out;
};

QString toolPath();
ToolRun runTool(const QStringList &args);
// The folder holding "oxel files", built on first use; empty on failure.
const QString &sharedTree();
QString hostFile(const QString &tree, const QString &programPath);

} // namespace mediatree_test
