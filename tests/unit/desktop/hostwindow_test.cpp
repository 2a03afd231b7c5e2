// The host window: the scale that fits a monitor, its steps, the state kept
// for the next start, and input reaching the program at a scale.
#include "support/formdriver.h"
#include "support/memorystore.h"
#include "support/paintedregions.h"
#include "../store/qtprint.h"

#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/hostscale.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace platform;
using testing_support::FormDriver;
using testing_support::MemoryStore;
using testing_support::PaintedRegions;
using testing_support::VirtualScheduler;

namespace {

// Each case gives the monitor's free area and whether only whole scales are allowed. It checks the
// scale the window opens at on an 800 x 600 screen when no scale is remembered or asked for, which
// is initial(0, 0).
TEST(HostScaleTest, TheLargestScaleThatFitsTheMonitor)
{
    const QSize screen(800, 600);
    const struct {
        QRect available;
        bool wholeOnly;
        double opens;
    } cases[] = {
        {{0, 0, 1920, 1080}, false, 1.73}, // room kept for a window frame
        {{0, 0, 1920, 1080}, true, 1.0},
        {{0, 0, 3840, 2160}, true, 3.0},
        {{0, 0, 1024, 768}, false, 1.21},
        {{0, 28, 1366, 740}, false, 1.16}, // a panel above
        {{0, 0, 800, 600}, false, 1.0},    // the monitor is the screen
        {{0, 0, 640, 480}, false, 0.73},
        {{0, 0, 640, 480}, true, 1.0}, // whole scales never go below 1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.available.width() << "x" << c.available.height()
                                        << (c.wholeOnly ? " whole" : ""));
        EXPECT_DOUBLE_EQ(HostScale::forMonitor(c.available, screen, c.wholeOnly).initial(0, 0), c.opens);
    }
}

TEST(HostScaleTest, StepsRememberedAndAskedScales)
{
    // The first field says whether only whole scales are allowed, and fit is the largest scale for
    // the monitor, here 1.73.
    const HostScale smooth{false, 1.73};
    double s = smooth.fit;
    QList<double> down, up;
    for (int i = 0; i < 6; ++i)
        down << (s = smooth.smaller(s));
    EXPECT_EQ(down, (QList<double>{1.5, 1.25, 1.0, 0.75, 0.5, 0.5}));
    // Stepping up retraces the quarters but stops at the fit, 1.73, which is not itself a quarter.
    for (int i = 0; i < 6; ++i)
        up << (s = smooth.larger(s));
    EXPECT_EQ(up, (QList<double>{0.75, 1.0, 1.25, 1.5, 1.73, 1.73}));

    const HostScale whole{true, 3.53};
    // Whole scales step by one. They never go below 1, and with a fit of 3.53 never above 3.
    EXPECT_EQ(whole.smaller(3), 2.0);
    EXPECT_EQ(whole.smaller(1), 1.0);
    EXPECT_EQ(whole.larger(2), 3.0);
    EXPECT_EQ(whole.larger(3), 3.0);

    // initial(remembered, asked) keeps a remembered scale that fits and cuts a larger one to the
    // fit. For whole scales the asked scale is used when none is remembered, but a remembered 1.75
    // wins and is rounded down to 1.
    EXPECT_EQ(smooth.initial(1.25, 0), 1.25) << "the remembered scale";
    EXPECT_EQ(smooth.initial(2.5, 0), 1.73) << "a remembered scale larger than this monitor";
    EXPECT_EQ(whole.initial(0, 2), 2.0) << "the asked whole scale";
    EXPECT_EQ(whole.initial(1.75, 2), 1.0) << "a remembered scale, made whole";
}

// A desktop on the offscreen monitor (800 x 600, so the largest scale that
// fits is 1) with its own store, on virtual time.
class HostWindow : public ::testing::Test {
protected:
    // Virtual time drives the desktop's timers, so delays are stepped through with advanceMs
    // instead of being waited out.
    VirtualScheduler clock;
    MemoryStore store;
    std::unique_ptr<Desktop> desktop;
    // The services in place before the test, put back in TearDown.
    Services previous = services();

