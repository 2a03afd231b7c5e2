/*
 * Builds and runs Match the Picture to the Letter: 26 letter labels in two rows of 13, one
 * draggable picture and two timers. A drop on label n goes to judgedrop(n), which records the try
 * and compares myvalue with 64 + n. A right drop runs picletrightanswer, which starts Timer5 (the
 * busy span that busy() reports) and Timer1, whose tick moves myvalue to the next or a random
 * capital and shows its picture. myvalue is the state that showpicture, judgedrop, the
 * right-answer routine and nextpicture all share.
 */
#include "activities/pictoletter/pictoletter.h"

#include "activities/frame/lettermedia.h"
#include "activities/frame/windowcolours.h"
#include "activities/pictoletter/pictolettercontent.h"
#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/picture.h"
#include "shell/runstate.h"

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

constexpr int kLetters = 26;
// Label n takes the left edge at index (n - 1) % 13, so 'A' and 'N' both sit at 150 and 'M' and
// 'Z' both sit at 8730.
constexpr int kColumnLefts[13] = {150, 865, 1580, 2295, 3010, 3725, 4440, 5155, 5880, 6585, 7300, 8015, 8730};

ActivityFrame pictoletterframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Match the Picture to the Letter");
    f.opener = shell::hubwindow;
    f.playback = mascot::PlaybackKind::Plain;
    // At the left edge, beside the picture.
    f.home800 = {1633.5, 943.5, 4872, 837};
    f.home640 = {1149, 774, 3850, 910};
    f.navigation = activities::NavigationForm::Toolbar;
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};
    f.toolbarLayout = activities::ToolbarLayout::column4();
    f.toolbarRect = QRect(8160, 2640, 855, 870);
    f.rescaleLeaveOut = {QStringLiteral("Toolbar1")};
    return f;
}

} // namespace

pictoletterForm &pictoletter()
{
    // The static_cast holds only if the window registered under windowid is a pictoletterForm.
    return static_cast<pictoletterForm &>(shell::window(pictoletterForm::windowid));
}

pictoletterForm::pictoletterForm() : ActivityWindow(windowid, pictoletterframe()) {}

// ---- Design

void pictoletterForm::createActivityControls()
{
    moveTwips(60, 345, 9480, 6375);
    setBackColor(activities::kWindowBlue);
    const QPixmap head = mascot::icon();
    setIcon(head);

    letters_.clear();
    for (int n = 1; n <= kLetters; ++n) {
        auto *box = add<Label>(QStringLiteral("Label%1").arg(n));
        // Labels 1 to 13 go on the top row at 120 and labels 14 to 26 at 840. Only the first three
        // are 600 wide. The caption is 64 + n, so n = 1 shows 'A' and n = 26 shows 'Z'.
        box->moveTwips(kColumnLefts[(n - 1) % 13], n <= 13 ? 120 : 840, n <= 3 ? 600 : 615, 615);
        box->setCaption(QString(QChar(64 + n)));
        box->setBackColor(activities::kWindowBlue);
        box->setBorderStyle(BorderStyle::FixedSingle);
        box->setAlignment(Alignment::Center);
        // Each handler keeps its own n and ignores the source, so the drop is judged by the label
        // it landed on.
        box->onDragDrop = [this, n](Control *, double, double) { judgedrop(n); };
        letters_.append(box);
    }

    Image1 = add<Image>(QStringLiteral("Image1"));
    Image1->moveTwips(2478, 2050, 4645, 3600);
    Image1->setStretch(true);
    Image1->setBorderStyle(BorderStyle::FixedSingle);
    Image1->setDragMode(DragMode::Automatic);
    Image1->setDragIcon(head);
    // A drag begins: the sounds and a prompt in progress or waiting stop.
    Image1->onDragOver = [this](Control *, double, double, DragState) {
        // While Timer5 runs after a right drop, starting a drag leaves the letter's sound playing.
        if (!busy())
            cutprompts();
    };

    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    // This is the two-second wait before the next picture. nextpicture turns it off, so it fires
    // once for each right drop.
    Timer1->setInterval(2000);
    Timer1->setEnabled(false);
    Timer1->onTimer = [this] { nextpicture(); };
    Timer5 = add<Timer>(QStringLiteral("Timer5"));
    Timer5->setInterval(3000);
    Timer5->setEnabled(false);
    // Timer5 turns itself off on its first tick, so it marks one three-second busy span.
    Timer5->onTimer = [this] { Timer5->setEnabled(false); };
}

