#include "platform/core/services.h"
#include "platform/media/systemmediaplayer.h"

#include "midibytes.h"
#include "support/fakemediaplayer.h"
#include "support/virtualscheduler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Micros kSecond = 1000000;

QByteArray shortWave()
{
    // 0.5 s of 8-bit mono silence at 8 kHz.
    QByteArray b("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data", 40);
    char n[4];
    qToLittleEndian<quint32>(4000, n);
    b.append(n, 4);
    return b + QByteArray(4000, '\x80');
}

class MusicPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        write("tune.mid", midibytes::tune(2));
        write("tune.rmi", midibytes::rmi(midibytes::tune(2)));
        write("lost file.wav", shortWave());
        write("notmidi.mid", "MThd is how it starts, but this is only text");
        write("noise.mp3", QByteArray(100, 'z'));
    }
    void write(const char *name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    testing_support::VirtualScheduler clock;
    SilentPcmOutput channel{clock};
    SystemMediaPlayer player{channel};
};

TEST_F(MusicPlayer, PlaysAPieceToItsEndThenStands)
{
    for (const char *name : {"tune.mid", "tune.rmi", "lost file.wav"}) {
        SCOPED_TRACE(name);
        player.setFileName(path(name));
        EXPECT_EQ(player.FileName(), path(name));
        EXPECT_EQ(player.PlayState(), mpClosed);
        const MediaResult r = player.Play();
        EXPECT_TRUE(r.ok()) << r.description.toStdString();
        EXPECT_EQ(player.PlayState(), mpPlaying);
        EXPECT_TRUE(channel.isPlaying());
        clock.advance(kSecond / 4);
        EXPECT_EQ(player.PlayState(), mpPlaying);
        clock.advance(6 * kSecond); // two notes and their fade are well over by then
        EXPECT_EQ(player.PlayState(), mpStopped);
        // Played again from the start, as the music timer does.
        EXPECT_TRUE(player.Play().ok());
        EXPECT_EQ(player.PlayState(), mpPlaying);
        player.Stop();
        EXPECT_EQ(player.PlayState(), mpStopped);
        EXPECT_FALSE(channel.isPlaying());
    }
}

TEST_F(MusicPlayer, FileThatCannotBeOpenedFailsWithEFail)
{
    for (const char *name : {"missing.mid", "notmidi.mid", "noise.mp3", ""}) {
        SCOPED_TRACE(name);
        player.setFileName(*name ? path(name) : QString());
        const MediaResult r = player.Play();
        EXPECT_EQ(r.code, E_FAIL);
        EXPECT_FALSE(r.description.isEmpty());
        EXPECT_EQ(player.PlayState(), mpClosed);
        EXPECT_FALSE(channel.isPlaying());
    }
}

TEST_F(MusicPlayer, NewFileNameStopsTheMusic)
{
    player.setFileName(path("tune.mid"));
    ASSERT_TRUE(player.Play().ok());
    player.setFileName(path("tune.rmi"));
    EXPECT_EQ(player.PlayState(), mpClosed);
    EXPECT_FALSE(channel.isPlaying());
    player.Stop();
    EXPECT_EQ(player.PlayState(), mpClosed); // nothing open to stop
}

TEST(FakeMediaPlayer, FollowsTheScript)
{
    testing_support::FakeMediaPlayer fake;
    fake.playResults.push_back({E_FAIL, QStringLiteral("gone")});
    fake.setFileName(QStringLiteral("a.mid"));
    EXPECT_EQ(fake.Play().code, E_FAIL);
    EXPECT_EQ(fake.PlayState(), mpClosed);
    EXPECT_TRUE(fake.Play().ok());
    EXPECT_EQ(fake.PlayState(), mpPlaying);
    fake.finishPiece();
    EXPECT_EQ(fake.PlayState(), mpStopped);
    EXPECT_EQ(fake.calls, (QStringList{"FileName=a.mid", "Play", "Play"}));
}

} // namespace