    void SetUp() override { start(); }
    void TearDown() override
    {
        stop();
        installServices(previous);
    }
    void start()
    {
        // The first install clears desktop and screen, so the new Desktop is built without the
        // previous one. The second install makes the new Desktop both desktop and screen for the
        // code under test.
        Services s = previous;
        s.scheduler = &clock;
        s.store = &store;
        s.desktop = nullptr;
        s.screen = nullptr;
        installServices(s);
        // The desktop reads and writes its settings through this fixture's store, so a restart
        // sees what the last run saved.
        desktop = std::make_unique<Desktop>(&store);
        s.desktop = desktop.get();
        s.screen = desktop.get();
        installServices(s);
        desktop->showHost();
        FormDriver::settle();
    }
    void stop()
    {
        // Settling after the desktop is destroyed lets its teardown finish before a restart builds
        // a new one from the same store.
        desktop.reset();
        FormDriver::settle();
    }
    void restart()
    {
        stop();
        start();
    }
    void ctrl(int key)
    {
        // Sends the key with Control held, through a driver on this desktop and its virtual clock.
        FormDriver(*desktop, &clock).key(key, QString(), Qt::ControlModifier);
        FormDriver::settle();
    }
    std::optional<std::uint32_t> stored(const char *name) const
    {
        // Reads a DWORD under the platform's Desktop key; the result is empty when the value was
        // never written.
        return store.readDword(Hive::Machine, platformKey(QStringLiteral("Desktop")), QString::fromLatin1(name));
    }
    // A mouse event at a point of the host window (its own pixels).
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        // The event is sent to the host's native window, the way real input arrives, so the host's
        // own mapping onto the screen is exercised. The window and local positions are the same
        // point.
        QWindow *w = desktop->host()->windowHandle();
        ASSERT_NE(w, nullptr);
        QMouseEvent e(type, at, at, desktop->host()->mapToGlobal(at), Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(w, &e);
        FormDriver::settle();
    }
};

TEST_F(HostWindow, CtrlMinusAndPlusChangeTheScaleAndTheNextStartKeepsIt)
{
    // On the 800 x 600 offscreen monitor the fit is 1, so the host is exactly the screen's size.
    EXPECT_EQ(desktop->scale(), 1.0);
    EXPECT_EQ(desktop->host()->size(), QSize(800, 600));

    // Ctrl+minus steps down a quarter: 800 x 0.75 = 600 and 600 x 0.75 = 450. The scale is stored
    // as the percentage 75.
    ctrl(Qt::Key_Minus);
    EXPECT_EQ(desktop->scale(), 0.75);
    EXPECT_EQ(desktop->host()->size(), QSize(600, 450));
    auto *view = desktop->host()->findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->renderHints() & QPainter::SmoothPixmapTransform) << "a fractional scale is drawn smoothly";
    EXPECT_EQ(stored("HostScalePercent"), 75u);

    // Plus and equals both step up. With a fit of 1, the first press returns to 1 and the second
    // stays there.
    ctrl(Qt::Key_Plus);
    ctrl(Qt::Key_Equal);
    EXPECT_EQ(desktop->scale(), 1.0) << "never larger than the monitor";
    ctrl(Qt::Key_Minus);
    ctrl(Qt::Key_Minus);
    EXPECT_EQ(desktop->scale(), 0.5);

    // After the restart, the remembered 0.5 gives a 400 x 300 host.
    restart();
    EXPECT_EQ(desktop->scale(), 0.5);
    EXPECT_EQ(desktop->host()->size(), QSize(400, 300));
}

