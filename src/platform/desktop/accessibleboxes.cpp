#include "platform/desktop/accessibleboxes.h"

#include "platform/forms/control.h"
#include "platform/forms/form.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

class HostPixelsBox final : public QAccessibleWidget {
public:
    explicit HostPixelsBox(QWidget *w) : QAccessibleWidget(w) {}
    // Both corners mapped through the scale, as the host shows them.
    QRect rect() const override
    {
        const QWidget *w = widget();
        if (!w->isVisible())
            return QRect();
        const QPoint a = w->mapToGlobal(QPoint(0, 0));
        const QPoint b = w->mapToGlobal(QPoint(w->width(), w->height()));
        return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
    }
};

QAccessibleInterface *hostPixelsBox(const QString &className, QObject *object)
{
    // Asked once per class up the hierarchy: answered at the object's own
    // class, so any later answer for a toolkit class is not taken over.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (!qobject_cast<Form *>(w) && !qobject_cast<Control *>(w))
        return nullptr;
    return new HostPixelsBox(w);
}

} // namespace

void installAccessibleBoxes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(hostPixelsBox);
}

} // namespace platform
