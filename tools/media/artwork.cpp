/*
 * Paints the program's pictures in code, chosen by file path in drawArtwork. The background
 * helpers build the main menu in layers: a night gradient, random stars and letters, a hill, dark
 * panels where the menu draws its figures, the title and optional border strips. Other helpers
 * paint 48 by 48 icons and Pemmick head pictures at several scales and tilts. Every random element
 * uses a fixed seed, so the same path always gives the same image. A path it does not know yields
 * a null QImage.
 */
#include "artwork.h"

#include "hubpictures.h"
#include "paint.h"
#include "pemmick.h"
#include "shell/medianames.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace mediatool {

namespace {

// The night gradient runs from kNightTop to kNightBottom. kClearPanel fills the figure places and
// the head picture's background so they match.
const QColor kNightTop(18, 26, 78);
const QColor kNightBottom(52, 20, 88);
const QColor kClearPanel(8, 10, 34);

// A vertical gradient from top to bottom across the whole size.
void night(QPainter &p, QSize s)
{
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, kNightTop);
    g.setColorAt(1, kNightBottom);
    p.fillRect(QRect(QPoint(0, 0), s), g);
}

// Little stars and floating letters; a fixed seed keeps every build the same.
void sprinkle(QPainter &p, QSize s, quint32 seed, int stars, int letters)
{
    // Stars and letters draw from the same generator in this order. Changing the star count
    // therefore moves every letter too.
    QRandomGenerator rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < stars; ++i) {
        const QPointF c(rng.bounded(s.width()), rng.bounded(s.height()));
        // Star alpha runs from 90 to 229, and the radius below from 0.6 to just under 2.2.
        const int a = 90 + rng.bounded(140);
        p.setBrush(QColor(255, 255, 220, a));
        const double r = 0.6 + rng.bounded(1.6);
        p.drawEllipse(c, r, r);
    }
    for (int i = 0; i < letters; ++i) {
        const QPointF c(rng.bounded(s.width()), rng.bounded(s.height()));
        p.save();
        p.translate(c);
        // Each letter is turned by -30 to 29 degrees and sized 16 to 33, in a random hue at alpha
        // 70, so it stays faint behind the figures.
        p.rotate(rng.bounded(60) - 30);
        p.setFont(letterFont(16 + rng.bounded(18)));
        p.setPen(QColor::fromHsv(rng.bounded(360), 120, 255, 70));
        p.drawText(QPointF(0, 0), QString(QChar('A' + rng.bounded(26))));
        p.restore();
    }
}

// The main menu draws its figures at fixed places scaled by the window's
// factors; those places stay plain and dark so the figures stand out.
void clearFigurePlaces(QPainter &p, double sx, double sy)
{
    // Takes left, top, right and bottom in the menu's own units and scales them by the window's
    // factors, e.g. (34, 20, 116, 120) at sx 1.25 starts at x 42.5 and is 102.5 wide.
    auto box = [&](double l, double t, double r, double b) {
        return QRectF(l * sx, t * sy, (r - l) * sx, (b - t) * sy);
    };
    const QRectF zones[] = {
        box(34, 20, 116, 120),   // letter in its diamond
        box(34, 182, 116, 264),  // rings
        box(34, 326, 116, 402),  // beads
        box(518, 26, 594, 114),  // box tracer
        box(518, 182, 594, 264), // clock and the About label
        box(518, 316, 594, 402), // hourglass
    };
    for (const QRectF &z : zones) {
        QRadialGradient g(z.center(), qMax(z.width(), z.height()) * 0.75);
        g.setColorAt(0, kClearPanel);
        g.setColorAt(0.8, kClearPanel);
        g.setColorAt(1, QColor(kClearPanel.red(), kClearPanel.green(), kClearPanel.blue(), 0));
        p.setPen(QPen(QColor(90, 110, 200, 110), 2));
        p.setBrush(kClearPanel);
        // The corner radii scale with the window so the panels keep their shape at each size.
        p.drawRoundedRect(z, 14 * sx, 14 * sy);
    }
    // the head picture's frame
    p.setPen(QPen(QColor(255, 210, 90, 140), 3));
    p.setBrush(Qt::NoBrush);
    // This frame's corners stay at 12 pixels unscaled, unlike the panels above.
    p.drawRoundedRect(box(180, 84, 477, 349), 12, 12);
}

