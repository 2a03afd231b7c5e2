#pragma once
// The mascot on the virtual screen: a frameless child widget that draws the
// character's current frame (with the mouth overlay while speaking), takes
// its shape from the frame's alpha so that clicks on the transparent parts
// reach the windows below, and turns the child's mouse into clicks, double
// clicks and drags. The window manager keeps widgets with the property
// "zorbelleOverlay" above every window.

#include "platform/agent/characterfile.h"

#include <QHash>
#include <QPoint>
#include <QRegion>
#include <QWidget>

namespace platform {

class MascotWidget final : public QWidget {
    Q_OBJECT
public:
    explicit MascotWidget(QWidget *screen);

    // The character to draw; null draws nothing.
    void setCharacter(const CharacterData *character);
    void showFrame(const CharacterFrame &frame);
    // The mouth overlay, drawn on frames that allow it while `speaking`.
    void setMouth(MouthShape shape, bool speaking);
    MouthShape mouth() const { return mouth_; }
    bool dragging() const { return dragging_; }

Q_SIGNALS:
    // Positions are the pointer in the screen's (the parent's) pixels;
    // `shift` holds the agent's shift bits.
    void clicked(int button, int shift, QPoint at);
    void doubleClicked(int button, int shift, QPoint at);
    void dragStarted(int button, int shift, QPoint at);
    void dragMoved();
    void dragFinished(int button, int shift, QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const QRegion &shapeOf(int image);
    QPoint screenPos(const QMouseEvent *event) const;

    const CharacterData *character_ = nullptr;
    int image_ = -1;
    bool mouthFrame_ = false;
    bool speaking_ = false;
    MouthShape mouth_ = MouthShape::Closed;
    QHash<int, QRegion> shapes_; // per image, made once

    Qt::MouseButton pressed_ = Qt::NoButton;
    QPoint pressScreenPos_;  // pointer at the press, screen pixels
    QPoint pressWidgetPos_;  // widget's place at the press
    bool dragging_ = false;
    bool afterDoubleClick_ = false; // the release that ends a double click is no click
};

} // namespace platform
