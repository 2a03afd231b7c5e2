#include "platform/core/heap.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QThread>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void setUpHeap()
{
#if defined(__GLIBC__)
    // A fixed threshold also keeps the allocator from raising its trim
    // threshold along with it.
    mallopt(M_MMAP_THRESHOLD, int(kMappedBlockBytes));
#endif
}

void giveBackFreePages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void dropCachedDrawings()
{
    // The cache belongs to the application's thread; a program without a
    // graphical application has drawn nothing into it.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    QPixmapCache::clear();
}

void giveBackFreePagesSoon()
{
    // On the toolkit's own timer, not the program's scheduler: this is
    // housekeeping that no window sees, and a window test's virtual clock
    // counts only the windows' own timers.
    // The timer belongs to the application and goes with it.
    static QPointer<QTimer> timer;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(kTrimDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] {
            dropCachedDrawings();
            giveBackFreePages();
        });
    }
    if (!timer->isActive())
        timer->start();
}

} // namespace platform
