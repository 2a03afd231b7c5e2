/*
 * Builds and runs the host window that shows the virtual screen. At scale 1, when not full screen,
 * the screen is a plain child of the host. Otherwise applyScale takes the screen out, embeds it in
 * a graphics proxy and shows it through a ScaledView whose transform placeScaledView sets. One
 * event filter serves two purposes: on the host it reacts to resize and move, and application-wide
 * it takes the zoom and full-screen keys. Scale, place and full-screen state go through
 * remembered_ and saveHostState; moves are written only after the settle timer runs out.
 */
#include "platform/desktop/desktop.h"

#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/core/vb.h"
#include "platform/desktop/accessibleboxes.h"
#include "platform/desktop/scaledview.h"
#include "platform/forms/windowmanager.h"
#include "platform/store/settingsstore.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QScreen>

#include <cmath>
#include <optional>

namespace platform {

namespace {

// A move of the host is written once it has come to rest.
constexpr Micros kPlaceSettleUs = 500000;

// The tolerance lets a computed 2.0000000001 count as whole, so it is drawn without smoothing.
bool isWhole(double s) { return std::abs(s - std::round(s)) < 1e-9; }

// Paints the virtual screen's background (the desktop colour).
class ScreenWidget final : public QWidget {
public:
    explicit ScreenWidget(const QSize &size)
    {
        setObjectName(QStringLiteral("VirtualScreen"));
        setFixedSize(size);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0, 128, 128));
        setPalette(pal);
    }
};

} // namespace

DesktopSettings DesktopSettings::read(const SettingsStore *store)
{
    DesktopSettings s;
    if (!store)
        return s;
    const auto w = readDesktopNumber(store, QStringLiteral("ScreenWidth"));
    const auto h = readDesktopNumber(store, QStringLiteral("ScreenHeight"));
    // Both sizes must be given and in range, or both keep the defaults: 100 x 600 leaves 800 x
    // 600.
    if (w && h && *w >= 320 && *h >= 240 && *w <= 4096 && *h <= 4096)
        s.screen = QSize(*w, *h);
    if (auto edge = store->readString(Hive::Machine, platformKey(QStringLiteral("Desktop")), QStringLiteral("TaskbarEdge"))) {
        // Matched after trimming and lower-casing, so " Top " gives Top; any other text keeps
        // Bottom.
        const QString e = edge->trimmed().toLower();
        if (e == QLatin1String("top"))
            s.taskbarEdge = TaskbarEdge::Top;
        else if (e == QLatin1String("left"))
            s.taskbarEdge = TaskbarEdge::Left;
        else if (e == QLatin1String("right"))
            s.taskbarEdge = TaskbarEdge::Right;
        else if (e == QLatin1String("bottom"))
            s.taskbarEdge = TaskbarEdge::Bottom;
    }
    // 0 is allowed and hides the taskbar (see build).
    if (auto t = readDesktopNumber(store, QStringLiteral("TaskbarThickness")); t && *t >= 0 && *t <= 200)
        s.taskbarThickness = *t;
    if (auto sc = readDesktopNumber(store, QStringLiteral("Scale")); sc && *sc >= 0 && *sc <= 16)
        s.scale = *sc;
    return s;
}

Desktop::Desktop(SettingsStore *store)
    : settings_(DesktopSettings::read(store)), store_(store), remembered_(HostState::read(store))
{
    build();
}

Desktop::Desktop(const DesktopSettings &settings) : settings_(settings) { build(); }

Desktop::~Desktop()
{
    // A running settle timer means the last move is not written yet: it is stopped and the state
    // written now.
    if (saveTimer_)
        if (Scheduler *clock = services().scheduler) {
            clock->stop(saveTimer_);
            saveHostState();
        }
    // While scaled, the screen has no widget parent, so it is taken off the proxy and deleted
    // here; at scale 1 it goes with host_.
    if (proxy_) {
        proxy_->setWidget(nullptr);
        delete screen_;
    }
    delete host_;
    // Last: the windows destroyed with the screen tell it they are gone.
    delete wm_;
}

