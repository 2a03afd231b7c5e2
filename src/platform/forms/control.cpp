/*
 * Maps host keys and modifiers to the program's key codes and implements Control, the base widget
 * that turns Qt input into the program's event handlers. Mouse and key events reach handleMouse
 * and handleKey by two routes: the control's own event overrides, and an event filter that
 * setInner installs on the inner widget and its children. Both routes convert positions to the
 * form's scale units and call the std::function handlers, each copied into a local first, so a
 * handler that replaces itself keeps running. Font, colour and pointer setters store the value and
 * then push it to the control and its inner widget.
 */
#include "platform/forms/control.h"

#include "platform/core/vb.h"
#include "platform/forms/dragdrop.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/keycodes.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

int mouseButtonOf(Qt::MouseButton b);
int mouseButtonsOf(Qt::MouseButtons b);

int vbKeyCode(int k)
{
    // Letters and digits keep Qt's numbers, and function keys count from 112, so F5 gives 116. A
    // key with no entry gives 0, and vbKeyCode(const QKeyEvent &) then tries its own tables.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k; // same numbers, 65 to 90
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return k; // 48 to 57
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Slash: return 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    default: return 0;
    }
}

int letterAtScanCode(quint32 scanCode)
{
    // Letters by physical key: scan codes from 24 run along the first row, from 38 along the
    // second, and from 52 along the third. Example: 40 is the third key of the second row, 'D',
    // while 37 falls between rows and gives 0.
    static const char rows[][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const quint32 firsts[] = {24, 38, 52};
    for (int r = 0; r < 3; ++r) {
        const quint32 first = firsts[r];
        const quint32 length = quint32(qstrlen(rows[r]));
        if (scanCode >= first && scanCode < first + length)
            return rows[r][scanCode - first];
    }
    return 0;
}

int vbKeyCode(const QKeyEvent &e)
{
    const int key = e.key();
    // The tables are tried in order: the plain table first, then shifted symbols, then letters
    // outside ASCII by their key position, and kOtherKeyCode for anything left.
    if (const int code = vbKeyCode(key))
        return code;
    switch (key) {
    // Shifted symbols: the key they share with a digit or a sign (US keyboard).
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Colon: return 186;
    case Qt::Key_Less: return 188;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_AsciiTilde:
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BraceLeft:
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Bar:
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BraceRight:
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_QuoteDbl:
    case Qt::Key_Apostrophe: return 222;
    // Keys of the system.
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Print: return 44;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    const QString text = e.text();
    // A letter outside ASCII, as a non-US layout types on a letter key, is reported as the US
    // letter on the same physical key.
    if (text.size() == 1 && text.at(0).isLetter() && text.at(0).unicode() >= 0x80)
        if (const int letter = letterAtScanCode(e.nativeScanCode()))
            return letter;
    return kOtherKeyCode;
}

int vbShiftState(int m)
{
    // Each modifier adds its own mask, so Shift with Ctrl gives vbShiftMask | vbCtrlMask.
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

Control::Control(QWidget *container, const QString &name, int index) : QWidget(container), name_(name), index_(index)
{
    const QString qn = qualifiedName(name, index);
    setObjectName(qn);
    setAccessibleName(qn);
    // Mouse tracking lets MouseMove fire with no button down. Controls take no focus unless a
    // subclass changes the policy, and show() makes the control visible as soon as its container
    // is.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QWidget::setFont(programFont());
    show();
}

Control::~Control()
{
    // A control that is being dragged ends the drag, so the drag controller does not keep a
    // deleted source.
    if (DragController::source() == this)
        DragController::cancel();
}

QString Control::qualifiedName(const QString &name, int index)
{
    // Example: ("Cmd", 3) gives "Cmd(3)"; a negative index gives the bare name.
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

Form *Control::form() const
{
    // The nearest Form among the ancestors; null for a control not placed on a form.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *f = qobject_cast<Form *>(w))
            return f;
    return nullptr;
}

Control *Control::owning(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *c = qobject_cast<Control *>(w))
            return c;
        // The walk stops at the first Form, so no Control above a form is ever returned.
        if (qobject_cast<Form *>(w))
            return nullptr;
    }
    return nullptr;
}

void Control::setForeColor(std::uint32_t bgr)
{
    foreColor_ = bgr;
    appearanceChanged();
}

void Control::setBackColor(std::uint32_t bgr)
{
    backColor_ = bgr;
    appearanceChanged();
}

void Control::setFontName(const QString &name)
{
    fontName_ = name;
    appearanceChanged();
}

void Control::setFontSize(double points)
{
    fontSize_ = points;
    appearanceChanged();
}

void Control::setFontBold(bool bold)
{
    fontBold_ = bold;
    appearanceChanged();
}

void Control::setFontItalic(bool italic)
{
    fontItalic_ = italic;
    appearanceChanged();
}

QFont Control::programFont() const { return platform::programFont(fontName_, fontSize_, fontBold_, fontItalic_); }

void Control::appearanceChanged()
{
    // The font goes to the control and to the inner widget. Colours go only to the inner widget's
    // palette: the text roles take the fore colour and the background roles take the back colour,
    // each converted by vbColor.
    const QFont f = programFont();
    QWidget::setFont(f);
    if (inner_) {
        inner_->setFont(f);
        QPalette pal = inner_->palette();
        pal.setColor(QPalette::WindowText, vbColor(foreColor_));
        pal.setColor(QPalette::ButtonText, vbColor(foreColor_));
        pal.setColor(QPalette::Text, vbColor(foreColor_));
        pal.setColor(QPalette::Button, vbColor(backColor_));
        pal.setColor(QPalette::Window, vbColor(backColor_));
        pal.setColor(QPalette::Base, vbColor(backColor_));
        inner_->setPalette(pal);
    }
    update();
}

void Control::setMousePointer(MousePointer p)
{
    pointer_ = p;
    applyPointer();
}

void Control::setMouseIcon(const QPixmap &icon)
{
    mouseIcon_ = icon;
    applyPointer();
}

std::optional<QCursor> pointerCursor(MousePointer pointer, const QPixmap &icon)
{
    switch (pointer) {
    // Default gives no cursor, which applyPointer turns into unsetCursor so that the parent's
    // cursor shows.
    case MousePointer::Default: return std::nullopt;
    case MousePointer::Arrow: return QCursor(Qt::ArrowCursor);
    case MousePointer::Cross: return QCursor(Qt::CrossCursor);
    case MousePointer::IBeam: return QCursor(Qt::IBeamCursor);
    case MousePointer::SizeAll: return QCursor(Qt::SizeAllCursor);
    case MousePointer::SizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case MousePointer::SizeNS: return QCursor(Qt::SizeVerCursor);
    case MousePointer::SizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case MousePointer::SizeWE: return QCursor(Qt::SizeHorCursor);
    case MousePointer::UpArrow: return QCursor(Qt::UpArrowCursor);
    case MousePointer::Hourglass: return QCursor(Qt::WaitCursor);
    case MousePointer::NoDrop: return QCursor(Qt::ForbiddenCursor);
    case MousePointer::Hand: return QCursor(Qt::PointingHandCursor);
    case MousePointer::Custom:
        if (icon.isNull())
            return std::nullopt;
        // The hot spot is the icon's centre, so a 32 by 32 icon gives 16, 16. Custom with no icon
        // falls back like Default.
        return QCursor(icon, icon.width() / 2, icon.height() / 2);
    }
    return std::nullopt;
}

void Control::applyPointer()
{
    const auto cursor = pointerCursor(pointer_, mouseIcon_);
    // The inner widget covers the whole control, so it needs the cursor too, or the control's own
    // cursor would never show.
    for (QWidget *w : {static_cast<QWidget *>(this), inner_}) {
        if (!w)
            continue;
        if (cursor)
            w->setCursor(*cursor);
        else
            w->unsetCursor();
    }
}

void Control::beginDrag()
{
    // Grabbing the mouse keeps the move and release events coming to this control while the
    // pointer leaves it; DragController works in window coordinates.
    grabMouse();
    DragController::begin(this, mapTo(window(), mapFromGlobal(QCursor::pos())));
}

double Control::toScaleX(double px) const
{
    const Form *f = form();
    // With no form the factor is 15, so 10 pixels give 150.
    return px * (f ? f->unitsPerPixel() : 15.0);
}

double Control::toScaleY(double px) const { return toScaleX(px); }

void Control::setInner(QWidget *inner)
{
    inner_ = inner;
    // Reparenting and filling rect() make the inner widget cover the control, and resizeEvent
    // keeps it that way. Filters go on the inner widget and on the children it has at this moment,
    // so their events reach eventFilter; appearanceChanged then passes the current font and
    // colours on.
    inner->setParent(this);
    inner->setGeometry(rect());
    inner->installEventFilter(this);
    inner->setMouseTracking(true);
    for (QWidget *w : inner->findChildren<QWidget *>())
        w->installEventFilter(this);
    appearanceChanged();
    inner->show();
}

void Control::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (inner_)
        inner_->setGeometry(rect());
}

bool Control::handleMouse(QMouseEvent *e, QWidget *receiver)
{
    // Positions from an inner widget are mapped into this control's coordinates before scaling.
    const QPoint p = receiver == this ? e->position().toPoint() : receiver->mapTo(this, e->position().toPoint());
    const double x = toScaleX(p.x()), y = toScaleY(p.y());
    const int shift = vbShiftState(int(e->modifiers()));
    const bool dragging = DragController::active() && DragController::source() == this;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // In automatic drag mode, a left press on an enabled control starts the drag and is taken,
        // so no MouseDown is reported and the inner widget does not see the press.
        if (dragMode_ == DragMode::Automatic && e->button() == Qt::LeftButton && isEnabled()) {
            grabMouse();
            DragController::begin(this, mapTo(window(), p));
            return true;
        }
        // Remembers a left press on this control; a release reports Click only when it follows
        // such a press and lands inside rect().
        pressedInside_ = e->button() == Qt::LeftButton;
        if (onMouseDown) {
            auto h = onMouseDown;
            h(mouseButtonOf(e->button()), shift, x, y);
        }
        // False lets the inner widget handle the event as well.
        return false;
    case QEvent::MouseMove:
        if (dragging) {
            DragController::move(mapTo(window(), p));
            return true;
        }
        if (onMouseMove) {
            auto h = onMouseMove;
            h(mouseButtonsOf(e->buttons()), shift, x, y);
        }
        return false;
    case QEvent::MouseButtonRelease: {
        if (dragging) {
            if (e->button() == Qt::LeftButton) {
                releaseMouse();
                DragController::drop(mapTo(window(), p));
            }
            return true;
        }
        const bool click = pressedInside_ && e->button() == Qt::LeftButton && rect().contains(p);
        if (e->button() == Qt::LeftButton)
            pressedInside_ = false;
        // onMouseUp may delete the control; the QPointer then turns null and Click is skipped.
        QPointer<Control> self(this);
        if (onMouseUp) {
            auto h = onMouseUp;
            h(mouseButtonOf(e->button()), shift, x, y);
        }
        // Buttons report their click through the button itself (keyboard too).
        if (self && click && onClick && !property("zorbelleOwnClick").toBool()) {
            auto h = onClick;
            h();
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // A double click also starts an automatic drag, because Qt delivers the second press of a
        // double click as this event rather than as MouseButtonPress.
        if (dragMode_ == DragMode::Automatic && e->button() == Qt::LeftButton) {
            grabMouse();
            DragController::begin(this, mapTo(window(), p));
            return true;
        }
        if (e->button() == Qt::LeftButton && onDblClick) {
            auto h = onDblClick;
            h();
        }
        return false;
    default:
        return false;
    }
}

bool Control::handleKey(QKeyEvent *e)
{
    const int shift = vbShiftState(int(e->modifiers()));
    const int code = vbKeyCode(*e);
    // KeyDown needs a nonzero code. KeyPress needs exactly one character below 256, so keys
    // without text, such as the arrows, give only KeyDown, and text of several characters gives no
    // KeyPress.
    if (e->type() == QEvent::KeyPress) {
        if (code && onKeyDown) {
            auto h = onKeyDown;
            h(code, shift);
        }
        const QString text = e->text();
        if (text.size() == 1 && text.at(0).unicode() < 256 && onKeyPress) {
            auto h = onKeyPress;
            h(text.at(0).unicode());
        }
    } else if (code && onKeyUp) {
        auto h = onKeyUp;
        h(code, shift);
    }
    return false;
}

void Control::mousePressEvent(QMouseEvent *e) { handleMouse(e, this); }
void Control::mouseReleaseEvent(QMouseEvent *e) { handleMouse(e, this); }
void Control::mouseMoveEvent(QMouseEvent *e) { handleMouse(e, this); }
void Control::mouseDoubleClickEvent(QMouseEvent *e) { handleMouse(e, this); }

// Keys that an inner widget left unused travel up to here; they were
// reported already by the event filter.
void Control::keyPressEvent(QKeyEvent *e)
{
    // The key is handled here only when the control itself has focus, since a key arriving from a
    // focused inner widget was already reported by eventFilter. Accepting it stops it at the
    // control.
    if (QApplication::focusWidget() == this)
        handleKey(e);
    e->accept();
}

void Control::keyReleaseEvent(QKeyEvent *e)
{
    if (QApplication::focusWidget() == this)
        handleKey(e);
    e->accept();
}

void Control::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    if (onGotFocus) {
        auto h = onGotFocus;
        h();
    }
}

void Control::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    if (onLostFocus) {
        auto h = onLostFocus;
        h();
    }
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The control's own events go through the ordinary handlers, not through this filter.
    if (!w || w == this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        return handleMouse(static_cast<QMouseEvent *>(event), w);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleKey(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        // Focus changes of the inner widget count as the control's own GotFocus and LostFocus,
        // since the control itself takes no focus by default.
        if (onGotFocus) {
            auto h = onGotFocus;
            h();
        }
        return false;
    case QEvent::FocusOut:
        if (onLostFocus) {
            auto h = onLostFocus;
            h();
        }
        return false;
    default:
        return false;
    }
}

} // namespace platform
