/*
 * Chooses the channel implementation: a QtPcmOutput on the default device, or a SilentPcmOutput
 * when no output device is listed or the mixer could not open one, with the reason reported
 * through reportSilentAudio().
 */
#include "platform/audio/pcmoutput.h"
#include "platform/audio/qtpcmoutput.h"

#include <QMediaDevices>

namespace platform {

std::unique_ptr<PcmOutput> createPcmOutput(Scheduler &scheduler, QObject *parent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || QMediaDevices::audioOutputs().isEmpty()) {
        reportSilentAudio("no audio device found");
        return std::make_unique<SilentPcmOutput>(scheduler, parent);
    }
    auto out = std::make_unique<QtPcmOutput>(scheduler, device, parent);
    // opened() is false when AudioMixer::shared() returned no mixer.
    if (!out->opened()) {
        reportSilentAudio("the audio device refused to play");
        return std::make_unique<SilentPcmOutput>(scheduler, parent);
    }
    return out;
}

} // namespace platform
