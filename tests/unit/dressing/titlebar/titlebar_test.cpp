// The gradient caption bar: the gradient table, the caption's layout, the
// colours of each paint, the caption text, and the choice of the window by
// the focus flags.
#include "dressing/titlebar/captionlayout.h"
#include "activities/spelling1/spelling1.h"
#include "dressing/titlebar/ctitlebar.h"

#include "platform/core/vb.h"
#include "platform/forms/form.h"
#include "shell/windowtable.h"
#include "support/appfixture.h"
#include "support/formdriver.h"
#include "teachers/settings/frmsettings.h"
#include "teachers/teachers/frmteachers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace activities;
using namespace teachers;

using namespace platform;

namespace {

// Packs the three channels through vbRgb; the expected tables below put red in the low byte, so
// plain red comes out as 0x0000FF.
std::uint32_t rgb(int r, int g, int b) { return vbRgb(r, g, b); }

// buildgradient(a, b, n) gives n + 1 entries: n steps that start one step past a and reach b at
// entry n - 1, then b again as a closing entry.
TEST(BuildGradient, StepsFromOnePastTheFirstColourWithTheProgramsChannelArithmetic)
{
    // Each case is a label, the two end colours, the band count and the exact table expected.
    struct Case {
        const char *what;
        std::uint32_t a, b;
        int n;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        // Green's channel counts as 65280 / 255 = 256, so the steps are 64,
        // not 63.75: (256 - 64) = 192, where 255 - 63.75 would give 191.
        {"green to red", 0x00FF00, 0x0000FF, 4,
         {rgb(64, 192, 0), rgb(128, 128, 0), rgb(191, 64, 0), rgb(255, 0, 0), rgb(255, 0, 0)}},
        // Blue's channel counts as 16711680 / 65280 = 256 too; 127.5 rounds to even.
        {"cyan to red", 0xFFFF00, 0x0000FF, 2, {rgb(128, 128, 128), rgb(255, 0, 0), rgb(255, 0, 0)}},
        {"black to red", 0x000000, 0x0000FF, 3, {rgb(85, 0, 0), rgb(170, 0, 0), rgb(255, 0, 0), rgb(255, 0, 0)}},
        {"one band", 0x00FF00, 0x0000FF, 1, {rgb(255, 0, 0), rgb(255, 0, 0)}},
        {"an untranslatable colour works as white", 0xFFFFFFFF, 0x000000, 2,
         {rgb(128, 128, 128), rgb(0, 0, 0), rgb(0, 0, 0)}},
    };
    // The label goes with each failure so a broken case is named.
    for (const Case &c : cases)
        EXPECT_EQ(buildgradient(c.a, c.b, c.n), c.expected) << c.what;
    // Zero bands gives an empty table, not just the closing colour.
    EXPECT_TRUE(buildgradient(0x00FF00, 0x0000FF, 0).empty());
}

// Each non-zero reserve is a whole number of 18-pixel buttons plus one pixel: 19 = 18 + 1, 37 = 2
// * 18 + 1, 55 = 3 * 18 + 1. All three flags false reserves nothing.
TEST(CaptionLayout, ButtonReserve)
{
    EXPECT_EQ(dressing::buttonReserve(false, false, false, 18), 0);
    EXPECT_EQ(dressing::buttonReserve(false, false, true, 18), 19);
    EXPECT_EQ(dressing::buttonReserve(true, false, true, 18), 55);
    EXPECT_EQ(dressing::buttonReserve(false, true, false, 18), 37);
}

TEST(CaptionLayout, BandsIconAndTextPlaces)
{
    const dressing::CaptionMetrics m; // frameless, 18 pixels high, 18-pixel buttons
    // 400 wide with a close box: W = 400 - 19 + 6 = 387, E = 383, N = 48 bands of 8.
    const dressing::CaptionLayout l = dressing::layoutCaption(400, m, 19, false);
    EXPECT_EQ(l.paintedWidth, 387);
    EXPECT_EQ(l.end, 383);
    // 383 / 8 = 47.875, so the count rounds up to 48 and the last band is cut to 7 pixels.
    EXPECT_EQ(l.bandCount, 48);
    ASSERT_EQ(l.bands.size(), 48u);
    EXPECT_EQ(l.bands[0], QRect(0, 0, 8, 17));
    EXPECT_EQ(l.bands[1], QRect(8, 0, 8, 17));
    EXPECT_EQ(l.bands[47], QRect(376, 0, 7, 17)) << "the last band ends at E";
    // The text's right edge is 2 + 371 = 373, which is E minus 10.
    EXPECT_EQ(l.text, QRect(2, 0, 371, 17)) << "2 pixels in without an icon; right edge 10 left of E";
    EXPECT_TRUE(l.icon.isEmpty());

    // A reserve of 0 puts E past the window's width: 400 + 6 - 4 = 402.
    const dressing::CaptionLayout withIcon = dressing::layoutCaption(400, m, 0, true);
    EXPECT_EQ(withIcon.end, 402) << "no buttons, no reserve";
    EXPECT_EQ(withIcon.icon, QRect(1, 1, 16, 16));
    EXPECT_EQ(withIcon.text.left(), 22);

    // A 4-pixel frame takes 8 pixels off the painted width (387 - 8 = 379) and shifts the bands,
    // picture and text right and down by 4.
    dressing::CaptionMetrics framed = m;
    framed.frame = 4;
    const dressing::CaptionLayout f = dressing::layoutCaption(400, framed, 19, true, QSize(20, 10));
    EXPECT_EQ(f.paintedWidth, 379);
    EXPECT_EQ(f.bandCount, 379 - 20 - 16);
    EXPECT_EQ(f.bands[0], QRect(4, 4, 36, 17)) << "with a picture the first band is its width + 16";
    EXPECT_EQ(f.bands[1].left(), 40);
    // Horizontally the picture sits after the frame, the 18-pixel icon area and a 2-pixel gap. The
    // text follows 2 pixels past the picture's right edge.
    EXPECT_EQ(f.picture, QRect(4 + 18 + 2, 4 + 4 + 2, 20, 10));
    EXPECT_EQ(f.text.left(), 4 + 18 + 2 + 20 + 2);
}

TEST(CaptionLayout, SystemColoursAndCaptionText)
{
    // Values with the 0x80000000 flag are looked up as system colours. Plain RGB values pass
    // through unchanged.
    EXPECT_EQ(dressing::translateColor(0x80000002), rgb(0, 0, 128));
    EXPECT_EQ(dressing::translateColor(0x80000003), rgb(128, 128, 128));
    EXPECT_EQ(dressing::translateColor(0x123456), 0x123456u);
    // An unknown system index, or a value with a different high flag, gives 0xFFFFFFFF. The
    // gradient case above treats that value as white.
    EXPECT_EQ(dressing::translateColor(0x80000063), 0xFFFFFFFFu);
    EXPECT_EQ(dressing::translateColor(0x40000002), 0xFFFFFFFFu);
    // Caption text is trimmed at both ends and then cut to 255 characters.
    EXPECT_EQ(dressing::captionText(QStringLiteral("  Type a Letter  ")), QStringLiteral("Type a Letter"));
    EXPECT_EQ(dressing::captionText(QString(300, QLatin1Char('x'))).size(), 255);
}

TEST(TitleBarProperties, InitialValuesErrorsAndOutOfRangeColours)
{
    // A fresh bar has six colour slots, indexed from 1, custom drawing and transparent text on,
    // and no window.
    cTitleBar bar;
    const std::uint32_t initial[] = {0, 0x80000002, 0xFFFFFF, 0, 0x80000003, 0xC0C0C0};
    for (int e = 1; e <= 6; ++e)
        EXPECT_EQ(bar.Color(e), initial[e - 1]) << e;
    // An index past 6 reads back as 0 after the set.
    bar.setColor(7, 1);
    EXPECT_EQ(bar.Color(7), 0u);
    EXPECT_TRUE(bar.CustomDraw());
    EXPECT_TRUE(bar.TextTransparent());
    EXPECT_FALSE(bar.attached());

    const cTitleBarError e(cTitleBarError::SelectBitmap);
    EXPECT_EQ(e.number(), -2147220454L);
    // The description puts the error's code in square brackets after the message.
    EXPECT_EQ(e.description(), QStringLiteral("Unable to select bitmap into DC, [2]"));
    EXPECT_TRUE(e.source().endsWith(QStringLiteral(".cTitleBar")));
    EXPECT_EQ(cTitleBarError(cTitleBarError::AllocatePicture).description(),
              QStringLiteral("Unable to allocate memory for picture object., [3]"));

    QPixmap pic(12, 8);
    pic.fill(Qt::yellow);
    bar.setPicture(pic);
    EXPECT_EQ(bar.Picture().size(), QSize(12, 8));
    // Setting a null pixmap clears the picture.
    bar.setPicture(QPixmap());
    EXPECT_TRUE(bar.Picture().isNull());
}

class TitleBar : public testing_support::AppFixture {
protected:
    // A plain window in the place of the program's window `id`, its focus
    // flag True.
    shell::ProgramWindow *window(shell::WindowId id, int width = 400)
    {
        // Copies the program's window row and swaps in a factory for a bare ProgramWindow, so
        // shell::window(id) builds a window with no program content.
        shell::WindowRow row = *shell::windowrow(id);
        row.make = [id] { return new shell::ProgramWindow(id); };
        shell::setwindowrow(row);
        shell::ProgramWindow *f = &shell::window(id);
        // A fixed 400-pixel width keeps the band and end positions equal to the numbers worked in
        // the layout test.
        f->setGeometry(10, 10, width, 200);
        // A true flag makes this window a candidate when GradientForm picks a window.
        f->myfocus = vbTrue;
        return f;
    }
    // Grabbing renders the window off screen, caption bar included, so each shot is a fresh paint.
    static QImage shot(Form *f) { return f->grab().toImage(); }
    static bool isTextBlue(QColor c) { return c.blue() >= 200 && c.red() <= 60 && c.green() <= 60; }
    // Columns of the caption holding blue text pixels.
    static std::vector<int> blueColumns(const QImage &img, int height)
    {
        // Collects the first blue pixel found in each column and skips the caption's bottom row.
        std::vector<int> cols;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < height - 1; ++y)
                if (isTextBlue(img.pixelColor(x, y))) {
                    cols.push_back(x);
                    break;
                }
        return cols;
    }
};

