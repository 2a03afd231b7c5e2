#pragma once
// Match the Letter to the Letter: the 52 letters as a grid of boxes and one
// more box below them holding a single letter, which the child drags onto
// the same letter of the grid. A right drop shows the letter's picture and
// plays its sound while a copy of the picture slides to the right; two
// seconds later the next letter comes. Opened from the main menu.

#include "activities/frame/activitywindow.h"

#include <QPointer>

namespace activities {

class spelling1Form final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"spelling1"};

    spelling1Form();

    // Character code of the letter in the drag box: 65..90 or 97..122.
    platform::VbInt myvalue = 65;

    void spelling1help();
    void help() override { spelling1help(); }

    // The character code the grid box numbered n (1..52) stands for.
    static int boxcode(int n);
    // The palette colour of grid box n after loading.
    static int boxcolour(int n);
    // The letter after `code`, in order: "Z" is followed by "a", "z" by "A".
    static int nextinorder(int code);
    // A random letter of the 52 other than `code`.
    static int randomletter(int code);

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void setbackground() override;
    void dealfirstquestion() override;
    void placetoolbar() override;
    void onactivated() override;
    void onrandom() override;

private:
    friend void spelling1rightanswer();

    void createGrid();
    void createPictures();
    void judgedrop(int box);
    void slidestep();
    void nextletter();
    void placeborders();

    QVector<QPointer<platform::Label>> grid_; // Label1 .. Label52
    QPointer<platform::Label> Label53;
    QPointer<platform::PictureBox> Picture1, Picture2;
    QPointer<platform::Image> Imgpicture1, Imgpicture2;
    QPointer<platform::Timer> Timer1, Timer2;
};

spelling1Form &spelling1();

// The right-answer routine of the shared feedback: shows the letter's
// picture and plays its sound, hides the drag box, the toolbar and the
// mascot, and starts the slide and the two seconds until the next letter.
void spelling1rightanswer();

} // namespace activities
