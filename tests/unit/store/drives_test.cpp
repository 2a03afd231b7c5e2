// The drive map in the store and the machine's drives built from it and
// from the mount table, with program paths resolved to host files.
#include "platform/drives/drives.h"
#include "platform/drives/machinedrivemap.h"
#include "platform/drives/systemdrives.h"
#include "platform/store/settingsstore.h"
#include "support/memorystore.h"
#include "qtprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each test gets a fresh temporary folder and an empty in-memory store, and `map` writes into that
// store. Members are built in the order they are declared, so `store` must stay above `map`, which
// takes a reference to it.
class DrivesTest : public ::testing::Test {
protected:
    // Creates the named subfolder under the temporary folder, with any missing parents, and
    // returns its path. `mkpath` also succeeds when the folder already exists, so asking twice for
    // one name is harmless.
    QString folder(const QString &name)
    {
        QDir(tmp.path()).mkpath(name);
        return tmp.filePath(name);
    }
    // Creates an empty file, making its parent folders first. `ASSERT_TRUE` in a void helper ends
    // only this helper, not the calling test.
    void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Uses `EXPECT_TRUE` rather than `ASSERT_TRUE` because gtest's `ASSERT` macros need a void
    // function. The path is returned even when the file could not be opened.
    QString writeFile(const QString &name, const QByteArray &text)
    {
        const QString p = tmp.filePath(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return p;
    }
    // Every call writes the same file, `mounts`; opening it `WriteOnly` truncates it, so each call
    // replaces the table that was there.
    QString mountTable(const QByteArray &text) { return writeFile("mounts", text); }
    // Joins the letters in list order. For drives C, D, F and G it gives "CDFG", so one comparison
    // checks both which drives are present and their order.
    static QString letters(const QVector<DriveInfo> &drives)
    {
        QString out;
        for (const auto &d : drives)
            out += d.letter;
        return out;
    }

    QTemporaryDir tmp;
    testing_support::MemoryStore store;
    DriveMap map{store};
};

} // namespace

TEST_F(DrivesTest, TheMapIsKeptAsWineKeepsItsDrives)
{
    ASSERT_TRUE(map.set('d', tmp.path() + "/media/../cd", DriveType::CdRom));
    ASSERT_TRUE(map.set('C', "/home", DriveType::Fixed));
    // A digit is not a drive letter and an empty folder is no drive; both are refused and nothing
    // is written.
    EXPECT_FALSE(map.set('1', "/x", DriveType::Fixed));
    EXPECT_FALSE(map.set('E', "", DriveType::Fixed));

    const QString key = platformKey("Drives");
    EXPECT_EQ(store.readString(Hive::Machine, key, "d:"), tmp.path() + "/cd");
    // The type is kept as text beside the folder, under `<letter>:type`.
    EXPECT_EQ(store.readString(Hive::Machine, key, "d:type"), QString("cdrom"));
    // Written by hand, with Wine's words or no type at all.
    store.writeString(Hive::Machine, key, "F:", "/srv/share");
    // The type entry pairs with the folder entry `F:` although the letter case differs, and the
    // word `network` reads back as `Remote`.
    store.writeString(Hive::Machine, key, "f:type", "network");
    store.writeString(Hive::Machine, key, "g:", "/mnt/g");
    store.writeString(Hive::Machine, key, "h:type", "cdrom"); // no folder: no drive
    // A name that is not of the `<letter>:` form is skipped when the entries are listed.
    store.writeString(Hive::Machine, key, "notes", "ignored");

    // Entries come back in letter order as upper case: C, D, F, G. There are four because H has
    // only a type and no folder, and `notes` is not a drive, even though they were written in the
    // order d, C, F, g.
    const auto e = map.entries();
    ASSERT_EQ(e.size(), 4);
    const struct {
        char letter;
        DriveType type;
    } expected[] = {{'C', DriveType::Fixed}, {'D', DriveType::CdRom}, {'F', DriveType::Remote}, {'G', DriveType::Fixed}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[i].letter, QChar(expected[i].letter));
        EXPECT_EQ(e[i].type, expected[i].type) << expected[i].letter;
    }

    EXPECT_TRUE(map.remove('D'));
    EXPECT_FALSE(map.remove('D'));
    EXPECT_FALSE(store.query(Hive::Machine, key, "d:type"));
}