TEST_F(TitleBar, ActivationPaintsCyanThenRepaintsGreenAndInactiveBlack)
{
    // The window stands in for the main menu, whose focus flag GradientForm tests first.
    Form *f = window(shell::mainmenuwindow);
    cTitleBar bar;
    bar.GradientForm(f);
    ASSERT_TRUE(bar.attached());
    EXPECT_EQ(bar.window(), f);
    EXPECT_EQ(f->captionHeight(), 18) << "attaching turns the caption bar on";
    f->show();
    // W = 387, N = 48: the first band is one step (255 / 48, -256 / 48) past A.
    EXPECT_EQ(shot(f).pixelColor(4, 1), QColor(5, 251, 251)) << "activation: cyan to red";
    // Taking the same pixel again shows that only the first paint after activation starts from
    // cyan.
    EXPECT_EQ(shot(f).pixelColor(4, 1), QColor(5, 251, 0)) << "a later repaint: green to red";
    EXPECT_EQ(shot(f).pixelColor(380, 1), QColor(255, 0, 0)) << "the last band is red";
    EXPECT_EQ(shot(f).pixelColor(383, 1), QColor(0, 0, 128)) << "past E the desktop's caption shows";

    // Showing another window takes the activation away from f.
    auto *other = new Form(QStringLiteral("other"));
    other->setGeometry(500, 300, 100, 100);
    other->show();
    EXPECT_EQ(shot(f).pixelColor(4, 1), QColor(5, 0, 0)) << "inactive: Color(4) (black) to red";
    // Activating again repeats the same two-step order: cyan first, then green.
    f->activateWindowNow();
    EXPECT_EQ(shot(f).pixelColor(4, 1), QColor(5, 251, 251));
    EXPECT_EQ(shot(f).pixelColor(4, 1), QColor(5, 251, 0));

    // The caption buttons are drawn over the gradient: the close box is grey.
    const QRect box = f->closeBoxRect();
    // The close box is checked two pixels in from its left edge, away from its border.
    EXPECT_EQ(shot(f).pixelColor(box.left() + 2, box.center().y()), QColor(192, 192, 192));
}

