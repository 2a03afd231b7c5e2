#pragma once
// The standard controls: Label, Image, PictureBox, CommandButton, ComboBox,
// TextBox, Slider, Frame. Each is a Control (control.h); what they add is
// listed with each class. Alignment and style numbers are the program's.

#include "platform/forms/control.h"
#include "platform/forms/picturechanges.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QStringList>

class QPushButton;
class QComboBox;
class QLineEdit;
class QSlider;

namespace platform {

enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class BackStyle { Transparent = 0, Opaque = 1 };
enum class BorderStyle { None = 0, FixedSingle = 1 };

// Text drawn by the platform: alignment, transparent or opaque, a single
// border, word wrap and autosize. The text wraps at word ends within the
// label's width, as it always did; WordWrap only matters for AutoSize
// (grow downwards instead of sideways).
class Label : public Control {
    Q_OBJECT
public:
    Label(QWidget *container, const QString &name, int index = -1);
    QString caption() const { return caption_; }
    void setCaption(const QString &text);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle s);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle s);
    void setWordWrap(bool on);
    void setAutoSize(bool on);
    // Forces a repaint now (the Refresh method).
    void refresh() { repaint(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void appearanceChanged() override;

private:
    void fitToText();
    const QImage &textLayer();
    struct TextLook {
        QString caption;
        QFont font;
        std::uint32_t color = 0;
        Alignment alignment = Alignment::Left;
        BorderStyle border = BorderStyle::None;
        QSize size;
        bool operator==(const TextLook &) const = default;
    };
    TextLook look_;
    QImage layer_;
    QString caption_;
    Alignment alignment_ = Alignment::Left;
    BackStyle backStyle_ = BackStyle::Opaque;
    BorderStyle borderStyle_ = BorderStyle::None;
    bool wordWrap_ = false, autoSize_ = false;
};

// A picture: at its own size (the control takes the picture's size) or
// stretched to the control. Transparent where there is no picture.
class Image : public Control {
    Q_OBJECT
public:
    Image(QWidget *container, const QString &name, int index = -1);
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap &p);
    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    void setBorderStyle(BorderStyle s);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // An opaque picture over the whole control hides what is behind it,
    // which then need not be painted.
    void updateOpaque();
    // The picture as painted: scaled to the control when stretched.
    QPixmap drawn(const QPixmap &picture);
    QPixmap picture_;
    PictureChanges changes_;
    bool stretch_ = false;
    static constexpr int kScaledCacheSize = 16;
    QHash<qint64, QPixmap> scaled_;
    QSize scaledSize_;
    BorderStyle borderStyle_ = BorderStyle::None;
};

// A container with a background colour, an optional picture at its top
// left (clipped, or fitted when AutoSize) and a border.
class PictureBox : public Control {
    Q_OBJECT
public:
    PictureBox(QWidget *container, const QString &name, int index = -1);
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap &p);
    void setAutoSize(bool on);
    void setBorderStyle(BorderStyle s);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap picture_;
    bool autoSize_ = false;
    BorderStyle borderStyle_ = BorderStyle::FixedSingle;
};

class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(QWidget *container, const QString &name, int index = -1);
    QString caption() const;
    void setCaption(const QString &text);
    // Enter presses the default button of the window (unless another
    // button has the keyboard), Escape its cancel button.
    void setDefault(bool on);
    bool isDefault() const { return default_; }
    void setCancel(bool on) { cancel_ = on; }
    bool isCancel() const { return cancel_; }
    QPushButton *button() const { return button_; }

private:
    QPushButton *button_;
    bool default_ = false;
    bool cancel_ = false;
};

// Click fires when the selection changes (by the user or by ListIndex);
// Change when the text of an editable combo box is edited.
class ComboBox : public Control {
    Q_OBJECT
public:
    enum class Style { DropDownCombo = 0, DropDownList = 2 };
    ComboBox(QWidget *container, const QString &name, int index = -1);
    void setStyle(Style s);
    void addItem(const QString &text);
    void removeItem(int i);
    void clear();
    int listCount() const;
    QString list(int i) const;
    int listIndex() const;
    void setListIndex(int i);
    QString text() const;
    void setText(const QString &t);
    SimpleHandler onChange;
    QComboBox *combo() const { return combo_; }

private:
    QComboBox *combo_;
};

class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(QWidget *container, const QString &name, int index = -1);
    QString text() const;
    void setText(const QString &t);
    void setMaxLength(int n);
    void setLocked(bool on);
    void setAlignment(Alignment a);
    SimpleHandler onChange;
    QLineEdit *edit() const { return edit_; }

private:
    QLineEdit *edit_;
};

// Change fires when the value has changed; Scroll while the thumb is dragged.
class Slider : public Control {
    Q_OBJECT
public:
    Slider(QWidget *container, const QString &name, int index = -1);
    int min() const;
    int max() const;
    void setRange(int min, int max);
    int value() const;
    void setValue(int v);
    void setSmallChange(int v);
    void setLargeChange(int v);
    void setTickFrequency(int v);
    SimpleHandler onChange, onScroll;
    QSlider *slider() const { return slider_; }

private:
    QSlider *slider_;
};

// A container with an etched border and a caption in it.
class Frame : public Control {
    Q_OBJECT
public:
    Frame(QWidget *container, const QString &name, int index = -1);
    QString caption() const { return caption_; }
    void setCaption(const QString &t);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString caption_;
};

} // namespace platform
