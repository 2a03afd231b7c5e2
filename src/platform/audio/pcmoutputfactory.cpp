#include "platform/audio/pcmoutput.h"

namespace platform {

// Placeholder until the Qt Multimedia channel exists: always silent.
std::unique_ptr<PcmOutput> createPcmOutput(Scheduler &scheduler, QObject *parent)
{
    return std::make_unique<SilentPcmOutput>(scheduler, parent);
}

} // namespace platform
