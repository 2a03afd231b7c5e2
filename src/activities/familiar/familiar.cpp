/*
 * Runs the Familiarise window. createItems lays out nine letter labels with their cards in a 3 x 3
 * grid, and createScrollBar adds a drawn arrow image and a thumb that turn six pages. A click on
 * the bar and a release of the dragged thumb both go through scrollposition. It converts the
 * scaled position to design twips, picks the page with pageat, moves the thumb to thumbleft and
 * refills the grid from itemletter. Clicks on items, the bar and the thumb first run mascotreset,
 * which cuts any prompt and brings the mascot back home.
 */
#include "activities/familiar/familiar.h"

#include "activities/familiar/familiarcontent.h"
#include "activities/frame/lettercard.h"
#include "activities/frame/windowcolours.h"
#include "mascot/agent.h"
#include "platform/forms/controls.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/medianames.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

// The arrow picture is 337 pixels wide stretched over 5055 twips, which is 15 twips per pixel.
constexpr int kScrollWidth = 5055;               // the scroll bar picture, design twips
constexpr int kThumbStep = 720;                  // between two pages' thumb places
constexpr int kFirstThumb = 2570;
// 2570 + 720 x 5 = 6170 is the thumb's place on page 5; thumbmove keeps the thumb between
// kFirstThumb and this.
constexpr int kLastThumb = kFirstThumb + kThumbStep * (FrmfamiliarForm::kPages - 1);
// Where the arrowheads end and begin on the scroll bar, design twips.
constexpr int kLeftArrowhead = 495;
constexpr int kRightArrowhead = 4575;

ActivityFrame familiarframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Familiarise");
    f.opener = shell::mainmenuwindow;
    f.playback = mascot::PlaybackKind::Pause;
    f.endCount = 10;
    f.speakingoffset = -50;
    // Over the bottom left item.
    f.home800 = {1359.5, 909.5, 7033, 823};
    f.home640 = {1050, 885, 5557.5, 832.5};
    f.animationAfterShow = QStringLiteral("shrink");
    f.idleAnimation = QStringLiteral("shrunkleft");
    f.navigation = activities::NavigationForm::Images;
    f.navControls = {NavControl::Back};
    f.navImageRects = {QRect(8040, 5160, 780, 780)};
    f.navImageToolTips = {QStringLiteral("back")};
    return f;
}

// The red double-headed arrow the scroll bar shows, 337 x 53 pixels.
QPixmap arrowpicture()
{
    QPixmap p(337, 53);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::red);
    g.drawPolygon(QPolygon({QPoint(0, 26), QPoint(34, 0), QPoint(34, 16), QPoint(302, 16), QPoint(302, 0),
                            QPoint(336, 26), QPoint(302, 52), QPoint(302, 36), QPoint(34, 36), QPoint(34, 52)}));
    return p;
}

// The thumb: a small dark blue bar, 29 x 10 pixels.
QPixmap thumbpicture()
{
    // 29 x 10 pixels are stretched to 435 x 150 twips, the same 15 twips per pixel as the arrow.
    QPixmap p(29, 10);
    p.fill(QColor(0, 0, 128));
    return p;
}

int rounded(double v) { return roundHalfEven(v); }

} // namespace

FrmfamiliarForm &familiar() { return static_cast<FrmfamiliarForm &>(shell::window(FrmfamiliarForm::windowid)); }

FrmfamiliarForm::FrmfamiliarForm() : ActivityWindow(windowid, familiarframe())
{
    // While the mascot speaks it stands over item 6: its letter and card hide.
    auto showitem6 = [this](bool on) {
        // The size and null checks let the prompts call this before createItems has filled the
        // vectors, or after the controls are gone.
        if (labels_.size() > 6 && labels_[6] && images_[6]) {
            labels_[6]->setVisible(on);
            images_[6]->setVisible(on);
        }
    };
    prompts().hidePicture = [showitem6] { showitem6(false); };
    prompts().showPicture = [showitem6] { showitem6(true); };
}

// ---- Pages