void Desktop::build()
{
    // Installed before any widget exists, so no accessible object is made without it.
    installAccessibleBoxes();
    host_ = new QWidget(nullptr, Qt::Window);
    host_->setObjectName(QStringLiteral("Host"));
    host_->setWindowTitle(QString::fromLatin1("Zorbelle"));
    host_->setAutoFillBackground(true);
    QPalette pal = host_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    host_->setPalette(pal);
    host_->installEventFilter(this);

    screen_ = new ScreenWidget(settings_.screen);
    // Starts in the scale 1 layout; applyScale moves the screen into the proxy when needed.
    screen_->setParent(host_);
    screen_->move(0, 0);
    wm_ = new WindowManager(screen_);
    taskbar_ = new Taskbar(screen_, wm_);
    taskbar_->setGeometry(taskbarRect());
    taskbar_->setEdge(settings_.taskbarEdge);
    taskbar_->setVisible(settings_.taskbarThickness > 0);
    wm_->setTaskbar(taskbar_);
    host_->resize(settings_.screen);
    // An application-wide filter sees keys bound for any widget; eventFilter keeps only those
    // inside the host.
    qApp->installEventFilter(this);
}

QSize Desktop::screenSizeTwips() const
{
    // 800 x 600 pixels give 12000 x 9000 twips.
    return QSize(pixelsToTwips(settings_.screen.width()), pixelsToTwips(settings_.screen.height()));
}

QRect Desktop::taskbarRect() const
{
    const int t = settings_.taskbarThickness;
    const QSize s = settings_.screen;
    switch (settings_.taskbarEdge) {
    case TaskbarEdge::Top: return QRect(0, 0, s.width(), t);
    case TaskbarEdge::Left: return QRect(0, 0, t, s.height());
    case TaskbarEdge::Right: return QRect(s.width() - t, 0, t, s.height());
    case TaskbarEdge::Bottom: break;
    }
    // Bottom with the defaults: (0, 570, 800, 30).
    return QRect(0, s.height() - t, s.width(), t);
}

QRect Desktop::workArea() const
{
    const QRect all(QPoint(0, 0), settings_.screen);
    const QRect bar = taskbarRect();
    switch (settings_.taskbarEdge) {
    case TaskbarEdge::Top: return all.adjusted(0, bar.height(), 0, 0);
    case TaskbarEdge::Left: return all.adjusted(bar.width(), 0, 0, 0);
    case TaskbarEdge::Right: return all.adjusted(0, 0, -bar.width(), 0);
    case TaskbarEdge::Bottom: break;
    }
    // With the defaults the work area is (0, 0, 800, 570).
    return all.adjusted(0, 0, 0, -bar.height());
}

int Desktop::addTrayIcon(const QPixmap &icon, const QString &toolTip, std::function<void()> onClick,
                         std::function<void()> onRightClick)
{
    return taskbar_->addTrayIcon(icon, toolTip, std::move(onClick), std::move(onRightClick));
}

void Desktop::setTrayIcon(int id, const QPixmap &icon, const QString &toolTip) { taskbar_->setTrayIcon(id, icon, toolTip); }
void Desktop::removeTrayIcon(int id) { taskbar_->removeTrayIcon(id); }
void Desktop::restack() { wm_->restack(); }

HostScale Desktop::hostScale() const
{
    QScreen *mon = host_->screen() ? host_->screen() : QGuiApplication::primaryScreen();
    // With no monitor at all, a scale of 1 is assumed.
    if (!mon)
        return HostScale{settings_.scale > 0, 1.0};
    return HostScale::forMonitor(mon->availableGeometry(), settings_.screen, settings_.scale > 0);
}

