/*
 * Implements the about window, an ellipse-shaped box whose labels, buttons and hidden web view are
 * laid out in twips by createControls. onLoad fills in the texts and the shape, and centres the
 * window on its parent. The Help button toggles between the labels and the help page. OK returns
 * to the main menu, and another button opens the browser window. The system-information button
 * looks up a tool's location and starts it, showing a message when no tool can be started.
 */
#include "dressing/about/frmabout.h"

#include "dressing/about/aboutcontent.h"
#include "platform/core/launch.h"
#include "platform/core/messagebox.h"
#include "platform/core/services.h"
#include "platform/core/vb.h"
#include "platform/forms/controls.h"
#include "platform/forms/htmlview.h"
#include "shell/mediaroot.h"
#include "shell/modsecurity.h"
#include "shell/navigation.h"
#include "shell/picture.h"
#include "shell/versioninfo.h"

#include <QStringList>

namespace dressing {

using namespace platform;
using shell::WindowId;

namespace {

// The web page window, which About opens.
constexpr shell::WindowId browserwindow{"frmbrowser"};

constexpr std::uint32_t kButtonBack = 0x00FFC0FF;
// Cmdhelp's two places, in pixels: beside the labels, and above the page.
const QPoint kHelpHome(336, 200);
// Cmdhelp starts at the twips place set in createControls; onLoad and the help toggle move it
// between these two pixel places.
const QPoint kHelpOverPage(280, 40);

} // namespace

frmaboutForm::frmaboutForm() : ProgramWindow(windowid) {}

frmaboutForm::~frmaboutForm() = default;

// For example, major 2, minor 0 and revision 5 give "Version 2.0.5.", with a trailing dot.
QString frmaboutForm::versiontext(int major, int minor, int revision)
{
    return QStringLiteral("Version ") + vbStr(major) + QLatin1Char('.') + vbStr(minor) + QLatin1Char('.') +
           vbStr(revision) + QLatin1Char('.');
}

QString frmaboutForm::copyrighttext()
{
    return QStringList{QStringLiteral("Zorbelle is a trademark of Kestrune Learning."),
                       QStringLiteral("Copyright \u00a9 1999-2026 Kestrune Learning. All rights reserved."),
                       QStringLiteral("hello@kestrune.example"), QStringLiteral("Telephone: +44 1632 960 118"),
                       QStringLiteral("Schools: +44 1632 960 442")}
        .join(QChar(13));
}

// Sizes and places here are in twips, while the form itself uses pixel scale mode, so later moves
// such as kHelpHome are in pixels.
void frmaboutForm::createControls()
{
    setBackColor(0x00FFFFFF);
    setScaleMode(ScaleMode::Pixels);
    setMoveByBody(true);
    moveTwips(0, 0, 9450, 6375);

    WebBrowser1 = add<HtmlView>(QStringLiteral("WebBrowser1"));
    WebBrowser1->moveTwips(2520, 1920, 4575, 2655);
    WebBrowser1->hide();

    // Every button gets the same back colour and returns its pointer so its click handler can be
    // set.
    auto button = [this](const char *name, int left, int top, int width, int height, const char *caption) {
        CommandButton *b = add<CommandButton>(QString::fromLatin1(name));
        b->moveTwips(left, top, width, height);
        b->setCaption(QString::fromLatin1(caption));
        b->setBackColor(kButtonBack);
        return b;
    };
    Cmdhelp = button("Cmdhelp", 4200, 600, 1245, 345, "Help");
    Cmdhelp->onClick = [this] { helpClick(); };
    cmdSysInfo = button("cmdSysInfo", 1200, 3000, 1245, 345, "&System Info...");
    cmdSysInfo->onClick = [this] { sysinfoClick(); };
    Command1 = button("Command1", 3120, 3000, 1215, 375, "Go to kestrune");
    // Hides the about window before showing the browser window.
    Command1->onClick = [this] {
        hide();
        shell::window(browserwindow).show();
    };
    cmdOK = button("cmdOK", 6960, 3000, 1260, 345, "OK");
    cmdOK->setDefault(true);
    cmdOK->setCancel(true);
    cmdOK->onClick = [this] { okClick(); };

    auto label = [this](const char *name, int left, int top, int width, int height, std::uint32_t colour,
                        double size) {
        Label *l = add<Label>(QString::fromLatin1(name));
        l->moveTwips(left, top, width, height);
        l->setAlignment(Alignment::Center);
        l->setBackStyle(BackStyle::Transparent);
        l->setForeColor(colour);
        l->setFontName(QStringLiteral("Arial"));
        l->setFontSize(size);
        l->setFontBold(true);
        return l;
    };
    lblCopyright = label("lblCopyright", 1080, 4560, 7455, 1335, 0x0000FFFF, 11.25);
    lblVersion = label("lblVersion", 75, 3600, 9300, 555, 0x00FFFF00, 18);
    lblProductName = label("lblProductName", 135, 2160, 9285, 555, 0x00C0E0FF, 24);
    lblCompanyProduct = label("lblCompanyProduct", 120, 1080, 9240, 435, 0x000080FF, 21.75);
    // Only this label has a fixed caption; onLoad sets the other three.
    lblCompanyProduct->setCaption(QStringLiteral("Kestrune's"));
}

void frmaboutForm::onLoad()
{
    // Puts Cmdhelp back at its home place on every load.
    Cmdhelp->move(kHelpHome);
    setPicture(mediapicture(ellipsepicture()));
    // Clips the window to an ellipse inside 10..630 by 10..420 pixels, matching the ellipse
    // picture behind it.
    setRegion(QRegion(QRect(QPoint(10, 10), QPoint(630, 420)), QRegion::Ellipse));
    lblProductName->setCaption(versioninfo::productName());
    lblVersion->setCaption(versiontext(versioninfo::major, versioninfo::minor, versioninfo::revision));
    lblCopyright->setCaption(copyrighttext());
    setCaption(QStringLiteral("About ZORB"));
    // Integer centring: on an 800 by 600 parent a 630 by 425 window moves to (85, 87).
    if (QWidget *screen = parentWidget())
        move((screen->width() - width()) / 2, (screen->height() - height()) / 2);
}

void frmaboutForm::onActivate() { setTopmost(true); }

// Drops the elliptical region; onLoad sets it again on the next load.
void frmaboutForm::onUnload(bool &) { setRegion(QRegion()); }

void frmaboutForm::okClick()
{
    // OK closes this window and shows the main menu in its place.
    shell::comingback();
    unload();
    shell::window(shell::mainmenuwindow).show();
}

// The help page takes the middle of the ellipse; a second click brings
// the window's first look back.
void frmaboutForm::helpClick()
{
    // The caption holds the toggle's state: "Help" means the page is closed, and "Go Back" means
    // it is open.
    const bool opening = Cmdhelp->caption() == QLatin1String("Help");
    // The page is loaded only when opening; closing just hides the view.
    if (opening)
        WebBrowser1->navigate(mediahostpath(media::files::helpPage()));
    Cmdhelp->move(opening ? kHelpOverPage : kHelpHome);
    Cmdhelp->setCaption(QString::fromLatin1(opening ? "Go Back" : "Help"));
    // The other seven controls are hidden while the page shows and shown again when it closes.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdOK, cmdSysInfo, Command1, lblCopyright, lblVersion,
                                                        lblProductName, lblCompanyProduct})
        w->setVisible(!opening);
    WebBrowser1->setVisible(opening);
}

void frmaboutForm::sysinfoClick()
{
    // The window stops being topmost, so the started tool is not kept beneath it; onActivate makes
    // it topmost again when it is next activated.
    setTopmost(false);
    startsysinfo();
}

// The system information tool named by the store, started without a shell.
void frmaboutForm::startsysinfo()
{
    // Reads a text value from a key under the local machine hive.
    const auto value = [](const char *key, const char *name) {
        return registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(key), QLatin1String(name)));
    };
    const QString command = value("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    bool started = false;
    // A stored command is run as it stands. Failing that, the tool's folder is joined with its
    // program name, and the program is started, wrapped in quotes, only if the file exists there.
    if (!command.isEmpty()) {
        started = startprogram(command);
    } else if (const QString folder = value("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO");
               !folder.isEmpty()) {
        const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
        started = hostfileexists(program) && startprogram(QLatin1Char('"') + program + QLatin1Char('"'));
    }
    if (started)
        return;
    // When neither way starts a program, the message is shown only if a message box service is
    // installed; otherwise nothing is shown.
    if (MessageBoxService *box = services().messageBox)
        box->show(QString::fromLatin1(kNoSysInfo), QString::fromLatin1(kShortTitle), MsgButtons::Ok);
}

} // namespace dressing
