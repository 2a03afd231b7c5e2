#pragma once
// There is one mascot for the whole program, and all its events arrive
// here whatever window the child is using. The router passes each to the
// window in front, found by testing the windows' focus flags in the orders
// of the window table; the window answers as a mascot::MascotClient.

class QObject;

namespace platform {
class AgentService;
}

namespace mascot {

// Connects the mascot's events to the handlers below, for as long as
// `context` lives.
void connectmascot(platform::AgentService &agent, QObject *context);

// Click: the window in front answers (its help); with no window in front
// the click is ignored.
void agent1click(int button);
void agent1dblclick();
void agent1dragcomplete();
// Hide: the child's hiding brings the mascot back two seconds later in the
// windows of the hide order; the program's own hiding never does.
void agent1hide(int cause);
// The main menu's `Tmrhide`: the mascot comes back with a joke, if a
// window of the hide order is still in front.
void tmrhide();
// Listening ended: the window in front sends the child to listen and speak.
void agent1listencomplete();

} // namespace mascot
