/*
 * Draws a plain character with QPainter and packs it as CharacterData. The eight body poses are
 * pushed first, in enum order, so each Pose value is also the index of its image; the five mouth
 * overlays follow from firstMouth on. The animations then refer to images only by those indexes,
 * and the mouth overlays are drawn to sit on the same 112-pixel frame as the bodies.
 */
#include "democharacter.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

using namespace platform;

namespace {

// Every image, body or mouth, is this square, and it is also the frame size, so overlays line up
// pixel for pixel.
constexpr int kSide = 112;

enum Pose { Normal, Blink, LookLeft, LookRight, Bob, ArmUp, Small, Ear };

QImage body(Pose pose)
{
    QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale is applied about the bottom centre (translate there, scale, translate back), so a
    // Small figure keeps its feet on the same baseline; for example the feet's lower edge at y 108
    // lands at (108 - 112) * 0.6 + 112 = 109.6.
    const double scale = pose == Small ? 0.6 : 1.0;
    p.translate(kSide / 2.0, kSide);
    p.scale(scale, scale);
    // Bob shifts the whole drawing 4 pixels up before scaling, which gives the hop used by idle
    // and walk frames.
    p.translate(-kSide / 2.0, -kSide + (pose == Bob ? -4 : 0));
    const QColor skin(70, 170, 90), dark(30, 90, 45);
    p.setPen(QPen(dark, 2));
    // Feet, body, arms.
    p.setBrush(QColor(240, 150, 40));
    p.drawEllipse(QRectF(30, 98, 22, 10));
    p.drawEllipse(QRectF(60, 98, 22, 10));
    p.setBrush(skin);
    p.drawEllipse(QRectF(22, 20, 68, 82));
    // ArmUp swaps only the right arm for a taller, higher ellipse; the left arm is the same in
    // every pose.
    if (pose == ArmUp)
        p.drawEllipse(QRectF(82, 10, 14, 34));
    else
        p.drawEllipse(QRectF(84, 56, 14, 28));
    p.drawEllipse(QRectF(14, 56, 14, 28));
    if (pose == Ear) {
        p.setBrush(QColor(250, 200, 170));
        p.drawEllipse(QRectF(4, 26, 20, 30));
    }
    // Antennae.
    p.drawLine(QPointF(44, 24), QPointF(36, 6));
    p.drawLine(QPointF(68, 24), QPointF(76, 6));
    p.setBrush(QColor(250, 220, 60));
    p.drawEllipse(QPointF(36, 6), 5, 5);
    p.drawEllipse(QPointF(76, 6), 5, 5);
    // Eyes.
    const double look = pose == LookLeft ? -3 : pose == LookRight ? 3 : 0;
    for (double x : {44.0, 68.0}) {
        // A blink draws a line in place of each eye and skips the pupil.
        if (pose == Blink) {
            p.drawLine(QPointF(x - 8, 46), QPointF(x + 8, 46));
            continue;
        }
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, 46), 9, 10);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(x + look, 48), 4, 4);
    }
    // The closed mouth; the mouth overlays cover it while speaking.
    p.setPen(QPen(QColor(120, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree, so this runs from 200 to 340 degrees, the lower
    // part of the ellipse: a smile.
    p.drawArc(QRectF(46, 62, 20, 12), 200 * 16, 140 * 16);
    return img;
}

// An overlay image, transparent except over the mouth, meant to be drawn on top of a body frame.
QImage mouth(double width, double height, bool round)
{
    QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 170, 90)); // skin over the closed mouth
    // This skin patch (42..70 by 60..80) covers the closed-mouth arc (46..66 by 62..74), so an
    // open mouth never shows the smile through it.
    p.drawRect(QRectF(42, 60, 28, 20));
    p.setPen(QPen(QColor(120, 30, 30), 2));
    p.setBrush(QColor(150, 30, 40));
    const QPointF c(56, 70);
    // A height below 1.5 counts as closed: the closed shape uses 1, so it becomes a flat line of
    // the given width.
    if (height < 1.5)
        p.drawLine(c - QPointF(width / 2, 0), c + QPointF(width / 2, 0));
    else if (round)
        p.drawEllipse(c, width / 2, height / 2);
    else
        p.drawRoundedRect(QRectF(c.x() - width / 2, c.y() - height / 2, width, height), 4, 4);
    return img;
}

} // namespace

