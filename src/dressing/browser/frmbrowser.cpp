/*
 * Shows the offline parent pages in a window placed at the run's stored position and sized like
 * the main menu, with a back button over the view and a caption that a 50 ms timer scrolls. Links
 * leading out of those pages open only after a Yes in a message box. Closing the window shows the
 * about window again.
 */
#include "dressing/browser/frmbrowser.h"

#include "dressing/browser/browsercontent.h"
#include "platform/core/messagebox.h"
#include "platform/core/services.h"
#include "platform/forms/controls.h"
#include "platform/forms/htmlview.h"
#include "platform/forms/timer.h"
#include "shell/mediaroot.h"
#include "shell/runstate.h"

namespace dressing {

using namespace platform;
using shell::WindowId;

namespace {

// About, which opened this window and comes back when it closes.
constexpr shell::WindowId aboutwindow{"frmabout"};

} // namespace

frmbrowserForm::frmbrowserForm() : ProgramWindow(windowid) {}

frmbrowserForm::~frmbrowserForm() = default;

HtmlView *frmbrowserForm::view() const { return WebBrowser1; }

void frmbrowserForm::createControls()
{
    setCaption(QStringLiteral("kestrune"));
    setCaptionBar(true);
    // Each load starts in the growing phase, so the first ticks pad the caption with blanks.
    shrinking_ = false;
    Command1 = add<CommandButton>(QStringLiteral("Command1"));
    Command1->moveTwips(0, 0, 375, 375);
    Command1->setCaption(QStringLiteral("<"));
    Command1->setFontName(QStringLiteral("MS Sans Serif"));
    Command1->setFontSize(8.25);
    Command1->setFontBold(true);
    Command1->onClick = [this] { WebBrowser1->goback(); };
    WebBrowser1 = add<HtmlView>(QStringLiteral("WebBrowser1"));
    WebBrowser1->moveTwips(0, 0, 4695, 3255);
    // A link outside the offline pages would take a child out of the
    // program in one click: a grown-up agrees first.
    WebBrowser1->mayopenexternal = [](const QUrl &url) {
        return services().messageBox->show(QStringLiteral("Open %1 in your web browser?").arg(url.toDisplayString()),
                                           QString::fromLatin1(kShortTitle), MsgButtons::YesNo,
                                           MsgIcon::Question) == MsgResult::Yes;
    };
    // The view is added after the button at the same corner, so the button is raised to stay
    // clickable above it.
    Command1->raise();
    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    Timer1->onTimer = [this] { scrollcaption(); };
    Timer1->setEnabled(true);
}

void frmbrowserForm::onLoad()
{
    const shell::RunState &r = shell::run();
    const Form &menu = shell::window(shell::mainmenuwindow);
    moveTwips(r.winleft, r.wintop, menu.widthTwips(), menu.heightTwips());
    WebBrowser1->navigate(mediahostpath(sitestart()));
}

void frmbrowserForm::onResize()
{
    // The QPointer is null until createControls has added the view, so a resize before that is
    // skipped.
    if (WebBrowser1)
        WebBrowser1->moveTwips(WebBrowser1->leftTwips(), WebBrowser1->topTwips(), widthTwips() - 100,
                               heightTwips() - 400);
}

void frmbrowserForm::scrollcaption()
{
    QString text = caption();
    // Each check runs after the change: growth stops once adding a blank makes 176 characters, and
    // shrinking stops once removing one leaves 7.
    if (!shrinking_) {
        text += QLatin1Char(' ');
        shrinking_ = text.size() >= kLongestCaption;
    } else {
        text.remove(0, 1);
        shrinking_ = text.size() > kShortestCaption;
    }
    setCaption(text);
}

// The cancel flag is left alone, so the window always closes and the about window comes back.
void frmbrowserForm::onUnload(bool &) { shell::window(aboutwindow).show(); }

} // namespace dressing
