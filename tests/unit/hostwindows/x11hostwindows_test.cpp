// The X11 window list against a real X server (Xvfb, started here): windows
// made by the test stand for other programs.
#include "platform/windows/x11hostwindows.h"

#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

// Handed to posix_spawn so that Xvfb inherits the test's environment.
extern char **environ;

namespace {

// One Xvfb for the whole program, on a display number it chooses itself.
class Xvfb {
public:
    // If Xvfb is not on PATH, the pipe fails or the spawn fails, display_ stays empty, and SetUp
    // then skips each fixture test instead of failing it.
    Xvfb()
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        int fds[2];
        if (exe.isEmpty() || pipe(fds) != 0)
            return;
        // With -displayfd the server picks a free display number itself and writes it to the write
        // end of the pipe, so parallel runs do not collide on a fixed number.
        const std::string path = exe.toStdString(), fd = std::to_string(fds[1]);
        std::vector<std::string> args{path, "-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset"};
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child closes its copy of the read end and sends its stdout and stderr to /dev/null,
        // so server chatter stays out of the test output.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end; otherwise the read below could never see end-of-file if
        // the server died without writing.
        close(fds[1]);
        // The server writes its display number once it listens.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char ch = 0;
        // Reads one byte at a time up to the newline, waiting at most 20 seconds for each byte; a
        // timeout, end-of-file or a failed spawn leaves number empty, so no display is reported.
        while (pid_ && poll(&p, 1, 20000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(fds[0]);
        if (!number.empty())
            display_ = QStringLiteral(":") + QString::fromStdString(number);
    }
    // SIGTERM and then waitpid, so the server does not outlive the test program or linger as a
    // zombie.
    ~Xvfb()
    {
        if (pid_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    QString display() const { return display_; }

private:
    pid_t pid_ = 0;
    QString display_;
};

// A function-local static starts the server on first use only and stops it at program exit, so
// every test shares one server.
Xvfb &server()
{
    static Xvfb xvfb;
    return xvfb;
}

// A connection of "another program" whose windows go when it closes.
class OtherProgram {
public:
    // Each instance is a separate X client, so to the code under test its windows belong to
    // another program; ok() must be checked before use, because a failed connection is still a
    // connection object.
    explicit OtherProgram(const QString &display)
    {
        c_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    bool ok() const { return !xcb_connection_has_error(c_); }

    // A round trip to the server; returns XCB_ATOM_NONE when no reply comes.
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    struct Spec {
        bool mapped = true;
        bool overrideRedirect = false;
        xcb_window_t parent = 0;
    };
    // Windows are 50x50 at the origin under root_ unless a parent is given; override-redirect is
    // always set explicitly, to 1 or 0, through the value list.
    xcb_window_t window(Spec spec)
    {
        const xcb_window_t w = xcb_generate_id(c_);
        const std::uint32_t values[] = {spec.overrideRedirect ? 1u : 0u};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, spec.parent ? spec.parent : root_, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        if (spec.mapped)
            xcb_map_window(c_, w);
        return w;
    }
    // Replaces the property; count is in units of format bits (8 or 32), not in bytes.
    void set(xcb_window_t w, xcb_atom_t name, xcb_atom_t type, int format, const void *data, std::uint32_t count)
    {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, name, type, std::uint8_t(format), count, data);
    }
    // Writes the UTF-8 _NET_WM_NAME or the Latin-1 WM_NAME, so a test can give a window either or
    // both.
    void title(xcb_window_t w, const char *text, bool utf8)
    {
        set(w, utf8 ? atom("_NET_WM_NAME") : xcb_atom_t(XCB_ATOM_WM_NAME),
            utf8 ? atom("UTF8_STRING") : xcb_atom_t(XCB_ATOM_STRING), 8, text,
            std::uint32_t(std::strlen(text)));
    }
    // Lists WM_DELETE_WINDOW in WM_PROTOCOLS, which is what makes a window count as accepting a
    // close request in these tests.
    void closable(xcb_window_t w)
    {
        const xcb_atom_t del = atom("WM_DELETE_WINDOW");
        set(w, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, &del, 1);
    }
    void unset(xcb_window_t w, xcb_atom_t name) { xcb_delete_property(c_, w, name); }
    void destroy(xcb_window_t w) { xcb_destroy_window(c_, w); }
    // What a running window manager shows: the root names a window that
    // names itself.
    xcb_window_t windowManagerCheck()
    {
        // The check window is left unmapped, so it is not itself a candidate client.
        const xcb_window_t check = window({.mapped = false});
        set(check, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, &check, 1);
        set(root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, &check, 1);
        return check;
    }
    void wmClass(xcb_window_t w, const char *instance, const char *cls)
    {
        // WM_CLASS holds two NUL-terminated strings back to back, instance first and then class;
        // both terminators are counted in the length.
        const std::string both = std::string(instance) + '\0' + cls + '\0';
        set(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, both.data(), std::uint32_t(both.size()));
    }
    // A round trip: once its reply arrives, the server has handled every request this connection
    // sent before it, so the code under test sees the finished setup.
    void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
    xcb_window_t root() const { return root_; }

    // The windows that received a WM_DELETE_WINDOW request, waiting a
    // little for `expected` of them (the requests come from another connection).
    std::vector<xcb_window_t> deleteRequests(size_t expected)
    {
        const xcb_atom_t protocols = atom("WM_PROTOCOLS"), del = atom("WM_DELETE_WINDOW");
        std::vector<xcb_window_t> out;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (out.size() < expected && std::chrono::steady_clock::now() < until) {
            xcb_generic_event_t *e = xcb_poll_for_event(c_);
            if (!e) {
                pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
                poll(&p, 1, 100);
                continue;
            }
            // The 0x7f mask drops the sent-event bit, because a client message sent by another
            // connection arrives with that bit set.
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
                // Only WM_PROTOCOLS messages whose first word is WM_DELETE_WINDOW count, recorded
                // in arrival order; the loop stops at `expected` of them or after 10 seconds,
                // polling the socket for 100 ms whenever no event is queued.
                if (m->type == protocols && m->data.data32[0] == del)
                    out.push_back(m->window);
            }
            std::free(e);
        }
        return out;
    }
    bool exists(xcb_window_t w)
    {
        // An error reply becomes a null reply, so a destroyed window reads as gone.
        xcb_get_window_attributes_reply_t *r =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        std::free(r);
        return r != nullptr;
    }

private:
    xcb_connection_t *c_;
    xcb_window_t root_;
};

class X11HostWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No server means skip, not fail, so machines without Xvfb still pass.
        if (server().display().isEmpty())
            GTEST_SKIP() << "no Xvfb to run an X server";
        other = std::make_unique<OtherProgram>(server().display());
        ASSERT_TRUE(other->ok());
    }
    // The root's properties outlive the connection that set them.
    void TearDown() override
    {
        // Windows vanish when `other` disconnects, but the root properties set here would survive
        // into the next test and turn its fallback into a window-manager list.
        if (other) {
            other->unset(other->root(), other->atom("_NET_CLIENT_LIST"));
            other->unset(other->root(), other->atom("_NET_SUPPORTING_WM_CHECK"));
            other->sync();
        }
    }
    // Collects the titles in the order list() returns them, so each expectation also checks order.
    static QStringList titles(platform::X11HostWindows &hw)
    {
        QStringList out;
        for (const platform::HostWindow &w : hw.list())
            out << w.title;
        return out;
    }
    std::unique_ptr<OtherProgram> other;
};

// Without a window manager: the root's mapped, managed children (the client
// inside a frame), titled by _NET_WM_NAME or WM_NAME; a close request goes
// only to windows that take one, and nothing is destroyed.
TEST_F(X11HostWindowsTest, WithoutAWindowManagerTheRootsChildrenAreTheClients)
{
    OtherProgram &o = *other;
    const xcb_window_t editor = o.window({});
    // The editor has both titles, and only the _NET_WM_NAME one is expected.
    o.title(editor, "Éditeur — notes", true);
    o.title(editor, "old name", false);
    o.closable(editor);
    const xcb_window_t calculator = o.window({});
    o.title(calculator, "Calculator", false);
    const xcb_window_t untitled = o.window({});
    o.closable(untitled);
    // The override-redirect popup, the unmapped window, the window carrying this process's
    // _NET_WM_PID and host, passed as the program's own window, are all created here so that the
    // expected list can leave them out.
    const xcb_window_t popup = o.window({.overrideRedirect = true});
    o.title(popup, "popup menu", false);
    const xcb_window_t hidden = o.window({.mapped = false});
    o.title(hidden, "withdrawn", false);
    const xcb_window_t mine = o.window({});
    o.title(mine, "this process", false);
    const std::uint32_t pid = std::uint32_t(getpid());
    o.set(mine, o.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
    const xcb_window_t host = o.window({});
    o.title(host, "Zorbelle", false);
    o.closable(host);
    // A frame, as a reparenting window manager makes, holding its client.
    const xcb_window_t frame = o.window({});
    const xcb_window_t decoration = o.window({.parent = frame});
    const xcb_window_t framed = o.window({.parent = frame});
    const std::uint32_t state[] = {1, 0};
    o.set(framed, o.atom("WM_STATE"), o.atom("WM_STATE"), 32, state, 2);
    o.title(framed, "framed client", false);
    o.closable(framed);
    (void)decoration;
    o.sync();

    platform::X11HostWindows hw(server().display(), {host});
    ASSERT_TRUE(hw.unavailableReason().isEmpty()) << hw.unavailableReason().toStdString();
    // The untitled window is listed with an empty title rather than skipped.
    EXPECT_EQ(titles(hw), (QStringList{QStringLiteral("Éditeur — notes"), QStringLiteral("Calculator"), QString(),
                                       QStringLiteral("framed client")}));

    EXPECT_TRUE(hw.requestClose(editor));
    EXPECT_FALSE(hw.requestClose(calculator)) << "no WM_DELETE_WINDOW: left alone";
    EXPECT_FALSE(hw.requestClose(host)) << "the program's own window";
    EXPECT_TRUE(hw.requestClose(framed));
    // Exactly two requests, in call order: calculator (no protocol) and host (own window) got
    // none.
    EXPECT_EQ(o.deleteRequests(2), (std::vector<xcb_window_t>{editor, framed}));
    // A close request only asks; every window must still exist afterwards.
    for (xcb_window_t w : {editor, calculator, framed})
        EXPECT_TRUE(o.exists(w));
}

// A window manager's client list is the list, in its order, whatever the
// windows' mapping (a minimised program is listed too).
TEST_F(X11HostWindowsTest, TheWindowManagersClientListIsUsedWhenThereIsOne)
{
    OtherProgram &o = *other;
    const xcb_window_t shown = o.window({});
    o.title(shown, "shown", false);
    const xcb_window_t minimised = o.window({.mapped = false});
    o.title(minimised, "minimised", false);
    const xcb_window_t unmanaged = o.window({});
    o.title(unmanaged, "not in the list", false);
    // The list order puts minimised before shown, the reverse of creation order, and the unmapped
    // window is still listed while the mapped but unlisted one is not.
    const xcb_window_t clients[] = {minimised, shown};
    o.set(o.root(), o.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, clients, 2);
    // Without this check the client list would be ignored, as the next test shows.
    o.windowManagerCheck();
    o.sync();

    platform::X11HostWindows hw(server().display());
    EXPECT_EQ(titles(hw), (QStringList{QStringLiteral("minimised"), QStringLiteral("shown")}));
}

// A window manager that ended leaves its (often empty) client list on the
// root: the list counts only while the window manager's check window lives
// and names itself; otherwise the root's children are the clients.
TEST_F(X11HostWindowsTest, AClientListLeftByAnEndedWindowManagerIsNotTrusted)
{
    OtherProgram &o = *other;
    const xcb_window_t editor = o.window({});
    o.title(editor, "editor", false);
    // An empty client list (count 0), as an ended window manager might leave.
    o.set(o.root(), o.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, nullptr, 0);
    const struct {
        const char *name;
        std::function<void()> leave;
    } cases[] = {
        {"no check window", [] {}},
        {"the check window is gone", [&o] { o.destroy(o.windowManagerCheck()); }},
        {"the id names another window", [&o] {
             const xcb_window_t check = o.windowManagerCheck();
             o.unset(check, o.atom("_NET_SUPPORTING_WM_CHECK"));
         }},
    };
    // Each case first clears the root's check property, so one case's leftover check window cannot
    // satisfy the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        o.unset(o.root(), o.atom("_NET_SUPPORTING_WM_CHECK"));
        c.leave();
        o.sync();
        platform::X11HostWindows hw(server().display());
        EXPECT_EQ(titles(hw), QStringList{QStringLiteral("editor")});
    }
    // While it runs, its list is the list, empty or not.
    o.windowManagerCheck();
    o.sync();
    platform::X11HostWindows hw(server().display());
    EXPECT_TRUE(titles(hw).isEmpty());
}

// Titles are read whole: _NET_WM_NAME first, else WM_NAME as compound text
// (an older program's non-ASCII title), Latin-1 or UTF-8.
TEST_F(X11HostWindowsTest, TitlesAreReadWholeAndDecoded)
{
    OtherProgram &o = *other;
    // 5005 bytes ending in " tail", so the expectation fails if any end part of the property is
    // lost.
    std::string longTitle(5000, 'a');
    longTitle += " tail";
    const xcb_window_t longOne = o.window({});
    o.title(longOne, longTitle.c_str(), false);
    const xcb_window_t compound = o.window({});
    // The same bytes as a row of the compound text test, stored with the COMPOUND_TEXT type so the
    // reader must pick the decoder from the property type.
    const char ct[] = "\xdcn\xef" "c\xf8" "d\xe9 \x1b$(B3X";
    o.set(compound, XCB_ATOM_WM_NAME, o.atom("COMPOUND_TEXT"), 8, ct, std::uint32_t(std::strlen(ct)));
    const xcb_window_t both = o.window({});
    o.title(both, "old", false);
    o.title(both, "новое", true);
    o.sync();

    platform::X11HostWindows hw(server().display());
    EXPECT_EQ(titles(hw), (QStringList{QString::fromStdString(longTitle), QString::fromUtf8("Ünïcødé 学"),
                                       QString::fromUtf8("новое")}));
}

// Another copy of the program (its windows carry the program's WM_CLASS)
// is never listed; other programs are.
TEST_F(X11HostWindowsTest, AnotherCopyOfTheProgramIsNeverListed)
{
    OtherProgram &o = *other;
    const xcb_window_t host = o.window({});
    // host and secondCopy share a WM_CLASS, while the terminal has a different class but the same
    // title, so only the class can tell them apart.
    o.wmClass(host, "zorbelle", "Zorbelle");
    const xcb_window_t secondCopy = o.window({});
    o.wmClass(secondCopy, "zorbelle", "Zorbelle");
    o.title(secondCopy, "Zorbelle", false);
    o.closable(secondCopy);
    const xcb_window_t terminal = o.window({});
    o.wmClass(terminal, "xterm", "XTerm");
    o.title(terminal, "Zorbelle", false);
    o.sync();

    platform::X11HostWindows hw(server().display(), {host});
    EXPECT_EQ(titles(hw), QStringList{QStringLiteral("Zorbelle")});
    // Checks the id too, since the second copy and the terminal both carry the same title.
    EXPECT_EQ(hw.list().value(0).id, terminal);
    // A window of another copy cannot be asked to close, even though it lists WM_DELETE_WINDOW.
    EXPECT_FALSE(hw.requestClose(secondCopy));
}

TEST(X11HostWindows, AnUnreachableDisplaySaysWhy)
{
    // With nothing listening on this display, the object reports a non-empty reason, lists nothing
    // and refuses every close request.
    platform::X11HostWindows hw(QStringLiteral(":4077"));
    EXPECT_FALSE(hw.unavailableReason().isEmpty());
    EXPECT_TRUE(hw.list().isEmpty());
    EXPECT_FALSE(hw.requestClose(1));
}

} // namespace
