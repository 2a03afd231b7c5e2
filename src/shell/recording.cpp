#include "shell/recording.h"

#include "platform/core/services.h"
#include "platform/sound/soundservice.h"
#include "shell/mediaroot.h"

void playrecording(const QString &programPath)
{
    if (platform::SoundService *sound = platform::services().sound)
        sound->play(mediapath(programPath), platform::SND_ASYNC);
}
