/*
 * Paints two kinds of 320×240 picture: letter cards and sentence scenes. drawLetterCard tints the
 * card from the letter's position and draws the big letter, then an object (an emoji from
 * kLetters, or a hand-drawn picture where the entry is empty) with its word below it. cardWord and
 * letterName read the same tables that the cards use. drawSentencePicture picks one of 26 scene
 * lambdas by the letter's position in the alphabet, and each scene is built from small drawing
 * helpers on top of a sky gradient. The canvas, drawEmoji and letterFont helpers come from
 * paint.h.
 */
#include "cards.h"

#include "paint.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace mediatool {

namespace {

// Card and scene size in pixels; every layout number below is absolute within this frame.
constexpr int kW = 320, kH = 240;

// Indexed by letter position, 0 for A through 25 for Z; capital cards use the first pair and
// small-letter cards the second.
struct LetterEntry {
    const char *capitalWord;
    const char *capitalEmoji; // empty: drawn by hand
    const char *smallWord;
    const char *smallEmoji;
};

// One row a letter: the capital's word (letter sounds table) and an object
// for the small letter.
const LetterEntry kLetters[26] = {
    {"ape", "🦍", "apple", "🍎"},          {"bee", "🐝", "ball", "⚽"},
    {"celery", "", "cat", "🐱"},           {"dinosaur", "🦕", "dog", "🐶"},
    {"eagle", "🦅", "elephant", "🐘"},     {"fish", "🐟", "frog", "🐸"},
    {"giraffe", "🦒", "grapes", "🍇"},     {"hippopotamus", "🦛", "house", "🏠"},
    {"ice cream", "🍦", "island", "🏝️"},   {"jellyfish", "🪼", "jeans", "👖"},
    {"kangaroo", "🦘", "kite", "🪁"},      {"lion", "🦁", "lemon", "🍋"},
    {"mouse", "🐭", "moon", "🌙"},         {"nine", "", "nest", "🪺"},
    {"orange", "🍊", "owl", "🦉"},         {"peacock", "🦚", "pig", "🐷"},
    {"queen", "👸", "question mark", "❓"}, {"rhinoceros", "🦏", "rabbit", "🐰"},
    {"smile", "😀", "sun", "☀️"},          {"tomato", "🍅", "tree", "🌳"},
    {"unicorn", "🦄", "umbrella", "☂️"},   {"volcano", "🌋", "violin", "🎻"},
    {"world", "🌍", "whale", "🐳"},        {"x-ray", "🩻", "xylophone", ""},
    {"yacht", "⛵", "yo-yo", "🪀"},        {"zoo", "", "zebra", "🦓"},
};

// Spoken names of the letters, indexed like kLetters and looked up case-insensitively by
// letterName.
const char *const kLetterNames[26] = {"ay", "bee", "see", "dee", "ee", "eff", "jee", "aitch", "eye",
                                      "jay", "kay", "ell", "em", "en", "oh", "pee", "cue", "ar",
                                      "ess", "tee", "you", "vee", "double you", "ex", "why", "zed"};

// Soft backgrounds and strong letter colours, one pair a letter.
QColor pastel(int i) { return QColor::fromHsv((i * 137) % 360, 40, 255); }
// Hues step by 137 degrees so neighbouring indices look different, and strong is the opposite hue.
// For example, index 1 gives a pastel hue of 137 and a strong hue of 317.
QColor strong(int i) { return QColor::fromHsv((i * 137 + 180) % 360, 230, 190); }

// Four stalks fan out from the bottom centre of the box, each about 0.78 of the box height, with
// leaves at their tips.
void drawCelery(QPainter &p, QRectF box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF base(box.center().x(), box.bottom());
    const double h = box.height();
    // Tilts in degrees, one per stalk, around the shared base point; each stalk's colour is the
    // matching entry of stalk.
    const double angles[] = {-14, -5, 4, 13};
    const QColor stalk[] = {QColor(150, 200, 90), QColor(120, 185, 70), QColor(165, 210, 110), QColor(135, 195, 80)};
    // Each stalk is drawn inside its own save/restore, so the translate and rotate apply to that
    // stalk only and do not build up.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(base);
        p.rotate(angles[i]);
        QLinearGradient g(-10, 0, 10, 0);
        g.setColorAt(0, stalk[i].darker(115));
        g.setColorAt(0.5, stalk[i].lighter(125));
        g.setColorAt(1, stalk[i].darker(115));
        p.setPen(QPen(stalk[i].darker(150), 1.5));
        p.setBrush(g);
        // Drawn upward from the rotated origin (negative y), so the stalk's bottom edge sits on
        // the base point.
        p.drawRoundedRect(QRectF(-11, -h * 0.78, 22, h * 0.78), 9, 9);
        p.setPen(QPen(stalk[i].darker(135), 1));
        for (int k = -1; k <= 1; ++k)
            p.drawLine(QPointF(k * 5, -h * 0.72), QPointF(k * 5, -8));
        // leaves
        p.setPen(QPen(QColor(40, 110, 30), 1));
        p.setBrush(QColor(60, 150, 40));
        // Four leaves are spread from -60 to +60 degrees in 40-degree steps, each rotated about
        // the stalk's top end.
        for (int k = 0; k < 4; ++k) {
            const double a = -60 + k * 40;
            p.save();
            p.translate(0, -h * 0.78);
            p.rotate(a);
            p.drawEllipse(QRectF(-7, -h * 0.2, 14, h * 0.2));
            p.restore();
        }
        // Restores the pen, brush and transform to their state before this stalk, so the next
        // stalk starts untilted at the base.
        p.restore();
    }
    p.restore();
}

