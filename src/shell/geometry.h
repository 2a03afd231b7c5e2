#pragma once
// Window geometry. The program's windows were designed for 9600 x 6780
// twips (640 x 452 pixels). At start-up the main menu decides how large
// they really are on this screen (the whole screen, or the screen less the
// taskbar), derives the two scale factors every window multiplies its
// design by, chooses the background and border strips, and every window
// takes that place and size and keeps it (the Resize clamp).

#include "platform/core/vb.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {
class Desktop;
class Form;
} // namespace platform

namespace shell {

struct ScreenGeometry {
    // "bottom", "top", "left" or "right": the taskbar's edge; "" in full-screen mode.
    QString myrelativeposition;
    // The taskbar's rectangle's width and height in pixels; 0 in full-screen mode.
    int taskbarwidth = 0;
    int taskbarheight = 0;
    platform::VbInt mystandardtaskbar = platform::vbFalse;
    // True on a screen 600 pixels high.
    platform::VbInt myscreen = platform::vbFalse;
    // False when the screen height is neither 480 nor 600 pixels.
    bool supported = true;
    // The windows' place and size in twips.
    double left = 0, top = 0, width = 0, height = 0;
    float mywid = 1.0f;
    float myhi = 1.0f;
};

// The windows' place and size on a screen of `screen` pixels whose taskbar
// has the rectangle `taskbar` (screen pixels), at `tp` twips per pixel.
// The taskbar's right and bottom are taken as the application-bar query
// gives them, one past the last pixel (x + width, y + height), not as
// QRect::right() / bottom(): a 30-pixel bar at the bottom of a 480-pixel
// screen spans 450 to 480.
ScreenGeometry windowgeometry(bool fullscreen, QSize screen, QRect taskbar, int tp = 15);
// The same for the program's desktop: its screen size and taskbar rectangle.
ScreenGeometry windowgeometry(bool fullscreen, const platform::Desktop &desktop);

// The screen check: on a screen neither 480 nor 600 pixels high, shows
// "Screen resolution must be 800x600 or 640x480." and ends the program
// (returns false when the app service lets the call return, as in tests).
bool checkscreen(int screenHeightPixels);

// The rescale step: every control's left and width times `mywid`, top and
// height times `myhi`; controls inside a picture box relative to the box.
// Timers and image lists are left out, and so is every control whose name
// is in `leaveOut` (any case; a name leaves out a whole control array).
// Places land on whole pixels, as the twips setters round them.
void rescalecontrols(platform::Form &window, double mywid, double myhi, const QStringList &leaveOut = {});

// The main menu's background picture and border strips (Image1, Imgleft,
// Imgright, Imgbottom) for this geometry. Run it once the menu has taken
// its place and size and its controls are rescaled: the strips are sized
// from the window. Pictures come from the media tree under `mediaroot`; a
// missing one leaves its control empty.
void choosebackground(platform::Form &menu, const ScreenGeometry &g, bool fullscreen);

// Another window takes the main menu's background picture and, when the
// menu's Imgleft has a picture, the pictures of its three strips with their
// left, width and height and the top of Imgbottom. The window's strips are
// found by name whatever their case (some windows spell `imgbottom`) and
// stretch the copied pictures.
void copybackground(const platform::Form &menu, platform::Form &window);

// The Resize handler every window runs: a maximised window returns to the
// normal state at (winleft, wintop, winwidth, winheight); otherwise a
// window wider or higher than winwidth / winheight is clamped to it
// (winwidth 0 switches the clamp off).
void resizeclamp(platform::Form &window);

} // namespace shell
