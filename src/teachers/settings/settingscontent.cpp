/*
 * Holds the settings window's spoken prompts and media names, and lists for the window table
 * everything the window says and shows. prompt() and settingscontent() read the same static table,
 * so an entry added there is both spoken and listed.
 */
#include "activities/frame/framecontent.h"
#include "teachers/settings/settingscontent.h"

#include "mascot/prompts.h"

#include <map>

namespace teachers {

namespace settings {

namespace {

// Builds a prompt from one animation, a single line and a recording stem.
content::Prompt p(const char *animation, const char *line, const char *stem)
{
    return {QString::fromLatin1(animation), {QString::fromLatin1(line)}, QString::fromLatin1(stem)};
}

const std::map<Say, content::Prompt> &prompts()
{
    // std::map orders its keys by Say value, so settingscontent lists the prompts in that order,
    // not in the order written here.
    static const std::map<Say, content::Prompt> table{
        {Say::Help, p("help", "right click the images to find out what they do", "settingshelp")},
        {Say::Default, p("music", "click the left button on your mouse to make Yakety Yax the background music",
                         "default")},
        {Say::ChangeMusic, p("music", "click the left button on your mouse to change the background music",
                             "change music")},
        {Say::MusicOff, p("music", "click the left button on your mouse to turn the background music off", "off")},
        {Say::MusicOn, p("music", "click the left button on your mouse to turn the background music on", "on")},
        {Say::Back, p("back", "click the left button on your mouse to go back", "leftback")},
        {Say::Start, p("potplant", "click the left button on your mouse to go to the start", "leftstart")},
    };
    return table;
}

} // namespace

// at() throws std::out_of_range for a Say with no entry in the table.
const content::Prompt &prompt(Say which) { return prompts().at(which); }

QString backgroundpicture(bool large)
{
    // true gives the borderless background and false the two-star one; settingscontent lists both.
    return media::files::background(QString::fromLatin1(large ? "no border.bmp" : "2 star.bmp"));
}

QString musicpicture(const char *name) { return media::files::music(QString::fromLatin1(name)); }

} // namespace settings

content::WindowContent settingscontent()
{
    content::WindowContent c;
    // The same text as frmsettingsForm::windowid.
    c.window = QStringLiteral("frmsettings");
    for (const auto &[which, prompt] : settings::prompts())
        c.prompts << prompt;
    // The go-to-listen prompt comes from the activities and is listed after this window's own
    // prompts.
    c.prompts << activities::gotolistenprompt();
    c.recordings << content::Recording{media::files::teachersWord(), {QStringLiteral("teachers, type the word")},
                                       content::Recording::Voice::Human};
    // Each background is listed with its own expected size, the three music pictures share the
    // navigation size, and the default music has no size.
    c.files << media::MediaFile{settings::backgroundpicture(false), media::MediaKind::Picture, media::sizes::settingsStars}
            << media::MediaFile{settings::backgroundpicture(true), media::MediaKind::Picture, media::sizes::noBorder};
    for (const char *name : {"music48.bmp", "yesmusic48.bmp", "nomusic48.bmp"})
        c.files << media::MediaFile{settings::musicpicture(name), media::MediaKind::Picture, media::sizes::navigation};
    c.files << media::MediaFile{media::files::defaultMusic(), media::MediaKind::Music, {}};
    return c;
}

} // namespace teachers
