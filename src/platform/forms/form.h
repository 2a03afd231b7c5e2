#pragma once
// A window of the program: a frameless child of the virtual screen with the
// program's window semantics.
//
// Lifecycle. The object lives for the whole run. Load builds the controls
// (createControls(), then the Load event onLoad()); show() loads first when
// needed and makes the window active unless it was shown without
// activating; hide() hides; unload() runs the Unload event (which may
// cancel), destroys the controls, the drawing and the region, and keeps the
// object with its member variables: a later show() loads again.
//
// Events are virtual methods a window overrides. Mouse positions are in
// the form's scale units (twips unless the scale mode is pixels) relative
// to the client area (below the drawn caption bar when there is one).
// GotFocus / LostFocus fire only while the form holds no control that can
// take the focus.
//
// Geometry of the window in twips of the virtual screen; drawing (PSet,
// Line, Circle, Cls) persists on a layer above the background picture and
// below the controls.

#include "platform/forms/events.h"
#include "platform/forms/twipsgeometry.h"
#include "platform/forms/drawntiles.h"
#include "platform/forms/outlinestamps.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>

class QPainter;

namespace platform {

class Control;
class Timer;
class WindowManager;

enum class LineKind { Line, Box, BoxFilled };
// The WindowState property: normal, minimised to the taskbar, maximised
// over the work area.
enum class FormWindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class FillStyle { Solid = 0, Transparent = 1 };

class Form : public QWidget, public twips::Placed<Form> {
    Q_OBJECT
public:
    explicit Form(const QString &name);
    ~Form() override;

    QString name() const { return objectName(); }

    // ---- Lifecycle
    void load();
    bool isLoaded() const { return loaded_; }
    // False when the Unload event cancelled.
    bool unload();
    // show() / hide() are QWidget's; show() loads first and activates the
    // window unless showWithoutActivating() was set.
    void setVisible(bool visible) override;
    // Shows the window without making it active (e.g. a topmost splash).
    void showWithoutActivating();
    // Makes the window the active one (SetFocus on a form).
    void activateWindowNow();
    bool isActiveForm() const;

