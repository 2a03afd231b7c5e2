// The open-file dialog: drawn inside the virtual screen like every other
// window of the program, so it paints with or without a window manager and
// at every scale, and it fits the screen above the taskbar.
#include "support/formdriver.h"

#include "platform/desktop/desktop.h"
#include "platform/dialogs/filedialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::WindowTestEnvironment;

namespace {

// Returns the first visible file dialog among all widgets, or null when none is open.
QFileDialog *openDialog()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

TEST(FileDialog, ItOpensInsideTheScreenFitsAboveTheTaskbarAndAnswers)
{
    WindowTestEnvironment env;
    QWidget *screen = env.desktop->screen();
    const QRect work = env.desktop->workArea();
    QTemporaryDir dir;
    const QString tune = dir.filePath(QStringLiteral("tune.mid"));
    {
        QFile f(tune);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MThd");
    }
    DesktopFileDialog dialogs(screen);

    bool inside = false, fits = false, cancelFits = false, escaped = false;
    // openfile below stays in the dialog's own loop until it closes, so this zero-delay timer runs
    // with the dialog open. It records where the dialog lives and where it sits, then presses
    // Escape.
    QTimer::singleShot(0, [&] {
        QFileDialog *d = openDialog();
        ASSERT_NE(d, nullptr);
        QWidget *box = d->window();
        // The dialog's window must be the screen's window, with the screen as its ancestor, so it
        // is a child widget of the virtual screen rather than a window of its own.
        inside = box == screen->window() && screen->isAncestorOf(d);
        const QRect onScreen(d->mapTo(screen, QPoint(0, 0)), d->size());
        fits = work.contains(onScreen);
        auto *buttons = d->findChild<QDialogButtonBox *>();
        QPushButton *cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
        cancelFits = cancel && cancel->isVisible() &&
                     work.contains(QRect(cancel->mapTo(screen, QPoint(0, 0)), cancel->size()));
        env.driver->key(Qt::Key_Escape);
        escaped = !d->isVisible();
        // Rejecting by hand lets openfile return even when Escape did not close the dialog, so a
        // failing check is reported instead of the test hanging.
        if (!escaped) // closed by hand: the test goes on
            QMetaObject::invokeMethod(d, "reject");
    });
    // The filter is a description and a pattern split by "|". A cancelled dialog gives no file.
    EXPECT_EQ(dialogs.openfile(QStringLiteral("midi files (*.mid)|*.mid"), 1), std::nullopt);
    EXPECT_TRUE(escaped) << "Escape cancels";
    EXPECT_TRUE(inside) << "a window of its own would be unpainted without a window manager";
    EXPECT_TRUE(fits);
    EXPECT_TRUE(cancelFits);
    EXPECT_EQ(openDialog(), nullptr);

    QTimer::singleShot(0, [&] {
        QFileDialog *d = openDialog();
        ASSERT_NE(d, nullptr);
        // The name field is looked up by its object name. If it is absent, the text is not set and
        // the result will not equal tune.
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name)
            name->setText(tune);
        QMetaObject::invokeMethod(d, "accept");
        if (d->isVisible())
            QMetaObject::invokeMethod(d, "reject");
    });
    // An accepted dialog returns the chosen file's path.
    EXPECT_EQ(dialogs.openfile(QStringLiteral("midi files (*.mid)|*.mid"), 1), std::optional<QString>(tune));
}

} // namespace
