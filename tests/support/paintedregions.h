#pragma once
// Gathers the regions the widgets it watches paint.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace testing_support {

class PaintedRegions final : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace testing_support
