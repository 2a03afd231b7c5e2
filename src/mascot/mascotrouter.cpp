#include "mascot/mascotrouter.h"

#include "mascot/agent.h"
#include "mascot/mascotclient.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <QObject>

using namespace platform;
using shell::WindowOrder;

namespace mascot {

namespace {

MascotClient *clientinfront(WindowOrder order)
{
    return dynamic_cast<MascotClient *>(shell::firstinfront(order));
}

void enablehidetimer(bool on)
{
    if (Timer *t = shell::run().Tmrhide)
        t->setEnabled(on);
}

} // namespace

void connectmascot(AgentService &agent, QObject *context)
{
    QObject::connect(&agent, &AgentService::click, context,
                     [](const QString &, int button, int, int, int) { agent1click(button); });
    QObject::connect(&agent, &AgentService::dblClick, context,
                     [](const QString &, int, int, int, int) { agent1dblclick(); });
    QObject::connect(&agent, &AgentService::dragComplete, context,
                     [](const QString &, int, int, int, int) { agent1dragcomplete(); });
    QObject::connect(&agent, &AgentService::hidden, context, [](const QString &, int cause) { agent1hide(cause); });
    QObject::connect(&agent, &AgentService::listenComplete, context,
                     [](const QString &, int) { agent1listencomplete(); });
}

// A click with no window in front (only the main menu, the about or the
// teachers' window showing) is ignored: a child's click never ends the
// program.
void agent1click(int button)
{
    if (MascotClient *client = clientinfront(WindowOrder::MascotClick))
        client->mascotclick(button);
}

void agent1dblclick()
{
    if (MascotClient *client = clientinfront(WindowOrder::MascotClick))
        client->mascotdblclick();
}

void agent1dragcomplete()
{
    if (MascotClient *client = clientinfront(WindowOrder::MascotClick))
        client->mascotdragcomplete();
}

void agent1hide(int cause)
{
    const auto why = HideCause(cause);
    if (MascotClient *client = clientinfront(WindowOrder::MascotClick))
        client->mascothidden(why);
    if (why == HideCause::User && shell::firstinfront(WindowOrder::MascotHide))
        enablehidetimer(true);
}

void tmrhide()
{
    enablehidetimer(false);
    // The child may have left for a window where a hidden mascot stays hidden.
    if (!shell::firstinfront(WindowOrder::MascotHide))
        return;
    AgentService &agent = mascot::agent();
    agent.show();
    agent.speak(QStringLiteral("ha ha ha"));
    agent.speak(QStringLiteral("i was hiding from you"));
}

void agent1listencomplete()
{
    // A window that hears its own listening handles its end itself.
    for (const shell::WindowRow &row : shell::windowrows())
        if (row.ownlistening && shell::infront(row.id))
            return;
    if (MascotClient *client = clientinfront(WindowOrder::ListenComplete)) {
        client->gotolisten();
        return;
    }
    AgentService &agent = mascot::agent();
    agent.stop();
    agent.speak(QStringLiteral("go to the speak and listen window"));
}

} // namespace mascot
