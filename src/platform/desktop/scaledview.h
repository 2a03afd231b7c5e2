#pragma once
// The virtual screen at a scale other than 1: a graphics view showing the
// screen's widget tree through a proxy. The scene keeps one dirty rectangle
// per item, the bounding box of everything that changed on the screen; these
// classes keep the work inside that box to the parts that really changed.

#include <QGraphicsProxyWidget>
#include <QGraphicsView>

namespace platform {

// Holds the screen in the scene. When the screen is drawn again (into the
// proxy's cache), only the widgets under the changed rectangles paint: the
// painter's clip holds each of them, the exposed rectangle only their
// bounding box.
class ScreenProxy final : public QGraphicsProxyWidget {
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

// Shows the scene; fills only the bars beside the screen (the screen's own
// pixels are opaque), so a repaint does not first fill what it then covers.
class ScaledView final : public QGraphicsView {
public:
    ScaledView(QGraphicsScene *scene, QWidget *parent);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
};

} // namespace platform
