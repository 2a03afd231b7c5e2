#pragma once
// Letters on every window are drawn in the teacher's letter font: its name,
// its boldness and a size of base x s x `fontmean` points, where s is the
// letter scale of the run.

namespace platform {
class Label;
}

namespace shell {

void setletterfont(platform::Label &label, double base);

} // namespace shell
