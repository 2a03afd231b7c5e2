#include "platform/desktop/accessibleboxes.h"

#include "platform/forms/control.h"
#include "platform/forms/form.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// Both corners mapped through the scale, as the host shows them.
QRect shownBox(const QWidget *w)
{
    if (!w || !w->isVisible())
        return QRect();
    const QPoint a = w->mapToGlobal(QPoint(0, 0));
    const QPoint b = w->mapToGlobal(QPoint(w->width(), w->height()));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

class HostPixelsBox final : public QAccessibleWidget {
public:
    explicit HostPixelsBox(QWidget *w) : QAccessibleWidget(w) {}
    QRect rect() const override { return shownBox(widget()); }
};

// A toolkit widget inside a control (a push button, a combo box, a line
// edit...) keeps everything the toolkit tells of it (its role, name,
// actions, text and value) but its box, which is mapped like the controls'.
class ScaledToolkitBox final : public QAccessibleInterface {
public:
    // The toolkit's interface sits in the accessibility cache under an id
    // of its own: it goes with this one.
    ScaledToolkitBox(QWidget *w, QAccessibleInterface *toolkit)
        : widget_(w), toolkit_(toolkit), toolkitId_(QAccessible::uniqueId(toolkit))
    {
    }
    ~ScaledToolkitBox() override { QAccessible::deleteAccessibleInterface(toolkitId_); }

    bool isValid() const override { return toolkit_->isValid(); }
    QObject *object() const override { return toolkit_->object(); }
    QWindow *window() const override { return toolkit_->window(); }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return toolkit_->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return toolkit_->focusChild(); }
    // By the children's boxes as mapped here: a toolkit interface may place
    // its children from their unmapped sizes.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override { return toolkit_->parent(); }
    QAccessibleInterface *child(int index) const override { return toolkit_->child(index); }
    int childCount() const override { return toolkit_->childCount(); }
    int indexOfChild(const QAccessibleInterface *c) const override { return toolkit_->indexOfChild(c); }
    QString text(QAccessible::Text t) const override { return toolkit_->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { toolkit_->setText(t, text); }
    QRect rect() const override { return shownBox(widget_); }
    QAccessible::Role role() const override { return toolkit_->role(); }
    QAccessible::State state() const override { return toolkit_->state(); }
    QColor foregroundColor() const override { return toolkit_->foregroundColor(); }
    QColor backgroundColor() const override { return toolkit_->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override { return toolkit_->interface_cast(type); }
    void virtual_hook(int id, void *data) override { toolkit_->virtual_hook(id, data); }

private:
    QPointer<QWidget> widget_;
    QAccessibleInterface *toolkit_;
    QAccessible::Id toolkitId_;
};

// Whether the widget may be drawn through the scaled view: it lies inside
// one of the program's windows or controls, or has no parent yet (a control
// makes its toolkit widget first and takes it in after, and the interface
// is made once and kept). Elsewhere (a dialog of the toolkit's own on the
// host screen) the toolkit's box is already right.
bool mayBeScaled(QWidget *w)
{
    if (!w->parentWidget())
        return true;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<Form *>(p) || qobject_cast<Control *>(p))
            return true;
    }
    return false;
}

bool askingToolkit = false;

QAccessibleInterface *hostPixelsBox(const QString &className, QObject *object)
{
    // Asked once per class up the hierarchy: answered at the object's own
    // class, so any later answer for a toolkit class is not taken over.
    if (askingToolkit || !object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (qobject_cast<Form *>(w) || qobject_cast<Control *>(w))
        return new HostPixelsBox(w);
    if (!mayBeScaled(w))
        return nullptr;
    // The toolkit's own interface, made by its factories (this one stands
    // aside meanwhile), then wrapped.
    askingToolkit = true;
    QAccessibleInterface *toolkit = QAccessible::queryAccessibleInterface(w);
    askingToolkit = false;
    return toolkit ? new ScaledToolkitBox(w, toolkit) : nullptr;
}

} // namespace

void installAccessibleBoxes()
{
    // The toolkit keeps its list of factories for the whole process; taking
    // this one out first keeps it there once however many desktops are made.
    QAccessible::removeFactory(hostPixelsBox);
    QAccessible::installFactory(hostPixelsBox);
}

} // namespace platform
