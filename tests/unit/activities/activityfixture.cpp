#include "activityfixture.h"

#include "platform/desktop/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/frmstart.h"
#include "shell/mediaroot.h"
#include "shell/modvariables.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>

namespace testing_support {

ActivityFixture::ActivityFixture(QSize screen) : AppFixture(screen), screen_(screen) {}

void ActivityFixture::SetUp()
{
    AppFixture::SetUp();
    // The driver needs the desktop shown at scale 1.
    desktop.reset();
    platform::DesktopSettings ds;
    ds.screen = screen_;
    ds.scale = 1;
    desktop = std::make_unique<platform::Desktop>(ds);
    auto &s = platform::services();
    s.desktop = desktop.get();
    s.agent = &agent;
    s.sound = &sound;
    desktop->showHost();
    QApplication::setActiveWindow(desktop->host());
    driver = std::make_unique<FormDriver>(*desktop, &clock);
    FormDriver::settle();
    registerCdDrive();
    putMarker();
    mediaroot = QStringLiteral("D:\\");
}

void ActivityFixture::TearDown()
{
    driver.reset();
    AppFixture::TearDown();
}

void ActivityFixture::openMainMenu(const MenuGeometry &g)
{
    auto &m = frmstart();
    m.load();
    m.moveTwips(0, 0, g.width, g.height);
    m.mywid = g.mywid;
    m.myhi = g.myhi;
    m.myscreen = platform::vbBool(g.myscreen);
    m.myfullscreen = platform::vbBool(g.fullscreen);
    m.mystandardtaskbar = platform::vbBool(g.standardtaskbar);
    m.myrelativeposition = g.relativeposition;
    m.taskbarwidth = g.taskbarwidth;
    m.taskbarheight = g.taskbarheight;
    m.myvoice = platform::vbTrue;
    winleft = 0;
    wintop = 0;
    winwidth = platform::VbInt(g.width);
    winheight = platform::VbInt(g.height);
    fontname = QStringLiteral("Arial");
    fontmean = 1.0f;
    fontbold = platform::vbTrue;
    m.show();
    FormDriver::settle();
    agent.clearCalls();
    sound.clear();
}

void ActivityFixture::leaveMainMenuFor(platform::Form &window)
{
    frmstart().leavefor(window);
    FormDriver::settle();
}

void ActivityFixture::putPicture(const QString &relative, QColor colour, QSize size)
{
    QImage img(size, QImage::Format_RGB888);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    putFile(relative, bytes);
}

} // namespace testing_support