// A yellow disc holding a "9" sits at the top of the box, with a row of nine coloured dots along
// the bottom for counting.
void drawNine(QPainter &p, QRectF box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The disc diameter is 0.7 of the box width, and the digit's font size is 0.85 of that
    // diameter.
    const QRectF disc = QRectF(0, 0, box.width() * 0.7, box.width() * 0.7);
    QRectF d = disc;
    d.moveCenter(QPointF(box.center().x(), box.top() + disc.height() / 2));
    p.setPen(QPen(QColor(200, 90, 0), 4));
    p.setBrush(QColor(255, 200, 60));
    p.drawEllipse(d);
    p.setFont(letterFont(int(d.height() * 0.85)));
    p.setPen(QColor(120, 40, 160));
    p.drawText(d, Qt::AlignCenter, QStringLiteral("9"));
    // nine dots to count
    const double r = box.width() * 0.045;
    const QColor dots[] = {QColor(230, 50, 50), QColor(40, 150, 230), QColor(60, 180, 60)};
    // The dot centres run from -4 to +4 steps of 2.6 radii around the box centre. For the 158-wide
    // card box the radius is about 7.1 and the centres are about 18.5 apart. The colours repeat in
    // order from dots.
    for (int i = 0; i < 9; ++i) {
        const double x = box.center().x() + ((i % 9) - 4) * r * 2.6;
        const double y = box.bottom() - r * 1.5;
        p.setPen(Qt::NoPen);
        p.setBrush(dots[i % 3]);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.restore();
}

// The animals are drawn first so that the bars, posts and sign paint over them.
void drawZoo(QPainter &p, QRectF box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    // animals behind the bars
    drawEmoji(p, QStringLiteral("🦒"), QPointF(l + box.width() * 0.33, b - box.height() * 0.33), box.height() * 0.58);
    // Passes 0 and true in the two trailing slots that E in this file names rotation and mirror.
    drawEmoji(p, QStringLiteral("🐘"), QPointF(l + box.width() * 0.68, b - box.height() * 0.22), box.height() * 0.42, 0, true);
    // bars
    p.setPen(QPen(QColor(70, 70, 80), 3));
    const double barTop = t + box.height() * 0.3;
    // Bars are spaced 17 px apart from 22 px inside the left edge and stop short of the right
    // post. They run from barTop, 30% down the box, to the bottom.
    for (double x = l + 22; x < r - 16; x += 17)
        p.drawLine(QPointF(x, barTop), QPointF(x, b));
    p.drawLine(QPointF(l + 14, barTop), QPointF(r - 14, barTop));
    // posts and sign
    p.setPen(QPen(QColor(90, 50, 20), 2));
    p.setBrush(QColor(160, 100, 50));
    // The two 16-px posts start 12% down the box, leaving room above for the sign that spans the
    // middle 76% of the width.
    p.drawRect(QRectF(l, t + box.height() * 0.12, 16, b - t - box.height() * 0.12));
    p.drawRect(QRectF(r - 16, t + box.height() * 0.12, 16, b - t - box.height() * 0.12));
    const QRectF sign(l + box.width() * 0.12, t, box.width() * 0.76, box.height() * 0.26);
    p.setBrush(QColor(40, 140, 60));
    p.drawRoundedRect(sign, 10, 10);
    p.setFont(letterFont(int(sign.height() * 0.8)));
    p.setPen(Qt::white);
    p.drawText(sign, Qt::AlignCenter, QStringLiteral("ZOO"));
    p.restore();
}

// Seven coloured bars sit on two sloping rails, with a pair of mallets above them.
void drawXylophone(QPainter &p, QRectF box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bars[] = {QColor(230, 50, 50), QColor(250, 140, 30), QColor(250, 210, 40), QColor(70, 180, 70),
                           QColor(40, 140, 230), QColor(110, 80, 200), QColor(200, 80, 200)};
    const int n = 7;
    // Seven bars in eight slots; the spare slot width is split as half-slot margins. Each bar is
    // 85% of a slot wide.
    const double bw = box.width() / (n + 1.0);
    // rails
    p.setPen(QPen(QColor(110, 70, 30), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(box.left() + bw * 0.3, box.top() + box.height() * 0.3),
               QPointF(box.right() - bw * 0.3, box.top() + box.height() * 0.5));
    p.drawLine(QPointF(box.left() + bw * 0.3, box.bottom() - box.height() * 0.12),
               QPointF(box.right() - bw * 0.3, box.bottom() - box.height() * 0.3));
    for (int i = 0; i < n; ++i) {
        const double x = box.left() + bw * (i + 0.5);
        // Bar i is pulled in by i × 4.5% of the box height. Its top moves down by that amount and
        // its height shrinks by 2.3 times it, so each bar is shorter than the one to its left, and
        // the rails slope to match.
        const double shrink = i * box.height() * 0.045;
        QRectF bar(x, box.top() + box.height() * 0.12 + shrink, bw * 0.85, box.height() * 0.82 - 2.3 * shrink);
        p.setPen(QPen(bars[i].darker(150), 1.5));
        p.setBrush(bars[i]);
        p.drawRoundedRect(bar, 5, 5);
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(QPointF(bar.center().x(), bar.top() + 8), 2.5, 2.5);
        p.drawEllipse(QPointF(bar.center().x(), bar.bottom() - 8), 2.5, 2.5);
    }
    // two mallets
    for (int k = 0; k < 2; ++k) {
        // The mallet heads sit at 35% and 65% of the width; the first handle leans up-left and the
        // second up-right.
        const QPointF head(box.left() + box.width() * (0.35 + 0.3 * k), box.top() + box.height() * 0.05);
        p.setPen(QPen(QColor(150, 100, 50), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(head, head + QPointF(k ? 40 : -40, -30));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 60));
        p.drawEllipse(head, 9, 9);
    }
    p.restore();
}

// Draws the kLetters object for one case of a letter, filling the smaller side of the box.
void drawObject(QPainter &p, int letterIndex, bool capital, QRectF box)
{
    const LetterEntry &e = kLetters[letterIndex];
    // An empty emoji string means the picture is drawn by hand below.
    const QString emoji = QString::fromUtf8(capital ? e.capitalEmoji : e.smallEmoji);
    if (!emoji.isEmpty()) {
        drawEmoji(p, emoji, box.center(), qMin(box.width(), box.height()));
        return;
    }
    // Only capital C, N and Z have their own drawings; any other empty entry gets the xylophone.
    const char c = char('A' + letterIndex);
    if (capital && c == 'C')
        drawCelery(p, box);
    else if (capital && c == 'N')
        drawNine(p, box);
    else if (capital && c == 'Z')
        drawZoo(p, box);
    else
        drawXylophone(p, box);
}

} // namespace

// Every code below 97 ('a') is read as a capital. For example, 'b' (98) gives index 1 and "ball",
// while 'B' (66) gives "bee".
QString cardWord(int charCode)
{
    const bool capital = charCode < 97;
    const int i = (capital ? charCode - 'A' : charCode - 'a');
    // Codes outside A–Z and a–z, such as '[' (91), which gives index 26, return an empty string.
    if (i < 0 || i >= 26)
        return {};
    return QString::fromUtf8(capital ? kLetters[i].capitalWord : kLetters[i].smallWord);
}

QString letterName(QChar letter)
{
    // Upper-casing first makes 'q' and 'Q' share "cue"; anything outside A–Z returns an empty
    // string.
    const int i = letter.toUpper().unicode() - 'A';
    return (i >= 0 && i < 26) ? QString::fromLatin1(kLetterNames[i]) : QString();
}

// Takes the letter's character code and paints the card in four steps: pastel background, rounded
// frame, big letter, then the object and its word.
QImage drawLetterCard(int charCode)
{
    const bool capital = charCode < 97;
    const int i = capital ? charCode - 'A' : charCode - 'a';
    // The small-letter card shifts the index by 7 for the background and by 3 for the ink, so 'b'
    // and 'B' get different colours. For example, 'b' uses pastel(8), with hue 16, and strong(4),
    // with hue 8.
    QImage img = canvas(kW, kH, pastel(i + (capital ? 0 : 7)));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // One colour is used for both the frame and the letter.
    const QColor ink = strong(i + (capital ? 0 : 3));
    // frame
    p.setPen(QPen(ink, 6));
    p.setBrush(QColor(255, 253, 245));
    p.drawRoundedRect(QRectF(5, 5, kW - 10, kH - 10), 22, 22);
    // the letter, big, on the left
    const QString letter = QString(QChar(charCode));
    // The left 130-px column holds the letter; the object box starts at x 146.
    p.setFont(letterFont(capital ? 150 : 160));
    p.setPen(ink);
    p.drawText(QRectF(10, 6, 130, kH - 30), Qt::AlignCenter, letter);
    // the object on the right, its word small underneath for grown-ups
    drawObject(p, i, capital, QRectF(146, 28, 158, 158));
    // The word sits in a strip 46 px above the bottom, under the object box and wider than it.
    p.setFont(letterFont(20, false));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(130, kH - 46, 186, 30), Qt::AlignCenter, cardWord(charCode));
    return img;
}

