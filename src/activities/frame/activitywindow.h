#pragma once
// The frame every activity window shares: its focus flag, the loading
// sequence, the mascot's home spot, the navigation controls with their
// left-click actions and spoken right-click explanations, the way back to
// the opener, the voice timer and the idle timer, the border strips and the
// gradient title bar.
//
// A window states what is its own in an ActivityFrame (caption, opener,
// home spot constants, playback kind, navigation form, border strips,
// leave-outs of the rescale step) and overrides the hooks it needs:
// createActivityControls() for its design, help() for its help script,
// setletterfonts() / setbackground() / dealfirstquestion() for the last
// loading steps, placetoolbar() and onactivated() for activation, busy()
// for its busy guard, onsequential() / onrandom() for the letter order,
// beforeexplanation() / afterprompt() around its prompts, and the
// mascot's events of mascot::MascotClient.

#include "dressing/titlebar/ctitlebar.h"
#include "mascot/mascotclient.h"
#include "activities/frame/framecontent.h"
#include "mascot/prompts.h"
#include "platform/core/vb.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "shell/windowtable.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>

namespace activities {

// The four constants of the home spot for one screen: with the window at
// L, T and W x H twips, the mascot stands at
// (L + W x a / Wr - b, T + H x c / Hr - d) twips.
struct HomeSpot {
    double a = 0, b = 0, c = 0, d = 0;
};

// Which navigation button a toolbar's mouse-down position falls on: the
// thresholds (twips within the toolbar, along x or y) are tried in order,
// the first one passed wins; below them all is "sequential".
struct ToolbarLayout {
    bool alongY = true;
    struct Step {
        mascot::NavControl control;
        double beyond;
    };
    QVector<Step> steps;

    mascot::NavControl controlAt(double x, double y) const;

    // One column of three buttons: sequential, random, back.
    static ToolbarLayout column3();
    // One column of four buttons: sequential, random, back, start.
    static ToolbarLayout column4();
    // One row of four buttons.
    static ToolbarLayout row4();
};

enum class NavigationForm {
    None,    // no navigation controls (Frmcatch, frmhits' own label)
    Toolbar, // Toolbar1 with ImageList1
    Images   // Imgsequential, Imgrandom, Imgback, Imgstart
};

// Everything the frame needs to know of a window.
struct ActivityFrame {
    QString caption;
    // The window that opened it and that it returns to: the main menu or the hub.
    shell::WindowId opener = shell::mainmenuwindow;
    // Frmcatch: unloading shows the hub even after its own back control.
    bool alwaysShowOpener = false;
    // A window with no business with the mascot or the sounds (the score):
    // unloading only clears the focus flag and shows the opener.
    bool lightunload = false;

    mascot::PlaybackKind playback = mascot::PlaybackKind::Plain;
    int endCount = 0; // Tmradiocount's end count (pause kind)
    // Pause kind: the picture control hidden while the mascot speaks in
    // its place, and the pixels the mascot moves from its home spot to
    // speak (positive down).
    QString pausepicture;
    int speakingoffset = 0;
    bool hasHelp = true;
    bool hasGotolisten = true;

    HomeSpot home800; // on an 800 x 600 screen, reference 12000 x 8580
    HomeSpot home640; // otherwise, reference 9600 x 6780
    // What activation does with the mascot: stand it at the home spot and
    // show it; hide it (frmhits); or leave it alone (Frmcatch).
    enum class MascotOnActivate { StandAtHome, Hide, Leave };
    MascotOnActivate mascotOnActivate = MascotOnActivate::StandAtHome;
    bool stopMascotOnActivate = false;  // frmletpic, frmcommon
    QString animationAfterShow;         // "shrink" in some windows, "" for none
    QString idleAnimation;              // Tmrpemmick's animation, "" for no Tmrpemmick

    NavigationForm navigation = NavigationForm::None;
    // The buttons (toolbar, in order) or images the window has.
    QVector<mascot::NavControl> navControls;
    ToolbarLayout toolbarLayout = ToolbarLayout::column4();
    QRect toolbarRect;            // design place of Toolbar1 (twips)
    // How the rescale step treats Toolbar1: like every control, or its
    // left, top and height only (its buttons keep their size).
    bool toolbarKeepsWidth = false;
    QVector<QRect> navImageRects; // design places of the images, in the order of navControls
    QStringList navImageToolTips;  // their tool tips, in the same order ("" or missing: none)

    // Border strips (design places, twips); the bottom one is spelled
    // `imgbottom` in a few windows.
    QRect imgleftRect{0, 0, 135, 6375};
    QRect imgrightRect{9360, 0, 135, 6375};
    QRect imgbottomRect{0, 6285, 9495, 135};
    QString imgbottomName = QStringLiteral("Imgbottom");

