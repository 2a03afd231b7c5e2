// chalk_move_to_dot [N]
// Opens Copy the Letter on a virtual desktop (offscreen, or on the X
// display when QT_QPA_PLATFORM says xcb), holds the mouse button down over
// the blackboard and moves it N times along a zigzag, as a child draws.
// Each move is timed from its mouse event until the screen shows its dot:
// the pixel under the new dot, read back from the screen, has the chalk's
// colour. Prints the median in milliseconds.
#include "activities/trace/trace.h"
#include "benchplatform.h"
#include "menu/frmstart.h"
#include "platform/core/vb.h"
#include "platform/forms/controls.h"
#include "shell/runstate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace activities;
using namespace menu;

using namespace platform;

namespace {

// A mouse event at `onBoard` (pixels of the board) as the host window gets it.
void mouse(Desktop &desktop, QEvent::Type type, QWidget *board, QPoint onBoard)
{
    QWidget *host = desktop.screen()->window();
    const QPointF local = board->mapTo(host, onBoard);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, local, host->mapToGlobal(local.toPoint()), button, held, {});
    QCoreApplication::sendEvent(host->windowHandle(), &e);
}

// Where the dot falls from the pointer (the chalk's tip is off its centre):
// the middle of what one move adds to the marks.
std::optional<QPoint> dotoffset(const QImage &before, const QImage &after, QPoint pointer)
{
    QRect inked;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (qAlpha(after.pixel(x, y)) > qAlpha(before.pixel(x, y)))
                inked |= QRect(x, y, 1, 1);
    if (inked.isEmpty())
        return std::nullopt;
    return inked.center() - pointer;
}

// The light grey of the chalk, not the dark slate.
bool chalkshows(QScreen *screen, QPoint global)
{
    const QImage px = screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return !px.isNull() && qRed(px.pixel(0, 0)) > 120;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(10, atoi(argv[1])) : 400;
    BenchPlatform bench;

    frmstartForm &menu = frmstart();
    shell::run().splashhasunloaded = vbTrue;
    menu.show();
    menu.leavefor(frmtraceForm::windowid);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    frmtraceForm &w = frmtrace();
    auto *board = w.control<Image>(QStringLiteral("Image4"));
    QWidget *host = bench.desktop->screen()->window();
    QScreen *screen = host->windowHandle()->screen();

    // Rows 30 pixels apart, 12-pixel steps: every dot lands on clean slate.
    const QRect area = board->rect().adjusted(40, 40, -40, -80);
    const int perRow = area.width() / 12, rows = std::max(1, area.height() / 30);
    auto pointAt = [&](int i) {
        const int row = (i / perRow) % rows, col = i % perRow;
        return QPoint(area.left() + 12 * (row % 2 ? perRow - 1 - col : col), area.top() + 30 * row + (col % 3) * 4);
    };

    mouse(*bench.desktop, QEvent::MouseButtonPress, board, pointAt(0));
    const QImage before = w.chalk()->marks().copy();
    mouse(*bench.desktop, QEvent::MouseMove, board, pointAt(0));
    const std::optional<QPoint> offset = dotoffset(before, w.chalk()->marks(), pointAt(0));
    if (!offset) {
        std::fprintf(stderr, "the chalk drew nothing\n");
        return 1;
    }
    QCoreApplication::processEvents();

    std::vector<double> ms;
    ms.reserve(moves);
    int lost = 0;
    for (int i = 1; i <= moves; ++i) {
        if (i % (perRow * rows) == 0) { // the board is full: a clean one, untimed
            w.chalk()->clear();
            QCoreApplication::processEvents();
        }
        const QPoint p = pointAt(i);
        const QPoint dot = host->mapToGlobal(board->mapTo(host, p + *offset));
        QElapsedTimer t;
        t.start();
        mouse(*bench.desktop, QEvent::MouseMove, board, p);
        bool shown = false;
        while (!(shown = chalkshows(screen, dot)) && t.elapsed() < 500)
            QCoreApplication::processEvents();
        if (shown)
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        else
            ++lost;
    }
    mouse(*bench.desktop, QEvent::MouseButtonRelease, board, pointAt(moves));
    if (ms.empty()) {
        std::fprintf(stderr, "no dot reached the screen\n");
        return 1;
    }
    if (lost)
        std::fprintf(stderr, "%d moves showed no dot\n", lost);
    std::sort(ms.begin(), ms.end());
    std::printf("chalk_move_to_dot: %.2f ms\n", ms[ms.size() / 2]);
    std::fflush(stdout);
    // The windows and services end with the process, as the program's do.
    bench.app.end(0);
    return 0;
}