TEST_F(TitleBar, CaptionTextBlueWhenActiveSilverWhenNotTrimmedAndEllipsised)
{
    Form *f = window(shell::mainmenuwindow, 300);
    cTitleBar bar;
    bar.GradientForm(f);
    f->show();
    f->setCaption(QStringLiteral("W"));
    const std::vector<int> plain = blueColumns(shot(f), 18);
    ASSERT_FALSE(plain.empty()) << "active text is blue";
    // Without an icon the text starts 2 pixels in, so the first blue column lands between 2 and 4.
    EXPECT_GE(plain.front(), 2);
    EXPECT_LE(plain.front(), 4);
    f->setCaption(QStringLiteral("  W  "));
    EXPECT_EQ(blueColumns(shot(f), 18), plain) << "leading spaces are not drawn";

    // 300 wide: E = 300 - 19 + 6 - 4 = 283, text right edge 273.
    f->setCaption(QStringLiteral("  ") + QString(80, QLatin1Char('W')));
    const QImage img = shot(f);
    const std::vector<int> cols = blueColumns(img, 18);
    ASSERT_FALSE(cols.empty());
    EXPECT_LT(cols.back(), 273) << "the text stays 10 pixels left of the band area's end";
    // Reaching past column 255 shows that the long caption was cut near the edge and did not end
    // early.
    EXPECT_GT(cols.back(), 255);
    // The text ends in an ellipsis: near its end blue shows only in the
    // lowest rows of the letters (the dots), where a cut W would fill the top.
    int topRow = 18, bottomRow = 0;
    for (int y = 0; y < 17; ++y)
        if (isTextBlue(img.pixelColor(cols.back(), y))) {
            topRow = std::min(topRow, y);
            bottomRow = std::max(bottomRow, y);
        }
    // The top of a whole W, taken from the one-letter caption, is the reference for telling a
    // letter from a dot.
    int wTop = 18;
    for (int y = 0; y < 17; ++y)
        if (isTextBlue(img.pixelColor(plain.front(), y)))
            wTop = std::min(wTop, y);
    EXPECT_GT(topRow, wTop + 3) << "the last column is a dot, not a letter";
    // A dot spans at most four rows.
    EXPECT_LE(bottomRow - topRow, 3);

    auto *other = new Form(QStringLiteral("other"));
    other->setGeometry(500, 300, 100, 100);
    other->show();
    f->setCaption(QStringLiteral("W"));
    const QImage inactive = shot(f);
    EXPECT_TRUE(blueColumns(inactive, 18).empty());
    bool silver = false;
    // The first 18 columns are searched for Color(6), where the one-letter caption lies.
    for (int x = 2; x < 20; ++x)
        for (int y = 0; y < 17; ++y)
            silver = silver || inactive.pixelColor(x, y) == QColor(192, 192, 192);
    EXPECT_TRUE(silver) << "inactive text is Color(6), silver";
}

