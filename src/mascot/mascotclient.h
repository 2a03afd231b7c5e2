#pragma once
// What a window answers when the mascot's events reach it. The mascot's
// events arrive once for the whole program; the router hands each to the
// window in front (see shell/windowtable.h for the orders), and the window
// answers through this interface. Every answer does nothing by default.

#include "platform/mascotservice/agentservice.h"

namespace mascot {

class MascotClient {
public:
    virtual ~MascotClient() = default;

    // The child clicked the mascot with `button`: usually the window's help.
    virtual void mascotclick(int button) { (void)button; }
    // Listening ended while the window is in front: send the child to the
    // listen and speak window.
    virtual void gotolisten() {}
    // The mascot was hidden, by the program or by the child.
    virtual void mascothidden(platform::HideCause cause) { (void)cause; }
    virtual void mascotdblclick() {}
    // The child has let go of the mascot after dragging it.
    virtual void mascotdragcomplete() {}
};

} // namespace mascot