    // ---- Appearance
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &text);
    QPixmap icon() const { return icon_; }
    void setIcon(const QPixmap &icon);
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap &picture);
    void setPictureStretched(bool stretched);
    std::uint32_t backColor() const { return backColor_; }
    void setBackColor(std::uint32_t bgr);

    // ---- Geometry (twips of the virtual screen; whole window): twips::Placed
    // Changing the state fires Resize (also when the size stays); the
    // normal place is kept while the window is maximised.
    // Minimising a shown window hides it to its taskbar entry (it is then
    // hidden but keeps its entry); restoring, a click on the entry or
    // showing it again brings it back in the state it had before.
    FormWindowState windowStateVb() const { return windowState_; }
    void setWindowStateVb(FormWindowState state);
    bool isMinimizedToTaskbar() const { return iconic_; }
    void restoreFromTaskbar();
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    // Client area in scale units.
    double scaleWidth() const;
    double scaleHeight() const;
    // Scale units per pixel (15 in twips, 1 in pixels).
    double unitsPerPixel() const { return scaleMode_ == ScaleMode::Pixels ? 1.0 : 15.0; }
    // Top left of the client area in window pixels.
    QPoint clientOrigin() const { return QPoint(0, captionHeight()); }
    // The area controls are placed in (the window below the caption bar).
    QWidget *clientArea() const { return client_; }

    // ---- Window manager properties
    // The window's shape in window pixels; an empty region removes the shape.
    void setRegion(const QRegion &region);
    QRegion region() const { return region_; }
    void setTopmost(bool topmost);
    // Whether the taskbar lists the window while it is shown.
    void setShowInTaskbar(bool on);
    bool showInTaskbar() const { return showInTaskbar_; }
    bool isTopmost() const { return topmost_; }
    // Dragging the window's body (not its controls) with the left button moves it.
    void setMoveByBody(bool on) { moveByBody_ = on; }
    // With KeyPreview the window's key events fire before those of the
    // control holding the focus.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }
    // The pointer over the window's body (its controls keep their own).
    void setMousePointer(MousePointer p);
    void setMouseIcon(const QPixmap &icon);
    // Repaints now (the Refresh method).
    void refresh() { repaint(); }

    // ---- Drawn caption bar (opt in)
    void setCaptionBar(bool on, int heightPixels = 18);
    int captionHeight() const { return captionBar_ ? captionHeight_ : 0; }
    QRect captionRect() const;
    bool hasCaptionBar() const { return captionBar_; }
    // The caption buttons sit in square cells as wide as the bar is high,
    // from the right edge: close, maximise, minimise.
    int captionButtonWidth() const { return captionHeight(); }
    int captionButtonHeight() const { return captionHeight(); }
    // The close box (empty without a caption bar or without a control box).
    QRect closeBoxRect() const;
    // The minimise and maximise boxes: both are shown, one of them greyed,
    // when the window has either (and a control box), as the desktop the
    // program was written for did.
    QRect minBoxRect() const;
    QRect maxBoxRect() const;
    void setControlBox(bool on);
    bool controlBox() const { return controlBox_; }
    // MinButton / MaxButton: whether the window has a minimise or maximise
    // box. A click on the minimise box minimises the window to its taskbar
    // entry; on the maximise box it maximises or restores it.
    void setMinButton(bool on);
    bool minButton() const { return minButton_; }
    void setMaxButton(bool on);
    bool maxButton() const { return maxButton_; }
    // Something outside the window (a title bar painter) may paint the
    // caption instead of paintCaptionBar(), and hear when the window's
    // activation changes (before the caption is repainted). The caption
    // buttons are drawn after the painter, over whatever it painted.
    std::function<void(QPainter &p, const QRect &bar, bool active)> captionPainter;
    std::function<void(bool active)> onCaptionActivation;

    // ---- Drawing (scale units; colours &H00BBGGRR; none given = ForeColor)
    std::uint32_t foreColor() const { return foreColor_; }
    void setForeColor(std::uint32_t bgr) { foreColor_ = bgr; }
    std::uint32_t fillColor() const { return fillColor_; }
    void setFillColor(std::uint32_t bgr) { fillColor_ = bgr; }
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle s) { fillStyle_ = s; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int px) { drawWidth_ = px < 1 ? 1 : px; }
    void pset(double x, double y, std::optional<std::uint32_t> color = {});
    void line(double x1, double y1, double x2, double y2, std::optional<std::uint32_t> color = {},
              LineKind kind = LineKind::Line);
    // Angles in radians counter-clockwise from three o'clock; a negative
    // angle also draws the radius line to it. aspect = vertical / horizontal.
    void circle(double x, double y, double radius, std::optional<std::uint32_t> color = {},
                std::optional<double> start = {}, std::optional<double> end = {}, double aspect = 1.0);
    // Round outlines about one centre in one colour, as that many Circle
    // calls draw them, at the cost of about one.
    void circles(double x, double y, std::span<const double> radii, std::optional<std::uint32_t> color = {});
    void cls();
    // PaintPicture: the picture stretched into the rectangle (scale units)
    // on the drawing layer, where it stays until Cls.
    void paintPicture(const QPixmap &picture, double x, double y, double width, double height);
    // Drawing calls made while a batch lives share one painter on the
    // drawing layer, so a figure of hundreds of dots and circles does not
    // set up a painter for each (batches may nest).
    class DrawingBatch {
    public:
        explicit DrawingBatch(Form &form);
        ~DrawingBatch();
        DrawingBatch(const DrawingBatch &) = delete;
        DrawingBatch &operator=(const DrawingBatch &) = delete;

    private:
        Form &form_;
    };
    // The drawing layer (client area size), for tests and screenshots.
    const QImage &drawing() const { return canvas_; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

    // ---- Controls
    // Creates a control (or a Timer, ImageList) on this form, inside `container` when given.
    template <class T> T *add(const QString &name, int index = -1, QWidget *container = nullptr)
    {
        T *c;
        if constexpr (!std::is_base_of_v<QWidget, T>)
            c = new T(this, name, index); // timers, image lists
        else
            c = new T(container ? container : client_, name, index);
        adopt(c);
        return c;
    }
    // The control named so (an element of an array when index >= 0), or null.
    QObject *findControl(const QString &name, int index = -1) const;
    template <class T> T *control(const QString &name, int index = -1) const
    {
        return qobject_cast<T *>(findControl(name, index));
    }
    QList<QObject *> controls() const;
    // Whether some control of the form can take the focus now.
    bool hasFocusableControl() const;

    // Converts client pixels to scale units and back.
    double toScale(double px) const { return px * unitsPerPixel(); }

protected:
    // Builds the controls; runs before onLoad().
    virtual void createControls() {}
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onGotFocus() {}
    virtual void onLostFocus() {}
    virtual void onResize() {}
    virtual void onUnload(bool &cancel) { (void)cancel; }
    virtual void onKeyDown(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void onKeyUp(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void onKeyPress(int ascii) { (void)ascii; }
    virtual void onMouseDown(int button, int shift, double x, double y) { (void)button, (void)shift, (void)x, (void)y; }
    virtual void onMouseUp(int button, int shift, double x, double y) { (void)button, (void)shift, (void)x, (void)y; }
    virtual void onMouseMove(int button, int shift, double x, double y) { (void)button, (void)shift, (void)x, (void)y; }
    virtual void onClick() {}
    virtual void onDblClick() {}
    virtual void onDragDrop(Control *source, double x, double y) { (void)source, (void)x, (void)y; }
    virtual void onDragOver(Control *source, double x, double y, DragState state)
    {
        (void)source, (void)x, (void)y, (void)state;
    }
    // The close box of the drawn caption bar was clicked: unloads by default.
    virtual void onCloseRequest() { unload(); }
    // Paints the caption bar; the default is a plain bar with the icon and the caption.
    virtual void paintCaptionBar(QPainter &p, const QRect &bar, bool active);

    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    friend class WindowManager;
    friend class DragController;
    friend class ClientArea;
    // Called by the window manager.
    void fireActivate();
    void fireDeactivate();
    // The active state changed: tells the caption's painter and repaints it.
    void captionActivation(bool active);
    void fireGotFocus();
    void fireLostFocus();
    void fireDragOver(Control *source, QPoint clientPx, DragState state);
    void fireDragDrop(Control *source, QPoint clientPx);
    // A key for a control of this window, seen first with KeyPreview.
    void previewKey(QKeyEvent *e);
    // Mouse events of the client area (positions in client pixels).
    void clientMouse(QMouseEvent *e, QPoint clientPx);

    void adopt(QObject *c);
    void destroyControls();
    void ensureCanvas();
    QPointF toPixels(double x, double y) const;
    // Repaints only what drawing calls touched (client pixels), in a few
    // rectangles gathered until the event loop comes round.
    void dirty(const QRectF &pixels);
    void flushDirty();
    QColor colorOr(std::optional<std::uint32_t> c) const;
    void layoutClient();
    WindowManager *manager() const;
    // The caption buttons, drawn over the painted caption.
    void paintCaptionButtons(QPainter &p);
    // Which caption box a press landed in, and what a click on it does.
    enum class CaptionBox { None, Close, Min, Max };
    CaptionBox captionBoxAt(QPoint px) const;
    void clickCaptionBox(CaptionBox box);
    // Moves the window being dragged to `topLeft`, or as near as keeps its
    // caption on the screen and clear of the taskbar.
    void dragTo(QPoint topLeft);

    QWidget *client_ = nullptr;
    QList<QPointer<QObject>> controls_;
    bool loaded_ = false;
    bool loading_ = false;
    bool topmost_ = false;
    bool moveByBody_ = false;
    bool keyPreview_ = false;
    MousePointer pointer_ = MousePointer::Default;
    QPixmap mouseIcon_;
    bool captionBar_ = false;
    bool controlBox_ = true;
    bool minButton_ = false;
    bool maxButton_ = false;
    bool showInTaskbar_ = true;
    int captionHeight_ = 18;
    QPixmap icon_, picture_;
    bool pictureStretched_ = false;
    std::uint32_t backColor_ = 0xC0C0C0;
    std::uint32_t foreColor_ = 0x000000;
    std::uint32_t fillColor_ = 0x000000;
    FillStyle fillStyle_ = FillStyle::Transparent;
    int drawWidth_ = 1;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    FormWindowState windowState_ = FormWindowState::Normal;
    // The state a minimised window returns to, and whether it sits on the
    // taskbar only.
    FormWindowState restoreState_ = FormWindowState::Normal;
    bool iconic_ = false;
    QRect normalGeometry_;
    QRegion region_;
    // The painter of a drawing batch, or the call's own one.
    QPainter &canvasPainter(std::optional<QPainter> &local);
    // The box, in the layer's pixels, of a circle about (x, y) in scale units.
    QRectF circleBox(double x, double y, double radius, double aspect) const;
    // Whether an outline may be set from its stamp (thin, unfilled, the
    // layer writable directly).
    bool stampsOutlines() const;
    std::unique_ptr<QPainter> batch_;
    int batchDepth_ = 0;
    QList<QRect> dirty_;
    bool dirtyQueued_ = false;
    QImage canvas_;
    DrawnTiles drawn_;
    OutlineStamps outlines_;
    double currentX_ = 0, currentY_ = 0;
    // Moving the window by its body or caption.
    bool moving_ = false;
    QPoint moveGrab_;
    int pressedButtons_ = 0;
    CaptionBox pressedBox_ = CaptionBox::None;
};

} // namespace platform