TEST_F(DrivesTest, MountedDiscsTakeTheFirstFreeLettersFromD)
{
    map.set('D', folder("tree"), DriveType::CdRom);
    // E is kept in the map although its folder does not exist. It holds its letter away from discs
    // but is not listed as a drive.
    map.set('E', tmp.filePath("gone"), DriveType::Fixed); // reserved, but absent
    map.set('C', folder("c"), DriveType::Fixed);
    const QString disc1 = folder("disc one"), disc2 = folder("dvd");
    // The first line is the root filesystem, not a disc. `\040` is the mount table's escape for a
    // space, so the second line names the folder "disc one". The fourth line repeats the second,
    // and "garbage" is a line without the expected fields.
    const QByteArray table = "/dev/sda1 / ext4 rw 0 0\n"
                             "/dev/sr0 " + tmp.filePath("disc\\040one").toUtf8() + " iso9660 ro 0 0\n"
                             "/dev/sr1 " + disc2.toUtf8() + " udf ro 0 0\n"
                             "/dev/sr0 " + tmp.filePath("disc\\040one").toUtf8() + " iso9660 ro 0 0\n"
                             "garbage\n";
    SystemDrives drives(store, mountTable(table));
    const auto list = drives.list();
    // C and D come from the map and E is reserved, so the two discs take F and G, the first free
    // letters from D on. The repeated line adds no third disc.
    EXPECT_EQ(letters(list), QString("CDFG"));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[2].hostRoot, disc1);
    EXPECT_EQ(list[2].type, DriveType::CdRom);
    EXPECT_EQ(list[3].hostRoot, disc2);
    // A lower-case letter is looked up the same as upper case. A mapped folder that is missing and
    // a letter mapped to nothing both report `NoRootDir`.
    EXPECT_EQ(drives.driveType('e'), DriveType::NoRootDir) << "a mapped folder that is gone";
    EXPECT_EQ(drives.driveType('C'), DriveType::Fixed);
    EXPECT_EQ(drives.driveType('Z'), DriveType::NoRootDir);
}

TEST_F(DrivesTest, AnUnreadableMountTableLeavesTheMappedDrives)
{
    map.set('D', folder("tree"), DriveType::CdRom);
    // Both a path that does not exist and a folder given as the mount table are read as having no
    // mounts, so only the map's D remains.
    SystemDrives missing(store, tmp.filePath("no-such-table"));
    EXPECT_EQ(letters(missing.list()), QString("D"));
    SystemDrives folderAsTable(store, folder("a-folder"));
    EXPECT_EQ(letters(folderAsTable.list()), QString("D"));
}

