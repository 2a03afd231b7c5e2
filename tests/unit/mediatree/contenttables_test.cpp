// The content tables against the media tree: the tree is the per-letter
// files and exactly what the tables name, and the tables agree with one
// another on the words of each recording.
#include "app/programcontent.h"
#include "app/programwindows.h"
#include "shell/medianames.h"
#include "shell/windowtable.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Sorts the paths before joining so a failure message lists them in a stable order, one per line,
// whatever the set's hash order.
QString listed(const QSet<QString> &paths)
{
    QStringList l(paths.begin(), paths.end());
    l.sort();
    return l.join(QLatin1Char('\n'));
}

} // namespace

TEST(ContentTables, TreeIsTheLetterFilesAndWhatTheTablesName)
{
    // Collects every path that anything names: the per-letter files, each prompt's recording
    // (built from its stem), each table's recordings and each table's own files. Duplicates
    // collapse in the set.
    QSet<QString> named;
    for (const media::MediaFile &f : media::letterFiles())
        named.insert(f.path);
    // Keyed by path, so when two tables list the same file the later entry overwrites the earlier
    // one. For that reason the loop at the end checks every table's entry against the tree, not
    // this hash.
    QHash<QString, media::MediaFile> tableFiles;
    for (const content::WindowContent &table : app::contenttables()) {
        for (const content::Prompt &p : table.prompts)
            named.insert(media::promptRecording(p.stem));
        for (const content::Recording &r : table.recordings)
            named.insert(r.path);
        for (const media::MediaFile &f : table.files) {
            named.insert(f.path);
            tableFiles.insert(f.path, f);
        }
    }
    QSet<QString> tree;
    QHash<QString, media::MediaFile> treeFiles;
    for (const media::MediaFile &f : app::mediatree()) {
        tree.insert(f.path);
        treeFiles.insert(f.path, f);
    }
    // Both differences must be empty, which makes the named set equal to the tree. Each message
    // prints only its own side.
    EXPECT_TRUE((named - tree).isEmpty()) << "named, not in the tree:\n" << qPrintable(listed(named - tree));
    EXPECT_TRUE((tree - named).isEmpty()) << "in the tree, named nowhere:\n" << qPrintable(listed(tree - named));
    // a file two tables name is one file: the same kind and size everywhere
    for (const content::WindowContent &table : app::contenttables())
        for (const media::MediaFile &f : table.files) {
            // value() gives a default-constructed MediaFile for a path that is not in the tree, so
            // a missing file also fails here. Casting the kind to int gives gtest a printable
            // value on failure.
            EXPECT_EQ(int(treeFiles.value(f.path).kind), int(f.kind)) << qPrintable(table.window + QLatin1Char(' ') + f.path);
            EXPECT_EQ(treeFiles.value(f.path).size, f.size) << qPrintable(table.window + QLatin1Char(' ') + f.path);
        }
}

TEST(ContentTables, EveryRecordingHasOneWordingAndVoice)
{
    struct Said {
        QStringList lines;
        content::Recording::Voice voice;
        QString window;
    };
    // Keeps the first wording and voice seen for each recording path, together with its table, so
    // a later disagreement can name both tables.
    QHash<QString, Said> said;
    QStringList faults;
    // The first sighting of a path is stored. A later sighting adds a fault line only when its
    // lines or voice differ, so identical repeats across tables pass.
    auto note = [&](const QString &path, const Said &s) {
        const auto it = said.constFind(path);
        if (it == said.constEnd())
            said.insert(path, s);
        else if (it->lines != s.lines || it->voice != s.voice)
            faults << path + QStringLiteral(": ") + it->window + QStringLiteral(" and ") + s.window + QStringLiteral(" differ");
    };
    for (const content::WindowContent &table : app::contenttables()) {
        for (const content::Prompt &p : table.prompts) {
            EXPECT_FALSE(p.animation.isEmpty()) << qPrintable(table.window + QLatin1Char(' ') + p.stem);
            EXPECT_FALSE(p.lines.isEmpty()) << qPrintable(table.window + QLatin1Char(' ') + p.stem);
            EXPECT_FALSE(p.stem.isEmpty()) << qPrintable(table.window + QLatin1Char(' ') + p.animation);
            // Prompts carry no voice of their own, so their recording is counted as Human. A
            // Recording entry for the same path with another voice is then reported as a
            // difference.
            note(media::promptRecording(p.stem), {p.lines, content::Recording::Voice::Human, table.window});
        }
        for (const content::Recording &r : table.recordings) {
            EXPECT_TRUE(r.path.endsWith(QLatin1String(".wav"))) << qPrintable(r.path);
            note(r.path, {r.lines, r.voice, table.window});
        }
    }
    // Conflicts are gathered rather than asserted one at a time, so all of them appear in one
    // failure message.
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
}

TEST(ContentTables, EveryWindowOfTheTableHasItsOwnContentTable)
{
    for (const shell::WindowRow &row : app::programwindowrows()) {
        // ASSERT stops the test here, so the next line never calls an empty content function.
        ASSERT_TRUE(row.content) << qPrintable(row.name());
        EXPECT_EQ(row.content().window, row.name());
    }
}

TEST(ContentTables, EachTableIsOneWindowOrASharedPart)
{
    // Installs the rows so that shell::windowrows() below returns them. The two extra owners are
    // names a table may use without belonging to any row.
    app::installprogramwindows();
    QSet<QString> owners{QStringLiteral("mascot"), QStringLiteral("frame")};
    for (const shell::WindowRow &row : shell::windowrows())
        owners.insert(row.name());
    QSet<QString> seen;
    for (const content::WindowContent &table : app::contenttables()) {
        EXPECT_TRUE(owners.contains(table.window)) << qPrintable(table.window);
        // A window name may appear in at most one table.
        EXPECT_FALSE(seen.contains(table.window)) << "two tables for " << qPrintable(table.window);
        seen.insert(table.window);
    }
}
