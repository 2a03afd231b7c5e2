/*
 * The main menu window that stays up for the whole run. Its constructor registers its focus flag
 * with the front-window list. createControls builds three timers. onLoad reads the registry
 * settings into the public fields, loads the mascot and records the menu's place and size. Timer1
 * then slides the splash window off and unloads it, and any mouse move over the menu unloads the
 * splash early.
 */
#include "shell/frmstart.h"

#include "platform/agent/agentservice.h"
#include "platform/core/services.h"
#include "platform/forms/timer.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/frmsplash.h"
#include "shell/modsecurity.h"
#include "shell/modvariables.h"

#include "shell/frontwindows.h"
#include "shell/windows.h"

using namespace platform;

// Registers myfocus under the name "frmstart", so the front-window lookups can test this window.
frmstartForm::frmstartForm() : Form(QStringLiteral("frmstart")) { shell::joinFrontWindows(this, &myfocus); }

frmstartForm &frmstart()
{
    static frmstartForm *form = nullptr;
    return shell::windowInstance(form);
}

void frmstartForm::createControls()
{
    setCaption(QStringLiteral("  Pick your activity") + QString(114, QLatin1Char(' ')));
    moveTwips(165, 450, 7080, 6375);
    setMouseTracking(true);

    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    // At 100 ms a tick, the splash slides from 0.8 s (tick 8) to 2.0 s (tick 20) and is unloaded
    // at 2.2 s (tick 22).
    Timer1->setInterval(100);
    Timer1->onTimer = [this] { timer1Tick(); };
    Tmrhide = add<Timer>(QStringLiteral("Tmrhide"));
    // Created switched off; other windows enable the hide and music timers.
    Tmrhide->setInterval(2000);
    Tmrhide->setEnabled(false);
    Tmrmusic = add<Timer>(QStringLiteral("Tmrmusic"));
    Tmrmusic->setInterval(10000);
    Tmrmusic->setEnabled(false);
}

void frmstartForm::onLoad()
{
    myfocus = vbTrue;
    // Sets the design size, 9600 x 6780 twips, replacing the height given in createControls.
    setWidthTwips(9600);
    setHeightTwips(6780);
    myfullscreen = registryboolean(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kScreenKey),
                                                QLatin1String(kFullValue)));
    fontname = registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kFontKey), QLatin1String(kFontValue)));
    fontmean = registryfontmean(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kFontKey),
                                             QLatin1String(kFontMeanValue)));
    fontbold = registryboolean(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kFontKey), QLatin1String(kBoldValue)));
    triescount = 0;
    hitscount = 0;
    myvoice = registryboolean(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kPemmickKey),
                                           QLatin1String(kVoiceValue)));
    startmessage = registryboolean(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kStartupKey),
                                                QLatin1String(kMessageValue)));
    // heard changes here only when the start message is off; otherwise it keeps its default False.
    if (!startmessage)
        heard = vbTrue;
    musicfilename = registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kMusicKey),
                                              QLatin1String(kMusicFileNameValue)));
    musicon = registrymusicon(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kMusicKey),
                                           QLatin1String(kMusicOnValue)));
    // A missing agent service skips the mascot and leaves the rest of loading unaffected.
    loadmascot();
    // Read after the resize above, so they hold the size just set.
    winleft = VbInt(leftTwips());
    wintop = VbInt(topTwips());
    winwidth = VbInt(widthTwips());
    winheight = VbInt(heightTwips());
    if (registrysetupdestroy(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kDestroyKey),
                                          QLatin1String(kSetupDestroyValue))))
        destroyset = vbTrue;
}

// The mascot lives with the main menu for the whole run.
void frmstartForm::loadmascot()
{
    AgentService *agent = services().agent;
    if (!agent)
        return;
    agent->charactersLoad(QStringLiteral("pemmick"), mediapath(media::files::character()));
    agent->setLanguageId(1033);
    agent->setAutoPopupMenu(false);
}

void frmstartForm::onActivate()
{
    myfocus = vbTrue;
    // Each time the menu is activated, the mascot stops whatever it is doing and is hidden.
    if (AgentService *agent = services().agent) {
        agent->stop();
        agent->hide();
    }
}

void frmstartForm::unloadsplash()
{
    if (frmsplash().isLoaded())
        frmsplash().unload();
}

void frmstartForm::onMouseMove(int, int, double, double) { unloadsplash(); }

// Slides the splash off to the right from the 8th to the 20th tick and
// unloads it at the 22nd; the timer has no more to do after that, so it
// stops rather than count on for the rest of the run.
void frmstartForm::timer1Tick()
{
    ++splashticks_;
    // The splash moves 800 twips per tick over 13 ticks, 10400 twips in all, and only while it is
    // still loaded.
    if (splashticks_ >= 8 && splashticks_ <= 20 && frmsplash().isLoaded())
        frmsplash().setLeftTwips(frmsplash().leftTwips() + 800);
    if (splashticks_ == 22) {
        unloadsplash();
        // Switching off here means ticks after 22 never happen, so the counter stops at 22.
        Timer1->setEnabled(false);
    }
}
