// The tree built by zorbelle-media: complete, and every file readable by
// what the program reads it with.
#include "mediatreefixture.h"

#include "app/programcontent.h"
#include "shell/medianames.h"

#include "platform/agent/characterfile.h"
#include "platform/sound/wavefile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

using namespace mediatree_test;
using media::MediaKind;

namespace {

// Fields read from a WAVE header. ok is set only when a data chunk follows a usable fmt chunk, and
// seconds comes from the data chunk's size.
struct WavInfo {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    double seconds = 0;
};

WavInfo parseWav(const QByteArray &b)
{
    WavInfo w;
    // Needs the 12-byte RIFF header: "RIFF", a size, then "WAVE" at offset 8. Anything shorter or
    // different returns with ok false.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return w;
    const auto *d = reinterpret_cast<const uchar *>(b.constData());
    qsizetype pos = 12;
    bool haveFmt = false;
    // Walks chunks made of an 8-byte header (a 4-byte id and a little-endian size) followed by the
    // body. A chunk that runs past the end of the buffer stops the parse with ok false.
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(d + pos + 4);
        if (pos + 8 + qsizetype(size) > b.size())
            return w;
        // The body starts at pos + 8, so body offsets 0, 2, 4 and 14 hold the format tag, channel
        // count, sample rate and bits per sample.
        if (id == "fmt " && size >= 16) {
            w.format = qFromLittleEndian<quint16>(d + pos + 8);
            w.channels = qFromLittleEndian<quint16>(d + pos + 10);
            w.rate = int(qFromLittleEndian<quint32>(d + pos + 12));
            w.bits = qFromLittleEndian<quint16>(d + pos + 22);
            haveFmt = true;
        } else if (id == "data" && haveFmt && w.channels > 0 && w.rate > 0 && w.bits > 0) {
            // Data bytes divided by bytes per second. For example, 32000 bytes of 16-bit mono at
            // 16000 Hz give 32000 / (16000 × 1 × 2) = 1 second.
            w.seconds = double(size) / (w.rate * w.channels * (w.bits / 8));
            w.ok = true;
            return w;
        }
        // A chunk body of odd size is followed by a pad byte, hence the size & 1.
        pos += 8 + size + (size & 1);
    }
    return w;
}

