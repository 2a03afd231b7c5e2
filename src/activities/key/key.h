#pragma once
// Type a Letter: a large card and its letter; the child presses the
// letter's key. Every key press is a try, judged by the key alone
// (Shift and Caps Lock do not matter); the right key plays the letter and
// three seconds later the next letter comes. Opened from the hub.

#include "activities/frame/activitywindow.h"

#include <QPointer>

namespace activities {

class frmkeyForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmkey"};

    frmkeyForm();

    int letterindex = 1;  // 1 ("A") .. 26 ("Z"); 27 for a moment after "Z"
    int lettercode = 65;  // the key code that is right
    bool keybusy = false; // from a right answer until the next letter
    int keycolour = 9;    // palette colour of the letter under the card

    void keyhelp();
    void help() override { keyhelp(); }

    // Whether the mascot, its left at `mascotLeft` pixels, covers the
    // picture (left and width in twips) horizontally: its left edge lies
    // over the picture.
    static bool mascotoverpicture(int mascotLeft, int twipsPerPixel, int pictureLeft, int pictureWidth);
    // The colour after `colour`: 10 to 15, round again.
    static int nextcolour(int colour);
    // Where the mascot walks to explain a navigation image, in pixels, for
    // a window at L, T, W x H twips; `atreference`: the window is at its
    // reference height above a bottom taskbar.
    static QPoint walkspot(mascot::NavControl control, bool screen800, bool atreference, double left, double top,
                           double width, double height);

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void onKeyDown(int keyCode, int shift) override;
    void beforeexplanation(mascot::NavControl control) override;
    void afterprompt() override { takefocus(); }
    bool busy() const override { return keybusy; }
    void onsequential() override;
    void onrandom() override;
    void onunloading() override { keybusy = false; }

private:
    void judge(int keyCode);
    void nextletter();
    void showletter();
    void takefocus();

    QPointer<platform::Image> Image1;
    QPointer<platform::Label> Lblkeyletter;
    QPointer<platform::Timer> Timer1, Tmrleshow;
};

frmkeyForm &frmkey();

} // namespace activities
