#include "activities/frame/lettermedia.h"

#include "platform/core/random.h"
#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "platform/sound/soundservice.h"
#include "shell/mediaroot.h"
#include "shell/medianames.h"
#include "shell/picture.h"
#include "shell/recording.h"

#include <QChar>
#include <QFileInfo>

#include <cstdio>

namespace activities {

namespace {

void reportmissing(const QString &programPath)
{
    std::fprintf(stderr, "zorbelle: missing media file %s\n", qPrintable(programPath));
}

bool present(const QString &programPath)
{
    const platform::Drives *drives = platform::services().drives;
    const QString full = mediapath(programPath);
    const QString host = drives ? drives->hostPath(full) : full;
    return !host.isEmpty() && QFileInfo::exists(host);
}

} // namespace

void playletter(int code, bool wait)
{
    const QString path = media::letterRecording(code);
    // A missing file plays as silence.
    if (!present(path))
        reportmissing(path);
    if (!wait)
        playrecording(path);
    else if (platform::SoundService *sound = platform::services().sound)
        sound->play(mediapath(path), platform::SND_SYNC);
}

int nextcapital(int code) { return code >= 'Z' ? 'A' : code + 1; }

int randomcapital(int code)
{
    platform::Random *random = platform::services().random;
    if (!random)
        return nextcapital(code);
    int next = code;
    while (next == code)
        next = 64 + platform::drawOneTo(*random, 26);
    return next;
}

} // namespace activities
