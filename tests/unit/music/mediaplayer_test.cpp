/*
 * Exercises SystemMediaPlayer on real files written into a temporary folder. MIDI, RMI and WAVE
 * pieces must play and end on the virtual clock, while broken or foreign files must fail with
 * E_FAIL and a description. Playback goes through a SilentPcmOutput driven by a VirtualScheduler,
 * so advancing the scheduler stands in for time passing. Files Qt's player decodes in the
 * background need real event processing, which waitUntilStopped supplies. FolderDrive installs a
 * D: drive over the temporary folder to check drive-letter paths. The last test checks the
 * scripted FakeMediaPlayer that the menu tests rely on.
 */
#include "platform/core/services.h"
#include "platform/devices/midisource.h"
#include "platform/devices/systemmediaplayer.h"
#include "platform/drives/drives.h"

#include "midibytes.h"
#include "support/fakemediaplayer.h"
#include "support/virtualscheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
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
    // 4000 one-byte samples at 8000 per second make the half second.
    qToLittleEndian<quint32>(4000, n);
    b.append(n, 4);
    return b + QByteArray(4000, '\x80');
}

// A standard MIDI header and track chunk around bytes FluidSynth cannot read.
QByteArray brokenTune(quint32 seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
    QByteArray body(300, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &c : body)
        c = char(random.bounded(256));
    // A valid tune's 14-byte header chunk followed by a track chunk whose length, 300, is written
    // big-endian.
    QByteArray b = midibytes::tune().left(14) + "MTrk";
    midibytes::put32be(b, quint32(body.size()));
    return b + body;
}

// A one-second AVI film of ten 16 x 16 frames, with no sound track.
QByteArray silentFilm()
{
    // Each frame is 16 x 16 pixels of 3 bytes, so 768 bytes.
    constexpr int side = 16, frames = 10, frameBytes = side * side * 3;
    auto u32 = [](quint32 v) {
        char x[4];
        qToLittleEndian(v, x);
        return QByteArray(x, 4);
    };
    // A chunk is its four-character id, its little-endian body size, then the body; a list wraps
    // its body behind a type tag.
    auto chunk = [&](const char *id, const QByteArray &body) { return QByteArray(id, 4) + u32(body.size()) + body; };
    auto list = [&](const char *type, const QByteArray &body) { return chunk("LIST", QByteArray(type, 4) + body); };
    QByteArray avih = u32(100000) + u32(0) + u32(0) + u32(0x10) + u32(frames) + u32(0) + u32(1) + u32(frameBytes)
        + u32(side) + u32(side) + QByteArray(16, '\0');
    QByteArray strh = QByteArray("vidsDIB ") + u32(0) + u32(0) + u32(0) + u32(1) + u32(10) + u32(0) + u32(frames)
        + u32(frameBytes) + u32(0xFFFFFFFFu) + u32(0) + u32(0) + u32(side | (side << 16));
    QByteArray strf = u32(40) + u32(side) + u32(side) + u32(1 | (24 << 16)) + u32(0) + u32(frameBytes)
        + QByteArray(16, '\0');
    QByteArray movi, index;
    for (int i = 0; i < frames; ++i) {
        // Index offsets count from the movi type tag: the first frame is at 4 and the second at 4
        // + 8 + 768 = 780.
        index += QByteArray("00db") + u32(0x10) + u32(4 + quint32(movi.size())) + u32(frameBytes);
        // Each frame is one flat byte value, from 0 for the first up to 180 for the tenth.
        movi += chunk("00db", QByteArray(frameBytes, char(20 * i)));
    }
    const QByteArray body = QByteArray("AVI ") + list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh)
        + chunk("strf", strf))) + list("movi", movi) + chunk("idx1", index);
    return chunk("RIFF", body);
}

