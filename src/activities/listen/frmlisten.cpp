/*
 * Runs Listen and Speak, where the child speaks command words that the mascot service hears. Each
 * activation reads the four words from the registry, with defaults, and registers them as service
 * commands. It then places the mascot and shows it, and placetoolbar puts the toolbar back from
 * its design place. The service's command signal reaches command, which records an answer and then
 * shows the letter again, paints its picture, speaks its sounds or moves on. Tmrear polls the
 * audio status to show the ear. Tmrone restores the letter 20 seconds after help. Unloading
 * removes the commands.
 */
#include "activities/listen/frmlisten.h"

#include "activities/frame/alpha.h"
#include "activities/listen/earpicture.h"
#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/modsecurity.h"
#include "shell/picture.h"
#include "shell/runstate.h"

#include <cstdio>

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

constexpr std::uint32_t kLetterColour = 0xFF00FF; // &H00FF00FF&
// The toolbar's design rectangle, used both by the frame and as the starting place in
// placetoolbar.
const QRect kToolbarDesign(8220, 2700, 855, 870);

ActivityFrame listenframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Listen and Speak");
    f.opener = shell::hubwindow;
    f.playback = mascot::PlaybackKind::Plain;
    f.hasGotolisten = false;
    // The window stands the mascot by its letters itself.
    f.mascotOnActivate = ActivityFrame::MascotOnActivate::Leave;
    f.navigation = activities::NavigationForm::Toolbar;
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};
    f.toolbarLayout = activities::ToolbarLayout::column4();
    f.toolbarRect = kToolbarDesign;
    f.rescaleLeaveOut = {QStringLiteral("Toolbar1")};
    return f;
}

// Returns the stored text or otherwise; only a missing value falls back, so an empty stored string
// is kept.
QString storedword(const char *value, const QString &otherwise)
{
    const std::optional<QString> text =
        readregistry(HKEY_LOCAL_MACHINE, QString::fromLatin1(kSoundInputsKey), QString::fromLatin1(value));
    // A machine whose words were never written hears the first-run words.
    return text ? *text : otherwise;
}

} // namespace

// Looks the window up in the shell's table by id; the entry must be a FrmlistenForm.
FrmlistenForm &frmlisten() { return static_cast<FrmlistenForm &>(shell::window(FrmlistenForm::windowid)); }

FrmlistenForm::FrmlistenForm() : ActivityWindow(windowid, listenframe())
{
    // The service's Command event reaches the program once; this window
    // answers it while it is in front.
    connect(&mascot::agent(), &AgentService::command, this, &FrmlistenForm::command);
}

// ---- Design and loading

void FrmlistenForm::createActivityControls()
{
    moveTwips(165, 450, 7080, 6375);
    // Both letter labels share size, caption "A" and colour and differ only in place.
    auto letterlabel = [this](const QString &name, int left, int top) {
        auto *l = add<Label>(name);
        l->moveTwips(left, top, 2415, 2295);
        l->setCaption(QStringLiteral("A"));
        l->setForeColor(kLetterColour);
        l->setBackStyle(BackStyle::Transparent);
        return l;
    };
    Lblletter = letterlabel(QStringLiteral("Lblletter"), 1440, 120);
    Lblrespond = letterlabel(QStringLiteral("Lblrespond"), 5760, 3360);
    // The answer label stays hidden until the label command shows it.
    Lblrespond->setVisible(false);

    Imgear = add<Image>(QStringLiteral("Imgear"));
    Imgear->moveTwips(4080, 1440, 1635, 2880);
    Imgear->setStretch(true);
    Imgear->setPicture(listen::earpicture());
    Imgear->setVisible(false);

    Tmrear = add<Timer>(QStringLiteral("Tmrear"));
    // hearing runs every 200 ms; unlike Tmrone, this timer is not switched off here.
    Tmrear->setInterval(200);
    Tmrear->onTimer = [this] { hearing(); };
    Tmrone = add<Timer>(QStringLiteral("Tmrone"));
    Tmrone->setInterval(20000);
    Tmrone->setEnabled(false);
    // One-shot: puts back the letter that mascotclick replaced with "1".
    Tmrone->onTimer = [this] {
        Lblletter->setCaption(listenletter);
        Tmrone->setEnabled(false);
    };
}

