#pragma once
// More Activities, the second menu, opened by the main menu's bead figure.
// Each entry (a picture or a word) moves, blinks or changes colour on a
// timer of its own; a left click opens the entry's window and hides the
// hub, any other click has the mascot describe the entry. Back unloads the
// hub, and unloading always shows the main menu.

#include "dressing/titlebar/ctitlebar.h"
#include "mascot/mascotclient.h"
#include "mascot/prompts.h"
#include "menu/moreactivitiescontent.h"
#include "shell/windowtable.h"

#include <QPointer>

namespace platform {
class Control;
class Image;
class Label;
class PictureBox;
class Timer;
} // namespace platform

namespace menu {

class FrmmoreactivitiesForm final : public shell::ProgramWindow, public mascot::MascotClient {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid = shell::hubwindow;

    FrmmoreactivitiesForm();
    ~FrmmoreactivitiesForm() override;

    void moreactivitieshelp();
    void mascotclick(int) override { moreactivitieshelp(); }
    void gotolisten() override;

    // A mouse button pressed on an entry.
    void entrydown(menu::HubEntry entry, int button, platform::Control *control);

    int scorecount() const { return scorecount_; }
    int hubcolour() const { return hubcolour_; }
    QPoint home() const { return {homex_, homey_}; }
    mascot::SpokenPrompts &prompts() { return prompts_; }

    // The window an entry opens.
    static shell::WindowId entrywindow(menu::HubEntry entry);

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize() override;
    void onUnload(bool &cancel) override;

private:
    void createEntries();
    void createOwnPictures();
    void dealletters();
    void leftclick(menu::HubEntry entry, platform::Control *control);
    void describe(menu::HubEntry entry);
    bool mascotathome() const;
    void walkhome();
    void nextcolour();
    void lettermoveTick();
    void pictoletterTick();
    void scoreTick();
    void sentenceTick();
    template <class T> T *entry(const QString &name, menu::HubEntry e, int index = -1, QWidget *container = nullptr);

    QPointer<platform::PictureBox> Picletpic, Picpictoletter;
    QPointer<platform::Image> Imgletpic, Imgpictoletter, imgkey, Imgcopy, Imgcatch, Imglisten, Imgsettings, Imgback;
    QPointer<platform::Image> Imgcommon[3];
    QPointer<platform::Label> Lblletpic, Lblpictoletter, Lblscore, Lblsentence1, Lblsentence2, Lblsentence3;
    QPointer<platform::Image> Imgleft, Imgright, Imgbottom;
    QPointer<platform::Timer> Tmrscore, Tmrsentence, Tmrpictoletter, Tmrlettermove;

    cTitleBar titlebar_;
    mascot::SpokenPrompts prompts_;
    int scorecount_ = 0;
    int hubcolour_ = 9;
    bool sentenceapart_ = false;
    int sentencestep_ = 0;
    int homex_ = 0, homey_ = 0;
};

FrmmoreactivitiesForm &frmmoreactivities();

} // namespace menu
