/*
 * Tests for the teachers' settings window: choosing, defaulting and toggling the music, the hidden
 * access word that opens the teachers' window and how its digest is stored, the mascot's return,
 * the back and start buttons, and the window's star shape. SettingsTest builds on MenuFixture and
 * writes the first-run values into the store before each test. Its open() sets the run state's
 * music flag and file and clears the player's recorded calls. It then leaves the hub for the
 * settings window, so the window loads with that state. The tests drive the window through the
 * FormDriver and check the recorded player, file dialog and sound calls, the stored values and the
 * run state.
 */
#include "support/menufixture.h"

#include "menu/frmstart.h"
#include "platform/dialogs/filedialog.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/accessword.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/modsecurity.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "teachers/settings/frmsettings.h"
#include "teachers/teachers/frmteachers.h"

#include <optional>

using namespace menu;
using namespace teachers;

using namespace testing_support;
using platform::vbFalse;
using platform::vbTrue;
using shell::WindowId;

namespace {

class SettingsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        standin(FrmteachersForm::windowid);
        // The default word's digest is one of them.
        writefirstrunvalues();
    }
    // The player's file is set and its calls cleared before the window opens, so each test sees
    // only the calls the settings window itself makes.
    frmsettingsForm &open(bool musicon = true, const QString &musicfile = QStringLiteral("D:\\oxel files\\music\\Yakety Sax.mid"))
    {
        openHub();
        shell::run().musicon = platform::vbBool(musicon);
        shell::run().musicfilename = musicfile;
        player.setFileName(musicfile);
        player.calls.clear();
        shell::leavefor(shell::window(shell::hubwindow), frmsettingsForm::windowid);
        FormDriver::settle();
        return frmsettings();
    }
    // After the value is deleted, the cancel case expects an empty string here, so a missing value
    // reads as empty.
    static QString stored(const char *value)
    {
        return registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kMusicKey), QLatin1String(value)));
    }
    QString tip(const char *name) { return driver->need(QString::fromLatin1(name))->toolTip(); }
    // Capitals are typed with the shift key held, as a teacher types them.
    void typeKeys(const QString &text)
    {
        // Each capital sends a Shift press first. The key code is an offset from Key_A: 'p' gives
        // Key_A + 15, which is Key_P, sent with text "p". The mapping covers only the letters A to
        // Z, which is all the tests type.
        for (QChar c : text) {
            if (c.isUpper())
                driver->key(Qt::Key_Shift, QString(), Qt::ShiftModifier);
            driver->key(Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        }
        FormDriver::settle();
    }
    // The teachers' window may never have been created, so a null window counts as not shown.
    bool teachersShown() const
    {
        shell::ProgramWindow *t = shell::existingwindow(FrmteachersForm::windowid);
        return t && t->isVisible();
    }
};

// The file dialog's two answers: a file is stored and plays, a cancel
// restarts what was playing and stores nothing.
TEST_F(SettingsTest, ChoosingOrCancellingTheMusicFile)
{
    const QString current = QStringLiteral("D:\\oxel files\\music\\Yakety Sax.mid");
    const QString chosen = QStringLiteral("/home/teacher/Music/lullaby.mid");
    struct Case {
        std::optional<QString> answer;
        QString musicfilename, storedfile;
        QStringList playercalls;
    };
    // Cancelling stops and restarts the current tune and stores nothing. Choosing a file sets the
    // player's FileName between Stop and Play and stores the path exactly as chosen.
    const Case cases[] = {
        {std::nullopt, current, QString(), {QStringLiteral("Stop"), QStringLiteral("Play")}},
        {chosen, chosen, chosen, {QStringLiteral("Stop"), QStringLiteral("FileName=") + chosen, QStringLiteral("Play")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("(cancelled)")).toStdString());
        // The stored file value is removed before each case, so the cancel case can prove that
        // nothing was written.
        store.deleteValue(platform::Hive::Machine, QLatin1String(kMusicKey), QLatin1String(kMusicFileNameValue));
        open();
        fileDialog.answers = {c.answer};
        driver->click(QStringLiteral("Imgmusic"));
        // value(0) is the filter index the window gave the dialog; it must select the all-formats
        // entry.
        EXPECT_EQ(fileDialog.indexes.value(0), frmsettingsForm::kAllFormatsFilter);
        EXPECT_EQ(shell::run().musicfilename, c.musicfilename);
        EXPECT_EQ(stored(kMusicFileNameValue), c.storedfile);
        EXPECT_EQ(player.calls, c.playercalls);
        // Unloading the window and clearing the recorded indexes lets the next case open a fresh
        // window.
        frmsettings().unload();
        fileDialog.indexes.clear();
    }
}

