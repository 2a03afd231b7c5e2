/*
 * Builds the mascot's shared content table: the silent recording, the uh-oh with its words, the
 * lost-file message, the default music and the character file.
 */
#include "mascot/mascotcontent.h"

namespace mascot {

namespace {

content::WindowContent buildMascotContent()
{
    using content::Recording;
    content::WindowContent t;
    t.window = QStringLiteral("mascot");
    t.recordings = {
        Recording{media::files::nothing(), {}},
        Recording{media::files::uhoh(), {QStringLiteral("uh"), QStringLiteral("oh")}},
        Recording{media::files::frmstartRecording(QStringLiteral("lost file")),
                  {QStringLiteral("Sorry, I cannot find the music file."),
                   QStringLiteral("Ask a grown up to choose the music in the settings window.")}},
    };
    t.files = {
        {media::files::defaultMusic(), media::MediaKind::Music, {}},
        {media::files::character(), media::MediaKind::Character, {}},
    };
    return t;
}

} // namespace

const content::WindowContent &mascotcontent()
{
    // A function-local static: the table is built on the first call only, and every later call
    // returns the same object.
    static const content::WindowContent table = buildMascotContent();
    return table;
}

} // namespace mascot
