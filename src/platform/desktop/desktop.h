#pragma once
// The program's own desktop: one host window holding a virtual screen
// (800 x 600 unless set otherwise) on which every window of the program is
// a child widget placed in virtual-screen pixels, a taskbar on one edge with
// a tray, and the window manager (platform/forms/windowmanager.h).
//
// The host shows the screen at the largest scale that fits the monitor's
// available area, drawn smoothly at any scale (or, with the Scale setting,
// at whole-number scales only, pixel for pixel); Ctrl+plus and Ctrl+minus
// change it in steps, F11 toggles full screen, scaled to fit with the aspect
// kept and black bars. The scale, the host's place and the full-screen state
// are kept for the next start. The program never sees the scale. At scale 1
// the screen is a plain child of the host at its top left, untransformed,
// so screen coordinates of a host placed at 0,0 (Xvfb without a window
// manager) are virtual-screen coordinates; other scales show the same widget
// tree through a QGraphicsView proxy, drawn from a host-size picture in
// which only the screen's changed rectangles are scaled again (scaledview.h).
//
// Settings (machine hive, key platformKey("Desktop")); numbers are REG_DWORD
// (a REG_SZ holding a number is accepted too), the edge is REG_SZ:
//   ScreenWidth, ScreenHeight   virtual screen in pixels (default 800 x 600)
//   TaskbarEdge                 "bottom" (default), "top", "left" or "right"
//   TaskbarThickness            pixels (default 30)
//   Scale                       0 = any scale, the largest that fits (default);
//                               N = whole-number scales only, N at first
// Written by the desktop (hostscale.h):
//   HostScalePercent            the scale last chosen, in hundredths
//   HostLeft, HostTop           the host window's place (signed)
//   HostFullScreen              1 when the program last ran full screen

#include "platform/desktop/hostscale.h"
#include "platform/desktop/taskbar.h"
#include "platform/forms/formscreen.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QGraphicsScene;
class QWidget;

namespace platform {

class ScaledView;
class ScreenProxy;
class SettingsStore;

struct DesktopSettings {
    QSize screen{800, 600};
    TaskbarEdge taskbarEdge = TaskbarEdge::Bottom;
    int taskbarThickness = 30;
    int scale = 0;

    // Reads the settings; absent or unusable values keep the defaults.
    static DesktopSettings read(const SettingsStore *store);
};

class Desktop final : public QObject, public FormScreen {
    Q_OBJECT
public:
    explicit Desktop(SettingsStore *store = nullptr);
    explicit Desktop(const DesktopSettings &settings);
    ~Desktop() override;

    QWidget *host() const { return host_; }
    QWidget *screen() const override { return screen_; }
    WindowManager &windows() override { return *wm_; }
    Taskbar *taskbar() const { return taskbar_; }

    // The screen as the program sees it.
    QSize screenSize() const { return settings_.screen; }
    QSize screenSizeTwips() const;
    TaskbarEdge taskbarEdge() const { return settings_.taskbarEdge; }
    int taskbarThickness() const { return settings_.taskbarThickness; }
    // The taskbar's rectangle in screen pixels (as the app-bar query gives it).
    QRect taskbarRect() const;
    // The screen less the taskbar.
    QRect workArea() const override;

    // Tray icons; the callbacks run on a left or right click.
    int addTrayIcon(const QPixmap &icon, const QString &toolTip, std::function<void()> onClick,
                    std::function<void()> onRightClick = {});
    void setTrayIcon(int id, const QPixmap &icon, const QString &toolTip);
    void removeTrayIcon(int id);

    // Shows the host window as it was left (scale, place, full screen), or
    // at the largest scale that fits, at the top left of the monitor.
    void showHost();
    double scale() const { return scale_; }
    // One scale step up or down (Ctrl+plus, Ctrl+minus); not in full screen.
    void zoomIn();
    void zoomOut();
    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!fullScreen_); }
    // Writes the host's scale, place and full-screen state to the store.
    void saveHostState();
    // Keeps the stacking rules after an overlay widget was added or shown.
    void restack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    HostScale hostScale() const;
    void applyScale(double scale);
    // Gives the host the size of the screen at the scale, kept on its monitor.
    void sizeHost(double scale);
    void placeScaledView();
    void hostMoved();

    DesktopSettings settings_;
    SettingsStore *store_ = nullptr;
    HostState remembered_;
    int saveTimer_ = 0;
    QWidget *host_ = nullptr;
    QWidget *screen_ = nullptr;
    Taskbar *taskbar_ = nullptr;
    WindowManager *wm_ = nullptr;
    ScaledView *view_ = nullptr;
    QGraphicsScene *scene_ = nullptr;
    ScreenProxy *proxy_ = nullptr;
    double scale_ = 1.0;
    bool fullScreen_ = false;
};

} // namespace platform
