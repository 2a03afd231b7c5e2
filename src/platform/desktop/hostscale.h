#pragma once
// How large the host window shows the virtual screen: the scale that fits a
// monitor, the steps Ctrl+plus and Ctrl+minus take, and the host window's
// state kept from one run to the next.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

class SettingsStore;

// A number under the desktop's settings key: a DWORD, or a REG_SZ holding one.
std::optional<int> readDesktopNumber(const SettingsStore *store, const QString &name);

struct HostScale {
    // Whole-number scales only (pixel for pixel), or any scale drawn smoothly.
    bool wholeOnly = false;
    // The largest scale at which the host fits the monitor's available area.
    double fit = 1.0;

    static constexpr double kSmallest = 0.5;
    static constexpr double kStep = 0.25;

    // Leaves room for a window manager's frame unless the available area is
    // exactly the screen (a monitor given over to the program).
    static HostScale forMonitor(const QRect &available, QSize screen, bool wholeOnly);

    // The scale to open at: the remembered one, else the asked one (0: the
    // largest that fits), never above the fit.
    double initial(double remembered, int asked) const;
    // One step up or down from `current`; the same scale at either end.
    double larger(double current) const;
    double smaller(double current) const;

private:
    double usable(double s) const;
};

// The host window as the person left it.
struct HostState {
    double scale = 0;              // 0: none remembered
    std::optional<QPoint> place;   // the window's top left (frame included)
    bool fullScreen = false;

    static HostState read(const SettingsStore *store);
    void write(SettingsStore *store) const;
};

} // namespace platform
