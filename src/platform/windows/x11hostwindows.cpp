/*
 * Lists and closes other programs' X11 windows on an xcb connection of its own. The constructor
 * connects, finds the root window of the chosen screen and interns every atom once. A failure
 * there sets trouble_, after which list and requestClose do nothing. list takes the clients, drops
 * those ours recognises and reads each title. Every reply is held by Freed so it is released on
 * all return paths.
 */
#include "platform/windows/x11hostwindows.h"

#include "platform/windows/compoundtext.h"

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Longest title read, in 32-bit units (1 MiB of text): titles are compared
// whole, and only a title past this could be cut.
constexpr std::uint32_t kTitleLongs = 1u << 18;
// Longest window or atom list read, in 32-bit units; a longer property comes back cut to its first
// 65536 entries.
constexpr std::uint32_t kListLongs = 65536;
// A window manager's frames hold their client a level or two down.
constexpr int kFrameDepth = 3;

// Owns one xcb reply and frees it with std::free at scope end; a null reply, from a failed
// request, is allowed and frees nothing.
template <class Reply> struct Freed {
    Reply *reply;
    ~Freed() { std::free(reply); }
    Reply *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

// With only_if_exists 0 the server creates the atom if needed; a failed reply gives XCB_ATOM_NONE,
// which callers test before using the atom.
xcb_atom_t intern(xcb_connection_t *c, const char *name)
{
    Freed<xcb_intern_atom_reply_t> r{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr)};
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's bytes and type; nothing when the window or the property is absent.
struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
};

// When `type` does not match, the server answers with the property's actual type and no bytes, so
// callers must compare p->type themselves.
std::optional<Property> property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type,
                                 std::uint32_t longs)
{
    Freed<xcb_get_property_reply_t> r{
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, longs), nullptr)};
    // A null reply means the request failed (for example the window is gone); type NONE means the
    // property is not set.
    if (!r || r->type == XCB_ATOM_NONE)
        return std::nullopt;
    Property p;
    p.type = r->type;
    p.bytes = QByteArray(static_cast<const char *>(xcb_get_property_value(r.reply)),
                         xcb_get_property_value_length(r.reply));
    return p;
}

} // namespace

X11HostWindows::X11HostWindows(const QString &display, QSet<quint64> ownWindows) : own_(std::move(ownWindows))
{
    const QByteArray name = display.toLocal8Bit();
    int screen = 0;
    // `screen` receives the screen number given in the display name, used to pick its root below.
    c_ = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screen);
    if (xcb_connection_has_error(c_)) {
        trouble_ = QStringLiteral("the X11 display %1 cannot be reached")
                       .arg(name.isEmpty() ? qEnvironmentVariable("DISPLAY") : display);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
    atoms_.clientList = intern(c_, "_NET_CLIENT_LIST");
    atoms_.netWmName = intern(c_, "_NET_WM_NAME");
    atoms_.utf8String = intern(c_, "UTF8_STRING");
    atoms_.wmProtocols = intern(c_, "WM_PROTOCOLS");
    atoms_.wmDeleteWindow = intern(c_, "WM_DELETE_WINDOW");
    atoms_.wmState = intern(c_, "WM_STATE");
    atoms_.netWmPid = intern(c_, "_NET_WM_PID");
    atoms_.supportingWmCheck = intern(c_, "_NET_SUPPORTING_WM_CHECK");
    atoms_.compoundText = intern(c_, "COMPOUND_TEXT");
}

// xcb_connect returns an object even when connecting failed, so it is disconnected in that case
// too.
X11HostWindows::~X11HostWindows()
{
    if (c_)
        xcb_disconnect(c_);
}

QString X11HostWindows::unavailableReason() const { return trouble_; }

QVector<HostWindow> X11HostWindows::list()
{
    QVector<HostWindow> out;
    if (!trouble_.isEmpty())
        return out;
    for (Window w : clients())
        if (!ours(w))
            out.append({w, title(w)});
    return out;
}

bool X11HostWindows::requestClose(quint64 id)
{
    // X11 window ids fit in 32 bits and 0 is None; refusing own windows keeps the program from
    // closing itself.
    if (!trouble_.isEmpty() || id == 0 || id > 0xFFFFFFFFu || ours(Window(id)))
        return false;
    const auto protocols = cardinals(Window(id), atoms_.wmProtocols, XCB_ATOM_ATOM);
    if (!protocols || !protocols->contains(atoms_.wmDeleteWindow))
        return false;
    // Zeroed so unused fields go out as zero; data32 holds the protocol atom and a timestamp, as
    // the WM_DELETE_WINDOW protocol expects.
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = Window(id);
    ev.type = atoms_.wmProtocols;
    ev.data.data32[0] = atoms_.wmDeleteWindow;
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, Window(id), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ev));
    // Flushed at once, since nothing waits for a reply that would send it.
    xcb_flush(c_);
    return true;
}

QVector<X11HostWindows::Window> X11HostWindows::clients() const
{
    // A missing list, or one of the wrong type, also falls back to walking the tree.
    if (windowManagerRuns())
        if (const auto managed = cardinals(root_, atoms_.clientList, XCB_ATOM_WINDOW))
            return *managed;
    return rootTreeClients();
}

