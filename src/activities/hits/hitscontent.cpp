#include "activities/hits/hitscontent.h"

content::WindowContent hitscontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmhits");
    return c;
}
