#pragma once
// The chalk marks on the blackboard: a layer over the board's picture that
// keeps what was drawn, so the marks stay through a repaint and a covering
// window. A stroke is joined from dot to dot along the pointer's path: a
// child's fast stroke stays one line.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace activities {

class ChalkLayer final : public QWidget {
    Q_OBJECT
public:
    explicit ChalkLayer(QWidget *board);

    // A round dot `width` pixels wide at `at` (pixels of the board), joined
    // to the stroke's last dot when the stroke goes on.
    void draw(QPoint at, QColor colour, int width);
    // The stroke ends (the button is released, or moved without one).
    void endstroke() { last_.reset(); }
    void clear();
    const QImage &marks() const { return marks_; }

protected:
    // The layer keeps the board's size: the board is rescaled after it is made.
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QImage marks_;
    std::optional<QPoint> last_;
};

// The chalk pointer: a white stick lying from lower left to upper right, 32 x 32.
QPixmap chalkpointer();
// The blackboard: black slate above a wooden ledge with pieces of chalk, 311 x 361.
QPixmap blackboardpicture();

} // namespace activities
