/*
 * SetUp installs the fakes as platform services, then creates the desktop and hooks it in, resets
 * the run state and installs the window table. TearDown takes these down in reverse, so nothing
 * outlives what it points to.
 */
#include "support/appfixture.h"

#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "app/programwindows.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

AppFixture::AppFixture(QSize screen) { desktopSettings_.screen = screen; }

AppFixture::AppFixture(const platform::DesktopSettings &desktopSettings) : desktopSettings_(desktopSettings) {}

void AppFixture::SetUp()
{
    // Drives read their map from the in-memory store; the mount folder does not exist, so no real
    // mount is seen.
    drives = std::make_unique<platform::SystemDrives>(store, QStringLiteral("/nonexistent/mounts"));
    platform::Services s;
    s.scheduler = &clock;
    s.random = &random;
    s.messageBox = &messageBox;
    s.app = &app;
    s.store = &store;
    s.drives = drives.get();
    s.progress = &progress;
    platform::installServices(s);
    desktop = std::make_unique<platform::Desktop>(desktopSettings_);
    // The desktop is made after installServices, so it is hooked into the installed services
    // afterwards.
    platform::services().desktop = desktop.get();
    platform::services().screen = desktop.get();
    shell::resetrun();
    app::installprogramwindows();
}

void AppFixture::driveDesktop()
{
    desktop.reset();
    platform::DesktopSettings ds = desktopSettings_;
    ds.scale = 1;
    desktop = std::make_unique<platform::Desktop>(ds);
    platform::services().desktop = desktop.get();
    platform::services().screen = desktop.get();
    desktop->showHost();
    QApplication::setActiveWindow(desktop->host());
    driver = std::make_unique<FormDriver>(*desktop, &clock);
    FormDriver::settle();
    registerCdDrive();
    putMarker();
    shell::run().mediaroot = QStringLiteral("D:\\");
}

void AppFixture::TearDown()
{
    driver.reset();
    shell::destroywindows();
    desktop.reset();
    // Services are cleared before the drives they point at are destroyed.
    platform::installServices({});
    drives.reset();
}

void AppFixture::registerCdDrive(QChar letter)
{
    platform::DriveMap(store).set(letter, cd_.path(), platform::DriveType::CdRom);
}

void AppFixture::putFile(const QString &relative, const QByteArray &bytes)
{
    // "pics\a.bmp" becomes <cd folder>/pics/a.bmp.
    const QString path = cd_.path() + QLatin1Char('/') + QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // On failure, ASSERT_TRUE ends only this function, not the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void AppFixture::putMarker() { putFile(media::markerFile()); }

} // namespace testing_support
