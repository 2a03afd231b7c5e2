/*
 * Draws the mascot with QPainter in a 160 x 160 design frame that is scaled to whatever frame size
 * is asked for. drawPemmick applies the pose's shift, its scale about the feet and its spin, then
 * paints legs, body, lowered arms, head, raised arms and prop, in that order, so nearer parts
 * cover farther ones. headAtOrigin paints ears, head, face and hair around the origin, and both
 * drawPemmick and drawPemmickHead use it. drawMouthOverlay repaints only the mouth area. It
 * depends on the same head centre, radius and skin gradient as the full figure, so the patch lines
 * up with a resting pose.
 */
#include "pemmick.h"

#include "paint.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mediatool {

namespace {

// Pemmick is designed in a 160 x 160 frame; other sizes scale it.
constexpr double kUnit = 160.0;
const QPointF kHeadCentre(80, 60);
constexpr double kHeadRadius = 44;
const QColor kSkin(170, 140, 235);
const QColor kSkinDark(120, 90, 190);
const QColor kBelly(215, 200, 250);
const QColor kOutline(60, 40, 110);

void drawHair(QPainter &p, QColor hair)
{
    // Spiky tufts fanning over the top of the head.
    p.setPen(QPen(hair.darker(160), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(hair);
    const int tufts = 9;
    for (int i = 0; i < tufts; ++i) {
        // The nine tufts fan from 1.08π to 1.92π radians, about 194° to 346°. With y pointing
        // down, these angles run from the left, over the top, to the right.
        const double a = M_PI * (1.08 + 0.84 * i / (tufts - 1)); // from left round to right
        // Odd tufts are 30 units long and even ones 22. The middle one, i = 4, gets 6 more, so it
        // is 28.
        const double len = (i % 2 ? 30 : 22) + (i == tufts / 2 ? 6 : 0);
        // Each tuft is a leaf shape. Its base sits inside the head at 0.8 of the radius and is 22
        // units wide, since `side` is 11 units long on each side, and it curves out to a pointed
        // tip.
        const QPointF base(std::cos(a) * kHeadRadius * 0.8, std::sin(a) * kHeadRadius * 0.8);
        const QPointF tip(std::cos(a) * (kHeadRadius + len), std::sin(a) * (kHeadRadius + len));
        const QPointF side(-std::sin(a) * 11, std::cos(a) * 11);
        QPainterPath tuft(base - side);
        tuft.quadTo(base + (tip - base) * 0.6 - side * 0.2, tip);
        tuft.quadTo(base + (tip - base) * 0.6 + side * 0.2, base + side);
        tuft.closeSubpath();
        p.drawPath(tuft);
    }
    // a fringe cap so the tufts meet the head smoothly
    QPainterPath cap;
    cap.moveTo(-kHeadRadius * 0.92, -kHeadRadius * 0.25);
    // The cap arches from side to side over the crown, then comes back through a dip at the
    // middle, which shapes the fringe's lower edge.
    cap.cubicTo(-kHeadRadius * 0.9, -kHeadRadius * 1.15, kHeadRadius * 0.9, -kHeadRadius * 1.15,
                kHeadRadius * 0.92, -kHeadRadius * 0.25);
    cap.cubicTo(kHeadRadius * 0.5, -kHeadRadius * 0.55, kHeadRadius * 0.1, -kHeadRadius * 0.35,
                0, -kHeadRadius * 0.5);
    cap.cubicTo(-kHeadRadius * 0.1, -kHeadRadius * 0.35, -kHeadRadius * 0.5, -kHeadRadius * 0.55,
                -kHeadRadius * 0.92, -kHeadRadius * 0.25);
    p.drawPath(cap);
}

void drawEye(QPainter &p, QPointF c, Eyes eyes, bool left)
{
    p.setPen(QPen(kOutline, 1.6));
    if (eyes == Eyes::Closed || eyes == Eyes::Happy) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kOutline, 2.6, Qt::SolidLine, Qt::RoundCap));
        // Closed and Happy eyes are only arcs, with no eyeball. Closed draws the lower part of an
        // ellipse (200° to 340°) and Happy the upper part (20° to 160°). Qt measures these angles
        // in sixteenths of a degree, hence the factor of 16.
        if (eyes == Eyes::Closed)
            p.drawArc(QRectF(c.x() - 10, c.y() - 6, 20, 12), 200 * 16, 140 * 16);
        else
            p.drawArc(QRectF(c.x() - 10, c.y() - 4, 20, 14), 20 * 16, 140 * 16);
        return;
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c, 11, 13);
    // The pupil is offset from the eye's centre by `look`. By default it looks slightly down. For
    // Up, each pupil also moves 2 units towards the nose, since the left eye is at x = -16 and the
    // right at x = 16.
    QPointF look(0, 2);
    if (eyes == Eyes::Left)
        look = QPointF(-5, 2);
    else if (eyes == Eyes::Right)
        look = QPointF(5, 2);
    else if (eyes == Eyes::Up)
        look = QPointF(left ? 2 : -2, -6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 60));
    p.drawEllipse(c + look, 5.5, 6.5);
    p.setBrush(Qt::white);
    // A small highlight up and to the left of the pupil.
    p.drawEllipse(c + look + QPointF(-2, -2.5), 1.8, 1.8);
}

