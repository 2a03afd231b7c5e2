/*
 * Builds the media tree incrementally. A JSON manifest in the folder maps each program path to the
 * key it was last made from, and build skips recipes whose key matches and whose file exists. It
 * runs the rest on a thread pool, writing each file atomically, then records the successes in the
 * manifest and drops the failures. A lock file keeps two builds of one folder apart, and
 * ProgressBar reports each finished file.
 */
#include "treebuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace mediatool {

namespace {

// A missing or unreadable manifest, or one without a "files" object, gives an empty map, which
// makes every recipe count as stale.
QHash<QString, QByteArray> readManifest(const QString &path)
{
    QHash<QString, QByteArray> m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    const QJsonObject files = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it)
        m.insert(it.key(), it.value().toString().toLatin1());
    return m;
}

bool writeManifest(const QString &path, const QHash<QString, QByteArray> &m)
{
    QJsonObject files;
    for (auto it = m.begin(); it != m.end(); ++it)
        files.insert(it.key(), QString::fromLatin1(it.value()));
    QJsonObject root;
    root.insert(QStringLiteral("tool"), QStringLiteral("zorbelle-media"));
    root.insert(QStringLiteral("files"), files);
    // QSaveFile writes to a temporary file and replaces the old manifest only on commit, so an
    // interrupted write leaves the previous manifest intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return f.commit();
}

class ProgressBar {
public:
    ProgressBar(bool on, int total) : on_(on), total_(total), tty_(isatty(fileno(stderr))) {}
    void step(int done, const QString &what)
    {
        if (!on_ || total_ == 0)
            return;
        QMutexLocker lock(&mutex_);
        if (tty_) {
            const int width = 30;
            const int filled = done * width / total_;
            const QByteArray name = what.right(40).toUtf8();
            std::fprintf(stderr, "\r[%s%s] %3d/%d %-40s", QByteArray(filled, '#').constData(),
                         QByteArray(width - filled, '.').constData(), done, total_, name.constData());
            std::fflush(stderr);
        } else if (done == total_ || done * 10 / total_ != (done - 1) * 10 / total_) {
            std::fprintf(stderr, "made %d of %d\n", done, total_);
        }
    }
    void finish()
    {
        if (on_ && tty_ && total_ > 0)
            std::fprintf(stderr, "\n");
    }

private:
    bool on_;
    int total_;
    bool tty_;
    QMutex mutex_;
};

} // namespace

TreeBuilder::TreeBuilder(QString folder) : folder_(std::move(folder)) {}

QString TreeBuilder::hostPath(const QString &programPath) const
{
    return QDir(folder_).filePath(media::hostRelativePath(programPath));
}

QString TreeBuilder::manifestPath() const { return QDir(folder_).filePath(QStringLiteral(".zorbelle-media.json")); }

BuildReport TreeBuilder::build(const QVector<Recipe> &recipes)
{
    BuildReport report;
    if (!QDir().mkpath(folder_)) {
        report.error = QStringLiteral("cannot create %1").arg(folder_);
        return report;
    }
    // Two builds into one folder wait for each other (tests build in parallel).
    QLockFile lock(QDir(folder_).filePath(QStringLiteral(".zorbelle-media.lock")));
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        report.error = QStringLiteral("cannot lock %1").arg(folder_);
        return report;
    }

    QHash<QString, QByteArray> manifest = readManifest(manifestPath());
    QVector<int> todo;
    for (int i = 0; i < recipes.size(); ++i) {
        const Recipe &r = recipes[i];
        // A file is current only when its manifest key equals the recipe's key and the host file
        // still exists, so a deleted file is remade even when its key matches.
        if (manifest.value(r.path) == r.key && QFileInfo(hostPath(r.path)).isFile())
            ++report.upToDate;
        else
            todo.push_back(i);
    }
    // Long jobs first, so they do not finish last on their own.
    std::stable_sort(todo.begin(), todo.end(), [&](int a, int b) { return recipes[a].heavy > recipes[b].heavy; });

    ProgressBar bar(progress_, int(todo.size()));
    // Each task writes only its own index of ok and why, so these need no lock; the tasks capture
    // them by reference, which is why waitForDone must run before they go out of scope.
    QVector<char> ok(recipes.size(), 0);
    QVector<QString> why(recipes.size());
    std::atomic<int> done{0};
    QThreadPool pool;
    pool.setMaxThreadCount(threads_ > 0 ? threads_ : QThread::idealThreadCount());
    for (int i : todo) {
        pool.start([&, i] {
            const Recipe &r = recipes[i];
            const QString host = hostPath(r.path);
            const Made made = r.make();
            const QByteArray &bytes = made.bytes;
            why[i] = made.why;
            bool written = false;
            // Empty bytes count as a failure, as does any error in creating the folder, writing or
            // committing.
            if (!bytes.isEmpty() && QDir().mkpath(QFileInfo(host).absolutePath())) {
                QSaveFile out(host);
                written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
            }
            ok[i] = written ? 1 : 0;
            bar.step(++done, r.path);
        });
    }
    pool.waitForDone();
    bar.finish();

    for (int i : todo) {
        if (ok[i]) {
            manifest.insert(recipes[i].path, recipes[i].key);
            ++report.made;
        } else {
            // A failed path is dropped from the manifest, so the next build retries it even if an
            // old file is still there.
            manifest.remove(recipes[i].path);
            report.failed.push_back(recipes[i].path);
            if (!why[i].isEmpty())
                report.reasons.insert(recipes[i].path, why[i]);
        }
    }
    if (!writeManifest(manifestPath(), manifest))
        report.error = QStringLiteral("cannot write %1").arg(manifestPath());
    return report;
}

} // namespace mediatool
