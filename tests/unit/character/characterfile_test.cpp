/*
 * Tests the character file format by writing a small generated character with writeCharacter into
 * a memory buffer, reading it back with readCharacter, and comparing the two field by field.
 * Damaged input, whether truncated or overwritten at random, must be refused with a reason, or
 * else give frames that only point at existing images. Hand-built file starts check that images
 * too large in total, or of another size than the frame, are refused. They also check that a read
 * character decodes each picture lazily and only once.
 */
#include "platform/agent/characterfile.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A complete little character: one coloured square per image.
CharacterData smallCharacter()
{
    CharacterData d;
    d.id = QStringLiteral("pemmick");
    d.displayName = QStringLiteral("Pemmick");
    d.frameSize = QSize(16, 12);
    // Three images, each square shifted one pixel further right and its hue 100 further on, so
    // their pixels differ.
    for (int i = 0; i < 3; ++i) {
        QImage img(d.frameSize, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.fillRect(2 + i, 2, 8, 8, QColor::fromHsv(i * 100, 255, 255));
        d.images.push_back(img);
    }
    // mouthImages and dragIconImage are indexes into images, all below 3.
    d.mouthImages = {0, 1, 2, 1, 0};
    d.dragIconImage = 2;
    for (const QString &name : requiredAnimationNames())
        d.animations.push_back({name, {{0, 100, false}, {1, 50, true}}, name == QLatin1String("shrunk")});
    return d;
}

QByteArray bytesOf(const CharacterData &d)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeCharacter(d, buf));
    return bytes;
}

CharacterReadResult readBytes(const QByteArray &bytes)
{
    // Reads from a copy so the caller's bytes are left as given.
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    return readCharacter(buf);
}

} // namespace

TEST(CharacterFile, RoundTripsEverything)
{
    const CharacterData d = smallCharacter();
    EXPECT_TRUE(characterProblems(d).isEmpty());
    const auto r = readBytes(bytesOf(d));
    ASSERT_TRUE(r.data) << r.error.toStdString();
    EXPECT_EQ(r.data->id, d.id);
    EXPECT_EQ(r.data->frameSize, d.frameSize);
    ASSERT_EQ(r.data->images.size(), 3);
    EXPECT_EQ(r.data->images[1].pixelColor(5, 5), d.images[1].pixelColor(5, 5));
    EXPECT_EQ(r.data->mouthImages, d.mouthImages);
    EXPECT_EQ(r.data->dragIconImage, 2);
    // Lookup by name ignores case, so "SHRUNK" finds the animation named "shrunk".
    ASSERT_TRUE(r.data->animation(QStringLiteral("SHRUNK")));
    EXPECT_TRUE(r.data->animation(QStringLiteral("shrunk"))->holdLastFrame);
    EXPECT_TRUE(r.data->animation(QStringLiteral("help"))->frames[1].mouth);
    EXPECT_TRUE(characterProblems(*r.data).isEmpty());
}

TEST(CharacterFile, MissingAnimationsAreListed)
{
    CharacterData d = smallCharacter();
    // Dropping one required animation must give exactly one problem, and that problem names it.
    d.animations.removeIf([](const CharacterAnimation &a) { return a.name == QLatin1String("thinking"); });
    const QStringList problems = characterProblems(d);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QLatin1String("thinking")));
}

TEST(CharacterFile, DamagedFilesAreRefusedWithAReason)
{
    const QByteArray good = bytesOf(smallCharacter());
    EXPECT_FALSE(readBytes(QByteArray("hello")).data);
    EXPECT_FALSE(readBytes(QByteArray()).data);
    // Every truncation is refused.
    for (int n = 0; n < good.size(); n += 7) {
        const auto r = readBytes(good.left(n));
        ASSERT_FALSE(r.data) << n;
        EXPECT_FALSE(r.error.isEmpty());
    }
    // Random damage never crashes; whatever is accepted is consistent.
    QRandomGenerator rng(1234);
    // The fixed seed gives the same 300 damaged copies on every run, each with 4 bytes overwritten
    // at random places.
    for (int i = 0; i < 300; ++i) {
        QByteArray bad = good;
        for (int k = 0; k < 4; ++k)
            bad[int(rng.bounded(int(bad.size())))] = char(rng.bounded(256));
        const auto r = readBytes(bad);
        // A damaged file may still be accepted; then every frame's image index must stay below the
        // number of images.
        if (r.data) {
            for (const auto &a : r.data->animations)
                for (const auto &f : a.frames)
                    ASSERT_LT(f.image, r.data->images.size());
        }
    }
    EXPECT_FALSE(readCharacterFile(QStringLiteral("/nonexistent/pemmick.acs")).data);
}

