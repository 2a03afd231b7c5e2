#pragma once
// Match the Letter to the Picture: a capital in a box above twelve
// pictures, one of them the letter's own. The child drags the letter onto
// its picture; a right drop plays the letter's sound and three seconds
// later the next letter comes with twelve new pictures. Capitals only, in
// an order of its own. Opened from the hub.

#include "activities/frame/activitywindow.h"

#include <QPointer>

namespace activities {

class frmletpicForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmletpic"};

    frmletpicForm();

    platform::VbInt lettercode = 65;
    // 0..11: the picture showing the letter's own card.
    int rightpicture = 0;
    // The capital each picture shows (tests, and the judging of a drop).
    int shownletter(int n) const { return shown_.value(n); }

    void letpichelp();
    void help() override { letpichelp(); }

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void placetoolbar() override;
    void onrandom() override;
    bool busy() const override;

private:
    void deal(int code);
    void judgedrop(int n);
    void dragstarts();
    void nextquestion();
    void showletter(int code);
    void keeptoolbarinonerow(platform::Toolbar &bar);

    QPointer<platform::Label> Label53;
    QVector<QPointer<platform::Image>> pictures_;
    QVector<int> shown_;
    QPointer<platform::Timer> Timer1;
};

frmletpicForm &frmletpic();

} // namespace activities
