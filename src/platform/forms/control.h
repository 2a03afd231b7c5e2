#pragma once
// Base of every visible control: a QWidget placed on a form (or inside a
// container control) with the program's property and event model.
//
// - Name and index: objectName and accessibleName are the name, or
//   "Name(i)" for an element of a control array.
// - Geometry in twips relative to the container (15 twips a pixel).
// - Events are std::function members (onClick, onMouseDown, onDragDrop, ...);
//   an unset handler means the event is not handled.
// - Automatic drag mode: pressing the control starts a drag at once; the
//   control then gets no mouse events of its own (see dragdrop.h).
// Controls are created by Form::add<T>() and destroyed when their form
// unloads; windows keep them in QPointer members.

#include "platform/forms/events.h"
#include "platform/forms/twipsgeometry.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>

namespace platform {

class Form;

class Control : public QWidget, public twips::Placed<Control> {
    Q_OBJECT
public:
    Control(QWidget *container, const QString &name, int index = -1);
    ~Control() override;

    QString name() const { return name_; }
    int index() const { return index_; }
    // "Name" or "Name(i)": the objectName.
    static QString qualifiedName(const QString &name, int index);
    Form *form() const;
    // The Control owning a widget (the widget itself or an ancestor), if any.
    static Control *owning(QWidget *w);

    // Geometry in twips, relative to the container (twips::Placed: leftTwips,
    // moveTwips... ; a negative width or height in moveTwips keeps the
    // current one).

    // The Visible property (the control may still be unseen inside a hidden form).
    bool visibleProperty() const { return !isHidden(); }

    // Colours as &H00BBGGRR values.
    std::uint32_t foreColor() const { return foreColor_; }
    void setForeColor(std::uint32_t bgr);
    std::uint32_t backColor() const { return backColor_; }
    void setBackColor(std::uint32_t bgr);

    // Font by the program's name and size in points (see fonts.h).
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return fontBold_; }
    bool fontItalic() const { return fontItalic_; }
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);

    void setMousePointer(MousePointer p);
    MousePointer mousePointer() const { return pointer_; }
    // The picture of the custom pointer (used while MousePointer is Custom).
    void setMouseIcon(const QPixmap &icon);
    void setToolTipText(const QString &text) { setToolTip(text); }
    QString tag() const { return tag_; }
    void setTag(const QString &tag) { tag_ = tag; }

    DragMode dragMode() const { return dragMode_; }
    void setDragMode(DragMode m) { dragMode_ = m; }
    // What the pointer shows while this control is dragged.
    QPixmap dragIcon() const { return dragIcon_; }
    void setDragIcon(const QPixmap &icon) { dragIcon_ = icon; }
    // Starts a drag of this control by code (the Drag method), while the mouse button is down.
    void beginDrag();

    // Converts a position in pixels relative to this control to the form's scale units.
    double toScaleX(double px) const;
    double toScaleY(double px) const;

    MouseHandler onMouseDown, onMouseUp, onMouseMove;
    SimpleHandler onClick, onDblClick;
    DragDropHandler onDragDrop;
    DragOverHandler onDragOver;
    KeyHandler onKeyDown, onKeyUp;
    KeyPressHandler onKeyPress;
    SimpleHandler onGotFocus, onLostFocus;

protected:
    // A standard Qt widget doing the work inside the control (button, combo
    // box...): it fills the control and its mouse and key events are
    // reported as the control's own.
    void setInner(QWidget *inner);
    QWidget *inner() const { return inner_; }
    // Called when the font or colours change, to pass them to the widgets.
    virtual void appearanceChanged();
    QFont programFont() const;

    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reports a mouse event; true when it was taken by a drag.
    bool handleMouse(QMouseEvent *e, QWidget *receiver);
    bool handleKey(QKeyEvent *e);
    void applyPointer();
    int twipsOrigin(bool vertical) const;

    QString name_;
    int index_ = -1;
    QWidget *inner_ = nullptr;
    std::uint32_t foreColor_ = 0x000000;
    std::uint32_t backColor_ = 0xC0C0C0; // the button-face grey of the original desktop
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8.25;
    bool fontBold_ = false, fontItalic_ = false;
    MousePointer pointer_ = MousePointer::Default;
    QPixmap mouseIcon_;
    QString tag_;
    DragMode dragMode_ = DragMode::Manual;
    QPixmap dragIcon_;
    bool pressedInside_ = false;
};

} // namespace platform
