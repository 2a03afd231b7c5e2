// window_open MEDIA_TREE ROUNDS
// Builds the program's services as it does at its start (real sound, music,
// mascot and recogniser; the media tree as drive D) and opens the main
// menu. Then opens every window from its opener ROUNDS times, measuring
// from the opening call to the window's first painted frame, and goes back
// to the main menu after each. Prints the main menu's resident memory before
// the first window, window_open_<name> medians, and the resident memory once
// every window has been open.
#include "benchplatform.h"
#include "activities/catch/frmcatch.h"
#include "activities/common/common.h"
#include "activities/familiar/familiar.h"
#include "activities/hits/hits.h"
#include "activities/key/key.h"
#include "activities/letpic/letpic.h"
#include "activities/listen/frmlisten.h"
#include "activities/pictoletter/pictoletter.h"
#include "activities/sentence/sentence.h"
#include "activities/spelling1/spelling1.h"
#include "activities/trace/trace.h"
#include "dressing/about/frmabout.h"
#include "dressing/browser/frmbrowser.h"
#include "platform/agent/mascotagent.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/services.h"
#include "platform/devices/systemmediaplayer.h"
#include "platform/recognition/deferredrecognizer.h"
#include "platform/recognition/qtmicrophone.h"
#include "platform/sound/wavesoundservice.h"
#include "shell/mediaroot.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"
#include "teachers/settings/frmsettings.h"
#include "teachers/teachers/frmteachers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace activities;
using namespace dressing;
using namespace teachers;

using namespace platform;
using shell::WindowId;

namespace {

int residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toInt() / 1024;
    return -1;
}

// Runs the event loop for a while, as the program's own loop would run
// between the child's actions: a loop, not processEvents(), so that the
// controls an unload gave to deleteLater() are really deleted.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sees the first paint of a window (or of anything inside it).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *w) : root_(w) { watch(w); }
    bool painted = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        else if (e->type() == QEvent::ChildAdded)
            if (auto *c = qobject_cast<QWidget *>(static_cast<QChildEvent *>(e)->child()))
                watch(c);
        return QObject::eventFilter(o, e);
    }

private:
    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        for (QWidget *c : w->findChildren<QWidget *>())
            c->installEventFilter(this);
    }
    QWidget *root_;
};

struct Opening {
    WindowId id;
    WindowId opener;
};

// Every window but the splash and the main menu, from the window that opens it.
const Opening kOpenings[] = {
    {spelling1Form::windowid, shell::mainmenuwindow},
    {FrmfamiliarForm::windowid, shell::mainmenuwindow},
    {shell::hubwindow, shell::mainmenuwindow},
    {frmaboutForm::windowid, shell::mainmenuwindow},
    {frmletpicForm::windowid, shell::hubwindow},
    {pictoletterForm::windowid, shell::hubwindow},
    {frmcommonForm::windowid, shell::hubwindow},
    {frmkeyForm::windowid, shell::hubwindow},
    {frmtraceForm::windowid, shell::hubwindow},
    {frmhitsForm::windowid, shell::hubwindow},
    {frmsentenceForm::windowid, shell::hubwindow},
    {FrmcatchForm::windowid, shell::hubwindow},
    {FrmlistenForm::windowid, shell::hubwindow},
    {frmsettingsForm::windowid, shell::hubwindow},
    {FrmteachersForm::windowid, frmsettingsForm::windowid},
    {frmbrowserForm::windowid, frmaboutForm::windowid},
};