bool X11HostWindows::windowManagerRuns() const
{
    const auto check = cardinals(root_, atoms_.supportingWmCheck, XCB_ATOM_WINDOW);
    if (!check || check->isEmpty() || check->first() == XCB_WINDOW_NONE)
        return false;
    // The check window names itself while its window manager runs; a stale
    // id is gone, or belongs to a window that does not.
    const auto self = cardinals(check->first(), atoms_.supportingWmCheck, XCB_ATOM_WINDOW);
    return self && !self->isEmpty() && self->first() == check->first();
}

QByteArray X11HostWindows::wmClass(Window w) const
{
    // WM_CLASS holds the instance and class names with their NULs; the bytes are compared whole.
    const auto p = property(c_, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 1024);
    return p ? p->bytes : QByteArray();
}

QVector<X11HostWindows::Window> X11HostWindows::rootTreeClients() const
{
    QVector<Window> out;
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr)};
    if (!tree)
        return out;
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    const int count = xcb_query_tree_children_length(tree.reply);
    for (int i = 0; i < count; ++i) {
        Freed<xcb_get_window_attributes_reply_t> a{
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr)};
        // Override-redirect windows (menus, tooltips) and unmapped ones are not clients.
        if (!a || a->override_redirect || a->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        out.append(clientIn(children[i], kFrameDepth));
    }
    return out;
}

X11HostWindows::Window X11HostWindows::clientIn(Window w, int depth) const
{
    // At depth 0 the window is returned without looking further, which bounds the walk at
    // kFrameDepth levels.
    if (depth == 0 || hasProperty(w, atoms_.wmState))
        return w;
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr)};
    if (!tree)
        return w;
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    // Children come bottom to top in stacking order, so this looks at the topmost first.
    for (int i = xcb_query_tree_children_length(tree.reply) - 1; i >= 0; --i) {
        const Window inner = clientIn(children[i], depth - 1);
        // A child counts when a client was found inside it or it carries WM_STATE itself; a plain
        // child that returns itself is skipped.
        if (inner != children[i] || hasProperty(inner, atoms_.wmState))
            return inner;
    }
    // No window manager marked a client inside: the window is the client.
    return w;
}

bool X11HostWindows::hasProperty(Window w, Atom name) const
{
    // A length of 0 asks only whether the property exists and its type, so no value bytes are
    // sent.
    return name != XCB_ATOM_NONE && property(c_, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0).has_value();
}

std::optional<QVector<std::uint32_t>> X11HostWindows::cardinals(Window w, Atom name, Atom type) const
{
    if (name == XCB_ATOM_NONE)
        return std::nullopt;
    const auto p = property(c_, w, name, type, kListLongs);
    if (!p || p->type != type)
        return std::nullopt;
    // Bytes past a multiple of four are dropped: 12 bytes give 3 values, 14 give 3 as well.
    QVector<std::uint32_t> values(p->bytes.size() / 4);
    if (!values.isEmpty()) // an empty list has no storage to copy into
        std::memcpy(values.data(), p->bytes.constData(), size_t(values.size()) * 4);
    return values;
}

QString X11HostWindows::title(Window w) const
{
    auto text = [](const QByteArray &bytes) {
        const qsizetype nul = bytes.indexOf('\0');
        return nul < 0 ? bytes : bytes.left(nul);
    };
    if (atoms_.netWmName != XCB_ATOM_NONE) {
        const auto utf8 = property(c_, w, atoms_.netWmName, atoms_.utf8String, kTitleLongs);
        // An empty _NET_WM_NAME falls through to WM_NAME rather than giving an empty title.
        if (utf8 && utf8->type == atoms_.utf8String && !utf8->bytes.isEmpty())
            return QString::fromUtf8(text(utf8->bytes));
    }
    const auto name = property(c_, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, kTitleLongs);
    if (!name)
        return QString();
    // STRING is Latin-1; some clients put UTF-8 there.
    if (name->type == atoms_.utf8String)
        return QString::fromUtf8(text(name->bytes));
    // Any other type, STRING among them, is read as Latin-1 below.
    if (name->type == atoms_.compoundText && atoms_.compoundText != XCB_ATOM_NONE)
        return decodeCompoundText(text(name->bytes));
    return QString::fromLatin1(text(name->bytes));
}

bool X11HostWindows::ours(Window w) const
{
    if (own_.contains(w))
        return true;
    // Filled on the first call; if no own window has a WM_CLASS it stays empty and is tried again
    // on the next call.
    if (ownClasses_.isEmpty())
        for (quint64 own : std::as_const(own_))
            if (const QByteArray cls = wmClass(Window(own)); !cls.isEmpty())
                ownClasses_.insert(cls);
    // A window without WM_CLASS gives an empty array, which is never in the set.
    if (!ownClasses_.isEmpty() && ownClasses_.contains(wmClass(w)))
        return true; // another copy of the program
    const auto pid = cardinals(w, atoms_.netWmPid, XCB_ATOM_CARDINAL);
    // The last test: a window of this very process, by its _NET_WM_PID.
    return pid && !pid->isEmpty() && pid->first() == std::uint32_t(::getpid());
}

} // namespace platform
