#include "mascot/mascotrouter.h"

#include "activities/spelling1.h"
#include "platform/agent/agentservice.h"
#include "platform/core/appcontrol.h"
#include "platform/core/messagebox.h"
#include "platform/core/services.h"
#include "platform/forms/controls.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "shell/frmstart.h"
#include "shell/frontwindows.h"
#include "shell/medianames.h"
#include "shell/recording.h"

#include <QObject>

using namespace platform;

namespace mascot {

const QStringList &clickorder()
{
    static const QStringList order{
        QStringLiteral("spelling1"),   QStringLiteral("Frmfamiliar"), QStringLiteral("frmcommon"),
        QStringLiteral("frmsentence"), QStringLiteral("frmhits"),     QStringLiteral("frmkey"),
        QStringLiteral("frmletpic"),   QStringLiteral("pictoletter"), QStringLiteral("frmtrace"),
        QStringLiteral("Frmlisten"),   QStringLiteral("Frmcatch"),    QStringLiteral("Frmmoreactivities"),
        QStringLiteral("frmsettings"),
    };
    return order;
}

const QStringList &hideorder()
{
    static const QStringList order{
        QStringLiteral("Frmlisten"), QStringLiteral("spelling1"),   QStringLiteral("frmtrace"),
        QStringLiteral("pictoletter"), QStringLiteral("frmkey"),    QStringLiteral("frmsentence"),
        QStringLiteral("Frmcatch"),
    };
    return order;
}

const QStringList &listenorder()
{
    static const QStringList order{
        QStringLiteral("Frmfamiliar"), QStringLiteral("frmletpic"),   QStringLiteral("frmtrace"),
        QStringLiteral("spelling1"),   QStringLiteral("pictoletter"), QStringLiteral("frmcommon"),
        QStringLiteral("frmkey"),      QStringLiteral("frmsentence"), QStringLiteral("Frmcatch"),
        QStringLiteral("frmsettings"), QStringLiteral("Frmmoreactivities"),
    };
    return order;
}

void connectmascot(AgentService &agent, QObject *context)
{
    QObject::connect(&agent, &AgentService::click, context,
                     [](const QString &, int button, int, int, int) { agent1click(button); });
    QObject::connect(&agent, &AgentService::dblClick, context,
                     [](const QString &, int, int, int, int) { agent1dblclick(); });
    QObject::connect(&agent, &AgentService::dragComplete, context,
                     [](const QString &, int, int, int, int) { agent1dragcomplete(); });
    QObject::connect(&agent, &AgentService::hidden, context, [](const QString &, int) { agent1hide(); });
    QObject::connect(&agent, &AgentService::listenComplete, context,
                     [](const QString &, int) { agent1listencomplete(); });
}

void agent1click(int button)
{
    if (frmstart().myfocus)
        return;
    const shell::FrontWindow *w = shell::firstInFront(clickorder());
    if (!w) {
        if (MessageBoxService *box = services().messageBox)
            box->show(QStringLiteral("no focus"), QString::fromLatin1(kShortTitle), MsgButtons::Ok);
        if (AppControl *app = services().app)
            app->end();
        return;
    }
    if (w->form->name() == QLatin1String("Frmlisten")) {
        // Only the left button asks for help there; the window then waits
        // for its first letter again.
        if (button != vbLeftButton)
            return;
        if (w->help)
            w->help();
        if (auto *label = w->form->control<Label>(QStringLiteral("Lblletter")))
            label->setCaption(QStringLiteral("1"));
        return;
    }
    // The score window has no help: a click there does nothing.
    if (w->help)
        w->help();
}

void agent1dblclick()
{
    const shell::FrontWindow *catcher = shell::frontWindow(QStringLiteral("Frmcatch"));
    if (!catcher || !catcher->inFront())
        return;
    playrecording(media::files::nothing());
    if (AgentService *agent = services().agent)
        agent->stop();
    if (auto *voice = catcher->form->control<Timer>(QStringLiteral("Tmrvoice")))
        voice->setEnabled(false);
    catcher->form->unload();
    if (const shell::FrontWindow *hub = shell::frontWindow(QStringLiteral("Frmmoreactivities")))
        hub->form->show();
}

void agent1dragcomplete()
{
    if (const shell::FrontWindow *keys = shell::frontWindow(QStringLiteral("frmkey")); keys && keys->inFront())
        keys->form->activateWindowNow();
}

void agent1hide()
{
    // The first activity hides the mascot itself while it shows a right
    // answer; that hide is not the child's.
    if (shell::frontWindow(QStringLiteral("spelling1")) && spelling1().necessaryhide) {
        spelling1().necessaryhide = vbFalse;
        return;
    }
    if (shell::firstInFront(hideorder()) && frmstart().Tmrhide)
        frmstart().Tmrhide->setEnabled(true);
}

void tmrhide()
{
    if (frmstart().Tmrhide)
        frmstart().Tmrhide->setEnabled(false);
    AgentService *agent = services().agent;
    if (!agent)
        return;
    agent->show();
    agent->speak(QStringLiteral("ha ha ha"));
    agent->speak(QStringLiteral("i was hiding from you"));
}

void agent1listencomplete()
{
    if (shell::hasFocus(QStringLiteral("Frmlisten")))
        return;
    const shell::FrontWindow *w = shell::firstInFront(listenorder());
    if (w && w->gotolisten) {
        w->gotolisten();
        return;
    }
    if (AgentService *agent = services().agent) {
        agent->stop();
        agent->speak(QStringLiteral("go to the speak and listen window"));
    }
}

} // namespace mascot