    // Controls the rescale step leaves out besides the timers and the image list.
    QStringList rescaleLeaveOut;
};

// `myfocus` (of shell::ProgramWindow) is True from the start of loading
// until unloading.
class ActivityWindow : public shell::ProgramWindow, public mascot::MascotClient {
    Q_OBJECT
public:
    ActivityWindow(shell::WindowId id, const ActivityFrame &frame);
    ~ActivityWindow() override;

    // True after "random", False after "sequential".
    platform::VbInt randomorder = platform::vbFalse;
    // Windows opened from the hub: set by their own back control so that
    // unloading does not show the hub a second time.
    platform::VbInt backpressed = platform::vbFalse;

    // The help routine the mascot asks for when it is clicked, and the
    // prompt sending the child to the listen and speak window.
    virtual void help() {}
    void gotolisten() override;
    // A click on the mascot asks for the window's help.
    void mascotclick(int button) override;

    // Left-click actions of the navigation controls.
    void navigate(mascot::NavControl control);
    // Right-click explanation of a navigation control (under the busy guard).
    void explain(mascot::NavControl control);
    // Back and start: the main menu's music comes back after them.
    void goback();
    void gotostart();

    mascot::SpokenPrompts &prompts() { return prompts_; }
    const cTitleBar &titlebar() const { return titlebar_; }
    const ActivityFrame &frame() const { return frame_; }

    // The mascot's home spot in screen pixels for a window at these twips.
    static QPoint homespot(const HomeSpot &k, bool screen800, double left, double top, double width,
                           double height);

protected:
    // ---- what the window states
    virtual void createActivityControls() {}
    // Loading step 5: the label fonts, given the letter scale.
    virtual void setletterfonts(double s) { (void)s; }
    // Loading step 6: by default the main menu's background and strips.
    virtual void setbackground();
    // Loading step 7.
    virtual void dealfirstquestion() {}
    // Activation: toolbar windows place Toolbar1 before it is shown.
    virtual void placetoolbar() {}
    // Activation, after the frame's steps.
    virtual void onactivated() {}
    // Before the mascot's animation of a navigation control's explanation
    // (a window may first walk the mascot to the control).
    virtual void beforeexplanation(mascot::NavControl control) { (void)control; }
    // After every prompt the window says.
    virtual void afterprompt() {}
    // Unloading, after the frame's steps.
    virtual void onunloading() {}
    // The busy guard: help, gotolisten and explanations do nothing while it holds.
    virtual bool busy() const { return false; }
    virtual void onsequential() { randomorder = platform::vbFalse; }
    virtual void onrandom() { randomorder = platform::vbTrue; }

    // Sets the mascot's place to the window's home spot (without showing it).
    void standathome();
    // The home spot's constants for this screen; a window whose spot moves
    // at some window sizes adjusts them.
    virtual HomeSpot homeconstants(bool screen800) const { return screen800 ? frame_.home800 : frame_.home640; }
    // When a drag starts: the mascot stops, a recording still playing is
    // cut and a waiting prompt cancelled (a window with a pause ends it and
    // puts the mascot home, never showing or hiding it).
    void cutprompts();

    // The silent sound that cuts off a recording still playing.
    static void playnothing();

    platform::Toolbar *toolbar() const { return Toolbar1; }
    platform::Image *navimage(mascot::NavControl control) const;
    platform::Image *imgleft() const { return Imgleft; }
    platform::Image *imgright() const { return Imgright; }
    platform::Image *imgbottom() const { return Imgbottom; }
    platform::Timer *tmrpemmick() const { return Tmrpemmick; }

    void createControls() final;
    void onLoad() final;
    void onActivate() final;
    void onResize() final;
    void onUnload(bool &cancel) final;

private:
    void createNavigation();
    void toolbarMouseDown(int button, double x, double y);
    void imageMouseDown(mascot::NavControl control, int button);
    void placeFromMainMenu();
    void rescale();
    void showopener();

    // How the window is being left: by its back or start control (they
    // bring the opener back themselves), or otherwise (the close box).
    enum class Leaving { Other, Back, Start };
    Leaving leaving_ = Leaving::Other;

    ActivityFrame frame_;
    cTitleBar titlebar_;
    mascot::SpokenPrompts prompts_;

    QPointer<platform::Toolbar> Toolbar1;
    QPointer<platform::ImageList> ImageList1;
    QVector<QPointer<platform::Image>> navImages_;
    QPointer<platform::Image> Imgleft, Imgright, Imgbottom;
    QPointer<platform::Timer> Tmrpemmick;
};

// The key of a navigation control's toolbar button.
QString navkey(mascot::NavControl control);

} // namespace activities
