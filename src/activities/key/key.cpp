/*
 * Runs Type a Letter, where each key press is judged against the letter on the card. The
 * constructor hands recordings that waited for the mascot a way back to the keys. The design step
 * builds the card, the letter label and two timers, and dealfirstquestion resets to A. Every key
 * goes through judge, which records a try; a right key plays the letter, moves letterindex on,
 * sets keybusy and starts Timer1. Three seconds later nextletter wraps past Z, shows the new card,
 * steps the label's colour and clears keybusy. The static helpers mascotoverpicture, nextcolour
 * and walkspot use only their arguments.
 */
#include "activities/key/key.h"

#include "activities/frame/lettercard.h"
#include "activities/frame/windowcolours.h"
#include "activities/key/keycontent.h"
#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/core/random.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/medianames.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

// letterindex runs from 1 to kLetters, and the key code is 64 + letterindex, so index 1 gives 65
// ("A") and 26 gives 90 ("Z").
constexpr int kLetters = 26;

ActivityFrame keyframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Type a Letter on the Keyboard");
    f.opener = shell::hubwindow;
    f.playback = mascot::PlaybackKind::Counting;
    // Below the card, left of the letter: 375, 6100 or 120, 4600 at the reference sizes.
    f.home800 = {1284.5, 909.5, 6948, 848};
    f.home640 = {990, 870, 5490, 890};
    f.navigation = activities::NavigationForm::Images;
    // The four rectangles are listed in the same order as navControls.
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};
    f.navImageRects = {QRect(660, 360, 735, 735), QRect(8040, 360, 735, 735), QRect(3840, 5100, 735, 735),
                       QRect(4920, 5100, 735, 735)};
    f.imgbottomName = QStringLiteral("imgbottom");
    return f;
}

// An index drawn by drawOneTo with kLetters as its bound; judge and onrandom turn it into a key
// code as 64 + index.
int randomindex() { return drawOneTo(generator(), kLetters); }

} // namespace

// Looks the window up in the shell's table by id; the cast holds only if that entry is an
// frmkeyForm.
frmkeyForm &frmkey() { return static_cast<frmkeyForm &>(shell::window(frmkeyForm::windowid)); }

frmkeyForm::frmkeyForm() : ActivityWindow(windowid, keyframe())
{
    // A recording that waited for the mascot's voice leaves the keys here.
    prompts().afterRecording = [this] { takefocus(); };
}

// ---- Rules

bool frmkeyForm::mascotoverpicture(int mascotLeft, int twipsPerPixel, int pictureLeft, int pictureWidth)
{
    // The mascot's left is in pixels and the picture in twips, so it is converted first; the range
    // is half open, so x equal to pictureLeft + pictureWidth is not over the picture.
    const int x = mascotLeft * twipsPerPixel;
    return x >= pictureLeft && x < pictureLeft + pictureWidth;
}

// Example: 9 gives 10, 14 gives 15, and 15 gives 10 because 16 wraps; the starting colour 9 is
// therefore seen only before the first right answer.
int frmkeyForm::nextcolour(int colour) { return colour + 1 >= 16 ? 10 : colour + 1; }

QPoint frmkeyForm::walkspot(NavControl control, bool screen800, bool atreference, double left, double top,
                            double width, double height)
{
    // y = T + 1905 on an 800 x 600 screen above the bottom images: c = 0, d = -1905.
    HomeSpot k;
    switch (control) {
    case NavControl::Sequential:
        k = screen800 ? HomeSpot{1284.5, 909.5, 0, -1905} : HomeSpot{990, 870, 1545, 45};
        break;
    case NavControl::Random:
        k = screen800 ? HomeSpot{10547, 847, 0, -1905} : HomeSpot{8467.5, 887.5, 1545, 45};
        break;
    case NavControl::Back:
    case NavControl::Start:
        // Back and Start share one spot; its last two numbers equal keyframe's home800 and
        // home640, its first two equal Random's.
        k = screen800 ? HomeSpot{10547, 847, 6948, 848} : HomeSpot{8467.5, 887.5, 5490, 890};
        break;
    }
    // At the reference place the real size is replaced by the design size (12000 x 8580 or 9600 x
    // 6780), so only left and top move the spot.
    if (atreference) {
        width = screen800 ? 12000 : 9600;
        height = screen800 ? 8580 : 6780;
    }
    return homespot(k, screen800, left, top, width, height);
}

// ---- Design

void frmkeyForm::createActivityControls()
{
    moveTwips(60, 345, 8880, 6375);
    setBackColor(activities::kWindowBlue);
    setIcon(mascot::icon());

    Image1 = add<Image>(QStringLiteral("Image1"));
    Image1->moveTwips(1920, 360, 5595, 4335);
    Image1->setStretch(true);
    Image1->setBorderStyle(BorderStyle::FixedSingle);
    // The card starts on code 65, matching the lettercode that dealfirstquestion sets.
    Image1->setPicture(activities::lettercard(65));

    Lblkeyletter = add<Label>(QStringLiteral("Lblkeyletter"));
    Lblkeyletter->moveTwips(2400, 4980, 855, 855);
    Lblkeyletter->setCaption(QStringLiteral("A"));
    Lblkeyletter->setForeColor(0xFFFF00);
    Lblkeyletter->setBackStyle(BackStyle::Transparent);
    Lblkeyletter->setAlignment(Alignment::Center);

    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    // The pause after a right key before nextletter; it stays off until judge starts it.
    Timer1->setInterval(3000);
    Timer1->setEnabled(false);
    Timer1->onTimer = [this] { nextletter(); };
    // After a load with the mascot hidden, keys wait two seconds.
    Tmrleshow = add<Timer>(QStringLiteral("Tmrleshow"));
    Tmrleshow->setInterval(2000);
    Tmrleshow->setEnabled(false);
    // One-shot: the first tick switches it off, so judge ignores keys for only those two seconds.
    Tmrleshow->onTimer = [this] { Tmrleshow->setEnabled(false); };
}

