// Type a Letter, driven like a child would: key presses (with Shift,
// held down, too soon), clicks on the images, on virtual time.
#include "activities/key/key.h"

#include "../activityfixture.h"

#include "platform/core/services.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "menu/frmstart.h"
#include "shell/runstate.h"
#include "support/fakes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

// One key press for press(): the Qt key code, the text the key types and the modifiers held.
struct Press {
    int key;
    const char *text;
    Qt::KeyboardModifiers mods;
};
const Press kA{Qt::Key_A, "a", {}};
const Press kShiftA{Qt::Key_A, "A", Qt::ShiftModifier};
// Shift on its own types no text.
const Press kShift{Qt::Key_Shift, "", Qt::ShiftModifier};
const Press kB{Qt::Key_B, "b", {}};

class KeyTest : public ActivityFixture {
protected:
    void open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        agent.show(true);
        openFromStandInHub(frmkeyForm::windowid);
        sound.clear();
        agent.clearCalls();
    }
    void press(const Press &p) { driver->key(p.key, QLatin1String(p.text), p.mods); }
    Label *letter() const { return frmkey().control<Label>(QStringLiteral("Lblkeyletter")); }
    Image *navimage(const char *name) const { return frmkey().control<Image>(QLatin1String(name)); }
    // Counts the plays of the uh-oh recording, the sound of a wrong key.
    int uhohs() const { return soundsPlayed().count(onDrive(QStringLiteral("oxel files\\shared\\uhoh.wav"))); }
    bool haskeyboard() const
    {
        QWidget *f = QApplication::focusWidget();
        // The window has the keyboard when the focus widget is the form itself or any widget
        // inside it.
        return f && (f == &frmkey() || frmkey().isAncestorOf(f));
    }
};

} // namespace

TEST_F(KeyTest, EveryKeyIsATryAndTheLettersKeyIsRightWhateverShiftSays)
{
    struct Case {
        const char *what;
        QVector<Press> keys;
        int tries, hits, uhohs;
    };
    const Case cases[] = {
        {"a, Caps Lock off", {kA}, 1, 1, 0},
        {"A with Shift", {kShiftA}, 1, 1, 0},
        {"Shift, then A", {kShift, kShiftA}, 2, 1, 1},
        {"b held down: three repeats", {kB, kB, kB}, 3, 0, 3},
        {"a, then keys inside the three seconds", {kA, kB, kA}, 1, 1, 0},
    };
    for (const Case &c : cases) {
        // Each case opens a fresh window with counters at zero, so its numbers stand alone.
        open();
        shell::run().triescount = 0;
        shell::run().hitscount = 0;
        for (const Press &p : c.keys)
            press(p);
        EXPECT_EQ(shell::run().triescount, c.tries) << c.what;
        EXPECT_EQ(shell::run().hitscount, c.hits) << c.what;
        EXPECT_EQ(uhohs(), c.uhohs) << c.what;
        frmkey().backpressed = vbTrue; // leave without showing the hub
        // Unloading and showing the main menu again brings the next case back to the state open()
        // expects.
        frmkey().unload();
        frmstart().show();
    }
}

TEST_F(KeyTest, ARightKeyPlaysTheLetterAndTheNextComesAfterThreeSeconds)
{
    // A green card is put in place for B so the card shown after the step can be checked.
    putPicture(QStringLiteral("oxel files\\picwav\\B.bmp"), Qt::green);
    open();
    press(kA);
    EXPECT_EQ(soundsPlayed().last(), onDrive(QStringLiteral("oxel files\\picwav\\A.wav")));
    EXPECT_TRUE(frmkey().keybusy);
    // At 2900 ms the letter still shows A; by 3100 ms keybusy is cleared and B is shown.
    driver->advanceMs(2900);
    EXPECT_EQ(letter()->caption(), QStringLiteral("A"));
    driver->advanceMs(200);
    EXPECT_FALSE(frmkey().keybusy);
    EXPECT_EQ(letter()->caption(), QStringLiteral("B"));
    // The next letter takes colour 10, and its label uses that palette colour.
    EXPECT_EQ(frmkey().keycolour, 10);
    EXPECT_EQ(letter()->foreColor(), toVbColor(paletteColour(10)));
    EXPECT_EQ(frmkey().control<Image>(QStringLiteral("Image1"))->picture().toImage().pixelColor(1, 1),
              QColor(Qt::green));
    press(kB);
    // B, the new letter, scores a second hit.
    EXPECT_EQ(shell::run().hitscount, 1 + 1);
}

