/*
 * Implements the standard controls on top of Control. Label, Image and PictureBox paint themselves
 * in paintEvent, while CommandButton, ComboBox, TextBox and Slider wrap a Qt widget passed to
 * setInner and forward its signals to the control's handlers. Label keeps an offscreen text layer
 * keyed by every input drawn into it, so a repaint only copies that layer. Image caches scaled
 * copies by picture key and, through PictureChanges, repaints only what differs between two
 * frames. Each handler is copied before it is called, so a handler that reassigns itself does not
 * destroy the function object that is running.
 */
#include "platform/forms/controls.h"

#include "platform/core/vb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <optional>
#include <utility>

namespace platform {

namespace {
// The rect shrinks by one pixel at the right and bottom because a 1-pixel pen draws one pixel
// beyond the rect's width and height; for a 100x20 control the outline then covers pixels 0..99 by
// 0..19.
void drawSingleBorder(QPainter &p, const QRect &r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Only Right and Center have their own cases, so any other value, including an out-of-range cast,
// is drawn left-aligned.
int qtAlign(Alignment a)
{
    switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}
} // namespace

// ---- Label

Label::Label(QWidget *container, const QString &name, int index) : Control(container, name, index)
{
    setBackColor(0xC0C0C0); // the button-face grey of the original desktop
}

void Label::setCaption(const QString &text)
{
    caption_ = text;
    // The caption is only painted and not held by a Qt text widget, so it is also set as the
    // accessible description.
    setAccessibleDescription(text);
    // A new caption can change the autosized size, so fitting comes before the repaint request.
    fitToText();
    update();
}

void Label::setAlignment(Alignment a)
{
    alignment_ = a;
    update();
}

void Label::setBackStyle(BackStyle s)
{
    backStyle_ = s;
    // Transparent labels let the parent show through; paintEvent then skips the background fill.
    setAttribute(Qt::WA_TranslucentBackground, s == BackStyle::Transparent);
    update();
}

void Label::setBorderStyle(BorderStyle s)
{
    borderStyle_ = s;
    fitToText();
    update();
}

void Label::setWordWrap(bool on)
{
    wordWrap_ = on;
    fitToText();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    fitToText();
}

void Label::appearanceChanged()
{
    Control::appearanceChanged();
    // Font and other appearance changes alter the text metrics, so the autosize is recomputed
    // after the base class has applied them.
    fitToText();
}

void Label::fitToText()
{
    if (!autoSize_)
        return;
    const QFontMetrics fm(font());
    // A single border takes one pixel on each side, hence 2 is added to each measured dimension.
    const int border = borderStyle_ == BorderStyle::FixedSingle ? 2 : 0;
    if (wordWrap_) {
        // The width stays fixed and the height is measured for text wrapped at the width inside
        // the border. The huge height keeps anything from being cut off, and max(1, ...) keeps the
        // width positive for a zero-width label. Example: width 100 with a border wraps at 98;
        // three lines of 16 pixels give a size of 100x50.
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width() - border), 100000),
                                        Qt::TextWordWrap | qtAlign(alignment_), caption_);
        resize(width(), r.height() + border);
    } else {
        const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), qtAlign(alignment_), caption_);
        // The label grows sideways, but it keeps at least one line's height, so an empty caption
        // still leaves a label one line high plus the border.
        resize(r.width() + border, std::max(fm.height(), r.height()) + border);
    }
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (backStyle_ == BackStyle::Opaque)
        p.fillRect(rect(), vbColor(backColor()));
    // The border and text come from the cached layer, drawn over the fill or over nothing.
    p.drawImage(0, 0, textLayer());
}

// A label over an animated drawing repaints many times a second with the
// same text: the border and text are laid out and drawn once for each look.
const QImage &Label::textLayer()
{
    // Holds every input drawn into the layer; the back style is left out because paintEvent does
    // the fill. Any difference from look_ rebuilds the layer.
    TextLook look{caption_, font(), foreColor(), alignment_, borderStyle_, size()};
    if (layer_.isNull() || !(look == look_)) {
        // With a minimum of 1x1 the image is never null, so a zero-size label does not rebuild its
        // layer on every paint.
        layer_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        layer_.fill(Qt::transparent);
        QPainter p(&layer_);
        QRect textRect = rect();
        if (borderStyle_ == BorderStyle::FixedSingle) {
            drawSingleBorder(p, rect());
            // The text stays one pixel inside the border.
            textRect.adjust(1, 1, -1, -1);
        }
        p.setFont(font());
        p.setPen(vbColor(foreColor()));
        // The text always wraps and sits at the top, whatever wordWrap_ is.
        p.drawText(textRect, Qt::TextWordWrap | Qt::AlignTop | qtAlign(alignment_), caption_);
        // look_ is recorded only after the layer has been drawn for it.
        look_ = std::move(look);
    }
    return layer_;
}

// ---- Image

Image::Image(QWidget *container, const QString &name, int index) : Control(container, name, index)
{
    // The control starts translucent; updateOpaque switches to opaque painting once a picture
    // covers it.
    setAttribute(Qt::WA_TranslucentBackground);
}

