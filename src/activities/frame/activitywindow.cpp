/*
 * Base for the activity windows, driven by the ActivityFrame each subclass passes in.
 * createControls adds the caption, the prompt timer, an optional idle timer and the edge strips,
 * then the subclass's createActivityControls, then toolbar or image navigation. onLoad places,
 * rescales and dresses the window before dealfirstquestion. onActivate positions the mascot and
 * the toolbar before the subclass's onactivated. The constructor wires the prompts object to this
 * window through callbacks, and leaving_ tells onUnload whether goback or gotostart will bring the
 * next window themselves.
 */
#include "activities/frame/activitywindow.h"

#include "mascot/agent.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "platform/mascotservice/agentservice.h"
#include "platform/sound/soundservice.h"
#include "shell/geometry.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/navigation.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"

using namespace platform;
using mascot::NavControl;

namespace activities {

// ---- Toolbar layouts

NavControl ToolbarLayout::controlAt(double x, double y) const
{
    const double along = alongY ? y : x;
    // Steps are tried in order, and the first threshold the coordinate exceeds wins. Example with
    // column4: y = 2000 is not past 2460 but is past 1650, so it gives Back; y = 500 passes none
    // and falls to Sequential.
    for (const Step &s : steps)
        if (along > s.beyond)
            return s.control;
    return NavControl::Sequential;
}

ToolbarLayout ToolbarLayout::column3()
{
    return {true, {{NavControl::Back, 1650}, {NavControl::Random, 840}}};
}

ToolbarLayout ToolbarLayout::column4()
{
    return {true, {{NavControl::Start, 2460}, {NavControl::Back, 1650}, {NavControl::Random, 840}}};
}

ToolbarLayout ToolbarLayout::row4()
{
    // The row layout measures along x rather than y.
    return {false, {{NavControl::Start, 2475}, {NavControl::Back, 1650}, {NavControl::Random, 810}}};
}

QString navkey(NavControl control)
{
    switch (control) {
    case NavControl::Sequential: return QStringLiteral("sequential");
    case NavControl::Random: return QStringLiteral("random");
    case NavControl::Back: return QStringLiteral("back");
    case NavControl::Start: return QStringLiteral("start");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

namespace {

QString imageName(NavControl control)
{
    const QString key = navkey(control);
    // Example: Back gives "Imgback".
    return QStringLiteral("Img") + key;
}

} // namespace

// ---- The window

ActivityWindow::ActivityWindow(shell::WindowId id, const ActivityFrame &frame)
    : ProgramWindow(id), frame_(frame), prompts_(*this, frame.playback, frame.endCount)
{
    prompts_.busy = [this] { return busy(); };
    // The pause of a help puts the mascot back where the window keeps it.
    prompts_.placeAtHome = [this] { standathome(); };
    prompts_.speakingOffset = frame_.speakingoffset;
    if (!frame_.pausepicture.isEmpty()) {
        auto showpicture = [this](bool on) {
            // The control is looked up by name on each call, so it can be named here before
            // createControls adds it, and a missing name does nothing.
            if (Control *c = control<Control>(frame_.pausepicture))
                c->setVisible(on);
        };
        prompts_.hidePicture = [showpicture] { showpicture(false); };
        prompts_.showPicture = [showpicture] { showpicture(true); };
    }
    prompts_.afterprompt = [this] { afterprompt(); };
}

ActivityWindow::~ActivityWindow() = default;

void ActivityWindow::gotolisten()
{
    if (frame_.hasGotolisten)
        prompts_.say(gotolistenprompt());
}

void ActivityWindow::mascotclick(int)
{
    // The mascot's click gives help only when the frame enables it; the button number is ignored.
    if (frame_.hasHelp)
        help();
}

QPoint ActivityWindow::homespot(const HomeSpot &k, bool screen800, double left, double top, double width,
                                double height)
{
    const double wr = screen800 ? 12000 : 9600;
    const double hr = screen800 ? 8580 : 6780;
    // a and c scale with the window's size against the reference design, while b and d are fixed
    // offsets. Example: Familiarise at 800 with width 12000 puts x at left + 1359.5 - 909.5 = left
    // + 450 twips.
    const double x = left + width * k.a / wr - k.b;
    const double y = top + height * k.c / hr - k.d;
    return QPoint(twipsToPixels(x), twipsToPixels(y));
}

void ActivityWindow::playnothing() { playrecording(media::files::nothing()); }

Image *ActivityWindow::navimage(NavControl control) const
{
    const int i = frame_.navControls.indexOf(control);
    // navImages_ is filled only for image navigation, in navControls order, so a toolbar window or
    // an absent control gets nullptr.
    return i >= 0 && i < navImages_.size() ? navImages_[i].data() : nullptr;
}

// ---- Design

void ActivityWindow::createControls()
{
    setCaption(frame_.caption);
    setCaptionBar(true);
    prompts_.createTimer();
    if (!frame_.idleAnimation.isEmpty()) {
        Tmrpemmick = add<Timer>(QStringLiteral("Tmrpemmick"));
        Tmrpemmick->setInterval(4500);
        // Each tick plays the frame's idle animation, every 4500 ms.
        Tmrpemmick->onTimer = [this] {
            mascot::agent().play(frame_.idleAnimation);
        };
    }
    auto strip = [this](const QString &name, const QRect &r) {
        auto *img = add<Image>(name);
        img->moveTwips(r.x(), r.y(), r.width(), r.height());
        img->setStretch(true);
        return img;
    };
    Imgleft = strip(QStringLiteral("Imgleft"), frame_.imgleftRect);
    Imgright = strip(QStringLiteral("Imgright"), frame_.imgrightRect);
    Imgbottom = strip(frame_.imgbottomName, frame_.imgbottomRect);
    createActivityControls();
    createNavigation();
}

void ActivityWindow::createNavigation()
{
    navImages_.clear();
    if (frame_.navigation == NavigationForm::Toolbar) {
        ImageList1 = add<ImageList>(QStringLiteral("ImageList1"));
        Toolbar1 = add<Toolbar>(QStringLiteral("Toolbar1"));
        const QRect r = frame_.toolbarRect;
        Toolbar1->moveTwips(r.x(), r.y(), r.width(), r.height());
        // It stays hidden until onActivate has placed it with placetoolbar.
        Toolbar1->hide();
        Toolbar1->setImageList(ImageList1);
        for (NavControl c : frame_.navControls) {
            // Each picture is stored under the control's key, and the button gets that same key,
            // which onButtonClick maps back to a control.
            const int index = ImageList1->add(mediapicture(navpicture(c)), navkey(c));
            Toolbar1->addButton(navkey(c), index);
        }
        Toolbar1->onButtonClick = [this](const QString &key) {
            for (NavControl c : frame_.navControls)
                if (navkey(c) == key)
                    navigate(c);
        };
        // Right clicks go to toolbarMouseDown, which finds the button by its position through
        // toolbarLayout.
        Toolbar1->onMouseDown = [this](int button, int, double x, double y) { toolbarMouseDown(button, x, y); };
    } else if (frame_.navigation == NavigationForm::Images) {
        for (int i = 0; i < frame_.navControls.size(); ++i) {
            const NavControl c = frame_.navControls[i];
            auto *img = add<Image>(imageName(c));
            if (i < frame_.navImageRects.size()) {
                const QRect r = frame_.navImageRects[i];
                img->moveTwips(r.x(), r.y(), r.width(), r.height());
            }
            img->setStretch(true);
            img->setBorderStyle(BorderStyle::FixedSingle);
            img->setPicture(mediapicture(navpicture(c)));
            if (!frame_.navImageToolTips.value(i).isEmpty())
                img->setToolTipText(frame_.navImageToolTips.value(i));
            img->onMouseDown = [this, c](int button, int, double, double) { imageMouseDown(c, button); };
            navImages_.append(img);
        }
    }
}

// ---- Loading

void ActivityWindow::onLoad()
{
    // The title bar picks the window to paint by the focus flags: the flag first.
    myfocus = vbTrue;
    titlebar_.GradientForm(this);
    // Placing comes before rescale and fonts. dealfirstquestion runs last, so it finds the
    // controls placed, scaled and dressed.
    placeFromMainMenu();
    rescale();
    setletterfonts(shell::run().letterscale());
    setbackground();
    dealfirstquestion();
}

void ActivityWindow::placeFromMainMenu()
{
    const Form &m = shell::window(shell::mainmenuwindow);
    // Takes the main menu's size together with the stored winleft and wintop.
    moveTwips(shell::run().winleft, shell::run().wintop, m.widthTwips(), m.heightTwips());
}

void ActivityWindow::rescale()
{
    const shell::RunState &m = shell::run();
    // At scale 1 in both directions, nothing moves.
    if (m.mywid == 1.0f && m.myhi == 1.0f)
        return;
    QStringList leaveOut = frame_.rescaleLeaveOut;
    if (frame_.toolbarKeepsWidth)
        leaveOut << QStringLiteral("Toolbar1");
    shell::rescalecontrols(*this, m.mywid, m.myhi, leaveOut);
    // A kept-width toolbar still has its left, top and height scaled; its width is passed as -1.
    if (Toolbar1 && frame_.toolbarKeepsWidth)
        Toolbar1->moveTwips(Toolbar1->leftTwips() * double(m.mywid), Toolbar1->topTwips() * double(m.myhi), -1,
                            Toolbar1->heightTwips() * double(m.myhi));
    // Whatever the scale, the toolbar is as tall as its buttons.
    if (Toolbar1)
        Toolbar1->fitToButtons();
}

void ActivityWindow::setbackground() { shell::copybackground(shell::window(shell::mainmenuwindow), *this); }

// ---- Activation

void ActivityWindow::onActivate()
{
    AgentService &agent = mascot::agent();
    if (frame_.stopMascotOnActivate)
        agent.stop();
    switch (frame_.mascotOnActivate) {
    case ActivityFrame::MascotOnActivate::StandAtHome:
        standathome();
        agent.show();
        if (!frame_.animationAfterShow.isEmpty())
            agent.play(frame_.animationAfterShow);
        break;
    case ActivityFrame::MascotOnActivate::Hide:
        agent.hide();
        break;
    // Leave suits a window that places the mascot itself, as Catch the Letter does at load.
    case ActivityFrame::MascotOnActivate::Leave:
        break;
    }
    if (Toolbar1) {
        placetoolbar();
        Toolbar1->show();
    }
    // Reset on every activation; goback sets it again only when leaving for the hub.
    backpressed = vbFalse;
    // The subclass hook runs last, after the mascot and toolbar are set.
    onactivated();
}

void ActivityWindow::standathome()
{
    AgentService &agent = mascot::agent();
    // myscreen picks both the home constants and the reference size, 800 or 640.
    const bool screen800 = shell::run().myscreen != vbFalse;
    const QPoint spot = homespot(homeconstants(screen800), screen800, leftTwips(), topTwips(),
                                 widthTwips(), heightTwips());
    agent.setLeft(spot.x());
    agent.setTop(spot.y());
}

void ActivityWindow::cutprompts()
{
    mascot::agent().stop();
    playnothing();
    prompts_.dragstarts();
}

void ActivityWindow::onResize() { shell::resizeclamp(*this); }

// ---- Navigation

void ActivityWindow::navigate(NavControl control)
{
    switch (control) {
    case NavControl::Sequential: onsequential(); break;
    case NavControl::Random: onrandom(); break;
    case NavControl::Back: goback(); break;
    case NavControl::Start: gotostart(); break;
    }
}

void ActivityWindow::explain(NavControl control)
{
    prompts_.say(navigationprompt(control), {}, [this, control] { beforeexplanation(control); });
}

void ActivityWindow::toolbarMouseDown(int button, double x, double y)
{
    if (button != vbRightButton)
        return;
    const NavControl c = frame_.toolbarLayout.controlAt(x, y);
    // A right click where the layout names a control this window lacks is ignored.
    if (frame_.navControls.contains(c))
        explain(c);
}

void ActivityWindow::imageMouseDown(NavControl control, int button)
{
    // Any button other than the left one explains the control.
    if (button == vbLeftButton)
        navigate(control);
    else
        explain(control);
}

void ActivityWindow::goback()
{
    // Only a return to the hub sets backpressed, which onUnload reads when deciding whether to
    // show the opener.
    if (frame_.opener == shell::hubwindow)
        backpressed = vbTrue;
    // leaving_ is set only for the unload, so onUnload skips showopener; returnto then brings the
    // opener back itself.
    leaving_ = Leaving::Back;
    unload();
    leaving_ = Leaving::Other;
    shell::returnto(frame_.opener);
}

void ActivityWindow::gotostart()
{
    leaving_ = Leaving::Start;
    unload();
    leaving_ = Leaving::Other;
    shell::returntostart();
}

void ActivityWindow::showopener() { shell::window(frame_.opener).show(); }

// ---- Unloading

// The sound is cut and the mascot stopped before the opener comes: the
// opener's activation may hide or place the mascot, and a later stop
// would cancel that.
void ActivityWindow::onUnload(bool &)
{
    myfocus = vbFalse;
    if (!frame_.lightunload) {
        playnothing();
        mascot::agent().stop();
    }
    // Example: Catch the Letter's double click unloads with leaving_ Other, and its frame sets
    // alwaysShowOpener, so the hub is shown here.
    const bool openerwanted = frame_.opener == shell::mainmenuwindow || frame_.alwaysShowOpener ||
                              backpressed == vbFalse;
    if (leaving_ == Leaving::Other && openerwanted)
        showopener();
    onunloading();
    // The title bar gradient is released last, after the subclass's onunloading.
    titlebar_.GradientReleaseForm();
}

} // namespace activities
