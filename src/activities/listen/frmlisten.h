#pragma once
// Listen and Speak: one big capital that the child drives by voice. Holding
// the listening key, the child says one of four command words (the
// teacher's): show the letter a second time, paint its picture, have the
// mascot say it, or go on to the next letter. Anything else heard gets a
// "sorry". An ear shows while the child is heard. The same commands are
// in the mascot's right-click menu. Opened from the hub.

#include "activities/frame/activitywindow.h"
#include "activities/listen/listencontent.h"

#include <QPointer>

namespace activities {

class FrmlistenForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"Frmlisten"};

    FrmlistenForm();

    QString listenletter = QStringLiteral("A");
    // Next letters at random rather than in order; kept from one visit to the next.
    platform::VbInt listenrandom = platform::vbFalse;
    QString picturesound, labelsound, speaksound, nextsound;

    void listenhelp();
    void help() override { listenhelp(); }
    // Only the left button gives the help; the big letter then shows the
    // key to press.
    void mascotclick(int button) override;
    // The mascot says the letter on show.
    void myupper();
    // The agent service recognised `name` (by voice or from its menu).
    void command(const QString &name);

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    void placetoolbar() override;
    void onactivated() override;
    void onunloading() override;
    void onsequential() override;
    void onrandom() override;
    void onGotFocus() override;

private:
    void readcommandwords();
    void placemascot();
    void paintletterpicture();
    void showletter(const QString &letter);
    void nextletter(int mode);
    void hearing();

    QPointer<platform::Label> Lblletter, Lblrespond;
    QPointer<platform::Image> Imgear;
    QPointer<platform::Timer> Tmrear, Tmrone;
};

FrmlistenForm &frmlisten();

} // namespace activities