void Image::setPicture(const QPixmap &p)
{
    // The previous picture is kept so the new frame can be compared with it.
    const QPixmap before = std::exchange(picture_, p);
    // Resizing comes before updateOpaque, so the coverage check sees the new size.
    if (!stretch_ && !p.isNull())
        resize(p.size());
    updateOpaque();
    // The next frame of an animation, drawn at the same size: only the tiles
    // that differ are repainted.
    if (!before.isNull() && !p.isNull()) {
        // Both frames are compared as painted, so when stretched the changed region is in scaled
        // control pixels. If between gives no region, a full repaint follows.
        if (const std::optional<QRegion> changes = changes_.between(drawn(before), drawn(p))) {
            update(*changes);
            return;
        }
    }
    update();
}

// Scaled copies are keyed by the pixmap's cacheKey and are valid for one control size only.
QPixmap Image::drawn(const QPixmap &picture)
{
    if (!stretch_)
        return picture;
    // Scaled once per picture and size, not at every repaint: an animation
    // that cycles through a few pictures scales each once.
    if (scaledSize_ != size()) {
        scaled_.clear();
        scaledSize_ = size();
    }
    auto it = scaled_.constFind(picture.cacheKey());
    if (it == scaled_.constEnd()) {
        // A full cache is emptied as a whole rather than losing one entry. An animation that
        // cycles through 17 pictures therefore keeps rescaling.
        if (scaled_.size() >= kScaledCacheSize)
            scaled_.clear();
        it = scaled_.insert(picture.cacheKey(), picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return *it;
}

void Image::setStretch(bool on)
{
    stretch_ = on;
    // Turning stretch off sets the control back to the picture's size.
    if (!on && !picture_.isNull())
        resize(picture_.size());
    updateOpaque();
    update();
}

void Image::resizeEvent(QResizeEvent *e)
{
    Control::resizeEvent(e);
    // Whether the picture covers the control depends on the size, so the opacity is checked again.
    updateOpaque();
}

void Image::updateOpaque()
{
    const bool covers = stretch_ || picture_.size() == size();
    // The control is opaque only when a picture with no alpha fills it. A 32x32 picture in an
    // unstretched 40x40 control is not opaque, because the 8-pixel margin shows what is behind.
    const bool opaque = !picture_.isNull() && !picture_.hasAlphaChannel() && covers;
    // The attribute is set only when it changes.
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void Image::setBorderStyle(BorderStyle s)
{
    borderStyle_ = s;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, drawn(picture_));
    if (borderStyle_ == BorderStyle::FixedSingle)
        drawSingleBorder(p, rect());
}

// ---- PictureBox

PictureBox::PictureBox(QWidget *container, const QString &name, int index) : Control(container, name, index) {}

void PictureBox::setPicture(const QPixmap &p)
{
    picture_ = p;
    if (autoSize_ && !p.isNull())
        resize(p.size() + (borderStyle_ == BorderStyle::FixedSingle ? QSize(2, 2) : QSize()));
    update();
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    // The current picture is applied again so that turning AutoSize on resizes at once.
    setPicture(picture_);
}

void PictureBox::setBorderStyle(BorderStyle s)
{
    borderStyle_ = s;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), vbColor(backColor()));
    const int inset = borderStyle_ == BorderStyle::FixedSingle ? 1 : 0;
    if (!picture_.isNull())
        p.drawPixmap(inset, inset, picture_);
    if (inset)
        drawSingleBorder(p, rect());
}

// ---- CommandButton

CommandButton::CommandButton(QWidget *container, const QString &name, int index)
    : Control(container, name, index), button_(new QPushButton)
{
    setProperty("zorbelleOwnClick", true);
    // The inner button's name is derived from the control's name.
    button_->setObjectName(objectName() + QStringLiteral("_button"));
    button_->setAccessibleName(objectName());
    setInner(button_);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (onClick) {
            // The handler is copied so it survives if the handler replaces onClick.
            auto h = onClick;
            h();
        }
    });
}

QString CommandButton::caption() const { return button_->text(); }
void CommandButton::setCaption(const QString &text) { button_->setText(text); }

void CommandButton::setDefault(bool on)
{
    default_ = on;
    // Auto-default is turned off so Qt does not make this button the default because it has focus;
    // only setDefault decides.
    button_->setAutoDefault(false);
    button_->setDefault(on);
}

// ---- ComboBox

ComboBox::ComboBox(QWidget *container, const QString &name, int index)
    : Control(container, name, index), combo_(new QComboBox)
{
    setBackColor(0xFFFFFF);
    // The combo starts editable, as in the DropDownCombo style.
    combo_->setEditable(true);
    combo_->setAccessibleName(objectName());
    setInner(combo_);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (onClick) {
            auto h = onClick;
            h();
        }
    });
    connect(combo_, &QComboBox::editTextChanged, this, [this](const QString &) {
        if (onChange) {
            auto h = onChange;
            h();
        }
    });
}

