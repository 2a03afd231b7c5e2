// Finding the media root on the machine's CD-ROM drives, the drive
// descriptions, and the names of the per-letter files.
#include "shell/mediaroot.h"
#include "shell/medianames.h"

#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "platform/drives/systemdrives.h"
#include "shell/runstate.h"
#include "support/capturestderr.h"
#include "support/fakes.h"
#include "support/memorystore.h"
#include "../store/qtprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace platform;

namespace {

using testing_support::captureStderr;

// Services and the run's media root are process-wide, so both are saved or cleared around each
// test. Without this, a root found in one test would be seen by the next.
class MediaRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = services();
        shell::run().mediaroot.clear();
    }
    void TearDown() override
    {
        installServices(saved);
        shell::run().mediaroot.clear();
    }
    // A folder mapped as a drive, with or without the media tree's marker.
    void drive(char letter, DriveType type, bool withMarker, const char *markerSpelling = "oxel files/picwav/sentence/a.bmp")
    {
        // Each letter gets its own folder, named drive-<letter> under the temporary directory.
        const QString root = tmp.filePath(QString("drive-") + letter);
        QDir(root).mkpath(".");
        if (withMarker) {
            // markerSpelling lets a test change the case of the marker path; the E drive in the
            // first test uses upper case to show that the search matches regardless of case.
            const QString marker = root + "/" + markerSpelling;
            QDir().mkpath(QFileInfo(marker).absolutePath());
            QFile f(marker);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The letter-to-folder mapping and the drive type are written into the store, where
        // SystemDrives reads them.
        DriveMap(store).set(QChar(letter), root, type);
    }
    // No drive, no folder, nothing found or shown yet.
    void freshMachine()
    {
        // Used between loop cases: the drive map key, the folders, the found root, the shown boxes
        // and the app's end flag are all reset, so no case sees another's state.
        store.deleteKey(Hive::Machine, platformKey("Drives"));
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(tmp.path());
        shell::run().mediaroot.clear();
        box.shown.clear();
        app = testing_support::FakeAppControl();
    }
    void search(const QString &mountTable = QString())
    {
        // With no table given, a path that is never created is used, so no mounted disc is seen.
        // SystemDrives is rebuilt on every search so that it reads the current store and table.
        drives = std::make_unique<SystemDrives>(store, mountTable.isEmpty() ? tmp.filePath("none") : mountTable);
        // A fresh Services holds only the four services the search is given here.
        Services s;
        s.store = &store;
        s.drives = drives.get();
        s.messageBox = &box;
        s.app = &app;
        installServices(s);
        found = findmediaroot();
    }
    // The single failure outcome: no root, exactly one OK box with this text and caption, and the
    // app told to end.
    void expectFailure()
    {
        EXPECT_FALSE(found);
        EXPECT_TRUE(shell::run().mediaroot.isEmpty());
        ASSERT_EQ(box.shown.size(), 1);
        EXPECT_EQ(box.shown[0].text, QString("Is Zorbelle in CD drive?"));
        EXPECT_EQ(box.shown[0].caption, QString("Cannot find CD"));
        EXPECT_EQ(box.shown[0].buttons, MsgButtons::Ok);
        EXPECT_TRUE(app.ended());
    }

    Services saved;
    QTemporaryDir tmp;
    testing_support::MemoryStore store;
    std::unique_ptr<SystemDrives> drives;
    testing_support::FakeMessageBox box;
    testing_support::FakeAppControl app;
    bool found = false;
};

// Answers a fixed type for every letter.
class OneTypeDrives final : public Drives {
public:
    explicit OneTypeDrives(int type) : type_(type) {}
    QVector<DriveInfo> list() const override { return {}; }
    DriveType driveType(QChar) const override { return static_cast<DriveType>(type_); }
    QString hostPath(const QString &) const override { return {}; }
    bool fileExists(const QString &) const override { return false; }

private:
    int type_;
};

} // namespace

TEST_F(MediaRoot, TheTreeOnACdRomDriveIsFound)
{
    // C holds the marker but is a fixed drive, so it does not count; only E, a CD-ROM, does.
    drive('C', DriveType::Fixed, true);
    drive('E', DriveType::CdRom, true, "OXEL FILES/PicWav/Sentence/A.BMP");
    search();
    EXPECT_TRUE(found);
    EXPECT_EQ(shell::run().mediaroot, QString("E:\\"));
    EXPECT_EQ(mediapath("oxel files\\background\\elipse2.bmp"), QString("E:\\oxel files\\background\\elipse2.bmp"));
    EXPECT_TRUE(box.shown.isEmpty());
    EXPECT_FALSE(app.ended());
    // The marker path resolved under the found root exists through the same drives service the
    // search used.
    EXPECT_TRUE(drives->fileExists(mediapath(media::markerFile())));
}