// Length of a Standard MIDI File in seconds (tempo changes honoured);
// negative when the file is not one.
double midiSeconds(const QByteArray &b, int *noteOns, QSet<int> *channels)
{
    const auto *d = reinterpret_cast<const uchar *>(b.constData());
    // The header chunk must be MThd with length 6. The track count at offset 10 and the division
    // at offset 12 are big-endian.
    if (b.size() < 14 || !b.startsWith("MThd") || qFromBigEndian<quint32>(d + 4) != 6)
        return -1;
    const int tracks = qFromBigEndian<quint16>(d + 10);
    const int division = qFromBigEndian<quint16>(d + 12);
    // A division with the top bit set means SMPTE timing, which is refused. Only ticks per quarter
    // note are accepted.
    if (division <= 0 || division & 0x8000)
        return -1;
    // Maps absolute ticks to microseconds per quarter note. It starts at the MIDI default of
    // 500000 (120 beats per minute), and every track writes into the same map.
    std::map<long, quint32> tempo{{0, 500000}};
    long lastTick = 0;
    qsizetype pos = 14;
    for (int t = 0; t < tracks; ++t) {
        if (pos + 8 > b.size() || b.mid(pos, 4) != "MTrk")
            return -1;
        const qsizetype end = pos + 8 + qFromBigEndian<quint32>(d + pos + 4);
        if (end > b.size())
            return -1;
        pos += 8;
        long tick = 0;
        uchar status = 0;
        // Reads a variable-length quantity of 7 bits per byte, where the high bit is set on every
        // byte but the last. It reads at most 4 bytes and never passes the track end.
        auto varLen = [&] {
            quint32 v = 0;
            for (int i = 0; i < 4 && pos < end; ++i) {
                const uchar c = d[pos++];
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80))
                    break;
            }
            return v;
        };
        while (pos < end) {
            tick += long(varLen());
            // A byte without the high bit is data under running status, so the previous status
            // byte stays in force.
            if (d[pos] & 0x80)
                status = d[pos++];
            // A meta event is a type byte, a length and a body. A set-tempo event (0x51) carries 3
            // big-endian bytes of microseconds per quarter note.
            if (status == 0xFF) {
                const uchar type = d[pos++];
                const quint32 len = varLen();
                if (type == 0x51 && len == 3)
                    tempo[tick] = (quint32(d[pos]) << 16) | (quint32(d[pos + 1]) << 8) | d[pos + 2];
                pos += len;
            } else if (status == 0xF0 || status == 0xF7) {
                pos += varLen();
            } else {
                // Channel messages have 2 data bytes, except program change (0xC0) and channel
                // pressure (0xD0), which have 1.
                const int kind = status & 0xF0;
                const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                // A note-on with velocity 0 acts as a note-off, so only non-zero velocities are
                // counted. The channel is the low nibble of the status byte.
                if (kind == 0x90 && d[pos + 1] > 0) {
                    ++*noteOns;
                    channels->insert(status & 0x0F);
                }
                pos += dataBytes;
            }
        }
        // The piece lasts as long as its longest track.
        lastTick = std::max(lastTick, tick);
        // Jumps to the declared end of the track, so the next track is read from its own chunk
        // header.
        pos = end;
    }
    double seconds = 0;
    // Sums, for each tempo segment, ticks / division × microseconds per quarter note. For example,
    // 960 ticks at division 480 and tempo 500000 give 2 × 0.5 s = 1 s. Segments that start at or
    // after the last tick add nothing.
    for (auto it = tempo.begin(); it != tempo.end(); ++it) {
        const auto next = std::next(it);
        const long until = next == tempo.end() ? lastTick : std::min(next->first, lastTick);
        if (until > it->first)
            seconds += double(until - it->first) / division * it->second / 1e6;
    }
    return seconds;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array rather than an error, so it shows up as a
    // failed size or header check in the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MediaTree : public ::testing::Test {
protected:
    // sharedTree builds the tree once for the whole test program, so every test here reads the
    // same folder. An empty path means the build failed.
    void SetUp() override
    {
        tree_ = sharedTree();
        ASSERT_FALSE(tree_.isEmpty()) << "zorbelle-media build failed";
    }
    // Maps a program path such as "oxel files\\picwav\\A.bmp" to its file inside the tree on the
    // host.
    QString file(const QString &programPath) const { return hostFile(tree_, programPath); }
    QString tree_;
};

} // namespace

TEST_F(MediaTree, HoldsEveryFileTheWindowsAskFor)
{
    for (const media::MediaFile &f : app::mediatree())
        EXPECT_TRUE(QFileInfo(file(f.path)).isFile()) << qPrintable(f.path);
    EXPECT_TRUE(QFileInfo(file(media::markerFile())).isFile());
}

TEST_F(MediaTree, PicturesAre24BitBmpsOfTheirSize)
{
    for (const media::MediaFile &f : app::mediatree()) {
        if (f.kind != MediaKind::Picture)
            continue;
        const QByteArray bytes = readAll(file(f.path));
        ASSERT_GE(bytes.size(), 54) << qPrintable(f.path);
        EXPECT_TRUE(bytes.startsWith("BM")) << qPrintable(f.path);
        // Offset 28 of a BMP file holds the info header's bits-per-pixel field, which must be 24.
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << qPrintable(f.path);
        QImage img;
        ASSERT_TRUE(img.loadFromData(bytes, "BMP")) << qPrintable(f.path);
        EXPECT_EQ(img.size(), f.size) << qPrintable(f.path);
    }
}

TEST_F(MediaTree, PicturesAreNotBlank)
{
    // a drawing that failed leaves a single colour
    for (const media::MediaFile &f : app::mediatree()) {
        if (f.kind != MediaKind::Picture || f.size.width() < 40)
            continue;
        const QImage img(file(f.path));
        // Samples every third pixel in both directions and stops as soon as enough distinct
        // colours are found. Pictures under 100 pixels high need only 3 colours; taller ones need
        // 20.
        const int wanted = f.size.height() < 100 ? 3 : 20; // small icons are flat
        QSet<QRgb> colours;
        for (int y = 0; y < img.height() && colours.size() < wanted; y += 3)
            for (int x = 0; x < img.width() && colours.size() < wanted; x += 3)
                colours.insert(img.pixel(x, y));
        EXPECT_GE(colours.size(), wanted) << qPrintable(f.path);
    }
}

