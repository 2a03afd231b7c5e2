#pragma once
// The main menu, the program's home window. It lives from the hand-over by
// the splash to the end of the run and owns what the whole run shares: the
// mascot, the media player's music timer, the hide timer and the values
// every other window reads. It keeps drawing five small figures
// in changing colours; four of them are its buttons.

#include "dressing/titlebar/ctitlebar.h"
#include "menu/menufigures.h"
#include "platform/core/vb.h"
#include "shell/geometry.h"
#include "shell/windowtable.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>

#include <cstdint>
#include <memory>

namespace platform {
class Image;
class Label;
class Timer;
} // namespace platform

namespace menu {

// The place and scale every window takes and the music and hide timers it
// puts into the run state (shell/runstate.h).
class frmstartForm final : public shell::ProgramWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid = shell::mainmenuwindow;

    frmstartForm();
    ~frmstartForm() override;

    QString myinp, dstr;
    // Losses of focus since the child last came back to this window.
    int lostfocuscount = 0;
    void comeback() override { lostfocuscount = 1; }

    // Leaves for another window: the music timer and the splash go, this
    // window gives up the focus flag, shows `window` and hides.
    void leavefor(shell::WindowId window);

    // For tests and benchmarks.
    int splashticks() const { return splashticks_; }
    int approachticks() const { return approachticks_; }
    int headframe() const { return headframe_; }
    int lettercolour() const { return lettercolour_; }
    const MenuFigures *figures() const { return figures_.get(); }
    const shell::ScreenGeometry &screengeometry() const { return geometry_; }
    cTitleBar &titlebar() { return titlebar_; }
    // One tick of the figure timer.
    void tmrspelling1Tick();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;
    void onResize() override;
    void onMouseDown(int button, int shift, double x, double y) override;
    void onMouseMove(int button, int shift, double x, double y) override;
    void onCloseRequest() override;

private:
    void placewindow();
    void loadmascot();
    void unloadsplash();
    void stopmusic();
    void changeletter();
    void timer1Tick();
    void tmrapproachTick();
    void timer3Tick();
    void letterMouseDown(int button);
    void aboutMouseDown(int button);
    void headClick();
    QPixmap headpicture(const QString &relative);
    void endprogram();

    QPointer<platform::Label> Lblspelling1, Label5;
    QPointer<platform::Image> Image1, Imgleft, Imgright, Imgbottom;
    QPointer<platform::Timer> Timer1, Tmrapproach, Tmrspelling1, Timer3;

    cTitleBar titlebar_;
    shell::ScreenGeometry geometry_;
    std::unique_ptr<MenuFigures> figures_;
    int splashticks_ = 0;
    int approachticks_ = 0;
    int headframe_ = 0;
    bool headdown_ = false;
    // The head's pictures by path, read at their first showing.
    QHash<QString, QPixmap> headpictures_;
    int lettercolour_ = 9;
    // When the menu last came to the front (scheduler time, µs): a figure
    // that ends the program takes no click for a second after it, so the
    // second half of a slow double click meant for the window just left
    // cannot end the run.
    std::int64_t frontsinceus_ = 0;
    bool endingheld() const;
};

// The one main menu of the run.
frmstartForm &frmstart();

} // namespace menu