// ---- sentence pictures -----------------------------------------------------

namespace {

using Scene = std::function<void(QPainter &)>;

// Short form used by the scenes: takes the emoji as UTF-8 and places it by its centre, size,
// rotation and mirroring.
void E(QPainter &p, const char *emoji, double x, double y, double size, double rot = 0, bool mirror = false)
{
    drawEmoji(p, QString::fromUtf8(emoji), QPointF(x, y), size, rot, mirror);
}

// Fills the whole canvas with a vertical gradient, from top at y 0 to bottom at y 240. Every scene
// calls it first, so it also covers the white canvas.
void sky(QPainter &p, QColor top, QColor bottom)
{
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(0, 0, kW, kH), g);
}

// Fills from y down to the canvas bottom. The default of 200 leaves a 40-px strip.
void grass(QPainter &p, double y = 200)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 190, 80));
    p.drawRect(QRectF(0, y, kW, kH - y));
}

void motion(QPainter &p, double x, double y, int n = 3, double len = 30)
{
    p.setPen(QPen(QColor(80, 80, 80, 160), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * 12), QPointF(x - len, y + i * 12));
}

// Draws a dashed quadratic curve. Its control point is at the midpoint in x and lift px above the
// higher endpoint, so the curve always bows upward.
void arc(QPainter &p, QPointF from, QPointF to, double lift)
{
    QPainterPath path(from);
    path.quadTo(QPointF((from.x() + to.x()) / 2, qMin(from.y(), to.y()) - lift), to);
    p.setPen(QPen(QColor(90, 90, 90, 150), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A small cloud of three overlapping ellipses, offset to the right of (x, y) and scaled by r.
void puff(QPainter &p, double x, double y, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 220, 220, 220));
    p.drawEllipse(QPointF(x, y), r, r * 0.8);
    p.drawEllipse(QPointF(x + r * 0.8, y - r * 0.4), r * 0.7, r * 0.6);
    p.drawEllipse(QPointF(x + r * 1.4, y + r * 0.1), r * 0.6, r * 0.5);
}

void wiggles(QPainter &p, double x, double y, QColor c)
{
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        QPainterPath w(QPointF(x, y + k * 10));
        for (int s = 0; s < 4; ++s)
            w.quadTo(QPointF(x + s * 8 + 4, y + k * 10 + (s % 2 ? 6 : -6)), QPointF(x + s * 8 + 8, y + k * 10));
        p.drawPath(w);
    }
}

