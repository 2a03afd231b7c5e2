// Closing other programs: the teachers' rectangle records the open
// windows' titles, the main menu's rings ask the others to close. Other
// programs are a fake window list.
#include "support/capturestderr.h"
#include "support/fakehostwindows.h"
#include "support/menufixture.h"

#include "menu/frmstart.h"
#include "menu/menufigures.h"
#include "platform/forms/controls.h"
#include "shell/medianames.h"
#include "shell/moddestroy.h"
#include "shell/modsecurity.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "teachers/settings/frmsettings.h"
#include "teachers/teachers/frmteachers.h"
#include "teachers/teachers/teacherscontent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace menu;
using namespace teachers;

using namespace testing_support;
using platform::vbFalse;
using platform::vbTrue;
using shell::WindowId;

namespace {

const QString kMainCaption = QStringLiteral("  Pick your activity") + QString(114, QLatin1Char(' '));

class CloseProgramsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        standin(frmsettingsForm::windowid);
        platform::installHostWindows(&others);
        QFile::remove(shell::sparedtitlesfile());
        QDir(shell::sparedtitlesfile()).removeRecursively();
    }
    void TearDown() override
    {
        QFile::remove(shell::sparedtitlesfile());
        QDir(shell::sparedtitlesfile()).removeRecursively();
        platform::installHostWindows(nullptr);
        MenuFixture::TearDown();
    }
    // The teachers' window open and its close-other-programs rectangle clicked.
    platform::Label *prepare()
    {
        openHub();
        shell::leavefor(shell::window(shell::hubwindow), frmsettingsForm::windowid);
        shell::leavefor(shell::window(frmsettingsForm::windowid), FrmteachersForm::windowid);
        FormDriver::settle();
        driver->click(QStringLiteral("Lbldestroy"));
        return qobject_cast<platform::Label *>(driver->need(QStringLiteral("Lbldestroy")));
    }
    // A left click on the main menu's rings, the main menu in front.
    void clickRings()
    {
        if (shell::ProgramWindow *t = shell::existingwindow(FrmteachersForm::windowid))
            t->hide();
        shell::window(shell::hubwindow).hide();
        frmstart().show();
        FormDriver::settle();
        sound.clear();
        const QPoint rings(int(130 * menu::kUnitX * shell::run().mywid / 15),
                           int(320 * menu::kUnitY * shell::run().myhi / 15));
        driver->click(frmstart().clientArea(), Qt::LeftButton, rings);
    }
    static QStringList fileLines()
    {
        QFile f(shell::sparedtitlesfile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    }
    static void writeFile(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(shell::sparedtitlesfile()).path());
        QFile f(shell::sparedtitlesfile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool playedSetupDestroy() const
    {
        return sound.played().contains(QStringLiteral("D:\\") +
                                       media::files::frmstartRecording(QStringLiteral("setupdestroy")));
    }

    FakeHostWindows others;
};

// A window opened after the preparation is asked to close, one open at it
// is left; the program's own captions are neither written nor closed; a
// spared title containing a closed one is spared all the same.
TEST_F(CloseProgramsTest, TheRingsCloseWhatOpenedAfterThePreparation)
{
    others.open(QStringLiteral("Text Editor - notes.txt"));
    others.open(QString());
    others.open(QStringLiteral("  Teachers"));
    others.open(kMainCaption);
    others.open(QStringLiteral("Two\nlines"));
    platform::Label *label = prepare();

    EXPECT_EQ(fileLines(), (QStringList{QStringLiteral("Text Editor - notes.txt"), QStringLiteral("Two lines"), QString()}));
    EXPECT_EQ(label->caption(), teachers::destroydone());
    EXPECT_EQ(label->backColor(), 0x0000C0C0u);
    EXPECT_EQ(label->foreColor(), 0x00400000u);
    EXPECT_EQ(shell::run().destroyset, vbTrue);
    EXPECT_EQ(registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kDestroyKey), QLatin1String(kSetupDestroyValue))),
              QStringLiteral("True"));

    others.open(QStringLiteral("notes"));
    others.open(QStringLiteral("Web Browser"));
    others.open(QStringLiteral("text editor - notes.txt"));
    clickRings();
    EXPECT_EQ(others.askedTitles(),
              (QStringList{QStringLiteral("notes"), QStringLiteral("Web Browser"), QStringLiteral("text editor - notes.txt")}));
    EXPECT_FALSE(playedSetupDestroy());
    // One look at the windows for the preparation and one for the closing.
    EXPECT_EQ(others.listings, 1 + 1);
}