TEST_F(DrivesTest, ProgramPathsResolveWithoutRegardToCaseAndStayOnTheirDrive)
{
    const QString root = folder("cd");
    touch(root + "/oxel files/picwav/A.bmp");
    touch(root + "/oxel files/picwav/sentence/a.bmp");
    touch(root + "/outside.txt");
    // `b.bmp` is a folder, not a file, so `fileExists` must say false for it even though
    // `hostPath` resolves it.
    QDir(root).mkpath("oxel files/picwav/sentence/b.bmp");
    touch(tmp.filePath("secret.txt"));
    map.set('D', root, DriveType::CdRom);
    // No mount table exists at this path, so D is the only drive.
    SystemDrives drives(store, tmp.filePath("none"));

    // Each case gives the expected host path below the drive root and whether `fileExists` answers
    // true. Name matching ignores case and returns the spelling found on disk (`a.BMP` gives
    // `A.bmp`). Mixed and doubled separators are accepted, `.` and `..` are folded, and `..` above
    // the drive root stops at the root. A missing middle folder keeps the spelling given. An
    // unknown letter, a path without a letter, and an empty path give no host path.
    const struct {
        const char *path;
        const char *host; // relative to the drive root; nullptr: no host path
        bool exists;
    } cases[] = {
        {"D:\\oxel files\\picwav\\A.bmp", "/oxel files/picwav/A.bmp", true},
        {"d:\\OXEL FILES\\PICWAV\\a.BMP", "/oxel files/picwav/A.bmp", true},
        {"D:/oxel files//picwav\\Sentence/A.bmp", "/oxel files/picwav/sentence/a.bmp", true},
        {"D:\\oxel files\\.\\picwav\\..\\picwav\\a.bmp", "/oxel files/picwav/A.bmp", true},
        {"D:\\..\\..\\secret.txt", "/secret.txt", false},
        {"D:\\oxel files\\..\\..\\..\\outside.txt", "/outside.txt", true},
        {"D:\\oxel files\\missing\\A.bmp", "/oxel files/missing/A.bmp", false},
        {"D:\\oxel files\\picwav\\sentence\\b.bmp", "/oxel files/picwav/sentence/b.bmp", false},
        {"D:\\oxel files", "/oxel files", false},
        {"D:\\", "", false},
        {"Q:\\oxel files\\picwav\\A.bmp", nullptr, false},
        {"oxel files\\picwav\\A.bmp", nullptr, false},
        {"", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // Cases with no host path expect a null `QString`, which compares equal to an empty
        // result.
        EXPECT_EQ(drives.hostPath(c.path), c.host ? root + c.host : QString());
        EXPECT_EQ(drives.fileExists(c.path), c.exists);
    }
}

TEST_F(DrivesTest, AFileAddedAfterALookUpIsFound)
{
    const QString root = folder("cd");
    touch(root + "/pics/x.bmp");
    map.set('D', root, DriveType::CdRom);
    SystemDrives drives(store, tmp.filePath("none"));
    // The first look-up succeeds. The miss on NEW.BMP is not remembered: once the file is created
    // it is found, and once removed it is reported missing again.
    EXPECT_TRUE(drives.fileExists("D:\\PICS\\X.BMP"));
    EXPECT_FALSE(drives.fileExists("D:\\PICS\\NEW.BMP"));
    touch(root + "/pics/New.bmp");
    EXPECT_TRUE(drives.fileExists("D:\\PICS\\NEW.BMP"));
    QFile::remove(root + "/pics/New.bmp");
    EXPECT_FALSE(drives.fileExists("D:\\PICS\\NEW.BMP"));
}

TEST_F(DrivesTest, TheMachineMapIsReadBeforeTheUsersWhoseLettersWin)
{
    // Two separate trees, so the test can tell which map's D is used.
    const QString machineTree = folder("var/lib/zorbelle/cd"), userTree = folder("home/cd");
    // The `#` line and "not a line" are skipped. `d:TYPE` shows that letter and key case are
    // ignored. `f:` names a relative folder and is dropped.
    const QString etc = writeFile("etc/zorbelle/drives.conf",
                                  "# the package's drive\n"
                                  "D: = " + machineTree.toUtf8() + "\n"
                                  "d:TYPE = cdrom\n"
                                  "e: = " + folder("srv").toUtf8() + "\n"
                                  "e:type = network\n"
                                  "f: = relative/cd\n"
                                  "g: = " + folder("g").toUtf8() + "\n"
                                  "not a line\n");
    // This later file names E again with another folder and adds H.
    const QString later = writeFile("etc2/zorbelle/drives.conf",
                                    "e: = /elsewhere\nh: = " + folder("h").toUtf8() + "\nh:type = cdrom\n");
    const MachineDriveMap machine({etc, tmp.filePath("missing/drives.conf"), later});

    const auto e = machine.entries();
    // D, E, G and H remain; F is left out because its folder was relative.
    ASSERT_EQ(e.size(), 4) << "a relative folder is no drive";
    const struct {
        char letter;
        QString folder;
        DriveType type;
    } expected[] = {{'D', machineTree, DriveType::CdRom},
                    {'E', tmp.filePath("srv"), DriveType::Remote},
                    {'G', tmp.filePath("g"), DriveType::Fixed},
                    {'H', tmp.filePath("h"), DriveType::CdRom}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[i].letter, QChar(expected[i].letter));
        EXPECT_EQ(e[i].folder, expected[i].folder) << expected[i].letter;
        EXPECT_EQ(e[i].type, expected[i].type) << expected[i].letter;
    }

    // Alone, the machine's tree is drive D; a disc takes the first free letter.
    const QString disc = folder("disc");
    const QString table = mountTable("/dev/sr0 " + disc.toUtf8() + " iso9660 ro 0 0\n");
    // The machine map holds D, E, G and H, so the single disc takes F, the first free letter from
    // D.
    SystemDrives machineOnly(store, table, machine);
    EXPECT_EQ(letters(machineOnly.list()), QString("DEFGH"));
    EXPECT_EQ(machineOnly.hostPath("D:\\x"), machineTree + "/x");
    EXPECT_EQ(machineOnly.hostPath("F:\\x"), disc + "/x");
    // A user who registered their own tree on D keeps it; the user's C is added.
    map.set('D', userTree, DriveType::CdRom);
    map.set('C', folder("c"), DriveType::Fixed);
    SystemDrives both(store, table, machine);
    EXPECT_EQ(letters(both.list()), QString("CDEFGH"));
    EXPECT_EQ(both.hostPath("D:\\x"), userTree + "/x");
    // H is still served from the machine map with its `cdrom` type.
    EXPECT_EQ(both.driveType('H'), DriveType::CdRom);
}

