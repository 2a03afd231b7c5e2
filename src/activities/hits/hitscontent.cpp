/*
 * Builds the score window's content, setting only the window name.
 */
#include "activities/hits/hitscontent.h"

namespace activities {

content::WindowContent hitscontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmhits");
    return c;
}

} // namespace activities