// Draws an emoji into its own transparent square 4 px larger than size. It then re-hues its
// colourful pixels and returns the image; callers place it by its top-left corner.
QImage hueShifted(const char *emoji, double size, int hue)
{
    QImage img(int(size) + 4, int(size) + 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter q(&img);
        drawEmoji(q, QString::fromUtf8(emoji), QPointF(img.width() / 2.0, img.height() / 2.0), size);
    }
    for (int y = 0; y < img.height(); ++y) {
        // Pixels in the premultiplied ARGB32 format can be read in place as QRgb values.
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(line[x]);
            // Fully transparent pixels are left untouched.
            if (!a)
                continue;
            // Unpremultiplying recovers the true colour, so the hue change does not darken partly
            // transparent edges.
            QColor c = QColor::fromRgba(qUnpremultiply(line[x]));
            // Only pixels with saturation above 60 take the new hue. Whites, greys and dark
            // outlines keep their colour, while saturation, value and alpha stay as they were.
            if (c.hsvSaturation() > 60)
                c.setHsv(hue, c.hsvSaturation(), c.value(), a);
            line[x] = qPremultiply(c.rgba());
        }
    }
    return img;
}

// Eleven beads hang on a lower half-circle of diameter w whose lowest point is c, with a stone
// just below c.
void necklace(QPainter &p, QPointF c, double w, QColor bead, QColor stone)
{
    p.setPen(Qt::NoPen);
    const int n = 11;
    for (int i = 0; i < n; ++i) {
        // The angles run from 0.1π to 0.9π. At the middle bead (π/2) the offset is zero in x and
        // zero in y, and with w 70 the end beads sit about 24 px above c.
        const double a = M_PI * (0.1 + 0.8 * i / (n - 1));
        p.setBrush(i % 2 ? bead : bead.lighter(140));
        p.drawEllipse(QPointF(c.x() - std::cos(a) * w / 2, c.y() + std::sin(a) * w / 2 - w / 2), 3.6, 3.6);
    }
    p.setBrush(stone);
    p.setPen(QPen(stone.darker(150), 1));
    // The stone is centred 7 px below the lowest bead.
    p.drawEllipse(QPointF(c.x(), c.y() + 7), 7, 8);
}

