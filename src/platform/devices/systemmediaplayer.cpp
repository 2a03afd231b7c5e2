/*
 * Plays one media file at a time, choosing the decoder from the file's first bytes rather than its
 * name. MIDI goes through a soundfont synthesizer and plain PCM wave data through the wave reader,
 * both onto the shared PcmOutput channel. Other media, and wave data the reader refuses, go to a
 * QMediaPlayer that is built on first need. engine_ records which engine holds the current piece,
 * so Stop, the channel's finished signal and Qt's signals each act only on their own engine.
 * Failures Qt reports after Play has returned are kept in lastError_ and in lateFailure_, keyed by
 * host path, modification time and size, so that a replay of the unchanged file fails at once.
 */
#include "platform/devices/systemmediaplayer.h"

#include "platform/core/missingpiece.h"
#include "platform/devices/midisource.h"
#include "platform/devices/midisynth.h"
#include "platform/sound/wavefile.h"
#include "platform/sound/wavesoundservice.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

namespace {

// Failure codes of the old control for what Qt's player reports later.
constexpr quint32 kUnsupportedFormat = 0xC00D11B1u;
// Sent for QMediaPlayer::AccessDeniedError; kUnsupportedFormat is sent for FormatError and for
// media that Qt marks invalid.
constexpr quint32 kAccessDenied = 0x80070005u;

// A MIDI file is read whole into memory, so a larger one fails with E_FAIL before any read.
constexpr qint64 kMaxMidiBytes = 16 * 1024 * 1024;

enum class Kind { Unknown, Midi, Wave, OtherMedia };

// What the first bytes say the file is; the name's extension is not trusted.
Kind sniff(const QByteArray &head)
{
    // The RIFF form keeps its kind at bytes 8..11. A head shorter than 12 bytes gives a shorter
    // mid(), so every RIFF test fails for it.
    if (head.startsWith("MThd") || (head.startsWith("RIFF") && head.mid(8, 4) == "RMID"))
        return Kind::Midi;
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return Kind::Wave;
    if (head.startsWith("RIFF") && head.mid(8, 4) == "AVI ")
        return Kind::OtherMedia;
    if (head.startsWith("ID3") || head.startsWith("OggS") || head.startsWith("fLaC"))
        return Kind::OtherMedia;
    // Needs two bytes and checks the 11-bit frame sync: FF FB matches, since FB & E0 is E0.
    if (head.size() >= 2 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0)
        return Kind::OtherMedia; // an MPEG audio frame
    // These container atoms carry their type at bytes 4..7, after a size field; a head under 8
    // bytes skips this test.
    static const char *const atoms[] = {"ftyp", "moov", "mdat", "wide", "free", "skip", "pnot"};
    for (const char *atom : atoms)
        if (head.size() >= 8 && head.mid(4, 4) == atom)
            return Kind::OtherMedia; // QuickTime / MPEG-4
    return Kind::Unknown;
}

MediaResult cannotOpen(const QString &path, const QString &why)
{
    return {E_FAIL, QStringLiteral("Cannot open the file \"%1\": %2.").arg(path, why)};
}

} // namespace

SystemMediaPlayer::SystemMediaPlayer(PcmOutput &channel, QString soundFont, QObject *parent)
    : QObject(parent), channel_(channel), soundFont_(soundFont.isEmpty() ? MidiSource::defaultSoundFont() : soundFont)
{
    // The engine check keeps a channel piece that finishes late from stopping a piece Qt now
    // plays.
    connect(&channel_, &PcmOutput::finished, this, [this] {
        if (engine_ == Engine::Channel && state_ == mpPlaying)
            state_ = mpStopped;
    });
}

SystemMediaPlayer::~SystemMediaPlayer()
{
    if (engine_ == Engine::Channel)
        channel_.stop();
}

void SystemMediaPlayer::setFileName(const QString &path)
{
    // Stop runs while engine_ still names the old engine, so that engine gets stopped; only then
    // are the engine and the state cleared.
    Stop();
    engine_ = Engine::None;
    fileName_ = path;
    state_ = mpClosed;
}

void SystemMediaPlayer::Stop()
{
    if (engine_ == Engine::Channel)
        channel_.stop();
    if (engine_ == Engine::Qt && qtPlayer_)
        qtPlayer_->stop();
    if (state_ != mpClosed)
        state_ = mpStopped;
}