TEST_F(DrivesTest, SettingAMachineDriveKeepsTheFilesOtherLetters)
{
    const QString file = tmp.filePath("xdg/zorbelle/drives.conf");
    // A relative folder and a non-letter are refused before anything is written.
    EXPECT_FALSE(MachineDriveMap::set(file, 'D', "relative", DriveType::CdRom));
    EXPECT_FALSE(MachineDriveMap::set(file, '4', "/var/cd", DriveType::CdRom));
    // The file and its folders do not exist yet; `set` creates them. The lower-case letter is
    // accepted and `..` is folded.
    ASSERT_TRUE(MachineDriveMap::set(file, 'd', "/var/old/../cd", DriveType::CdRom));
    ASSERT_TRUE(MachineDriveMap::set(file, 'E', "/srv/e", DriveType::Fixed));
    // Setting D again replaces the earlier D in the file and leaves E as it was, so two entries
    // remain, with the last folder given for D.
    ASSERT_TRUE(MachineDriveMap::set(file, 'D', "/var/lib/zorbelle/cd", DriveType::CdRom));

    const auto e = MachineDriveMap({file}).entries();
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].letter, QChar('D'));
    EXPECT_EQ(e[0].folder, QString("/var/lib/zorbelle/cd"));
    EXPECT_EQ(e[0].type, DriveType::CdRom);
    EXPECT_EQ(e[1].folder, QString("/srv/e"));
    EXPECT_EQ(e[1].type, DriveType::Fixed);
    EXPECT_TRUE(QFileInfo(file).permissions() & QFile::ReadOther) << "every user reads it";
}

TEST_F(DrivesTest, TheMachineMapLivesInTheMachineConfigurationFolders)
{
    // The variable is saved both as set-or-unset and as a value, so it can be restored exactly
    // after the cases change it.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_DIRS");
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    const struct {
        const char *dirs;
        QStringList files;
    } cases[] = {
        {"", {"/etc/xdg/zorbelle/drives.conf"}},
        {"/opt/xdg:relative:/etc/xdg/", {"/opt/xdg/zorbelle/drives.conf", "/etc/xdg/zorbelle/drives.conf"}},
        {"relative", {"/etc/xdg/zorbelle/drives.conf"}},
    };
    for (const auto &c : cases) {
        qputenv("XDG_CONFIG_DIRS", c.dirs);
        EXPECT_EQ(MachineDriveMap::defaultFiles(), c.files) << c.dirs;
    }
    // An unset variable is unset again rather than set to empty, so later tests see the
    // environment they started with.
    if (wasSet)
        qputenv("XDG_CONFIG_DIRS", saved);
    else
        qunsetenv("XDG_CONFIG_DIRS");
}
