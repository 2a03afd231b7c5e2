#include "activities/letpic/letpiccontent.h"

namespace activities {

content::Prompt letpichelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("left click the letter"), QStringLiteral("and drag my head to where you think it belongs"),
             QStringLiteral("or right click the images at the top right to find out what they do")},
            QStringLiteral("letpichelp")};
}

content::WindowContent letpiccontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmletpic");
    c.prompts << letpichelpprompt();
    c.recordings << content::Recording{QStringLiteral("oxel files\\frmstart\\nothing.wav"), {}};
    // The capitals' cards and sounds (oxel files\picwav\A.bmp, A.wav ...) are the tree's per-letter files.
    return c;
}

} // namespace activities
