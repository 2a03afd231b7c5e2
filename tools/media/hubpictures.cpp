/*
 * Draws the pictures for the More Activities entries with QPainter, each by a function that takes
 * a size and returns a finished image. drawHubPicture is the single entry point: it takes a media
 * path, finds the entry whose hubpicture path equals it, and draws that entry's picture at the
 * size the entry gives. Sheet holds the setup each picture shares: a filled canvas, an antialiased
 * painter, and the width and height as doubles. Every drawing function must finish its Sheet with
 * done. Letters are drawn in letterFont, and emoji are drawn with drawEmoji.
 */
#include "hubpictures.h"

#include "paint.h"
#include "menu/moreactivitiescontent.h"

#include <QPainter>
#include <QPainterPath>

namespace mediatool {

namespace {

using menu::HubEntry;

// A picture of size s filled with `paper`, its painter set for smooth edges.
struct Sheet {
    // Members are initialised in declaration order: img first, then the painter on it, then w and
    // h read from img. Reordering the fields would open the painter on an image not yet made, or
    // read an empty size.
    Sheet(QSize size, QColor paper) : img(canvas(size.width(), size.height(), paper)), p(&img)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
    }
    // Ends the painter before returning the image, so every stroke is in the copy; nothing may be
    // drawn on the sheet afterwards.
    QImage done()
    {
        p.end();
        return img;
    }
    QImage img;
    QPainter p;
    const double w = img.width(), h = img.height();
};

// Draws text centred on centre and turned by degrees about that point, inside a square twice size
// wide. save and restore keep the turn, font and pen from carrying over into later drawing.
void letter(QPainter &p, const QString &text, QPointF centre, int size, QColor ink, double degrees = 0)
{
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    p.setFont(letterFont(size));
    p.setPen(ink);
    p.drawText(QRectF(-size, -size, 2.0 * size, 2.0 * size), Qt::AlignCenter, text);
    p.restore();
}

// A keyboard seen from above: three rows of keys, A, B and C in colour.
QImage keyboard(QSize s)
{
    Sheet sheet(s, QColor(214, 234, 255));
    QPainter &p = sheet.p;
    const QRectF body(4, 4, s.width() - 8, s.height() - 8);
    p.setPen(QPen(QColor(40, 44, 56), 2));
    p.setBrush(QColor(78, 84, 102));
    p.drawRoundedRect(body, 10, 10);
    const char *rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // Ten keys and nine gaps fill the top row inside a margin of 6 on each side, and the three
    // rows share the height. For example, a 200 by 120 picture gives a 192 by 112 body with keys
    // 15.3 wide and 31.3 high. Each lower row starts half a key further right.
    const double gap = 3, key = (body.width() - 12 - 9 * gap) / 10, high = (body.height() - 12 - 2 * gap) / 3;
    for (int r = 0; r < 3; ++r) {
        const QString keys = QLatin1String(rows[r]);
        const double left = body.left() + 6 + r * key / 2;
        for (int i = 0; i < keys.size(); ++i) {
            const QChar c = keys.at(i);
            const QRectF k(left + i * (key + gap), body.top() + 6 + r * (high + gap), key, high);
            // Every key is grey-white with dark ink, except A, B and C, which get their own face
            // colours and white ink.
            QColor face(245, 245, 250), ink(60, 60, 70);
            if (c == QLatin1Char('A'))
                face = QColor(255, 120, 110), ink = Qt::white;
            else if (c == QLatin1Char('B'))
                face = QColor(110, 200, 120), ink = Qt::white;
            else if (c == QLatin1Char('C'))
                face = QColor(100, 150, 255), ink = Qt::white;
            p.setPen(Qt::NoPen);
            p.setBrush(face);
            p.drawRoundedRect(k, 3, 3);
            p.setFont(letterFont(int(high * 0.7)));
            p.setPen(ink);
            p.drawText(k, Qt::AlignCenter, QString(c));
        }
    }
    return sheet.done();
}

// A blackboard in a wooden frame with a chalk "A", the same letter dotted
// beside it to be traced, and a stick of chalk on the tray.
QImage blackboard(QSize s)
{
    Sheet sheet(s, QColor(250, 238, 214));
    QPainter &p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 94, 44));
    p.drawRoundedRect(QRectF(6, 6, w - 12, h - 30), 8, 8);
    p.setBrush(QColor(34, 88, 58));
    // The green board sits 10 inside the wooden frame on every side. The tray and the chalk stick
    // are drawn afterwards, over the frame's lower edge.
    const QRectF board(16, 16, w - 32, h - 50);
    p.drawRect(board);
    p.setBrush(QColor(120, 72, 32));
    p.drawRoundedRect(QRectF(2, h - 28, w - 4, 14), 4, 4);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(w * 0.58, h - 36, 30, 8), 3, 3);

    // Draws an A spanning width from x0: two legs meet at the top, with a crossbar 62% of the way
    // down. The solid A takes 48% of the board and the dotted copy takes 36% starting at 56%,
    // which leaves a gap between them.
    auto stroke = [&](double x0, double width, Qt::PenStyle style) {
        const double top = board.top() + board.height() * 0.15, bottom = board.bottom() - board.height() * 0.12;
        QPen chalk(QColor(245, 245, 235), width * 0.16, style, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(chalk);
        p.setBrush(Qt::NoBrush);
        QPainterPath a(QPointF(x0, bottom));
        a.lineTo(x0 + width / 2, top);
        a.lineTo(x0 + width, bottom);
        p.drawPath(a);
        const double bar = top + (bottom - top) * 0.62;
        p.drawLine(QPointF(x0 + width * 0.2, bar), QPointF(x0 + width * 0.8, bar));
    };
    stroke(board.left() + 8, board.width() * 0.48, Qt::SolidLine);
    stroke(board.left() + board.width() * 0.56, board.width() * 0.36, Qt::DotLine);
    return sheet.done();
}

