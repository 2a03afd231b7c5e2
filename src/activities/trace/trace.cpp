/*
 * Runs the letter-copying window: a coloured letter, its card and a blackboard whose chalk layer
 * records strokes while a mouse button is held down. The yellow head clears the board, which hides
 * the letter, the board and the card until Timer4's one-second tick shows them again. The green
 * head and the random button both call nextletter, which clears the board, advances traceletter
 * through a sequencer, steps the colour shared by the letter and the chalk, and swaps the card.
 */
#include "activities/trace/trace.h"

#include "activities/frame/alpha.h"
#include "activities/frame/headpicture.h"
#include "activities/frame/lettercard.h"
#include "activities/frame/windowcolours.h"
#include "activities/trace/chalk.h"
#include "activities/trace/tracecontent.h"
#include "mascot/agent.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/picture.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

constexpr int kChalkGrey = 7;                   // the chalk's colour before the first new letter

ActivityFrame traceframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Copy the Letter");
    f.opener = shell::hubwindow;
    f.playback = mascot::PlaybackKind::Plain;
    // Between the card and the blackboard: 1245, 5925 or 720, 4410 at the reference sizes.
    f.home800 = {2113, 868, 5925, 0};
    f.home640 = {1755, 1035, 4410, 0};
    f.navigation = activities::NavigationForm::Toolbar;
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};
    f.toolbarLayout = activities::ToolbarLayout::column4();
    f.toolbarRect = QRect(8280, 2520, 855, 870);
    // The toolbar is left out of rescaling because placetoolbar sets its place.
    f.rescaleLeaveOut = {QStringLiteral("Toolbar1")};
    f.imgbottomName = QStringLiteral("imgbottom");
    return f;
}

// Turns a palette number into the colour value that the controls take.
std::uint32_t palettecolour(int n) { return toVbColor(paletteColour(n)); }

} // namespace

frmtraceForm &frmtrace() { return static_cast<frmtraceForm &>(shell::window(frmtraceForm::windowid)); }

frmtraceForm::frmtraceForm() : ActivityWindow(windowid, traceframe()) {}

// Example: 2 gives 3 and 15 gives 1, so results stay in 1..15 and 0 never comes back.
int frmtraceForm::nextcolour(int colour) { return colour + 1 >= 16 ? 1 : colour + 1; }

// ---- Design

void frmtraceForm::createActivityControls()
{
    moveTwips(60, 345, 7080, 6375);
    setBackColor(activities::kWindowBlue);
    setIcon(mascot::icon());

    Label1 = add<Label>(QStringLiteral("Label1"));
    Label1->moveTwips(360, 360, 1455, 1215);
    Label1->setCaption(QStringLiteral("A"));
    Label1->setBackColor(activities::kWindowBlue);
    Label1->setBorderStyle(BorderStyle::FixedSingle);
    Label1->setAlignment(Alignment::Center);

    Imgape = add<Image>(QStringLiteral("Imgape"));
    Imgape->moveTwips(360, 1920, 2655, 2055);
    Imgape->setStretch(true);
    Imgape->setBorderStyle(BorderStyle::FixedSingle);
    Imgape->setPicture(activities::lettercard(65));

    Image4 = add<Image>(QStringLiteral("Image4"));
    Image4->moveTwips(3300, 420, 4665, 5415);
    Image4->setStretch(true);
    Image4->setPicture(blackboardpicture());
    Image4->setMouseIcon(chalkpointer());
    Image4->setMousePointer(MousePointer::Custom);
    // A mouse move draws only while a button is held, and releasing the button ends the stroke.
    Image4->onMouseMove = [this](int buttons, int, double x, double y) { drawchalk(buttons, x, y); };
    Image4->onMouseUp = [this](int, int, double, double) { chalk_->endstroke(); };
    // The layer is a child of Image4, made after the board's picture is set, so the marks lie over
    // the picture.
    chalk_ = new ChalkLayer(Image4);

    auto head = [this](const char *name, int left, int width, QColor hair, auto action, auto explanation) {
        auto *img = add<Image>(QLatin1String(name));
        img->moveTwips(left, 600, width, 735);
        img->setStretch(true);
        img->setBorderStyle(BorderStyle::FixedSingle);
        img->setPicture(activities::headpicture(hair));
        // The left button runs the head's action; any other button makes the mascot say the head's
        // explanation.
        img->onMouseDown = [this, action, explanation](int button, int, double, double) {
            if (button == vbLeftButton)
                action();
            else
                prompts().say(explanation());
        };
        return img;
    };
    Image1 = head("Image1", 2160, 855, Qt::yellow, [this] { clearboard(); }, clearprompt);
    // The green head's letter comes with a thought; the random button's without.
    auto nextwiththought = [this] {
        // Mode 3 is random and mode 1 is sequential, so the green head follows whichever order the
        // toolbar last chose.
        nextletter(randomorder != vbFalse ? 3 : 1);
        mascot::agent().play(QStringLiteral("thinking"));
    };
    Image2 = head("Image2", 8280, 870, Qt::green, nextwiththought, nextletterprompt);

    // Timer4 is one-shot: clearboard starts it and endclearing stops it after 1000 ms.
    Timer4 = add<Timer>(QStringLiteral("Timer4"));
    Timer4->setInterval(1000);
    Timer4->setEnabled(false);
    Timer4->onTimer = [this] { endclearing(); };
}

