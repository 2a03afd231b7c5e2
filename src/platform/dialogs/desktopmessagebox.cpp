/*
 * Draws and runs a modal message box inside the virtual screen. show() builds a MessageBoxWidget
 * on the desktop's screen, centres it on the work area and registers it with the window manager as
 * modal. It then spins a nested event loop until the widget emits done. Clicks, Enter and Escape
 * all end in answerWith, which emits done only for the first answer. Without a visible desktop,
 * the text goes to stderr and the first button's answer is returned at once.
 */
#include "platform/dialogs/desktopmessagebox.h"

#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/forms/fonts.h"
#include "platform/forms/windowmanager.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace platform {

namespace {
constexpr int kCaptionHeight = 18;

struct ButtonDef {
    const char *name;
    MsgResult result;
};

// The order here is the button order on screen. Its first entry is the default answer, the first
// focused button and the Enter fallback. Ok, and any value outside the cases, gives a single OK.
QVector<ButtonDef> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OkCancel: return {{"OK", MsgResult::Ok}, {"Cancel", MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{"Yes", MsgResult::Yes}, {"No", MsgResult::No}};
    case MsgButtons::YesNoCancel:
        return {{"Yes", MsgResult::Yes}, {"No", MsgResult::No}, {"Cancel", MsgResult::Cancel}};
    case MsgButtons::Ok: break;
    }
    return {{"OK", MsgResult::Ok}};
}

// The letter drawn in the icon's circle; None gives an empty string, and paintEvent then draws no
// icon.
QString iconGlyph(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QStringLiteral("i");
    case MsgIcon::Exclamation: return QStringLiteral("!");
    case MsgIcon::Critical: return QStringLiteral("X");
    case MsgIcon::Question: return QStringLiteral("?");
    case MsgIcon::None: break;
    }
    return QString();
}
} // namespace

// buttonsOf never returns an empty list, so first() always has an entry.
MsgResult defaultAnswer(MsgButtons buttons) { return buttonsOf(buttons).first().result; }

MessageBoxWidget::MessageBoxWidget(QWidget *screen, const QString &text, const QString &caption, MsgButtons buttons,
                                   MsgIcon icon)
    : QWidget(screen), caption_(caption), icon_(icon), buttons_(buttons)
{
    setObjectName(QStringLiteral("MessageBox"));
    setAccessibleName(caption);
    setFocusPolicy(Qt::StrongFocus);
    setFont(programFont(QStringLiteral("MS Sans Serif"), 8.25));
    auto *outer = new QVBoxLayout(this);
    // The top margin leaves room for the caption bar that paintEvent draws, since the box has no
    // window frame of its own.
    outer->setContentsMargins(12, kCaptionHeight + 12, 12, 10);
    outer->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    if (icon != MsgIcon::None)
        row->addSpacing(36);
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("Text"));
    label->setAccessibleName(QStringLiteral("Text"));
    // Only texts over 60 characters wrap. The label is capped at three quarters of the screen
    // width, e.g. 480 on a 640-wide screen.
    label->setWordWrap(text.size() > 60);
    label->setMaximumWidth(screen->width() * 3 / 4);
    row->addWidget(label, 1);
    outer->addLayout(row);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    bool first = true;
    for (const ButtonDef &b : buttonsOf(buttons)) {
        auto *pb = new QPushButton(QString::fromLatin1(b.name));
        pb->setObjectName(QString::fromLatin1(b.name));
        pb->setAccessibleName(QString::fromLatin1(b.name));
        pb->setMinimumWidth(75);
        // Auto-default is off, so moving focus between buttons does not move the default;
        // keyPressEvent handles Enter itself.
        pb->setAutoDefault(false);
        pb->setDefault(first);
        const MsgResult r = b.result;
        connect(pb, &QPushButton::clicked, this, [this, r] { answerWith(r); });
        buttonRow->addWidget(pb);
        if (first)
            pb->setFocus();
        first = false;
    }
    buttonRow->addStretch(1);
    outer->addLayout(buttonRow);
    adjustSize();
    const QFontMetrics fm(font());
    // adjustSize fits the layout first; then the box is widened to the caption's text plus 60 and
    // given a height of at least 100.
    resize(std::max(width(), fm.horizontalAdvance(caption) + 60), std::max(height(), 100));
}

