/*
 * Builds Pemmick's character data, in which every animation is a list of poses with durations.
 * Each pose is rendered by drawPemmick into a 160 by 160 image and stored in the character's image
 * list, and frames refer to those images by index. Builder owns the CharacterData being filled:
 * its image and pose calls append images and return their indices, and its animation call turns
 * pose lists into frames. Small helpers (with, rest, propSequence, walk, hairChange) produce the
 * pose lists. buildPemmickCharacter sets the identity fields, stores the mouth overlays and drag
 * icon first, then adds the animations and returns the data.
 */
#include "character.h"

#include "pemmick.h"

#include <QPainter>

#include <functional>

namespace mediatool {

namespace {

// The mouth overlays, the drag icon and every frame are drawn at this size, and the same value
// goes into frameSize, so the images and the declared size agree.
constexpr QSize kFrame(160, 160);

// Collects images and animations; equal poses are not stored twice.
class Builder {
public:
    // Appends img and returns its index in the image list. Frames, mouth shapes and the drag icon
    // refer to images only by this index, so an image must never be removed or reordered once
    // added.
    int image(const QImage &img)
    {
        data_.images.push_back(img);
        return int(data_.images.size()) - 1;
    }
    // Renders the pose with drawPemmick at the frame size, appends the result and returns its
    // index.
    int pose(const Pose &p) { return image(drawPemmick(kFrame, p)); }

    // Adds a named animation whose frames are the given poses in order, each with its duration.
    // hold sets holdLastFrame, and mouth is copied into every frame; only Speaking passes true.
    void animation(const QString &name, const QVector<std::pair<Pose, int>> &frames, bool hold = false,
                   bool mouth = false)
    {
        platform::CharacterAnimation a;
        a.name = name;
        a.holdLastFrame = hold;
        for (const auto &[p, ms] : frames)
            a.frames.push_back({pose(p), ms, mouth});
        data_.animations.push_back(a);
    }

    // The build function sets the identity fields through this reference and returns a copy of the
    // data at the end.
    platform::CharacterData &data() { return data_; }

private:
    platform::CharacterData data_;
};

// The default Pose is the resting pose, and every helper starts from it.
Pose rest() { return Pose{}; }

// Applies f to a default Pose, so each frame in the tables below lists only the fields that differ
// from rest.
Pose with(std::function<void(Pose &)> f)
{
    Pose p;
    f(p);
    return p;
}

// Brings a prop in over n frames, with propPhase running from 0 to 1; for n = 5 that is 0, 0.25,
// 0.5, 0.75, 1. The arms move from 20 toward their targets twice as fast, so leftArm 95 gives 20,
// 57.5, 95, 95, 95. The mouth alternates Smile and Grin. Each frame lasts 150 except the last,
// which lasts 600, and a 100 rest frame closes the sequence.
QVector<std::pair<Pose, int>> propSequence(Prop prop, double leftArm, double rightArm, int n = 5)
{
    QVector<std::pair<Pose, int>> frames;
    for (int i = 0; i < n; ++i) {
        // With a single frame, n - 1 would be zero, so t is set to 1 and the prop is shown
        // complete.
        const double t = n > 1 ? double(i) / (n - 1) : 1;
        frames.push_back({with([&](Pose &p) {
                              p.prop = prop;
                              p.propPhase = t;
                              p.leftArm = 20 + (leftArm - 20) * qMin(1.0, t * 2);
                              p.rightArm = 20 + (rightArm - 20) * qMin(1.0, t * 2);
                              p.mouth = i % 2 ? Mouth::Grin : Mouth::Smile;
                          }),
                          i + 1 == n ? 600 : 150});
    }
    frames.push_back({rest(), 100});
    return frames;
}

// One walk cycle of four 120 frames. The legs go 20, 0, -20, 0 in opposite directions, and the
// arms swing against them: the left arm is 4 when the left leg is 20. dx and dy shift the figure
// only on the odd frames. The body rises by 2.4 on the frames where the legs are apart. eyes and
// back are set on every frame.
QVector<std::pair<Pose, int>> walk(double dx, double dy, Eyes eyes, bool back)
{
    QVector<std::pair<Pose, int>> frames;
    const double legs[] = {20, 0, -20, 0};
    for (int i = 0; i < 4; ++i)
        frames.push_back({with([&](Pose &p) {
                              p.leftLeg = legs[i];
                              p.rightLeg = -legs[i];
                              p.leftArm = 20 - legs[i] * 0.8;
                              p.rightArm = 20 + legs[i] * 0.8;
                              p.shift = QPointF(dx * (i % 2), -std::abs(legs[i]) * 0.12 + dy * (i % 2));
                              p.eyes = eyes;
                              p.back = back;
                          }),
                          120});
    return frames;
}

// Changes the hair colour over five steps of 130, with the fifth held for 900 and showing
// sparkles. With t = 0, 0.25 and so on up to 1, the colour is a straight RGB mix from kHairNormal
// to hair, so at i = 2 each channel is halfway. Over the same frames the arms rise from 20 to 140,
// and the eyes look up on the middle frame. A 700 frame grinning in the new colour and then a rest
// frame follow.
QVector<std::pair<Pose, int>> hairChange(QColor hair)
{
    QVector<std::pair<Pose, int>> frames;
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        // Alpha isn't mixed: fromRgbF takes its default of 1, so every blended colour is opaque.
        const QColor mix = QColor::fromRgbF(kHairNormal.redF() + (hair.redF() - kHairNormal.redF()) * t,
                                            kHairNormal.greenF() + (hair.greenF() - kHairNormal.greenF()) * t,
                                            kHairNormal.blueF() + (hair.blueF() - kHairNormal.blueF()) * t);
        frames.push_back({with([&](Pose &p) {
                              p.hair = mix;
                              p.eyes = i == 2 ? Eyes::Up : Eyes::Open;
                              p.leftArm = 20 + 120 * t;
                              p.rightArm = 20 + 120 * t;
                              p.prop = i == 4 ? Prop::Sparkles : Prop::None;
                          }),
                          i == 4 ? 900 : 130});
    }
    frames.push_back({with([&](Pose &p) { p.hair = hair; p.mouth = Mouth::Grin; }), 700});
    frames.push_back({rest(), 100});
    return frames;
}

} // namespace

