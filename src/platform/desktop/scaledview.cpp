#include "platform/desktop/scaledview.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Qt's raster engine splits a fill of 96 lines or more across its thread
// pool and waits for it; for the few lines of a changed figure the hand-offs
// cost more than the fill, so taller rectangles are drawn in equal bands.
constexpr int kBandLines = 95;

// Pictures are shown at most about 40 a second: a change that comes sooner
// after the last picture waits for the next change, or at the latest until
// kLatestMs after it. A figure that changes at every tick of its timer (64
// a second) is so shown at every other tick, in that tick's turn of the
// loop, each picture holding both ticks' changes: half the scaling and
// showing, and no wake-up of its own. A change after a pause shows at once.
constexpr qint64 kFrameMs = 25;
constexpr qint64 kLatestMs = 40;

// A region's rectangles, neighbours merged while their common box covers
// little more than they do: every rectangle costs a pass through the
// screen's widgets and a request to the display, more than the few pixels a
// merge adds. A figure's change comes as a stack of thin rectangles.
QList<QRect> coalesced(const QRegion &region)
{
    constexpr qint64 kSlack = 1024; // pixels a merge may add beyond a quarter
    const auto area = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    QList<QRect> rects;
    for (QRect r : region) {
        for (qsizetype i = 0; i < rects.size(); ++i) {
            const QRect both = rects[i] | r;
            if (area(both) * 4 <= (area(rects[i]) + area(r)) * 5 + 4 * kSlack) {
                r = both;
                rects.removeAt(i);
                i = -1; // the larger box may now take others
            }
        }
        rects.append(r);
    }
    return rects;
}

template <class Rects, class F> void forEachBand(const Rects &rects, F &&f)
{
    for (const QRect &r : rects) {
        const int bands = (r.height() + kBandLines - 1) / kBandLines;
        for (int i = 0, top = r.top(); i < bands; ++i) {
            const int bottom = r.top() + r.height() * (i + 1) / bands;
            f(QRect(r.left(), top, r.width(), bottom - top));
            top = bottom;
        }
    }
}

} // namespace

// The cache's side against the screen's. The scene copies and clears the
// cache's changed part at every change; at an eighth of the screen's size
// that is a few kilobytes, and each changed rectangle comes out rounded to
// eight screen pixels.
constexpr int kCacheShrink = 8;

ScreenProxy::ScreenProxy() { setCacheMode(QGraphicsItem::ItemCoordinateCache, QSize(1, 1)); }

void ScreenProxy::setGeometry(const QRectF &rect)
{
    QGraphicsProxyWidget::setGeometry(rect);
    const QSize cache = (size().toSize() / kCacheShrink).expandedTo(QSize(1, 1));
    if (cache != cacheSize_) {
        cacheSize_ = cache;
        setCacheMode(QGraphicsItem::ItemCoordinateCache, cache);
    }
}

void ScreenProxy::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QWidget *screen = widget();
    if (!screen || !screen->isVisible())
        return;
    const QRect all = screen->rect();
    QRegion source(all);
    if (picture.size() != all.size()) {
        picture = QImage(all.size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
    } else if (painter->hasClipping()) {
        // The clip holds the changed rectangles, each rounded to the nearest
        // pixel: one pixel more keeps the edges of a change.
        QRegion clip;
        for (const QRect &r : painter->clipRegion())
            clip += r.adjusted(-1, -1, 1, 1);
        source &= clip;
    }
    if (source.isEmpty())
        return;
    // Rectangle by rectangle, band by band: under a plain rectangular clip
    // the widgets' pictures and fills take the raster engine's direct paths.
    const QList<QRect> rects = coalesced(source);
    QPainter into(&picture);
    forEachBand(rects, [&](const QRect &band) { screen->render(&into, band.topLeft(), QRegion(band)); });
    for (const QRect &r : rects)
        changed += r;
}

ScaledView::ScaledView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    // Every pixel comes from the host picture; the scene never repaints.
    setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A timer runs after the request being handled, with nothing to
    // allocate on each tick.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setTimerType(Qt::PreciseTimer);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
}

void ScaledView::setProxy(ScreenProxy *proxy)
{
    if (proxy_ && proxy_->widget())
        proxy_->widget()->removeEventFilter(this);
    proxy_ = proxy;
    if (QWidget *screen = proxy_ ? proxy_->widget() : nullptr)
        screen->installEventFilter(this);
}

bool ScaledView::eventFilter(QObject *watched, QEvent *event)
{
    // The screen's widgets hand their changed rectangles to the proxy while
    // this request is handled; they are taken once it is done.
    if (event->type() == QEvent::UpdateRequest && proxy_ && watched == proxy_->widget())
        queueRefresh();
    return QGraphicsView::eventFilter(watched, event);
}

void ScaledView::queueRefresh()
{
    const qint64 since = lastRefresh_.isValid() ? lastRefresh_.elapsed() : kFrameMs;
    if (since >= kFrameMs)
        refreshTimer_.start(0);
    else if (!refreshTimer_.isActive())
        refreshTimer_.start(int(kLatestMs - since));
}

void ScaledView::redrawAll()
{
    if (proxy_)
        proxy_->update(); // every rectangle of the screen is changed
    refresh();
    viewport()->update();
}

void ScaledView::refresh()
{
    if (!proxy_ || !scene())
        return;
    lastRefresh_.start();
    // Drawing the scene makes the proxy's cache hand over its changed
    // rectangles (ScreenProxy::paint); one pixel of it is enough.
    {
        QPainter p(&probe_);
        scene()->render(&p, QRectF(0, 0, 1, 1), QRectF(0, 0, 1, 1));
    }
    const QRegion changed = std::exchange(proxy_->changed, QRegion());
    if (changed.isEmpty())
        return;
    QRegion hostRegion;
    for (const QRect &r : coalesced(changed))
        hostRegion += toHost(r);
    // Painted and shown in this turn of the loop, not the next.
    viewport()->repaint(hostRegion & viewport()->rect());
}

QRect ScaledView::toHost(const QRect &screenRect) const
{
    return viewportTransform().mapRect(QRectF(screenRect)).toAlignedRect();
}

void ScaledView::paintEvent(QPaintEvent *event)
{
    // The screen is scaled straight into the window's backing store, only
    // where it is to be repainted: no picture of the host's size in between.
    QPainter p(viewport());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, renderHints().testFlag(QPainter::SmoothPixmapTransform));
    const bool shown = proxy_ && !proxy_->picture.isNull();
    const QRect screenOnHost = shown ? toHost(proxy_->picture.rect()) : QRect();
    const QTransform toHostPixels = viewportTransform();
    forEachBand(coalesced(event->region()), [&](const QRect &band) {
        // The clip, not a source rectangle, bounds the band: smoothing then
        // reads the picture's pixels beyond it, with no seam.
        p.resetTransform();
        p.setClipRect(band);
        if (!screenOnHost.contains(band))
            p.fillRect(band, Qt::black); // the bars beside the screen
        if (shown) {
            p.setTransform(toHostPixels);
            p.drawImage(QPointF(0, 0), proxy_->picture);
        }
    });
}

void ScaledView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    redrawAll();
}

} // namespace platform
