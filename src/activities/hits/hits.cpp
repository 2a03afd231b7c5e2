/*
 * Runs the score window: big labels show the shared tries and hits counters and a success rate,
 * one clears them and one leaves for the hub or the main menu. Its frame is light, with no help,
 * no navigation controls and the mascot hidden. Loading builds the labels, sizes their fonts, then
 * fills them from the run state.
 */
#include "activities/hits/hits.h"

#include "activities/frame/windowcolours.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <algorithm>
#include <cmath>

namespace activities {

using namespace platform;

namespace {

ActivityFrame hitsframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Score");
    f.opener = shell::hubwindow;
    f.lightunload = true;
    f.hasHelp = false;
    f.hasGotolisten = false;
    f.mascotOnActivate = ActivityFrame::MascotOnActivate::Hide;
    f.navigation = activities::NavigationForm::None;
    f.imgbottomName = QStringLiteral("imgbottom");
    return f;
}

} // namespace

frmhitsForm &frmhits() { return static_cast<frmhitsForm &>(shell::window(frmhitsForm::windowid)); }

frmhitsForm::frmhitsForm() : ActivityWindow(windowid, hitsframe()) {}

// Six decimals, trailing zeros and a bare point trimmed, a leading zero before the point dropped,
// and a space standing for a plus sign: 33.3 gives " 33.3", 0.5 gives " .5" and 0 gives " 0".
QString frmhitsForm::numbertext(double value)
{
    QString digits = QString::number(std::fabs(value), 'f', 6);
    // Trimming stops once the point is gone, so zeros before it stay: "100.000000" becomes "100",
    // not "1".
    while (digits.contains(QLatin1Char('.')) && (digits.endsWith(QLatin1Char('0')) || digits.endsWith(QLatin1Char('.'))))
        digits.chop(1);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

// Every hit was a try: with fewer tries counted than hits (a counter
// cleared between the two), the hits stand for the tries, so the rate
// never divides by zero nor passes 100.
QString frmhitsForm::rateline(int tries, int hits)
{
    if (hits >= 1) {
        const int divisor = std::max(tries, hits);
        // Truncated to one decimal: 1 hit in 3 tries is 333.3 per thousand, floored to 333, so
        // 33.3.
        const double rate = std::floor(double(hits) / divisor * 1000) / 10;
        return QStringLiteral("Success Rate = ") + numbertext(rate) + QStringLiteral("%");
    }
    if (tries >= 1)
        return QStringLiteral("No Success");
    return QStringLiteral("Success rate is yet to be discovered");
}

void frmhitsForm::createActivityControls()
{
    moveTwips(60, 345, 8880, 6375);
    setBackColor(activities::kWindowBlue);
    // One big bold centred label at a design place in twips, with autosize on; all five share the
    // window's blue and font.
    auto label = [this](const char *name, int l, int t, int w, const char *caption, std::uint32_t colour) {
        auto *c = add<Label>(QLatin1String(name));
        c->moveTwips(l, t, w, 720);
        c->setCaption(QLatin1String(caption));
        c->setAlignment(Alignment::Center);
        c->setAutoSize(true);
        c->setBackStyle(BackStyle::Transparent);
        c->setBackColor(activities::kWindowBlue);
        c->setForeColor(colour);
        c->setFontName(QStringLiteral("MS Sans Serif"));
        c->setFontSize(29.25);
        c->setFontBold(true);
        c->setMouseTracking(true);
        // Once passed over, a label keeps its box and border.
        c->onMouseMove = [c](int, int, double, double) {
            c->setBackStyle(BackStyle::Opaque);
            c->setBorderStyle(BorderStyle::FixedSingle);
        };
        return c;
    };
    Label1 = label("Label1", 3915, 360, 1515, "Tries", 0x0080FFFF);
    Label2 = label("Label2", 4050, 1560, 1275, "Hits ", 0x00FF0000);
    Label3 = label("Label3", 2790, 2760, 3735, "Success rate", 0x000000C0);
    Label4 = label("Label4", 2145, 3960, 5085, "Click here to clear", 0x000040C0);
    Label5 = label("Label5", 2070, 5160, 5235, "Click here to return", 0x00008000);
    Label5->setToolTipText(QStringLiteral("Right click to start"));
    // Clearing takes a click; returning uses mouse-down so that the pressed button picks the way
    // out.
    Label4->onClick = [this] { clearcounters(); };
    Label5->onMouseDown = [this](int button, int, double, double) { returnMouseDown(button); };
}

void frmhitsForm::setletterfonts(double)
{
    // The given scale is not used; letterscale() is read from the run state instead.
    const shell::RunState &r = shell::run();
    // Fonts change only when the window is stretched or full screen; otherwise the design sizes
    // stay.
    if (r.mywid != 1.0f || r.myhi != 1.0f || r.myscreen) {
        // The width's factor unless the taskbar lies along the top or the
        // bottom (full screen has no taskbar at all).
        const double s = r.letterscale();
        const bool side = r.myrelativeposition == QLatin1String("left") ||
                          r.myrelativeposition == QLatin1String("right");
        for (Label *l : {Label1.data(), Label2.data(), Label4.data(), Label5.data()})
            l->setFontSize(30 * s);
        const double b = r.myscreen ? 9600 : 6500;
        // With the taskbar on a side, the rate label's size comes from the window's width against
        // a fixed base rather than from the letter scale.
        Label3->setFontSize(side ? b / widthTwips() * 30 : 30 * s);
    }
    // The font name is set whether or not the sizes changed.
    for (Label *l : {Label1.data(), Label2.data(), Label3.data(), Label4.data(), Label5.data()})
        l->setFontName(QStringLiteral("VICTORIAN"));
}

void frmhitsForm::dealfirstquestion() { showcounters(); }

void frmhitsForm::showcounters()
{
    const shell::RunState &r = shell::run();
    // Read afresh from the shared run state each time the labels are filled.
    Label1->setCaption(QStringLiteral("Tries = ") + numbertext(r.triescount));
    Label2->setCaption(QStringLiteral("Hits = ") + numbertext(r.hitscount));
    Label3->setCaption(rateline(r.triescount, r.hitscount));
}

void frmhitsForm::clearcounters()
{
    // Zeroed in the run state itself, not only on screen, then shown again.
    shell::run().triescount = 0;
    shell::run().hitscount = 0;
    showcounters();
}

// Left: back to the hub; any other button: to the main menu. The main
// menu's music comes back either way.
void frmhitsForm::returnMouseDown(int button)
{
    shell::comingback();
    if (button == vbLeftButton)
        goback();
    else
        gotostart();
}

} // namespace activities