// The opening call to the first painted frame, in milliseconds.
double openTimed(WindowId opener, WindowId id)
{
    shell::ProgramWindow &from = shell::window(opener);
    shell::ProgramWindow &to = shell::window(id);
    FirstPaint seen(&to);
    QElapsedTimer t;
    t.start();
    shell::leavefor(from, id);
    while (!seen.painted && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return seen.painted ? double(t.nsecsElapsed()) / 1e6 : -1;
}

// From the main menu to `opener`, the way the child goes there.
void reach(WindowId opener)
{
    if (opener == shell::mainmenuwindow)
        return;
    if (opener == frmsettingsForm::windowid) {
        reach(shell::hubwindow);
        shell::leavefor(shell::window(shell::hubwindow), frmsettingsForm::windowid);
    } else {
        shell::leavefor(shell::window(shell::mainmenuwindow), opener);
    }
    settle(200);
}

// Back to the main menu with nothing but it loaded.
void backToStart()
{
    for (const Opening &o : kOpenings)
        if (shell::ProgramWindow *w = shell::existingwindow(o.id); w && w->isLoaded() && o.id != shell::hubwindow)
            w->unload();
    shell::returntostart();
    settle(300);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_open MEDIA_TREE ROUNDS\n");
        return 2;
    }
    // A window that waits for an answer would hold the bench for ever.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        std::fprintf(stderr, "window_open: a window did not come back in time\n");
        std::_Exit(1);
    });
    BenchPlatform bench(QString::fromLocal8Bit(argv[1]));
    const int rounds = std::max(1, atoi(argv[2]));

    // The services as the program's start builds them.
    auto soundChannel = createPcmOutput(bench.scheduler);
    auto musicChannel = createPcmOutput(bench.scheduler);
    WaveSoundService sound(*soundChannel, bench.scheduler);
    SystemMediaPlayer music(*musicChannel);
    services().sound = &sound;
    services().mediaPlayer = &music;
    DeferredRecognizer recognizer;
    QtMicrophone microphone;
    MascotAgent agent(bench.desktop->screen(), &recognizer, &microphone, bench.store.get(), nullptr);
    services().agent = &agent;

    shell::run().mediaroot = QStringLiteral("D:\\");
    shell::run().splashhasunloaded = vbTrue;
    shell::window(shell::mainmenuwindow).show();
    settle(3000);
    const int menuMb = residentMb();
    std::printf("bench_mainmenu_memory: %d MB\n", menuMb);
    // The about window and the web page it opens (the HTML view), once.
    reach(frmaboutForm::windowid);
    shell::leavefor(shell::window(frmaboutForm::windowid), frmbrowserForm::windowid);
    settle(1000);
    std::printf("about_and_web_page_memory_growth: %d MB\n", residentMb() - menuMb);
    backToStart();
    std::fflush(stdout);

    std::vector<std::pair<WindowId, std::vector<double>>> times;
    for (const Opening &o : kOpenings)
        times.push_back({o.id, {}});
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < std::size(kOpenings); ++i) {
            const Opening &o = kOpenings[i];
            watchdog.start(30000);
            reach(o.opener);
            const double ms = openTimed(o.opener, o.id);
            if (ms >= 0)
                times[i].second.push_back(ms);
            settle(400); // the window's activation and first prompt
            backToStart();
            watchdog.stop();
        }
    }
    for (auto &[id, ms] : times) {
        if (ms.empty()) {
            std::fprintf(stderr, "window_open: %s never painted\n", qPrintable(shell::windowrow(id)->name()));
            continue;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("window_open_%s: %.1f ms\n", qPrintable(shell::windowrow(id)->name()), ms[ms.size() / 2]);
    }
    settle(1000);
    std::printf("all_windows_memory: %d MB\n", residentMb());
    std::fflush(stdout);
    // For a closer look: where the memory lies, by mapping.
    if (const QByteArray to = qgetenv("WINDOW_OPEN_SMAPS"); !to.isEmpty()) {
        QFile in(QStringLiteral("/proc/self/smaps")), out(QString::fromLocal8Bit(to));
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.readAll());
        const struct mallinfo2 m = mallinfo2();
        std::printf("heap_in_use: %zu MB\nheap_free: %zu MB\nheap_mmapped: %zu MB\n", m.uordblks >> 20,
                    m.fordblks >> 20, m.hblkhd >> 20);
    }
    // The windows and services end with the process, as the program's do.
    bench.app.end(0);
    return 0;
}