void FrmlistenForm::setletterfonts(double)
{
    shell::setletterfont(*Lblletter, 100);
    shell::setletterfont(*Lblrespond, 100);
}

void FrmlistenForm::dealfirstquestion()
{
    listenletter = QStringLiteral("A");
    // The service's automatic popup menu stays on until onunloading turns it off.
    mascot::agent().setAutoPopupMenu(true);
}

// ---- Activation

// Placed from its design place every time, so a second activation cannot
// move it further.
void FrmlistenForm::placetoolbar()
{
    Toolbar *bar = toolbar();
    const shell::RunState &m = shell::run();
    const double mywid = m.mywid, myhi = m.myhi;
    const double h = heightTwips();
    double left = kToolbarDesign.left(), top = kToolbarDesign.top();
    // At the design height of 6780 the design place is kept.
    if (h != 6780) {
        // On the smaller screen with a shorter window, the toolbar is centred between 2330 * myhi
        // and imgbottom's top; with myhi 1, imgbottom at 6000 and a bar 870 high, top = 2330 +
        // 1400 = 3730.
        if (m.myscreen == vbFalse && h < 6780) {
            left = kToolbarDesign.left() * mywid;
            top = 2330 * myhi + (imgbottom()->topTwips() - 2330 * myhi - bar->heightTwips()) / 2;
        } else {
            // Otherwise the right edge sits at 8790 * mywid and the bar's bottom lines up with
            // Lblrespond's bottom.
            left = 8790 * mywid - bar->widthTwips();
            top = Lblrespond->topTwips() + Lblrespond->heightTwips() - bar->heightTwips();
        }
    }
    bar->setLeftTwips(left);
    bar->setTopTwips(top);
}

void FrmlistenForm::onactivated()
{
    // The words are registered before the mascot is placed and shown.
    readcommandwords();
    placemascot();
    AgentService &agent = mascot::agent();
    if (!agent.visible())
        agent.show();
    const double h = heightTwips();
    // The ear gets a border only when the height is neither reference height.
    if (h != 6780 && h != 8580)
        Imgear->setBorderStyle(BorderStyle::FixedSingle);
}

void FrmlistenForm::readcommandwords()
{
    const listen::CommandWords defaults = listen::defaultwords();
    picturesound = storedword(kPictureInputValue, defaults.picture);
    labelsound = storedword(kLabelInputValue, defaults.label);
    speaksound = storedword(kSpeakInputValue, defaults.speak);
    nextsound = storedword(kNextInputValue, defaults.next);
    AgentService &agent = mascot::agent();
    // Adding a name the service already has replaces that command: a
    // second activation, or two equal words, leave one command per name.
    for (const QString &word : {picturesound, labelsound, speaksound, nextsound})
        agent.commandsAdd(word, word, QStringLiteral("...") + word + QStringLiteral("..."), true, true);
}

void FrmlistenForm::placemascot()
{
    AgentService &agent = mascot::agent();
    const shell::RunState &m = shell::run();
    const double l = leftTwips(), t = topTwips(), w = widthTwips(), h = heightTwips();
    int x, y;
    if (m.myscreen != vbFalse) {
        // Example in twips: with the label at 1440 and 2415 wide, the spot is l + 1440 + 780
        // (about 2220), then turned into pixels and moved 58 left.
        x = w != 12000 ? roundHalfEven((l + Lblletter->leftTwips() + Lblletter->widthTwips() * 0.3229546) /
                                           kTwipsPerPixel - 58)
                       : twipsToPixels(l + 1905);
        y = h != 8580 ? roundHalfEven((t + Lblrespond->topTwips() + Lblrespond->heightTwips()) / kTwipsPerPixel - 110)
                      : twipsToPixels(t + 5310);
    } else {
        // On the smaller screen, fixed offsets of 1330 and 3875 twips are scaled by mywid and
        // myhi.
        x = twipsToPixels(l + 1330 * double(m.mywid));
        y = twipsToPixels(t + 3875 * double(m.myhi));
    }
    agent.setLeft(x);
    agent.setTop(y);
}

void FrmlistenForm::onGotFocus() { setMousePointer(MousePointer::Default); }

// ---- Commands