void Desktop::sizeHost(double s)
{
    applyScale(s);
    host_->setFixedSize(QSize(qRound(settings_.screen.width() * s), qRound(settings_.screen.height() * s)));
    // A larger host stays on its monitor.
    if (QScreen *mon = host_->screen(); mon && host_->isVisible()) {
        const QRect avail = mon->availableGeometry();
        const QRect frame = host_->frameGeometry();
        QPoint at = frame.topLeft();
        // Keeps the frame inside the available area: with an area of 0..1919 and a frame 1210
        // wide, x 800 becomes 710; a frame wider than the area is placed at its left edge.
        at.setX(std::max(avail.left(), std::min(at.x(), avail.right() + 1 - frame.width())));
        at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() + 1 - frame.height())));
        if (at != frame.topLeft())
            host_->move(at);
    }
}

void Desktop::showHost()
{
    // HostScale chooses the first scale from the remembered one and the Scale setting.
    sizeHost(hostScale().initial(remembered_.scale, settings_.scale));
    QPoint at;
    if (QScreen *mon = QGuiApplication::primaryScreen())
        at = mon->availableGeometry().topLeft();
    // The remembered place, when a monitor is still there to show it.
    if (remembered_.place)
        if (QScreen *there = QGuiApplication::screenAt(*remembered_.place + QPoint(20, 20))) {
            const QRect avail = there->availableGeometry();
            at.setX(std::max(avail.left(), std::min(remembered_.place->x(), avail.right() + 1 - host_->width())));
            at.setY(std::max(avail.top(), std::min(remembered_.place->y(), avail.bottom() + 1 - host_->height())));
        }
    host_->move(at);
    host_->show();
    host_->raise();
    // Ask for the keyboard: without a window manager nobody else gives it.
    host_->activateWindow();
    // Applied after show, so setFullScreen records the visible normal place to come back to.
    if (remembered_.fullScreen)
        setFullScreen(true);
    wm_->restack();
}

void Desktop::zoomIn()
{
    if (fullScreen_)
        return;
    // At the last step the same scale comes back and nothing is resized or written.
    if (const double s = hostScale().larger(scale_); s != scale_) {
        sizeHost(s);
        saveHostState();
    }
}

void Desktop::zoomOut()
{
    if (fullScreen_)
        return;
    if (const double s = hostScale().smaller(scale_); s != scale_) {
        sizeHost(s);
        saveHostState();
    }
}

void Desktop::saveHostState()
{
    // Starting from remembered_ keeps a place recorded before full screen; the place is only
    // replaced while the window shows normally.
    HostState state = remembered_;
    state.scale = scale_;
    state.fullScreen = fullScreen_;
    if (host_->isVisible() && !fullScreen_)
        state.place = host_->pos();
    state.write(store_);
    remembered_ = state;
}

void Desktop::hostMoved()
{
    Scheduler *clock = services().scheduler;
    // Nothing to write without a store, in full screen, while hidden, or when the position equals
    // the last place written.
    if (!store_ || fullScreen_ || !host_->isVisible() || host_->pos() == remembered_.place)
        return;
    if (!clock) {
        saveHostState();
        return;
    }
    // Each move restarts the timer, so only the place held for half a second is written.
    clock->stop(saveTimer_);
    saveTimer_ = clock->startOnce(kPlaceSettleUs, [this] {
        saveTimer_ = 0;
        saveHostState();
    });
}

