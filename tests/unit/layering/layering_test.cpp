// Includes run one way: app -> windows -> activity frame -> mascot and
// title bar -> shell -> platform, and inside the platform from its device
// folders down to core. No window folder includes another's files, no
// folder depends on a folder that depends back on it, and only the
// platform reaches the media, speech, recognition, database and X11
// libraries.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <functional>

namespace {

// The source root comes from a build-supplied macro, so the test reads the real tree rather than a
// copy.
const QString kSource = QStringLiteral(ZORBELLE_SOURCE_DIR "/src");

struct SourceFile {
    QString path;   // relative to src/, e.g. "menu/frmstart.cpp"
    QString folder; // "menu", "activities/frame", ...
    // Only quoted includes are checked against folders; they are read as paths relative to src/.
    QStringList includes; // quoted includes, relative to src/
    // Angle-bracket includes, used only to check which folders reach the system libraries.
    QStringList systemIncludes;
    // Set only for headers that declare a class deriving publicly from one of the two window
    // bases.
    bool declaresWindow = false;
};

// The layer of a folder below src/: higher layers may include lower ones.
int layerOf(const QString &folder)
{
    // startsWith puts every folder under platform, such as "platform/forms", at layer 0; any other
    // folder not named here, such as "menu", is a window folder at layer 4.
    if (folder.startsWith(QLatin1String("platform")))
        return 0;
    if (folder == QLatin1String("shell"))
        return 1;
    if (folder == QLatin1String("mascot") || folder == QLatin1String("dressing/titlebar"))
        return 2;
    if (folder == QLatin1String("activities/frame"))
        return 3;
    if (folder == QLatin1String("app"))
        return 5;
    return 4; // a folder of windows
}

// The platform's folders, lowest first: a folder includes its own files and
// those of folders on lower rows only.
const QList<QStringList> kPlatformOrder{
    {QStringLiteral("core")},
    {QStringLiteral("store")},
    {QStringLiteral("drives"), QStringLiteral("windows")},
    {QStringLiteral("forms")},
    {QStringLiteral("desktop")},
    {QStringLiteral("dialogs")},
    {QStringLiteral("audio")},
    {QStringLiteral("sound")},
    {QStringLiteral("media"), QStringLiteral("speech"), QStringLiteral("listening"), QStringLiteral("mascotservice")},
    {QStringLiteral("recognition")},
    {QStringLiteral("agent")},
    {QStringLiteral("devices")},
};

// The row of a platform folder ("platform/forms" -> 3), or -1 when the
// folder has no place in the order.
int platformRowOf(const QString &folder)
{
    // Takes the second path component: "platform/forms/sub" -> "forms".
    const QString name = folder.section(QLatin1Char('/'), 1, 1);
    for (int row = 0; row < kPlatformOrder.size(); ++row)
        if (kPlatformOrder[row].contains(name))
            return row;
    return -1;
}

QString folderOf(const QString &relative)
{
    // "menu/frmstart.cpp" -> "menu"; a bare name has no folder and gives an empty string.
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

QString stemOf(const QString &relative)
{
    // "menu/frmstart.cpp" -> "frmstart"; a name without a dot stays whole, because left() with -1
    // returns the entire string.
    QString name = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    return name.left(name.lastIndexOf(QLatin1Char('.')));
}

QVector<SourceFile> readSources()
{
    // MultilineOption lets ^ match at each line start, so an include that is commented out with //
    // is skipped, but one inside a disabled #if block still counts.
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression angled(QStringLiteral(R"(^\s*#\s*include\s+<([^>]+)>)"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression window(
        QStringLiteral(R"(class\s+\w+\s+(final\s+)?:\s*public\s+(shell::ProgramWindow|activities::ActivityWindow)\b)"));
    QVector<SourceFile> files;
    QDirIterator it(kSource, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString full = it.next();
        QFile f(full);
        // Unreadable files are skipped silently; the size check in the first test catches a wrong
        // or empty tree.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        SourceFile s;
        s.path = QDir(kSource).relativeFilePath(full);
        s.folder = folderOf(s.path);
        for (auto m = quoted.globalMatch(text); m.hasNext();)
            s.includes << m.next().captured(1);
        for (auto m = angled.globalMatch(text); m.hasNext();)
            s.systemIncludes << m.next().captured(1);
        s.declaresWindow = s.path.endsWith(QLatin1String(".h")) && window.match(text).hasMatch();
        files << s;
    }
    return files;
}

} // namespace

TEST(Layering, IncludesRunOnlyDownwardAndNoWindowIncludesAnother)
{
    const QVector<SourceFile> files = readSources();
    // More than 50 files guards against a wrong source path, which would otherwise let every check
    // pass with nothing to check.
    ASSERT_GT(files.size(), 50) << "sources not found under " << kSource.toStdString();
    QSet<QString> windowHeaders;
    for (const SourceFile &s : files)
        if (s.declaresWindow && layerOf(s.folder) == 4)
            windowHeaders << s.path;
    ASSERT_FALSE(windowHeaders.isEmpty());

    QStringList faults;
    for (const SourceFile &s : files) {
        const int from = layerOf(s.folder);
        for (const QString &inc : s.includes) {
            const QString folder = folderOf(inc);
            // An include with no folder, such as one beside the file, is skipped by all three
            // checks below.
            if (folder.isEmpty())
                continue; // a header beside the file
            if (layerOf(folder) > from)
                faults << s.path + QStringLiteral(" includes ") + inc + QStringLiteral(" (upward)");
            // A window's own .cpp may include its header: same folder and same stem, e.g.
            // "menu/frmstart.cpp" with "menu/frmstart.h".
            const bool ownWindow = folder == s.folder && stemOf(inc) == stemOf(s.path);
            // Only app (layer 5) may include another window's header; within layer 4 the last
            // check also forbids headers of other window folders.
            if (from != 5 && windowHeaders.contains(inc) && !ownWindow)
                faults << s.path + QStringLiteral(" includes the window ") + inc;
            if (from == 4 && layerOf(folder) == 4 && folder != s.folder)
                faults << s.path + QStringLiteral(" includes ") + inc + QStringLiteral(" of another window's folder");
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(Layering, ThePlatformsFoldersIncludeOnlyDownward)
{
    QStringList faults;
    QSet<QString> folders;
    for (const SourceFile &s : readSources()) {
        if (layerOf(s.folder) != 0)
            continue;
        const int from = platformRowOf(s.folder);
        // A platform folder outside kPlatformOrder is reported once, through the set, and its
        // includes are not checked.
        if (from < 0) {
            folders << s.folder;
            continue;
        }
        for (const QString &inc : s.includes) {
            const QString folder = folderOf(inc);
            if (folder.isEmpty() || folder == s.folder)
                continue;
            // An include outside the platform gets row size(), which is above every row, so the
            // platform can never include a higher layer.
            const int to = layerOf(folder) == 0 ? platformRowOf(folder) : kPlatformOrder.size();
            if (to >= from)
                faults << s.path + QStringLiteral(" includes ") + inc;
        }
    }
    for (const QString &folder : std::as_const(folders))
        faults << folder + QStringLiteral(" has no place in the platform's order");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(Layering, NoTwoFoldersDependOnEachOther)
{
    QHash<QString, QSet<QString>> edges;
    for (const SourceFile &s : readSources())
        for (const QString &inc : s.includes) {
            const QString to = folderOf(inc);
            // Includes within a folder and includes with no folder add no edge, so a folder never
            // forms a cycle with itself.
            if (!to.isEmpty() && to != s.folder)
                edges[s.folder] << to;
        }
    // Depth-first search for a way back to where it started.
    QStringList cycles;
    // A separate search from each folder, so a cycle is reported once for every folder on it; only
    // the first way back found from a start is kept.
    for (auto start = edges.cbegin(); start != edges.cend(); ++start) {
        QStringList stack{start.key()};
        QSet<QString> seen;
        std::function<bool(const QString &)> visit = [&](const QString &at) {
            for (const QString &next : edges.value(at)) {
                if (next == start.key()) {
                    cycles << (stack + QStringList{next}).join(QStringLiteral(" -> "));
                    return true;
                }
                // seen stops a second visit within one start, which bounds the search and keeps it
                // from looping on cycles that do not pass through start.
                if (seen.contains(next))
                    continue;
                seen << next;
                stack << next;
                if (visit(next))
                    return true;
                stack.removeLast();
            }
            return false;
        };
        visit(start.key());
    }
    EXPECT_TRUE(cycles.isEmpty()) << cycles.join(QLatin1Char('\n')).toStdString();
}

TEST(Layering, OnlyThePlatformReachesTheSystemLibraries)
{
    // Anchored at the start of the include path, so a prefix such as "xcb/" or "QAudio" is what
    // counts; any folder outside platform is checked.
    static const QRegularExpression library(QStringLiteral(
        R"(^(QtMultimedia/|QMedia|QAudio|QSoundEffect|QCamera|flite|cst_|pocketsphinx|sphinxbase|fluidsynth|sqlite3|xcb/|X11/))"));
    QStringList faults;
    for (const SourceFile &s : readSources())
        if (layerOf(s.folder) > 0)
            for (const QString &inc : s.systemIncludes)
                if (library.match(inc).hasMatch())
                    faults << s.path + QStringLiteral(" includes <") + inc + QLatin1Char('>');
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
