// The spared-titles file: read as the main menu reads it, then the closing
// of other programs run against a list of windows some of which it spares.
#include "fuzzsupport.h"
#include "platform/windows/hostwindows.h"
#include "shell/moddestroy.h"
#include "shell/runstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

class Windows final : public platform::HostWindows {
public:
    QVector<platform::HostWindow> windows;
    QSet<quint64> asked;
    int listings = 0;

    QString unavailableReason() const override { return {}; }
    QVector<platform::HostWindow> list() override
    {
        ++listings;
        return windows;
    }
    bool requestClose(quint64 id) override
    {
        FUZZ_CHECK(!asked.contains(id)); // each window is asked once
        asked.insert(id);
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    qputenv("XDG_DATA_HOME", fuzzsupport::scratchDir().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = shell::sparedtitlesfile();
    FUZZ_CHECK(file.startsWith(fuzzsupport::scratchDir()));
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(fuzzsupport::bytesOf(data, size));
    f.close();

    const std::optional<QStringList> lines = shell::readsparedtitles();
    FUZZ_CHECK(lines.has_value());

    // The first lines' titles are open and spared; others are not.
    Windows windows;
    quint64 id = 0;
    for (const QString &line : lines->mid(0, 4))
        windows.windows.append({++id, line});
    windows.windows.append({++id, QStringLiteral("Calculator")});
    windows.windows.append({++id, QString()});
    platform::installHostWindows(&windows);
    // Each input starts a fresh program: no window was asked before.
    shell::run().askedtoclose.clear();
    const shell::Closing closing = shell::closeotherprograms();
    platform::installHostWindows(nullptr);
    FUZZ_CHECK(closing == shell::Closing::Asked);
    // Titles are compared as the file holds them: a line break is a blank.
    const auto lineform = [](QString t) {
        return t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    // One pass: every titled window the file does not spare is asked, all
    // of them when the file spares nothing.
    for (const platform::HostWindow &w : windows.windows)
        FUZZ_CHECK(windows.asked.contains(w.id) == (!w.title.isEmpty() && !lines->contains(lineform(w.title))));
    return 0;
}