// ---- Loading

void frmkeyForm::setletterfonts(double) { shell::setletterfont(*Lblkeyletter, 40); }

void frmkeyForm::dealfirstquestion()
{
    AgentService &agent = mascot::agent();
    // The two-second key block starts only when the mascot is hidden at load.
    if (!agent.visible())
        Tmrleshow->setEnabled(true);
    letterindex = 1;
    lettercode = 65;
    // Colour 9 means the first right answer turns the letter to colour 10.
    keycolour = 9;
}

// ---- Keys

void frmkeyForm::onKeyDown(int keyCode, int) { judge(keyCode); }

void frmkeyForm::judge(int keyCode)
{
    // A key pressed during the load pause or while waiting for the next letter is dropped and is
    // not counted as a try.
    if (Tmrleshow->enabled() || keybusy)
        return;
    AgentService &agent = mascot::agent();
    agent.stop();
    // The mascot must not hide the card.
    if (mascotoverpicture(agent.left(), kTwipsPerPixel, Image1->leftTwips(), Image1->widthTwips())) {
        const int top = agent.top();
        // standathome moves the mascot; its old top is put back, so only its horizontal place
        // changes.
        standathome();
        agent.setTop(top);
    }
    // Any waiting prompt and the current sound are cut before the judgement sound plays.
    prompts().cancelwaiting();
    playnothing();
    // Example: lettercode 65 and key 66 record a try of "A" against "B" that is not right.
    addtry({QStringLiteral("key"), answertext(lettercode), answertext(keyCode), keyCode == lettercode});
    // A wrong key plays uh-oh and leaves the letter and timers alone, so the child can try again
    // at once.
    if (keyCode != lettercode) {
        playrecording(media::files::uhoh());
        return;
    }
    addhit();
    playrecording(media::letterRecording(lettercode));
    // In random order the index is drawn again until it differs, so no letter comes twice in a
    // row.
    if (randomorder != vbFalse) {
        const int previous = letterindex;
        while (letterindex == previous)
            letterindex = randomindex();
    } else {
        // After Z this gives 27, so lettercode becomes 91 until nextletter wraps it back to 1 and
        // 65.
        ++letterindex;
    }
    lettercode = 64 + letterindex;
    Timer1->setEnabled(true);
    // keybusy and Timer1 are set together; nextletter clears both.
    keybusy = true;
}

void frmkeyForm::nextletter()
{
    if (letterindex > kLetters) {
        letterindex = 1;
        lettercode = 65;
    }
    showletter();
    keycolour = nextcolour(keycolour);
    Lblkeyletter->setForeColor(toVbColor(paletteColour(keycolour)));
    // Switching Timer1 off makes nextletter run once per right answer.
    Timer1->setEnabled(false);
    keybusy = false;
}

// Card and label both follow lettercode; QChar(65) is "A".
void frmkeyForm::showletter()
{
    Image1->setPicture(activities::lettercard(lettercode));
    Lblkeyletter->setCaption(QString(QChar(lettercode)));
}

void frmkeyForm::takefocus()
{
    // Callbacks from prompts and recordings come through here, so it first checks that the window
    // is loaded.
    if (!isLoaded())
        return;
    activateWindowNow();
    setFocus();
}

// ---- Navigation and prompts

void frmkeyForm::onsequential()
{
    // Mode changes are ignored while a right answer waits for its next letter.
    if (keybusy)
        return;
    // Only the order changes: the shown letter stays, and the next right answer steps on from it.
    randomorder = vbFalse;
    takefocus();
}

void frmkeyForm::onrandom()
{
    if (keybusy)
        return;
    randomorder = vbTrue;
    // Unlike judge, this draw does not avoid the letter already shown.
    letterindex = randomindex();
    lettercode = 64 + letterindex;
    showletter();
    takefocus();
}

void frmkeyForm::beforeexplanation(NavControl control)
{
    AgentService &agent = mascot::agent();
    const shell::RunState &m = shell::run();
    const bool screen800 = m.myscreen != vbFalse;
    // The reference place needs both the design height for the screen and a relative position of
    // "bottom".
    const bool atreference = heightTwips() == (screen800 ? 8580 : 6780) &&
                             m.myrelativeposition == QLatin1String("bottom");
    const QPoint spot =
        walkspot(control, screen800, atreference, leftTwips(), topTwips(), widthTwips(), heightTwips());
    agent.moveTo(spot.x(), spot.y());
}

void frmkeyForm::keyhelp() { prompts().say(keyhelpprompt()); }

} // namespace activities