void drawMouth(QPainter &p, QPointF c, Mouth mouth)
{
    p.setPen(QPen(kOutline, 2.4, Qt::SolidLine, Qt::RoundCap));
    switch (mouth) {
    case Mouth::Smile:
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 13, c.y() - 10, 26, 16), 200 * 16, 140 * 16);
        break;
    case Mouth::Closed:
        p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
        break;
    case Mouth::Open:
    // Open and Grin share one dark mouth path with a tongue. Grin's lower curve sags further, with
    // control points at 16 instead of 12.
    case Mouth::Grin: {
        QPainterPath m(c + QPointF(-13, -3));
        m.cubicTo(c + QPointF(-10, mouth == Mouth::Grin ? 16 : 12), c + QPointF(10, mouth == Mouth::Grin ? 16 : 12),
                  c + QPointF(13, -3));
        m.closeSubpath();
        p.setBrush(QColor(150, 30, 60));
        p.drawPath(m);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 120, 140));
        p.drawEllipse(c + QPointF(0, 6), 5, 3);
        break;
    }
    case Mouth::Round:
        p.setBrush(QColor(150, 30, 60));
        p.drawEllipse(c + QPointF(0, 2), 6, 7);
        break;
    }
}

// The head in head coordinates: centre at the origin.
void headAtOrigin(QPainter &p, Eyes eyes, Mouth mouth, QColor hair, bool back)
{
    // ears
    p.setPen(QPen(kOutline, 1.8));
    p.setBrush(kSkin);
    // The ears are drawn before the head, so the head covers their inner halves.
    p.drawEllipse(QPointF(-kHeadRadius, 4), 9, 12);
    p.drawEllipse(QPointF(kHeadRadius, 4), 9, 12);
    // The gradient's bright centre sits up and to the left, which makes the head look lit from the
    // top left.
    QRadialGradient g(QPointF(-12, -14), kHeadRadius * 1.5);
    g.setColorAt(0, kSkin.lighter(125));
    g.setColorAt(1, kSkin.darker(110));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), kHeadRadius, kHeadRadius * 0.95);
    // From behind, no cheeks, eyes or mouth are drawn.
    if (!back) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 130, 170, 120));
        p.drawEllipse(QPointF(-26, 16), 8, 5);
        p.drawEllipse(QPointF(26, 16), 8, 5);
        drawEye(p, QPointF(-16, -4), eyes, true);
        drawEye(p, QPointF(16, -4), eyes, false);
        drawMouth(p, QPointF(0, 21), mouth);
    }
    // Hair is drawn after the face, so the fringe covers the forehead.
    drawHair(p, hair);
    if (back) {
        // seen from behind the hair covers the head
        p.setPen(QPen(hair.darker(160), 1.6));
        p.setBrush(hair);
        p.drawEllipse(QPointF(0, -6), kHeadRadius * 0.92, kHeadRadius * 0.8);
    }
}

void drawArm(QPainter &p, QPointF shoulder, double degrees, bool left)
{
    p.save();
    p.translate(shoulder);
    // The angle is negated for the right arm, so a positive angle swings either arm outwards. With
    // Qt's rotation, the hanging point (0, 26) moves to negative x for the left arm and to
    // positive x for the right arm.
    p.rotate(left ? degrees : -degrees);
    p.setPen(QPen(kOutline, 1.8));
    p.setBrush(kSkin);
    p.drawRoundedRect(QRectF(-5, 0, 10, 26), 5, 5);
    p.setBrush(kSkin.lighter(110));
    p.drawEllipse(QPointF(0, 27), 7, 7);
    p.restore();
}

QPointF handPosition(QPointF shoulder, double degrees, bool left)
{
    const double a = (left ? degrees : -degrees) * M_PI / 180.0;
    // Uses the same rotation as drawArm, giving the centre of the hand, 27 units down the rotated
    // arm.
    return shoulder + QPointF(-std::sin(a) * 27, std::cos(a) * 27);
}

