#pragma once
// The score: the tries and hits of the whole run and the success rate
// worked out from them, with a way to clear both and a label that returns
// to the hub (left button) or to the main menu (any other). The figures are
// worked out at load; leaving always unloads the window.

#include "activities/frame/activitywindow.h"

#include <QPointer>

namespace activities {

class frmhitsForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmhits"};

    frmhitsForm();

    // A count or rate as shown: a sign place (a space), the digits, a
    // point only for a fraction, no zero before it (" .5", " 66.6", " 7").
    static QString numbertext(double value);
    // The rate line for these counters.
    static QString rateline(int tries, int hits);

    void clearcounters();

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;

private:
    void returnMouseDown(int button);
    void showcounters();

    QPointer<platform::Label> Label1, Label2, Label3, Label4, Label5;
};

frmhitsForm &frmhits();

} // namespace activities
