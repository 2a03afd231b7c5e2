/*
 * Draws the character's current frame on a frameless, translucent child of the screen widget, and
 * masks the widget to that frame's opaque pixels. While speaking it lays a mouth image over the
 * frame. Presses, moves and releases become drag, click and double-click signals, with points
 * given in the screen widget's coordinates. setCharacter must come before showFrame, since frames
 * index the character's image list.
 */
#include "platform/agent/mascotwidget.h"

#include "platform/mascotservice/agentservice.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace platform {


namespace {

// Any button other than the right one is reported as the left; the handlers below only let left
// and right through.
int agentButton(Qt::MouseButton b) { return b == Qt::RightButton ? vbRightButton : vbLeftButton; }

} // namespace

MascotWidget::MascotWidget(QWidget *screen) : QWidget(screen, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Mascot"));
    setAccessibleName(QStringLiteral("Mascot"));
    setProperty("zorbelleOverlay", true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void MascotWidget::setCharacter(const CharacterData *character)
{
    character_ = character;
    // Cached shapes are keyed by image index, so they belong to the old character; image_ = -1
    // makes the next frame set a fresh mask and keeps paintEvent drawing nothing until then.
    shapes_.clear();
    image_ = -1;
    if (character_) {
        resize(character_->frameSize);
        setAccessibleName(character_->displayName.isEmpty() ? QStringLiteral("Mascot") : character_->displayName);
    }
    update();
}

const QRegion &MascotWidget::shapeOf(int image)
{
    // Each image's mask is built from its alpha channel on first use and reused after; the caller
    // has already checked the index range.
    auto it = shapes_.find(image);
    if (it == shapes_.end()) {
        const QImage &img = character_->images[image];
        it = shapes_.insert(image, QRegion(QBitmap::fromImage(img.createAlphaMask())));
    }
    return *it;
}

void MascotWidget::showFrame(const CharacterFrame &frame)
{
    if (!character_ || frame.image < 0 || frame.image >= character_->images.size())
        return;
    mouthFrame_ = frame.mouth;
    // Same image as now: only the mouth flag may differ, so a repaint is enough and the mask
    // stays.
    if (frame.image == image_) {
        update();
        return;
    }
    image_ = frame.image;
    const QRegion &shape = shapeOf(image_);
    // A fully transparent frame would give an empty mask, which Qt reads as
    // "no mask"; keep such a frame clickable over its whole box.
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
    update();
}

void MascotWidget::setMouth(MouthShape shape, bool speaking)
{
    if (shape == mouth_ && speaking == speaking_)
        return;
    mouth_ = shape;
    speaking_ = speaking;
    // A repaint is needed only when the frame on show allows a mouth.
    if (mouthFrame_)
        update();
}

void MascotWidget::paintEvent(QPaintEvent *)
{
    if (!character_ || image_ < 0)
        return;
    QPainter p(this);
    p.drawImage(0, 0, character_->images[image_]);
    if (speaking_ && mouthFrame_) {
        const int overlay = character_->mouthImages[size_t(mouth_)];
        // A mouth index outside the image list, such as a negative one, draws no overlay.
        if (overlay >= 0 && overlay < character_->images.size())
            p.drawImage(0, 0, character_->images[overlay]);
    }
}

QPoint MascotWidget::screenPos(const QMouseEvent *event) const
{
    // The widget is a child of the screen, so its parent's coordinates are screen pixels.
    return mapToParent(event->position().toPoint());
}

void MascotWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    pressed_ = event->button();
    pressScreenPos_ = screenPos(event);
    pressWidgetPos_ = pos();
    dragging_ = false;
    afterDoubleClick_ = false;
}

void MascotWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_ != Qt::LeftButton)
        return;
    // Follow the pointer in screen pixels: the widget itself moves, so
    // positions inside it would chase their own tail.
    const QPoint screenPointer = screenPos(event);
    if (!dragging_) {
        // Moves shorter than the platform's drag distance keep the press a click.
        if ((screenPointer - pressScreenPos_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        Q_EMIT dragStarted(vbLeftButton, vbShiftState(int(event->modifiers())), pressScreenPos_);
    }
    // Pressed at (100,100) with the widget at (40,60), a pointer at (130,90) puts the widget at
    // (70,50).
    move(pressWidgetPos_ + (screenPointer - pressScreenPos_));
    Q_EMIT dragMoved();
}

void MascotWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of a button other than the one pressed is ignored.
    if (event->button() != pressed_)
        return;
    const Qt::MouseButton button = std::exchange(pressed_, Qt::NoButton);
    const int shift = vbShiftState(int(event->modifiers()));
    if (std::exchange(dragging_, false)) {
        Q_EMIT dragFinished(vbLeftButton, shift, screenPos(event));
        return;
    }
    // The release that ends a double click emits no single click.
    if (std::exchange(afterDoubleClick_, false))
        return;
    Q_EMIT clicked(agentButton(button), shift, screenPos(event));
}

void MascotWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A double click arms a new left press, so moving afterwards can drag.
    pressed_ = Qt::LeftButton;
    pressScreenPos_ = screenPos(event);
    pressWidgetPos_ = pos();
    dragging_ = false;
    afterDoubleClick_ = true;
    Q_EMIT doubleClicked(vbLeftButton, vbShiftState(int(event->modifiers())), screenPos(event));
}

} // namespace platform
