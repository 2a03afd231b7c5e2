#include "activities/catch/frmcatch.h"

#include "activities/catch/catchcontent.h"
#include "activities/frame/alpha.h"
#include "activities/frame/lettersounds.h"
#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/core/random.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/runstate.h"

#include <cmath>

namespace activities {

using namespace platform;

namespace {

constexpr int kFirstColour = 11;
// A broken random source must not hang the window; a real one leaves the
// mascot box within a few draws.
constexpr int kMostAttempts = 10000;

ActivityFrame catchframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Catch the Letter");
    f.opener = shell::hubwindow;
    f.alwaysShowOpener = true;
    f.playback = mascot::PlaybackKind::Counting;
    // The window places the mascot itself at load and leaves it be on activation.
    f.mascotOnActivate = ActivityFrame::MascotOnActivate::Leave;
    f.navigation = activities::NavigationForm::None;
    // The letter keeps its design size whatever the scale.
    f.rescaleLeaveOut = {QStringLiteral("Label1")};
    return f;
}

double draw() { return generator().draw(); }
int vbInt(double v) { return int(std::floor(v)); }

} // namespace

FrmcatchForm &frmcatch() { return static_cast<FrmcatchForm &>(shell::window(FrmcatchForm::windowid)); }

FrmcatchForm::FrmcatchForm() : ActivityWindow(windowid, catchframe()) {}

bool FrmcatchForm::inmascotbox(QPointF letter, int left, int top)
{
    return left - 40 < letter.x() && letter.x() < left + 80 && top - 30 < letter.y() && letter.y() < top + 80;
}

// ---- Design and loading

void FrmcatchForm::createActivityControls()
{
    moveTwips(60, 345, 4680, 3195);
    Label1 = add<Label>(QStringLiteral("Label1"));
    Label1->moveTwips(3480, 1320, 1215, 1215);
    Label1->setCaption(QStringLiteral("A"));
    Label1->setBackStyle(BackStyle::Transparent);
    Label1->setForeColor(toVbColor(paletteColour(kFirstColour)));

    Tmrtrack = add<Timer>(QStringLiteral("Tmrtrack"));
    Tmrtrack->setInterval(10);
    Tmrtrack->onTimer = [this] { track(); };
    Tmrreload = add<Timer>(QStringLiteral("Tmrreload"));
    Tmrreload->setInterval(1500);
    Tmrreload->setEnabled(false);
    Tmrreload->onTimer = [this] { reload(); };
}

void FrmcatchForm::setletterfonts(double)
{
    shell::setletterfont(*Label1, 45);
    catchcolour = 9;
}

void FrmcatchForm::dealfirstquestion()
{
    AgentService &agent = mascot::agent();
    agent.setLeft(twipsToPixels(leftTwips() + 3800));
    agent.setTop(twipsToPixels(topTwips() + 2400));
    agent.show();
    welcomepending_ = true;
    placeletter(Placing::AtLoad);
}

// The welcome waits for the window to come to the front: the window that
// opened this one lets go of the mascot (a stop) as it steps back.
void FrmcatchForm::onactivated()
{
    if (!welcomepending_)
        return;
    welcomepending_ = false;
    // The welcome is the mascot's own voice in either voice mode.
    for (const QString &line : catchwelcome())
        mascot::agent().speak(line);
}

// ---- Placing and catching

QPointF FrmcatchForm::letterOnScreen() const
{
    return QPointF((leftTwips() + Label1->leftTwips()) / kTwipsPerPixel,
                   (topTwips() + Label1->topTwips()) / kTwipsPerPixel);
}

void FrmcatchForm::placeletter(Placing when)
{
    const shell::RunState &m = shell::run();
    const double w = widthTwips(), h = heightTwips();
    const bool topOrBottom = m.myrelativeposition == QStringLiteral("top") ||
                             m.myrelativeposition == QStringLiteral("bottom");
    const bool scaled = m.mywid != 1.0f || m.myhi != 1.0f || m.myscreen != vbFalse;
    // The forms that multiply two draws favour the top left.
    const bool twodraws = when == Placing::AtLoad ? topOrBottom : scaled;
    AgentService &agent = mascot::agent();
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        double left, top;
        if (twodraws) {
            left = vbInt((w - 500) * draw() * draw() + 150);
            top = vbInt((h - 1000) * draw() * draw() + 150);
        } else if (when == Placing::AtLoad) {
            left = vbInt(8500 * double(m.mywid) * draw() + 10);
            top = vbInt(5100 * draw() + 10);
        } else {
            left = vbInt(8600 * double(m.mywid) * draw() + 10);
            top = vbInt(5200 * draw() + 10);
        }
        Label1->setLeftTwips(left);
        Label1->setTopTwips(top);
        if (!inmascotbox(letterOnScreen(), agent.left(), agent.top()))
            return;
    }
}

void FrmcatchForm::track()
{
    AgentService &agent = mascot::agent();
    if (inmascotbox(letterOnScreen(), agent.left(), agent.top()))
        myupper();
}

void FrmcatchForm::myupper()
{
    Tmrtrack->setEnabled(false);
    noteanswer({QStringLiteral("catch"), Label1->caption(), Label1->caption(), true});
    AgentService &agent = mascot::agent();
    agent.stop();
    activateWindowNow();
    for (const QString &line : activities::lettersounds(Label1->caption()))
        agent.speak(line);
    Label1->setVisible(false);
    placeletter(Placing::AfterCatch);
    alpha next;
    next.setMode(0);
    next.setCurrentletter(Label1->caption());
    Label1->setCaption(next.newletter());
    catchcolour = catchcolour + 1;
    if (catchcolour == 16)
        catchcolour = 10;
    Label1->setForeColor(toVbColor(paletteColour(catchcolour)));
    Tmrreload->setEnabled(true);
}

void FrmcatchForm::reload()
{
    Label1->setVisible(true);
    Tmrtrack->setEnabled(true);
    Tmrreload->setEnabled(false);
}

// ---- The mascot

void FrmcatchForm::catchhelp() { prompts().say(catchhelpprompt()); }

void FrmcatchForm::mascotdblclick()
{
    if (myfocus == vbFalse)
        return;
    playnothing();
    mascot::agent().stop();
    prompts().cancelwaiting();
    // Unloading brings the hub back.
    unload();
}

} // namespace activities
