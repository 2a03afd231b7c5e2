#include "support/heapinuse.h"
#include "support/menufixture.h"

#include "dressing/about/frmabout.h"
#include "dressing/browser/frmbrowser.h"
#include "menu/frmstart.h"
#include "platform/core/heap.h"
#include "platform/forms/controls.h"
#include "platform/forms/htmlview.h"
#include "platform/forms/timer.h"
#include "shell/medianames.h"
#include "shell/modsecurity.h"
#include "shell/runstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPixmapCache>
#include <QTextBrowser>

using namespace dressing;
using namespace menu;

using namespace testing_support;
using shell::WindowId;

namespace {

class AboutTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        putFile(media::files::helpPage(), QByteArrayLiteral("<html><body><h1>Help for parents</h1></body></html>"));
    }
    frmaboutForm &open()
    {
        openFromMenu(frmaboutForm::windowid);
        return static_cast<frmaboutForm &>(shell::window(frmaboutForm::windowid));
    }
    QWidget *need(const char *name) { return driver->need(QString::fromLatin1(name)); }
    bool seen(const char *name)
    {
        QWidget *w = shell::window(frmaboutForm::windowid).findChild<QWidget *>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
};

TEST_F(AboutTest, VersionIsWrittenAsOnTheSplash)
{
    EXPECT_EQ(frmaboutForm::versiontext(2, 1, 1), QStringLiteral("Version  2. 1. 1."));
    EXPECT_EQ(frmaboutForm::copyrighttext().count(QChar(13)), 4);
    open();
    EXPECT_EQ(qobject_cast<platform::Label *>(need("lblVersion"))->caption(), QStringLiteral("Version  2. 1. 1."));
}

// Help opens the local help page in the middle; a second click gives the
// window its first look back, button included.
TEST_F(AboutTest, HelpTwiceReturnsToTheFirstLook)
{
    open();
    auto *help = qobject_cast<platform::CommandButton *>(need("Cmdhelp"));
    const QPoint home = help->pos();
    EXPECT_EQ(home, QPoint(336, 200));

    driver->click(help);
    EXPECT_EQ(help->caption(), QStringLiteral("Go Back"));
    EXPECT_EQ(help->pos(), QPoint(280, 40));
    EXPECT_TRUE(seen("WebBrowser1"));
    auto *view = qobject_cast<platform::HtmlView *>(need("WebBrowser1"));
    EXPECT_TRUE(view->browser()->toPlainText().contains(QStringLiteral("Help for parents")));
    for (const char *name : {"cmdOK", "cmdSysInfo", "Command1", "lblVersion", "lblCopyright"})
        EXPECT_FALSE(seen(name)) << name;

    driver->click(help);
    EXPECT_EQ(help->caption(), QStringLiteral("Help"));
    EXPECT_EQ(help->pos(), home);
    EXPECT_FALSE(seen("WebBrowser1"));
    for (const char *name : {"cmdOK", "cmdSysInfo", "Command1", "lblVersion", "lblCopyright"})
        EXPECT_TRUE(seen(name)) << name;
}

TEST_F(AboutTest, WithoutASystemInformationToolTheMessageShowsAndTheWindowStays)
{
    auto &about = open();
    driver->click(QStringLiteral("cmdSysInfo"));
    ASSERT_EQ(messageBox.shown.size(), 1);
    EXPECT_EQ(messageBox.shown[0].text, QString::fromLatin1(frmaboutForm::kNoSysInfo));
    EXPECT_TRUE(about.isVisible());
}

// A stored tool that cannot start (no shell interprets the line) is the
// same as none.
TEST_F(AboutTest, AStoredToolThatCannotStartShowsTheMessage)
{
    writeregistry(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                  QStringLiteral("PATH"), QStringLiteral("/nonexistent/msinfo; touch /tmp/zorbelle-never"));
    open();
    driver->click(QStringLiteral("cmdSysInfo"));
    EXPECT_EQ(messageBox.shown.size(), 1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/zorbelle-never")));
}

// OK is the window's default and cancel button: Enter and Escape press it.
TEST_F(AboutTest, EnterAndEscapePressOk)
{
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        auto &about = open();
        shell::run().Tmrmusic->setEnabled(false);
        driver->key(key, key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
        EXPECT_FALSE(about.isLoaded()) << key;
        EXPECT_TRUE(shell::window(shell::mainmenuwindow).isVisible()) << key;
        EXPECT_TRUE(shell::run().Tmrmusic->enabled()) << key;
    }
}

TEST_F(AboutTest, OkReturnsToTheMainMenuWithItsMusic)
{
    auto &about = open();
    shell::run().Tmrmusic->setEnabled(false);
    driver->click(QStringLiteral("cmdOK"));
    EXPECT_FALSE(about.isLoaded());
    EXPECT_TRUE(frmstart().isVisible());
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());
    EXPECT_EQ(frmstart().lostfocuscount, 1);
}

TEST_F(AboutTest, TheWebPageButtonHidesTheAboutWindow)
{
    auto &about = open();
    driver->click(QStringLiteral("Command1"));
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(shell::window(frmbrowserForm::windowid).isVisible());
    shell::window(frmbrowserForm::windowid).unload();
    EXPECT_TRUE(about.isVisible());
}

// A morning opens the window again and again. Every visit makes new
// controls, and the style keeps its drawings of their buttons, scroll bars
// and frames under the controls' own palettes, new each visit: some 75 KB
// a visit here, kept until the toolkit's 10 MB cache is full. Once the
// housekeeping an unload sets going has run, they are gone; what stays is
// the toolkit's index of the dropped drawings' names, a few KB a visit.
TEST_F(AboutTest, VisitsLeaveTheHeapWhereItWas)
{
    if (testing_support::heapInUseBytes() < 0)
        GTEST_SKIP() << "the allocator's figures are not glibc's";
    const auto visit = [this] {
        auto &about = open();
        about.grab();
        driver->click(QStringLiteral("Cmdhelp"));
        about.grab();
        driver->click(QStringLiteral("Cmdhelp"));
        about.grab();
        driver->click(QStringLiteral("cmdOK"));
        FormDriver::settle();
    };
    // The first visits fill what is made once (fonts, the page's styles).
    for (int i = 0; i < 3; ++i)
        visit();
    platform::dropCachedDrawings();
    const long long before = testing_support::heapInUseBytes();

    constexpr int kVisits = 20;
    for (int i = 0; i < kVisits; ++i)
        visit();
    // The housekeeping runs on a timer of its own (as after every unload);
    // a drawing put in the cache meanwhile goes with the rest.
    const QString mark = QStringLiteral("about-test-mark");
    {
        QPixmap kept(8, 8);
        kept.fill(Qt::red);
        QPixmapCache::insert(mark, kept);
    }
    platform::giveBackFreePagesSoon();
    QPixmap found;
    QElapsedTimer waited;
    waited.start();
    while (QPixmapCache::find(mark, &found) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_FALSE(QPixmapCache::find(mark, &found)) << "no housekeeping after the unloads";

    const long long grown = testing_support::heapInUseBytes() - before;
    EXPECT_LT(grown, kVisits * 10 * 1024) << grown / kVisits << " bytes a visit";
}

} // namespace