// Each closing reads the file afresh: its lines decide what is spared, and
// an empty file spares nothing (the teacher shut every program first).
// Each closing looks at the windows once.
TEST_F(CloseProgramsTest, EachClosingReadsTheFileAfresh)
{
    others.open(QStringLiteral("Calculator"));
    others.open(QStringLiteral("Web Browser"));
    others.open(QStringLiteral("Mail"));
    prepare();
    struct Case {
        const char *name;
        QByteArray file;
        QStringList asked;
    };
    const Case cases[] = {
        {"two lines, CR LF", "Calculator\r\nMail\r\n", {QStringLiteral("Web Browser")}},
        {"LF, no end on the last", "Web Browser\nMail", {QStringLiteral("Calculator")}},
        {"a blank line", "Calculator\r\n\r\nWeb Browser\r\nMail\r\n", {}},
        {"empty", "", {QStringLiteral("Calculator"), QStringLiteral("Web Browser"), QStringLiteral("Mail")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.file);
        others.asked.clear();
        others.listings = 0;
        clock.advanceMs(10001); // past the time a window is left to answer
        clickRings();
        EXPECT_EQ(others.askedTitles(), c.asked);
        EXPECT_EQ(others.listings, 1);
        EXPECT_FALSE(playedSetupDestroy());
    }
}

// A teacher who shut every program before clicking the rectangle records
// an empty list: from then on the rings close every other titled window.
TEST_F(CloseProgramsTest, AnEmptyRecordingSparesNothing)
{
    prepare();
    EXPECT_EQ(fileLines(), QStringList{QString()});
    others.open(QStringLiteral("Web Browser"));
    others.open(QString());
    others.open(QStringLiteral("Mail"));
    clickRings();
    EXPECT_EQ(others.askedTitles(), (QStringList{QStringLiteral("Web Browser"), QStringLiteral("Mail")}));
}

// A window asked to close may be asking its user (to save, say): within
// ten seconds it is not asked again, since a second request can take the
// place of the user's answer; after that it is.
TEST_F(CloseProgramsTest, AWindowAskedInTheLastTenSecondsIsNotAskedAgain)
{
    prepare();
    const quint64 editor = others.open(QStringLiteral("Editor - unsaved"));
    clickRings();
    EXPECT_EQ(others.asked, QVector<quint64>{editor});
    const struct {
        const char *when;
        double afterMs;
        bool askedAgain;
    } steps[] = {{"at once", 0, false}, {"9.9 s after", 9900, false}, {"10 s after", 100, true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.when);
        others.asked.clear();
        clock.advanceMs(step.afterMs);
        const quint64 newer = others.open(QStringLiteral("Game"));
        clickRings();
        EXPECT_EQ(others.asked.contains(editor), step.askedAgain);
        EXPECT_TRUE(others.asked.contains(newer)) << "a window not asked before is asked";
        others.windows.removeLast(); // the game closed
    }
}

// With the preparation made but no file to read, nothing is asked and the
// setup recording plays, as before any preparation.
TEST_F(CloseProgramsTest, AMissingOrUnreadableFileClosesNothing)
{
    others.open(QStringLiteral("Web Browser"));
    struct Case {
        const char *name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"missing", [] { QFile::remove(shell::sparedtitlesfile()); }},
        {"a folder in its place",
         [] {
             QFile::remove(shell::sparedtitlesfile());
             QDir().mkpath(shell::sparedtitlesfile());
         }},
    };
    prepare();
    ASSERT_EQ(shell::run().destroyset, vbTrue);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(shell::sparedtitlesfile()).removeRecursively();
        writeFile("Calculator\r\n");
        c.spoil();
        others.asked.clear();
        clickRings();
        EXPECT_TRUE(others.asked.isEmpty());
        EXPECT_TRUE(playedSetupDestroy());
    }
}

// Where other programs' windows cannot be listed, the rectangle says why
// and records nothing, and the rings close nothing and say why once.
TEST_F(CloseProgramsTest, WithoutAWindowListNothingIsRecordedOrClosed)
{
    others.reason = QStringLiteral("under Wayland no program may list other programs' windows");
    others.open(QStringLiteral("Web Browser"));
    platform::Label *label = prepare();
    EXPECT_EQ(label->caption(), teachers::destroyfailed(others.reason));
    EXPECT_FALSE(QFileInfo::exists(shell::sparedtitlesfile()));
    EXPECT_EQ(shell::run().destroyset, vbFalse);

    // A preparation made earlier on X11.
    writeFile("Calculator\r\n");
    shell::run().destroyset = vbTrue;
    const QString said = captureStderr([&] {
        clickRings();
        clickRings();
    });
    EXPECT_EQ(said.count(others.reason), 1) << said.toStdString();
    EXPECT_TRUE(others.asked.isEmpty());
    EXPECT_FALSE(playedSetupDestroy());
}

} // namespace
