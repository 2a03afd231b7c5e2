#pragma once
// Find the Common Letter: the 26 letters as clickable labels above three
// pictures, two of them the cards of one letter (capital and small) and
// the third of another letter. A click on the shared letter is praised with
// the letter's two recordings and a new question comes; a wrong click gets
// the wrong-answer feedback and the question stays. Opened from the hub.

#include "activities/frame/activitywindow.h"

#include <QPointer>

namespace activities {

class frmcommonForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmcommon"};

    frmcommonForm();

    // Character code of the letter to find, 65..90.
    platform::VbInt correctletter = 65;
    // 1..3: the picture showing the odd letter.
    int oddpicture = 1;
    // Alphabet index of the odd letter (1 = "A").
    int oddletter = 1;
    // The card each picture shows: character code, small letters for the small card.
    int showncard(int picture) const { return shown_.value(picture - 1); }

    void commonhelp();
    void help() override { commonhelp(); }
    // Deals the next question.
    void picturechange();

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void onsequential() override;
    void onrandom() override;
    bool busy() const override;

private:
    friend void commonrightanswer();

    void nextletter();
    void drawodd();
    void showpictures();
    void judgeclick(int n);
    void mascotreset();

    QVector<QPointer<platform::Label>> letters_; // Label1 .. Label26
    QPointer<platform::Image> images_[3];
    QVector<int> shown_{0, 0, 0};
    QPointer<platform::Timer> Tmrdontinterrupt;
};

frmcommonForm &frmcommon();

// The praise of a right click: the letter's capital and small recordings,
// each in full, then the next question.
void commonrightanswer();

} // namespace activities
