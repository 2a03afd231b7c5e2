#pragma once
// The virtual screen at a scale other than 1. A graphics view holds the
// screen's widget tree through a proxy, which carries input (mouse, keys,
// drag and drop, wheel, enter/leave, cursors, tooltips, focus) to it. The
// pixels take their own path: the scene would repaint the bounding box of
// everything that changed (one dirty rectangle per item), so the view
// repaints only the host pixels over the screen's changed rectangles, scaling
// them from the screen's own picture.

#include <QGraphicsProxyWidget>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>

namespace platform {

// Holds the screen in the scene, cached in item coordinates: the cache keeps
// every changed rectangle of the screen, and paint() is called with them as
// the painter's clip. It draws them, unscaled, into `picture` and adds them
// to `changed`; the cache's own pixels are not used, so the cache is kept
// small (see setGeometry).
class ScreenProxy final : public QGraphicsProxyWidget {
public:
    ScreenProxy();
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setGeometry(const QRectF &rect) override;

    // The screen at scale 1, and its parts drawn again since last taken.
    QImage picture;
    QRegion changed;

private:
    QSize cacheSize_;
};

// Shows the scene's screen, scaled from the proxy's picture. After the
// screen's widgets were drawn (their update request), it takes the changed
// rectangles and repaints only the host pixels they cover, rounded outward.
class ScaledView final : public QGraphicsView {
public:
    ScaledView(QGraphicsScene *scene, QWidget *parent);

    // The proxy whose screen is shown; its pictures start afresh.
    void setProxy(ScreenProxy *proxy);

    // The whole screen drawn again (a new scale, place or size).
    void redrawAll();
    // Takes the screen's changes now (normally queued after its repaint).
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void queueRefresh();
    // The host pixels showing a screen rectangle, rounded outward.
    QRect toHost(const QRect &screenRect) const;
    QPointer<ScreenProxy> proxy_;
    QImage probe_{1, 1, QImage::Format_RGB32};
    QTimer refreshTimer_;
    QElapsedTimer lastRefresh_;
};

} // namespace platform
