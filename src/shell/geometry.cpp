#include "shell/geometry.h"

#include "platform/core/appcontrol.h"
#include "platform/core/messagebox.h"
#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "shell/runstate.h"

#include <cstdlib>

using namespace platform;

namespace shell {

namespace {

// The design size of every window, in twips.
constexpr double kDesignWidth = 9600;
constexpr double kDesignHeight = 6780;

void setFactors(ScreenGeometry &g)
{
    g.mywid = float(g.width / kDesignWidth);
    g.myhi = float(g.height / kDesignHeight);
}

} // namespace

ScreenGeometry windowgeometry(bool fullscreen, QSize screen, QRect taskbar, int tp)
{
    ScreenGeometry g;
    const int w = screen.width();
    const int h = screen.height();
    const double screenWidth = double(w) * tp;
    const double screenHeight = double(h) * tp;
    g.myscreen = h == 600 ? vbTrue : vbFalse;
    g.supported = h == 480 || h == 600;

    if (fullscreen) {
        g.width = screenWidth;
        g.height = screenHeight;
        setFactors(g);
        return g;
    }

    // The application bar's rectangle: right and bottom exclusive.
    const int left = taskbar.x();
    const int top = taskbar.y();
    const int right = taskbar.x() + taskbar.width();
    const int bottom = taskbar.y() + taskbar.height();
    g.taskbarwidth = std::abs(right - left);
    g.taskbarheight = std::abs(top - bottom);
    g.mystandardtaskbar = g.taskbarheight == 30 ? vbTrue : vbFalse;

    const double halfW = w / 2.0;
    const double halfH = h / 2.0;
    if (top > halfH && bottom > halfH) {
        g.myrelativeposition = QStringLiteral("bottom");
        g.width = screenWidth;
        g.height = double(top) * tp;
    } else if (bottom < halfH && top < halfH) {
        g.myrelativeposition = QStringLiteral("top");
        g.top = double(bottom) * tp;
        g.width = screenWidth;
        g.height = screenHeight - double(bottom) * tp;
    } else if (right > halfW && left > halfW) {
        g.myrelativeposition = QStringLiteral("right");
        g.width = double(left) * tp;
        g.height = screenHeight;
    } else {
        g.myrelativeposition = QStringLiteral("left");
        g.left = double(right) * tp;
        g.width = screenWidth - double(right) * tp;
        g.height = screenHeight;
    }
    setFactors(g);
    return g;
}

ScreenGeometry windowgeometry(bool fullscreen, const Desktop &desktop)
{
    return windowgeometry(fullscreen, desktop.screenSize(), desktop.taskbarRect(), kTwipsPerPixel);
}

bool checkscreen(int screenHeightPixels)
{
    if (screenHeightPixels == 480 || screenHeightPixels == 600)
        return true;
    const Services &s = services();
    if (s.messageBox)
        s.messageBox->show(QStringLiteral("Screen resolution must be 800x600 or 640x480."),
                           QString::fromLatin1(kShortTitle), MsgButtons::Ok);
    if (s.app)
        s.app->end();
    return false;
}

void rescalecontrols(Form &window, double mywid, double myhi, const QStringList &leaveOut)
{
    for (QObject *object : window.controls()) {
        // Timers and image lists are not visible controls and have no place.
        auto *c = qobject_cast<Control *>(object);
        if (!c || leaveOut.contains(c->name(), Qt::CaseInsensitive))
            continue;
        // A control's place is relative to its container, so controls inside
        // a picture box or frame scale relative to it.
        c->moveTwips(c->leftTwips() * mywid, c->topTwips() * myhi, c->widthTwips() * mywid,
                     c->heightTwips() * myhi);
    }
}

void resizeclamp(Form &window)
{
    // Setting the place or size fires Resize again; the outer call finishes
    // the work, so a nested one has nothing to add.
    RunState &r = run();
    if (r.clampingwindows.contains(&window))
        return;
    r.clampingwindows.insert(&window);

    if (window.windowStateVb() == FormWindowState::Maximized) {
        window.setWindowStateVb(FormWindowState::Normal);
        // Before the main menu has stored its place there is none to return to.
        if (r.winwidth != 0)
            window.moveTwips(r.winleft, r.wintop, r.winwidth, r.winheight);
    }
    if (r.winwidth != 0 && window.widthTwips() > r.winwidth)
        window.setWidthTwips(r.winwidth);
    if (r.winwidth != 0 && window.heightTwips() > r.winheight)
        window.setHeightTwips(r.winheight);

    r.clampingwindows.remove(&window);
}

} // namespace shell
