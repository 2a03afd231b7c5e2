/*
 * Plays a media recording through the sound service. With no service nothing happens, and only a
 * failed play is reported.
 */
#include "shell/recording.h"

#include "platform/core/services.h"
#include "platform/sound/soundservice.h"
#include "shell/mediaroot.h"
#include "shell/missingmedia.h"

void playrecording(const QString &programPath)
{
    platform::SoundService *sound = platform::services().sound;
    if (sound && !sound->play(mediapath(programPath), platform::SND_ASYNC))
        reportmissingmedia("recording", mediapath(programPath));
}