int FrmfamiliarForm::pageat(int b, int page)
{
    // A click on an arrowhead steps one page, held within 0..5; between the arrowheads, the bar is
    // split into zones.
    if (b >= kRightArrowhead)
        return std::min(page + 1, kPages - 1);
    if (b <= kLeftArrowhead) // or left of the picture
        return std::max(page - 1, 0);
    // Pages 1 to 5 each own one step of the bar from 1251 on; page 0 the
    // stretch before.
    constexpr int kSecondZone = 1251;
    if (b < kSecondZone)
        return 0;
    // Example: b = 2000 gives (2000 - 1251) / 720 + 1 = 2, the page "S-Z"; b = 4574 gives 4 + 1 =
    // 5.
    return std::min((b - kSecondZone) / kThumbStep + 1, kPages - 1);
}

int FrmfamiliarForm::thumbleft(int page) { return kFirstThumb + kThumbStep * page; }

int FrmfamiliarForm::itemletter(int page, int item)
{
    // Pages 0..2 show capitals and pages 3..5 small letters, nine per page. Example: page 2 starts
    // at 65 + 18 = 83 ("S"), so item 8 would be 91, past "Z", and is hidden; page 5 hides its item
    // 8 the same way.
    const int first = (page < 3 ? 65 : 97) + 9 * (page % 3);
    const int code = first + item;
    const int last = page < 3 ? 90 : 122;
    return item >= 0 && item < kItems && code <= last ? code : 0;
}

std::uint32_t FrmfamiliarForm::itemcolour(int item)
{
    static const std::uint32_t colours[] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF00FF};
    // There are five colours for nine items, so items 5 to 8 repeat the colours of items 0 to 3.
    return colours[item % 5];
}

// ---- Design

void FrmfamiliarForm::createActivityControls()
{
    moveTwips(165, 450, 9480, 6375);
    setIcon(mascot::icon());
    createItems();
    createScrollBar();
}

void FrmfamiliarForm::createItems()
{
    labels_.clear();
    images_.clear();
    for (int i = 0; i < kItems; ++i) {
        // Items run left to right, then top to bottom, so item 6 is column 0 of row 2, the bottom
        // left place the mascot's home is set over.
        const int c = i % 3, r = i / 3;
        // Label1 and Image1 are indexed control arrays, with index i.
        auto *label = add<Label>(QStringLiteral("Label1"), i);
        label->moveTwips(360 + 3120 * c, 600 + 1560 * r, 855, 855);
        label->setBackColor(activities::kWindowBlue);
        label->setBackStyle(BackStyle::Transparent);
        label->setBorderStyle(BorderStyle::FixedSingle);
        label->setAlignment(Alignment::Center);
        label->setForeColor(itemcolour(i));
        label->onClick = [this, i] { playitem(i); };
        // The letter under the mouse gets its coloured background, for good.
        label->onMouseMove = [label](int, int, double, double) { label->setBackStyle(BackStyle::Opaque); };
        labels_.append(label);

        auto *image = add<Image>(QStringLiteral("Image1"), i);
        image->moveTwips(1440 + 3120 * c, 480 + 1560 * r, 1440, 1095);
        image->setStretch(true);
        image->setBorderStyle(BorderStyle::FixedSingle);
        image->onClick = [this, i] { playitem(i); };
        images_.append(image);
    }
}

void FrmfamiliarForm::createScrollBar()
{
    Imgscroll = add<Image>(QStringLiteral("Imgscroll"));
    Imgscroll->moveTwips(2040, 5160, kScrollWidth, 795);
    Imgscroll->setStretch(true);
    Imgscroll->setPicture(arrowpicture());
    Imgscroll->onMouseDown = [this](int, int, double x, double) {
        mascotreset();
        // x arrives in the scaled window's units; scrollposition divides it by mywid.
        scrollclick = rounded(x);
        scrollposition();
    };

    Imgmid = add<Image>(QStringLiteral("Imgmid"));
    Imgmid->moveTwips(kFirstThumb, 5470, 435, 150);
    Imgmid->setStretch(true);
    Imgmid->setPicture(thumbpicture());
    Imgmid->onMouseDown = [this](int, int, double x, double) { thumbdown(x); };
    Imgmid->onMouseMove = [this](int, int, double x, double) { thumbmove(x); };
    Imgmid->onMouseUp = [this](int, int, double x, double) { thumbup(x); };
}