TEST_F(HostWindow, FullScreenAndThePlaceAreKeptForTheNextStart)
{
    ctrl(Qt::Key_Minus);
    desktop->host()->move(120, 80);
    FormDriver::settle();
    // A second of virtual time passes before the store is read, which covers any delay in saving
    // the moved position.
    clock.advanceMs(1000);
    EXPECT_EQ(stored("HostLeft"), 120u);
    EXPECT_EQ(stored("HostTop"), 80u);

    restart();
    EXPECT_EQ(desktop->host()->pos(), QPoint(120, 80));
    // F11 is saved as HostFullScreen 1, and the next restart opens in full screen again.
    FormDriver(*desktop, &clock).key(Qt::Key_F11);
    EXPECT_TRUE(desktop->isFullScreen());
    EXPECT_EQ(stored("HostFullScreen"), 1u);

    restart();
    EXPECT_TRUE(desktop->isFullScreen());
    FormDriver(*desktop, &clock).key(Qt::Key_F11);
    EXPECT_FALSE(desktop->isFullScreen());
    // Leaving full screen after a restart brings back the remembered 0.75 scale and the saved
    // position.
    EXPECT_EQ(desktop->scale(), 0.75) << "full screen left, the window takes its scale again";
    EXPECT_EQ(desktop->host()->pos(), QPoint(120, 80));
    EXPECT_EQ(stored("HostFullScreen"), 0u);
}

// A form with two labels placed in twips: Other at the form's origin and Target 3000 twips in,
// which is 200 pixels. Each label logs the coordinates its mouse-down reports.
class ClickForm : public Form {
public:
    ClickForm() : Form(QStringLiteral("frmclick")) {}
    Label *target = nullptr;
    QStringList downs;

protected:
    void createControls() override
    {
        auto *other = add<Label>(QStringLiteral("Other"));
        other->moveTwips(0, 0, 3000, 3000);
        other->onMouseDown = [this](int, int, double x, double y) { downs << QStringLiteral("Other %1 %2").arg(x).arg(y); };
        target = add<Label>(QStringLiteral("Target"));
        target->moveTwips(3000, 3000, 3000, 3000);
        target->onMouseDown = [this](int, int, double x, double y) { downs << QStringLiteral("Target %1 %2").arg(x).arg(y); };
    }
};