TEST_F(MediaTree, RecordingsAre16BitPcmWaves)
{
    // a recording whose table gives it no words is a short silence
    QSet<QString> wordless;
    for (const content::WindowContent &table : app::contenttables())
        for (const content::Recording &r : table.recordings)
            if (r.lines.isEmpty())
                wordless.insert(r.path);
    ASSERT_TRUE(wordless.contains(media::files::nothing()));
    for (const media::MediaFile &f : app::mediatree()) {
        if (f.kind != MediaKind::Recording)
            continue;
        const WavInfo w = parseWav(readAll(file(f.path)));
        ASSERT_TRUE(w.ok) << qPrintable(f.path);
        EXPECT_EQ(w.format, 1) << qPrintable(f.path);
        EXPECT_EQ(w.bits, 16) << qPrintable(f.path);
        EXPECT_EQ(w.channels, 1) << qPrintable(f.path);
        EXPECT_EQ(w.rate, 16000) << qPrintable(f.path);
        // The 0.3 and 0.4 second limits leave a gap between silence and speech. A silence that
        // runs long or speech that is too short fails.
        if (wordless.contains(f.path))
            EXPECT_LT(w.seconds, 0.3) << qPrintable(f.path);
        else
            EXPECT_GT(w.seconds, 0.4) << qPrintable(f.path); // something is said
    }
    // the help names all four command words; a longer prompt takes longer
    const WavInfo listen = parseWav(readAll(file(media::promptRecording(QStringLiteral("listenhelp")))));
    const WavInfo back = parseWav(readAll(file(media::promptRecording(QStringLiteral("leftback")))));
    // The "listenhelp" prompt must last more than twice as long as the "leftback" prompt.
    EXPECT_GT(listen.seconds, back.seconds * 2);
}

TEST_F(MediaTree, CharacterFileRoundTripsWithEveryAnimation)
{
    const auto read = platform::readCharacterFile(file(media::files::character()));
    ASSERT_TRUE(read.data.has_value()) << qPrintable(read.error);
    const platform::CharacterData &d = *read.data;
    EXPECT_EQ(d.id, QStringLiteral("pemmick"));
    EXPECT_TRUE(platform::characterProblems(d).isEmpty()) << qPrintable(platform::characterProblems(d).join(", "));
    const auto *speaking = d.animation(QLatin1String(platform::anim::Speaking));
    ASSERT_NE(speaking, nullptr);
    EXPECT_TRUE(speaking->frames.first().mouth);
    // the mouth shapes differ from each other
    QSet<QByteArray> mouths;
    // The raw bits of each mouth image go into a set. Two identical shapes would collapse, and the
    // count would fall short of kMouthShapeCount.
    for (int m : d.mouthImages)
        mouths.insert(QByteArray(reinterpret_cast<const char *>(d.images[m].constBits()), d.images[m].sizeInBytes()));
    EXPECT_EQ(mouths.size(), platform::kMouthShapeCount);

    // Writes the character to memory and reads it back through the same QBuffer, reopened for
    // reading. Only the counts of animations and images are compared.
    QByteArray again;
    QBuffer buf(&again);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(platform::writeCharacter(d, buf));
    buf.close();
    buf.open(QIODevice::ReadOnly);
    const auto back = platform::readCharacter(buf);
    ASSERT_TRUE(back.data.has_value());
    EXPECT_EQ(back.data->animations.size(), d.animations.size());
    EXPECT_EQ(back.data->images.size(), d.images.size());
}

TEST_F(MediaTree, MusicIsAStandardMidiFileOfOneToTwoMinutes)
{
    int notes = 0;
    QSet<int> channels;
    const double seconds = midiSeconds(readAll(file(media::files::defaultMusic())), &notes, &channels);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    EXPECT_GT(notes, 500);
    EXPECT_TRUE(channels.contains(9)) << "drums";
    EXPECT_GE(channels.size(), 3);
}

