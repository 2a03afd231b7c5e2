#pragma once
// The program's windows, by id. Each window is one object for the whole
// run, made on first use from its row of the window table, which the
// program installs at its start (the only place that names every window).
// Windows reach one another by id, never by including each other.
//
// A row also names the window's content table and the More Activities
// entry that opens it, and gives the window's places in the fixed orders
// in which the mascot's events and the title bar look for the window in
// front, so the hub, the media tree, the mascot routing and the title bar
// name no window.

#include "platform/core/vb.h"
#include "platform/forms/form.h"
#include "shell/content.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace shell {

enum class WindowId {
    Splash,
    MainMenu,
    Spelling1,   // Match the Letter to the Letter
    Familiar,    // Familiarise
    Hub,         // More Activities
    Letpic,      // Match the Letter to the Picture
    Pictoletter, // Match the Picture to the Letter
    Common,      // Find the Common Letter
    Key,         // Type a Letter on the Keyboard
    Trace,       // Copy the Letter
    Hits,        // Score
    Sentence,    // Build a Sentence
    Catch,       // Catch the Letter
    Listen,      // Listen and Speak
    Settings,
    Teachers,
    About,
    Browser,     // the web page window
};

// The entries of the More Activities hub (Back goes back to the main menu).
enum class HubEntry { Letpic, Pictoletter, Common, Key, Copy, Score, Sentence, Catch, Listen, Settings, Back };

// A window of the program. `myfocus` is True while the window is the one
// in front; an opener clears its own flag before it shows another window.
class ProgramWindow : public platform::Form {
    Q_OBJECT
public:
    explicit ProgramWindow(const QString &name) : Form(name) {}
    platform::VbInt myfocus = platform::vbFalse;
};

// The fixed orders in which windows are asked who is in front.
enum class WindowOrder {
    MascotClick,    // a click, double click or drag of the mascot
    MascotHide,     // the child hid the mascot: it comes back in these windows
    ListenComplete, // listening ended: these windows send the child to listen and speak
    TitleBar,       // the window the gradient caption attaches to
};

struct WindowRow {
    WindowId id;
    QString name; // object and accessible name
    std::function<ProgramWindow *()> make;
    // What the window says and shows.
    std::function<content::WindowContent()> content;
    // The hub's entry that opens the window, if one does.
    std::optional<HubEntry> hubentry;
    // Places (1 first) in the orders above; 0 leaves the window out.
    int mascotclick = 0;
    int mascothide = 0;
    int listencomplete = 0;
    int titlebar = 0;
    // In front, the window keeps its plain caption (the title bar leaves it alone).
    bool plaincaption = false;
    // The window hears its own listening: the end of listening is not routed.
    bool ownlistening = false;
};

// Installs the program's windows (replacing any table before).
void installwindowtable(QVector<WindowRow> rows);
// Replaces the row with the same id, or adds it (a test puts a window of
// its own in a window's place).
void setwindowrow(WindowRow row);
const WindowRow *windowrow(WindowId id);
// The row of the window the hub's entry opens, or null.
const WindowRow *hubentryrow(HubEntry entry);
const QVector<WindowRow> &windowrows();

// The window, made on first use. A window whose id has no row is a fault
// of the program's table: it throws std::logic_error.
ProgramWindow &window(WindowId id);
// The window when it has been made, else null.
ProgramWindow *existingwindow(WindowId id);
// True when the window exists and its focus flag is True.
bool infront(WindowId id);

// The ids of an order, first place first.
QVector<WindowId> windoworder(WindowOrder order);
// The first window of the order that is in front, or null.
ProgramWindow *firstinfront(WindowOrder order);

// Destroys every window made so far, newest first (tests start a new run).
void destroywindows();

} // namespace shell