TEST_F(MediaRoot, WithTwoDiscsTheLaterLetterWins)
{
    // Both discs hold the marker; the search keeps the later letter, F.
    drive('D', DriveType::CdRom, true);
    drive('F', DriveType::CdRom, true);
    search();
    EXPECT_EQ(shell::run().mediaroot, QString("F:\\"));
}

TEST_F(MediaRoot, AMountedDiscCounts)
{
    const QString disc = tmp.filePath("disc");
    QDir().mkpath(disc + "/oxel files/picwav/sentence");
    QFile marker(disc + "/oxel files/picwav/sentence/a.bmp");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    QFile table(tmp.filePath("mounts"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // One mount table line with an iso9660 filesystem makes this folder a disc the search can see.
    table.write("/dev/sr0 " + disc.toUtf8() + " iso9660 ro 0 0\n");
    table.close();
    // With D already taken by a fixed drive without the marker, the mounted disc is expected under
    // E.
    drive('D', DriveType::Fixed, false);
    search(table.fileName());
    EXPECT_EQ(shell::run().mediaroot, QString("E:\\"));
}

TEST_F(MediaRoot, WithoutTheTreeOnACdRomTheProgramEnds)
{
    const std::function<void()> machines[] = {
        [&] { drive('C', DriveType::Fixed, true); },                                       // hard disk only
        [&] { drive('D', DriveType::Removable, true); drive('E', DriveType::CdRom, false); }, // disc without the tree
        [&] { drive('D', DriveType::CdRom, false, nullptr);
              // The marker is created as a folder, so only a regular file counts. The spelling is
              // null because no marker file is written.
              QDir(tmp.filePath("drive-D")).mkpath("oxel files/picwav/sentence/a.bmp"); },    // marker is a folder
        [&] { DriveMap(store).set('D', tmp.filePath("gone"), DriveType::CdRom); },          // mapped folder gone
        [&] {},                                                                             // no drive at all
    };
    // Each case starts from a fresh machine and a mount table that does not exist, so only the
    // drives the case maps are seen.
    for (std::size_t i = 0; i < std::size(machines); ++i) {
        SCOPED_TRACE(i);
        freshMachine();
        machines[i]();
        search(tmp.filePath("unreadable-mount-table"));
        expectFailure();
    }
}

TEST_F(MediaRoot, ALostDriveMapFindsTheTreeWhereTheMediaToolPutsIt)
{
    // The search looks in the XDG data directories, so they are pointed into the temporary
    // directory and restored at the end.
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME"), savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", tmp.filePath("home").toUtf8());
    qputenv("XDG_DATA_DIRS", (tmp.filePath("local") + ":" + tmp.filePath("system")).toUtf8());
    auto tree = [&](const QString &base) {
        // The tree is built with mixed case in "Oxel Files" and "A.bmp"; the returned folder is
        // the one expected in the new drive map.
        const QString marker = tmp.filePath(base + "/zorbelle/cd/Oxel Files/picwav/sentence/A.bmp");
        QDir().mkpath(QFileInfo(marker).absolutePath());
        QFile(marker).open(QIODevice::WriteOnly);
        return tmp.filePath(base + "/zorbelle/cd");
    };
    const struct {
        const char *machine;
        std::function<QString()> prepare; // the folder expected on the new drive
        QChar letter;
    } cases[] = {
        {"new store, tree where make run builds it", [&] { return tree("home"); }, 'D'},
        {"tree where a package puts it", [&] { return tree("system"); }, 'D'},
        {"both: the user's own first", [&] { tree("system"); return tree("home"); }, 'D'},
        {"a mounted disc without the tree holds D",
         [&] {
             // The mounted disc has no tree but takes D, so the tree found under home is mapped as
             // E.
             QDir().mkpath(tmp.filePath("disc"));
             QFile table(tmp.filePath("mounts"));
             table.open(QIODevice::WriteOnly);
             table.write("/dev/sr0 " + tmp.filePath("disc").toUtf8() + " iso9660 ro 0 0\n");
             return tree("home");
         },
         'E'},
        {"the teacher's map names a drive", [&] { drive('C', DriveType::Fixed, false); tree("home"); return QString(); }, {}},
        {"no tree anywhere", [&] { return QString(); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.machine);
        freshMachine();
        // An empty result means the search is expected to fail.
        const QString expected = c.prepare();
        const QString said = captureStderr([&] { search(tmp.filePath("mounts")); });
        if (expected.isEmpty()) {
            // On failure nothing is written to stderr; only the message box is shown.
            expectFailure();
            EXPECT_TRUE(said.isEmpty()) << str(said);
            continue;
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(shell::run().mediaroot, QString(c.letter) + ":\\");
        EXPECT_TRUE(box.shown.isEmpty());
        // A successful recovery writes exactly one line, and that line names the folder.
        EXPECT_EQ(said.count('\n'), 1) << str(said);
        EXPECT_TRUE(said.contains(expected)) << str(said);
        // The search writes the recovered mapping back to the store as a single CD-ROM entry at
        // the expected letter.
        const auto map = DriveMap(store).entries();
        ASSERT_EQ(map.size(), 1);
        EXPECT_EQ(map[0].letter, c.letter);
        EXPECT_EQ(map[0].type, DriveType::CdRom);
        EXPECT_EQ(map[0].folder, expected);
    }
    qputenv("XDG_DATA_HOME", savedHome);
    qputenv("XDG_DATA_DIRS", savedDirs);
}

TEST_F(MediaRoot, DriveDescriptionsByType)
{
    // The descriptions are indexed by the drive type's numeric value, 0 to 7; the last one is
    // empty.
    const char *texts[] = {"has not been recognized",
                           "specified doesn't exist",
                           "can be removed I.E. Floppy Disk.",
                           "cannot be removed I.E. Hard Disk",
                           "is a remote I.E Network drive.",
                           "is a CD-ROM drive.",
                           "is a RAM disk.",
                           ""};
    for (int type = 0; type < 8; ++type) {
        // OneTypeDrives casts any int to DriveType, so all eight values are tried, including 7,
        // which yields the empty text.
        OneTypeDrives d(type);
        Services s;
        s.drives = &d;
        installServices(s);
        EXPECT_EQ(drivedescription("D"), QString(texts[type])) << type;
    }
}

TEST(LetterFiles, OneNamingRuleForEveryWindow)
{
    const struct {
        int code;
        const char *stem, *picture, *recording;
    } cases[] = {
        {65, "A", "oxel files\\picwav\\A.bmp", "oxel files\\picwav\\A.wav"},
        {90, "Z", "oxel files\\picwav\\Z.bmp", "oxel files\\picwav\\Z.wav"},
        {96, "`", "oxel files\\picwav\\`.bmp", "oxel files\\picwav\\`.wav"},
        {97, "al", "oxel files\\picwav\\al.bmp", "oxel files\\picwav\\al.wav"},
        {122, "zl", "oxel files\\picwav\\zl.bmp", "oxel files\\picwav\\zl.wav"},
    };
    for (const auto &c : cases) {
        // In these cases upper-case codes and the backtick (96) keep the character as it is, while
        // lower-case a (97) and z (122) get an "l" after them.
        EXPECT_EQ(media::letterStem(c.code), QString(c.stem)) << c.code;
        EXPECT_EQ(media::letterPicture(c.code), QString(c.picture)) << c.code;
        EXPECT_EQ(media::letterRecording(c.code), QString(c.recording)) << c.code;
    }
    // The letter is upper-cased and followed by "s", so 'q' gives Qs.wav.
    EXPECT_EQ(media::sentenceRecording('A'), QString("oxel files\\picwav\\As.wav"));
    EXPECT_EQ(media::sentenceRecording('q'), QString("oxel files\\picwav\\Qs.wav"));
    // The comparison is made in lower case, so only the spelling up to case is fixed here.
    EXPECT_EQ(media::sentencePicture('B').toLower(), QString("oxel files\\picwav\\sentence\\b.bmp"));
    // The signed frame number goes inside the parentheses as it is, minus sign included.
    EXPECT_EQ(media::headFrame(-4), QString("oxel files\\800 600 head\\362 326head(-4).bmp"));
    EXPECT_EQ(media::headFrame(4), QString("oxel files\\800 600 head\\362 326head(4).bmp"));
}
