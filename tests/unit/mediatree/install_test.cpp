// zorbelle-media install / installed against the real drive map, in a
// private data folder.
#include "mediatreefixture.h"

#include "shell/medianames.h"

#include "platform/drives/systemdrives.h"
#include "platform/store/sqlitesettingsstore.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mediatree_test;

namespace {

int runWithData(const QString &dataHome, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    p.setProcessEnvironment(env);
    p.start(toolPath(), args);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

} // namespace

TEST(MediaInstall, RegistersTheTreeAsACdRomDriveThatTheProgramFinds)
{
    const QString tree = sharedTree();
    ASSERT_FALSE(tree.isEmpty());
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());

    EXPECT_NE(runWithData(data.path(), {QStringLiteral("installed")}), 0); // nothing registered yet
    EXPECT_NE(runWithData(data.path(), {QStringLiteral("install"), data.path()}), 0); // no tree there
    EXPECT_NE(runWithData(data.path(), {QStringLiteral("install"), tree, QStringLiteral("--drive"), QStringLiteral("7")}), 0);
    ASSERT_EQ(runWithData(data.path(), {QStringLiteral("install"), tree, QStringLiteral("--drive"), QStringLiteral("e")}), 0);
    EXPECT_EQ(runWithData(data.path(), {QStringLiteral("installed")}), 0);

    // The program's drives see E: as a CD-ROM holding the marker, whatever the case.
    platform::SqliteSettingsStore store(QDir(data.path()).filePath(QStringLiteral("zorbelle/registry.sqlite3")));
    platform::SystemDrives drives(store, data.filePath(QStringLiteral("no-mounts")));
    EXPECT_EQ(drives.driveType(QLatin1Char('E')), platform::DriveType::CdRom);
    EXPECT_TRUE(drives.fileExists(QStringLiteral("E:\\") + media::markerFile()));
    EXPECT_TRUE(drives.fileExists(QStringLiteral("E:\\OXEL FILES\\PICWAV\\A.BMP")));
}

TEST(MediaInstall, TheToolAcceptsExactlyTheFoldersInWhichTheProgramFindsTheTree)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const struct {
        const char *name;
        const char *marker; // below the folder
        bool asFolder;
        bool holdsTree;
    } cases[] = {
        {"marker in another letter case", "OXEL FILES/PicWav/SENTENCE/a.BMP", false, true},
        {"marker reached through ..", "oxel files/picwav/sentence/a.bmp", false, true},
        {"marker is a folder", "oxel files/picwav/sentence/a.bmp", true, false},
        {"marker missing", "oxel files/picwav/sentence/b.bmp", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("tree"));
        const QString marker = QDir(folder).filePath(QString::fromLatin1(c.marker));
        QDir().mkpath(c.asFolder ? marker : QFileInfo(marker).absolutePath());
        if (!c.asFolder) {
            QFile f(marker);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QString given = QString(c.name).contains(QLatin1String(".."))
                                  ? folder + QStringLiteral("/oxel files/..")
                                  : folder;
        EXPECT_EQ(runWithData(data.path(), {QStringLiteral("install"), given, QStringLiteral("--drive"),
                                            QStringLiteral("F")}) == 0,
                  c.holdsTree);
        EXPECT_EQ(runWithData(data.path(), {QStringLiteral("installed")}) == 0, c.holdsTree);

        // What the program sees on that drive.
        platform::SqliteSettingsStore store(QDir(data.path()).filePath(QStringLiteral("zorbelle/registry.sqlite3")));
        platform::SystemDrives drives(store, data.filePath(QStringLiteral("no-mounts")));
        EXPECT_EQ(drives.fileExists(QStringLiteral("F:\\") + media::markerFile()), c.holdsTree);
        platform::DriveMap(store).remove(QLatin1Char('F'));
    }
}
