#include "platform/agent/characterfile.h"

#include <QBuffer>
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
    for (int i = 0; i < 3; ++i) {
        QImage img(d.frameSize, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.fillRect(2 + i, 2, 8, 8, QColor::fromHsv(i * 100, 255, 255));
        d.images.push_back(img);
    }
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
    ASSERT_TRUE(r.data->animation(QStringLiteral("SHRUNK")));
    EXPECT_TRUE(r.data->animation(QStringLiteral("shrunk"))->holdLastFrame);
    EXPECT_TRUE(r.data->animation(QStringLiteral("help"))->frames[1].mouth);
    EXPECT_TRUE(characterProblems(*r.data).isEmpty());
}

TEST(CharacterFile, MissingAnimationsAreListed)
{
    CharacterData d = smallCharacter();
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
    for (int i = 0; i < 300; ++i) {
        QByteArray bad = good;
        for (int k = 0; k < 4; ++k)
            bad[int(rng.bounded(int(bad.size())))] = char(rng.bounded(256));
        const auto r = readBytes(bad);
        if (r.data) {
            for (const auto &a : r.data->animations)
                for (const auto &f : a.frames)
                    ASSERT_LT(f.image, r.data->images.size());
        }
    }
    EXPECT_FALSE(readCharacterFile(QStringLiteral("/nonexistent/pemmick.acs")).data);
}
