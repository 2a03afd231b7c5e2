/*
 * Builds the window's content table once, holding its help prompt and its background pictures with
 * their sizes, and finds the help prompt in that table by its stem.
 */
#include "activities/spelling1/spelling1content.h"

#include "shell/contentlookup.h"

namespace activities {

namespace {

// A single stem both labels the prompt in the table and is used by spelling1helpprompt to look it
// up, so both uses change together.
const QString kHelpStem = QStringLiteral("spelling1help");

// The help has three spoken lines under the key "help"; the files list the two whole backgrounds,
// the borderless one and the three strips, each with the size it is shown at.
content::WindowContent buildSpelling1Content()
{
    using media::files::background;
    namespace sizes = media::sizes;
    content::WindowContent t;
    t.window = QStringLiteral("spelling1");
    t.prompts = {{QStringLiteral("help"),
                  {QStringLiteral("left click the letter on my right"),
                   QStringLiteral("and drag my head to where you think it belongs"),
                   QStringLiteral("or right click the images to find out what they do")},
                  kHelpStem}};
    t.files = {
        media::pictureFile(background(QStringLiteral("full thin border.bmp")), sizes::mainMenu600),
        media::pictureFile(background(QStringLiteral("632 425.bmp")), sizes::mainMenu480),
        media::pictureFile(background(QStringLiteral("no border.bmp")), sizes::noBorder),
        media::pictureFile(background(QStringLiteral("left.bmp")), sizes::sideStrip),
        media::pictureFile(background(QStringLiteral("right.bmp")), sizes::sideStrip),
        media::pictureFile(background(QStringLiteral("bottom.bmp")), sizes::bottomStrip),
    };
    return t;
}

} // namespace

const content::WindowContent &spelling1content()
{
    // The table is built on the first call only; later calls return the same table.
    static const content::WindowContent table = buildSpelling1Content();
    return table;
}

content::Prompt spelling1helpprompt() { return content::promptwithstem(spelling1content(), kHelpStem); }

} // namespace activities
