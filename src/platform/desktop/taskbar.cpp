/*
 * The bar inside the virtual screen holds two groups of tool buttons. One group has a button per
 * form that the window manager lists for the taskbar; refresh rebuilds it on every windowsChanged.
 * The other holds tray icons, added and removed by id. layoutItems lays tray buttons from the far
 * end and window buttons from the start, and runs after every change of edge, size, tray or forms.
 * Tray clicks reach their callbacks through the event filter. A window button's click acts on the
 * form held in its "form" property.
 */
#include "platform/desktop/taskbar.h"

#include "platform/forms/form.h"
#include "platform/forms/windowmanager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVariant>

namespace platform {

Taskbar::Taskbar(QWidget *screen, WindowManager *wm) : QWidget(screen), wm_(wm)
{
    setObjectName(QStringLiteral("Taskbar"));
    setAccessibleName(QStringLiteral("Taskbar"));
    connect(wm, &WindowManager::windowsChanged, this, &Taskbar::refresh);
}

void Taskbar::setEdge(TaskbarEdge e)
{
    edge_ = e;
    layoutItems();
}

int Taskbar::addTrayIcon(const QPixmap &icon, const QString &toolTip, std::function<void()> onClick,
                         std::function<void()> onRightClick)
{
    // Ids start at 1 and only grow, so an id that was removed is never handed out again.
    const int id = nextTrayId_++;
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("tray%1").arg(id));
    b->setAccessibleName(toolTip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Tray clicks are picked up here on release, not through clicked.
    b->installEventFilter(this);
    tray_.append({id, b, std::move(onClick), std::move(onRightClick)});
    setTrayIcon(id, icon, toolTip);
    b->show();
    layoutItems();
    return id;
}

void Taskbar::setTrayIcon(int id, const QPixmap &icon, const QString &toolTip)
{
    // An unknown id changes nothing.
    for (TrayIcon &t : tray_)
        if (t.id == id) {
            t.button->setIcon(QIcon(icon));
            t.button->setToolTip(toolTip);
            t.button->setAccessibleName(toolTip);
        }
}

void Taskbar::removeTrayIcon(int id)
{
    for (int i = 0; i < tray_.size(); ++i)
        if (tray_[i].id == id) {
            // deleteLater lets a callback that runs from this button's own release remove the
            // icon, while hide takes it off the bar at once.
            tray_[i].button->deleteLater();
            tray_[i].button->hide();
            tray_.removeAt(i);
            break;
        }
    layoutItems();
}

QToolButton *Taskbar::trayButton(int id) const
{
    for (const TrayIcon &t : tray_)
        if (t.id == id)
            return t.button;
    return nullptr;
}

bool Taskbar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *me = static_cast<QMouseEvent *>(event);
    for (const TrayIcon &t : tray_)
        if (t.button == watched && t.button->rect().contains(me->position().toPoint())) {
            // Any button other than the right one runs onClick.
            auto h = me->button() == Qt::RightButton ? t.onRightClick : t.onClick;
            if (h)
                h();
            return false;
        }
    return false;
}

void Taskbar::refresh()
{
    QList<Form *> forms = wm_->taskbarForms();
    forms.removeIf([](Form *f) { return !f->showInTaskbar(); });
    // Buttons are reused by position; surplus ones go from the end, and the loop below gives each
    // remaining one its form.
    while (windowButtons_.size() > forms.size()) {
        // Later: the change may come from a click on this very button.
        QToolButton *b = windowButtons_.takeLast();
        b->hide();
        b->deleteLater();
    }
    while (windowButtons_.size() < forms.size()) {
        auto *b = new QToolButton(this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->show();
        windowButtons_.append(b);
        // The form is read from the property at click time, so a reused button acts on the form it
        // shows now.
        connect(b, &QToolButton::clicked, this, [this, b] {
            auto *f = qobject_cast<Form *>(b->property("form").value<QObject *>());
            if (!f)
                return;
            if (f->isMinimizedToTaskbar())
                f->restoreFromTaskbar();
            else
                wm_->activate(f);
        });
    }
    for (int i = 0; i < forms.size(); ++i) {
        QToolButton *b = windowButtons_[i];
        b->setText(forms[i]->caption().trimmed());
        b->setIcon(QIcon(forms[i]->icon()));
        b->setObjectName(QStringLiteral("task_") + forms[i]->name());
        b->setAccessibleName(forms[i]->caption().trimmed());
        b->setChecked(forms[i] == wm_->active());
        b->setProperty("form", QVariant::fromValue<QObject *>(forms[i]));
    }
    layoutItems();
}

void Taskbar::layoutItems()
{
    const int thick = horizontal() ? height() : width();
    // Icons are the bar's thickness less 6, kept between 8 and 24. A 30-pixel bar gives 24, a
    // 20-pixel bar 14.
    const int iconSide = std::max(8, std::min(thick - 6, 24));
    // Tray at the far end, window buttons from the start.
    int end = horizontal() ? width() - 4 : height() - 4;
    // Laid from the last icon backwards, 2 pixels apart, so the icons run in the order they were
    // added.
    for (int i = int(tray_.size()) - 1; i >= 0; --i) {
        QToolButton *b = tray_[i].button;
        b->setIconSize(QSize(iconSide - 4, iconSide - 4));
        end -= iconSide;
        b->setGeometry(horizontal() ? QRect(end, (thick - iconSide) / 2, iconSide, iconSide)
                                    : QRect((thick - iconSide) / 2, end, iconSide, iconSide));
        end -= 2;
    }
    int pos = 4;
    const int room = std::max(0, end - 8 - pos);
    const int n = int(windowButtons_.size());
    // Example: an 800-wide, 30-high bar with two tray icons has end 744 and room 732. Three
    // buttons would get 244 each, capped at 160, and are drawn 158 by 24.
    const int length = n == 0 ? 0 : std::min(horizontal() ? 160 : thick * 2, room / std::max(1, n));
    for (QToolButton *b : windowButtons_) {
        b->setIconSize(QSize(iconSide - 8, iconSide - 8));
        b->setGeometry(horizontal() ? QRect(pos, 3, std::max(0, length - 2), std::max(0, thick - 6))
                                    : QRect(3, pos, std::max(0, thick - 6), std::max(0, length - 2)));
        // Upright bars show icons only.
        b->setToolButtonStyle(horizontal() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        pos += length;
    }
}

void Taskbar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutItems();
}

void Taskbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A grey bar with one line on the side facing the rest of the screen: white for bottom and
    // right bars, darker grey for top and left.
    p.fillRect(rect(), QColor(192, 192, 192));
    p.setPen(Qt::white);
    switch (edge_) {
    case TaskbarEdge::Bottom: p.drawLine(0, 0, width(), 0); break;
    case TaskbarEdge::Top: p.setPen(QColor(128, 128, 128)); p.drawLine(0, height() - 1, width(), height() - 1); break;
    case TaskbarEdge::Left: p.setPen(QColor(128, 128, 128)); p.drawLine(width() - 1, 0, width() - 1, height()); break;
    case TaskbarEdge::Right: p.drawLine(0, 0, 0, height()); break;
    }
}

} // namespace platform
