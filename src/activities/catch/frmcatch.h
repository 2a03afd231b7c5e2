#pragma once
// Catch the Letter: one big capital at a random place; the child drags the
// mascot until its top left corner comes near the letter's, the mascot says
// the letter, and 1500 ms later the next letter shows up elsewhere in a new
// colour. Nothing is counted. A double click on the mascot goes back to the
// hub. Opened from the hub.

#include "activities/frame/activitywindow.h"

#include <QPointF>
#include <QPointer>

namespace activities {

class FrmcatchForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"Frmcatch"};

    FrmcatchForm();

    // Palette colour of the letter: 9 at load, then 10 to 15 in turn.
    platform::VbInt catchcolour = 9;

    void catchhelp();
    void help() override { catchhelp(); }
    void mascotdblclick() override;

    // The catch: the mascot says the letter, which hides and comes back
    // as the next letter elsewhere 1500 ms later.
    void myupper();

    // Whether a letter whose corner is at (x, y) screen pixels lies in the
    // box of a mascot standing at (left, top): strictly within 40 left,
    // 80 right, 30 above and 80 below its corner.
    static bool inmascotbox(QPointF letter, int left, int top);

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void onactivated() override;

private:
    enum class Placing { AtLoad, AfterCatch };
    void placeletter(Placing when);
    QPointF letterOnScreen() const;
    void track();
    void reload();

    QPointer<platform::Label> Label1;
    QPointer<platform::Timer> Tmrtrack, Tmrreload;
    bool welcomepending_ = false; // from loading until the first activation
};

FrmcatchForm &frmcatch();

} // namespace activities
