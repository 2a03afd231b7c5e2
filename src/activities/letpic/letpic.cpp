#include "activities/letpic/letpic.h"

#include "activities/frame/lettermedia.h"
#include "activities/frame/windowcolours.h"
#include "activities/letpic/letpiccontent.h"
#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/core/random.h"
#include "platform/forms/toolbar.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/medianames.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"

#include <QToolButton>

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

constexpr int kPictures = 12;

ActivityFrame letpicframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Match the Letter to the Picture");
    f.opener = shell::hubwindow;
    f.playback = mascot::PlaybackKind::Pause;
    f.endCount = 15;
    f.pausepicture = QStringLiteral("Image0");
    f.speakingoffset = 50;
    // The shrunken mascot sits on the title bar at the top left.
    f.home800 = {1659.5, 909.5, 759.5, 879.5};
    f.home640 = {1327.5, 892.5, 600, 855};
    f.stopMascotOnActivate = true;
    f.animationAfterShow = QStringLiteral("shrink");
    f.idleAnimation = QStringLiteral("shrunk");
    f.navigation = activities::NavigationForm::Toolbar;
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};
    f.toolbarLayout = activities::ToolbarLayout::row4();
    f.toolbarRect = QRect(5820, 180, 3315, 870);
    f.rescaleLeaveOut = {QStringLiteral("Toolbar1")};
    return f;
}

int drawcapital() { return 64 + drawOneTo(generator(), 26); }

} // namespace

frmletpicForm &frmletpic() { return static_cast<frmletpicForm &>(shell::window(frmletpicForm::windowid)); }

frmletpicForm::frmletpicForm() : ActivityWindow(windowid, letpicframe()) {}

// ---- Design

void frmletpicForm::createActivityControls()
{
    moveTwips(60, 345, 8880, 6375);
    setBackColor(activities::kWindowBlue);
    const QPixmap head = mascot::icon();
    setIcon(head);

    Label53 = add<Label>(QStringLiteral("Label53"));
    Label53->moveTwips(3060, 180, 1095, 855);
    Label53->setCaption(QStringLiteral("A"));
    Label53->setBackColor(activities::kWindowBlue);
    Label53->setBorderStyle(BorderStyle::FixedSingle);
    Label53->setAlignment(Alignment::Center);
    Label53->setDragMode(DragMode::Automatic);
    Label53->setDragIcon(head);
    Label53->onDragOver = [this](Control *, double, double, DragState) { dragstarts(); };

    pictures_.clear();
    for (int n = 0; n < kPictures; ++n) {
        auto *img = add<Image>(QStringLiteral("Image%1").arg(n));
        img->moveTwips(360 + 2280 * (n % 4), 1200 + 1680 * (n / 4), 1935, 1455);
        img->setStretch(true);
        img->setBorderStyle(BorderStyle::FixedSingle);
        img->onDragDrop = [this, n](Control *, double, double) { judgedrop(n); };
        pictures_.append(img);
    }
    shown_ = QVector<int>(kPictures, 0);

    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setEnabled(false);
    Timer1->onTimer = [this] { nextquestion(); };
}

// ---- Loading

void frmletpicForm::setletterfonts(double) { shell::setletterfont(*Label53, 32); }

void frmletpicForm::dealfirstquestion()
{
    lettercode = 65;
    deal(65);
}

// One picture, at a random place, is the letter's own; each other shows a
// capital drawn on its own (two of them may be the same), never the letter.
void frmletpicForm::deal(int code)
{
    rightpicture = drawOneTo(generator(), kPictures) - 1;
    for (int n = 0; n < kPictures; ++n) {
        int shown = code;
        if (n != rightpicture) {
            do
                shown = drawcapital();
            while (shown == code);
        }
        shown_[n] = shown;
        pictures_[n]->setPicture(activities::lettercard(shown));
    }
}

// ---- Activation

void frmletpicForm::placetoolbar()
{
    Toolbar *bar = toolbar();
    if (widthTwips() != 9600)
        bar->setLeftTwips(pictures_[3]->leftTwips() + pictures_[3]->widthTwips() - 3315);
    if (heightTwips() != 6780)
        bar->setTopTwips(pictures_[2]->topTwips() / 2.0 - 435);
    keeptoolbarinonerow(*bar);
}

// The design width holds the four buttons edge to edge but not the margins
// around them: the last button would wrap to a second line over the top
// right picture. The toolbar grows to the right by what the margins take.
void frmletpicForm::keeptoolbarinonerow(Toolbar &bar)
{
    const QToolButton *first = bar.button(activities::navkey(frame().navControls.first()));
    if (!first)
        return;
    const int row = 2 * first->x() + bar.buttonCount() * first->width();
    if (bar.width() < row) {
        bar.resize(row, bar.height());
        bar.fitToButtons();
    }
}

// ---- Help

void frmletpicForm::letpichelp() { prompts().say(letpichelpprompt()); }

bool frmletpicForm::busy() const { return Timer1 && Timer1->enabled(); }

// ---- Dragging and judging

// As soon as a drag begins the mascot and its sounds stop, and a help's
// pause ends.
void frmletpicForm::dragstarts()
{
    if (!busy())
        cutprompts();
}

void frmletpicForm::judgedrop(int n)
{
    if (busy())
        return;
    addtry({QStringLiteral("letpic"), answertext(lettercode), answertext(shownletter(n)), n == rightpicture});
    if (n == rightpicture) {
        activities::playletter(lettercode);
        Timer1->setEnabled(true);
    } else {
        playrecording(media::files::uhoh());
    }
}

// Three seconds after a right drop: the hit counts and the next letter comes.
void frmletpicForm::nextquestion()
{
    mascot::agent().play(QStringLiteral("shrunk"));
    addhit();
    showletter(randomorder != vbFalse ? randomcapital(lettercode) : nextcapital(lettercode));
    Timer1->setEnabled(false);
}

void frmletpicForm::showletter(int code)
{
    deal(code);
    lettercode = VbInt(code);
    Label53->setCaption(QString(QChar(code)));
}

void frmletpicForm::onrandom()
{
    randomorder = vbTrue;
    showletter(randomcapital(lettercode));
}

} // namespace activities