TEST_F(TitleBar, IconAndButtonReserveFollowTheWindow)
{
    Form *f = window(shell::mainmenuwindow);
    // A 32 by 32 icon is drawn scaled into the 16 by 16 square at (1, 1). Column 17 is already
    // past it.
    QPixmap icon(32, 32);
    icon.fill(QColor(255, 255, 0));
    f->setIcon(icon);
    // With no control box there are no caption buttons and no reserve.
    f->setControlBox(false);
    cTitleBar bar;
    bar.GradientForm(f);
    f->show();
    QImage img = shot(f);
    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(16, 16), QColor(255, 255, 0));
    EXPECT_NE(img.pixelColor(17, 8), QColor(255, 255, 0));
    // No buttons, no reserve: E = 400 + 6 - 4 = 402, past the window's edge.
    EXPECT_EQ(img.pixelColor(399, 1), QColor(255, 0, 0));
    f->setControlBox(true);
    f->setMinButton(true);
    img = shot(f);
    // R = 3 * 18 + 1 = 55: E = 400 - 55 + 6 - 4 = 347.
    EXPECT_EQ(img.pixelColor(346, 1), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(347, 1), QColor(0, 0, 128));
    // The minimise box is painted over the gradient in the same grey as the close box.
    EXPECT_EQ(img.pixelColor(f->minBoxRect().center()), QColor(192, 192, 192));
}