void FrmlistenForm::command(const QString &name)
{
    // When myfocus is vbFalse the command is dropped: the ear is not hidden and no answer is
    // noted.
    if (myfocus == vbFalse)
        return;
    Imgear->setVisible(false);
    // Every command heard is noted, and it is right only if it is one of the four current words.
    noteanswer({QStringLiteral("listen"), listenletter, name,
                QStringList{labelsound, picturesound, speaksound, nextsound}.contains(name)});
    // The first word that matches acts, should two be the same.
    if (name == labelsound) {
        Lblrespond->setCaption(listenletter);
        Lblrespond->setVisible(true);
    } else if (name == picturesound) {
        paintletterpicture();
    } else if (name == speaksound) {
        myupper();
    } else if (name == nextsound) {
        // Mode 2 is used when listenrandom is set, the same mode onrandom passes; otherwise mode
        // 0.
        nextletter(listenrandom != vbFalse ? 2 : 0);
    } else {
        for (const QString &line : listen::sorry())
            mascot::agent().speak(line);
    }
}

void FrmlistenForm::paintletterpicture()
{
    // Uses the code of listenletter's first character, so listenletter must not be empty.
    const QString path = media::letterPicture(listenletter.at(0).unicode());
    const QPixmap picture = loadpicture(mediapath(path));
    if (picture.isNull()) {
        // A missing picture is logged to stderr and nothing is painted.
        std::fprintf(stderr, "zorbelle: no picture %s\n", qPrintable(path));
        return;
    }
    const shell::RunState &m = shell::run();
    const double mywid = m.mywid, myhi = m.myhi;
    // Painted at the design place scaled by mywid and myhi; with both at 1 that is 6300, 400, 2490
    // x 1930 twips. nextletter's cls clears it.
    paintPicture(picture, 6300 * mywid, 400 * myhi, 2490 * mywid, 1930 * myhi);
}

void FrmlistenForm::myupper()
{
    for (const QString &line : listen::lettersounds(listenletter))
        mascot::agent().speak(line);
}

void FrmlistenForm::showletter(const QString &letter)
{
    // Both labels take the letter, and Lblrespond keeps whatever visibility it had.
    listenletter = letter;
    Lblletter->setCaption(letter);
    Lblrespond->setCaption(letter);
}

void FrmlistenForm::nextletter(int mode)
{
    // Clears the painted picture and hides the answer and the ear before the new letter.
    cls();
    Lblrespond->setVisible(false);
    Imgear->setVisible(false);
    // alpha works out the next letter from the mode and the current letter.
    alpha next;
    next.setMode(mode);
    next.setCurrentletter(listenletter);
    showletter(next.newletter());
}

// While the child is heard the ear shows and nothing else is heard.
void FrmlistenForm::hearing()
{
    AgentService &agent = mascot::agent();
    // While the service listens, playback is cut, the mascot stops, any waiting prompt is
    // cancelled and the ear shows; any other status hides the ear.
    if (agent.audioOutputStatus() == kAudioListening) {
        playnothing();
        agent.stop();
        prompts().cancelwaiting();
        Imgear->setVisible(true);
    } else {
        Imgear->setVisible(false);
    }
}

// ---- The toolbar

void FrmlistenForm::onsequential() { listenrandom = vbFalse; }

void FrmlistenForm::onrandom()
{
    listenrandom = vbTrue;
    // Random order moves on at once, unlike onsequential, which only changes the mode.
    nextletter(2);
}

// ---- Help and the mascot

void FrmlistenForm::listenhelp()
{
    // The help names the four words read at activation; when it ends the window comes to the front
    // and Tmrone starts.
    prompts().say(listen::help({picturesound, labelsound, speaksound, nextsound}), [this] {
        activateWindowNow();
        Tmrone->setEnabled(true);
    });
}

void FrmlistenForm::mascotclick(int button)
{
    // Only the left button gives help; other buttons are ignored.
    if (button != vbLeftButton)
        return;
    listenhelp();
    // The label reads "1" until Tmrone, started after the help, puts the letter back.
    Lblletter->setCaption(QStringLiteral("1"));
}

// ---- Unloading

void FrmlistenForm::onunloading()
{
    AgentService &agent = mascot::agent();
    // Removing every command lets the next activation register fresh words; the popup menu turned
    // on by dealfirstquestion is turned off again.
    agent.commandsRemoveAll();
    agent.setAutoPopupMenu(false);
}

} // namespace activities
