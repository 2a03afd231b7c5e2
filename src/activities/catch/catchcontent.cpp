#include "activities/frame/framecontent.h"
#include "activities/catch/catchcontent.h"

#include "mascot/prompts.h"
#include "shell/medianames.h"

namespace catchcontent {

QStringList welcome()
{
    return {QStringLiteral("drag my head to the letter"), QStringLiteral("or double click my head to go back")};
}

content::Prompt help() { return {QStringLiteral("help"), welcome(), QStringLiteral("catchhelp")}; }

content::WindowContent table()
{
    content::WindowContent t;
    t.window = QStringLiteral("Frmcatch");
    t.prompts = {help(), activities::gotolistenprompt()};
    t.files = {{media::files::nothing(), media::MediaKind::Recording, {}}};
    return t;
}

} // namespace catchcontent
