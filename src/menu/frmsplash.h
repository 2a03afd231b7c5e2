#pragma once
// The splash: finds the media root, shows the program's name and version
// inside an ellipse that opens from a narrow slit, then hands over to the
// main menu, which slides it away and unloads it.

#include "platform/core/vb.h"
#include "shell/windowtable.h"

#include <QPointer>

namespace platform {
class Label;
class Timer;
}

namespace menu {

// The splash has no focus flag of its own: it is never the window in front.
class frmsplashForm final : public shell::ProgramWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmsplash"};

    frmsplashForm();

    // Left and right edges of the elliptic window region, window pixels.
    platform::VbInt frmsplashleft = 350;
    platform::VbInt frmsplashwidth = 290;

    QString drivedescription(const QString &letter) const;

    // The edges of the region in force, for tests (left, right).
    QRegion currentRegion() const { return region(); }

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool &cancel) override;

private:
    void applyEllipse();
    void timer1Tick();
    void timer2Tick();

    QPointer<platform::Timer> Timer1, Timer2;
    QPointer<platform::Label> lblCompanyProduct, lblProductName, lblVersion, lblCopyright;
};

// The one splash window of the run.
frmsplashForm &frmsplash();

} // namespace menu
