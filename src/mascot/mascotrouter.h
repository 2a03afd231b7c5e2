#pragma once
// There is one mascot for the whole program, and all its events arrive at
// the main menu whatever window the child is using. The router passes them
// on to the window in front, found by testing the windows' focus flags in
// fixed orders (each window joins the front-window table with its help
// routine and its `gotolisten`).

#include <QStringList>

class QObject;

namespace platform {
class AgentService;
}

namespace mascot {

// Connects the mascot's events to the handlers below, for as long as
// `context` lives.
void connectmascot(platform::AgentService &agent, QObject *context);

// Click: help from the window in front; "no focus" and the end of the
// program when no window claims the focus.
void agent1click(int button);
// Double click: leaves catch-the-letter for the More Activities hub.
void agent1dblclick();
// Drag complete: the type-a-letter window takes the keyboard back.
void agent1dragcomplete();
// Hide: the child's hiding brings the mascot back two seconds later.
void agent1hide();
// The main menu's `Tmrhide`.
void tmrhide();
// Listening ended: the window in front sends the child to listen and speak.
void agent1listencomplete();

// The orders in which the windows are asked.
const QStringList &clickorder();
const QStringList &hideorder();
const QStringList &listenorder();

} // namespace mascot