CharacterData demoCharacter()
{
    CharacterData d;
    d.id = QStringLiteral("pemmick");
    d.displayName = QStringLiteral("Pemmick");
    d.frameSize = QSize(kSide, kSide);
    for (Pose pose : {Normal, Blink, LookLeft, LookRight, Bob, ArmUp, Small, Ear})
        d.images.push_back(body(pose));
    // The first mouth's index is 8 here, because exactly eight bodies precede it.
    const int firstMouth = int(d.images.size());
    d.images.push_back(mouth(14, 1, false)); // closed
    d.images.push_back(mouth(12, 5, false)); // small
    d.images.push_back(mouth(16, 12, false)); // open
    d.images.push_back(mouth(22, 7, false)); // wide
    d.images.push_back(mouth(10, 10, true)); // round
    // Mouth shape m maps to the m-th overlay pushed above, so the push order must match the shape
    // order.
    for (int m = 0; m < kMouthShapeCount; ++m)
        d.mouthImages[size_t(m)] = firstMouth + m;
    // This works only because Normal equals the index of its body image.
    d.dragIconImage = Normal;

    // The last argument defaults to false; only shrink, shrunk and shrunkleft pass true.
    auto add = [&](const QString &name, QVector<CharacterFrame> frames, bool hold = false) {
        d.animations.push_back({name, std::move(frames), hold});
    };
    add(QLatin1String(anim::Rest), {{Normal, 100, true}});
    add(QLatin1String(anim::Idle1), {{LookLeft, 700, false}, {Normal, 200, false}, {LookRight, 700, false}});
    add(QLatin1String(anim::Idle2), {{Blink, 150, false}, {Normal, 300, false}, {Blink, 150, false}});
    add(QLatin1String(anim::Idle3), {{Bob, 250, false}, {Normal, 250, false}, {Bob, 250, false}});
    for (const char *walk : {anim::WalkLeft, anim::WalkRight, anim::WalkUp, anim::WalkDown})
        add(QLatin1String(walk), {{Bob, 150, false}, {Normal, 150, false}});
    add(QLatin1String(anim::Showing), {{Small, 150, false}, {Normal, 150, false}});
    add(QLatin1String(anim::Hiding), {{Normal, 100, false}, {Small, 150, false}});
    // Speaking shows long body frames only; the moving mouth comes from the overlays, not from
    // these frames.
    add(QLatin1String(anim::Speaking), {{Normal, 1500, true}, {ArmUp, 800, true}});
    add(QLatin1String(anim::Listening), {{Ear, 400, false}, {Ear, 400, false}});
    // These names all share one arm-waving sequence, so every request by these names has something
    // to play.
    for (const char *name : {"help", "gotolisten", "flip", "back", "potplant", "sequential", "random", "music",
                             "green", "yellow"})
        add(QLatin1String(name), {{ArmUp, 400, false}, {Normal, 200, false}, {ArmUp, 400, false}});
    add(QStringLiteral("thinking"), {{LookLeft, 500, false}, {LookRight, 500, false}, {Blink, 300, false}});
    add(QStringLiteral("blink"), {{Blink, 200, false}, {Normal, 100, false}});
    add(QStringLiteral("shrink"), {{Normal, 150, false}, {Small, 150, false}}, true);
    add(QStringLiteral("shrunk"), {{Small, 100, false}}, true);
    add(QStringLiteral("shrunkleft"), {{Small, 100, false}}, true);
    return d;
}
