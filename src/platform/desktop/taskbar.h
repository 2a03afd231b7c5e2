#pragma once
// The taskbar of the virtual screen: one button per visible or minimised
// window of the program (pressed for the active one; a click activates the
// window or restores a minimised one) and a
// tray of small icons that other services add (the mascot's show / hide).

#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class QToolButton;

namespace platform {

class WindowManager;

enum class TaskbarEdge { Left = 0, Top = 1, Right = 2, Bottom = 3 }; // ABE_* numbers

class Taskbar final : public QWidget {
    Q_OBJECT
public:
    Taskbar(QWidget *screen, WindowManager *wm);
    void setEdge(TaskbarEdge e);
    TaskbarEdge edge() const { return edge_; }

    int addTrayIcon(const QPixmap &icon, const QString &toolTip, std::function<void()> onClick,
                    std::function<void()> onRightClick);
    void setTrayIcon(int id, const QPixmap &icon, const QString &toolTip);
    void removeTrayIcon(int id);
    int trayIconCount() const { return int(tray_.size()); }
    // The tray icon's button (objectName "tray<id>"), for tests.
    QToolButton *trayButton(int id) const;

    void refresh();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TrayIcon {
        int id;
        QToolButton *button;
        std::function<void()> onClick, onRightClick;
    };
    void layoutItems();
    bool horizontal() const { return edge_ == TaskbarEdge::Top || edge_ == TaskbarEdge::Bottom; }

    WindowManager *wm_;
    TaskbarEdge edge_ = TaskbarEdge::Bottom;
    QVector<QToolButton *> windowButtons_;
    QVector<TrayIcon> tray_;
    int nextTrayId_ = 1;
};

} // namespace platform