void title(QPainter &p, double sx, double sy)
{
    // The title box starts at (190, 18) and is 260 by 60 menu units, with the font size following
    // the vertical factor.
    const QRectF r(190 * sx, 18 * sy, 260 * sx, 60 * sy);
    p.setFont(letterFont(int(40 * sy)));
    const QString t = QStringLiteral("Zorbelle");
    p.setPen(QColor(0, 0, 0, 120));
    // A half-transparent black copy 2 pixels down and right gives the title a shadow before the
    // coloured text goes on top.
    p.drawText(r.translated(2, 2), Qt::AlignCenter, t);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 230, 90));
    g.setColorAt(1, QColor(255, 130, 40));
    // A gradient pen runs yellow at the top of the box to orange at the bottom.
    p.setPen(QPen(QBrush(g), 1));
    p.drawText(r, Qt::AlignCenter, t);
}

void borderStrip(QPainter &p, QRectF r, bool vertical)
{
    // A vertical strip shades across its width and a horizontal strip across its height, so the
    // light middle runs along the strip.
    QLinearGradient g(r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
    g.setColorAt(0, QColor(255, 190, 40));
    g.setColorAt(0.5, QColor(255, 240, 150));
    g.setColorAt(1, QColor(200, 120, 20));
    p.fillRect(r, g);
}

// The layers go on in order, so the figure panels cover any stars under them and the border strips
// cover the panels' edges.
QImage mainMenu(QSize s, double sx, double sy, bool borders, quint32 seed)
{
    QImage img = canvas(s.width(), s.height(), kNightTop);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    night(p, s);
    sprinkle(p, s, seed, 160, 18);
    // a green hill along the bottom, under the head
    QPainterPath hill(QPointF(0, s.height()));
    // The hill rises from the bottom-left corner to 10 × sy above the bottom-right corner, bowing
    // up by about 60 to 70 × sy in between.
    hill.cubicTo(QPointF(s.width() * 0.3, s.height() - 70 * sy), QPointF(s.width() * 0.7, s.height() - 60 * sy),
                 QPointF(s.width(), s.height() - 10 * sy));
    hill.lineTo(s.width(), s.height());
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 60));
    p.drawPath(hill);
    clearFigurePlaces(p, sx, sy);
    title(p, sx, sy);
    if (borders) {
        // Each border strip is 9 pixels wide, on the left, right and bottom only.
        borderStrip(p, QRectF(0, 0, 9, s.height()), true);
        borderStrip(p, QRectF(s.width() - 9, 0, 9, s.height()), true);
        borderStrip(p, QRectF(0, s.height() - 9, s.width(), 9), false);
    }
    return img;
}

QImage thinBorder(QSize s)
{
    // The first activity's own background: calm, so the letter grid reads well.
    QImage img = canvas(s.width(), s.height(), QColor(200, 215, 255));
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(215, 228, 255));
    g.setColorAt(1, QColor(185, 200, 250));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(230, 160, 30), 3));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by 1.5 pixels so the whole 3-pixel pen falls inside the image.
    p.drawRect(QRectF(1.5, 1.5, s.width() - 3, s.height() - 3));
    return img;
}

QImage ellipseBackground(QSize s)
{
    QImage img = canvas(s.width(), s.height(), kNightTop);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius is width / 1.6, so the corners still fade to the dark outer colour.
    QRadialGradient g(QPointF(s.width() / 2.0, s.height() / 2.0), s.width() / 1.6);
    g.setColorAt(0, QColor(70, 40, 140));
    g.setColorAt(1, QColor(15, 15, 60));
    p.fillRect(img.rect(), g);
    sprinkle(p, s, 7, 200, 24);
    // a ring of letters along the ellipse's edge
    p.setFont(letterFont(22));
    for (int i = 0; i < 26; ++i) {
        const double a = 2 * M_PI * i / 26;
        // The ring is centred at (320, 235) with half-axes 285 and 180 in fixed pixels, not scaled
        // to s. Letter i sits at angle 2πi/26 with hue i × 360 / 26, e.g. N (i = 13) at hue 180.
        const QPointF c(320 + std::cos(a) * 285, 235 + std::sin(a) * 180);
        p.setPen(QColor::fromHsv(i * 360 / 26, 180, 255, 180));
        p.drawText(QRectF(c.x() - 14, c.y() - 14, 28, 28), Qt::AlignCenter, QString(QChar('A' + i)));
    }
    return img;
}

QImage starsBackground(QSize s)
{
    QImage img = canvas(s.width(), s.height(), QColor(128, 128, 128));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, s.width(), s.height());
    g.setColorAt(0, QColor(255, 220, 80));
    g.setColorAt(1, QColor(255, 140, 60));
    p.fillRect(img.rect(), g);
    // Seed 11 places 60 plus-shaped sparkles whose arms are 2 to just under 6 pixels long.
    QRandomGenerator rng(11);
    for (int i = 0; i < 60; ++i) {
        const QPointF c(rng.bounded(s.width()), rng.bounded(s.height()));
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
        const double r = 2 + rng.bounded(4);
        p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
    }
    return img;
}

