/*
 * Lists what Type a Letter says and loads: its help prompt, a card picture and a recording for
 * each capital, the four navigation pictures, and the uh-oh and nothing recordings.
 */
#include "activities/key/keycontent.h"

#include "activities/frame/activitywindow.h"
#include "shell/medianames.h"

namespace activities {

content::Prompt keyhelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("type the letter on the keyboard that matches the picture"),
             QStringLiteral("or right click the images on the left right and bottom to find out what they do")},
            QStringLiteral("keyhelp")};
}

content::WindowContent keycontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmkey");
    c.prompts = {keyhelpprompt()};
    // Codes 65 to 90 cover the 26 capitals, adding 52 entries: each card at card size and its
    // recording.
    for (int code = 65; code <= 90; ++code) {
        c.files.append({media::letterPicture(code), media::MediaKind::Picture, media::sizes::card});
        c.files.append({media::letterRecording(code), media::MediaKind::Recording, {}});
    }
    using mascot::NavControl;
    // The same four controls, in the same order, as keyframe's navControls.
    for (NavControl n : {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start})
        c.files.append({activities::navpicture(n), media::MediaKind::Picture, media::sizes::navigation});
    c.files.append({media::files::uhoh(), media::MediaKind::Recording, {}});
    c.files.append({media::files::nothing(), media::MediaKind::Recording, {}});
    return c;
}

} // namespace activities
