#pragma once
// The real media player. MIDI (.mid, and .rmi with its RIFF wrapper) is
// rendered by FluidSynth onto an audio channel of ours, plain PCM wave files
// are decoded by our own reader onto the same channel, and other media (MP3,
// the sound of AVI and MOV files, compressed wave files) go to Qt's media
// player (GStreamer). The file is checked when Play is called, so that a
// file that cannot be opened fails at once with E_FAIL. Qt's player decodes
// in the background: a file it accepted at Play and could not play (broken
// data, no sound in it) is remembered, and the next Play of the unchanged
// file fails at once with that failure, as the music timer expects.

#include "platform/audio/pcmoutput.h"
#include "platform/media/mediaplayer.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace platform {

class MidiSynth;

class SystemMediaPlayer final : public QObject, public MediaPlayer {
    Q_OBJECT
public:
    // `channel` is the music's own audio channel; it must outlive the player.
    explicit SystemMediaPlayer(PcmOutput &channel, QString soundFont = QString(), QObject *parent = nullptr);
    ~SystemMediaPlayer() override;

    void setFileName(const QString &path) override;
    QString FileName() const override { return fileName_; }
    MediaResult Play() override;
    void Stop() override;
    int PlayState() const override { return state_; }

    // The last failure reported after Play returned (Qt's player decodes in
    // the background); code 0 when none.
    MediaResult lastError() const { return lastError_; }

private:
    enum class Engine { None, Channel, Qt };
    // A file Qt's player failed on after Play, as it was then.
    struct LateFailure {
        QString hostPath;
        QDateTime modified;
        qint64 size = -1;
        MediaResult result;
    };
    MediaResult playMidi(const QByteArray &bytes);
    MediaResult playWithQt(const QString &hostPath);
    void ensureQtPlayer();
    void qtFailed(const MediaResult &result);
    bool knownToFail(const QString &hostPath) const;

    PcmOutput &channel_;
    QString soundFont_;
    QString fileName_;
    int state_ = mpClosed;
    Engine engine_ = Engine::None;
    MediaResult lastError_;
    // Loaded at the first MIDI piece, kept for the run.
    std::shared_ptr<MidiSynth> synth_;
    bool synthTried_ = false;
    QString qtHostPath_; // what Qt's player has open
    LateFailure lateFailure_;
    QMediaPlayer *qtPlayer_ = nullptr;
    QAudioOutput *qtAudio_ = nullptr;
};

} // namespace platform
