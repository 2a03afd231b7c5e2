/*
 * Draws the main menu's animated figures on one Form, using its point, line and circle calls.
 * Positions are given in drawing units. tx and ty turn them into twips by multiplying by the unit
 * size and the window scale that setScale stores. drawWhole sets up the diamond and the rings.
 * After that, repeated calls to diamondstep and tickFigures each advance one public counter
 * (diamondrow, ringradius, hourglassstep, clockstep, boxside), so each call continues from where
 * the last one stopped. Every drawing entry point holds a Form::DrawingBatch for its duration.
 * figureAt maps a click point to the button figure under it.
 */
#include "menu/menufigures.h"

#include "platform/core/random.h"
#include "platform/core/vb.h"
#include "platform/forms/form.h"

using namespace platform;

namespace menu {

MenuFigures::MenuFigures(Form &canvas, Random &random) : canvas_(canvas), random_(random) {}

// Call this before drawWhole. tx, ty and the diamond's starting bounds read these factors, which
// default to 1.
void MenuFigures::setScale(float mywid, float myhi, bool myscreen)
{
    mywid_ = mywid;
    myhi_ = myhi;
    myscreen_ = myscreen;
}

// For example, with mywid 1.0, 100 units becomes about 822.97 twips.
double MenuFigures::tx(double units) const { return units * kUnitX * mywid_; }
double MenuFigures::ty(double units) const { return units * kUnitY * myhi_; }

// A draw of 0.5 gives 7.5, which rounds half-even to 8. Draws in [0, 1] give palette indices 0 to
// 15.
std::uint32_t MenuFigures::randomPaletteColour() { return toVbColor(paletteColour(roundHalfEven(random_.draw() * 15))); }

std::uint32_t MenuFigures::randomColour()
{
    const int r = roundHalfEven(random_.draw() * 255);
    const int g = roundHalfEven(random_.draw() * 255);
    const int b = roundHalfEven(random_.draw() * 255);
    return vbRgb(r, g, b);
}

// The regions are tested in this order and the first hit wins. For example, at scale 1 the Rings
// region spans x from about 790 to 1399 twips.
MenuFigure MenuFigures::figureAt(double x, double y) const
{
    auto inside = [&](double x1, double x2, double y1, double y2) {
        return x > tx(x1) && x < tx(x2) && y > ty(y1) && y < ty(y2);
    };
    if (inside(96, 170, 290, 350))
        return MenuFigure::Rings;
    if (inside(96, 170, 483, 565))
        return MenuFigure::Beads;
    if (inside(976, 1046, 76, 126))
        return MenuFigure::BoxTracer;
    if (inside(976, 1046, 483, 565))
        return MenuFigure::Hourglass;
    return MenuFigure::None;
}

// Paints the current row, then moves the bounds. The row widens by one column on each side while
// it is below 100*myhi and narrows while it is below 200*myhi. When the row reaches 200*myhi,
// atCycleEnd runs and the row resets to 0. The increment that follows makes the next row 1.
void MenuFigures::diamondstep(const std::function<std::uint32_t()> &colour, const std::function<void()> &atCycleEnd)
{
    // The bounds are already scaled; the row is in plain units.
    for (int x = diamondleft; x <= diamondright; ++x)
        canvas_.pset(x * kUnitX, diamondrow * kUnitY, colour());
    if (diamondrow < 100 * myhi_) {
        --diamondleft;
        ++diamondright;
    } else if (diamondrow < 200 * myhi_) {
        ++diamondleft;
        --diamondright;
    } else {
        if (atCycleEnd)
            atCycleEnd();
        diamondrow = 0;
    }
    ++diamondrow;
}

void MenuFigures::paintDiamond(std::uint32_t colour)
{
    Form::DrawingBatch batch(canvas_);
    // With myhi 1 this is 200 steps, one cycle's worth, but the rows covered depend on where
    // diamondrow stands.
    const int rows = int(200 * myhi_);
    for (int i = 0; i < rows; ++i)
        diamondstep([colour] { return colour; });
}

// Every ring shares a fixed centre at (137, 320) units. The radius is scaled by kUnitX only, not
// by mywid.
void MenuFigures::ring(int radius, std::uint32_t c) { canvas_.circle(tx(137), ty(320), radius * kUnitX, c); }

void MenuFigures::drawWhole()
{
    Form::DrawingBatch batch(canvas_);
    // Both bounds start at the same column, so the diamond grows from a single point at row
    // 40*myhi.
    diamondleft = roundHalfEven(136 * mywid_);
    diamondright = roundHalfEven(136 * mywid_);
    diamondrow = roundHalfEven(40 * myhi_);
    const int rows = int(200 * myhi_);
    for (int i = 0; i < rows; ++i)
        diamondstep([this] { return randomPaletteColour(); });
    // The rings are drawn from the largest radius down to 1, so each smaller ring stays visible
    // over the larger ones.
    for (int r = int(60 * myhi_); r >= 1; --r)
        ring(r, randomColour());
    // tickFigures decrements ringradius before drawing, so the first tick draws radius
    // int(60*mywid) - 1.
    ringradius = int(60 * mywid_);
    clockstep = 0;
}

// The hourglass's horizontal line of step k (across) and its vertical line.
void MenuFigures::hourglassLines(int k, std::uint32_t c, bool across)
{
    // For k below 40, the across line shrinks inward from 963..1063 units. For k from 40 to 79 it
    // widens again, from 1003..1023 at k = 40 to 964..1062 at k = 79. From k = 80 on no across
    // line is drawn.
    if (across) {
        if (k < 40)
            canvas_.line(tx(963 + k), ty(485 + k), tx(1063 - k), ty(485 + k), c);
        else if (k < 80)
            canvas_.line(tx(1043 - k), ty(485 + k), tx(983 + k), ty(485 + k), c);
    }
    if (k > 49)
        canvas_.line(tx(963 + k), ty(465 + k), tx(963 + k), ty(565), c);
    else
        canvas_.line(tx(963 + k), ty(485), tx(963 + k), ty(485 + k), c);
}

void MenuFigures::boxSquare(int side, int k, std::uint32_t c)
{
    // Each step moves the short segment half a unit along its side. A side outside 1 to 4 draws
    // nothing, and that includes the initial boxside of 0.
    const double h = k / 2.0;
    double a = 0, b = 0;
    switch (side) {
    case 1: a = 1013 + h, b = 50 + h; break;
    case 2: a = 963 + h, b = 100 + h; break;
    case 3: a = 1013 - h, b = 50 + h; break;
    case 4: a = 1063 - h, b = 100 + h; break;
    default: return;
    }
    canvas_.line(tx(a), ty(b), tx(a + 5), ty(b + 5), c, LineKind::Box);
}

template <class F> void MenuFigures::forEachBead(F &&f) const
{
    // Four groups of beads: nine on the left diagonal, and the right diagonal minus o = 41 (and
    // minus o = 1 when myscreen_ is set). After those come five on the bottom row and five on the
    // row above. For example, o = 1 gives (84.3, 564).
    for (int o = 1; o <= 81; o += 10)
        f(83 + 1.3 * o, 565.0 - o);
    for (int o = 1; o <= 81; o += 10) {
        if (o == 41 || (o == 1 && myscreen_))
            continue;
        f(191 - 1.3 * o, 565.0 - o);
    }
    for (int o = 1; o <= 85; o += 21)
        f(191.0 - o, 564.0);
    for (int o = 1; o <= 85; o += 21)
        f(190.0 - o, 484.0);
}

void MenuFigures::bead(double a, double b, std::uint32_t c)
{
    // Six concentric circles of radius 1 to 6 x-units. These radii are not multiplied by the
    // window scale.
    static constexpr double radii[] = {1 * kUnitX, 2 * kUnitX, 3 * kUnitX, 4 * kUnitX, 5 * kUnitX, 6 * kUnitX};
    canvas_.circles(tx(a), ty(b), radii, c);
}

void MenuFigures::tickFigures()
{
    Form::DrawingBatch batch(canvas_);
    const std::uint32_t c = randomColour();

    // Rings: 59, 58, ... 1, 60, 59, ...
    const int was = ringradius;
    --ringradius;
    // The ring restarts at 60 only when the previous radius was 1. A larger radius set by
    // paintWhole counts down from there.
    if (was == 1)
        ringradius = 60;
    ring(ringradius, c);

    // hourglassstep cycles from 0 to 99. k is shared by the hourglass and the box tracer below.
    hourglassstep = hourglassstep >= 99 ? 0 : hourglassstep + 1;
    const int k = hourglassstep;
    hourglassLines(k, c, true);

    // The clock hand sweeps a full turn in 499 ticks.
    clockstep = clockstep >= 499 ? 1 : clockstep + 1;
    // The hand's angle grows in proportion to clockstep: -(6.28 * step / 500) radians.
    canvas_.circle(tx(1013), ty(320), 60 * kUnitX * myhi_, c, -(6.28 * clockstep / 500), 0.0, 1.0);

    // The box tracer changes side once per hourglass cycle, on the tick where k becomes 1. boxside
    // stays 0, drawing nothing, until the first such tick.
    if (k == 1)
        boxside = boxside >= 4 ? 1 : boxside + 1;
    if (boxside != 0)
        boxSquare(boxside, k, c);

    // Each bead calls randomColour, so one tick consumes three random draws for the shared colour
    // and then three more per bead.
    forEachBead([this](double a, double b) { bead(a, b, randomColour()); });
}

void MenuFigures::paintWhole(MenuFigure figure, std::uint32_t colour)
{
    Form::DrawingBatch batch(canvas_);
    switch (figure) {
    case MenuFigure::Rings: {
        const int last = int(60 * myhi_);
        for (int r = 1; r <= last; ++r)
            ring(r, colour);
        // Setting last + 1 makes the next tick's decrement resume at the largest ring just
        // painted.
        ringradius = last + 1;
        break;
    }
    case MenuFigure::Beads:
        forEachBead([&](double a, double b) { bead(a, b, colour); });
        break;
    case MenuFigure::BoxTracer:
        for (int k = 1; k <= 100; ++k)
            for (int side = 1; side <= 4; ++side)
                boxSquare(side, k, colour);
        break;
    case MenuFigure::Hourglass:
        for (int k = 1; k <= 100; ++k)
            hourglassLines(k, colour, false);
        // Sets hourglassstep to 0 so the next tick draws step 1 of a fresh cycle.
        hourglassstep = 0;
        break;
    case MenuFigure::None:
        break;
    }
}

} // namespace menu
