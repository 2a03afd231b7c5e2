/*
 * Runs the splash window. onLoad finds the media root, sizes the window, loads the background and
 * clips the window to a narrow elliptic region. Timer1 then widens that region by 40 pixels a tick
 * until its edges reach 10 and 630. Timer2 then shows the main menu and hands the focus back to
 * the splash, which the main menu later slides away and unloads. frmsplashleft and frmsplashwidth
 * are the state that onLoad, timer1Tick and applyEllipse share. onUnload records the unload in the
 * run state, and the main menu waits for that before it starts drawing its figures.
 */
#include "menu/frmsplash.h"

#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/modsecurity.h"
#include "shell/picture.h"
#include "shell/runstate.h"
#include "shell/versioninfo.h"

#include "shell/windowtable.h"

namespace menu {

using namespace platform;

frmsplashForm::frmsplashForm() : ProgramWindow(windowid) {}

// The static_cast relies on the window table holding a frmsplashForm under this id.
frmsplashForm &frmsplash() { return static_cast<frmsplashForm &>(shell::window(frmsplashForm::windowid)); }

QString frmsplashForm::drivedescription(const QString &letter) const { return ::drivedescription(letter); }

void frmsplashForm::createControls()
{
    setCaption(QStringLiteral("Copyright"));
    setScaleMode(ScaleMode::Pixels);
    setBackColor(vbRgb(255, 255, 255)); // the system window colour
    moveTwips(leftTwips(), topTwips(), 8880, 6375);

    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    // An interval of 1 starts the ellipse at once, but onLoad turns this timer off until the media
    // root has been found.
    Timer1->setInterval(1);
    Timer1->onTimer = [this] { timer1Tick(); };
    Timer2 = add<Timer>(QStringLiteral("Timer2"));
    Timer2->setInterval(900);
    Timer2->setEnabled(false);
    Timer2->onTimer = [this] { timer2Tick(); };

    struct LabelSpec {
        QPointer<Label> *member;
        const char *name;
        int left, top, width, height;
        double size;
        std::uint32_t colour;
    };
    // Positions and sizes are in twips and font sizes in points; the loop below gives all four
    // labels the same centred, bold, transparent style.
    const LabelSpec specs[] = {
        {&lblCompanyProduct, "lblCompanyProduct", 120, 1080, 9240, 435, 21.75, 0x000080FF},
        {&lblProductName, "lblProductName", 135, 2160, 9285, 555, 24, 0x00C0E0FF},
        {&lblVersion, "lblVersion", 75, 3600, 9300, 555, 18, 0x00FFFF00},
        {&lblCopyright, "lblCopyright", 1200, 4560, 7335, 1335, 11.25, 0x0000FFFF},
    };
    for (const auto &s : specs) {
        Label *l = add<Label>(QString::fromLatin1(s.name));
        l->moveTwips(s.left, s.top, s.width, s.height);
        l->setAlignment(Alignment::Center);
        l->setBackStyle(BackStyle::Transparent);
        l->setFontName(QStringLiteral("Arial"));
        l->setFontSize(s.size);
        l->setFontBold(true);
        l->setForeColor(s.colour);
        *s.member = l;
    }
    // Only the company label gets a fixed caption here; the other three are filled in onLoad from
    // the version information.
    lblCompanyProduct->setCaption(QStringLiteral("Kestrune's"));
    lblCopyright->setWordWrap(true);
}

void frmsplashForm::onLoad()
{
    // The ellipse opens once the media root is known: while the "Cannot find
    // CD" message waits for its answer, nothing else may run.
    Timer1->setEnabled(false);
    if (!findmediaroot())
        return; // the program has ended
    Timer1->setEnabled(true);
    setWidthTwips(9600);
    frmsplashleft = 350;
    frmsplashwidth = 290;
    setPicture(mediapicture(media::files::background(
        appearanceislarge() ? QStringLiteral("no border.bmp") : QStringLiteral("elipse2.bmp"))));
    applyEllipse();

    const QSize screen = services().desktop->screenSizeTwips();
    // On a screen exactly 7200 twips high the splash sits at the top-left corner; on any other
    // height it is centred horizontally, 800 twips from the top.
    if (screen.height() != 7200) {
        setLeftTwips(screen.width() / 2.0 - widthTwips() / 2.0);
        setTopTwips(800);
    } else {
        setLeftTwips(0);
        setTopTwips(0);
    }

    lblProductName->setCaption(versioninfo::productName());
    // The caption ends with a full stop after the revision number.
    lblVersion->setCaption(QStringLiteral("Version ") + vbStr(versioninfo::major) + QLatin1Char('.') +
                           vbStr(versioninfo::minor) + QLatin1Char('.') + vbStr(versioninfo::revision) +
                           QLatin1Char('.'));
    lblCopyright->setCaption(versioninfo::copyrightLines());
}

// An ellipse inscribed in the box from x = frmsplashleft to frmsplashwidth
// (either order) and y = 30 to 440, in window pixels; as with the desktop's
// elliptic regions, the right and bottom edges lie outside.
void frmsplashForm::applyEllipse()
{
    const int x1 = std::min<int>(frmsplashleft, frmsplashwidth);
    const int x2 = std::max<int>(frmsplashleft, frmsplashwidth);
    // The box runs from y 30 to 440, so it is 410 high; at the start x runs from 290 to 350, a
    // slit 60 pixels wide.
    setRegion(QRegion(QRect(x1, 30, x2 - x1, 440 - 30), QRegion::Ellipse));
}

void frmsplashForm::onActivate()
{
    setTopmost(true);
    showWithoutActivating();
}

void frmsplashForm::timer1Tick()
{
    frmsplashleft += 20;
    frmsplashwidth -= 20;
    applyEllipse();
    // This is an exact equality test, so the start of 350 must lie a multiple of 20 below 630.
    // After 14 ticks the left edge is 630 and the right edge is 10, and the ellipse spans 620
    // pixels.
    if (frmsplashleft == 630) {
        Timer1->setEnabled(false);
        Timer2->setEnabled(true);
    }
}

void frmsplashForm::timer2Tick()
{
    shell::window(shell::mainmenuwindow).show();
    if (isLoaded())
        activateWindowNow(); // the focus goes back to the splash
    // The QPointer becomes null once the timer control has been destroyed, so it is checked before
    // use.
    if (Timer2)
        Timer2->setEnabled(false);
}

void frmsplashForm::onUnload(bool &)
{
    // The main menu's onActivate does not draw its figures or start its figure timer until this
    // flag is set.
    shell::run().splashhasunloaded = vbTrue;
    setRegion(QRegion());
}

} // namespace menu