void ComboBox::setStyle(Style s)
{
    combo_->setEditable(s == Style::DropDownCombo);
    // setEditable can create or remove the inner line edit, so the control filters events of
    // whatever children the combo has now.
    for (QWidget *w : combo_->findChildren<QWidget *>())
        w->installEventFilter(this);
}

void ComboBox::addItem(const QString &text)
{
    // Signals are blocked so adding an item fires neither Click nor Change.
    const QSignalBlocker block(combo_); // adding the first item selects nothing in the program
    const int was = combo_->currentIndex();
    const QString t = combo_->currentText();
    combo_->addItem(text);
    // QComboBox selects the first item added to an empty box. When nothing was selected before,
    // the index goes back to -1 and the typed text is restored. For example, an empty editable box
    // showing "ab" keeps "ab" after addItem("x").
    if (was < 0) {
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable())
            combo_->setEditText(t);
    }
}

void ComboBox::removeItem(int i) { combo_->removeItem(i); }
void ComboBox::clear() { combo_->clear(); }
int ComboBox::listCount() const { return combo_->count(); }
QString ComboBox::list(int i) const { return combo_->itemText(i); }
int ComboBox::listIndex() const { return combo_->currentIndex(); }
void ComboBox::setListIndex(int i) { combo_->setCurrentIndex(i); }
QString ComboBox::text() const { return combo_->currentText(); }

void ComboBox::setText(const QString &t)
{
    if (combo_->isEditable()) {
        combo_->setEditText(t);
    } else {
        // A non-editable box selects the first item matching the text exactly but ignoring case;
        // unknown text leaves the selection as it was.
        const int i = combo_->findText(t, Qt::MatchFixedString);
        if (i >= 0)
            combo_->setCurrentIndex(i);
    }
}

// ---- TextBox

TextBox::TextBox(QWidget *container, const QString &name, int index)
    : Control(container, name, index), edit_(new QLineEdit)
{
    setBackColor(0xFFFFFF);
    edit_->setAccessibleName(objectName());
    setInner(edit_);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString &) {
        if (onChange) {
            auto h = onChange;
            h();
        }
    });
}

QString TextBox::text() const { return edit_->text(); }
void TextBox::setText(const QString &t) { edit_->setText(t); }
// A length of zero or less is never passed on; the fixed cap is used instead.
void TextBox::setMaxLength(int n) { edit_->setMaxLength(n <= 0 ? 32767 : n); }
void TextBox::setLocked(bool on) { edit_->setReadOnly(on); }
// The program's alignment sets the horizontal placement only; the text is always centred
// vertically.
void TextBox::setAlignment(Alignment a) { edit_->setAlignment(Qt::Alignment(qtAlign(a)) | Qt::AlignVCenter); }

// ---- Slider

Slider::Slider(QWidget *container, const QString &name, int index)
    : Control(container, name, index), slider_(new QSlider(Qt::Horizontal))
{
    slider_->setRange(0, 10);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setAccessibleName(objectName());
    setInner(slider_);
    // valueChanged also fires for setValue and setRange clamping, not only for user input.
    connect(slider_, &QSlider::valueChanged, this, [this](int) {
        if (onChange) {
            auto h = onChange;
            h();
        }
    });
    // sliderMoved fires only while the thumb is dragged.
    connect(slider_, &QSlider::sliderMoved, this, [this](int) {
        if (onScroll) {
            auto h = onScroll;
            h();
        }
    });
}

int Slider::min() const { return slider_->minimum(); }
int Slider::max() const { return slider_->maximum(); }
void Slider::setRange(int mn, int mx) { slider_->setRange(mn, mx); }
int Slider::value() const { return slider_->value(); }
void Slider::setValue(int v) { slider_->setValue(v); }
void Slider::setSmallChange(int v) { slider_->setSingleStep(v); }
void Slider::setLargeChange(int v) { slider_->setPageStep(v); }
void Slider::setTickFrequency(int v) { slider_->setTickInterval(v); }

// ---- Frame

Frame::Frame(QWidget *container, const QString &name, int index) : Control(container, name, index) {}

void Frame::setCaption(const QString &t)
{
    caption_ = t;
    update();
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), vbColor(backColor()));
    p.setFont(font());
    const QFontMetrics fm(font());
    // The border starts half a line down, so the caption straddles its top edge.
    const int top = fm.height() / 2;
    // The 2 pixels at the right and bottom leave room for the white copy shifted by one. For a
    // 200x100 frame with 16-pixel text, the grey box spans x 0..198 and y 8..98, and the white one
    // spans x 1..199 and y 9..99.
    const QRect box = rect().adjusted(0, top, -2, -2);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(box);
    p.setPen(Qt::white);
    p.drawRect(box.translated(1, 1));
    if (!caption_.isEmpty()) {
        const QRect textRect(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        // The background fill interrupts the border under the caption. The box starts 8 pixels in
        // and is 4 pixels wider than the text, leaving 2 on each side when centred.
        p.fillRect(textRect, vbColor(backColor()));
        p.setPen(vbColor(foreColor()));
        p.drawText(textRect, Qt::AlignCenter, caption_);
    }
}

} // namespace platform
