/*
 * Returns a channel on the shared PulseAudio stream, or, when it cannot open, reports why once and
 * returns a silent output that keeps time.
 */
#include "platform/audio/pcmoutput.h"
#include "platform/devices/pulsepcmoutput.h"

namespace platform {

std::unique_ptr<PcmOutput> createPcmOutput(Scheduler &scheduler, QObject *parent)
{
    const char *why = "the audio device refused to play";
    auto out = std::make_unique<PulsePcmOutput>(scheduler, parent, &why);
    if (!out->opened()) {
        reportSilentAudio(why);
        return std::make_unique<SilentPcmOutput>(scheduler, parent);
    }
    return out;
}

} // namespace platform
