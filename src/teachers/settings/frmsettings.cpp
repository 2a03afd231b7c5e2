/*
 * Builds and runs the settings window. createControls lays out the images and the hidden label,
 * and onLoad gives the window its background, star shape and music state. A left click on an image
 * acts, and any other button makes the mascot say what that image does. The music images change
 * the player, the run state and the stored machine settings together. Back and start go through
 * shell navigation, with goingback telling onUnload whether to show the hub itself. A click on the
 * hidden label followed by the typed access word leaves for the teachers' window.
 */
#include "activities/frame/framecontent.h"
#include "mascot/agent.h"
#include "teachers/settings/frmsettings.h"

#include "platform/core/services.h"
#include "platform/dialogs/filedialog.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "platform/media/mediaplayer.h"
#include "shell/accessword.h"
#include "shell/drawnpictures.h"
#include "shell/mediafile.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/modsecurity.h"
#include "shell/navigation.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"
#include "teachers/settings/settingscontent.h"

#include <QPolygon>

namespace teachers {

using namespace platform;
using settings::Say;
using shell::run;
using shell::WindowId;

namespace {

// The teachers' window, opened by the typed access word.
constexpr shell::WindowId teacherswindow{"Frmteachers"};

// Imgnomusic's tooltip is also its on/off record: nomusicMouseDown reads it back to learn whether
// music was on.
const QString kTurnOff = QStringLiteral("click here to turn music off");
const QString kTurnOn = QStringLiteral("click here to turn music on");

// Longer typing than any access word a teacher sets is not hashed again.
constexpr int kMostTypedKeys = 64;

// Writes one value under the program's music key of the machine settings.
void storemusic(const char *value, const QString &text)
{
    writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(kMusicKey), QLatin1String(value), text);
}

} // namespace

frmsettingsForm::frmsettingsForm()
    : ProgramWindow(windowid), prompts_(*this, mascot::PlaybackKind::Counting)
{
}

frmsettingsForm::~frmsettingsForm() = default;

// Reaches the window through the window table by this class's id, so it is made on first use.
frmsettingsForm &frmsettings() { return static_cast<frmsettingsForm &>(shell::window(frmsettingsForm::windowid)); }

QRegion frmsettingsForm::starshape()
{
    // One star's ten corners in window pixels. The second star is the same outline moved 281 right
    // and 194 down, and the two regions are joined.
    const QPolygon first({QPoint(19, 75), QPoint(128, 75), QPoint(178, 25), QPoint(228, 75), QPoint(337, 75),
                          QPoint(276, 136), QPoint(345, 241), QPoint(178, 159), QPoint(13, 241), QPoint(80, 136)});
    return QRegion(first, Qt::WindingFill).united(QRegion(first.translated(281, 194), Qt::WindingFill));
}

QString frmsettingsForm::musicfilter()
{
    // Description and pattern pairs separated by '|' give seven filters, so kAllFormatsFilter = 7
    // selects the last, all-formats one.
    return QStringLiteral("midi files (*.mid)|*.mid|wav files (*.wav)|*.wav|avi Files (*.avi)|*.avi|"
                          "movie Files (*.mov)|*.mov|mp3 audio Files (*.mp3)|*.mp3|media clip (*.rmi)|*.rmi|"
                          "all supported formats |*.mid;*.wav;*.avi;*.mov;*.mp3;*.rmi");
}