// Drive D: is a folder of the host.
class FolderDrive final : public Drives {
public:
    explicit FolderDrive(QString root) : root_(std::move(root)) {}
    QVector<DriveInfo> list() const override { return {{QChar('D'), DriveType::CdRom, root_}}; }
    DriveType driveType(QChar l) const override { return l == 'D' ? DriveType::CdRom : DriveType::NoRootDir; }
    QString hostPath(const QString &p) const override
    {
        // "D:\tune.mid" maps to the root folder plus "/tune.mid"; a path on any other drive maps
        // to an empty string.
        return p.startsWith(QStringLiteral("D:\\")) ? root_ + '/' + p.mid(3).replace('\\', '/') : QString();
    }
    bool fileExists(const QString &p) const override { return QFile::exists(hostPath(p)); }

private:
    QString root_;
};

class MusicPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        write("tune.mid", midibytes::tune(2));
        write("tune.rmi", midibytes::rmi(midibytes::tune(2)));
        write("lost file.wav", shortWave());
        write("notmidi.mid", "MThd is how it starts, but this is only text");
        write("noise.mp3", QByteArray(100, 'z'));
        write("broken1.mid", brokenTune(1));
        write("broken2.mid", brokenTune(2));
        write("silent.avi", silentFilm());
        // An MP3's tag, then no frame any decoder can read.
        write("broken.mp3", QByteArray("ID3\x03\0\0\0\0\0\0", 10) + QByteArray(4000, '\x55'));
    }
    // Installs empty services so a drives pointer to a test's local FolderDrive does not outlive
    // that test.
    void TearDown() override { installServices({}); }
    // Lets Qt's player work until it no longer opens or plays.
    void waitUntilStopped(SystemMediaPlayer &p)
    {
        QElapsedTimer t;
        t.start();
        // Processes events in 50 ms slices while the player is opening or playing, giving up after
        // 30 s of real time.
        while ((p.PlayState() == mpWaiting || p.PlayState() == mpPlaying) && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    void write(const char *name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Members are built in order and destroyed in reverse, so the player goes before the channel
    // and the clock it uses.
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
        // A quarter second in, the piece is still playing; six seconds later it has ended and the
        // player stands stopped.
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
        // The empty entry checks an empty QString file name.
        player.setFileName(*name ? path(name) : QString());
        const MediaResult r = player.Play();
        EXPECT_EQ(r.code, E_FAIL);
        EXPECT_FALSE(r.description.isEmpty());
        EXPECT_EQ(player.PlayState(), mpClosed);
        EXPECT_FALSE(channel.isPlaying());
    }
}

TEST_F(MusicPlayer, TuneFluidSynthCannotReadFailsWithEFail)
{
    for (const char *name : {"broken1.mid", "broken2.mid"}) {
        SCOPED_TRACE(name);
        player.setFileName(path(name));
        const MediaResult r = player.Play();
        EXPECT_EQ(r.code, E_FAIL);
        EXPECT_EQ(player.PlayState(), mpClosed);
        EXPECT_FALSE(channel.isPlaying());
    }
    // The synthesiser goes on with the next good piece.
    player.setFileName(path("tune.mid"));
    EXPECT_TRUE(player.Play().ok());
}

TEST_F(MusicPlayer, SoundFontIsLoadedOnceForTheRun)
{
    // The test needs the default soundfont installed on the host.
    ASSERT_FALSE(MidiSource::defaultSoundFont().isEmpty()) << "timgm6mb-soundfont is needed";
    const QString font = dir.filePath(QStringLiteral("font.sf2"));
    ASSERT_TRUE(QFile::copy(MidiSource::defaultSoundFont(), font));
    SystemMediaPlayer own(channel, font);
    own.setFileName(path("tune.mid"));
    ASSERT_TRUE(own.Play().ok());
    own.Stop();
    // With the copy gone, any later success shows the font loaded by the first Play was kept.
    ASSERT_TRUE(QFile::remove(font)); // a reload would fail now
    for (const char *name : {"tune.mid", "tune.rmi"}) {
        SCOPED_TRACE(name);
        own.setFileName(path(name));
        const MediaResult r = own.Play();
        EXPECT_TRUE(r.ok()) << r.description.toStdString();
        EXPECT_EQ(own.PlayState(), mpPlaying);
    }
}

TEST_F(MusicPlayer, WithoutASoundFontTunesFailAndThePackageIsNamedOnce)
{
    // The soundfont path names a file that does not exist.
    SystemMediaPlayer own(channel, dir.filePath(QStringLiteral("none.sf2")));
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        own.setFileName(path("tune.mid"));
        EXPECT_EQ(own.Play().code, E_FAIL);
    }
    own.setFileName(path("lost file.wav"));
    EXPECT_TRUE(own.Play().ok()); // what does not need the soundfont still plays
    const std::string said = testing::internal::GetCapturedStderr();
    // The package name must appear once in stderr even though the tune failed twice.
    const auto at = said.find("timgm6mb-soundfont");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("timgm6mb-soundfont", at + 1), std::string::npos) << said;
}