TEST_F(SettingsTest, TheDialogOffersAllSupportedFormatsLast)
{
    const QStringList filters = platform::qtfilters(frmsettingsForm::musicfilter());
    // The count of filters equals kAllFormatsFilter, so that index picks the last entry. With N
    // filters, index N means the filter index counts from 1.
    ASSERT_EQ(filters.size(), frmsettingsForm::kAllFormatsFilter);
    EXPECT_EQ(filters.last(), QStringLiteral("all supported formats (*.mid *.wav *.avi *.mov *.mp3 *.rmi)"));
    EXPECT_EQ(filters.first(), QStringLiteral("midi files (*.mid) (*.mid)"));
}

// Music off at load: the picture's tool tip offers to turn it on, one click
// does, a second turns it off again; each click is stored.
TEST_F(SettingsTest, MusicOffAtLoadTurnsOnWithOneClickAndOffWithTheNext)
{
    // Music starts off, so the first click has to turn it on.
    open(false);
    EXPECT_EQ(tip("Imgnomusic"), QStringLiteral("click here to turn music on"));

    driver->click(QStringLiteral("Imgnomusic"));
    EXPECT_EQ(shell::run().musicon, vbTrue);
    EXPECT_EQ(stored(kMusicOnValue), QStringLiteral("True"));
    EXPECT_EQ(tip("Imgnomusic"), QStringLiteral("click here to turn music off"));
    EXPECT_EQ(player.calls.last(), QStringLiteral("Play"));

    // The calls are cleared so the second click shows that turning the music off only sends Stop.
    player.calls.clear();
    driver->click(QStringLiteral("Imgnomusic"));
    EXPECT_EQ(shell::run().musicon, vbFalse);
    EXPECT_EQ(stored(kMusicOnValue), QStringLiteral("False"));
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("Stop")});
}

