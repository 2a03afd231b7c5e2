/*
 * Plays a letter's recording and steps through the capitals. Before playing, the file is checked
 * on the host only so that it can be logged; playing goes ahead either way. The order of the
 * capitals comes from a fresh alpha sequencer on each call.
 */
#include "activities/frame/lettermedia.h"

#include "activities/frame/alpha.h"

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
    // Without a drives service the media path is checked as it stands; an empty host path counts
    // as missing.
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
    // Asynchronous play goes through playrecording; waiting play needs the sound service and does
    // nothing without one.
    if (!wait)
        playrecording(path);
    else if (platform::SoundService *sound = platform::services().sound)
        sound->play(mediapath(path), platform::SND_SYNC);
}

// The capitals' order is the sequencer's: mode 0 in order, mode 2 at random.
namespace {
int sequenced(int mode, int code)
{
    alpha sequencer;
    sequencer.setMode(mode);
    sequencer.setCurrentletter(QString(QChar(code)));
    const QString next = sequencer.newletter();
    // A refusal becomes "A": nextcapital of "a" makes alpha show its message and return "", which
    // gives 'A'; nextcapital of "Z" gives "A" directly.
    return next.isEmpty() ? 'A' : next.at(0).unicode();
}
} // namespace

int nextcapital(int code) { return sequenced(0, code); }

int randomcapital(int code) { return sequenced(2, code); }

} // namespace activities
