#include "activities/common/commoncontent.h"

namespace activities {

content::Prompt commonhelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("click the letters that match two of the pictures"),
             QStringLiteral("or right click the images at the bottom to find out what they do")},
            QStringLiteral("commonhelp")};
}

content::WindowContent commoncontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmcommon");
    c.prompts << commonhelpprompt();
    c.recordings << content::Recording{QStringLiteral("oxel files\\frmstart\\nothing.wav"), {}};
    // The cards and sounds of both cases (oxel files\picwav\A.bmp, Al.bmp, A.wav,
    // Al.wav ...) are the tree's per-letter files.
    return c;
}

} // namespace activities
