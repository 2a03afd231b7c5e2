/*
 * Builds the catch window's content: its name, a help prompt whose lines are the welcome text, the
 * shared go-to-listen prompt, and one recording entry for the "nothing" media file.
 */
#include "activities/frame/framecontent.h"
#include "activities/catch/catchcontent.h"

#include "mascot/prompts.h"
#include "shell/medianames.h"

namespace activities {

QStringList catchwelcome()
{
    return {QStringLiteral("drag my head to the letter"), QStringLiteral("or double click my head to go back")};
}

content::Prompt catchhelpprompt() { return {QStringLiteral("help"), catchwelcome(), QStringLiteral("catchhelp")}; }

content::WindowContent catchcontent()
{
    content::WindowContent t;
    t.window = QStringLiteral("Frmcatch");
    t.prompts = {catchhelpprompt(), gotolistenprompt()};
    t.files = {{media::files::nothing(), media::MediaKind::Recording, {}}};
    return t;
}

} // namespace activities
