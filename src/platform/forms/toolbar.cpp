/*
 * ImageList keeps pictures of one size, found by position from 1 or by key regardless of case.
 * Toolbar makes a QToolButton per key, reports its clicks through onButtonClick, and lays the
 * buttons out in wrapping rows sized from the image list. layoutButtons refreshes every icon,
 * places the shown buttons and sets the toolbar's height, and resizeEvent runs it again whenever
 * the size differs from what the last layout produced.
 */
#include "platform/forms/toolbar.h"

#include "platform/core/vb.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace platform {

ImageList::ImageList(QObject *owner, const QString &name, int index) : QObject(owner)
{
    setObjectName(Control::qualifiedName(name, index));
}

int ImageList::add(const QPixmap &picture, const QString &key)
{
    // A null picture is stored unscaled; any other picture of another size is stretched to the
    // list's size, ignoring its aspect ratio.
    QPixmap p = picture;
    if (!p.isNull() && p.size() != size_)
        p = p.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    images_.append({p, key});
    // The count after appending is the new entry's index from 1, so the third picture added
    // returns 3.
    return int(images_.size());
}

QPixmap ImageList::image(int index) const
{
    return index >= 1 && index <= images_.size() ? images_[index - 1].picture : QPixmap();
}

QPixmap ImageList::image(const QString &key) const
{
    // The first key that matches wins, so a later picture with a duplicate key is never found by
    // key.
    for (const Entry &e : images_)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.picture;
    return QPixmap();
}

Toolbar::Toolbar(QWidget *container, const QString &name, int index) : Control(container, name, index)
{
    setProperty("zorbelleOwnClick", true);
}

void Toolbar::setImageList(ImageList *list)
{
    images_ = list;
    layoutButtons();
}

void Toolbar::addButton(const QString &key, int image, const QString &toolTip)
{
    auto *b = new QToolButton(this);
    b->setObjectName(key);
    b->setAccessibleName(key);
    b->setProperty("imageIndex", image);
    b->setToolTip(toolTip);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    // The handler is copied before the call, so it stays alive even if it replaces onButtonClick.
    connect(b, &QToolButton::clicked, this, [this, key] {
        if (onButtonClick) {
            auto h = onButtonClick;
            h(key);
        }
    });
    buttons_.append(b);
    b->show();
    layoutButtons();
}

QToolButton *Toolbar::button(const QString &key) const
{
    for (QToolButton *b : buttons_)
        if (b->objectName().compare(key, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

void Toolbar::setButtonVisible(const QString &key, bool visible)
{
    if (QToolButton *b = button(key)) {
        b->setVisible(visible);
        layoutButtons();
    }
}

void Toolbar::setButtonEnabled(const QString &key, bool enabled)
{
    if (QToolButton *b = button(key))
        b->setEnabled(enabled);
}

void Toolbar::layoutButtons()
{
    // Without an image list, a button is sized for a 48 x 48 picture plus 7 x 6, which gives 55 x
    // 54 pixels.
    const QSize img = images_ ? images_->imageSize() : QSize(48, 48);
    const QSize buttonSize = img + QSize(7, 6);
    int x = 2, y = 2, rowHeight = 0;
    for (QToolButton *b : buttons_) {
        if (images_)
            b->setIcon(QIcon(images_->image(b->property("imageIndex").toInt())));
        b->setIconSize(img);
        if (b->isHidden())
            continue;
        // A row wraps only if it already holds a button, so a toolbar narrower than one button
        // still gets one per row.
        if (x > 2 && x + buttonSize.width() > width()) {
            x = 2;
            y += rowHeight;
            rowHeight = 0;
        }
        b->setGeometry(QRect(QPoint(x, y), buttonSize));
        x += buttonSize.width();
        rowHeight = std::max(rowHeight, buttonSize.height());
    }
    laidOutWidth_ = width();
    // Two rows of 54-pixel buttons give 2 + 54 + 54 + 2 = 112 pixels.
    laidOutHeight_ = y + rowHeight + 2;
    // With no buttons, the height the toolbar was given is kept.
    if (!buttons_.isEmpty() && laidOutHeight_ != height())
        resize(width(), laidOutHeight_);
}

// The toolbar is as tall as its rows of buttons, whatever height it is
// given: a taller one would show an empty band that is no button.
void Toolbar::resizeEvent(QResizeEvent *e)
{
    Control::resizeEvent(e);
    if (width() != laidOutWidth_ || (!buttons_.isEmpty() && height() != laidOutHeight_))
        layoutButtons();
}

bool Toolbar::overButton(QMouseEvent *e) const
{
    // The walk goes from the widget under the pointer up to the toolbar, so a press on a button's
    // child also counts as over the button.
    for (QWidget *w = childAt(e->position().toPoint()); w && w != this; w = w->parentWidget())
        if (buttons_.contains(qobject_cast<QToolButton *>(w)))
            return true;
    return false;
}

void Toolbar::mousePressEvent(QMouseEvent *e)
{
    if (!overButton(e))
        Control::mousePressEvent(e);
}

void Toolbar::mouseReleaseEvent(QMouseEvent *e)
{
    if (!overButton(e))
        Control::mouseReleaseEvent(e);
}

void Toolbar::mouseMoveEvent(QMouseEvent *e)
{
    if (!overButton(e))
        Control::mouseMoveEvent(e);
}

void Toolbar::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (!overButton(e))
        Control::mouseDoubleClickEvent(e);
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), vbColor(backColor()));
}

} // namespace platform
