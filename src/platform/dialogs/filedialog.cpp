/*
 * Turns the program's bar-separated filter strings into Qt name filters and shows Qt's own file
 * dialog. Without a visible desktop, a top-level QFileDialog runs through exec. Otherwise the
 * dialog is embedded as a plain widget in a framed box with a drawn caption on the desktop's
 * screen, registered as modal and driven by a nested event loop until it finishes. Both paths
 * share setUp for the options and chosen for the accepted file.
 */
#include "platform/dialogs/filedialog.h"

#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/forms/windowmanager.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

QStringList qtfilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Reads description and pattern pairs; an odd description left at the end is dropped. "Midi
    // (*.mid)|*.mid;*.rmi" gives "Midi (*.mid) (*.mid *.rmi)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i].trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

namespace {

void setUp(QFileDialog &dialog, const QString &filter, int filterIndex)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAccessibleName(dialog.objectName());
    const QStringList filters = qtfilters(filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; a value out of range keeps Qt's first filter selected.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
}

std::optional<QString> chosen(const QFileDialog &dialog)
{
    // A cancelled dialog, or one with no selected file, gives no answer.
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

std::optional<QString> DesktopFileDialog::openfile(const QString &filter, int filterIndex)
{
    Desktop *desktop = services().desktop;
    if (!desktop || !desktop->host()->isVisible()) {
        QFileDialog dialog(parent_);
        setUp(dialog, filter, filterIndex);
        dialog.exec();
        return chosen(dialog);
    }
    // Inside the virtual screen, as the program's other windows: a window of
    // its own would depend on a window manager to be placed and drawn, and
    // would not follow the screen's scale.
    QPointer<QWidget> previousFocus = QApplication::focusWidget();
    auto *box = new QFrame(desktop->screen());
    box->setObjectName(QStringLiteral("CommonDialog1Window"));
    box->setFrameStyle(QFrame::Panel | QFrame::Raised);
    box->setLineWidth(2);
    box->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);
    auto *caption = new QLabel(QStringLiteral("Open"), box);
    caption->setAutoFillBackground(true);
    QPalette bar = caption->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 128));
    bar.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(bar);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(caption);
    auto *dialog = new QFileDialog(box);
    // Qt::Widget makes the dialog a child laid out inside box instead of a window of its own.
    dialog->setWindowFlags(Qt::Widget);
    setUp(*dialog, filter, filterIndex);
    layout->addWidget(dialog);

    const QRect work = desktop->workArea();
    // The box is at most 620 by 420 and is shrunk to leave 10 pixels on each side; a work area 600
    // wide gives 580.
    const QSize size(std::min(620, work.width() - 20), std::min(420, work.height() - 20));
    box->setGeometry(QRect(work.center() - QPoint(size.width() / 2, size.height() / 2), size));
    QEventLoop loop;
    // finished fires on accept and on reject alike, so either one ends the loop.
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    desktop->windows().beginModal(box);
    box->show();
    box->raise();
    dialog->show();
    // Focus goes to a child line edit of that name when the dialog has one, otherwise to the
    // dialog itself.
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setFocus(Qt::OtherFocusReason);
    else
        dialog->setFocus(Qt::OtherFocusReason);
    loop.exec(QEventLoop::DialogExec);
    // The answer is read before the box is queued for deletion.
    const std::optional<QString> answer = chosen(*dialog);
    desktop->windows().endModal(box);
    box->hide();
    box->deleteLater();
    if (previousFocus)
        previousFocus->setFocus();
    return answer;
}

} // namespace platform
