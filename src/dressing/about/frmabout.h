#pragma once
// The about window: the product, its version and the maker's lines on an
// ellipse, with the help page, the system information tool and the way
// to the maker's pages. Dragged by its surface; OK returns to the main menu.

#include "shell/windowtable.h"

#include <QPointer>

namespace platform {
class CommandButton;
class HtmlView;
class Label;
} // namespace platform

namespace dressing {

class frmaboutForm final : public shell::ProgramWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmabout"};

    frmaboutForm();
    ~frmaboutForm() override;

    // "Version  2. 1. 1." for version 2.1.1.
    static QString versiontext(int major, int minor, int revision);
    // The maker's five lines, joined by carriage returns.
    static QString copyrighttext();
    static constexpr char kNoSysInfo[] = "System Information Is Unavailable At This Time";

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool &cancel) override;

private:
    void helpClick();
    void sysinfoClick();
    void startsysinfo();
    void okClick();

    QPointer<platform::HtmlView> WebBrowser1;
    QPointer<platform::CommandButton> Cmdhelp, cmdSysInfo, Command1, cmdOK;
    QPointer<platform::Label> lblCopyright, lblVersion, lblProductName, lblCompanyProduct;
};

} // namespace dressing
