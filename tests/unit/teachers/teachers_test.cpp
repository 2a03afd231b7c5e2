/*
 * Drives the teachers' window with a form driver and checks its captions, the values it writes to
 * the registry and the run state it changes. The fixture's open() goes from the hub to the
 * settings window and then to the teachers' window. It fixes the window geometry and font in the
 * run state before leaving, so every test starts from the same layout. Stored values are read back
 * from HKEY_LOCAL_MACHINE, so a test sees what the form wrote and not only what it shows. A test
 * that opens the window more than once unloads it and hides the settings window between runs.
 */
#include "support/menufixture.h"

#include "menu/frmstart.h"
#include "platform/forms/controls.h"
#include "platform/forms/fonts.h"
#include "shell/modsecurity.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "teachers/settings/frmsettings.h"
#include "teachers/teachers/frmteachers.h"
#include "teachers/teachers/teacherscontent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <functional>

using namespace menu;
using namespace teachers;

using namespace testing_support;
using platform::vbFalse;
using platform::vbTrue;
using shell::WindowId;

namespace {

// Each test gets a fresh fixture, so the registry always starts from the first-run values and each
// test opens its own window.
class TeachersTest : public MenuFixture {
protected:
    // Runs the base fixture's setup first, then calls standin for the settings window and writes
    // the first-run registry values. Later expectations depend on those defaults, such as "bingo"
    // for the next-letter word and "symbol" for the label word.
    void SetUp() override
    {
        MenuFixture::SetUp();
        standin(frmsettingsForm::windowid);
        writefirstrunvalues();
    }
    // `beforeload` changes the run state the main menu has set.
    FrmteachersForm &open(const std::function<void()> &beforeload = {})
    {
        openHub();
        if (beforeload)
            beforeload();
        // The geometry and font are written after the callback, so a callback can change other
        // run-state fields but not these. Every test therefore lays out a 9600 by 6780 window with
        // Arial at factor 1 and no bold.
        shell::RunState &r = shell::run();
        r.winleft = 0;
        r.wintop = 0;
        r.winwidth = 9600;
        r.winheight = 6780;
        r.fontname = QStringLiteral("Arial");
        r.fontmean = 1.0f;
        r.fontbold = vbFalse;
        // The two moves run in this order, hub to settings and then settings to teachers, so the
        // settings window sits behind the teachers' window. The back test relies on that window
        // being there to show again.
        shell::leavefor(shell::window(shell::hubwindow), frmsettingsForm::windowid);
        shell::leavefor(shell::window(frmsettingsForm::windowid), FrmteachersForm::windowid);
        // Lets queued events run, so the window is loaded and laid out before any test reads its
        // controls.
        FormDriver::settle();
        return teachers();
    }
    // Casts whatever window is registered under the teachers' id, so that id must always hold a
    // FrmteachersForm.
    static FrmteachersForm &teachers() { return static_cast<FrmteachersForm &>(shell::window(FrmteachersForm::windowid)); }
    // qobject_cast gives null when the named control is not a T, so a wrong type argument ends in
    // a null dereference at the call site.
    template <class T> T *control(const char *name) { return qobject_cast<T *>(driver->need(QString::fromLatin1(name))); }
    QString caption(const char *name) { return control<platform::Label>(name)->caption(); }
    // Reads the raw registry entry and turns it into text, so the comparisons see the exact string
    // the form stored.
    static QString stored(const char *key, const char *value)
    {
        return registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(key), QLatin1String(value)));
    }
};

// Each rectangle: two clicks bring back both its text and its stored value.
TEST_F(TeachersTest, TogglesSwapTextAndStoredValueAndComeBackAfterTwoClicks)
{
    // texts holds the control's name with its first and second captions. afterone is the stored
    // text expected after a single click.
    struct Case {
        const teachers::Toggle &texts;
        const char *key, *value;
        QString afterone;
    };
    const Case cases[] = {
        {teachers::screentoggle(), kScreenKey, kFullValue, QStringLiteral("True")},
        {teachers::messagetoggle(), kStartupKey, kMessageValue, QStringLiteral("False")},
        {teachers::voicetoggle(), kPemmickKey, kVoiceValue, QStringLiteral("False")},
        {teachers::boldtoggle(), kFontKey, kBoldValue, QStringLiteral("True")},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.control);
        // ASSERT skips the clicks when the rectangle does not start on its first text, because the
        // later expectations would make no sense.
        ASSERT_EQ(caption(c.texts.control), c.texts.first);
        driver->click(QString::fromLatin1(c.texts.control));
        EXPECT_EQ(caption(c.texts.control), c.texts.second);
        EXPECT_EQ(stored(c.key, c.value), c.afterone);
        driver->click(QString::fromLatin1(c.texts.control));
        EXPECT_EQ(caption(c.texts.control), c.texts.first);
        // After the second click the test only checks that the stored value has moved away from
        // afterone, not what exact text it returns to.
        EXPECT_NE(stored(c.key, c.value), c.afterone);
    }
}

