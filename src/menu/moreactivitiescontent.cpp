/*
 * Serves the More Activities hub from two tables keyed by HubEntry. One holds each entry's spoken
 * line and recording stem. The other holds the art picture and size for the six entries that are
 * not letters. hubentryprompt and hubpicture each search one table linearly. moreactivitiescontent
 * assembles the window's content: the help prompt, one prompt per entry in table order, the listen
 * prompt, one silent recording and the pictures.
 */
#include "activities/frame/framecontent.h"
#include "menu/moreactivitiescontent.h"

#include "mascot/prompts.h"

namespace menu {

namespace {

struct EntryText {
    HubEntry entry;
    const char *line;
    const char *stem;
};

// moreactivitiescontent emits the entries' prompts in this order.
const EntryText kEntries[] = {
    {HubEntry::Letpic, "click on your left mouse button to match the letter to the picture", "letpic"},
    {HubEntry::Pictoletter, "click on your left mouse button to match the picture to the letter", "piclet"},
    {HubEntry::Common, "click on your left mouse button to find the common letter", "common"},
    {HubEntry::Key, "click on your left mouse button to use the keyboard to find a letter", "key"},
    {HubEntry::Copy, "click on your left mouse button to draw on the blackboard", "trace"},
    {HubEntry::Score, "This is boooring grown up stuff", "about"},
    {HubEntry::Sentence, "click on your left mouse button to make a sentence", "sent"},
    {HubEntry::Catch, "click on your left mouse button to catch a letter", "catch"},
    {HubEntry::Listen, "click on your left mouse button to listen and speak", "listen"},
    {HubEntry::Settings, "click the left button on your mouse to change the background music", "settings"},
    {HubEntry::Back, "click the left button on your mouse to go back", "leftback"},
};

struct EntryPicture {
    HubEntry entry;
    const char *name;
    QSize size;
};

// Twice the entries' size on the 800 x 600 screen, so that they stay sharp.
const EntryPicture kPictures[] = {
    {HubEntry::Key, "hubkey.bmp", {220, 84}},        {HubEntry::Copy, "hubcopy.bmp", {162, 204}},
    {HubEntry::Catch, "hubcatch.bmp", {144, 144}},   {HubEntry::Listen, "hublisten.bmp", {110, 192}},
    {HubEntry::Settings, "hubmusic.bmp", {124, 124}}, {HubEntry::Back, "hubback.bmp", {130, 130}},
};

} // namespace

// A linear search. Any entry missing from kPictures yields a default-constructed MediaFile.
media::MediaFile hubpicture(HubEntry entry)
{
    for (const EntryPicture &p : kPictures)
        if (p.entry == entry)
            return media::pictureFile(media::files::art(QLatin1String(p.name)), p.size);
    return {};
}

content::Prompt hubentryprompt(HubEntry entry)
{
    for (const EntryText &e : kEntries)
        if (e.entry == entry)
            return {entry == HubEntry::Back ? QStringLiteral("back") : QStringLiteral("flip"),
                    {QString::fromLatin1(e.line)}, QString::fromLatin1(e.stem)};
    // An entry that is not in kEntries yields a default-constructed Prompt.
    return {};
}

content::Prompt hubhelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("click on the pictures and letters with your right mouse button to find out what they do")},
            QStringLiteral("mactivehelp")};
}

content::WindowContent moreactivitiescontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("Frmmoreactivities");
    c.prompts << hubhelpprompt();
    for (const EntryText &e : kEntries)
        c.prompts << hubentryprompt(e.entry);
    c.prompts << activities::gotolistenprompt();
    // The path is written with backslashes as given and carries no spoken lines.
    c.recordings << content::Recording{QStringLiteral("oxel files\\frmstart\\nothing.wav"), {}};
    // The letter cards (oxel files\picwav\<letter>.bmp) are the tree's per-letter files.
    for (const EntryPicture &p : kPictures)
        c.files << hubpicture(p.entry);
    return c;
}

} // namespace menu