QImage arrowIcon(bool doubled)
{
    QImage img = canvas(48, 48, QColor(255, 255, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 0, 0), 1.5));
    p.setBrush(doubled ? QColor(30, 140, 60) : QColor(225, 25, 25));
    auto arrow = [&](double x) {
        QPainterPath a(QPointF(x, 24));
        a.lineTo(x + 18, 8);
        a.lineTo(x + 18, 17);
        // The shaft ends at x + 38 for one arrow, but only at x + 22 when doubled, so that two
        // arrows fit in 48 pixels.
        a.lineTo(x + (doubled ? 22 : 38), 17);
        a.lineTo(x + (doubled ? 22 : 38), 31);
        a.lineTo(x + 18, 31);
        a.lineTo(x + 18, 40);
        a.closeSubpath();
        p.drawPath(a);
    };
    if (doubled) {
        // The arrow at 22 is drawn first and the one at 4 second, so the left arrow lies over the
        // right one's tail.
        arrow(22);
        arrow(4);
    } else {
        arrow(5);
    }
    return img;
}

QImage jackIcon()
{
    QImage img = canvas(48, 48, QColor(40, 120, 60));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(9, 3, 30, 42), 4, 4);
    p.setFont(letterFont(11));
    p.setPen(QColor(200, 0, 0));
    p.drawText(QRectF(11, 4, 10, 12), Qt::AlignCenter, QStringLiteral("J"));
    p.drawText(QRectF(27, 32, 10, 12), Qt::AlignCenter, QStringLiteral("J"));
    drawEmoji(p, QStringLiteral("🤴"), QPointF(24, 25), 20);
    return img;
}

