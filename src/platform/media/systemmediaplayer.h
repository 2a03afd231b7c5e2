#pragma once
// The real media player. MIDI (.mid, and .rmi with its RIFF wrapper) is
// rendered by FluidSynth onto an audio channel of ours, plain PCM wave files
// are decoded by our own reader onto the same channel, and other media (MP3,
// the sound of AVI and MOV files, compressed wave files) go to Qt's media
// player (GStreamer). The file is checked when Play is called, so that a
// file that cannot be opened fails at once with E_FAIL.

#include "platform/audio/pcmoutput.h"
#include "platform/media/mediaplayer.h"

#include <QObject>

class QMediaPlayer;
class QAudioOutput;

namespace platform {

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
    MediaResult playWithQt(const QString &hostPath);
    void ensureQtPlayer();

    PcmOutput &channel_;
    QString soundFont_;
    QString fileName_;
    int state_ = mpClosed;
    Engine engine_ = Engine::None;
    MediaResult lastError_;
    QMediaPlayer *qtPlayer_ = nullptr;
    QAudioOutput *qtAudio_ = nullptr;
};

} // namespace platform
