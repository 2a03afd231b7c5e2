#pragma once
// The five small figures the main menu keeps drawing in changing colours:
// the letter diamond, the rings, the hourglass, the clock hand, the box
// tracer and the beads. Four of them are the menu's buttons; their hot
// regions live here too. Positions are in drawing units: x units of
// 8.22966914289 twips and y units of 10.43030104712 twips, times the
// window's scale factors unless a figure says otherwise.

#include <cstdint>
#include <functional>

namespace platform {
class Form;
class Random;
} // namespace platform

namespace menu {

inline constexpr double kUnitX = 8.22966914289;
inline constexpr double kUnitY = 10.43030104712;

enum class MenuFigure { None, Rings, Beads, BoxTracer, Hourglass };

class MenuFigures {
public:
    MenuFigures(platform::Form &canvas, platform::Random &random);

    void setScale(float mywid, float myhi, bool myscreen);

    // The button figure whose hot region holds the point (twips in the
    // window's client area); borders belong to no region.
    MenuFigure figureAt(double xTwips, double yTwips) const;

    // Activation: the diamond and the rings drawn whole in random colours,
    // then the rings and the clock start afresh.
    void drawWhole();
    // One row of the letter diamond; `atCycleEnd` runs at the end of a
    // cycle, before the row goes back to the top.
    void diamondstep(const std::function<std::uint32_t()> &colour, const std::function<void()> &atCycleEnd = {});
    // Steps 2 to 7 of a tick: rings, hourglass, clock, box tracer, beads in
    // one random colour C (beads each in their own).
    void tickFigures();
    // Pointing at a figure paints it whole in one colour.
    void paintWhole(MenuFigure figure, std::uint32_t colour);
    // The diamond row by row, Int(200 x myhi) times, in one colour.
    void paintDiamond(std::uint32_t colour);

    std::uint32_t randomPaletteColour();
    std::uint32_t randomColour();

    // The figures' state (read by tests).
    int diamondleft = 0, diamondright = 0, diamondrow = 0;
    int ringradius = 0;
    int hourglassstep = 0;
    int clockstep = 0;
    int boxside = 0;

private:
    double tx(double units) const;
    double ty(double units) const;
    void ring(int radius, std::uint32_t c);
    void hourglassLines(int k, std::uint32_t c, bool across);
    void boxSquare(int side, int k, std::uint32_t c);
    template <class F> void forEachBead(F &&f) const;
    void bead(double a, double b, std::uint32_t c);

    platform::Form &canvas_;
    platform::Random &random_;
    float mywid_ = 1.0f, myhi_ = 1.0f;
    bool myscreen_ = false;
};

} // namespace menu