// ---- Loading

void pictoletterForm::setletterfonts(double)
{
    for (int n = 1; n <= letters_.size(); ++n) {
        shell::setletterfont(*letters_[n - 1], 25);
        // lettercolour cycles through 15 colours, so label 16 ('P') takes colour 1 again, the same
        // as 'A'.
        letters_[n - 1]->setForeColor(toVbColor(paletteColour(lettercolour(n))));
    }
}

void pictoletterForm::dealfirstquestion()
{
    // 65 is the code for 'A', so every load starts at the first capital's picture.
    myvalue = 65;
    showpicture();
}

void pictoletterForm::showpicture() { Image1->setPicture(activities::lettercard(myvalue)); }

// ---- Activation

void pictoletterForm::placetoolbar()
{
    const shell::RunState &m = shell::run();
    // At scale 1.0 in both directions with myscreen off, the toolbar keeps its designed rectangle.
    // Otherwise it is centred across the gap between the picture and imgright, moved 380 to the
    // left. Vertically it is centred on the picture: with a 3600-high picture at 2050 and an
    // 870-high bar, the top is 2050 + 1365 = 3415.
    if (m.mywid == 1.0f && m.myhi == 1.0f && m.myscreen == vbFalse)
        return;
    Toolbar *bar = toolbar();
    bar->setLeftTwips((Image1->leftTwips() + Image1->widthTwips() + imgright()->leftTwips()) / 2.0 - 380);
    bar->setTopTwips(Image1->topTwips() + (Image1->heightTwips() - bar->heightTwips()) / 2.0);
}

// ---- Help

void pictoletterForm::piclethelp() { prompts().say(piclethelpprompt()); }

// The null check on the QPointer makes busy() false before Timer5 is created.
bool pictoletterForm::busy() const { return Timer5 && Timer5->enabled(); }

// ---- Judging

// Judged in every state: a second right drop within the two seconds
// counts again.
void pictoletterForm::judgedrop(int n)
{
    // Example: the picture of 'C' (67) dropped on Label3 gives 64 + 3 = 67, which is right;
    // dropped on Label4 it gives 'D', which is wrong.
    addtry({QStringLiteral("pictoletter"), answertext(myvalue), answertext(64 + n), myvalue == 64 + n});
    if (myvalue == 64 + n)
        picletrightanswer();
    else
        wronganswer();
}

void picletrightanswer()
{
    // This free friend reaches the private timers through the window accessor, not through this.
    pictoletterForm &w = pictoletter();
    mascot::agent().play(QStringLiteral("thinking"));
    addhit();
    // Timer5 starts before the letter sounds, so a drag begun during the sound does not cut it.
    w.Timer5->setEnabled(true);
    activities::playletter(w.myvalue);
    w.Timer1->setEnabled(true);
}

void pictoletterForm::nextpicture()
{
    // randomorder picks between a random capital and the next one in this activity's own order,
    // each worked out from the current code.
    myvalue = VbInt(randomorder != vbFalse ? activities::randomcapital(myvalue) : activities::nextcapital(myvalue));
    showpicture();
    // Turning Timer1 off here is what makes it a one-shot.
    Timer1->setEnabled(false);
}

void pictoletterForm::onrandom()
{
    // randomorder stays set for later nextpicture calls; nothing in this file clears it.
    randomorder = vbTrue;
    myvalue = VbInt(activities::randomcapital(myvalue));
    showpicture();
}

} // namespace activities
