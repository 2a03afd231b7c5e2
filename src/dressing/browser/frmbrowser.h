#pragma once
// The web page window: the maker's offline pages for parents, a back
// button, and a caption that scrolls to the left and back endlessly.

#include "shell/windowtable.h"

#include <QPointer>

namespace platform {
class CommandButton;
class HtmlView;
class Timer;
} // namespace platform

namespace dressing {

class frmbrowserForm final : public shell::ProgramWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmbrowser"};

    frmbrowserForm();
    ~frmbrowserForm() override;

    // One step of the caption: grows by a blank up to the longest, then
    // loses its first character down to the shortest, and again.
    static constexpr int kLongestCaption = 176;
    static constexpr int kShortestCaption = 7;
    void scrollcaption();
    platform::HtmlView *view() const;

protected:
    void createControls() override;
    void onLoad() override;
    void onResize() override;
    void onUnload(bool &cancel) override;

private:
    QPointer<platform::CommandButton> Command1;
    QPointer<platform::HtmlView> WebBrowser1;
    QPointer<platform::Timer> Timer1;
    bool shrinking_ = false;
};

} // namespace dressing