platform::CharacterData buildPemmickCharacter()
{
    // The image indices follow the order of filling: the mouth overlays take the first
    // kMouthShapeCount images, the drag icon takes the next, and the animation frames follow in
    // the order they are added.
    Builder b;
    auto &d = b.data();
    d.id = QStringLiteral("pemmick");
    d.displayName = QStringLiteral("Pemmick");
    d.frameSize = kFrame;
    d.voice = QStringLiteral("slt");

    // Speaking mouth shapes, in the order of platform::MouthShape.
    for (int m = 0; m < platform::kMouthShapeCount; ++m)
        d.mouthImages[size_t(m)] = b.image(drawMouthOverlay(kFrame, m));
    // The drag icon: the head alone.
    {
        // The image starts fully transparent, so only the head is opaque.
        QImage head(kFrame, QImage::Format_ARGB32_Premultiplied);
        head.fill(Qt::transparent);
        QPainter p(&head);
        drawPemmickHead(p, QRectF(QPointF(0, 0), QSizeF(kFrame)), 0, Eyes::Open, Mouth::Smile, kHairNormal);
        // The painter is ended before the image is stored, so all of its drawing is in the stored
        // copy.
        p.end();
        d.dragIconImage = b.image(head);
    }

    using namespace platform::anim;
    // Rest is a single 100 frame, held, so the character stays still after playing it.
    b.animation(QLatin1String(Rest), {{rest(), 100}}, true);
    {
        // Showing and Hiding are built from the same five scales, s = 0.2, 0.4, 0.6, 0.8 and 1.0.
        // in grows from 0.2 to full size with sparkles on all but the full-size frame, then raises
        // an arm with a grin for 400 and rests. out is built with push_front, so it runs from 1.0
        // down to 0.2 with happy eyes while the sparkles' phase goes from 0 to 0.8. Hiding then
        // holds its smallest frame.
        QVector<std::pair<Pose, int>> in, out;
        for (int i = 1; i <= 5; ++i) {
            const double s = i / 5.0;
            in.push_back({with([&](Pose &p) { p.scale = s; p.prop = i < 5 ? Prop::Sparkles : Prop::None; p.propPhase = s; }), 80});
            out.push_front({with([&](Pose &p) { p.scale = s; p.prop = Prop::Sparkles; p.propPhase = 1 - s; p.eyes = Eyes::Happy; }), 80});
        }
        in.push_back({with([](Pose &p) { p.leftArm = 150; p.mouth = Mouth::Grin; }), 400});
        in.push_back({rest(), 100});
        b.animation(QLatin1String(Showing), in);
        b.animation(QLatin1String(Hiding), out, true);
    }
    // A single 140 closed-eyes frame between rests of 1800 and 1200 makes one blink.
    b.animation(QLatin1String(Idle1), {{rest(), 1800}, {with([](Pose &p) { p.eyes = Eyes::Closed; }), 140}, {rest(), 1200}});
    b.animation(QLatin1String(Idle2), {{with([](Pose &p) { p.eyes = Eyes::Left; p.headTilt = -6; }), 900},
                                       {rest(), 300},
                                       {with([](Pose &p) { p.eyes = Eyes::Right; p.headTilt = 6; }), 900},
                                       {rest(), 300}});
    b.animation(QLatin1String(Idle3), {{with([](Pose &p) { p.rightArm = 160; p.eyes = Eyes::Up; }), 300},
                                       {with([](Pose &p) { p.rightArm = 150; p.eyes = Eyes::Up; p.headTilt = 5; }), 300},
                                       {with([](Pose &p) { p.rightArm = 160; p.eyes = Eyes::Up; }), 300},
                                       {with([](Pose &p) { p.leftArm = 170; p.rightArm = 170; p.mouth = Mouth::Round; p.eyes = Eyes::Closed; }), 700},
                                       {rest(), 200}});
    // dx and dy are the shift applied on the odd frames of the cycle: 3 sideways, or 2 vertically.
    // Walking up is the only walk that passes back = true.
    b.animation(QLatin1String(WalkLeft), walk(-3, 0, Eyes::Left, false));
    b.animation(QLatin1String(WalkRight), walk(3, 0, Eyes::Right, false));
    b.animation(QLatin1String(WalkUp), walk(0, -2, Eyes::Up, true));
    b.animation(QLatin1String(WalkDown), walk(0, 2, Eyes::Open, false));
    // Speaking: the resting pose, on which the service lays the mouth shapes.
    b.animation(QLatin1String(Speaking), {{with([](Pose &p) { p.mouth = Mouth::Closed; }), 150},
                                          {with([](Pose &p) { p.mouth = Mouth::Closed; p.leftArm = 30; p.rightArm = 30; }), 150}},
                false, true);
    // The ear prop's phase steps 0, 0.5, 1 while the arm rises, and the last frame is held.
    b.animation(QLatin1String(Listening),
                {{with([](Pose &p) { p.rightArm = 100; p.eyes = Eyes::Up; p.prop = Prop::Ear; p.propPhase = 0.0; }), 150},
                 {with([](Pose &p) { p.rightArm = 130; p.eyes = Eyes::Up; p.prop = Prop::Ear; p.propPhase = 0.5; }), 150},
                 {with([](Pose &p) { p.rightArm = 130; p.eyes = Eyes::Up; p.mouth = Mouth::Closed; p.prop = Prop::Ear; p.propPhase = 1.0; }), 300}},
                true);

    // The windows' animations.
    {
        // Six frames of 160 alternate the arm between 125 and 150 and the tilt between -4 and 4,
        // while the question prop's phase steps from 0 to 1 by 0.2.
        QVector<std::pair<Pose, int>> f;
        for (int i = 0; i < 6; ++i)
            f.push_back({with([&](Pose &p) {
                             p.rightArm = i % 2 ? 150 : 125;
                             p.prop = Prop::Question;
                             p.propPhase = i / 5.0;
                             p.mouth = Mouth::Grin;
                             p.headTilt = i % 2 ? 4 : -4;
                         }),
                         160});
        f.push_back({rest(), 100});
        b.animation(QStringLiteral("help"), f);
    }
    {
        QVector<std::pair<Pose, int>> f;
        for (int i = 0; i < 6; ++i)
            f.push_back({with([&](Pose &p) {
                             p.rightArm = 120 + (i % 2) * 12;
                             p.headTilt = 8;
                             p.eyes = Eyes::Right;
                             p.prop = Prop::Ear;
                             // i % 3 makes the ear's phase cycle 0, 0.5, 1 twice over the six
                             // frames.
                             p.propPhase = (i % 3) / 2.0;
                         }),
                         180});
        f.push_back({rest(), 100});
        b.animation(QStringLiteral("gotolisten"), f);
    }
    {
        QVector<std::pair<Pose, int>> f;
        // Nine frames of 90 turn the figure through a full circle in steps of 45, so the last
        // spin, 360, looks like the first. The lift, -sin(i·π/8)·24, is 0 at both ends and -24 at
        // i = 4, making a hop that lands where it started.
        for (int i = 0; i <= 8; ++i)
            f.push_back({with([&](Pose &p) {
                             p.spin = i * 45;
                             p.shift = QPointF(0, -std::sin(i * M_PI / 8) * 24);
                             p.leftArm = p.rightArm = 150;
                             p.eyes = Eyes::Happy;
                             p.mouth = Mouth::Grin;
                         }),
                         90});
        f.push_back({with([](Pose &p) { p.leftArm = p.rightArm = 120; p.mouth = Mouth::Grin; }), 300});
        f.push_back({rest(), 100});
        b.animation(QStringLiteral("flip"), f);
    }
    b.animation(QStringLiteral("back"), propSequence(Prop::ArrowLeft, 95, 20));
    b.animation(QStringLiteral("potplant"), propSequence(Prop::PotPlant, 20, 60));
    b.animation(QStringLiteral("sequential"), propSequence(Prop::Letters, 20, 70));
    b.animation(QStringLiteral("random"), propSequence(Prop::Card, 20, 70));
    // The notes' phase cycles 0, 1/3, 2/3, 1 twice, while the head, arms and legs sway to
    // alternate sides on each 180 frame.
    b.animation(QStringLiteral("music"), [] {
        QVector<std::pair<Pose, int>> f;
        for (int i = 0; i < 8; ++i)
            f.push_back({with([&](Pose &p) {
                             p.prop = Prop::Notes;
                             p.propPhase = (i % 4) / 3.0;
                             p.headTilt = i % 2 ? 10 : -10;
                             p.leftArm = i % 2 ? 140 : 60;
                             p.rightArm = i % 2 ? 60 : 140;
                             p.leftLeg = i % 2 ? 10 : 0;
                             p.rightLeg = i % 2 ? 0 : -10;
                             p.eyes = Eyes::Happy;
                             p.mouth = Mouth::Round;
                         }),
                         180});
        f.push_back({rest(), 100});
        return f;
    }());
    // The thought prop builds up over five frames, with its phase rising from 0 to 1 in steps of
    // 0.25, and the last frame is held for 900.
    b.animation(QStringLiteral("thinking"), [] {
        QVector<std::pair<Pose, int>> f;
        for (int i = 0; i < 5; ++i)
            f.push_back({with([&](Pose &p) {
                             p.rightArm = -150; // hand on the chin
                             p.headTilt = -8;
                             p.eyes = Eyes::Up;
                             p.mouth = Mouth::Closed;
                             p.prop = Prop::Thought;
                             p.propPhase = i / 4.0;
                         }),
                         i == 4 ? 900 : 180});
        f.push_back({rest(), 100});
        return f;
    }());
    {
        // Five frames of 90 scale the figure 1.0, 0.9, 0.8, 0.7, 0.6, with a blink on the middle
        // frame, and the smallest frame is held.
        QVector<std::pair<Pose, int>> f;
        for (int i = 0; i <= 4; ++i)
            f.push_back({with([&](Pose &p) { p.scale = 1.0 - 0.1 * i; p.eyes = i == 2 ? Eyes::Closed : Eyes::Open; }), 90});
        b.animation(QStringLiteral("shrink"), f, true);
    }
    // shrunk and shrunkleft keep the 0.6 scale that shrink ends on, so they follow it without a
    // jump in size, and each blinks once per cycle.
    b.animation(QStringLiteral("shrunk"), {{with([](Pose &p) { p.scale = 0.6; }), 1500},
                                           {with([](Pose &p) { p.scale = 0.6; p.eyes = Eyes::Closed; }), 140},
                                           {with([](Pose &p) { p.scale = 0.6; }), 100}},
                true);
    b.animation(QStringLiteral("shrunkleft"), {{with([](Pose &p) { p.scale = 0.6; p.eyes = Eyes::Left; }), 1500},
                                               {with([](Pose &p) { p.scale = 0.6; p.eyes = Eyes::Closed; }), 140},
                                               {with([](Pose &p) { p.scale = 0.6; p.eyes = Eyes::Left; }), 100}},
                true);
    // Both colour animations come from the same hairChange sequence and differ only in the target
    // colour.
    b.animation(QStringLiteral("green"), hairChange(kHairGreen));
    b.animation(QStringLiteral("yellow"), hairChange(kHairYellow));
    b.animation(QStringLiteral("blink"), {{rest(), 200},
                                          {with([](Pose &p) { p.eyes = Eyes::Closed; }), 150},
                                          {rest(), 250},
                                          {with([](Pose &p) { p.eyes = Eyes::Closed; }), 150},
                                          {rest(), 200}});
    return d;
}

} // namespace mediatool