TEST_F(MediaTree, HelpPageCoversTheProgram)
{
    const QString html = QString::fromUtf8(readAll(file(media::files::helpPage())));
    EXPECT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    for (const char *topic : {"Match the Letter to the Letter", "Familiarise", "Build a Sentence", "Catch the Letter",
                              "Listen and Speak", "Pemmick", "Music", "teachers' window"})
        EXPECT_TRUE(html.contains(QLatin1String(topic))) << topic;
}

TEST_F(MediaTree, SecondBuildMakesNothingAndOwnRecordingsReplaceGeneratedOnes)
{
    // Work on a copy so the shared tree stays as built.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString copy = tmp.filePath(QStringLiteral("tree"));
    // Copies with cp -a so the shared tree stays as built. The lambda only wraps the copy so that
    // its exit code can be checked.
    const ToolRun cp = [&] {
        QProcess p;
        p.start(QStringLiteral("cp"), {QStringLiteral("-a"), tree_, copy});
        p.waitForFinished(120000);
        return ToolRun{p.exitCode(), QString()};
    }();
    ASSERT_EQ(cp.exitCode, 0);

    // A rebuild over a complete tree must report " 0 made", which shows that files already present
    // are not made again.
    const ToolRun again = runTool({QStringLiteral("build"), copy, QStringLiteral("--quiet")});
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.out);
    EXPECT_TRUE(again.out.contains(QLatin1String(" 0 made"))) << qPrintable(again.out);

    // A teacher's own uh-oh, named in any case, takes the generated one's place.
    const QString own = tmp.filePath(QStringLiteral("own/SHARED"));
    ASSERT_TRUE(QDir().mkpath(own));
    // Letter A's recording from the shared tree is a real wave and serves as the teacher's file.
    const QByteArray ownWav = readAll(file(media::letterRecording('A'))); // any real wave
    {
        // The folder SHARED and the file UhOh.wav differ in case from the program's names, yet
        // they still stand for the uh-oh recording.
        QFile f(own + QStringLiteral("/UhOh.wav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ownWav);
    }
    const QString uhoh = hostFile(copy, media::files::uhoh());
    const QByteArray generated = readAll(uhoh);
    const ToolRun withOwn = runTool({QStringLiteral("build"), copy, QStringLiteral("--quiet"), QStringLiteral("--recordings"),
                                     tmp.filePath(QStringLiteral("own"))});
    EXPECT_EQ(withOwn.exitCode, 0) << qPrintable(withOwn.out);
    // Exactly one file is made, and afterwards the uh-oh bytes equal the teacher's wave byte for
    // byte.
    EXPECT_TRUE(withOwn.out.contains(QLatin1String(" 1 made"))) << qPrintable(withOwn.out);
    EXPECT_EQ(readAll(uhoh), ownWav);

    // Without the folder the generated recording comes back.
    const ToolRun back = runTool({QStringLiteral("build"), copy, QStringLiteral("--quiet")});
    EXPECT_TRUE(back.out.contains(QLatin1String(" 1 made"))) << qPrintable(back.out);
    EXPECT_EQ(readAll(uhoh), generated);

    // A lost file is made again.
    ASSERT_TRUE(QFile::remove(hostFile(copy, media::letterPicture('q'))));
    const ToolRun repaired = runTool({QStringLiteral("build"), copy, QStringLiteral("--quiet")});
    EXPECT_TRUE(repaired.out.contains(QLatin1String(" 1 made"))) << qPrintable(repaired.out);
    EXPECT_TRUE(QFileInfo(hostFile(copy, media::letterPicture('q'))).isFile());
}

TEST_F(MediaTree, OwnRecordingsAreConvertedOrRefusedByName)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString copy = tmp.filePath(QStringLiteral("tree"));
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), tree_, copy});
    ASSERT_TRUE(cp.waitForFinished(120000));
    ASSERT_EQ(cp.exitCode(), 0);

    // A phone's stereo 44.1 kHz recording for "A", and a file that only
    // pretends to be one for "B".
    const QString own = tmp.filePath(QStringLiteral("own/picwav"));
    ASSERT_TRUE(QDir().mkpath(own));
    QByteArray stereo;
    {
        // One second of sine: 44100 frames of two identical 16-bit channels at amplitude 10000.
        QByteArray data;
        for (int i = 0; i < 44100; ++i)
            for (int c = 0; c < 2; ++c) {
                char x[2];
                qToLittleEndian(qint16(10000 * std::sin(i * 0.0627)), x);
                data.append(x, 2);
            }
        auto le32 = [](quint32 v) { char x[4]; qToLittleEndian(v, x); return QByteArray(x, 4); };
        auto le16 = [](quint16 v) { char x[2]; qToLittleEndian(v, x); return QByteArray(x, 2); };
        // A 44-byte header. The RIFF size is 36 plus the data size, and the 16-byte fmt chunk
        // gives format 1, 2 channels, 44100 Hz, a byte rate of 44100 × 4 and a block align of 4
        // for 16-bit stereo.
        stereo = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(2) + le32(44100) +
                 le32(44100 * 4) + le16(4) + le16(16) + "data" + le32(data.size()) + data;
    }
    const QString fake = own + QStringLiteral("/B.wav");
    for (const auto &[path, bytes] : {std::pair{own + QStringLiteral("/A.wav"), stereo},
                                      std::pair{fake, QByteArray("RIFF....WAVEnot really")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const ToolRun r = runTool({QStringLiteral("build"), copy, QStringLiteral("--quiet"), QStringLiteral("--recordings"),
                               tmp.filePath(QStringLiteral("own"))});
    // The exit code is 1 when an own recording fails even though others are still made. A is
    // converted, and B is reported with its target name and source file.
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains(QLatin1String(" 1 made"))) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains(QLatin1String(" 1 failed"))) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains(QStringLiteral("could not make ") + media::letterRecording('B') + " from " + fake + ": "))
        << qPrintable(r.out);

    const auto a = platform::decodeWave(readAll(hostFile(copy, media::letterRecording('A'))));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sampleRate, 16000);
    EXPECT_EQ(a->channels, 1);
    // Converting to 16 kHz mono keeps the one-second length to within 10 ms.
    EXPECT_NEAR(double(a->durationUs()), 1e6, 1e4);
}