void MessageBoxWidget::answerWith(MsgResult r)
{
    // The first answer wins, and later clicks or keys do not emit done again.
    if (answered_)
        return;
    answer_ = r;
    answered_ = true;
    Q_EMIT done();
}

void MessageBoxWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    p.setPen(Qt::white);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    // The bar sits 2 pixels inside the bevel and is kCaptionHeight tall, the same band where
    // mousePressEvent starts a drag.
    const QRect bar(2, 2, width() - 4, kCaptionHeight);
    p.fillRect(bar, QColor(0, 0, 128));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
    const QString glyph = iconGlyph(icon_);
    if (!glyph.isEmpty()) {
        const QRect circle(14, kCaptionHeight + 14, 32, 32);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(icon_ == MsgIcon::Critical ? QColor(200, 0, 0)
                   : icon_ == MsgIcon::Exclamation ? QColor(230, 200, 0) : QColor(0, 0, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(circle);
        QFont big = font();
        big.setPixelSize(20);
        big.setBold(true);
        p.setFont(big);
        p.setPen(Qt::white);
        p.drawText(circle, Qt::AlignCenter, glyph);
    }
}

void MessageBoxWidget::keyPressEvent(QKeyEvent *e)
{
    const auto defs = buttonsOf(buttons_);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The button holding the focus answers; else the default one.
        for (const ButtonDef &b : defs)
            if (auto *pb = findChild<QPushButton *>(QString::fromLatin1(b.name)); pb && pb->hasFocus()) {
                answerWith(b.result);
                return;
            }
        answerWith(defs.first().result);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape answers Cancel when there is one, or the only button of a one-button box; a
        // Yes/No box ignores Escape.
        for (const ButtonDef &b : defs)
            if (b.result == MsgResult::Cancel || defs.size() == 1)
                answerWith(b.result);
        return;
    }
    QWidget::keyPressEvent(e);
}

void MessageBoxWidget::mousePressEvent(QMouseEvent *e)
{
    // grab_ is the press point's offset from the box's top-left, in parent coordinates, so
    // mouseMoveEvent moves the box without a jump.
    if (e->button() == Qt::LeftButton && e->position().y() < kCaptionHeight + 2) {
        moving_ = true;
        grab_ = mapToParent(e->position().toPoint()) - pos();
    }
}

void MessageBoxWidget::mouseMoveEvent(QMouseEvent *e)
{
    if (moving_)
        move(mapToParent(e->position().toPoint()) - grab_);
}

void MessageBoxWidget::mouseReleaseEvent(QMouseEvent *) { moving_ = false; }

MsgResult DesktopMessageBox::show(const QString &text, const QString &caption, MsgButtons buttons, MsgIcon icon)
{
    Desktop *desktop = services().desktop;
    if (!desktop || !desktop->host()->isVisible()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        return defaultAnswer(buttons);
    }
    // QPointer drops a focus widget destroyed while the box is open, so it is not refocused
    // afterwards.
    QPointer<QWidget> previousFocus = QApplication::focusWidget();
    auto *box = new MessageBoxWidget(desktop->screen(), text, caption.isEmpty() ? QString::fromLatin1(kShortTitle) : caption,
                                     buttons, icon);
    const QRect work = desktop->workArea();
    box->move(work.center() - QPoint(box->width() / 2, box->height() / 2));
    QEventLoop loop;
    QObject::connect(box, &MessageBoxWidget::done, &loop, &QEventLoop::quit);
    // beginModal comes before show and endModal comes after the answer, so other windows refuse
    // input for exactly as long as the box is open.
    desktop->windows().beginModal(box);
    box->show();
    box->raise();
    if (auto *first = box->findChild<QPushButton *>(QString::fromLatin1(buttonsOf(buttons).first().name)))
        first->setFocus();
    // If the box is already answered, done fired before the loop was connected to hear it, and
    // exec would never return; so the loop is skipped.
    if (!box->answered())
        loop.exec(QEventLoop::DialogExec);
    const MsgResult r = box->answer();
    desktop->windows().endModal(box);
    box->hide();
    box->deleteLater();
    if (previousFocus)
        previousFocus->setFocus();
    return r;
}

} // namespace platform