TEST_F(KeyTest, ZIsFollowedByAWithItsCardAndTheNextColour)
{
    open();
    auto &w = frmkey();
    // The window is set to Z, the 26th letter with code 90, and colour 15.
    w.letterindex = 26;
    w.lettercode = 90;
    w.keycolour = 15;
    press({Qt::Key_Z, "z", {}});
    driver->advanceMs(3000);
    // After the right Z and three seconds, the index goes back to 1, the code to 65 (A) and the
    // colour to 10.
    EXPECT_EQ(w.letterindex, 1);
    EXPECT_EQ(w.lettercode, 65);
    EXPECT_EQ(letter()->caption(), QStringLiteral("A"));
    EXPECT_EQ(w.keycolour, 10);
}

TEST_F(KeyTest, KeysWaitTwoSecondsAfterALoadWithTheMascotHidden)
{
    openMainMenu();
    // With the mascot hidden, key presses are ignored for two seconds after load.
    agent.hide(true);
    openFromStandInHub(frmkeyForm::windowid);
    press(kA);
    EXPECT_EQ(shell::run().triescount, 0);
    driver->advanceMs(2000);
    press(kA);
    EXPECT_EQ(shell::run().triescount, 1);
}

TEST_F(KeyTest, RandomNeverRepeatsTheLetterAfterARightAnswer)
{
    // The scripted values are given in turn to the window's random draws.
    ScriptedRandom scripted({0.0, 0.0, 0.5}); // "A" twice, then a letter of its own
    services().random = &scripted;
    open();
    driver->click(navimage("Imgrandom"));
    // The first draw gives A, the letter already shown.
    ASSERT_EQ(frmkey().lettercode, 65) << "the random image may pick the letter on screen";
    press(kA);
    // After the right answer the next draw would give A again, yet a different letter is shown.
    EXPECT_NE(frmkey().lettercode, 65);
}

TEST_F(KeyTest, TheWindowHasTheKeyboardAfterPromptsAndClicks)
{
    open();
    struct Step {
        const char *what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"help", [] { frmkey().help(); }},
        {"sequential", [this] { driver->click(navimage("Imgsequential")); }},
        {"random", [this] { driver->click(navimage("Imgrandom")); }},
        {"explanation", [this] { driver->click(navimage("Imgback"), Qt::RightButton); }},
    };
    for (const Step &s : steps) {
        // Each step starts with the focus moved to the main menu, so the step itself must give the
        // keyboard back to the window.
        frmstart().clientArea()->setFocus();
        ASSERT_FALSE(haskeyboard());
        s.act();
        EXPECT_TRUE(haskeyboard()) << s.what;
    }
}

TEST_F(KeyTest, TheMascotWalksToEachImageItExplains)
{
    struct Case {
        const char *image;
        // Each expected walk target is the window's corner plus these twips, turned into pixels as
        // the MoveTo call gets them.
        int x, y; // twips from the window's corner at the reference size
    };
    const Case cases[] = {
        {"Imgsequential", 120, 1500}, {"Imgrandom", 7580, 1500}, {"Imgback", 7580, 4600}, {"Imgstart", 7580, 4600}};
    open();
    const int left = frmkey().leftTwips(), top = frmkey().topTwips();
    for (const Case &c : cases) {
        agent.clearCalls();
        driver->click(navimage(c.image), Qt::RightButton);
        const QString walk =
            QStringLiteral("MoveTo(%1,%2)").arg(twipsToPixels(left + c.x)).arg(twipsToPixels(top + c.y));
        // An empty call log would mean the mascot did nothing at all, so this is checked before
        // the walk is looked for.
        ASSERT_FALSE(agent.calls().isEmpty()) << c.image;
        EXPECT_TRUE(agent.calls().contains(walk)) << c.image << " " << agent.calls().join(' ').toStdString();
    }
    agent.clearCalls();
    frmkey().help();
    EXPECT_FALSE(agent.calls().join(' ').contains(QStringLiteral("MoveTo"))) << "the help is given where the mascot stands";
}

