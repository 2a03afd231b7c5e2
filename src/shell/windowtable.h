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
#include <string_view>

namespace shell {

// A window's id: its object and accessible name, as its row of the window
// table gives it. A window states its own id once (`windowid` in its
// class); another window that opens it names it by the same text.
class WindowId {
public:
    constexpr explicit WindowId(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }
    QString text() const { return QString::fromLatin1(name_.data(), qsizetype(name_.size())); }
    friend constexpr bool operator==(WindowId a, WindowId b) { return a.name_ == b.name_; }

private:
    std::string_view name_;
};

// The two windows that open the others, and that the child comes back to:
// the main menu and the More Activities hub.
inline constexpr WindowId mainmenuwindow{"frmstart"};
inline constexpr WindowId hubwindow{"Frmmoreactivities"};

// The entries of the More Activities hub (Back goes back to the main menu).
enum class HubEntry { Letpic, Pictoletter, Common, Key, Copy, Score, Sentence, Catch, Listen, Settings, Back };

// A window of the program. `myfocus` is True while the window is the one
// in front; an opener clears its own flag before it shows another window.
class ProgramWindow : public platform::Form {
    Q_OBJECT
public:
    explicit ProgramWindow(WindowId id) : Form(id.text()) {}
    platform::VbInt myfocus = platform::vbFalse;

    // The child comes back to this window from the windows it opened.
    virtual void comeback() {}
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

    // The window's object and accessible name.
    QString name() const { return id.text(); }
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

// The window, made on first use. An id without a row (a window named by a
// text that no row has) is a fault of the program: it throws std::logic_error.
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