void frmsettingsForm::createControls()
{
    setCaption(QStringLiteral("  Settings"));
    setBackColor(0x00808080);
    setScaleMode(ScaleMode::Pixels);
    setIcon(mascot::icon());
    setMoveByBody(true);
    setMouseTracking(true);
    moveTwips(60, 375, 9450, 6375);

    // Every image is square, size by size twips, bordered and stretched; the callers change
    // whatever differs.
    auto image = [this](const char *name, int left, int top, int size, const QString &tip) {
        Image *img = add<Image>(QString::fromLatin1(name));
        img->moveTwips(left, top, size, size);
        img->setToolTipText(tip);
        img->setBorderStyle(BorderStyle::FixedSingle);
        img->setStretch(true);
        return img;
    };
    Imgmusic = image("Imgmusic", 1440, 1080, 780, QStringLiteral("change standby music"));
    Imgmusic->setPicture(shell::drawnpicture(shell::Drawn::Music));
    Imgmusic->setMouseTracking(true);
    Imgmusic->onMouseDown = [this](int button, int, double, double) { musicMouseDown(button); };
    // Hovering the music image reveals the default-music image, which has no picture and no border
    // until then.
    Imgmusic->onMouseMove = [this](int, int, double, double) {
        Imgdefault->setPicture(mediapicture(settings::musicpicture("music48.bmp")));
        Imgdefault->setBorderStyle(BorderStyle::FixedSingle);
    };
    Imgnomusic = image("Imgnomusic", 3000, 1080, 780, kTurnOff);
    Imgnomusic->setStretch(false);
    Imgnomusic->onMouseDown = [this](int button, int, double, double) { nomusicMouseDown(button); };
    Imgdefault = image("Imgdefault", 2400, 600, 375, QStringLiteral("default music"));
    Imgdefault->setBorderStyle(BorderStyle::None);
    Imgdefault->onMouseDown = [this](int button, int, double, double) { defaultMouseDown(button); };
    Imgback = image("Imgback", 5640, 3960, 780, QStringLiteral("help"));
    Imgback->setPicture(shell::drawnpicture(shell::Drawn::Back));
    Imgback->onMouseDown = [this](int button, int, double, double) { backMouseDown(button); };
    Imgstart = image("Imgstart", 7200, 3960, 780, QStringLiteral("back"));
    Imgstart->setPicture(shell::drawnpicture(shell::Drawn::Start));
    Imgstart->onMouseDown = [this](int button, int, double, double) { startMouseDown(button); };

    Lblteachers = add<Label>(QStringLiteral("Lblteachers"));
    Lblteachers->moveTwips(6600, 3480, 375, 375);
    Lblteachers->setBackStyle(BackStyle::Transparent);
    Lblteachers->setMouseIcon(shell::drawnpicture(shell::Drawn::Pointer));
    Lblteachers->setMousePointer(MousePointer::Custom);
    Lblteachers->onClick = [this] { teachersClick(); };

    prompts_.createTimer();
    Tmrhelp = add<Timer>(QStringLiteral("Tmrhelp"));
    Tmrhelp->setInterval(90);
}

void frmsettingsForm::onLoad()
{
    // Marks this window as in front, which infront() and firstinfront() read.
    myfocus = vbTrue;
    // The large appearance takes the borderless background, otherwise the two-star one.
    setPicture(mediapicture(settings::backgroundpicture(appearanceislarge())));
    setRegion(starshape());
    showmusicstate(run().musicon != vbFalse);
    // Centres the window in its parent; without a parent it keeps the twip place set in
    // createControls.
    if (QWidget *screen = parentWidget())
        move((screen->width() - width()) / 2, (screen->height() - height()) / 2);
}

void frmsettingsForm::onActivate()
{
    setTopmost(true);
    // Each activation starts as not going back; backMouseDown sets the flag just before it
    // unloads.
    goingback = vbFalse;
    if (!run().musicon)
        Imgnomusic->setToolTipText(kTurnOn);
}

void frmsettingsForm::onUnload(bool &)
{
    setRegion(QRegion());
    myfocus = vbFalse;
    // Unless Back is under way, unloading shows the hub. startMouseDown relies on this, and
    // returntostart then takes the hub away unseen.
    if (!goingback)
        shell::window(shell::hubwindow).show();
    cutprompts();
}

void frmsettingsForm::cutprompts()
{
    // Starting a recording cuts off the one playing, so this silences any prompt recording; the
    // mascot's speech and any waiting prompts stop too.
    playrecording(media::files::nothing());
    mascot::agent().stop();
    prompts_.cancelwaiting();
}

// ---- The mascot

void frmsettingsForm::placemascot()
{
    AgentService &agent = mascot::agent();
    const bool screen800 = run().myscreen != vbFalse;
    // Twip positions divided by 15 place the agent. For example, on an 800 x 600 screen the agent
    // goes to 2925/15 = 195 and 4830/15 = 322.
    agent.setLeft((screen800 ? 2925 : 1725) / 15);
    agent.setTop((screen800 ? 4830 : 3930) / 15);
    if (!agent.visible())
        agent.show();
}

void frmsettingsForm::onMouseMove(int, int, double, double) { placemascot(); }

void frmsettingsForm::settingshelp() { prompts_.say(settings::prompt(Say::Help)); }

void frmsettingsForm::mascotclick(int) { settingshelp(); }

void frmsettingsForm::gotolisten() { prompts_.say(activities::gotolistenprompt()); }

// ---- Music

void frmsettingsForm::showmusicstate(bool on)
{
    Imgnomusic->setPicture(mediapicture(settings::musicpicture(on ? "yesmusic48.bmp" : "nomusic48.bmp")));
    Imgnomusic->setToolTipText(on ? kTurnOff : kTurnOn);
}

