/*
 * Builds the window's prompts, each with a key, its spoken lines and a stem: the help, and the
 * right-click explanations of the yellow and green heads. tracecontent lists those three prompts
 * with the 52 letter card pictures and one recording entry, building a new table on each call.
 */
#include "activities/trace/tracecontent.h"

#include "shell/medianames.h"

namespace activities {

content::Prompt tracehelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("draw a picture on the blackboard"),
             QStringLiteral("or click your right mouse button on my yellow head"), QStringLiteral("my green head"),
             QStringLiteral("or the images at the bottom right")},
            QStringLiteral("tracehelp")};
}

content::Prompt clearprompt()
{
    return {QStringLiteral("yellow"),
            {QStringLiteral("click here with your left mouse button to clear the drawing area")},
            QStringLiteral("clear")};
}

content::Prompt nextletterprompt()
{
    return {QStringLiteral("green"),
            {QStringLiteral("click here with your left mouse button to go to the next letter")},
            QStringLiteral("next letter")};
}

content::WindowContent tracecontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmtrace");
    c.prompts = {tracehelpprompt(), clearprompt(), nextletterprompt()};
    // Codes 65..90, then 97..122: 26 capitals, then 26 small letters, all 52 shown at card size.
    for (int code : {65, 97})
        for (int i = 0; i < 26; ++i)
            c.files.append({media::letterPicture(code + i), media::MediaKind::Picture, media::sizes::card});
    // The recording entry carries no picture size.
    c.files.append({media::files::nothing(), media::MediaKind::Recording, {}});
    return c;
}

} // namespace activities
