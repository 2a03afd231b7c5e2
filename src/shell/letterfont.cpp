/*
 * Sets a label's font from the run state. The size is base × letterscale() × fontmean; for example
 * 12 × 1 × 1.5 gives 18 points.
 */
#include "shell/letterfont.h"

#include "platform/forms/controls.h"
#include "shell/runstate.h"

namespace shell {

void setletterfont(platform::Label &label, double base)
{
    const RunState &r = run();
    label.setFontName(r.fontname);
    label.setFontBold(r.fontbold != platform::vbFalse);
    label.setFontSize(base * r.letterscale() * double(r.fontmean));
}

} // namespace shell
