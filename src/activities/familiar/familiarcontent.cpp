/*
 * Lists the Familiarise help prompt and the media the window needs: a card-size picture and a
 * recording for each of the 26 capitals and 26 small letters, 104 files, plus the silent
 * recording.
 */
#include "activities/familiar/familiarcontent.h"

#include "shell/medianames.h"

namespace activities {

content::Prompt familiarhelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("click on a letter"), QStringLiteral("picture"), QStringLiteral("or the arrow"),
             QStringLiteral("or click your right mouse button on the arrow at the right")},
            QStringLiteral("familiarhelp")};
}

content::WindowContent familiarcontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("Frmfamiliar");
    c.prompts = {familiarhelpprompt()};
    // Every letter's card and recording, capitals and small letters.
    for (int code : {65, 97})
        for (int i = 0; i < 26; ++i) {
            c.files.append({media::letterPicture(code + i), media::MediaKind::Picture, media::sizes::card});
            c.files.append({media::letterRecording(code + i), media::MediaKind::Recording, {}});
        }
    // playnothing plays this file whenever mascotreset cuts the sound.
    c.files.append({media::files::nothing(), media::MediaKind::Recording, {}});
    return c;
}

} // namespace activities
