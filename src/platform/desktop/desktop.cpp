#include "platform/desktop/desktop.h"

#include "platform/core/vb.h"
#include "platform/desktop/windowmanager.h"
#include "platform/store/settingsstore.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QScreen>

#include <cmath>
#include <optional>

namespace platform {

namespace {

std::optional<int> readNumber(const SettingsStore *store, const QString &name)
{
    const QString key = platformKey(QStringLiteral("Desktop"));
    if (auto v = store->readDword(Hive::Machine, key, name))
        return int(*v);
    if (auto s = store->readString(Hive::Machine, key, name)) {
        bool ok = false;
        const int n = s->trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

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
    const auto w = readNumber(store, QStringLiteral("ScreenWidth"));
    const auto h = readNumber(store, QStringLiteral("ScreenHeight"));
    if (w && h && *w >= 320 && *h >= 240 && *w <= 4096 && *h <= 4096)
        s.screen = QSize(*w, *h);
    if (auto edge = store->readString(Hive::Machine, platformKey(QStringLiteral("Desktop")), QStringLiteral("TaskbarEdge"))) {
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
    if (auto t = readNumber(store, QStringLiteral("TaskbarThickness")); t && *t >= 0 && *t <= 200)
        s.taskbarThickness = *t;
    if (auto sc = readNumber(store, QStringLiteral("Scale")); sc && *sc >= 0 && *sc <= 16)
        s.scale = *sc;
    return s;
}

Desktop::Desktop(SettingsStore *store) : settings_(DesktopSettings::read(store)) { build(); }

Desktop::Desktop(const DesktopSettings &settings) : settings_(settings) { build(); }

Desktop::~Desktop()
{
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
    host_ = new QWidget(nullptr, Qt::Window);
    host_->setObjectName(QStringLiteral("Host"));
    host_->setWindowTitle(QString::fromLatin1("Zorbelle"));
    host_->setAutoFillBackground(true);
    QPalette pal = host_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    host_->setPalette(pal);
    host_->installEventFilter(this);

    screen_ = new ScreenWidget(settings_.screen);
    screen_->setParent(host_);
    screen_->move(0, 0);
    wm_ = new WindowManager(screen_);
    taskbar_ = new Taskbar(screen_, wm_);
    taskbar_->setGeometry(taskbarRect());
    taskbar_->setEdge(settings_.taskbarEdge);
    taskbar_->setVisible(settings_.taskbarThickness > 0);
    wm_->setTaskbar(taskbar_);
    host_->resize(settings_.screen);
    qApp->installEventFilter(this);
}

QSize Desktop::screenSizeTwips() const
{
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

int Desktop::fittingScale() const
{
    QScreen *mon = host_->screen() ? host_->screen() : QGuiApplication::primaryScreen();
    if (!mon)
        return 1;
    const QRect avail = mon->availableGeometry();
    // Leave room for a window manager's frame around the host.
    const int frame = avail.size() == settings_.screen ? 0 : 40;
    const int fit = std::min(avail.width() / settings_.screen.width(),
                             (avail.height() - frame) / settings_.screen.height());
    return std::max(1, fit);
}

void Desktop::showHost()
{
    const int fit = fittingScale();
    const int s = settings_.scale > 0 ? std::min(settings_.scale, fit) : fit;
    applyScale(s);
    host_->setFixedSize(settings_.screen * s);
    if (QScreen *mon = QGuiApplication::primaryScreen())
        host_->move(mon->availableGeometry().topLeft());
    host_->show();
    wm_->restack();
}

void Desktop::applyScale(double s)
{
    scale_ = s;
    const bool plain = s == 1.0 && !fullScreen_;
    if (plain) {
        if (proxy_) {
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
        view_ = new QGraphicsView(scene_, host_);
        view_->setObjectName(QStringLiteral("ScaledView"));
        view_->setFrameShape(QFrame::NoFrame);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setBackgroundBrush(Qt::black);
        view_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    if (!proxy_) {
        screen_->setParent(nullptr);
        proxy_ = scene_->addWidget(screen_);
        scene_->setSceneRect(QRectF(QPointF(0, 0), QSizeF(settings_.screen)));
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
        s = std::min(double(host_->width()) / settings_.screen.width(),
                     double(host_->height()) / settings_.screen.height());
        if (s <= 0)
            s = 1;
    }
    view_->setTransform(QTransform::fromScale(s, s));
    view_->centerOn(QPointF(settings_.screen.width() / 2.0, settings_.screen.height() / 2.0));
}

void Desktop::setFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    if (on) {
        host_->setMinimumSize(0, 0);
        host_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        applyScale(scale_);
        host_->showFullScreen();
        placeScaledView();
    } else {
        host_->showNormal();
        const int fit = fittingScale();
        const int s = settings_.scale > 0 ? std::min(settings_.scale, fit) : fit;
        applyScale(s);
        host_->setFixedSize(settings_.screen * s);
        placeScaledView();
    }
    wm_->restack();
}

bool Desktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_ && event->type() == QEvent::Resize) {
        placeScaledView();
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F11) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (w == host_ || host_->isAncestorOf(w) || screen_->isAncestorOf(w) || w == screen_)) {
            toggleFullScreen();
            return true;
        }
    }
    return false;
}

} // namespace platform