TEST_F(HostWindow, AClickAtAScaledPositionReachesTheControlUnderIt)
{
    ctrl(Qt::Key_Minus); // 0.75
    auto *form = new ClickForm; // a window of the screen, gone with it
    // At 15 twips a pixel, 1500 twips is 100 pixels, and the form's size is 600 x 400 pixels.
    form->moveTwips(1500, 1500, 9000, 6000); // at (100, 100) on the screen
    form->show();
    FormDriver::settle();
    // The target's (20, 12) is (100 + 200 + 20, 100 + 200 + 12) on the
    // screen, three quarters of that in the host.
    const QPointF at = QPointF(320, 312) * 0.75;
    mouse(QEvent::MouseMove, at, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    // The click lands 20 x 12 pixels into Target, which reports it in twips: 20 x 15 = 300 and 12
    // x 15 = 180.
    EXPECT_EQ(form->downs, QStringList{QStringLiteral("Target 300 180")}) << "the program sees its own pixels";
}

// A few turns of the loop: the screen's repaint, then the host's, which
// may wait for the least time between two pictures.
void settleTicks()
{
    for (int i = 0; i < 3; ++i)
        FormDriver::settle();
    QElapsedTimer waited;
    waited.start();
    // Fifty milliseconds of real time, not virtual time, let any wait between pictures pass before
    // the last settle.
    while (waited.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    FormDriver::settle();
}

// Counts its paints.
class PaintCount final : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    // Counts paints and draws nothing.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Two widgets on the screen, at its left and right edges, shown.
template <class W> std::pair<W *, W *> farApart(QWidget *screen)
{
    auto *left = new W(screen);
    left->setGeometry(10, 200, 40, 40);
    auto *right = new W(screen);
    right->setGeometry(700, 200, 40, 40);
    left->show();
    right->show();
    return {left, right};
}

TEST_F(HostWindow, AtAScaleOnlyTheChangedPartsAreDrawnAgain)
{
    ctrl(Qt::Key_Minus); // 0.75
    // Two figures far apart change in one tick; the picture between them does not.
    QWidget *screen = desktop->screen();
    // Left at x 10 and right at x 700 on the 800 pixel screen leave between, at x 300 to 500, in
    // the middle.
    auto [left, right] = farApart<PaintCount>(screen);
    auto *between = new PaintCount(screen);
    between->setGeometry(300, 150, 200, 150);
    between->show();
    settleTicks();
    // between must already have been painted, so an unchanged count below means its repaint was
    // skipped, not that it was never shown.
    ASSERT_GT(between->paints, 0);
    const int leftBefore = left->paints, betweenBefore = between->paints;

    left->update();
    right->update();
    settleTicks();
    EXPECT_GT(left->paints, leftBefore);
    // Had the two updates been merged into one bounding rectangle, between would have been painted
    // again.
    EXPECT_EQ(between->paints, betweenBefore) << "not the span between the changes";
}

// Fills itself with one colour.
class Swatch final : public QWidget {
public:
    using QWidget::QWidget;
    QColor colour = Qt::red;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
};

std::string describe(const QRegion &region)
{
    std::string out;
    for (const QRect &r : region)
        out += QStringLiteral("(%1,%2 %3x%4) ").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    return out;
}

TEST_F(HostWindow, AtAScaleTheHostRedrawsTheChangedRectanglesOnlyAndShowsThem)
{
    ctrl(Qt::Key_Minus); // 0.75
    auto [left, right] = farApart<Swatch>(desktop->screen());
    settleTicks();
    auto *view = desktop->host()->findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    PaintedRegions host;
    // PaintedRegions gathers the regions painted on the viewport while it is installed, so only
    // the two updates below are collected.
    view->viewport()->installEventFilter(&host);

    left->colour = Qt::blue;
    right->colour = Qt::green;
    left->update();
    right->update();
    settleTicks();
    view->viewport()->removeEventFilter(&host);

    // Each change at three quarters, rounded outward, with a pixel's margin
    // for the smoothing; the screen's changes come rounded out to eight of
    // its pixels, six of the host's.
    const QRect leftAtHost(6, 149, 33, 32), rightAtHost(524, 149, 33, 32);
    // The left swatch, at (10, 200, 40, 40), spans x 7.5 to 37.5 and y 150 to 180 at 0.75. Rounded
    // outward and widened by a pixel, that is x 6 to 39 and y 149 to 181, which is the rectangle
    // (6, 149, 33, 32).
    EXPECT_TRUE(host.painted.contains(leftAtHost)) << describe(host.painted);
    EXPECT_TRUE(host.painted.contains(rightAtHost)) << describe(host.painted);
    // Everything painted must lie within eight host pixels of the two changes, which leaves room
    // for the screen's eight-pixel rounding.
    EXPECT_TRUE((host.painted - leftAtHost.adjusted(-8, -8, 8, 8) - rightAtHost.adjusted(-8, -8, 8, 8)).isEmpty())
        << "not the span between the changes: " << describe(host.painted);

    // Host points (22, 165) and (540, 165) are screen points (29, 220) and (720, 220), inside the
    // left and right swatches. Host (300, 165) is screen (400, 220), between them.
    const QImage shown = view->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(22, 165), QColor(Qt::blue)) << "the left change is shown";
    EXPECT_EQ(shown.pixelColor(540, 165), QColor(Qt::green)) << "the right change is shown";
    EXPECT_EQ(shown.pixelColor(300, 165), QColor(0, 128, 128)) << "the screen between them";
}

// Where a widget's corners show on the host screen.
QRect shownAt(QWidget *w)
{
    // Both corners are mapped, so the size includes any scale between the widget and the host
    // screen.
    const QPoint a = w->mapToGlobal(QPoint(0, 0));
    const QPoint b = w->mapToGlobal(QPoint(w->width(), w->height()));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

// What a screen reader, a magnifier or a switch-access scanner is told of
// where windows and controls are: boxes in host-screen pixels at every
// scale and in full screen.
TEST_F(HostWindow, AccessibleBoxesAreInHostPixelsAtEveryScale)
{
    auto *form = new Form(QStringLiteral("frmboxes"));
    form->setGeometry(100, 50, 400, 300);
    form->show();
    auto *label = form->add<Label>(QStringLiteral("Label5"));
    label->setGeometry(40, 60, 120, 30);
    label->show();
    // Controls built on the toolkit's widgets: their inner widgets keep the
    // toolkit's name and actions, with boxes mapped like the controls'.
    auto *ok = form->add<CommandButton>(QStringLiteral("cmdOK"));
    ok->setCaption(QStringLiteral("OK"));
    ok->setGeometry(40, 120, 100, 40);
    ok->show();
    auto *text = form->add<TextBox>(QStringLiteral("txtWord"));
    text->setText(QStringLiteral("apple"));
    text->setGeometry(40, 180, 200, 30);
    text->show();
    const struct {
        const char *name;
        std::function<void()> set;
        double scale; // 0: full screen, whatever scale fits the monitor
    } modes[] = {
        {"scale 1", [] {}, 1.0},
        {"Ctrl+minus", [&] { ctrl(Qt::Key_Minus); }, 0.75},
        {"Ctrl+minus again", [&] { ctrl(Qt::Key_Minus); }, 0.5},
        {"full screen", [&] { desktop->setFullScreen(true); }, 0},
    };
    for (const auto &mode : modes) {
        SCOPED_TRACE(mode.name);
        mode.set();
        FormDriver::settle();
        // In full screen the scale is whatever fits the monitor, so the exact scale and size
        // checks are skipped.
        if (mode.scale) {
            ASSERT_EQ(desktop->scale(), mode.scale);
        }
        for (QWidget *w : {static_cast<QWidget *>(form), static_cast<QWidget *>(label), static_cast<QWidget *>(ok),
                           static_cast<QWidget *>(ok->button()), static_cast<QWidget *>(text->edit())}) {
            SCOPED_TRACE(w->objectName().toStdString());
            QAccessibleInterface *box = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(box, nullptr);
            const QRect r = box->rect();
            // Each box must equal where its widget shows on the host screen. Its width and height
            // may differ from the widget's size times the scale by up to 1.5 pixels of rounding.
            EXPECT_EQ(r, shownAt(w));
            if (mode.scale) {
                EXPECT_NEAR(r.width(), w->width() * mode.scale, 1.5);
                EXPECT_NEAR(r.height(), w->height() * mode.scale, 1.5);
            }
        }
        const QRect f = QAccessible::queryAccessibleInterface(form)->rect();
        const QRect l = QAccessible::queryAccessibleInterface(label)->rect();
        EXPECT_TRUE(f.contains(l)) << "the label inside its form";

        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(ok->button());
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("cmdOK")) << "the name the program gives it";
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The inner button has no accessible child at its centre, so a point query stops at the
        // button itself.
        EXPECT_EQ(button->childAt(button->rect().center().x(), button->rect().center().y()), nullptr);
        QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(text->edit());
        EXPECT_EQ(edit->role(), QAccessible::EditableText);
        ASSERT_NE(edit->textInterface(), nullptr);
        EXPECT_EQ(edit->textInterface()->text(0, 5), QStringLiteral("apple"));
        // The CommandButton's own box, with a pixel of slack on each side, holds its inner
        // button's box.
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(ok)->rect().adjusted(-1, -1, 1, 1).contains(button->rect()));
    }
    // Full screen is left and the form deleted before TearDown destroys the desktop.
    desktop->setFullScreen(false);
    delete form;
}

} // namespace