void drawLeg(QPainter &p, QPointF hip, double degrees)
{
    p.save();
    p.translate(hip);
    p.rotate(degrees);
    p.setPen(QPen(kOutline, 1.8));
    p.setBrush(kSkinDark);
    p.drawRoundedRect(QRectF(-5, 0, 10, 16), 4, 4);
    p.setBrush(QColor(240, 90, 60));
    p.drawEllipse(QPointF(0, 18), 10, 6);
    p.restore();
}

void drawProp(QPainter &p, const Pose &pose, QPointF leftHand, QPointF rightHand)
{
    // Props are placed in design coordinates. The phase runs from 0 to 1 and moves, turns or
    // reveals each prop.
    const double ph = pose.propPhase;
    switch (pose.prop) {
    case Prop::None:
        break;
    case Prop::Question:
        p.save();
        p.setFont(letterFont(34));
        p.setPen(QPen(QColor(255, 220, 0)));
        // The question mark rises by up to 6 units as the phase grows.
        p.drawText(QRectF(118, 6 - ph * 6, 40, 44), Qt::AlignCenter, QStringLiteral("?"));
        p.restore();
        break;
    case Prop::Letters: {
        // The sign is held just above the right hand, so it follows the arm's angle.
        const QRectF sign(rightHand.x() - 4, rightHand.y() - 34, 40, 30);
        p.setPen(QPen(QColor(120, 80, 20), 2));
        p.setBrush(QColor(255, 250, 220));
        p.drawRoundedRect(sign, 5, 5);
        p.setFont(letterFont(22));
        p.setPen(QColor(220, 40, 40));
        p.drawText(sign, Qt::AlignCenter, QStringLiteral("ab"));
        break;
    }
    case Prop::Card:
        drawEmoji(p, QStringLiteral("🃏"), rightHand + QPointF(12, -16), 34, -10 + ph * 20);
        break;
    case Prop::ArrowLeft: {
        // The arrow slides up to 10 units further left as the phase grows, pointing away from the
        // left hand.
        const double x = leftHand.x() - 8 - ph * 10;
        QPainterPath arrow(QPointF(x - 22, leftHand.y()));
        arrow.lineTo(x - 6, leftHand.y() - 14);
        arrow.lineTo(x - 6, leftHand.y() - 6);
        arrow.lineTo(x + 10, leftHand.y() - 6);
        arrow.lineTo(x + 10, leftHand.y() + 6);
        arrow.lineTo(x - 6, leftHand.y() + 6);
        arrow.lineTo(x - 6, leftHand.y() + 14);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(140, 0, 0), 1.5));
        p.setBrush(QColor(230, 30, 30));
        p.drawPath(arrow);
        break;
    }
    case Prop::PotPlant:
        drawEmoji(p, QStringLiteral("🪴"), rightHand + QPointF(10, -14), 36);
        break;
    case Prop::Notes:
        drawEmoji(p, QStringLiteral("🎵"), QPointF(26 + ph * 6, 30 - ph * 14), 20, ph * 20);
        drawEmoji(p, QStringLiteral("🎶"), QPointF(136 - ph * 6, 22 + ph * 10), 22, -ph * 20);
        break;
    case Prop::Ear:
        p.setPen(QPen(QColor(255, 230, 80), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The arcs appear one by one. At phase 0.2 only the first shows (0.2 × 3 + 0.5 = 1.1), at
        // 0.5 two show (2.0), and at 0.84 all three show (3.02).
        for (int k = 1; k <= 3; ++k)
            if (ph * 3 + 0.5 >= k)
                p.drawArc(QRectF(136 - k * 6, 64 - k * 7, k * 12, k * 14), -50 * 16, 100 * 16);
        break;
    case Prop::Thought:
        p.setPen(QPen(QColor(120, 120, 140), 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(122, 30), 4, 4);
        p.drawEllipse(QPointF(130, 20), 6, 6);
        // Only the two small bubbles show until the phase passes 0.3, then the big bubble with its
        // question mark appears.
        if (ph > 0.3) {
            p.drawEllipse(QRectF(118, -2, 40, 22));
            p.setFont(letterFont(16));
            p.setPen(QColor(90, 60, 160));
            p.drawText(QRectF(118, -2, 40, 22), Qt::AlignCenter, QStringLiteral("?"));
        }
        break;
    case Prop::Sparkles:
        for (int k = 0; k < 5; ++k) {
            // There are five sparkles, 72° apart on a circle of radius 62 around (80, 85), and the
            // whole ring turns by up to 90° as the phase grows.
            const double a = k * 72 + ph * 90;
            const QPointF c = QPointF(80, 85) + QPointF(std::cos(a * M_PI / 180) * 62, std::sin(a * M_PI / 180) * 62);
            drawEmoji(p, QStringLiteral("✨"), c, 16);
        }
        break;
    }
}

} // namespace