TEST_F(MediaTree, IsoImageKeepsLongNamesWithBlanks)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString iso = tmp.filePath(QStringLiteral("zorbelle.iso"));
    const ToolRun r = runTool({QStringLiteral("iso"), tree_, iso});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.out);
    QProcess list;
    list.setProcessChannelMode(QProcess::MergedChannels);
    // Lists every file in the image. Each expected name must appear as a host-relative path after
    // a slash, so long names with blanks must survive in the image.
    list.start(QStringLiteral("xorriso"), {QStringLiteral("-indev"), iso, QStringLiteral("-find"),
                                           QStringLiteral("/"), QStringLiteral("-type"), QStringLiteral("f")});
    ASSERT_TRUE(list.waitForFinished(120000));
    const QString names = QString::fromUtf8(list.readAll());
    for (const QString &p : {media::headFrame(-4), media::files::frmstartRecording(QStringLiteral("frmstart image1 click")),
                             media::files::defaultMusic(), media::markerFile()})
        EXPECT_TRUE(names.contains(QLatin1Char('/') + media::hostRelativePath(p))) << qPrintable(p);
}

TEST_F(MediaTree, PocketSphinxHearsTheCapitalCardsWords)
{
    // Skips rather than fails when the recogniser is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous")).isEmpty())
        GTEST_SKIP() << "pocketsphinx_continuous is not installed";
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(ZORBELLE_SOURCE_DIR "/bench/media/intelligibility.sh"), tree_,
                                     QStringLiteral("grammar")});
    ASSERT_TRUE(p.waitForFinished(300000));
    // The script prints a single percentage on standard output, and at least 90 must be reached.
    const int percent = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
    EXPECT_GE(percent, 90);
}