TEST_F(MusicPlayer, HostPathsPlayBesideDrivePaths)
{
    FolderDrive drives(dir.path());
    Services s;
    s.drives = &drives;
    installServices(s);
    // Both a host path and a D: path play through the installed drives; a bare relative name has
    // no folder to resolve against.
    for (const QString &name : {path("tune.mid"), QStringLiteral("D:\\tune.mid")}) {
        SCOPED_TRACE(name.toStdString());
        player.setFileName(name);
        const MediaResult r = player.Play();
        EXPECT_TRUE(r.ok()) << r.description.toStdString();
    }
    player.setFileName(QStringLiteral("tune.mid")); // relative to no folder
    EXPECT_EQ(player.Play().code, E_FAIL);
}

TEST_F(MusicPlayer, FileQtsPlayerFailsOnLaterFailsAtTheNextPlay)
{
    // A broken MP3 fails to decode; a film has no sound to play.
    for (const char *name : {"broken.mp3", "silent.avi"}) {
        SCOPED_TRACE(name);
        player.setFileName(path(name));
        const MediaResult first = player.Play();
        // Qt's player may accept the file and fail only while decoding, so wait for it to stop
        // before checking the state.
        if (first.ok()) // accepted for decoding in the background
            waitUntilStopped(player);
        EXPECT_EQ(player.PlayState(), first.ok() ? mpStopped : mpClosed);
        // The music timer's next tick: the failure reaches it now ("lost
        // file" plays for E_FAIL, the description is shown for another code).
        player.setFileName(path(name));
        // The second Play reports a non-zero code and a description, whichever way the first
        // attempt went.
        const MediaResult again = player.Play();
        EXPECT_NE(again.code, 0u);
        EXPECT_FALSE(again.description.isEmpty());
        EXPECT_EQ(player.PlayState(), mpClosed);
    }
}

TEST_F(MusicPlayer, NewFileNameStopsTheMusic)
{
    player.setFileName(path("tune.mid"));
    ASSERT_TRUE(player.Play().ok());
    // Setting a new name closes the open piece, so the following Stop has nothing to stop.
    player.setFileName(path("tune.rmi"));
    EXPECT_EQ(player.PlayState(), mpClosed);
    EXPECT_FALSE(channel.isPlaying());
    player.Stop();
    EXPECT_EQ(player.PlayState(), mpClosed); // nothing open to stop
}

TEST(FakeMediaPlayer, FollowsTheScript)
{
    testing_support::FakeMediaPlayer fake;
    // Queued results are used in order: the first Play fails, and the second, with the queue
    // empty, succeeds.
    fake.playResults.push_back({E_FAIL, QStringLiteral("gone")});
    fake.setFileName(QStringLiteral("a.mid"));
    EXPECT_EQ(fake.Play().code, E_FAIL);
    EXPECT_EQ(fake.PlayState(), mpClosed);
    EXPECT_TRUE(fake.Play().ok());
    EXPECT_EQ(fake.PlayState(), mpPlaying);
    // finishPiece moves the fake from playing to stopped, as a piece reaching its end would.
    fake.finishPiece();
    EXPECT_EQ(fake.PlayState(), mpStopped);
    EXPECT_EQ(fake.calls, (QStringList{"FileName=a.mid", "Play", "Play"}));
}

} // namespace