void drawPemmickHead(QPainter &p, QRectF box, double tiltDegrees, Eyes eyes, Mouth mouth, QColor hair)
{
    // The head with its hair spans about 112 x 124 head units.
    const double s = qMin(box.width() / 112.0, box.height() / 126.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The head centre goes 12 units below the box's centre. The hair reaches up to 74 units above
    // the centre (radius 44 plus a 30-unit tuft), while the chin reaches only about 42 below, so
    // this shift roughly centres the whole drawing.
    p.translate(box.center().x(), box.center().y() + 12 * s);
    p.scale(s, s);
    p.rotate(tiltDegrees);
    headAtOrigin(p, eyes, mouth, hair, false);
    p.restore();
}

QImage drawPemmick(QSize frame, const Pose &pose)
{
    QImage img(frame, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // After this scale, every later coordinate is in 160-unit design space.
    p.scale(frame.width() / kUnit, frame.height() / kUnit);
    // shrinking keeps the feet on the ground
    const QPointF anchor(80, 154);
    p.translate(pose.shift);
    p.translate(anchor);
    p.scale(pose.scale, pose.scale);
    p.translate(-anchor);
    if (pose.spin != 0) {
        // The spin turns the body about (80, 100), roughly its middle, for a somersault.
        p.translate(80, 100);
        p.rotate(pose.spin);
        p.translate(-80, -100);
    }
    const QPointF lShoulder(60, 106), rShoulder(100, 106);
    // legs, body, arms, head, from back to front
    drawLeg(p, QPointF(70, 132), pose.leftLeg);
    drawLeg(p, QPointF(90, 132), pose.rightLeg);
    p.setPen(QPen(kOutline, 1.8));
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(80, 118), 25, 22);
    if (!pose.back) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBelly);
        p.drawEllipse(QPointF(80, 122), 15, 14);
    }
    // a raised arm waves in front of the head, a lowered one hangs behind it
    const bool leftUp = std::abs(pose.leftArm) > 90, rightUp = std::abs(pose.rightArm) > 90;
    if (!leftUp)
        drawArm(p, lShoulder, pose.leftArm, true);
    if (!rightUp)
        drawArm(p, rShoulder, pose.rightArm, false);
    p.save();
    p.translate(kHeadCentre);
    p.rotate(pose.headTilt);
    headAtOrigin(p, pose.eyes, pose.mouth, pose.hair, pose.back);
    p.restore();
    if (leftUp)
        drawArm(p, lShoulder, pose.leftArm, true);
    if (rightUp)
        drawArm(p, rShoulder, pose.rightArm, false);
    drawProp(p, pose, handPosition(lShoulder, pose.leftArm, true), handPosition(rShoulder, pose.rightArm, false));
    return img;
}

QPointF restingMouthCentre(QSize frame)
{
    // In design units this is (80, 81), the point where headAtOrigin puts the mouth on an untilted
    // head. In a 320 x 320 frame it is (160, 162). It holds only for a pose with no shift, scale,
    // spin or head tilt.
    return QPointF((kHeadCentre.x()) * frame.width() / kUnit, (kHeadCentre.y() + 21) * frame.height() / kUnit);
}

QImage drawMouthOverlay(QSize frame, int shape)
{
    QImage img(frame, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(frame.width() / kUnit, frame.height() / kUnit);
    const QPointF c(kHeadCentre.x(), kHeadCentre.y() + 21);
    // skin patch hides the resting smile underneath
    QRadialGradient g(QPointF(kHeadCentre.x() - 12, kHeadCentre.y() - 14), kHeadRadius * 1.5);
    g.setColorAt(0, kSkin.lighter(125));
    g.setColorAt(1, kSkin.darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The 32 x 22 patch covers the resting smile, which spans 26 x 16 around the same centre.
    p.drawEllipse(c + QPointF(0, 0), 16, 11);
    static const Mouth shapes[] = {Mouth::Closed, Mouth::Smile, Mouth::Open, Mouth::Grin, Mouth::Round};
    // The shape index is clamped to 0..4: 0 Closed, 1 Smile, 2 Open, 3 Grin, 4 Round. For example,
    // 7 gives Round and -1 gives Closed.
    drawMouth(p, c, shapes[qBound(0, shape, 4)]);
    return img;
}

} // namespace mediatool
