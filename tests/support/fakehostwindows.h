#pragma once
// Other programs' windows for tests: a list the test opens and closes
// windows in, the close requests it received, and how often it was listed.

#include "platform/windows/hostwindows.h"

#include <QStringList>

namespace testing_support {

class FakeHostWindows final : public platform::HostWindows {
public:
    QString reason; // set: no window list here
    QVector<platform::HostWindow> windows;
    QVector<quint64> asked;
    int listings = 0;

    quint64 open(const QString &title)
    {
        windows.append({++lastid_, title});
        return lastid_;
    }
    // The titles of the windows asked to close, in order.
    QStringList askedTitles() const
    {
        QStringList out;
        for (quint64 id : asked)
            for (const platform::HostWindow &w : windows)
                if (w.id == id)
                    out << w.title;
        return out;
    }

    QString unavailableReason() const override { return reason; }
    QVector<platform::HostWindow> list() override
    {
        ++listings;
        return windows;
    }
    bool requestClose(quint64 id) override
    {
        asked << id;
        return true;
    }

private:
    quint64 lastid_ = 0x400000;
};

} // namespace testing_support