namespace {

// The start of a character file whose images are one well-compressed
// picture of `side` x `side`, `count` times.
QByteArray manyPictures(int side, int count)
{
    // A single-colour picture compresses to a small PNG, so many copies make a small file that
    // would be large once decoded.
    QImage plain(side, side, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::yellow);
    QByteArray png;
    QBuffer pngOut(&png);
    pngOut.open(QIODevice::WriteOnly);
    plain.save(&pngOut, "PNG");
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // Little-endian fields: two 32-bit words, three strings each with a 16-bit length, then frame
    // width, height and image count, then each image as a 32-bit size and its PNG bytes.
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(0x5a434852) << quint32(1);
    for (const char *text : {"pemmick", "Pemmick", "slt"}) {
        s << quint16(qstrlen(text));
        s.writeRawData(text, int(qstrlen(text)));
    }
    s << qint32(side) << qint32(side) << qint32(count);
    for (int i = 0; i < count; ++i) {
        s << qint32(png.size());
        s.writeRawData(png.constData(), int(png.size()));
    }
    return bytes;
}

} // namespace

TEST(CharacterFile, ImagesThatWouldTakeTooMuchMemoryAreRefusedUndecoded)
{
    // 200 pictures of 1024 x 1024: under a megabyte of file, 800 MiB decoded.
    const QByteArray bytes = manyPictures(1024, 200);
    // 2 << 20 is 2 MiB, while decoding would take 200 × 1024 × 1024 × 4 bytes, 800 MiB.
    ASSERT_LT(bytes.size(), 2 << 20);
    const auto r = readBytes(bytes);
    EXPECT_FALSE(r.data);
    // The refusal gives the size in MiB.
    EXPECT_TRUE(r.error.contains(QLatin1String("MiB"))) << r.error.toStdString();
}

TEST(CharacterFile, APictureOfAnotherSizeIsRefused)
{
    // The frame says 16 x 16; the picture is far larger.
    QByteArray bytes = manyPictures(1024, 1);
    QDataStream patch(&bytes, QIODevice::ReadWrite);
    patch.setByteOrder(QDataStream::LittleEndian);
    // Offset 31 is the frame width: 8 bytes of header, then each string's 2-byte length and its 7,
    // 7 and 3 characters.
    patch.device()->seek(8 + (2 + 7) + (2 + 7) + (2 + 3));
    // Width and height become 16, so the one 1024 × 1024 picture no longer matches the frame.
    patch << qint32(16) << qint32(16);
    const auto r = readBytes(bytes);
    EXPECT_FALSE(r.data);
    EXPECT_TRUE(r.error.contains(QLatin1String("frame size"))) << r.error.toStdString();
}

// A character read from its file keeps its pictures compressed until each is
// first drawn, and checking it for completeness decodes none of them.
TEST(CharacterFile, PicturesAreDecodedWhenFirstDrawnAndOnlyOnce)
{
    const CharacterData d = smallCharacter();
    const auto r = readBytes(bytesOf(d));
    ASSERT_TRUE(r.data) << r.error.toStdString();
    EXPECT_TRUE(characterProblems(*r.data).isEmpty());
    // Neither reading nor characterProblems has decoded any image yet.
    EXPECT_EQ(r.data->images.decodedCount(), 0);
    const QImage &first = r.data->images[1];
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(first.pixelColor(5, 5), d.images[1].pixelColor(5, 5));
    // A second access gives the same pixel buffer, so the picture was not decoded again.
    EXPECT_EQ(r.data->images[1].constBits(), first.constBits()) << "decoded once";
    EXPECT_EQ(r.data->images.decodedCount(), 1);
}