MediaResult SystemMediaPlayer::Play()
{
    // A second Play while playing, or while waiting for Qt, succeeds without restarting; a paused
    // or stopped piece restarts from the file.
    if (state_ == mpPlaying || state_ == mpWaiting)
        return {};
    Stop();
    engine_ = Engine::None;
    state_ = mpClosed;
    // Qt's handlers report a failure only while lastError_ is ok, so clearing it here lets each
    // Play report once.
    lastError_ = {};
    if (fileName_.isEmpty())
        return {E_FAIL, QStringLiteral("No file is set.")};
    const QString host = WaveSoundService::hostPathOf(fileName_);
    QFile file(host);
    if (host.isEmpty() || !QFileInfo(host).isFile() || !file.open(QIODevice::ReadOnly))
        return cannotOpen(fileName_, QStringLiteral("the file is missing or unreadable"));
    // Returns the remembered failure without handing the file to Qt again.
    if (knownToFail(host))
        return lateFailure_.result;
    // peek does not move the read position, so readAll below still gets the whole file.
    const Kind kind = sniff(file.peek(16));

    if (kind == Kind::Midi) {
        if (file.size() > kMaxMidiBytes)
            return cannotOpen(fileName_, QStringLiteral("too large for a MIDI file"));
        return playMidi(file.readAll());
    }
    if (kind == Kind::Wave) {
        file.close();
        if (auto pcm = readWaveFile(host)) {
            channel_.play(*pcm);
            engine_ = Engine::Channel;
            state_ = mpPlaying;
            return {};
        }
        // Compressed wave data: perhaps the system's decoders know it.
        return playWithQt(host);
    }
    if (kind == Kind::OtherMedia)
        return playWithQt(host);
    return cannotOpen(fileName_, QStringLiteral("not a media file this player knows"));
}

MediaResult SystemMediaPlayer::playMidi(const QByteArray &bytes)
{
    const QByteArray midi = MidiSource::midiData(bytes);
    if (midi.isEmpty())
        return cannotOpen(fileName_, QStringLiteral("not a MIDI file"));
    // The synth is opened at most once per player. After a failed attempt, later MIDI pieces fail
    // at once and the missing soundfont is reported only once.
    if (!synthTried_) {
        synthTried_ = true;
        QString why;
        synth_ = MidiSynth::open(soundFont_, &why);
        if (!synth_)
            reportMissing(MissingPiece::SoundFont, why);
    }
    if (!synth_)
        return cannotOpen(fileName_, QStringLiteral("no General MIDI soundfont could be loaded"));
    QString why;
    auto source = MidiSource::create(midi, synth_, &why);
    if (!source)
        return cannotOpen(fileName_, why);
    channel_.playStream(std::move(source));
    engine_ = Engine::Channel;
    state_ = mpPlaying;
    return {};
}

bool SystemMediaPlayer::knownToFail(const QString &hostPath) const
{
    // Only the last Qt failure is remembered; another path, or the same path with a new time or
    // size, is tried afresh.
    if (lateFailure_.hostPath != hostPath)
        return false;
    const QFileInfo info(hostPath);
    return info.lastModified() == lateFailure_.modified && info.size() == lateFailure_.size;
}

void SystemMediaPlayer::qtFailed(const MediaResult &result)
{
    lastError_ = result;
    const QFileInfo info(qtHostPath_);
    lateFailure_ = {qtHostPath_, info.lastModified(), info.size(), result};
    if (qtPlayer_)
        qtPlayer_->stop();
    state_ = mpStopped;
}

void SystemMediaPlayer::ensureQtPlayer()
{
    if (qtPlayer_)
        return;
    // Both objects are children of this player, so the three connections below are made once.
    qtPlayer_ = new QMediaPlayer(this);
    qtAudio_ = new QAudioOutput(this);
    qtPlayer_->setAudioOutput(qtAudio_);
    connect(qtPlayer_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
        if (engine_ != Engine::Qt)
            return;
        if (s == QMediaPlayer::PlayingState)
            state_ = mpPlaying;
        else if (s == QMediaPlayer::PausedState)
            state_ = mpPaused;
        else if (state_ != mpClosed)
            state_ = mpStopped;
    });
    connect(qtPlayer_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (engine_ != Engine::Qt)
            return;
        // A status counts as a failure only while no error is recorded for this Play. An
        // errorOccurred signal followed by InvalidMedia therefore gives a single report.
        if (s == QMediaPlayer::InvalidMedia && lastError_.ok())
            qtFailed({kUnsupportedFormat, QStringLiteral("The file \"%1\" cannot be played.").arg(fileName_)});
        else if ((s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) && !qtPlayer_->hasAudio()
                 && lastError_.ok())
            // A film without a sound track: nothing to hear as music.
            qtFailed({E_FAIL, QStringLiteral("The file \"%1\" has no sound.").arg(fileName_)});
        else if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
            state_ = mpStopped;
    });
    connect(qtPlayer_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error e, const QString &text) {
        if (engine_ != Engine::Qt)
            return;
        quint32 code = E_FAIL;
        if (e == QMediaPlayer::FormatError)
            code = kUnsupportedFormat;
        else if (e == QMediaPlayer::AccessDeniedError)
            code = kAccessDenied;
        qtFailed({code, text.isEmpty() ? QStringLiteral("The file \"%1\" cannot be played.").arg(fileName_) : text});
    });
}

MediaResult SystemMediaPlayer::playWithQt(const QString &hostPath)
{
    ensureQtPlayer();
    engine_ = Engine::Qt;
    // Play succeeds at once; state_ turns to playing only when Qt's playbackStateChanged says so,
    // and a failure arrives later through qtFailed.
    state_ = mpWaiting;
    qtHostPath_ = hostPath;
    qtPlayer_->setSource(QUrl::fromLocalFile(QFileInfo(hostPath).absoluteFilePath()));
    qtPlayer_->play();
    return {};
}

} // namespace platform