QImage textIcon(const QString &text, QColor ink, QColor paper)
{
    QImage img = canvas(48, 48, paper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(letterFont(26));
    p.setPen(ink);
    p.drawText(QRectF(0, 0, 48, 46), Qt::AlignCenter, text);
    return img;
}

QImage eyeIcon(bool open)
{
    QImage img = canvas(48, 48, QColor(255, 250, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath lid(QPointF(4, 24));
    lid.quadTo(QPointF(24, open ? 2 : 14), QPointF(44, 24));
    lid.quadTo(QPointF(24, open ? 46 : 34), QPointF(4, 24));
    p.setPen(QPen(QColor(40, 30, 60), 2));
    if (open) {
        p.setBrush(Qt::white);
        p.drawPath(lid);
        p.setBrush(QColor(40, 120, 200));
        p.drawEllipse(QPointF(24, 24), 9, 9);
        p.setBrush(QColor(10, 10, 20));
        p.drawEllipse(QPointF(24, 24), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(21, 21), 2, 2);
    } else {
        // a sleeping eye: the lid's curve with lashes hanging down
        p.setPen(QPen(QColor(40, 30, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath closed(QPointF(5, 20));
        closed.quadTo(QPointF(24, 38), QPointF(43, 20));
        p.drawPath(closed);
        for (int k = 0; k < 5; ++k) {
            // The lashes hang from points on the same quadratic curve as the lid, (5, 20), (24,
            // 38), (43, 20). t runs 0.15 to 0.85 in steps of 0.175; at t = 0.5 the point is (24,
            // 29). The slant (t - 0.5) × 10 runs from -3.5 to 3.5, so the lashes fan outward.
            const double t = 0.15 + k * 0.175;
            const QPointF on((1 - t) * (1 - t) * 5 + 2 * (1 - t) * t * 24 + t * t * 43,
                             (1 - t) * (1 - t) * 20 + 2 * (1 - t) * t * 38 + t * t * 20);
            p.drawLine(on, on + QPointF((t - 0.5) * 10, 7));
        }
    }
    return img;
}

QImage emojiIcon(const QString &emoji, QColor paper)
{
    QImage img = canvas(48, 48, paper);
    QPainter p(&img);
    // The emoji is drawn 40 pixels across, centred in the 48-pixel icon.
    drawEmoji(p, emoji, QPointF(24, 24), 40);
    return img;
}

QImage headPicture(double scale, double tilt, double shiftX)
{
    const QSize s = media::sizes::head;
    QImage img = canvas(s.width(), s.height(), kClearPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(s.width() / 2.0, s.height() / 2.0), s.width() * 0.6);
    g.setColorAt(0, QColor(60, 70, 150));
    g.setColorAt(1, kClearPanel);
    p.fillRect(img.rect(), g);
    // The head fills 78 % of the width and 92 % of the height at scale 1. It is centred, then
    // moved sideways by shiftX.
    const double w = s.width() * 0.78 * scale, h = s.height() * 0.92 * scale;
    const QRectF box(s.width() / 2.0 - w / 2 + shiftX, s.height() / 2.0 - h / 2, w, h);
    drawPemmickHead(p, box, tilt, Eyes::Open, Mouth::Smile, kHairNormal);
    return img;
}

} // namespace

QImage drawArtwork(const QString &path)
{
    using namespace media;
    // Frames -4 to 4 tilt the head by 3 per step and move it 5 pixels per step: frame -4 gives
    // tilt -12 and shift -20.
    for (int n = -4; n <= 4; ++n)
        if (path == headFrame(n))
            return headPicture(1.0, n * 3.0, n * 5.0);
    if (path == files::art(QStringLiteral("aprh1.bmp")))
        return headPicture(0.25, 0, 0);
    if (path == files::art(QStringLiteral("aprh2.bmp")))
        return headPicture(0.5, 0, 0);
    if (path == files::art(QStringLiteral("aprh3.bmp")))
        return headPicture(0.75, 0, 0);
    if (path == files::art(QStringLiteral("head(0).bmp")))
        return headPicture(1.0, 0, 0);
    // Hub pictures are tried after the head pictures and before the icons. Any non-null result
    // wins.
    if (const QImage hub = drawHubPicture(path); !hub.isNull())
        return hub;
    if (path == files::art(QStringLiteral("48backtwo.bmp")))
        return arrowIcon(true);
    if (path == files::art(QStringLiteral("back48red.bmp")))
        return arrowIcon(false);
    if (path == files::art(QStringLiteral("jack48.bmp")))
        return jackIcon();
    if (path == files::art(QStringLiteral("ab48.bmp")))
        return textIcon(QStringLiteral("ab"), QColor(200, 30, 30), QColor(255, 250, 220));
    if (path == files::art(QStringLiteral("closed3.bmp")))
        return eyeIcon(false);
    if (path == files::art(QStringLiteral("open3.bmp")))
        return eyeIcon(true);
    if (path == files::music(QStringLiteral("music48.bmp")))
        return emojiIcon(QStringLiteral("🎵"), QColor(255, 240, 200));
    if (path == files::music(QStringLiteral("yesmusic48.bmp")))
        return emojiIcon(QStringLiteral("🔊"), QColor(210, 255, 210));
    if (path == files::music(QStringLiteral("nomusic48.bmp")))
        return emojiIcon(QStringLiteral("🔇"), QColor(255, 215, 215));

    // Backgrounds: the main menu's figures are scaled by the window's
    // factors, 640 x 450 (1, 0.996) and 800 x 570 (1.25, 1.261); in full
    // screen on 800 x 600 "no border" serves with (1.25, 1.327).
    if (path == files::background(QStringLiteral("632 425.bmp")))
        return mainMenu(sizes::mainMenu480, 1.0, 6750.0 / 6780, false, 3);
    if (path == files::background(QStringLiteral("myscreenlrb.bmp")))
        return mainMenu(sizes::mainMenu600, 1.25, 8550.0 / 6780, true, 4);
    if (path == files::background(QStringLiteral("no border.bmp")))
        return mainMenu(sizes::noBorder, 1.25, 9000.0 / 6780, false, 5);
    if (path == files::background(QStringLiteral("full thin border.bmp")))
        return thinBorder(sizes::mainMenu600);
    if (path == files::background(QStringLiteral("elipse2.bmp")))
        return ellipseBackground(sizes::ellipse);
    if (path == files::background(QStringLiteral("2 star.bmp")))
        return starsBackground(sizes::settingsStars);
    // Left and right share one picture, a vertical strip of the side-strip size.
    if (path == files::background(QStringLiteral("left.bmp")) || path == files::background(QStringLiteral("right.bmp"))) {
        QImage img = canvas(sizes::sideStrip.width(), sizes::sideStrip.height(), Qt::black);
        QPainter p(&img);
        borderStrip(p, QRectF(img.rect()), true);
        return img;
    }
    if (path == files::background(QStringLiteral("bottom.bmp"))) {
        QImage img = canvas(sizes::bottomStrip.width(), sizes::bottomStrip.height(), Qt::black);
        QPainter p(&img);
        borderStrip(p, QRectF(img.rect()), false);
        return img;
    }
    return {};
}

} // namespace mediatool