TEST_F(TeachersTest, TheVoiceRectangleChangesTheVoiceAtOnce)
{
    open();
    // Setting myvoice directly makes the expected flips independent of the first-run value: the
    // first click gives vbFalse and the second gives vbTrue.
    shell::run().myvoice = vbTrue;
    driver->click(QStringLiteral("Lblhuman"));
    EXPECT_EQ(shell::run().myvoice, vbFalse);
    driver->click(QStringLiteral("Lblhuman"));
    EXPECT_EQ(shell::run().myvoice, vbTrue);
}

// The slider's 21 positions give 1/11 to 21/11, stored with a point and
// a leading space; at load it sits nearest to the stored factor.
TEST_F(TeachersTest, TheSliderStoresItsEndsAndLoadsAtTheNearestPosition)
{
    // The text has a leading space and up to seven significant digits with no trailing zeros: 1/11
    // gives " 0.09090909", 21/11 gives " 1.909091" and exactly 1 gives " 1".
    EXPECT_EQ(FrmteachersForm::fontmeantext(1.0f / 11), QStringLiteral(" 0.09090909"));
    EXPECT_EQ(FrmteachersForm::fontmeantext(21.0f / 11), QStringLiteral(" 1.909091"));
    EXPECT_EQ(FrmteachersForm::fontmeantext(1.0f), QStringLiteral(" 1"));
    struct Load {
        float fontmean;
        int position;
    };
    // Position p stands for the factor (p + 11) / 11, from -10 (1/11) to 10 (21/11). These cases
    // check both ends, the middle (1.0 gives 0) and two factors that lie between positions.
    for (const Load &l : {Load{1.0f, 0}, Load{21.0f / 11, 10}, Load{1.0f / 11, -10}, Load{1.5f, 6}, Load{1.0f + 0.5f / 11, 0}})
        EXPECT_EQ(FrmteachersForm::sliderposition(l.fontmean), l.position) << l.fontmean;

    open();
    auto *slider = control<platform::Slider>("Slider1");
    // For each end, the slider is set there and then clicked beyond it. The value must stay put
    // while the factor and stored text are still written: -10 gives 1/11 and 10 gives 21/11.
    for (int end : {-10, 10}) {
        // A click beyond the end the slider sits at leaves it there.
        slider->setValue(end);
        // The click lands 1 pixel from the left edge for the low end and 2 pixels from the right
        // edge for the high end, 3 pixels down.
        driver->click(slider->slider(), Qt::LeftButton, QPoint(end < 0 ? 1 : slider->slider()->width() - 2, 3));
        EXPECT_EQ(slider->value(), end);
        EXPECT_FLOAT_EQ(shell::run().fontmean, float(end + 11) / 11);
        EXPECT_EQ(stored(kFontKey, kFontMeanValue), FrmteachersForm::fontmeantext(float(end + 11) / 11));
    }
}

