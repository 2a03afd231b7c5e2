/*
 * Tests WaveSoundService playing wave files through a silent output channel on a virtual clock, so
 * a sound's length is measured in clock time. The fixture writes 8 kHz mono 8-bit files and one
 * damaged file into a temporary folder. Each test plays them with Windows-style flags and checks
 * whether the call succeeded, how far the clock moved, whether the channel still plays and how
 * often it reported finishing. OneDrive maps program paths on drive D: onto that folder once
 * installed as a service.
 */
#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "platform/sound/wavesoundservice.h"

#include "support/virtualscheduler.h"
#include "wavebytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Micros kSecond = 1000000;

// Drive D: is the temporary folder.
class OneDrive final : public Drives {
public:
    explicit OneDrive(QString root) : root_(std::move(root)) {}
    // Lists one drive, D:, as a CD-ROM rooted at the folder; any other letter has no root.
    QVector<DriveInfo> list() const override { return {{QChar('D'), DriveType::CdRom, root_}}; }
    DriveType driveType(QChar l) const override { return l.toUpper() == 'D' ? DriveType::CdRom : DriveType::NoRootDir; }
    QString hostPath(const QString &p) const override
    {
        if (!p.startsWith(QStringLiteral("D:\\"), Qt::CaseInsensitive))
            return {};
        // D:\oxel files\frmstart\nothing.wav becomes the root followed by /oxel
        // files/frmstart/nothing.wav.
        return root_ + '/' + QString(p.mid(3)).replace('\\', '/');
    }
    bool fileExists(const QString &p) const override { return QFile::exists(hostPath(p)); }

private:
    QString root_;
};

class SoundCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Frames at 8000 Hz: 8000 last 1 s, 4000 last 0.5 s, 80 last 10 ms.
        writeWave(QStringLiteral("one.wav"), 8000);    // 1 s
        writeWave(QStringLiteral("half.wav"), 4000);   // 0.5 s
        writeWave(QStringLiteral("nothing.wav"), 80);  // 10 ms, the cut-off sound
        QFile bad(dir.filePath(QStringLiteral("bad.wav")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("RIFF....WAVEjunk");
    }
    // Installing empty services drops any drives a test put in, so they do not reach the next
    // test.
    void TearDown() override { installServices({}); }

    void writeWave(const QString &name, int frames)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wavebytes::wave(1, 8000, 8, frames));
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    testing_support::VirtualScheduler clock;
    // Members are built in declaration order: the channel needs the clock and the service needs
    // both, so these lines must keep this order.
    SilentPcmOutput channel{clock};
    WaveSoundService sound{channel, clock};
};

TEST_F(SoundCall, AsynchronousSoundPlaysToItsEnd)
{
    int finished = 0;
    QObject::connect(&channel, &PcmOutput::finished, [&] { ++finished; });
    EXPECT_TRUE(sound.play(path("one.wav"), SND_ASYNC));
    EXPECT_EQ(clock.nowUs(), 0);
    EXPECT_TRUE(sound.isPlaying());
    clock.advance(kSecond - 1);
    EXPECT_TRUE(sound.isPlaying());
    clock.advance(1);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(SoundCall, NewSoundCutsOffTheOnePlaying)
{
    int finished = 0;
    QObject::connect(&channel, &PcmOutput::finished, [&] { ++finished; });
    ASSERT_TRUE(sound.play(path("one.wav"), SND_ASYNC | SND_NODEFAULT));
    clock.advance(kSecond / 4);
    ASSERT_TRUE(sound.play(path("half.wav"), SND_ASYNC));
    // The new sound restarts the channel, so its played time is back at zero.
    EXPECT_EQ(channel.playedUs(), 0);
    clock.advance(kSecond / 2 - 1);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(finished, 0); // the first one never ends: it was cut off
    clock.advance(1);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(SoundCall, SynchronousSoundBlocksWithoutRunningTimers)
{
    int ticks = 0;
    // This timer would tick ten times in a second. The synchronous call moves the clock a full
    // second and must not let it fire.
    clock.startRepeating(100000, [&] { ++ticks; });
    EXPECT_TRUE(sound.play(path("one.wav"), SND_SYNC));
    EXPECT_EQ(clock.nowUs(), kSecond);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(SoundCall, DoNotInterruptFailsWhileASoundPlays)
{
    ASSERT_TRUE(sound.play(path("one.wav"), SND_ASYNC));
    clock.advance(kSecond / 2);
    // The music timer's probe: synchronous, not interrupting.
    EXPECT_FALSE(sound.play(path("nothing.wav"), SND_SYNC | SND_NOSTOP));
    EXPECT_EQ(clock.nowUs(), kSecond / 2); // returned at once
    EXPECT_EQ(channel.playedUs(), kSecond / 2); // the first sound plays on
    clock.advance(kSecond / 2);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(sound.play(path("nothing.wav"), SND_SYNC | SND_NOSTOP));
    // One second for the first sound plus the 10 ms of nothing.wav.
    EXPECT_EQ(clock.nowUs(), kSecond + 10000);
}

TEST_F(SoundCall, MissingOrBadFileIsNotHeardButStillCutsOff)
{
    for (const char *name : {"missing.wav", "bad.wav"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sound.play(path("one.wav"), SND_ASYNC));
        EXPECT_FALSE(sound.play(path(name), SND_ASYNC));
        EXPECT_FALSE(sound.isPlaying());
        EXPECT_FALSE(channel.isPlaying());
        EXPECT_FALSE(sound.play(path(name), SND_SYNC));
        // A failed call leaves no timer pending on the clock.
        EXPECT_EQ(clock.activeTimers(), 0);
    }
    EXPECT_TRUE(sound.play(path("one.wav"), SND_ASYNC));
    EXPECT_TRUE(sound.play(QString(), SND_ASYNC)); // an empty name stops
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(SoundCall, ProgramPathsGoThroughTheDrivesHostPathsPlayAsTheyAre)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("oxel files/frmstart")));
    QFile::copy(path("nothing.wav"), dir.filePath(QStringLiteral("oxel files/frmstart/nothing.wav")));
    OneDrive drives(dir.path());
    Services s;
    s.drives = &drives;
    installServices(s);
    EXPECT_TRUE(sound.play(QStringLiteral("D:\\oxel files\\frmstart\\nothing.wav"), SND_ASYNC));
    // E: has no host path, so the file is not found.
    EXPECT_FALSE(sound.play(QStringLiteral("E:\\oxel files\\frmstart\\nothing.wav"), SND_ASYNC));
    EXPECT_TRUE(sound.play(path("one.wav"), SND_ASYNC)); // a file the host's dialog chose
    EXPECT_FALSE(sound.play(QStringLiteral("oxel files\\frmstart\\nothing.wav"), SND_ASYNC)); // relative to nothing
}

TEST_F(SoundCall, ChangedFileIsReadAgain)
{
    ASSERT_TRUE(sound.play(path("one.wav"), SND_SYNC));
    EXPECT_EQ(clock.nowUs(), kSecond);
    QFile::remove(path("one.wav"));
    writeWave(QStringLiteral("one.wav"), 16000);
    ASSERT_TRUE(sound.play(path("one.wav"), SND_SYNC));
    // The new file has 16000 frames, 2 s, so the clock goes from 1 s to 3 s. The service read the
    // file again rather than reuse the 1 s sound.
    EXPECT_EQ(clock.nowUs(), 3 * kSecond);
    QFile::remove(path("one.wav"));
    // Once the file is gone the call fails.
    EXPECT_FALSE(sound.play(path("one.wav"), SND_SYNC));
}

} // namespace
