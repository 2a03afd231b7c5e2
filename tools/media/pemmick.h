#pragma once
// Pemmick, the mascot: a friendly round creature with a big head and a mop
// of spiky hair, drawn by code in any pose. The character file and the main
// menu's head pictures are both drawn from here.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace mediatool {

enum class Eyes { Open, Closed, Left, Right, Up, Happy };
enum class Mouth { Smile, Closed, Open, Round, Grin };
enum class Prop { None, Question, Letters, Card, ArrowLeft, PotPlant, Notes, Ear, Thought, Sparkles };

struct Pose {
    double scale = 1.0;        // 1 fills the frame; shrinking makes him small
    QPointF shift;             // bob, jump, walk
    double headTilt = 0;       // degrees
    double spin = 0;           // whole body, degrees (somersault)
    double leftArm = 20;       // degrees from hanging down, outwards
    double rightArm = 20;
    double leftLeg = 0;        // walking swing, degrees
    double rightLeg = 0;
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    QColor hair = QColor(255, 120, 20);
    Prop prop = Prop::None;
    double propPhase = 0;      // 0..1, animates the prop
    bool back = false;         // seen from behind (walking away)
};

inline const QColor kHairNormal(255, 120, 20);
inline const QColor kHairYellow(255, 220, 30);
inline const QColor kHairGreen(60, 200, 70);

// The whole creature in a frame of the given size.
QImage drawPemmick(QSize frame, const Pose &pose);

// The head alone, centred in `box` (for the drag icon and the main menu).
void drawPemmickHead(QPainter &p, QRectF box, double tiltDegrees, Eyes eyes, Mouth mouth, QColor hair);

// Where the mouth is, in a frame of the given size, for a resting Pemmick;
// the speaking overlays are drawn there.
QPointF restingMouthCentre(QSize frame);
// One speaking mouth shape, drawn over the resting mouth.
QImage drawMouthOverlay(QSize frame, int shape);

} // namespace mediatool