void frmsettingsForm::defaultMouseDown(int button)
{
    // Any button but the left only explains the image; every image here follows this rule.
    if (button != vbLeftButton) {
        prompts_.say(settings::prompt(Say::Default));
        return;
    }
    // The full path under the media root is both stored and kept in the run state, then played at
    // once when a player exists.
    const QString path = mediapath(media::files::defaultMusic());
    storemusic(kMusicFileNameValue, path);
    run().musicfilename = path;
    if (MediaPlayer *player = services().mediaPlayer) {
        player->Stop();
        player->setFileName(path);
        player->Play();
    }
}

void frmsettingsForm::musicMouseDown(int button)
{
    if (button != vbLeftButton) {
        prompts_.say(settings::prompt(Say::ChangeMusic));
        return;
    }
    FileDialogService *dialog = services().fileDialog;
    const std::optional<QString> chosen = dialog ? dialog->openfile(musicfilter(), kAllFormatsFilter) : std::nullopt;
    MediaPlayer *player = services().mediaPlayer;
    // The player stops once the dialog has returned. A chosen file is then stored and played,
    // while a cancel, or no dialog service at all, restarts the file the player already had, if
    // any.
    if (player)
        player->Stop();
    if (chosen) {
        run().musicfilename = *chosen;
        storemusic(kMusicFileNameValue, *chosen);
        if (player) {
            player->setFileName(*chosen);
            player->Play();
        }
    } else if (player && !player->FileName().isEmpty()) {
        player->Play();
    }
}

void frmsettingsForm::nomusicMouseDown(int button)
{
    // The tooltip tells the current state: "turn music off" means music was on. For example, a
    // left click with music on sets musicon False, shows nomusic48 and stores "False".
    const bool wason = Imgnomusic->toolTip() == kTurnOff;
    if (button != vbLeftButton) {
        prompts_.say(settings::prompt(wason ? Say::MusicOff : Say::MusicOn));
        return;
    }
    MediaPlayer *player = services().mediaPlayer;
    if (player)
        player->Stop();
    run().musicon = wason ? vbFalse : vbTrue;
    showmusicstate(!wason);
    if (!wason && player) {
        // The stored name may be relative to the tree (the first-run value).
        player->setFileName(mediafilepath(run().musicfilename));
        // An empty stored name leaves the player stopped even though music is now on.
        if (!run().musicfilename.isEmpty())
            player->Play();
    }
    storemusic(kMusicOnValue, QString::fromLatin1(wason ? "False" : "True"));
}

// ---- Back and start

void frmsettingsForm::backMouseDown(int button)
{
    if (button != vbLeftButton) {
        prompts_.say(settings::prompt(Say::Back));
        return;
    }
    // Set before unload so onUnload does not show the hub; this method shows the hub itself once
    // the window has gone.
    goingback = vbTrue;
    shell::comingback();
    unload();
    shell::window(shell::hubwindow).show();
}

void frmsettingsForm::startMouseDown(int button)
{
    if (button != vbLeftButton) {
        prompts_.say(settings::prompt(Say::Start));
        return;
    }
    // goingback stays False here, so onUnload shows the hub first and returntostart then brings
    // the main menu forward.
    shell::comingback();
    unload();
    shell::returntostart();
}

// ---- The way into the teachers' window

void frmsettingsForm::teachersClick()
{
    // The click starts a fresh attempt: prompts stop, earlier typing is dropped, the access-word
    // recording plays, and the window takes keyboard focus so keys reach onKeyDown.
    cutprompts();
    typedkeys_.clear();
    playrecording(media::files::teachersWord());
    activateWindowNow();
    setFocus();
}

void frmsettingsForm::onKeyDown(int keyCode, int)
{
    // Shift, Ctrl, Alt and Caps Lock make capitals; they are no letters of the word.
    if (keyCode == 16 || keyCode == 17 || keyCode == 18 || keyCode == 20)
        return;
    // After 64 keys, typing is ignored until the next click on the hidden label.
    if (typedkeys_.size() >= kMostTypedKeys)
        return;
    // Each key code is kept as one character, and the whole typing since the click is checked at
    // every key.
    typedkeys_ += QChar(keyCode);
    if (!shell::isaccessword(typedkeys_))
        return;
    // A match clears the typing, hides the mascot and hands this window's place to the teachers'
    // window.
    typedkeys_.clear();
    mascot::agent().hide(true);
    shell::leavefor(*this, teacherswindow);
}

} // namespace teachers