// A sausage centred at c and turned by angle degrees, drawn in local coordinates between save and
// restore.
void sausage(QPainter &p, QPointF c, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QLinearGradient g(0, -10, 0, 10);
    g.setColorAt(0, QColor(200, 110, 70));
    g.setColorAt(1, QColor(130, 60, 30));
    p.setPen(QPen(QColor(100, 45, 20), 1.5));
    p.setBrush(g);
    // A corner radius of 11 on a 22-px-tall rectangle makes fully round ends.
    p.drawRoundedRect(QRectF(-34, -11, 68, 22), 11, 11);
    p.setPen(QPen(QColor(255, 230, 200, 180), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-20, -5), QPointF(16, -5));
    p.restore();
}

// A bean shape built from three cubic curves in local coordinates around c. It is rotated by angle
// and given a white highlight.
void jellybean(QPainter &p, QPointF c, double angle, QColor col)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath bean;
    bean.moveTo(-22, 0);
    bean.cubicTo(-22, -18, 0, -8, 22, -14);
    bean.cubicTo(34, -4, 26, 16, 0, 14);
    bean.cubicTo(-20, 14, -22, 6, -22, 0);
    p.setPen(QPen(col.darker(140), 1.5));
    p.setBrush(col);
    p.drawPath(bean);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(-8, -4), 6, 3);
    p.restore();
}

// Draws an egg standing in a cup whose foot rests on base and whose rim is 70 px above it, centred
// on x.
void eggcup(QPainter &p, double x, double base)
{
    p.setPen(QPen(QColor(20, 90, 160), 2));
    p.setBrush(QColor(60, 150, 230));
    QPainterPath cup;
    cup.moveTo(x - 34, base - 70);
    cup.cubicTo(x - 34, base - 30, x - 14, base - 26, x - 10, base - 24);
    cup.lineTo(x - 10, base - 12);
    cup.lineTo(x - 28, base);
    cup.lineTo(x + 28, base);
    cup.lineTo(x + 10, base - 12);
    cup.lineTo(x + 10, base - 24);
    cup.cubicTo(x + 14, base - 26, x + 34, base - 30, x + 34, base - 70);
    cup.closeSubpath();
    // the egg sits inside, drawn first
    p.save();
    p.setBrush(QColor(255, 245, 225));
    p.setPen(QPen(QColor(190, 170, 140), 2));
    // The egg runs from 128 to 56 px above base, so the cup's rim at base-70 covers its lowest 14
    // px.
    p.drawEllipse(QRectF(x - 27, base - 128, 54, 72));
    p.restore();
    // The cup is drawn after the egg so that it hides the egg's lower part.
    p.drawPath(cup);
}

