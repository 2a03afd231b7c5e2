#pragma once
// Match the Picture to the Letter: the 26 capitals in two rows and one
// large picture below them. The child drags the picture onto its letter; a
// right drop plays the letter's sound and two seconds later the next
// picture comes; a wrong drop gets the uh-oh and the picture stays.
// Capitals only, in an order of its own. Opened from the hub.

#include "activities/frame/activitywindow.h"

#include <QPointer>

namespace activities {

class pictoletterForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"pictoletter"};

    pictoletterForm();

    // Character code of the letter whose picture is shown, 65..90.
    platform::VbInt myvalue = 65;

    void piclethelp();
    void help() override { piclethelp(); }

    // The palette colour of the letter numbered n (1..26).
    static int lettercolour(int n) { return (n - 1) % 15 + 1; }

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void placetoolbar() override;
    void onrandom() override;
    bool busy() const override;

private:
    friend void picletrightanswer();

    void judgedrop(int n);
    void nextpicture();
    void showpicture();

    QVector<QPointer<platform::Label>> letters_; // Label1 .. Label26
    QPointer<platform::Image> Image1;
    QPointer<platform::Timer> Timer1, Timer5;
};

pictoletterForm &pictoletter();

// The right-answer routine: the mascot thinks, the hit counts, the letter
// sounds, and two seconds later the next picture comes.
void picletrightanswer();

} // namespace activities
