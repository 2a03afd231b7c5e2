// zorbelle-media install / installed against the real drive map, in a
// private data folder.
#include "mediatreefixture.h"

#include "shell/medianames.h"

#include "platform/drives/systemdrives.h"
#include "platform/store/sqlitesettingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mediatree_test;

namespace {

// Runs the tool with a private user data folder and, when given, private
// machine configuration folders.
int runWithData(const QString &dataHome, const QStringList &args, const QString &configDirs = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_HOME is pointed at the test folder, so the tool writes its drive registry there and
    // not in the user's real data folder. The rest of the environment is inherited.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // An empty configDirs leaves the inherited XDG_CONFIG_DIRS in place.
    if (!configDirs.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), configDirs);
    p.setProcessEnvironment(env);
    p.start(toolPath(), args);
    // -1 stands for a run that did not finish within 60 seconds. It is never 0, so callers that
    // expect success fail on it.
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

    // The order matters: "installed" runs before any install so that nothing is registered yet.
    // The drive "7" is refused, while lower-case "e" is accepted and appears below as E:.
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
    // letterPicture for 'A' is picwav\A.bmp, asked for here in upper case. It is found, so the
    // lookup ignores case in both folder and file names.
    EXPECT_TRUE(drives.fileExists(QStringLiteral("E:\\OXEL FILES\\PICWAV\\A.BMP")));
}

TEST(MediaInstall, AMachineWideTreeIsFoundByEveryUserAndAUsersOwnDriveStillWins)
{
    const QString tree = sharedTree();
    ASSERT_FALSE(tree.isEmpty());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString etc = tmp.filePath(QStringLiteral("etc/xdg")), alice = tmp.filePath(QStringLiteral("alice")),
                  bob = tmp.filePath(QStringLiteral("bob"));
    const QString machineMap = etc + QStringLiteral("/zorbelle/drives.conf");

    // With --machine the tool writes the map to zorbelle/drives.conf under the given config
    // folder. Alice's own data folder gets no registry.
    ASSERT_EQ(runWithData(alice, {QStringLiteral("install"), tree, QStringLiteral("--machine")}, etc), 0);
    EXPECT_TRUE(QFileInfo::exists(machineMap));
    EXPECT_FALSE(QFileInfo::exists(alice + QStringLiteral("/zorbelle/registry.sqlite3")))
        << "the user's own map is left alone";
    EXPECT_EQ(runWithData(bob, {QStringLiteral("installed")}, etc), 0) << "any user finds it";
    // With a different config folder the machine map is out of sight, so "installed" fails for the
    // same user.
    EXPECT_NE(runWithData(bob, {QStringLiteral("installed")}, tmp.filePath(QStringLiteral("elsewhere"))), 0);

    // Bob's own tree on D (where make run puts it) hides the machine's.
    QDir().mkpath(bob + QStringLiteral("/cd/oxel files/picwav/sentence"));
    QFile marker(bob + QStringLiteral("/cd/oxel files/picwav/sentence/a.bmp"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_EQ(runWithData(bob, {QStringLiteral("install"), bob + QStringLiteral("/cd")}, etc), 0);
    platform::SqliteSettingsStore store(bob + QStringLiteral("/zorbelle/registry.sqlite3"));
    // The machine map is passed in explicitly, so both maps are in play. The user's own D entry is
    // the one hostPath returns.
    platform::SystemDrives drives(store, tmp.filePath(QStringLiteral("no-mounts")),
                                  platform::MachineDriveMap({machineMap}));
    EXPECT_EQ(drives.hostPath(QStringLiteral("D:\\")), bob + QStringLiteral("/cd"));
    EXPECT_TRUE(drives.fileExists(QStringLiteral("D:\\") + media::markerFile()));
    // Bob's folder has no A.bmp, so its absence on D shows that D resolves to his folder and not
    // to the machine-wide tree.
    EXPECT_FALSE(drives.fileExists(QStringLiteral("D:\\OXEL FILES\\PICWAV\\A.BMP")));
}

TEST(MediaInstall, TheToolAcceptsExactlyTheFoldersInWhichTheProgramFindsTheTree)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // Each case places one file, or one folder, at the marker path and runs install on it.
    // Install, installed and the program's view of F must all agree with holdsTree.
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
        // Only the case whose name contains ".." passes folder/oxel files/.., which resolves to
        // the folder itself.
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
        // Removes F from the user's map so that the next case's "installed" reports only on its
        // own install.
        platform::DriveMap(store).remove(QLatin1Char('F'));
    }
}
