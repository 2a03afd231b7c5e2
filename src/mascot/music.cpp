#include "mascot/music.h"

#include "platform/core/messagebox.h"
#include "platform/core/services.h"
#include "platform/media/mediaplayer.h"
#include "platform/sound/soundservice.h"
#include "shell/mediafile.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/runstate.h"

using namespace platform;

namespace mascot {

void tmrmusic()
{
    const shell::RunState &menu = shell::run();
    if (!menu.musicon)
        return;
    SoundService *sound = services().sound;
    MediaPlayer *player = services().mediaPlayer;
    if (!player)
        return;

    // Playing the silent sound fails while a recording is still playing:
    // the music waits for the prompt to end. (A missing silent sound is no
    // reason to keep the music off.)
    if (sound && !sound->play(mediapath(media::files::nothing()), SND_SYNC | SND_NOSTOP) && sound->isPlaying())
        return;

    const int state = player->PlayState();
    if (state != mpStopped && state != mpClosed)
        return;

    player->setFileName(mediafilepath(menu.musicfilename));
    const MediaResult result = player->Play();
    if (result.ok())
        return;
    if (result.code == E_FAIL) {
        player->setFileName(mediapath(media::files::frmstartRecording(QStringLiteral("lost file"))));
        player->Play();
        return;
    }
    if (MessageBoxService *box = services().messageBox)
        box->show(result.description, QString::fromLatin1(kShortTitle), MsgButtons::Ok);
}

} // namespace mascot
