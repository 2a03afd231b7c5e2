#include "platform/desktop/scaledview.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace platform {

void ScreenProxy::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    QWidget *screen = widget();
    if (!screen || !screen->isVisible())
        return;
    const QRect exposed = option->exposedRect.intersected(rect()).toAlignedRect();
    if (exposed.isEmpty())
        return;
    QRegion source(exposed);
    if (painter->hasClipping()) {
        // The clip comes back in screen pixels, each rectangle rounded to the
        // nearest pixel: one pixel more keeps the edges of a change.
        QRegion changed;
        for (const QRect &r : painter->clipRegion())
            changed += r.adjusted(-1, -1, 1, 1);
        source &= changed;
    }
    if (!source.isEmpty())
        screen->render(painter, source.boundingRect().topLeft(), source);
}

ScaledView::ScaledView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    // Every pixel is drawn by drawBackground or the screen.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScaledView::drawBackground(QPainter *painter, const QRectF &rect)
{
    // A screen edge between two host pixels is partly transparent in the
    // screen's picture, so the bars reach one pixel under it.
    const QRect screen = sceneRect().toAlignedRect().adjusted(1, 1, -1, -1);
    const QRegion bars = QRegion(rect.toAlignedRect().adjusted(-1, -1, 1, 1)) - screen;
    for (const QRect &r : bars)
        painter->fillRect(r, Qt::black);
}

} // namespace platform
