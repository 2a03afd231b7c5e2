/*
 * Runs Find the Common Letter on top of ActivityWindow. createActivityControls lays out 26 letter
 * labels and three pictures, dealfirstquestion sets the first question, and every letter click
 * goes through judgeclick. A right answer goes to commonrightanswer, which deals the next question
 * through picturechange. picturechange starts a 500 ms timer, and busy() reports it, so clicks and
 * navigation are ignored while it runs. correctletter, oddletter and oddpicture are the shared
 * state that showpictures turns into the three cards.
 */
#include "activities/common/common.h"

#include "activities/common/commoncontent.h"
#include "activities/frame/lettermedia.h"
#include "activities/frame/windowcolours.h"
#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/core/random.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/medianames.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

constexpr int kLetters = 26;

struct Row {
    int top, first;
    QVector<int> lefts;
};
// Four rows of 7, 6, 7 and 6 labels cover letters 1 to 26. `first` is the alphabet index of a
// row's leftmost label, so the third row starts at 14, "N".
const Row kRows[] = {
    {240, 1, {720, 1920, 3120, 4320, 5520, 6720, 7920}},
    {1080, 8, {1320, 2520, 3720, 4920, 6120, 7320}},
    {1920, 14, {720, 1920, 3240, 4440, 5640, 6840, 8040}},
    {2760, 21, {1320, 2640, 3840, 5040, 6240, 7440}},
};

ActivityFrame commonframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Find The Common Letter");
    f.opener = shell::hubwindow;
    f.playback = mascot::PlaybackKind::Pause;
    f.endCount = 12;
    // Image1, the first picture, is the one the prompts hide while the mascot pauses over it;
    // mascotreset shows it again.
    f.pausepicture = QStringLiteral("Image1");
    f.speakingoffset = -50;
    // Over the left picture.
    f.home800 = {2409.5, 894.5, 7438, 868};
    f.home640 = {1927.5, 892.5, 5877.5, 882.5};
    f.stopMascotOnActivate = true;
    f.animationAfterShow = QStringLiteral("shrink");
    f.idleAnimation = QStringLiteral("shrunk");
    f.navigation = activities::NavigationForm::Images;
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};
    f.navImageRects = {QRect(3600, 5600, 555, 555), QRect(4220, 5600, 555, 555), QRect(4830, 5600, 555, 555),
                       QRect(5450, 5600, 555, 555)};
    return f;
}

// Int(k x r + 1): 1..k.
int draw(int k) { return drawOneTo(generator(), k); }

} // namespace

frmcommonForm &frmcommon() { return static_cast<frmcommonForm &>(shell::window(frmcommonForm::windowid)); }

frmcommonForm::frmcommonForm() : ActivityWindow(windowid, commonframe()) {}

// ---- Design

void frmcommonForm::createActivityControls()
{
    moveTwips(60, 345, 8880, 6375);
    setBackColor(activities::kWindowBlue);
    setIcon(mascot::icon());

    letters_.clear();
    for (const Row &row : kRows)
        for (int i = 0; i < row.lefts.size(); ++i) {
            const int n = row.first + i;
            auto *box = add<Label>(QStringLiteral("Label%1").arg(n));
            box->moveTwips(row.lefts[i], row.top, n <= 3 ? 840 : 855, 615);
            // Each label shows both cases: n = 1 gives "Aa", codes 65 and 97.
            box->setCaption(QString(QChar(64 + n)) + QChar(96 + n));
            box->setBackColor(activities::kWindowBlue);
            box->setBorderStyle(BorderStyle::FixedSingle);
            box->setAlignment(Alignment::Center);
            // n is captured per label, so a click reports its alphabet index, which judgeclick
            // compares as 64 + n with correctletter.
            box->onClick = [this, n] { judgeclick(n); };
            letters_.append(box);
        }

    for (int i = 0; i < 3; ++i) {
        images_[i] = add<Image>(QStringLiteral("Image%1").arg(i + 1));
        images_[i]->moveTwips(720 + 2880 * i, 3600, 2415, 1815);
        images_[i]->setStretch(true);
        images_[i]->setBorderStyle(BorderStyle::FixedSingle);
    }

    Tmrdontinterrupt = add<Timer>(QStringLiteral("Tmrdontinterrupt"));
    Tmrdontinterrupt->setInterval(500);
    Tmrdontinterrupt->setEnabled(false);
    // The timer ticks only once, because it disables itself; that ends the half second in which
    // busy() is true.
    Tmrdontinterrupt->onTimer = [this] { Tmrdontinterrupt->setEnabled(false); };
}

// ---- Loading

