/*
 * Painting helpers that share no state. drawEmoji renders a glyph large into a scratch image,
 * crops it to its visible pixels, and paints it scaled, rotated and optionally mirrored.
 * letterFont builds the lettering font, and canvas gives an opaque image filled with one colour.
 * encodeBmp writes the BMP header and pixel rows byte by byte.
 */
#include "paint.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>

namespace mediatool {

void drawEmoji(QPainter &p, const QString &emoji, QPointF centre, double size, double degrees, bool mirror)
{
    // The colour font holds bitmaps of one size; render at that size into a
    // buffer and scale it smoothly, which keeps the edges clean at any size.
    static constexpr int kNative = 128;
    // The scratch image is 1.5 times the font's pixel size, which leaves a margin so the centred
    // glyph is not cut at its edges.
    QImage glyph(kNative * 3 / 2, kNative * 3 / 2, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter g(&glyph);
        QFont f(QStringLiteral("Noto Color Emoji"));
        f.setPixelSize(kNative);
        g.setFont(f);
        g.drawText(glyph.rect(), Qt::AlignCenter, emoji);
    }
    // Trim to the drawn pixels so that `size` is the height of the picture itself.
    int top = glyph.height(), bottom = -1, left = glyph.width(), right = -1;
    for (int y = 0; y < glyph.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
        for (int x = 0; x < glyph.width(); ++x)
            if (qAlpha(line[x]) > 8) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                left = qMin(left, x);
                right = qMax(right, x);
            }
    }
    // When no pixel passed the test, for example because nothing was drawn, bottom stays -1 and
    // nothing is painted.
    if (bottom < 0)
        return;
    const QImage trimmed = glyph.copy(left, top, right - left + 1, bottom - top + 1);
    // The longer side is scaled to `size`. For example, a 100 x 80 trimmed glyph with size 40 gets
    // scale 0.4, so it is drawn 40 x 32.
    const double scale = size / qMax(trimmed.width(), trimmed.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.rotate(degrees);
    // The translation to `centre` comes first, so the negative x scale mirrors the glyph about its
    // own centre.
    p.scale(mirror ? -scale : scale, scale);
    p.drawImage(QPointF(-trimmed.width() / 2.0, -trimmed.height() / 2.0), trimmed);
    p.restore();
}

QFont letterFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("URW Gothic"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QImage canvas(int w, int h, const QColor &fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QByteArray encodeBmp(const QImage &image)
{
    // Written by hand so the file is always 24-bit, bottom-up, uncompressed:
    // the most widely readable form.
    const QImage img = image.convertToFormat(QImage::Format_RGB888);
    const int w = img.width(), h = img.height();
    // Each row is padded to a multiple of four bytes. For example, width 5 needs 15 bytes and is
    // padded to 16.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 dataSize = quint32(stride) * quint32(h);
    QByteArray out(54 + int(dataSize), '\0');
    uchar *d = reinterpret_cast<uchar *>(out.data());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(54 + dataSize, d + 2);
    qToLittleEndian<quint32>(54, d + 10);
    qToLittleEndian<quint32>(40, d + 14);
    qToLittleEndian<qint32>(w, d + 18);
    qToLittleEndian<qint32>(h, d + 22);
    qToLittleEndian<quint16>(1, d + 26);
    qToLittleEndian<quint16>(24, d + 28);
    qToLittleEndian<quint32>(0, d + 30);
    qToLittleEndian<quint32>(dataSize, d + 34);
    // 2835 pixels per metre is about 72 dots per inch.
    qToLittleEndian<qint32>(2835, d + 38);
    qToLittleEndian<qint32>(2835, d + 42);
    // Rows are written bottom row first, and each pixel's bytes are swapped from RGB order to the
    // BMP's BGR order.
    for (int y = 0; y < h; ++y) {
        const uchar *src = img.constScanLine(h - 1 - y);
        uchar *dst = d + 54 + y * stride;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return out;
}

} // namespace mediatool