// Letters falling from the sky into a basket.
QImage catching(QSize s)
{
    Sheet sheet(s, QColor(200, 230, 255));
    QPainter &p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    // The gradient covers the whole picture, so the paper colour given to Sheet never shows.
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(150, 205, 255));
    sky.setColorAt(1, QColor(230, 246, 255));
    p.fillRect(sheet.img.rect(), sky);
    const struct {
        const char *text;
        double x, y, turn;
        QColor ink;
    } falling[] = {{"a", 0.22, 0.24, -18, QColor(225, 50, 60)},
                   {"B", 0.76, 0.2, 14, QColor(40, 160, 70)},
                   {"c", 0.5, 0.46, -6, QColor(240, 130, 20)}};
    for (const auto &f : falling) {
        const QPointF at(w * f.x, h * f.y);
        p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap));
        // Three short white lines above each letter, 6 apart, show it falling.
        for (int i = -1; i <= 1; ++i)
            p.drawLine(at + QPointF(i * 6, -h * 0.1), at + QPointF(i * 6, -h * 0.17));
        // Each letter is 30% of the picture's height and is turned by its own angle.
        letter(p, QLatin1String(f.text), at, int(h * 0.3), f.ink, f.turn);
    }
    drawEmoji(p, QStringLiteral("🧺"), QPointF(w / 2, h * 0.78), h * 0.36);
    return sheet.done();
}

// An ear above a microphone: listen, then speak.
QImage listening(QSize s)
{
    Sheet sheet(s, QColor(240, 228, 255));
    QPainter &p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    // Each emoji is sized to the smaller of 80% of the width and 40% of the height, so both still
    // fit in a tall or a wide picture.
    drawEmoji(p, QStringLiteral("👂"), QPointF(w / 2, h * 0.27), qMin(w * 0.8, h * 0.4));
    drawEmoji(p, QStringLiteral("🎤"), QPointF(w / 2, h * 0.73), qMin(w * 0.8, h * 0.4));
    return sheet.done();
}

// Two bright beamed notes and a gear: the settings window chooses the
// background music.
QImage music(QSize s)
{
    Sheet sheet(s, QColor(255, 236, 190));
    QPainter &p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    const QColor ink(150, 40, 190);
    // The two note heads sit at different heights. The stems rise from the right side of each head
    // to a slanted beam, which is drawn as a closed four-sided path.
    const double head = w * 0.13, left = w * 0.2, right = w * 0.62, low = h * 0.7, high = h * 0.62;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF &c : {QPointF(left, low), QPointF(right, high)}) {
        p.save();
        p.translate(c);
        p.rotate(-20);
        p.drawEllipse(QRectF(-head, -head * 0.72, 2 * head, 1.44 * head));
        p.restore();
    }
    p.setPen(QPen(ink, w * 0.05, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left + head * 0.85, low - head * 0.3), QPointF(left + head * 0.85, h * 0.2));
    p.drawLine(QPointF(right + head * 0.85, high - head * 0.3), QPointF(right + head * 0.85, h * 0.12));
    QPainterPath beam(QPointF(left + head * 0.85 - w * 0.025, h * 0.2));
    beam.lineTo(right + head * 0.85 + w * 0.025, h * 0.12);
    beam.lineTo(right + head * 0.85 + w * 0.025, h * 0.24);
    beam.lineTo(left + head * 0.85 - w * 0.025, h * 0.32);
    beam.closeSubpath();
    p.setPen(Qt::NoPen);
    p.drawPath(beam);
    drawEmoji(p, QStringLiteral("⚙️"), QPointF(w * 0.8, h * 0.8), h * 0.3);
    return sheet.done();
}

// A big red arrow pointing left.
QImage backarrow(QSize s)
{
    Sheet sheet(s, QColor(255, 248, 228));
    QPainter &p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    QPainterPath arrow(QPointF(w * 0.08, h * 0.5));
    arrow.lineTo(w * 0.48, h * 0.14);
    arrow.lineTo(w * 0.48, h * 0.34);
    arrow.lineTo(w * 0.9, h * 0.34);
    arrow.lineTo(w * 0.9, h * 0.66);
    arrow.lineTo(w * 0.48, h * 0.66);
    arrow.lineTo(w * 0.48, h * 0.86);
    arrow.closeSubpath();
    // The gradient spans the arrow's own top and bottom, 0.14 to 0.86 of the height, so the whole
    // colour range falls on the arrow.
    QLinearGradient fill(0, h * 0.14, 0, h * 0.86);
    fill.setColorAt(0, QColor(250, 90, 70));
    fill.setColorAt(1, QColor(200, 25, 25));
    p.setPen(QPen(QColor(130, 10, 10), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
    return sheet.done();
}

} // namespace

QImage drawHubPicture(const QString &path)
{
    // Pairs each HubEntry with its drawing function, so adding a picture means adding a row here.
    const struct {
        HubEntry entry;
        QImage (*draw)(QSize);
    } pictures[] = {{HubEntry::Key, keyboard},   {HubEntry::Copy, blackboard},     {HubEntry::Catch, catching},
                    {HubEntry::Listen, listening}, {HubEntry::Settings, music}, {HubEntry::Back, backarrow}};
    for (const auto &picture : pictures) {
        const media::MediaFile f = menu::hubpicture(picture.entry);
        // The path must match exactly, since QString comparison is case-sensitive; an unknown path
        // falls through to a null QImage.
        if (f.path == path)
            return picture.draw(f.size);
    }
    return {};
}

} // namespace mediatool
