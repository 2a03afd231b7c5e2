#pragma once
// An audible channel: one of the channels mixed into the program's stream to
// the sound server (AudioMixer). When the server fails later, the channel
// keeps time silently.

#include "platform/audio/pcmoutput.h"
#include "platform/devices/pulsemixer.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace platform {

class PulsePcmOutput final : public PcmOutput {
    Q_OBJECT
public:
    // A channel on the shared stream; check opened() before use (`why`
    // then tells what failed).
    explicit PulsePcmOutput(Scheduler &scheduler, QObject *parent = nullptr, const char **why = nullptr);
    ~PulsePcmOutput() override;
    bool opened() const { return mixer_ != nullptr; }

    void play(const PcmBuffer &buffer) override;
    void playStream(std::unique_ptr<PcmSource> source) override;
    void stop() override;
    bool isPlaying() const override;
    Micros playedUs() const override;
    bool audible() const override { return !failed_; }
    Micros latencyUs() const override;

private:
    void start(std::unique_ptr<PcmSource> source);
    void onFailed();

    QPointer<AudioMixer> mixer_; // gone after the application has ended
    int channel_ = 0;
    SilentPcmOutput fallback_; // keeps time when the device fails later
    QTimer endTimer_;          // the current voice's last sample at the device
    quint64 currentId_ = 0;
    bool playing_ = false;
    bool failed_ = false;
};

// Says once per run that sounds are silent, and why.
void reportSilentAudio(const char *why);

} // namespace platform
