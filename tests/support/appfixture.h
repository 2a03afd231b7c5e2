#pragma once
// A whole program's platform on fakes and virtual time, for window tests:
// a virtual desktop (offscreen), an in-memory settings store and progress
// log, a temporary folder registered as CD-ROM drive D, and fakes of the
// message box and the end of the program. Each test starts a fresh run: the windows made
// by the previous test are destroyed, the run state is new and the
// program's window table is installed.

#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/drives/systemdrives.h"
#include "support/fakes.h"
#include "support/formdriver.h"
#include "support/memoryprogresslog.h"
#include "support/memorystore.h"
#include "support/virtualscheduler.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class AppFixture : public ::testing::Test {
protected:
    explicit AppFixture(QSize screen = QSize(800, 600));
    // A desktop of another shape (taskbar edge and thickness).
    explicit AppFixture(const platform::DesktopSettings &desktopSettings);
    void SetUp() override;
    void TearDown() override;

    // Registers the temporary folder as CD-ROM drive D (or another letter).
    void registerCdDrive(QChar letter = QLatin1Char('D'));
    // Writes the marker file of the media tree into the drive folder.
    void putMarker();
    // Writes a file of the tree (program path relative to the drive root,
    // backslashes) with the given bytes.
    void putFile(const QString &relative, const QByteArray &bytes = QByteArray("x"));
    QString cdFolder() const { return cd_.path(); }
    // Window tests that click and type: the desktop again at scale 1, its
    // host shown and active, a driver for it, and the media drive D with
    // its marker as the media root.
    void driveDesktop();

    VirtualScheduler clock;
    platform::SeededRandom random{20261213};
    FakeMessageBox messageBox;
    FakeAppControl app;
    MemoryStore store;
    MemoryProgressLog progress;
    std::unique_ptr<platform::SystemDrives> drives;
    std::unique_ptr<platform::Desktop> desktop;
    std::unique_ptr<FormDriver> driver;

private:
    platform::DesktopSettings desktopSettings_;
    QTemporaryDir cd_;
};

} // namespace testing_support
