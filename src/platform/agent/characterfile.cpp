/*
 * Reads and writes the mascot's character file, and keeps its pictures as PNG bytes that are
 * decoded only when drawn. readCharacter reads a fixed order of fields: the header, the texts, the
 * frame size and the PNG pictures, then the mouth indices, the drag icon and the animations. It
 * checks every count, size and index against the limits below before using it, and a failure at
 * any step returns an error at once. writeCharacter writes the same fields in the same order.
 * characterProblems judges whether a data set that read correctly is complete enough for the
 * program.
 */
#include "platform/agent/characterfile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>

namespace platform {

namespace {

constexpr quint32 kMagic = 0x5a434852; // "ZCHR"
constexpr quint32 kVersion = 1;
constexpr int kMaxImages = 2048;
constexpr int kMaxAnimations = 256;
constexpr int kMaxFrames = 1000;
constexpr int kMaxSide = 1024;
constexpr int kMaxImageBytes = 4 << 20;
// All images decoded: a few megabytes for a real character. A small file of
// well-compressed pictures must not make the reader take gigabytes.
constexpr qint64 kMaxDecodedBytes = qint64(128) << 20;
constexpr int kMaxText = 256;

// Reads a 16-bit byte count followed by that many UTF-8 bytes. A count above kMaxText (256) fails
// before any buffer is allocated, so a damaged length such as 65535 is refused.
bool readText(QDataStream &s, QString &out)
{
    quint16 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok || n > kMaxText)
        return false;
    QByteArray bytes(n, Qt::Uninitialized);
    if (n && s.readRawData(bytes.data(), n) != n)
        return false;
    out = QString::fromUtf8(bytes);
    return true;
}

// Cuts the text to kMaxText UTF-8 bytes, so every text it writes passes readText's length check.
void writeText(QDataStream &s, const QString &text)
{
    const QByteArray bytes = text.toUtf8().left(kMaxText);
    s << quint16(bytes.size());
    s.writeRawData(bytes.constData(), int(bytes.size()));
}

// Leaves data empty and puts the common prefix on the message, so each failed check in
// readCharacter is a single return.
CharacterReadResult fail(const QString &why)
{
    return {std::nullopt, QStringLiteral("character file: ") + why};
}

} // namespace