// ---- Loading

void frmtraceForm::setletterfonts(double) { shell::setletterfont(*Label1, 50); }

void frmtraceForm::dealfirstquestion()
{
    // Each start goes back to "A" in colour 2 with chalk 20 pixels wide, and the chalk stays grey
    // until the first new letter.
    traceletter = QStringLiteral("A");
    tracecolour = 2;
    chalkwidth = 20;
    Label1->setForeColor(palettecolour(tracecolour));
    chalkcolour = palettecolour(kChalkGrey);
}

void frmtraceForm::placetoolbar()
{
    Toolbar *bar = toolbar();
    // Example: Image2 at 8280 and 870 wide gives a centre of 8715, so a toolbar 855 wide starts at
    // 8287.5; the toolbar's bottom lines up with the board's bottom.
    bar->setLeftTwips(Image2->leftTwips() + Image2->widthTwips() / 2.0 - bar->widthTwips() / 2.0);
    bar->setTopTwips(Image4->topTwips() + Image4->heightTwips() - bar->heightTwips());
}

// ---- Drawing

// The dot lies under the chalk's tip, a little left of and below the
// pointer's centre; the offsets depend on the screen and the taskbar's side.
void frmtraceForm::drawchalk(int buttons, double x, double y)
{
    // A move with no button ends the stroke, so the next press starts with a single dot.
    if (buttons == 0) {
        chalk_->endstroke();
        return;
    }
    const shell::RunState &m = shell::run();
    const bool sideways = m.myrelativeposition == QLatin1String("left") ||
                          m.myrelativeposition == QLatin1String("right");
    double a, b;
    if (m.myscreen != vbFalse) {
        a = sideways ? Image4->leftTwips() - 205 : 3950;
        b = 680;
    } else {
        a = sideways ? Image4->leftTwips() - 225 : 3100;
        b = sideways ? 680 : 575;
    }
    // Example: on the larger screen with the taskbar not at a side and the board's left at 3300, x
    // becomes x + 3950 - 3300 = x + 650 twips; with a side taskbar, the offsets reduce to x - 205
    // or x - 225.
    const QPoint at(twipsToPixels(x + a - Image4->leftTwips()), twipsToPixels(y + b - Image4->topTwips()));
    chalk_->draw(at, vbColor(chalkcolour), chalkwidth);
}

// ---- Clearing and the next letter

void frmtraceForm::clearboard()
{
    // The letter, the board and the card stay hidden until Timer4's tick, and the wipe also ends
    // any stroke.
    Label1->hide();
    Image4->hide();
    Imgape->hide();
    Timer4->setEnabled(true);
    chalk_->clear();
}

void frmtraceForm::endclearing()
{
    Label1->show();
    Image4->show();
    Imgape->show();
    Timer4->setEnabled(false);
}

void frmtraceForm::nextletter(int mode)
{
    // Every new letter starts on a wiped board with the one-second blank.
    clearboard();
    alpha sequencer;
    sequencer.setMode(mode);
    sequencer.setCurrentletter(traceletter);
    // A fresh sequencer in the given mode gives the letter after the current one.
    traceletter = sequencer.newletter();
    Label1->setCaption(traceletter);
    tracecolour = nextcolour(tracecolour);
    Label1->setForeColor(palettecolour(tracecolour));
    // The chalk takes the letter's new colour, so it is grey only before the first new letter.
    chalkcolour = palettecolour(tracecolour);
    Imgape->setPicture(activities::lettercard(traceletter.at(0).unicode()));
}

void frmtraceForm::onrandom()
{
    // Unlike the green head, this plays no thinking animation.
    randomorder = vbTrue;
    nextletter(3);
}

// ---- Help

void frmtraceForm::tracehelp() { prompts().say(tracehelpprompt()); }

} // namespace activities
