/*
 * Supplies the help prompt for Match the Picture to the Letter and the window's content: that one
 * prompt plus the silent recording. The letter cards and sounds come from the shared per-letter
 * files and are not listed here.
 */
#include "activities/pictoletter/pictolettercontent.h"

namespace activities {

content::Prompt piclethelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("left click your mouse on the picture"),
             QStringLiteral("and drag my head to the letter where you think it belongs"),
             QStringLiteral("or right click the images at the bottom right to find out what they do")},
            QStringLiteral("piclethelp")};
}

content::WindowContent pictolettercontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("pictoletter");
    c.prompts << piclethelpprompt();
    c.recordings << content::Recording{QStringLiteral("oxel files\\frmstart\\nothing.wav"), {}};
    // The capitals' cards and sounds (oxel files\picwav\A.bmp, A.wav ...) are the tree's per-letter files.
    return c;
}

} // namespace activities