// The first animation whose name matches, ignoring case, so "Rest" finds "rest". Returns null when
// none matches.
const CharacterAnimation *CharacterData::animation(const QString &name) const
{
    for (const auto &a : animations)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QStringList requiredAnimationNames()
{
    return {QStringLiteral("help"),      QStringLiteral("gotolisten"), QStringLiteral("flip"),
            QStringLiteral("back"),      QStringLiteral("potplant"),   QStringLiteral("sequential"),
            QStringLiteral("random"),    QStringLiteral("thinking"),   QStringLiteral("shrink"),
            QStringLiteral("shrunk"),    QStringLiteral("shrunkleft"), QStringLiteral("music"),
            QStringLiteral("green"),     QStringLiteral("yellow"),     QStringLiteral("blink"),
            QLatin1String(anim::Showing), QLatin1String(anim::Hiding), QLatin1String(anim::Rest),
            QLatin1String(anim::Idle1),  QLatin1String(anim::Idle2),   QLatin1String(anim::Idle3),
            QLatin1String(anim::WalkLeft), QLatin1String(anim::WalkRight), QLatin1String(anim::WalkUp),
            QLatin1String(anim::WalkDown), QLatin1String(anim::Speaking), QLatin1String(anim::Listening)};
}

// Keeps a decoded picture with no PNG bytes; png(i) encodes it later when it is written.
void CharacterImages::push_back(const QImage &image)
{
    slots_.push_back({QByteArray(), image.size(), image.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
}

void CharacterImages::pushEncoded(const QByteArray &png, QSize size) { slots_.push_back({png, size, QImage()}); }

// Decodes on first access and caches the result in the mutable slot. If the bytes fail to decode,
// or decode to a size other than the recorded one, the slot caches a transparent picture of that
// size, so callers always get an image of the expected size.
const QImage &CharacterImages::operator[](int i) const
{
    Slot &slot = slots_[i];
    if (slot.image.isNull()) {
        QImage img;
        if (!img.loadFromData(slot.png, "PNG") || img.size() != slot.size) {
            img = QImage(slot.size, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
        }
        slot.image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return slot.image;
}

// Returns the stored bytes unchanged when there are any, so a character that is read and then
// written again is not re-encoded.
QByteArray CharacterImages::png(int i) const
{
    const Slot &slot = slots_[i];
    if (!slot.png.isEmpty())
        return slot.png;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    slot.image.save(&buf, "PNG");
    return bytes;
}

// Counts only slots whose image is cached. Pictures that are held only as PNG bytes are not
// counted.
int CharacterImages::decodedCount() const
{
    return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot &s) { return !s.image.isNull(); }));
}

CharacterReadResult readCharacter(QIODevice &in)
{
    QDataStream s(&in);
    // The stream version and byte order fix how the binary fields are laid out, and writeCharacter
    // sets the same two values.
    s.setVersion(QDataStream::Qt_6_4);
    s.setByteOrder(QDataStream::LittleEndian);
    quint32 magic = 0, version = 0;
    s >> magic >> version;
    if (s.status() != QDataStream::Ok || magic != kMagic)
        return fail(QStringLiteral("not a character file"));
    if (version != kVersion)
        return fail(QStringLiteral("unsupported version %1").arg(version));

    CharacterData d;
    if (!readText(s, d.id) || !readText(s, d.displayName) || !readText(s, d.voice))
        return fail(QStringLiteral("damaged header"));
    qint32 w = 0, h = 0, imageCount = 0;
    s >> w >> h >> imageCount;
    if (s.status() != QDataStream::Ok || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail(QStringLiteral("bad frame size"));
    if (imageCount <= 0 || imageCount > kMaxImages)
        return fail(QStringLiteral("bad image count"));
    // The cost is worked out before any picture is read. For example, 2048 images of 128 x 128
    // take 128*128*4*2048 bytes, exactly 128 MiB, and pass because the test is strictly greater.
    // One more row of height makes them fail.
    const qint64 decodedBytes = qint64(w) * h * 4 * imageCount;
    if (decodedBytes > kMaxDecodedBytes)
        return fail(QStringLiteral("%1 images of %2 x %3 would take %4 MiB, more than the %5 MiB allowed")
                        .arg(imageCount).arg(w).arg(h).arg(decodedBytes >> 20).arg(kMaxDecodedBytes >> 20));
    d.frameSize = QSize(w, h);
    for (int i = 0; i < imageCount; ++i) {
        qint32 n = 0;
        s >> n;
        if (s.status() != QDataStream::Ok || n <= 0 || n > kMaxImageBytes)
            return fail(QStringLiteral("bad image %1").arg(i));
        QByteArray png(n, Qt::Uninitialized);
        if (s.readRawData(png.data(), n) != n)
            return fail(QStringLiteral("truncated image %1").arg(i));
        // The size in the picture's header is checked before anything is decoded.
        QBuffer pngBuffer(&png);
        QImageReader reader(&pngBuffer, "PNG");
        QImage img;
        // reader.size() reads only the PNG header, so a wrong size is refused before any pixels
        // are decoded. The full read then rejects a header that is correct but followed by broken
        // data.
        if (reader.size() != d.frameSize || !reader.read(&img) || img.size() != d.frameSize)
            return fail(QStringLiteral("image %1 does not decode to the frame size").arg(i));
        // Decoded here only to refuse a damaged picture; kept as PNG until drawn.
        d.images.pushEncoded(png, d.frameSize);
    }
    // Every index taken from the file (mouths, drag icon, frames) must fall within 0 to
    // imageCount-1, so later lookups in images never go out of range.
    auto validImage = [&](qint32 idx) { return idx >= 0 && idx < imageCount; };

    // The file holds exactly kMouthShapeCount mouth indices, one for each MouthShape in enum
    // order.
    for (int m = 0; m < kMouthShapeCount; ++m) {
        qint32 idx = -1;
        s >> idx;
        if (s.status() != QDataStream::Ok || !validImage(idx))
            return fail(QStringLiteral("bad mouth image"));
        d.mouthImages[size_t(m)] = idx;
    }
    qint32 drag = -1;
    s >> drag;
    if (s.status() != QDataStream::Ok || !validImage(drag))
        return fail(QStringLiteral("bad drag icon"));
    d.dragIconImage = drag;

    qint32 animCount = 0;
    s >> animCount;
    if (s.status() != QDataStream::Ok || animCount < 0 || animCount > kMaxAnimations)
        return fail(QStringLiteral("bad animation count"));
    for (int a = 0; a < animCount; ++a) {
        CharacterAnimation an;
        quint8 hold = 0;
        qint32 frames = 0;
        if (!readText(s, an.name))
            return fail(QStringLiteral("bad animation name"));
        s >> hold >> frames;
        // An empty name is refused, and so is an animation with no frames or more than kMaxFrames
        // frames.
        if (s.status() != QDataStream::Ok || an.name.isEmpty() || frames <= 0 || frames > kMaxFrames)
            return fail(QStringLiteral("bad animation \"%1\"").arg(an.name));
        an.holdLastFrame = hold != 0;
        for (int f = 0; f < frames; ++f) {
            qint32 img = 0, ms = 0;
            quint8 mouth = 0;
            s >> img >> ms >> mouth;
            // A frame duration must lie from 0 to 60000 ms. Any nonzero mouth byte counts as true.
            if (s.status() != QDataStream::Ok || !validImage(img) || ms < 0 || ms > 60000)
                return fail(QStringLiteral("bad frame %1 of \"%2\"").arg(f).arg(an.name));
            an.frames.push_back({int(img), int(ms), mouth != 0});
        }
        d.animations.push_back(std::move(an));
    }
    // On success the error text is empty.
    return {std::move(d), QString()};
}

CharacterReadResult readCharacterFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1").arg(path));
    return readCharacter(f);
}

bool writeCharacter(const CharacterData &d, QIODevice &out)
{
    // Because an empty image list always adds "no images", this test refuses only a character with
    // no pictures, and other listed problems do not stop the write.
    if (!characterProblems(d).isEmpty() && d.images.isEmpty())
        return false;
    QDataStream s(&out);
    s.setVersion(QDataStream::Qt_6_4);
    s.setByteOrder(QDataStream::LittleEndian);
    s << kMagic << kVersion;
    writeText(s, d.id);
    writeText(s, d.displayName);
    writeText(s, d.voice);
    s << qint32(d.frameSize.width()) << qint32(d.frameSize.height()) << qint32(d.images.size());
    // Each picture is written as a 32-bit length followed by its PNG bytes, which is the layout
    // the reader's image loop expects.
    for (int i = 0; i < d.images.size(); ++i) {
        const QByteArray png = d.images.png(i);
        s << qint32(png.size());
        s.writeRawData(png.constData(), int(png.size()));
    }
    for (int m : d.mouthImages)
        s << qint32(m);
    s << qint32(d.dragIconImage);
    s << qint32(d.animations.size());
    for (const auto &an : d.animations) {
        writeText(s, an.name);
        s << quint8(an.holdLastFrame ? 1 : 0) << qint32(an.frames.size());
        for (const auto &f : an.frames)
            s << qint32(f.image) << qint32(f.durationMs) << quint8(f.mouth ? 1 : 0);
    }
    return s.status() == QDataStream::Ok;
}

bool writeCharacterFile(const CharacterData &data, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. If writing
    // fails, cancelWriting leaves any existing file at path as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (!writeCharacter(data, f)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QStringList characterProblems(const CharacterData &d)
{
    QStringList problems;
    if (d.images.isEmpty())
        problems << QStringLiteral("no images");
    // Uses sizeOf so that no picture is decoded. The break reports a size mismatch once, however
    // many images differ.
    for (int i = 0; i < d.images.size(); ++i)
        if (d.images.sizeOf(i) != d.frameSize) {
            problems << QStringLiteral("an image is not of the frame size");
            break;
        }
    // Every required name that is missing gets its own message.
    for (const QString &name : requiredAnimationNames())
        if (!d.animation(name))
            problems << QStringLiteral("missing animation \"%1\"").arg(name);
    return problems;
}

} // namespace platform
