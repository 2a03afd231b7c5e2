#pragma once
// Copy the Letter: a letter, its card and a blackboard on which the child
// draws with chalk while a mouse button is held. The yellow head clears
// the board; the green head clears it and moves to the next letter.
// Nothing is judged. Opened from the hub.

#include "activities/frame/activitywindow.h"

#include <QPointer>

#include "activities/trace/chalk.h"

namespace activities {

class frmtraceForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmtrace"};

    frmtraceForm();

    QString traceletter = QStringLiteral("A");
    int tracecolour = 2;   // palette colour of the letter, and of the chalk after the first new letter
    int chalkwidth = 20;   // pixels
    std::uint32_t chalkcolour = 0;

    void tracehelp();
    void help() override { tracehelp(); }
    // The colour after `colour`: 3, 4, ... 15, 1, 2, ...
    static int nextcolour(int colour);
    ChalkLayer *chalk() const { return chalk_; }

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void placetoolbar() override;
    void onrandom() override;

private:
    void drawchalk(int buttons, double x, double y);
    void clearboard();
    void endclearing();
    void nextletter(int mode);

    QPointer<platform::Label> Label1;
    QPointer<platform::Image> Imgape, Image4, Image1, Image2;
    QPointer<platform::Timer> Timer4;
    QPointer<ChalkLayer> chalk_;
};

frmtraceForm &frmtrace();

} // namespace activities