TEST_F(KeyTest, WhetherTheMascotStandsOverThePicture)
{
    struct Case {
        int mascotLeft; // pixels
        bool over;
    };
    // The picture from 1920 to 7515 twips: pixels 128 to 500.
    const Case cases[] = {{0, false}, {127, false}, {128, true}, {300, true}, {500, true}, {501, false}};
    for (const Case &c : cases)
        EXPECT_EQ(frmkeyForm::mascotoverpicture(c.mascotLeft, 15, 1920, 5595), c.over) << c.mascotLeft;
}

TEST_F(KeyTest, AKeyMovesAMascotThatHidesThePictureBackToItsPlace)
{
    open();
    // The mascot is put over the picture: 200 pixels falls between 128 and 501.
    agent.setLeft(200);
    agent.setTop(50);
    press(kB);
    // A key press moves it to the window's left edge plus 120 twips, and its top stays where it
    // was.
    EXPECT_EQ(agent.left(), twipsToPixels(frmkey().leftTwips() + 120));
    EXPECT_EQ(agent.top(), 50);
}

TEST_F(KeyTest, AWrongThenARightKeyGoIntoTheProgressLog)
{
    open();
    press(kB);
    press(kShiftA);
    // Each answer is logged with the activity, the letter asked, the letter typed and whether it
    // was right; Shift+A counts as A.
    EXPECT_EQ(progress.answers, (QVector<Answer>{{QStringLiteral("key"), QStringLiteral("A"), QStringLiteral("B"), false},
                                                 {QStringLiteral("key"), QStringLiteral("A"), QStringLiteral("A"), true}}));
}

// Keys the layout names in no Latin letter and keys of no letter at all are
// tries as any other; a letter key of a Cyrillic or Greek layout is the
// letter printed on the same key of a US keyboard.
TEST_F(KeyTest, EveryKeyCountsAndALetterKeyOfANonLatinLayoutIsItsLatinLetter)
{
    struct Case {
        const char *what;
        int key;
        const char16_t *text;
        quint32 scanCode;
        int hits, uhohs;
    };
    const Case cases[] = {
        {"[", Qt::Key_BracketLeft, u"[", 34, 0, 1},
        {"]", Qt::Key_BracketRight, u"]", 35, 0, 1},
        {"'", Qt::Key_Apostrophe, u"'", 48, 0, 1},
        {"\\", Qt::Key_Backslash, u"\\", 51, 0, 1},
        {"backtick", Qt::Key_QuoteLeft, u"`", 49, 0, 1},
        {"Windows key", Qt::Key_Super_L, u"", 133, 0, 1},
        {"Menu key", Qt::Key_Menu, u"", 135, 0, 1},
        {"AltGr", Qt::Key_AltGr, u"", 108, 0, 1},
        {"! as a key of its own", Qt::Key_Exclam, u"!", 10, 0, 1},
        {"Cyrillic ef on the A key", 0x0424, u"ф", 38, 1, 0},
        {"Greek alpha on the A key", 0x0391, u"α", 38, 1, 0},
        {"Cyrillic es on the C key", 0x0421, u"с", 54, 0, 1},
        {"Cyrillic ha on the [ key", 0x0425, u"х", 34, 0, 1},
    };
    for (const Case &c : cases) {
        open();
        // Each case starts on A, code 65.
        ASSERT_EQ(frmkey().lettercode, 65);
        shell::run().triescount = 0;
        shell::run().hitscount = 0;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The event carries the native scan code and the text of the layout, as a real
            // keyboard would.
            QKeyEvent e(type, c.key, Qt::NoModifier, c.scanCode, 0, 0, QString::fromUtf16(c.text));
            // The press and the release are sent to the host window, so they pass through the same
            // handling as real key input.
            QCoreApplication::sendEvent(desktop->host()->windowHandle(), &e);
        }
        // Every key counts as one try, whatever it types.
        EXPECT_EQ(shell::run().triescount, 1) << c.what;
        EXPECT_EQ(shell::run().hitscount, c.hits) << c.what;
        EXPECT_EQ(uhohs(), c.uhohs) << c.what;
        frmkey().backpressed = vbTrue; // leave without showing the hub
        frmkey().unload();
        frmstart().show();
    }
}