TEST_F(TeachersTest, ChangersSayWhichCommandOfListenAndSpeakTheyChange)
{
    open();
    // All four captions share this prefix and the quoted window name. Only the middle phrase
    // differs.
    const QString start = QStringLiteral("Click here to change the sound input for ");
    const struct {
        const char *control, *what;
    } cases[] = {
        {"Lblpicture", "adding a picture to"},
        {"Lbllabel", "adding a letter to"},
        {"Lblspeak", "making Pemmick say the letter in"},
        {"Lblnext", "going to the next letter in"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(control<platform::Label>(c.control)->caption(),
                  start + QLatin1String(c.what) + QStringLiteral(" \"Speak and Listen.\""));
}

TEST_F(TeachersTest, ChangersOfferTheFirstRunWordsStoreAChangeAndRestoreOnlyTheEditedDefault)
{
    open();
    // Each changer is opened in turn. Its text box must show that word's first-run default, and
    // only its own label may stay visible. Lblchange then closes the editor with the default
    // unchanged.
    for (const teachers::CommandWord &w : teachers::commandwords()) {
        SCOPED_TRACE(w.control);
        driver->click(QString::fromLatin1(w.control));
        EXPECT_EQ(control<platform::TextBox>("Txtinput")->text(), w.defaultword);
        for (const teachers::CommandWord &other : teachers::commandwords())
            EXPECT_EQ(teachers().findChild<platform::Label *>(QString::fromLatin1(other.control))->visibleProperty(),
                      &other == &w);
        driver->click(QStringLiteral("Lblchange"));
    }
    driver->click(QStringLiteral("Lblpicture"));
    // The spaces around the word are trimmed before storing, which is why the registry later reads
    // "drawing".
    control<platform::TextBox>("Txtinput")->setText(QStringLiteral("  drawing "));
    driver->click(QStringLiteral("Lblchange"));
    driver->click(QStringLiteral("Lbllabel"));
    control<platform::TextBox>("Txtinput")->setText(QStringLiteral("letter"));
    driver->click(QStringLiteral("Lblchange"));
    EXPECT_EQ(stored(kSoundInputsKey, kPictureInputValue), QStringLiteral("drawing"));

    // Lbldefault resets only the word being edited: the label word goes back to "symbol" while the
    // picture word keeps "drawing".
    driver->click(QStringLiteral("Lbllabel"));
    driver->click(QStringLiteral("Lbldefault"));
    EXPECT_EQ(stored(kSoundInputsKey, kLabelInputValue), QStringLiteral("symbol"));
    EXPECT_EQ(stored(kSoundInputsKey, kPictureInputValue), QStringLiteral("drawing"));
}

TEST_F(TeachersTest, AnEmptyWordIsNotStoredAndTheEditorStaysOpen)
{
    open();
    driver->click(QStringLiteral("Lblnext"));
    // A word made only of spaces trims to empty. It is neither stored nor kept in the box, which
    // shows the stored "bingo" again, and Lblchange stays present because the editor is still
    // open.
    control<platform::TextBox>("Txtinput")->setText(QStringLiteral("   "));
    driver->click(QStringLiteral("Lblchange"));
    EXPECT_EQ(stored(kSoundInputsKey, kNextInputValue), QStringLiteral("bingo"));
    EXPECT_EQ(control<platform::TextBox>("Txtinput")->text(), QStringLiteral("bingo"));
    EXPECT_NE(driver->find(QStringLiteral("Lblchange")), nullptr);
}

TEST_F(TeachersTest, TheFontListHoldsEveryScreenFontAndNoEmptyEntry)
{
    open();
    auto *combo = control<platform::ComboBox>("Combo1");
    QStringList listed;
    for (int i = 0; i < combo->listCount(); ++i)
        listed << combo->list(i);
    // The list must match the screen fonts entry for entry and in the same order, with no blank
    // item added.
    EXPECT_EQ(listed, platform::screenfonts());
    EXPECT_FALSE(listed.contains(QString()));
    // The stored name reads from its start even where the box is narrower.
    ASSERT_NE(combo->combo()->lineEdit(), nullptr);
    // A cursor at position 0 keeps the start of a long font name in view in a narrow box.
    EXPECT_EQ(combo->combo()->lineEdit()->cursorPosition(), 0);
    ASSERT_GT(combo->listCount(), 1);
    // Picking the last entry must update the run state, the registry and the sample letter's font
    // all at once.
    combo->setListIndex(combo->listCount() - 1);
    EXPECT_EQ(shell::run().fontname, listed.last());
    EXPECT_EQ(stored(kFontKey, kFontValue), listed.last());
    EXPECT_EQ(control<platform::Label>("Lblletter")->fontName(), listed.last());
}

TEST_F(TeachersTest, OptionTextsUseTerminalOnASmallScreenWithAnotherTaskbar)
{
    struct Case {
        bool myscreen, standardtaskbar, terminal;
    };
    // Terminal is expected only when the screen is not myscreen and the taskbar is not standard.
    // Either one being true gives another font.
    for (const Case &c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}}) {
        // The callback runs after the hub opens and before the move to settings, so the form loads
        // with these two flags.
        open([&c] {
            shell::run().myscreen = platform::vbBool(c.myscreen);
            shell::run().mystandardtaskbar = platform::vbBool(c.standardtaskbar);
        });
        for (const char *name : {"Lblhuman", "Lblrecognition", "Lblnext", "Lblbold"})
            EXPECT_EQ(control<platform::Label>(name)->fontName() == QLatin1String("Terminal"), c.terminal) << name;
        // Unloading the form and hiding the settings window lets the next open() go through the
        // hub again from a clean state.
        teachers().unload();
        shell::window(frmsettingsForm::windowid).hide();
    }
}

TEST_F(TeachersTest, BackShowsTheSettingsWindowAndTheMascot)
{
    open();
    // The mascot is hidden and the clock moved 100 ms forward first, so a Show call logged after
    // Imgback can only come from the back action.
    agent.hide(true);
    driver->advanceMs(100);
    driver->click(QStringLiteral("Imgback"));
    EXPECT_FALSE(teachers().isLoaded());
    EXPECT_TRUE(shell::window(frmsettingsForm::windowid).isVisible());
    // Going back must also give the settings window focus through its myfocus flag, not just make
    // it visible.
    EXPECT_EQ(shell::window(frmsettingsForm::windowid).myfocus, vbTrue);
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Show(fast)")));
}

TEST_F(TeachersTest, ThePropertiesRectangleOpensTheMascotsSheet)
{
    open();
    // The caption must name the "1" key as the shortcut, and a click must open the mascot's
    // property sheet.
    EXPECT_TRUE(caption("Lblproperties").contains(QStringLiteral("\"1\" key")));
    driver->click(QStringLiteral("Lblproperties"));
    EXPECT_TRUE(agent.propertySheetVisible());
}

} // namespace
