/*
 * Builds the frame's table of spoken prompts and pictures once and answers lookups into it. The
 * four navigation entries lead both lists in the order of mascot::NavControl, so a control's value
 * is its index into each; the listen prompt is found by its stem instead.
 */
#include "activities/frame/framecontent.h"

#include "shell/contentlookup.h"

namespace activities {

namespace {

const QString kNav = QStringLiteral("click the left button on your mouse to ");
const QString kListenStem = QStringLiteral("listenspeak");


content::WindowContent buildFrameContent()
{
    using media::files::art;
    using media::files::background;
    namespace sizes = media::sizes;
    content::WindowContent t;
    t.window = QStringLiteral("frame");
    // Each entry holds the key, the spoken lines, then the recording stem; reordering these breaks
    // navigationprompt, which finds them by position.
    t.prompts = {
        {QStringLiteral("sequential"), {kNav + QStringLiteral("learn the letters in order")}, QStringLiteral("Left sequential")},
        {QStringLiteral("random"), {kNav + QStringLiteral("learn the letters higgledy piggledy")}, QStringLiteral("leftrandom")},
        {QStringLiteral("back"), {kNav + QStringLiteral("go back")}, QStringLiteral("leftback")},
        {QStringLiteral("potplant"), {kNav + QStringLiteral("go to the start")}, QStringLiteral("leftstart")},
        {QStringLiteral("gotolisten"), {QStringLiteral("go to the listen and speak window")}, kListenStem},
    };
    // The first four pictures follow the prompts' order for navpicture; the three strips come
    // after them, beyond any control's index.
    t.files = {
        media::pictureFile(art(QStringLiteral("ab48.bmp")), sizes::navigation),
        media::pictureFile(art(QStringLiteral("jack48.bmp")), sizes::navigation),
        media::pictureFile(art(QStringLiteral("back48red.bmp")), sizes::navigation),
        media::pictureFile(art(QStringLiteral("48backtwo.bmp")), sizes::navigation),
        media::pictureFile(background(QStringLiteral("left.bmp")), sizes::sideStrip),
        media::pictureFile(background(QStringLiteral("right.bmp")), sizes::sideStrip),
        media::pictureFile(background(QStringLiteral("bottom.bmp")), sizes::bottomStrip),
    };
    return t;
}

} // namespace

const content::WindowContent &framecontent()
{
    // Built on the first call only; later calls return the same table.
    static const content::WindowContent table = buildFrameContent();
    return table;
}

mascot::Prompt navigationprompt(mascot::NavControl control) { return framecontent().prompts.value(int(control)); }

mascot::Prompt gotolistenprompt() { return content::promptwithstem(framecontent(), kListenStem); }

QString navpicture(mascot::NavControl control) { return framecontent().files.value(int(control)).path; }

} // namespace activities