void Desktop::applyScale(double s)
{
    scale_ = s;
    // Full screen always uses the view, even at scale 1, because it must be fitted to the monitor.
    const bool plain = s == 1.0 && !fullScreen_;
    if (plain) {
        // Back to the plain layout: the screen leaves the proxy and returns to the host; the view
        // and scene are kept hidden for later use.
        if (proxy_) {
            view_->setProxy(nullptr);
            proxy_->setWidget(nullptr);
            delete proxy_;
            proxy_ = nullptr;
            screen_->setParent(host_);
            screen_->move(0, 0);
            screen_->show();
        }
        if (view_)
            view_->hide();
        return;
    }
    if (!view_) {
        scene_ = new QGraphicsScene(host_);
        view_ = new ScaledView(scene_, host_);
        view_->setObjectName(QStringLiteral("ScaledView"));
        view_->setFrameShape(QFrame::NoFrame);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setBackgroundBrush(Qt::black);
    }
    if (!proxy_) {
        // A widget embedded in a proxy must have no parent.
        screen_->setParent(nullptr);
        proxy_ = new ScreenProxy;
        proxy_->setWidget(screen_);
        scene_->addItem(proxy_);
        // The scene rectangle is exactly the virtual screen, so centerOn below centres it.
        scene_->setSceneRect(QRectF(QPointF(0, 0), QSizeF(settings_.screen)));
        view_->setProxy(proxy_);
    }
    view_->show();
    placeScaledView();
}

void Desktop::placeScaledView()
{
    if (!view_ || !proxy_)
        return;
    view_->setGeometry(host_->rect());
    double s = scale_;
    if (fullScreen_) {
        // Fits the monitor with the aspect kept: 1920 x 1080 for 800 x 600 gives min(2.4, 1.8) =
        // 1.8, with bars left and right.
        s = std::min(double(host_->width()) / settings_.screen.width(),
                     double(host_->height()) / settings_.screen.height());
        // Guards against a host of zero size before it is shown.
        if (s <= 0)
            s = 1;
    }
    // Pictures are smoothed at a fractional scale; at a whole one every
    // pixel stays a sharp square.
    view_->setRenderHint(QPainter::SmoothPixmapTransform, !isWhole(s));
    view_->setTransform(QTransform::fromScale(s, s));
    view_->centerOn(QPointF(settings_.screen.width() / 2.0, settings_.screen.height() / 2.0));
    view_->redrawAll();
}

void Desktop::setFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    if (on && host_->isVisible())
        remembered_.place = host_->pos(); // where the window comes back to
    fullScreen_ = on;
    if (on) {
        // Lifts the fixed size set by sizeHost so the window can cover the monitor.
        host_->setMinimumSize(0, 0);
        host_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // fullScreen_ is already true, so the view is used even at scale 1.
        applyScale(scale_);
        host_->showFullScreen();
        // Without a window manager (Xvfb) nobody applies the full-screen
        // state: cover the monitor ourselves.
        if (QScreen *mon = host_->screen())
            host_->setGeometry(mon->geometry());
        placeScaledView();
    } else {
        host_->showNormal();
        // Puts back the fixed size of the screen at the current scale.
        sizeHost(scale_);
        if (remembered_.place)
            host_->move(*remembered_.place);
        placeScaledView();
    }
    saveHostState();
    wm_->restack();
}

bool Desktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_ && event->type() == QEvent::Resize) {
        placeScaledView();
        // Events are never consumed here, so the host still handles its own resize and move.
        return false;
    }
    if (watched == host_ && event->type() == QEvent::Move) {
        hostMoved();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Only keys inside the host or the screen are taken; windows outside them keep F11 and Ctrl
    // keys.
    if (!w || !(w == host_ || host_->isAncestorOf(w) || screen_->isAncestorOf(w) || w == screen_))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shift and the keypad flag are ignored, so Ctrl+Shift+= and keypad plus zoom too, while Alt
    // or Meta prevent it.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // F11 is checked before the modifiers, so it toggles full screen with any of them held.
    if (key->key() == Qt::Key_F11) {
        toggleFullScreen();
        return true;
    }
    if (mods != Qt::ControlModifier)
        return false;
    // Ctrl with "+" (or "=", the same key without Shift) and "-".
    if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal) {
        zoomIn();
        return true;
    }
    if (key->key() == Qt::Key_Minus) {
        zoomOut();
        return true;
    }
    return false;
}

} // namespace platform