// One scene per letter, A to Z, each painting the whole canvas; drawSentencePicture calls it by
// letter position.
const Scene kScenes[26] = {
    [](QPainter &p) { // ants on the apple
        sky(p, QColor(200, 235, 255), QColor(240, 250, 230));
        grass(p, 205);
        E(p, "🍎", 160, 125, 170);
        E(p, "🐜", 110, 90, 44, -30);
        E(p, "🐜", 190, 70, 44, 20);
        E(p, "🐜", 200, 150, 44, 100);
        E(p, "🐜", 135, 165, 40, 200);
    },
    [](QPainter &p) { // balls are bouncing
        sky(p, QColor(190, 225, 255), QColor(235, 245, 255));
        grass(p, 210);
        arc(p, QPointF(20, 210), QPointF(75, 95), 40);
        arc(p, QPointF(110, 210), QPointF(165, 160), 70);
        arc(p, QPointF(200, 210), QPointF(255, 75), 40);
        E(p, "⚽", 75, 95, 62);
        E(p, "🏀", 165, 160, 64);
        E(p, "🎾", 258, 75, 50);
    },
    [](QPainter &p) { // caterpillars coughing
        sky(p, QColor(215, 240, 200), QColor(240, 250, 220));
        E(p, "🍃", 60, 200, 90, 20);
        E(p, "🍃", 250, 205, 90, -30);
        E(p, "🐛", 95, 150, 120);
        E(p, "🐛", 230, 150, 110, 0, true);
        puff(p, 140, 70, 18);
        puff(p, 170, 45, 13);
        puff(p, 185, 85, 15);
    },
    [](QPainter &p) { // dolls are dancing
        sky(p, QColor(255, 225, 240), QColor(255, 245, 230));
        p.fillRect(QRect(0, 195, kW, 45), QColor(200, 150, 100));
        E(p, "🪆", 100, 130, 120, -15);
        E(p, "🪆", 220, 130, 120, 15);
        E(p, "🎵", 160, 50, 40);
        E(p, "🎶", 45, 40, 40);
        E(p, "🎵", 280, 45, 36);
    },
    [](QPainter &p) { // eggs in the eggcups
        sky(p, QColor(255, 250, 220), QColor(255, 240, 200));
        p.fillRect(QRect(0, 200, kW, 40), QColor(180, 130, 90));
        eggcup(p, 100, 205);
        eggcup(p, 220, 205);
    },
    [](QPainter &p) { // fleas are flying
        sky(p, QColor(200, 230, 255), QColor(240, 250, 255));
        grass(p, 215);
        E(p, "🐕", 160, 175, 110);
        for (int i = 0; i < 5; ++i) {
            // The five fleas are 50 px apart, alternating between heights 40 and 75. Each one's
            // arc starts from a point 10 px further along the dog's back, and each flea is turned
            // 30 degrees more than the last.
            const double x = 60 + i * 50, y = 40 + (i % 2) * 35;
            arc(p, QPointF(160 + (i - 2) * 10, 140), QPointF(x, y), 20);
            E(p, "🪰", x, y, 30, i * 30);
        }
    },
    [](QPainter &p) { // goats are giggling
        sky(p, QColor(200, 235, 255), QColor(235, 250, 235));
        grass(p, 200);
        E(p, "🐐", 90, 150, 120);
        E(p, "🐐", 230, 150, 120, 0, true);
        E(p, "😆", 60, 50, 46);
        E(p, "😂", 260, 50, 46);
    },
    [](QPainter &p) { // helicopters hovering
        sky(p, QColor(120, 190, 250), QColor(210, 235, 255));
        puff(p, 30, 200, 28);
        puff(p, 210, 205, 30);
        E(p, "🚁", 95, 80, 110);
        E(p, "🚁", 230, 140, 100, 0, true);
    },
    [](QPainter &p) { // they are itching
        sky(p, QColor(255, 235, 210), QColor(255, 248, 235));
        grass(p, 210);
        E(p, "🧒", 100, 135, 120);
        E(p, "🧒", 225, 135, 120, 0, true);
        wiggles(p, 30, 70, QColor(220, 40, 40));
        wiggles(p, 260, 90, QColor(220, 40, 40));
        wiggles(p, 150, 40, QColor(220, 40, 40));
    },
    [](QPainter &p) { // jellybeans jumping
        sky(p, QColor(255, 240, 250), QColor(240, 230, 255));
        p.fillRect(QRect(0, 210, kW, 30), QColor(200, 180, 230));
        // Colours and positions pair up by index: bean i sits at x 40 + 60i, at height 70 or 140
        // in turn, with its arc rising from the floor 25 px to its left.
        const QColor cols[] = {QColor(230, 40, 60), QColor(40, 180, 60), QColor(250, 200, 20),
                               QColor(240, 120, 20), QColor(150, 60, 200)};
        for (int i = 0; i < 5; ++i) {
            const QPointF c(40 + i * 60, 70 + (i % 2) * 70);
            arc(p, QPointF(c.x() - 25, 210), c, 20);
            jellybean(p, c, i * 35 - 40, cols[i]);
        }
    },
    [](QPainter &p) { // the king kicked a kettle
        sky(p, QColor(230, 220, 255), QColor(250, 245, 255));
        p.fillRect(QRect(0, 205, kW, 35), QColor(170, 40, 60));
        E(p, "🤴", 90, 125, 150);
        E(p, "🫖", 240, 80, 80, 35);
        motion(p, 200, 95, 3, 40);
    },
    [](QPainter &p) { // lion licking a lollipop
        sky(p, QColor(255, 235, 180), QColor(255, 250, 225));
        grass(p, 215);
        E(p, "🦁", 120, 125, 150);
        E(p, "🍭", 235, 110, 100, -25);
    },
    [](QPainter &p) { // monkeys are munching
        sky(p, QColor(200, 240, 200), QColor(235, 250, 225));
        E(p, "🌴", 160, 110, 200);
        E(p, "🐒", 80, 150, 110);
        E(p, "🐒", 240, 150, 110, 0, true);
        E(p, "🍌", 120, 175, 46, 30);
        E(p, "🍌", 200, 175, 46, -30);
    },
    [](QPainter &p) { // nine new necklaces
        sky(p, QColor(255, 245, 250), QColor(245, 235, 250));
        const QColor beads[] = {QColor(220, 40, 80), QColor(40, 120, 220), QColor(250, 190, 30)};
        const QColor stones[] = {QColor(60, 200, 120), QColor(240, 80, 200), QColor(60, 200, 230)};
        // A 3×3 grid with columns 95 px and rows 72 px apart. The bead colour index (i + i/3) % 3
        // shifts by one each row, so no column repeats a colour, while the stone colour follows
        // the column.
        for (int i = 0; i < 9; ++i)
            necklace(p, QPointF(65 + (i % 3) * 95, 45 + (i / 3) * 72), 70, beads[(i + i / 3) % 3], stones[i % 3]);
    },
    [](QPainter &p) { // old orange octopus
        sky(p, QColor(120, 200, 240), QColor(30, 110, 180));
        // Re-hues the emoji to hue 28. The 164-px image placed at (80, 40) centres near (162,
        // 122), under the glasses.
        p.drawImage(QPointF(80, 40), hueShifted("🐙", 160, 28));
        E(p, "👓", 160, 95, 70);
        E(p, "🫧", 60, 60, 36);
        E(p, "🫧", 270, 40, 30);
    },
    [](QPainter &p) { // popcorn popping
        sky(p, QColor(255, 230, 200), QColor(255, 245, 225));
        E(p, "🍿", 160, 160, 130);
        p.setPen(QPen(QColor(220, 190, 120), 1.5));
        p.setBrush(QColor(255, 250, 230));
        const QPointF pops[] = {{90, 60}, {130, 30}, {190, 40}, {230, 70}, {70, 110}, {255, 115}, {160, 60}};
        for (const QPointF &c : pops) {
            p.drawEllipse(c, 11, 9);
            p.drawEllipse(c + QPointF(7, -5), 8, 7);
        }
    },
    [](QPainter &p) { // queens waiting quietly
        sky(p, QColor(235, 225, 255), QColor(250, 245, 255));
        p.fillRect(QRect(0, 205, kW, 35), QColor(160, 120, 200));
        E(p, "👸", 65, 130, 100);
        E(p, "👸", 160, 130, 100);
        E(p, "👸", 255, 130, 100);
        E(p, "🤫", 160, 35, 44);
    },
    [](QPainter &p) { // robots are racing
        sky(p, QColor(220, 230, 240), QColor(240, 240, 245));
        p.fillRect(QRect(0, 190, kW, 50), QColor(90, 90, 100));
        E(p, "🏁", 285, 130, 60);
        E(p, "🤖", 110, 95, 90);
        E(p, "🤖", 200, 150, 90);
        motion(p, 60, 80, 3, 40);
        motion(p, 150, 135, 3, 40);
    },
    [](QPainter &p) { // sausages are sizzling
        sky(p, QColor(255, 235, 220), QColor(250, 245, 240));
        p.setPen(QPen(QColor(30, 30, 30), 2));
        p.setBrush(QColor(60, 60, 70));
        p.drawEllipse(QRectF(50, 110, 200, 100));
        p.drawRoundedRect(QRectF(245, 150, 70, 18), 8, 8);
        p.setBrush(QColor(90, 90, 100));
        p.drawEllipse(QRectF(62, 120, 176, 80));
        sausage(p, QPointF(115, 150), -10);
        sausage(p, QPointF(180, 165), 8);
        sausage(p, QPointF(150, 185), 2);
        p.setPen(QPen(QColor(150, 150, 150, 200), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 5; ++i) {
            QPainterPath s(QPointF(80 + i * 35, 110));
            s.cubicTo(QPointF(70 + i * 35, 90), QPointF(95 + i * 35, 75), QPointF(85 + i * 35, 50));
            p.setBrush(Qt::NoBrush);
            p.drawPath(s);
        }
    },
    [](QPainter &p) { // tigers on tiptoes
        sky(p, QColor(210, 240, 200), QColor(245, 250, 230));
        grass(p, 205);
        E(p, "🐅", 90, 150, 130, -8);
        E(p, "🐅", 235, 145, 130, 8, true);
    },
    [](QPainter &p) { // umbrellas up
        sky(p, QColor(140, 160, 190), QColor(200, 210, 225));
        // Scatters raindrops with modular steps. For example, i = 3 gives x = 15 + 159 = 174 and y
        // = 15 + (111 % 80) = 46.
        for (int i = 0; i < 14; ++i)
            E(p, "💧", 15 + (i * 53) % 300, 15 + (i * 37) % 80, 18);
        E(p, "☂️", 70, 150, 100, -10);
        E(p, "☂️", 160, 140, 110);
        E(p, "☂️", 250, 150, 100, 10);
    },
    [](QPainter &p) { // violins vibrating
        sky(p, QColor(255, 240, 220), QColor(250, 230, 210));
        E(p, "🎻", 100, 125, 140, -10);
        E(p, "🎻", 225, 125, 140, 10, true);
        p.setPen(QPen(QColor(120, 60, 20, 180), 3));
        p.setBrush(Qt::NoBrush);
        for (int r = 1; r <= 3; ++r) {
            // drawArc angles are in sixteenths of a degree, so each ring spans 30° to 150°, the
            // top of an ellipse, and grows by 14×10 px in half-size.
            p.drawArc(QRectF(160 - r * 14, 40 - r * 10, r * 28, r * 20), 30 * 16, 120 * 16);
        }
        E(p, "🎵", 40, 40, 34);
        E(p, "🎵", 285, 40, 34);
    },
    [](QPainter &p) { // wibble wobble walrus
        sky(p, QColor(190, 230, 250), QColor(240, 250, 255));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 130, 200));
        p.drawRect(QRectF(0, 200, kW, 40));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(40, 180, 240, 30), 12, 12);
        // The tusk paths below use fixed coordinates that line up with this emoji drawn at (160,
        // 125) with size 170.
        E(p, "🦭", 160, 125, 170);
        // tusks make the seal a walrus
        p.setPen(QPen(QColor(180, 170, 150), 1.5));
        p.setBrush(QColor(255, 252, 235));
        QPainterPath t1(QPointF(92, 96));
        t1.quadTo(QPointF(88, 125), QPointF(95, 142));
        t1.quadTo(QPointF(99, 124), QPointF(101, 97));
        p.drawPath(t1);
        QPainterPath t2(QPointF(106, 98));
        t2.quadTo(QPointF(106, 126), QPointF(114, 141));
        t2.quadTo(QPointF(116, 124), QPointF(114, 98));
        p.drawPath(t2);
        wiggles(p, 230, 40, QColor(40, 90, 160));
    },
    [](QPainter &p) { // ox on a box
        sky(p, QColor(220, 240, 255), QColor(245, 250, 255));
        grass(p, 215);
        E(p, "📦", 160, 170, 100);
        E(p, "🐂", 160, 80, 110);
    },
    [](QPainter &p) { // yak is yawning
        sky(p, QColor(250, 220, 180), QColor(255, 245, 230));
        grass(p, 210);
        E(p, "🐃", 130, 150, 150);
        E(p, "🥱", 255, 60, 60);
        p.setFont(letterFont(26));
        p.setPen(QColor(90, 90, 160));
        p.drawText(QPointF(240, 120), QStringLiteral("z z"));
    },
    [](QPainter &p) { // zig zag zebras
        sky(p, QColor(230, 245, 210), QColor(250, 245, 220));
        p.setPen(QPen(QColor(200, 140, 40), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath z(QPointF(10, 200));
        z.lineTo(80, 130);
        z.lineTo(150, 200);
        z.lineTo(220, 130);
        z.lineTo(310, 200);
        p.setBrush(Qt::NoBrush);
        p.drawPath(z);
        E(p, "🦓", 70, 95, 80);
        E(p, "🦓", 160, 150, 80);
        E(p, "🦓", 255, 95, 80, 0, true);
    },
};

} // namespace

// Takes the letter case-insensitively and returns a 320×240 scene picture.
QImage drawSentencePicture(QChar letter)
{
    const int i = letter.toUpper().unicode() - 'A';
    QImage img = canvas(kW, kH, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A letter outside A–Z leaves the plain white canvas.
    if (i >= 0 && i < 26)
        kScenes[i](p);
    return img;
}

} // namespace mediatool