// The stored music file may name the tree (the first-run value) or the
// host; turning the music on plays it from where it is.
TEST_F(SettingsTest, TurningTheMusicOnPlaysTheStoredFileFromWhereItIs)
{
    const struct {
        QString stored, played;
    } cases[] = {
        {QStringLiteral("oxel files\\music\\Yakety Sax.mid"), QStringLiteral("D:\\oxel files\\music\\Yakety Sax.mid")},
        {QStringLiteral("/home/teacher/Music/lullaby.mid"), QStringLiteral("/home/teacher/Music/lullaby.mid")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        open(false, c.stored);
        driver->click(QStringLiteral("Imgnomusic"));
        EXPECT_EQ(player.FileName(), c.played);
        EXPECT_EQ(player.calls.last(), QStringLiteral("Play"));
        frmsettings().unload();
    }
}

TEST_F(SettingsTest, TheDefaultTuneIsStoredAndPlays)
{
    // The test starts from another file, so the click on the default visibly changes the stored
    // value, the run state and the player alike.
    open(true, QStringLiteral("/home/teacher/other.mid"));
    driver->click(QStringLiteral("Imgdefault"));
    const QString tune = mediapath(media::files::defaultMusic());
    EXPECT_EQ(stored(kMusicFileNameValue), tune);
    EXPECT_EQ(shell::run().musicfilename, tune);
    EXPECT_EQ(player.FileName(), tune);
}

// The access word after a click on the hidden spot, in any letter case; a
// wrong key first makes it unreachable until the spot is clicked again.
TEST_F(SettingsTest, TheAccessWordOpensTheTeachersWindow)
{
    struct Case {
        const char *name;
        bool clickspot;
        QString before, word;
        bool opens;
    };
    // A wrong key typed after the spot is clicked blocks the word even when the right word
    // follows. A word one letter short does not open the window either.
    const Case cases[] = {
        {"capitals", true, QString(), QStringLiteral("PLUMWORK"), true},
        {"small letters", true, QString(), QStringLiteral("plumwork"), true},
        {"after a wrong key", true, QStringLiteral("x"), QStringLiteral("plumwork"), false},
        {"a near miss", true, QString(), QStringLiteral("plumwor"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.clickspot)
            driver->click(QStringLiteral("Lblteachers"));
        typeKeys(c.before + c.word);
        EXPECT_EQ(teachersShown(), c.opens);
        // When the window opens, the settings window hides and its myfocus turns false; otherwise
        // both stay as they were.
        EXPECT_EQ(frmsettings().isVisible(), !c.opens);
        EXPECT_EQ(frmsettings().myfocus, platform::vbBool(!c.opens));
        // The teachers' window is hidden so the next case's teachersShown check starts from false.
        if (shell::ProgramWindow *t = shell::existingwindow(FrmteachersForm::windowid))
            t->hide();
        frmsettings().unload();
    }
}

TEST_F(SettingsTest, ClickingTheSpotAgainMakesTheWordReachableAfterAWrongKey)
{
    open();
    // A wrong key is typed, then a second click on the spot clears the typed keys and plays the
    // teachers-word recording. After that, "Plumwork" typed with Shift for its capital still opens
    // the window.
    driver->click(QStringLiteral("Lblteachers"));
    typeKeys(QStringLiteral("q"));
    driver->click(QStringLiteral("Lblteachers"));
    EXPECT_TRUE(frmsettings().typedkeys().isEmpty());
    EXPECT_TRUE(sound.played().contains(QStringLiteral("D:\\") + media::files::teachersWord()));
    typeKeys(QStringLiteral("Plumwork"));
    EXPECT_TRUE(teachersShown());
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Hide(fast)")));
}

// Only a salted digest is ever written; the word is in no stored value.
TEST_F(SettingsTest, TheStoreHoldsNoAccessWordInTheClear)
{
    // The word is typed so the teachers' key is read and used. Every value under that key must
    // start with "v1$" and must not contain the word in any letter case.
    open();
    driver->click(QStringLiteral("Lblteachers"));
    typeKeys(QStringLiteral("plumwork"));
    const QString key = QStringLiteral("SOFTWARE\\Kestrune\\Oxel\\teachers");
    const QStringList names = store.valueNames(platform::Hive::Machine, key);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        const QString text = registrytext(readregistry(HKEY_LOCAL_MACHINE, key, name));
        EXPECT_FALSE(text.contains(QStringLiteral("plumwork"), Qt::CaseInsensitive));
        EXPECT_TRUE(text.startsWith(QStringLiteral("v1$")));
    }
}

TEST_F(SettingsTest, ASetAccessWordReplacesTheDefault)
{
    // A word of spaces alone is refused and leaves the default word working. " Crocus " is
    // accepted, and "CROCUS" then matches, so neither the surrounding spaces nor letter case
    // matter, and the default word no longer opens.
    EXPECT_FALSE(shell::setaccessword(QStringLiteral("   ")));
    EXPECT_TRUE(shell::isaccessword(QStringLiteral("plumwork")));
    ASSERT_TRUE(shell::setaccessword(QStringLiteral(" Crocus ")));
    EXPECT_TRUE(shell::isaccessword(QStringLiteral("CROCUS")));
    EXPECT_FALSE(shell::isaccessword(QStringLiteral("plumwork")));
    // Two settings of one word differ by their salt.
    const QByteArray salt1(16, 'a'), salt2(16, 'b');
    // With the round count 10 and the same word, two different 16-byte salts give two different
    // digests.
    EXPECT_NE(shell::accessdigest(QStringLiteral("crocus"), salt1, 10),
              shell::accessdigest(QStringLiteral("crocus"), salt2, 10));
}

// The default word is a first-run value: with no usable digest stored,
// no word opens the teachers' window (a damaged value does not fall back
// to a word the program knows).
TEST_F(SettingsTest, OnlyAStoredDigestOpensTheTeachersWindow)
{
    struct Case {
        const char *name;
        std::optional<QString> stored; // nothing: the value is deleted
        bool opens;
    };
    // The first-run digest is read before any case changes the value, and the first case writes it
    // back. Each later case replaces it with a missing, empty, plain-text, zero-round or
    // oversized-round value.
    const QString key = QString::fromLatin1(kTeachersKey);
    const QString firstrun = registrytext(readregistry(HKEY_LOCAL_MACHINE, key, QLatin1String(kAccessWordValue)));
    const Case cases[] = {
        {"the first-run digest", firstrun, true},
        {"no value", std::nullopt, false},
        {"an empty value", QString(), false},
        {"not a digest", QStringLiteral("plumwork"), false},
        {"no rounds", QStringLiteral("v1$0$00$00"), false},
        {"rounds beyond reason", QStringLiteral("v1$999999999$00$00"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            writeregistry(HKEY_LOCAL_MACHINE, key, QLatin1String(kAccessWordValue), *c.stored);
        else
            store.deleteValue(platform::Hive::Machine, key, QLatin1String(kAccessWordValue));
        EXPECT_EQ(shell::isaccessword(QStringLiteral("plumwork")), c.opens);
    }
}

// A mouse movement over the surface brings a hidden mascot back at its
// fixed place, which depends on the screen size.
TEST_F(SettingsTest, MovingOverTheSurfacePlacesTheMascot)
{
    struct Case {
        bool myscreen;
        QPoint spot;
    };
    // The mascot's place depends on myscreen: (115, 262) when it is false and (195, 322) when it
    // is true.
    for (const Case &c : {Case{false, {115, 262}}, Case{true, {195, 322}}}) {
        open();
        shell::run().myscreen = platform::vbBool(c.myscreen);
        agent.hideByUser();
        // Time is advanced 100 ms after the user hides the mascot so the hide completes. The
        // assertion makes sure the mouse move is what brings it back.
        driver->advanceMs(100);
        ASSERT_FALSE(agent.visible());
        agent.clearCalls();
        // The point (178, 120) is the first star's middle, so the move lands inside the window's
        // cut shape.
        driver->moveTo(driver->screenPos(&frmsettings(), QPoint(178, 120)));
        FormDriver::settle();
        EXPECT_EQ(QPoint(agent.left(), agent.top()), c.spot);
        EXPECT_TRUE(agent.calls().contains(QStringLiteral("Show")));
        frmsettings().unload();
    }
}

TEST_F(SettingsTest, BackShowsTheHubAndStartTheMainMenuWithItsMusic)
{
    open();
    // Back unloads the settings window, shows the hub and turns the music timer on.
    driver->click(QStringLiteral("Imgback"));
    EXPECT_FALSE(frmsettings().isLoaded());
    EXPECT_TRUE(shell::window(shell::hubwindow).isVisible());
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());

    // The timer is turned off first so the Start click must turn it on by itself. Start unloads
    // both the settings window and the hub and shows the main menu.
    shell::run().Tmrmusic->setEnabled(false);
    shell::leavefor(shell::window(shell::hubwindow), frmsettingsForm::windowid);
    FormDriver::settle();
    driver->click(QStringLiteral("Imgstart"));
    EXPECT_FALSE(frmsettings().isLoaded());
    EXPECT_FALSE(shell::window(shell::hubwindow).isLoaded());
    EXPECT_TRUE(frmstart().isVisible());
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());
}

TEST_F(SettingsTest, TheWindowIsCutToTwoStars)
{
    // Each star's middle is inside the shape, and the points near the corners (5, 5) and (600, 40)
    // fall outside it.
    const QRegion shape = frmsettingsForm::starshape();
    EXPECT_TRUE(shape.contains(QPoint(178, 120)));  // first star's middle
    EXPECT_TRUE(shape.contains(QPoint(459, 314)));  // second star's middle
    EXPECT_FALSE(shape.contains(QPoint(5, 5)));
    EXPECT_FALSE(shape.contains(QPoint(600, 40)));
}

} // namespace
