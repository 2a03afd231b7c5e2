/*
 * Works out how large the host window shows the virtual screen, and keeps the window's scale,
 * place and full-screen flag from one run to the next. forMonitor sets the fit from the monitor's
 * available area. initial, larger and smaller each build a candidate scale and pass it through
 * usable, which rounds it and clamps it below the fit. HostState stores its values as DWORD
 * numbers under the desktop key of the machine hive, and reads them back through
 * readDesktopNumber.
 */
#include "platform/desktop/hostscale.h"

#include "platform/store/settingsstore.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QString &desktopKey()
{
    // Built once, on the first call.
    static const QString key = platformKey(QStringLiteral("Desktop"));
    return key;
}

// Scales are kept in whole hundredths, so what is stored reads back the same.
double hundredths(double s) { return std::floor(s * 100.0 + 1e-6) / 100.0; }

} // namespace

std::optional<int> readDesktopNumber(const SettingsStore *store, const QString &name)
{
    if (!store)
        return std::nullopt;
    // A DWORD wins; a string is tried only when no DWORD is there, and surrounding spaces are
    // accepted, so " 150 " reads as 150.
    if (auto v = store->readDword(Hive::Machine, desktopKey(), name))
        return int(*v);
    if (auto s = store->readString(Hive::Machine, desktopKey(), name)) {
        bool ok = false;
        const int n = s->trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

HostScale HostScale::forMonitor(const QRect &available, QSize screen, bool wholeOnly)
{
    HostScale h;
    h.wholeOnly = wholeOnly;
    if (available.isEmpty() || screen.isEmpty())
        return h;
    // Example: available 1920x1040 for an 800x600 screen gives min(2.4, 1000/600) = 1.666…, stored
    // as 1.66.
    const int frame = available.size() == screen ? 0 : 40;
    h.fit = hundredths(std::min(double(available.width()) / screen.width(),
                                double(available.height() - frame) / screen.height()));
    return h;
}

double HostScale::usable(double s) const
{
    if (wholeOnly) {
        // With fit 1.66 the top is 1, so every asked scale becomes 1. The max keeps the clamp's
        // upper bound from dropping below its lower one when the fit is under 1; the same holds
        // below for kSmallest.
        const double top = std::max(1.0, std::floor(fit + 1e-6));
        return std::clamp(std::floor(s + 1e-6), 1.0, top);
    }
    const double top = std::max(kSmallest, fit);
    return std::clamp(hundredths(s), kSmallest, top);
}

double HostScale::initial(double remembered, int asked) const
{
    // A remembered scale outranks the asked one.
    if (remembered > 0)
        return usable(remembered);
    return usable(asked > 0 ? double(asked) : fit);
}

double HostScale::larger(double current) const
{
    if (wholeOnly)
        return usable(std::floor(current + 1e-6) + 1);
    // Example: 1.3 gives floor(5.2)+1 = 6 steps, so 1.5. At the top, 1.66 asks for 1.75 and is
    // clamped back to 1.66.
    return usable((std::floor(current / kStep + 1e-6) + 1) * kStep);
}

double HostScale::smaller(double current) const
{
    if (wholeOnly)
        return usable(std::ceil(current - 1e-6) - 1);
    // Example: 1.3 gives ceil(5.2)-1 = 5 steps, so 1.25.
    return usable((std::ceil(current / kStep - 1e-6) - 1) * kStep);
}

HostState HostState::read(const SettingsStore *store)
{
    HostState h;
    // Percentages from 10 to 1600 are taken, so 150 reads as 1.5. Anything else leaves scale at 0,
    // which means none remembered.
    if (auto p = readDesktopNumber(store, QStringLiteral("HostScalePercent")); p && *p >= 10 && *p <= 1600)
        h.scale = *p / 100.0;
    const auto left = readDesktopNumber(store, QStringLiteral("HostLeft"));
    const auto top = readDesktopNumber(store, QStringLiteral("HostTop"));
    // A place is kept only when both coordinates are stored.
    if (left && top)
        h.place = QPoint(*left, *top);
    // A missing value counts as not full screen.
    h.fullScreen = readDesktopNumber(store, QStringLiteral("HostFullScreen")).value_or(0) != 0;
    return h;
}

void HostState::write(SettingsStore *store) const
{
    if (!store)
        return;
    // A scale of 0 writes nothing, so a percentage stored earlier stays. lround turns 1.66 into
    // 166.
    if (scale > 0)
        store->writeDword(Hive::Machine, desktopKey(), QStringLiteral("HostScalePercent"),
                          std::uint32_t(std::lround(scale * 100)));
    if (place) {
        // Negative places (a monitor left of or above the first) wrap as the
        // registry's DWORDs do and read back signed.
        store->writeDword(Hive::Machine, desktopKey(), QStringLiteral("HostLeft"), std::uint32_t(place->x()));
        store->writeDword(Hive::Machine, desktopKey(), QStringLiteral("HostTop"), std::uint32_t(place->y()));
    }
    store->writeDword(Hive::Machine, desktopKey(), QStringLiteral("HostFullScreen"), fullScreen ? 1 : 0);
}

} // namespace platform
