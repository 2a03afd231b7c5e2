/*
 * Runs the main menu. createControls builds the letter, the About label, the head picture and the
 * timers, including the music and hide timers it hands to the run state. onLoad places and scales
 * the window, loads the mascot and records the window's rectangle for the other windows. Timer1
 * slides away and unloads the splash, Tmrapproach brings the head nearer and hands over to
 * Timer3's sway, and Tmrspelling1 animates the figures once the splash is gone. A click with any
 * button but the left plays a spoken description; a left click leaves for another window through
 * leavefor or ends the run through endprogram.
 */
#include "menu/frmstart.h"

#include "activities/frame/alpha.h"
#include "mascot/agent.h"
#include "mascot/mascotrouter.h"
#include "mascot/music.h"
#include "platform/core/appcontrol.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "platform/media/mediaplayer.h"
#include "platform/sound/soundservice.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/moddestroy.h"
#include "shell/navigation.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

namespace menu {

using namespace platform;
using shell::run;
using shell::WindowId;

namespace {

// The windows the main menu opens, and the splash it follows.
constexpr shell::WindowId familiarwindow{"Frmfamiliar"};
constexpr shell::WindowId aboutwindow{"frmabout"};
constexpr shell::WindowId splashwindow{"frmsplash"};
constexpr shell::WindowId spelling1window{"spelling1"};

// The head's approach: tick 3 shows the first picture, tick 6 the last.
const char *const kApproachPictures[] = {"aprh1.bmp", "aprh2.bmp", "aprh3.bmp", "head(0).bmp"};
// With a first tick of 3, approach ticks 3 to 6 map onto picture indexes 0 to 3.
constexpr int kFirstApproachTick = 3;

} // namespace

frmstartForm::frmstartForm() : ProgramWindow(windowid) {}

frmstartForm::~frmstartForm() = default;

frmstartForm &frmstart() { return static_cast<frmstartForm &>(shell::window(shell::mainmenuwindow)); }

void frmstartForm::createControls()
{
    setCaption(QStringLiteral("  Pick your activity") + QString(114, QLatin1Char(' ')));
    moveTwips(165, 450, 7080, 6375);
    setIcon(mascot::icon());
    setMouseTracking(true);

    Lblspelling1 = add<Label>(QStringLiteral("Lblspelling1"));
    Lblspelling1->moveTwips(960, 855, 375, 375);
    Lblspelling1->setAlignment(Alignment::Center);
    Lblspelling1->setBackStyle(BackStyle::Transparent);
    Lblspelling1->setForeColor(0x000080FF);
    Lblspelling1->setFontName(QStringLiteral("MS Sans Serif"));
    Lblspelling1->setFontSize(13.5);
    Lblspelling1->setFontBold(true);
    Lblspelling1->setMouseTracking(true);
    // Moving over the letter freezes the figure animation and paints the diamond in the letter's
    // current colour; moving over empty window area starts it again.
    Lblspelling1->onMouseDown = [this](int button, int, double, double) { letterMouseDown(button); };
    Lblspelling1->onMouseMove = [this](int, int, double, double) {
        Tmrspelling1->setEnabled(false);
        if (figures_)
            figures_->paintDiamond(toVbColor(paletteColour(lettercolour_)));
    };

    Label5 = add<Label>(QStringLiteral("Label5"));
    Label5->moveTwips(7980, 3209, 720, 240);
    Label5->setCaption(QStringLiteral("About"));
    Label5->setAlignment(Alignment::Center);
    Label5->setBackStyle(BackStyle::Transparent);
    Label5->setForeColor(0x0000FF00);
    Label5->setFontName(QStringLiteral("Courier New"));
    Label5->setFontSize(12);
    Label5->setFontBold(true);
    Label5->setFontItalic(true);
    Label5->setMouseTracking(true);
    Label5->onMouseDown = [this](int button, int, double, double) { aboutMouseDown(button); };
    Label5->onMouseMove = [this](int, int, double, double) {
        Tmrspelling1->setEnabled(false);
        Label5->refresh();
    };

    Image1 = add<Image>(QStringLiteral("Image1"));
    Image1->moveTwips(2760, 1320, 4335, 3855);
    Image1->setStretch(true);
    Image1->onClick = [this] { headClick(); };

    Imgleft = add<Image>(QStringLiteral("Imgleft"));
    Imgleft->moveTwips(-8, 0, 135, 6375);
    Imgleft->setStretch(true);
    Imgright = add<Image>(QStringLiteral("Imgright"));
    Imgright->moveTwips(9368, 0, 135, 6255);
    Imgright->setStretch(true);
    Imgbottom = add<Image>(QStringLiteral("Imgbottom"));
    Imgbottom->moveTwips(-8, 6300, 9495, 135);
    Imgbottom->setStretch(true);

    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->onTimer = [this] { timer1Tick(); };
    Tmrapproach = add<Timer>(QStringLiteral("Tmrapproach"));
    Tmrapproach->setInterval(1000);
    Tmrapproach->onTimer = [this] { tmrapproachTick(); };
    Tmrspelling1 = add<Timer>(QStringLiteral("Tmrspelling1"));
    Tmrspelling1->setInterval(1);
    Tmrspelling1->onTimer = [this] { tmrspelling1Tick(); };
    Timer3 = add<Timer>(QStringLiteral("Timer3"));
    Timer3->setInterval(90);
    Timer3->setEnabled(false);
    Timer3->onTimer = [this] { timer3Tick(); };
    // These two timers are children of this window but are reached through run(), so other windows
    // can turn them on and off; both start disabled.
    run().Tmrhide = add<Timer>(QStringLiteral("Tmrhide"));
    run().Tmrhide->setInterval(2000);
    run().Tmrhide->setEnabled(false);
    run().Tmrhide->onTimer = [] { mascot::tmrhide(); };
    run().Tmrmusic = add<Timer>(QStringLiteral("Tmrmusic"));
    run().Tmrmusic->setInterval(10000);
    run().Tmrmusic->setEnabled(false);
    run().Tmrmusic->onTimer = [] { mascot::tmrmusic(); };
}

void frmstartForm::onLoad()
{
    myfocus = vbTrue;
    titlebar_.GradientForm(this);
    setWidthTwips(9600);
    setHeightTwips(6780);

    placewindow();
    if (!geometry_.supported)
        return; // the program has ended

    // The letter font sizes follow the run's letter scale: with a scale of 1.25 the letter becomes
    // 17.5 points and About 15.
    const double f = run().letterscale();
    Lblspelling1->setFontSize(14 * f);
    Label5->setFontSize(12 * f);

    shell::choosebackground(*this, geometry_, run().myfullscreen != vbFalse);
    Lblspelling1->setFontName(QStringLiteral("VICTORIAN"));

    // Starting at 9 makes the first changeletter give colour 10, the start of the 10 to 15 cycle.
    lettercolour_ = 9;
    loadmascot();

    // onActivate moves the window back to winleft and wintop, so the place stored here is where
    // the menu returns each time.
    run().winleft = VbInt(leftTwips());
    run().wintop = VbInt(topTwips());
    run().winwidth = VbInt(widthTwips());
    run().winheight = VbInt(heightTwips());
}

// The place and size every window of the run takes, from the screen and its
// taskbar; a screen of an unsupported height ends the program here.
void frmstartForm::placewindow()
{
    // Without a desktop service the geometry is worked out for an 800 by 600 screen with a
    // 30-pixel taskbar along the bottom.
    QSize screen(800, 600);
    QRect taskbar(0, 570, 800, 30);
    if (Desktop *desktop = services().desktop) {
        screen = desktop->screenSize();
        taskbar = desktop->taskbarRect();
    }
    geometry_ = shell::windowgeometry(run().myfullscreen != vbFalse, screen, taskbar);
    // The window is moved before the screen check, so it takes the computed place even when the
    // height is rejected.
    moveTwips(geometry_.left, geometry_.top, geometry_.width, geometry_.height);
    if (!shell::checkscreen(screen.height())) {
        geometry_.supported = false;
        return;
    }
    run().taskbarwidth = geometry_.taskbarwidth;
    run().taskbarheight = geometry_.taskbarheight;
    run().mystandardtaskbar = geometry_.mystandardtaskbar;
    run().myrelativeposition = geometry_.myrelativeposition;
    run().myscreen = geometry_.myscreen;
    run().mywid = geometry_.mywid;
    run().myhi = geometry_.myhi;
    // Controls are rescaled only when either factor differs from 1; the figures created next are
    // given the same factors.
    if (run().mywid != 1.0f || run().myhi != 1.0f)
        shell::rescalecontrols(*this, run().mywid, run().myhi);
    figures_ = std::make_unique<MenuFigures>(*this, platform::generator());
    figures_->setScale(run().mywid, run().myhi, run().myscreen != vbFalse);
}

// The mascot lives with the main menu for the whole run.
void frmstartForm::loadmascot()
{
    AgentService &agent = mascot::agent();
    agent.charactersLoad(QStringLiteral("pemmick"), mediapath(media::files::character()));
    agent.setLanguageId(1033);
    agent.setAutoPopupMenu(false);
    // The mascot's events all arrive here, for the whole run (the main
    // menu loads once).
    mascot::connectmascot(agent, this);
}

void frmstartForm::onActivate()
{
    if (windowStateVb() == FormWindowState::Normal)
        moveTwips(run().winleft, run().wintop);
    myfocus = vbTrue;
    // frontsinceus_ starts the one-second hold that endingheld tests.
    if (Scheduler *scheduler = services().scheduler)
        frontsinceus_ = scheduler->nowUs();
    // The mascot is stopped and hidden each time the menu comes to the front.
    AgentService &agent = mascot::agent();
    agent.stop();
    agent.hide();
    if (run().myfullscreen)
        setTopmost(true);
    // Before the splash has unloaded, and before placewindow has created the figures, activation
    // does not draw anything or start the figure timer.
    if (!run().splashhasunloaded || !figures_)
        return;
    figures_->drawWhole();
    Tmrspelling1->setEnabled(true);
}

void frmstartForm::onDeactivate()
{
    // Tmrspelling1 may already be null when the window is deactivated during teardown.
    if (Tmrspelling1)
        Tmrspelling1->setEnabled(false);
    playrecording(media::files::nothing());
}

void frmstartForm::onLostFocus()
{
    // The count starts at 0, and comeback sets it to 1. Starting from 0, the first loss brings it
    // to 1 and leaves the music running, and the second loss stops it. After a comeback, the very
    // next loss brings it to 2 and stops the music.
    ++lostfocuscount;
    if (lostfocuscount > 1 && run().Tmrmusic)
        run().Tmrmusic->setEnabled(false);
}

void frmstartForm::onResize() { shell::resizeclamp(*this); }

void frmstartForm::unloadsplash()
{
    // existingwindow gives null when the splash was never created, and an unloaded splash is
    // skipped.
    if (Form *splash = shell::existingwindow(splashwindow); splash && splash->isLoaded())
        splash->unload();
}

void frmstartForm::stopmusic()
{
    if (MediaPlayer *player = services().mediaPlayer)
        player->Stop();
}

void frmstartForm::leavefor(WindowId window)
{
    // The music timer and the splash timer stop, and the splash is gone, before shell::leavefor
    // shows the other window.
    run().Tmrmusic->setEnabled(false);
    Timer1->setEnabled(false);
    unloadsplash();
    shell::leavefor(*this, window);
}

void frmstartForm::endprogram()
{
    // The title-bar gradient is released before the application is asked to end.
    titlebar_.GradientReleaseForm();
    if (AppControl *app = services().app)
        app->end();
}

// The main menu lives for the whole run: its close box ends the program as
// the exit figure does, rather than unloading the one window every other
// window returns to.
void frmstartForm::onCloseRequest() { endprogram(); }

void frmstartForm::onMouseDown(int button, int, double x, double y)
{
    if (!figures_)
        return;
    const bool left = button == vbLeftButton;
    switch (figures_->figureAt(x, y)) {
    case MenuFigure::Rings:
        run().heard = vbTrue;
        // A right click plays the description. A left click asks closeotherprograms only when
        // destroyset is on, because the || stops at the first test; the setup prompt plays either
        // when destroyset is off or when no spared list exists.
        if (!left)
            playrecording(media::files::frmstartRecording(QStringLiteral("destroy")));
        else if (!run().destroyset || shell::closeotherprograms() == shell::Closing::NoSparedList)
            playrecording(media::files::frmstartRecording(QStringLiteral("setupdestroy")));
        break;
    case MenuFigure::Beads:
        run().heard = vbTrue;
        stopmusic();
        if (!left)
            playrecording(media::files::frmstartRecording(QStringLiteral("mactivities")));
        else
            leavefor(shell::hubwindow);
        break;
    case MenuFigure::BoxTracer:
        run().heard = vbTrue;
        stopmusic();
        if (!left)
            playrecording(media::files::frmstartRecording(QStringLiteral("Familiarise")));
        else
            leavefor(familiarwindow);
        break;
    case MenuFigure::Hourglass:
        // A left click on the hourglass returns before setting heard, and it is ignored while
        // endingheld is true.
        if (left) {
            if (!endingheld())
                endprogram();
            return;
        }
        run().heard = vbTrue;
        stopmusic();
        playrecording(media::files::frmstartRecording(QStringLiteral("bye")));
        break;
    case MenuFigure::None:
        break;
    }
}

bool frmstartForm::endingheld() const
{
    // With the menu in front since 5,000,000 µs, a click at 5,400,000 µs is 400,000 µs later,
    // under the hold, so it is ignored. Without a scheduler nothing is ever held.
    constexpr std::int64_t kHoldUs = 1000000;
    const Scheduler *scheduler = services().scheduler;
    return scheduler && scheduler->nowUs() - frontsinceus_ < kHoldUs;
}

void frmstartForm::onMouseMove(int, int, double x, double y)
{
    // Any movement over the window unloads a splash still showing.
    unloadsplash();
    if (!figures_ || !Tmrspelling1)
        return;
    const MenuFigure figure = figures_->figureAt(x, y);
    if (figure == MenuFigure::None) {
        Tmrspelling1->setEnabled(true);
        return;
    }
    Tmrspelling1->setEnabled(false);
    // Over a figure, the animation stops and the whole figure is painted in the letter's colour.
    figures_->paintWhole(figure, toVbColor(paletteColour(lettercolour_)));
}

void frmstartForm::letterMouseDown(int button)
{
    run().heard = vbTrue;
    stopmusic();
    if (button != vbLeftButton) {
        playrecording(media::files::frmstartRecording(QStringLiteral("spelling1")));
        return;
    }
    leavefor(spelling1window);
}

void frmstartForm::aboutMouseDown(int button)
{
    run().heard = vbTrue;
    stopmusic();
    if (button != vbLeftButton) {
        playrecording(media::promptRecording(QStringLiteral("about")));
        return;
    }
    // Like leavefor, the splash timer, the music timer and the splash are stopped first, but this
    // path calls show and hide directly.
    Timer1->setEnabled(false);
    unloadsplash();
    run().Tmrmusic->setEnabled(false);
    // The main menu keeps its focus flag behind the about window.
    shell::window(aboutwindow).show();
    hide();
}

void frmstartForm::headClick()
{
    run().heard = vbTrue;
    stopmusic();
    playrecording(media::files::frmstartRecording(QStringLiteral("frmstart image1 click")));
}

// One tick of the figures. A failure inside a tick ends that tick only.
void frmstartForm::tmrspelling1Tick()
{
    if (!figures_)
        return;
    try {
        Form::DrawingBatch batch(*this);
        // diamondstep draws with random palette colours and calls changeletter after a whole
        // diamond; tickFigures then advances the other figures within the same drawing batch.
        figures_->diamondstep([this] { return figures_->randomPaletteColour(); }, [this] { changeletter(); });
        figures_->tickFigures();
    } catch (...) {
    }
}

// After a whole diamond the letter moves on: "A" to "Z", "a" to "z", "A"
// again, each in the next of the colours 10 to 15.
void frmstartForm::changeletter()
{
    const QString shown = Lblspelling1->caption();
    // An empty caption starts the sequence at "A"; otherwise alpha in mode 1 gives the letter
    // after the one shown.
    if (shown.isEmpty()) {
        Lblspelling1->setCaption(QStringLiteral("A"));
    } else {
        alpha sequencer;
        sequencer.setMode(1);
        sequencer.setCurrentletter(shown);
        Lblspelling1->setCaption(sequencer.newletter());
    }
    // Colour 15 wraps back to 10, so the colours go 10, 11, 12, 13, 14, 15, 10 and so on.
    lettercolour_ = lettercolour_ >= 15 ? 10 : lettercolour_ + 1;
    Lblspelling1->setForeColor(toVbColor(paletteColour(lettercolour_)));
    Lblspelling1->refresh();
}

// Slides the splash off to the right from the 8th to the 20th tick and
// unloads it at the 22nd; the timer has no more to do after that, so it
// stops rather than count on for the rest of the run.
void frmstartForm::timer1Tick()
{
    ++splashticks_;
    Form *splash = shell::existingwindow(splashwindow);
    // Ticks 8 to 20 make 13 moves of 800 twips, 10,400 twips in all. At 100 ms a tick the slide
    // starts at 0.8 s and the unload comes at 2.2 s.
    if (splashticks_ >= 8 && splashticks_ <= 20 && splash && splash->isLoaded())
        splash->setLeftTwips(splash->leftTwips() + 800);
    if (splashticks_ == 22) {
        unloadsplash();
        Timer1->setEnabled(false);
    }
}

// The swaying head shows nine pictures over and over; each is read once.
QPixmap frmstartForm::headpicture(const QString &relative)
{
    // The cache is keyed by the full media path. A null picture is not stored, so a failed read is
    // tried again at the next showing.
    const QString path = mediapath(relative);
    auto it = headpictures_.find(path);
    if (it != headpictures_.end())
        return *it;
    const QPixmap p = loadpicture(path);
    if (!p.isNull())
        headpictures_.insert(path, p);
    return p;
}

// The head comes nearer in three pictures, then the introductory message
// plays (unless something was clicked) and the head starts to sway.
void frmstartForm::tmrapproachTick()
{
    ++approachticks_;
    // For example, tick 5 gives index 2, "aprh3.bmp"; ticks before 3 and after 6 change no
    // picture.
    const int picture = approachticks_ - kFirstApproachTick;
    if (picture >= 0 && picture < int(std::size(kApproachPictures)))
        Image1->setPicture(headpicture(media::files::art(QLatin1String(kApproachPictures[picture]))));
    if (approachticks_ == 7) {
        // heard is set by every click handler apart from a left click on the hourglass, so the
        // introduction is skipped once any other figure, label or the head has been clicked.
        if (!run().heard)
            playrecording(run().myvoice ? media::files::startIntroMascot() : media::files::startIntroHuman());
        Timer3->setEnabled(true);
        Tmrapproach->setEnabled(false);
    }
}

// Frames 1, 2, 3, 4, 3, ... -4, -3, ... for the rest of the run.
void frmstartForm::timer3Tick()
{
    // headframe_ starts at 0, so the first frame shown is 1. The direction turns after 4 and after
    // -4 have been shown, so neither end frame is shown twice in a row.
    headframe_ += headdown_ ? -1 : 1;
    Image1->setPicture(headpicture(media::headFrame(headframe_)));
    if (!headdown_ && headframe_ == 4)
        headdown_ = true;
    else if (headdown_ && headframe_ == -4)
        headdown_ = false;
}

} // namespace menu