void frmcommonForm::setletterfonts(double)
{
    for (int n = 1; n <= letters_.size(); ++n) {
        shell::setletterfont(*letters_[n - 1], 22);
        // Colours cycle through palette entries 1 to 15, so label 16 ("P") wraps back to colour 1.
        letters_[n - 1]->setForeColor(toVbColor(paletteColour((n - 1) % 15 + 1)));
    }
}

// Always "A" first, whatever the order; its odd letter is one of "B" to "Z".
void frmcommonForm::dealfirstquestion()
{
    correctletter = 65;
    oddpicture = draw(3);
    // draw(25) + 1 is 2..26, so the first odd letter can never be "A", the letter to find.
    oddletter = draw(25) + 1;
    showpictures();
}

// ---- Questions

void frmcommonForm::nextletter()
{
    if (randomorder != vbFalse)
        correctletter = VbInt(64 + draw(26));
    else
        correctletter = VbInt(activities::nextcapital(correctletter));
}

// A new odd letter, other than the last one and than the letter to find.
void frmcommonForm::drawodd()
{
    int previous;
    do {
        previous = oddletter;
        // Each draw is 1..25. The loop compares each draw with the value held just before it and
        // also rejects the letter to find; with at most two values ruled out, it ends after a few
        // draws.
        oddletter = draw(25);
    } while (oddletter == previous || 64 + oddletter == correctletter);
}

void frmcommonForm::showpictures()
{
    // The odd card is always a capital. Example: correctletter 67 ("C"), oddletter 5 and
    // oddpicture 2 give the cards 67, 69 ("E") and 99 ("c"), the other two taking capital then
    // small from left to right.
    const int capital = correctletter, small = correctletter + 32, odd = 64 + oddletter;
    int others[2] = {capital, small};
    int next = 0;
    for (int i = 1; i <= 3; ++i) {
        const int card = i == oddpicture ? odd : others[next++];
        shown_[i - 1] = card;
        images_[i - 1]->setPicture(activities::lettercard(card));
    }
}

void frmcommonForm::picturechange()
{
    nextletter();
    oddpicture = draw(3);
    drawodd();
    showpictures();
    // For the next 500 ms, judgeclick, onsequential and onrandom do nothing.
    Tmrdontinterrupt->setEnabled(true);
}

// ---- Judging

bool frmcommonForm::busy() const { return Tmrdontinterrupt && Tmrdontinterrupt->enabled(); }

void frmcommonForm::mascotreset()
{
    // A click cuts any running sound and animation. The mascot is then hidden, brought home and
    // shown again, and Image1 comes back in case a prompt had hidden it.
    playrecording(media::files::nothing());
    AgentService &agent = mascot::agent();
    agent.stop();
    agent.hide(true);
    images_[0]->show();
    standathome();
    agent.show(true);
}

// Clicks during the half second after a new question, or while a prompt
// pauses the window, are not counted.
void frmcommonForm::judgeclick(int n)
{
    const Timer *pause = prompts().timer();
    if (busy() || (pause && pause->enabled()))
        return;
    mascotreset();
    // Every judged click is recorded, right or wrong, with the expected and clicked letters. A
    // wrong click on "A" gets the uh-oh recording instead of wronganswer.
    addtry({QStringLiteral("common"), answertext(correctletter), answertext(64 + n), correctletter == 64 + n});
    if (correctletter == 64 + n)
        commonrightanswer();
    else if (n == 1)
        playrecording(media::files::uhoh());
    else
        wronganswer();
}

void commonrightanswer()
{
    // The shrunk animation is replayed before each recording, and the question changes only after
    // both recordings, through picturechange, which also starts the click guard.
    frmcommonForm &w = frmcommon();
    AgentService &agent = mascot::agent();
    agent.play(QStringLiteral("shrunk"));
    addhit();
    activities::playletter(w.correctletter, true);
    agent.play(QStringLiteral("shrunk"));
    activities::playletter(w.correctletter + 32, true);
    w.picturechange();
}

// ---- Help and navigation

void frmcommonForm::commonhelp() { prompts().say(commonhelpprompt()); }

void frmcommonForm::onsequential()
{
    // Only the order flag changes. The question on screen stays, and the next right answer
    // continues from it with nextcapital.
    if (!busy())
        randomorder = vbFalse;
}

void frmcommonForm::onrandom()
{
    if (busy())
        return;
    // Unlike picturechange, this deals a new question at once without starting the half-second
    // guard.
    randomorder = vbTrue;
    nextletter();
    oddpicture = draw(3);
    drawodd();
    showpictures();
}

} // namespace activities