// ---- Loading

void FrmfamiliarForm::setletterfonts(double)
{
    for (Label *label : labels_)
        shell::setletterfont(*label, 32);
}

void FrmfamiliarForm::dealfirstquestion()
{
    scrollpage = 0;
    thumbheld = false;
    fillitems();
}

void FrmfamiliarForm::onactivated()
{
    if (shell::run().mystandardtaskbar == vbFalse)
        Imgscroll->setBorderStyle(BorderStyle::FixedSingle);
}

HomeSpot FrmfamiliarForm::homeconstants(bool screen800) const
{
    HomeSpot k = ActivityWindow::homeconstants(screen800);
    // At exactly the reference width beside a standard taskbar the mascot
    // stands a little further right: L + 615 (L + 285) instead of L + 450 (L + 165).
    const int reference = screen800 ? 12000 : 9600;
    // At exactly the reference width, homespot's width x a / reference reduces to a, so setting b
    // to a - 615 puts the mascot at L + 615 whatever a is.
    if (widthTwips() == reference && shell::run().mystandardtaskbar != vbFalse)
        k.b = k.a - (screen800 ? 615 : 285);
    return k;
}

// ---- Turning pages

void FrmfamiliarForm::scrollposition()
{
    const double mywid = shell::run().mywid;
    // Example at mywid 1.25: a click 2500 twips into the bar gives b = 2000, which is page 2, and
    // the thumb goes to (2570 + 1440) x 1.25 = 5012.5.
    const int b = rounded(scrollclick / mywid);
    scrollpage = pageat(b, scrollpage);
    Imgmid->setLeftTwips(thumbleft(scrollpage) * mywid);
    fillitems();
}

void FrmfamiliarForm::fillitems()
{
    for (int i = 0; i < kItems; ++i) {
        const int code = itemletter(scrollpage, i);
        // An item past the page's last letter is hidden together with its card; the others get a
        // new caption and card.
        labels_[i]->setVisible(code != 0);
        images_[i]->setVisible(code != 0);
        if (code == 0)
            continue;
        labels_[i]->setCaption(QString(QChar(code)));
        images_[i]->setPicture(activities::lettercard(code));
    }
}

void FrmfamiliarForm::thumbdown(double x)
{
    mascotreset();
    thumbheld = true;
    // Keeps the grab point's offset inside the thumb, so a drag moves the thumb by the mouse's
    // travel.
    thumbgrab = rounded(x);
}

void FrmfamiliarForm::thumbmove(double x)
{
    if (!thumbheld)
        return;
    const double mywid = shell::run().mywid;
    const int a = rounded((Imgmid->leftTwips() + x - thumbgrab) / mywid);
    // A move that would leave kFirstThumb..kLastThumb is dropped, not clamped, so the thumb stays
    // where it last was.
    if (a >= kFirstThumb && a <= kLastThumb)
        Imgmid->setLeftTwips(a * mywid);
}

void FrmfamiliarForm::thumbup(double x)
{
    thumbheld = false;
    // The release point becomes a click position on the bar, so the page is chosen by where the
    // mouse was let go, and scrollposition then snaps the thumb to that page's place.
    scrollclick = rounded(Imgmid->leftTwips() + x - Imgscroll->leftTwips());
    scrollposition();
}

// ---- Letters

void FrmfamiliarForm::playitem(int item)
{
    mascotreset();
    // A card click plays the same letter, because both the card and the label read the label's
    // caption.
    const int code = labels_[item]->caption().at(0).unicode();
    playrecording(media::letterRecording(code));
}

// A click anywhere the child plays cuts a running prompt short: the mascot
// is back at home, shown, and the letter under it visible again.
void FrmfamiliarForm::mascotreset()
{
    AgentService &agent = mascot::agent();
    agent.stop();
    agent.hide(true);
    prompts().endpause();
    // Item 6 has a letter on every page (at most 89 "Y" or 121 "y"), so showing it here matches
    // what fillitems does.
    labels_[6]->show();
    images_[6]->show();
    playnothing();
    standathome();
    agent.show(true);
}

// ---- Help

void FrmfamiliarForm::familiarhelp() { prompts().say(familiarhelpprompt()); }

} // namespace activities
