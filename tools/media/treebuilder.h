#pragma once
// Builds the media tree in a folder: makes every file whose recipe changed
// since the last build, in parallel, and keeps a manifest of what each file
// was made from.

#include "recipes.h"

#include <QString>
#include <QStringList>

namespace mediatool {

struct BuildReport {
    int made = 0;
    int upToDate = 0;
    QStringList failed; // program paths
    QHash<QString, QString> reasons; // why a failed path was not made, when known
    QString error;      // a reason the build could not run at all
    bool ok() const { return error.isEmpty() && failed.isEmpty(); }
};

class TreeBuilder {
public:
    explicit TreeBuilder(QString folder);
    // Shows a progress bar on stderr while building.
    void setProgress(bool on) { progress_ = on; }
    void setThreads(int n) { threads_ = n; }
    BuildReport build(const QVector<Recipe> &recipes);

    // The host path of a program path below the folder.
    QString hostPath(const QString &programPath) const;
    QString manifestPath() const;

private:
    QString folder_;
    bool progress_ = false;
    int threads_ = 0;
};

} // namespace mediatool