TEST_F(TitleBar, CustomDrawAsksBeforeEachStage)
{
    Form *f = window(shell::mainmenuwindow);
    f->setCaption(QStringLiteral("WWW"));
    cTitleBar bar;
    QStringList log;
    // Each call is logged as stage, active, height, width, left and top. Answering false for stage
    // 0 only skips the default drawing of the bands.
    bar.onDraw = [&](int stage, bool active, int h, int w, int left, int top, bool &doDefault) {
        log << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(stage).arg(active).arg(h).arg(w).arg(left).arg(top);
        EXPECT_NE(bar.drawingSurface(), nullptr);
        doDefault = stage != 0;
    };
    bar.GradientForm(f);
    f->show();
    const QImage img = shot(f);
    // Stages 0 and 1 get the band area's end (383) as their width. Stage 2, the text, gets the
    // text's right edge (373).
    EXPECT_EQ(log, (QStringList{"0 1 17 383 0 0", "1 1 17 383 0 0", "2 1 17 373 0 0"}));
    EXPECT_EQ(img.pixelColor(380, 1), QColor(0, 0, 0)) << "the bands were left to the holder";
    EXPECT_FALSE(blueColumns(img, 18).empty()) << "the text was drawn";
    log.clear();
    // With custom drawing off, the callback is not called at all and the default gradient is back.
    bar.setCustomDraw(false);
    EXPECT_EQ(shot(f).pixelColor(380, 1), QColor(255, 0, 0));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TitleBar, ChoosesTheWindowByTheFocusFlagsNotTheArgument)
{
    shell::ProgramWindow *frmstart = window(shell::mainmenuwindow);
    shell::ProgramWindow *spelling1 = window(spelling1Form::windowid);
    shell::ProgramWindow *frmsettings = window(frmsettingsForm::windowid);
    shell::ProgramWindow *teachersForm = window(FrmteachersForm::windowid);
    VbInt &start = frmstart->myfocus, &spelling = spelling1->myfocus, &settings = frmsettings->myfocus,
          &teachers = teachersForm->myfocus;
    // Only the main menu and spelling flags start true.
    settings = vbFalse;
    teachers = vbFalse;
    cTitleBar bar;
    bar.GradientForm(spelling1);
    EXPECT_EQ(bar.window(), frmstart) << "frmstart's flag is tested first";
    EXPECT_TRUE(bool(frmstart->captionPainter));

    start = vbFalse;
    // The argument is ignored: with the main menu's flag false, the spelling window's flag wins.
    bar.GradientForm(frmstart);
    EXPECT_EQ(bar.window(), spelling1);
    EXPECT_FALSE(bool(frmstart->captionPainter)) << "attaching again releases the window before";
    EXPECT_TRUE(bool(spelling1->captionPainter));

    spelling = vbFalse;
    settings = vbTrue;
    teachers = vbTrue;
    // The settings flag is tested before the teachers flag. It leaves the bar detached with no
    // message, even though the teachers flag is true.
    bar.GradientForm(frmsettings);
    EXPECT_FALSE(bar.attached()) << "the settings window's flag leaves the bar unattached";
    EXPECT_FALSE(bool(spelling1->captionPainter));
    EXPECT_FALSE(frmsettings->hasCaptionBar());
    EXPECT_TRUE(messageBox.shown.isEmpty());

    settings = vbFalse;
    bar.GradientForm(teachersForm);
    EXPECT_EQ(bar.window(), teachersForm);
    EXPECT_FALSE(app.ended());

    teachers = vbFalse;
    // With all four flags false, the bar shows "no focus" with OK only and ends the program.
    bar.GradientForm(teachersForm);
    EXPECT_FALSE(bar.attached());
    ASSERT_EQ(messageBox.shown.size(), 1);
    EXPECT_EQ(messageBox.shown[0].text, QStringLiteral("no focus"));
    EXPECT_EQ(messageBox.shown[0].caption, QStringLiteral("Zorbelle"));
    EXPECT_EQ(messageBox.shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(app.ended());
}

TEST_F(TitleBar, ReleasingHandsThePlainBarBack)
{
    Form *f = window(shell::mainmenuwindow);
    f->show();
    {
        cTitleBar bar;
        bar.GradientForm(f);
        EXPECT_EQ(shot(f).pixelColor(4, 1), QColor(5, 251, 0));
        cTitleBar second;
        // The second bar replaces the first one's hooks on the window.
        second.GradientForm(f); // a second bar takes the window over
        bar.GradientReleaseForm();
        EXPECT_TRUE(bool(f->captionPainter)) << "a bar releases only hooks it set";
    }
    // Leaving the scope destroys the second bar, and its destructor takes away the hooks it set.
    EXPECT_FALSE(bool(f->captionPainter));
    EXPECT_FALSE(bool(f->onCaptionActivation));
    EXPECT_TRUE(f->hasCaptionBar());
    // Once released, the window paints the desktop's own caption colour again.
    EXPECT_EQ(shot(f).pixelColor(4, 1), QColor(0, 0, 128)) << "the plain bar";
}

} // namespace
