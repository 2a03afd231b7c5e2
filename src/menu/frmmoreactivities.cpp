/*
 * The More Activities hub: a window of pictures and labels, each tied to a hub entry. A left
 * mouse-down leaves for the window the window table lists for that entry; any other button has the
 * mascot describe it. Loading sizes the window to the main menu, rescales fonts, deals random
 * letters onto the card entries and resets the animation state. Activation stops the menu music
 * and works out the mascot's home spot in pixels. Four timers animate the score, the sentence
 * words and the two moving letter entries from one shared palette index.
 */
#include "activities/frame/framecontent.h"
#include "mascot/agent.h"
#include "menu/frmmoreactivities.h"

#include "activities/frame/alpha.h"
#include "activities/frame/lettermedia.h"
#include "platform/core/services.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "platform/media/mediaplayer.h"
#include "shell/geometry.h"
#include "shell/medianames.h"
#include "shell/navigation.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"

#include <QPainter>

#include <functional>
#include <stdexcept>

#include <cmath>

namespace menu {

using namespace platform;
using shell::run;
using shell::WindowId;

namespace {

// In place of a missing entry picture: a coloured tile with a sign drawn on it.
QPixmap signtile(QColor colour, const QString &sign)
{
    // A 64 x 64 tile filled with the colour, with the sign drawn centred in bold white 28-pixel
    // type.
    QPixmap p(64, 64);
    p.fill(colour);
    QPainter painter(&p);
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setPixelSize(28);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, sign);
    return p;
}

// Letter names ignore case here: a small letter shows its capital's card.
QPixmap lettercard(const QString &letter)
{
    // An empty string falls back to 'A'; otherwise the first character is uppercased, so "b" shows
    // the card for 'B'.
    return activities::lettercard(letter.isEmpty() ? 'A' : letter.at(0).toUpper().unicode());
}

} // namespace

FrmmoreactivitiesForm::FrmmoreactivitiesForm()
    : ProgramWindow(windowid), prompts_(*this, mascot::PlaybackKind::Counting)
{
    // Counting kind: the recording starts on the 16th free tick, and then the mascot walks back to
    // its home spot.
    prompts_.afterRecording = [this] { walkhome(); };
}

FrmmoreactivitiesForm::~FrmmoreactivitiesForm() = default;

FrmmoreactivitiesForm &frmmoreactivities()
{
    // Relies on the window table's hub window being this form's type; the cast does not check it.
    return static_cast<FrmmoreactivitiesForm &>(shell::window(shell::hubwindow));
}

WindowId FrmmoreactivitiesForm::entrywindow(HubEntry entry)
{
    const shell::WindowRow *row = shell::hubentryrow(entry);
    // Every entry that leaves for a window needs a row; a missing row is a logic error, not an
    // ignored click.
    if (!row)
        throw std::logic_error("a hub entry without its row in the window table");
    return row->id;
}

// ---- Design

template <class T>
T *FrmmoreactivitiesForm::entry(const QString &name, HubEntry e, int index, QWidget *container)
{
    T *c = add<T>(name, index, container);
    c->setMousePointer(MousePointer::Custom);
    c->setMouseIcon(mascot::icon());
    // The control itself is passed along so leftclick can tell the two letter captions apart from
    // their pictures.
    c->onMouseDown = [this, e, c](int button, int, double, double) { entrydown(e, button, c); };
    return c;
}

void FrmmoreactivitiesForm::createControls()
{
    setCaption(QStringLiteral("  More Activities"));
    setCaptionBar(true);
    // Design position and size in twips; onLoad later resizes the window to the main menu.
    moveTwips(60, 345, 9480, 6375);
    setIcon(mascot::icon());
    prompts_.createTimer();
    createEntries();
    createOwnPictures();

    // Thin stretched images along the left, right and bottom edges; they are not entries, so
    // clicks on them do nothing.
    auto strip = [this](const char *name, int l, int t, int w, int h) {
        auto *img = add<Image>(QLatin1String(name));
        img->moveTwips(l, t, w, h);
        img->setStretch(true);
        return img;
    };
    Imgleft = strip("Imgleft", 0, 0, 135, 6375);
    Imgright = strip("Imgright", 9360, 0, 135, 6375);
    Imgbottom = strip("Imgbottom", 0, 6285, 9495, 135);

    auto timer = [this](const char *name, int ms, std::function<void()> tick) {
        auto *t = add<Timer>(QLatin1String(name));
        t->setInterval(ms);
        t->onTimer = std::move(tick);
        return t;
    };
    // Intervals are in milliseconds: the score steps about every 3 s, the sentence every 20 ms,
    // the two letter entries every 780 and 500 ms.
    Tmrscore = timer("Tmrscore", 2915, [this] { scoreTick(); });
    Tmrsentence = timer("Tmrsentence", 20, [this] { sentenceTick(); });
    Tmrpictoletter = timer("Tmrpictoletter", 780, [this] { pictoletterTick(); });
    Tmrlettermove = timer("Tmrlettermove", 500, [this] { lettermoveTick(); });
}

void FrmmoreactivitiesForm::createEntries()
{
    auto letterlabel = [this](const char *name, HubEntry e, int l, int t, std::uint32_t colour) {
        auto *label = entry<Label>(QLatin1String(name), e);
        label->moveTwips(l, t, 225, 810);
        label->setAlignment(Alignment::Center);
        label->setAutoSize(true);
        label->setBackStyle(BackStyle::Transparent);
        label->setForeColor(colour);
        label->setFontSize(26.25);
        label->setFontBold(true);
        return label;
    };
    // The picture box only holds the card; the inner stretched image is the entry that takes the
    // mouse, and it is written back through `inner`.
    auto cardbox = [this](const char *box, const char *image, HubEntry e, int l, int t, QPointer<Image> &inner) {
        auto *picture = add<PictureBox>(QLatin1String(box));
        picture->moveTwips(l, t, 948, 735);
        inner = entry<Image>(QLatin1String(image), e, -1, picture);
        inner->moveTwips(0, 0, 948, 735);
        inner->setStretch(true);
        return picture;
    };
    Picletpic = cardbox("Picletpic", "Imgletpic", HubEntry::Letpic, 2000, 300, Imgletpic);
    Picletpic->setBorderStyle(BorderStyle::None);
    Lblletpic = letterlabel("Lblletpic", HubEntry::Letpic, 360, 360, 0x000080FF);
    Picpictoletter = cardbox("Picpictoletter", "Imgpictoletter", HubEntry::Pictoletter, 6900, 720, Imgpictoletter);
    Lblpictoletter = letterlabel("Lblpictoletter", HubEntry::Pictoletter, 8640, 735, 0x0000FFFF);

    // The three Imgcommon images share one name as a control array (index i) and all belong to the
    // Common entry.
    const QPoint commonAt[3] = {{720, 1320}, {1920, 1680}, {720, 1920}};
    for (int i = 0; i < 3; ++i) {
        Imgcommon[i] = entry<Image>(QStringLiteral("Imgcommon"), HubEntry::Common, i);
        Imgcommon[i]->moveTwips(commonAt[i].x(), commonAt[i].y(), 615, 495);
        Imgcommon[i]->setStretch(true);
        Imgcommon[i]->setBorderStyle(BorderStyle::FixedSingle);
    }

    Lblscore = entry<Label>(QStringLiteral("Lblscore"), HubEntry::Score);
    Lblscore->moveTwips(2640, 5280, 915, 660);
    Lblscore->setCaption(QStringLiteral("Score"));
    Lblscore->setAlignment(Alignment::Center);
    Lblscore->setAutoSize(true);
    Lblscore->setBackStyle(BackStyle::Transparent);
    Lblscore->setForeColor(0x0000FF00);
    Lblscore->setFontSize(21.75);
    Lblscore->setFontBold(true);

    // All three sentence words sit on one line at top 2880 and belong to the Sentence entry.
    auto word = [this](const char *name, const char *caption, int l, int w, std::uint32_t colour) {
        auto *label = entry<Label>(QLatin1String(name), HubEntry::Sentence);
        label->moveTwips(l, 2880, w, 480);
        label->setCaption(QLatin1String(caption));
        label->setAlignment(Alignment::Center);
        label->setAutoSize(true);
        label->setBackStyle(BackStyle::Transparent);
        label->setForeColor(colour);
        label->setFontSize(15.75);
        return label;
    };
    Lblsentence1 = word("Lblsentence1", "Build", 3690, 555, 0x000080FF);
    Lblsentence2 = word("Lblsentence2", "a", 4440, 120, 0x00FF00FF);
    Lblsentence3 = word("Lblsentence3", "Sentence", 4680, 945, 0x000000FF);
}

void FrmmoreactivitiesForm::createOwnPictures()
{
    auto picture = [this](const char *name, HubEntry e, QRect r, bool border, QColor colour, const char *sign) {
        auto *img = entry<Image>(QLatin1String(name), e);
        img->moveTwips(r.x(), r.y(), r.width(), r.height());
        img->setStretch(true);
        if (border)
            img->setBorderStyle(BorderStyle::FixedSingle);
        const QPixmap own = activities::treepicture(menu::hubpicture(e).path);
        // The entry's own picture comes from the media tree; a null pixmap means the file is
        // missing, so the coloured sign tile stands in.
        img->setPicture(own.isNull() ? signtile(colour, QLatin1String(sign)) : own);
        return img;
    };
    imgkey = picture("imgkey", HubEntry::Key, {6120, 2040, 1320, 495}, false, QColor(60, 60, 160), "abc");
    Imgcopy = picture("Imgcopy", HubEntry::Copy, {4320, 600, 975, 1215}, false, QColor(20, 80, 40), "A");
    Imgcatch = picture("Imgcatch", HubEntry::Catch, {5160, 3720, 855, 855}, false, QColor(200, 120, 0), "C");
    Imglisten = picture("Imglisten", HubEntry::Listen, {6720, 3600, 660, 1140}, true, QColor(160, 40, 160), "?");
    Imgsettings = picture("Imgsettings", HubEntry::Settings, {3960, 5160, 735, 735}, true, QColor(90, 90, 90), "*");
    Imgback = picture("Imgback", HubEntry::Back, {8280, 5160, 780, 780}, true, QColor(200, 30, 30), "<");
    Imgback->setToolTipText(QStringLiteral("back"));
}

// ---- Loading

void FrmmoreactivitiesForm::onLoad()
{
    // Set first so the mascot router finds this window in front.
    myfocus = vbTrue;
    titlebar_.GradientForm(this);
    const Form &menu = shell::window(shell::mainmenuwindow);
    // Takes the main menu's size at the run's saved window position.
    moveTwips(run().winleft, run().wintop, menu.widthTwips(), menu.heightTwips());
    // Rescales when either factor differs from 1 or the run's screen flag is set.
    if (run().mywid != 1.0f || run().myhi != 1.0f || run().myscreen)
        shell::rescalecontrols(*this, run().mywid, run().myhi);

    const bool acrossbottom =
        run().myrelativeposition == QLatin1String("top") || run().myrelativeposition == QLatin1String("bottom");
    // Letter and sentence fonts follow the height factor when the window sits above or below, else
    // the width factor; e.g. "left" with mywid 1.5 gives the letter labels 26 * 1.5 = 39 points.
    const double f = acrossbottom ? run().myhi : run().mywid;
    for (Label *l : {Lblletpic.data(), Lblpictoletter.data()})
        l->setFontSize(26 * f);
    for (Label *l : {Lblsentence1.data(), Lblsentence2.data(), Lblsentence3.data()})
        l->setFontSize(16 * f);
    // The score font always follows the height factor: myhi 1.2 gives 22 * 1.2 = 26.4 points.
    Lblscore->setFontSize(22 * double(run().myhi));
    for (Label *l : {Lblscore.data(), Lblsentence1.data(), Lblsentence2.data(), Lblsentence3.data(),
                     Lblpictoletter.data(), Lblletpic.data()})
        l->setFontName(QStringLiteral("VICTORIAN"));

    dealletters();
    // Set to 9 so the first nextcolour call gives 10, the start of its 10..15 cycle.
    hubcolour_ = 9;
    scorecount_ = 0;
    sentenceapart_ = false;
    sentencestep_ = 0;
    shell::copybackground(menu, *this);
}

// Two random capitals for the matching entries, three random letters of
// the 52 for the common letter's pictures (a small letter shows its
// capital's card).
void FrmmoreactivitiesForm::dealletters()
{
    alpha sequencer;
    sequencer.setMode(2);
    sequencer.setCurrentletter(QStringLiteral("A"));
    // Each letter goes to both the card and its caption, so a caption always names the card under
    // it.
    const QString l1 = sequencer.newletter();
    Imgpictoletter->setPicture(lettercard(l1));
    Lblpictoletter->setCaption(l1);
    const QString l2 = sequencer.newletter();
    Imgletpic->setPicture(lettercard(l2));
    Lblletpic->setCaption(l2);
    sequencer.setMode(3);
    for (auto &img : Imgcommon)
        img->setPicture(lettercard(sequencer.newletter()));
}

// ---- Activation

void FrmmoreactivitiesForm::onActivate()
{
    // A minimised or maximised window is not moved.
    if (windowStateVb() == FormWindowState::Normal)
        moveTwips(run().winleft, run().wintop);
    myfocus = vbTrue;
    run().heard = vbTrue;
    // The menu's music timer and player are stopped while the hub is in front, so the background
    // music does not restart over the prompts.
    if (run().Tmrmusic)
        run().Tmrmusic->setEnabled(false);
    if (MediaPlayer *player = services().mediaPlayer)
        player->Stop();
    // Twips to pixels at 15 twips per pixel, scaled; e.g. left 60 with mywid 1.0 gives (60 + 675)
    // / 15 = 49 pixels.
    homex_ = int(std::lround((leftTwips() + 675) * double(run().mywid) / 15));
    homey_ = int(std::lround((topTwips() + 3870) * double(run().myhi) / 15));
    AgentService &agent = mascot::agent();
    agent.setLeft(homex_);
    agent.setTop(homey_);
}

void FrmmoreactivitiesForm::onDeactivate()
{
    // Playing the silent sound cuts off any recording before the mascot is stopped.
    playrecording(media::files::nothing());
    mascot::agent().stop();
}

void FrmmoreactivitiesForm::onResize() { shell::resizeclamp(*this); }

void FrmmoreactivitiesForm::onUnload(bool &)
{
    // Cleared before the main menu shows, so the router no longer finds this window in front.
    myfocus = vbFalse;
    titlebar_.GradientReleaseForm();
    shell::window(shell::mainmenuwindow).show();
}

// ---- The mascot

bool FrmmoreactivitiesForm::mascotathome() const
{
    const AgentService &agent = mascot::agent();
    // Exact pixel match only: a dragged mascot, or an absent one standing far off screen, is never
    // home.
    return agent.visible() && agent.left() == homex_ && agent.top() == homey_;
}

void FrmmoreactivitiesForm::walkhome()
{
    mascot::agent().moveTo(homex_, homey_);
}

void FrmmoreactivitiesForm::moreactivitieshelp()
{
    const content::Prompt help = menu::hubhelpprompt();
    // Away from home the recording alone plays, with no animation or synthetic speech, in either
    // voice mode.
    if (!mascotathome()) {
        playrecording(media::promptRecording(help.stem));
        return;
    }
    prompts_.say(help);
}

void FrmmoreactivitiesForm::gotolisten()
{
    prompts_.say(activities::gotolistenprompt());
    // With the synthetic voice the mascot walks home now; in human-voice mode the counting kind's
    // afterRecording walks it home once the recording has started.
    if (mascot::syntheticvoice())
        walkhome();
}

// ---- The entries

void FrmmoreactivitiesForm::entrydown(HubEntry entry, int button, Control *control)
{
    // Any button other than the left one describes the entry instead of opening it.
    if (button == vbLeftButton)
        leftclick(entry, control);
    else
        describe(entry);
}

void FrmmoreactivitiesForm::describe(HubEntry entry)
{
    const content::Prompt prompt = menu::hubentryprompt(entry);
    if (mascotathome())
        prompts_.say(prompt);
    else
        playrecording(media::promptRecording(prompt.stem));
}

void FrmmoreactivitiesForm::leftclick(HubEntry entry, Control *control)
{
    AgentService &agent = mascot::agent();
    // Back has no window row: it goes through comingback and unloads, and onUnload shows the main
    // menu.
    if (entry == HubEntry::Back) {
        shell::comingback();
        unload();
        return;
    }
    const WindowId id = entrywindow(entry);
    if (entry == HubEntry::Listen) {
        setMousePointer(MousePointer::Default);
        // Hidden at once and before the window shows, not after: its
        // activation shows the mascot again, the toy of that window.
        agent.stop();
        agent.hide(true);
    }
    // The mascot is let go before the window opens, not after: what the
    // window asks of it as it comes to the front (a welcome, a shrink, a
    // hide) then runs whole.
    const bool lettercaption = control == Lblletpic || control == Lblpictoletter;
    // Letter captions and Listen skip this stop; Listen was already stopped and hidden above.
    if (!lettercaption && entry != HubEntry::Listen)
        agent.stop();
    shell::leavefor(*this, id);
}

// ---- The moving entries

void FrmmoreactivitiesForm::nextcolour() { hubcolour_ = hubcolour_ >= 15 ? 10 : hubcolour_ + 1; }

void FrmmoreactivitiesForm::lettermoveTick()
{
    const double w = run().mywid;
    Lblletpic->setLeftTwips(Lblletpic->leftTwips() + 300 * w);
    // With w = 1 the label steps 360, 660, 960, 1260, 1560; past 1300 it returns to 360 in the
    // current colour.
    if (Lblletpic->leftTwips() > 1300 * w) {
        Lblletpic->setLeftTwips(360 * w);
        Lblletpic->setForeColor(toVbColor(paletteColour(hubcolour_)));
    }
    // The colour index advances on every tick, so resets pick up different colours.
    nextcolour();
}

void FrmmoreactivitiesForm::pictoletterTick()
{
    const double w = run().mywid;
    Picpictoletter->setLeftTwips(Picpictoletter->leftTwips() + 300 * w);
    // With w = 1: 6900, 7200, 7500, 7800, 8100, 8400, and past 8200 it returns to 6900. This timer
    // reads the shared colour but does not advance it.
    if (Picpictoletter->leftTwips() > 8200 * w) {
        Picpictoletter->setLeftTwips(6900 * w);
        Lblpictoletter->setForeColor(toVbColor(paletteColour(hubcolour_)));
    }
}

void FrmmoreactivitiesForm::scoreTick()
{
    // Counts up without a limit; the caption shows the bare number.
    ++scorecount_;
    Lblscore->setCaption(QString::number(scorecount_));
    Lblscore->setForeColor(toVbColor(paletteColour(hubcolour_)));
}

// "Build", "a", "Sentence" blink in turn, then all three show while the
// two outer words swing across each other.
void FrmmoreactivitiesForm::sentenceTick()
{
    // Steps 1..60 and wraps: 1-9 shows "Build" only, 10-19 "a", 20-29 "Sentence", and 30-60 all
    // three.
    sentencestep_ = sentencestep_ >= 60 ? 1 : sentencestep_ + 1;
    const int s = sentencestep_;
    Lblsentence1->setVisible(s < 10 || s >= 30);
    Lblsentence2->setVisible((s >= 10 && s < 20) || s >= 30);
    Lblsentence3->setVisible((s >= 20 && s < 30) || s >= 30);

    const double step = 50 * double(run().mywid);
    const double edge = 400 * double(run().mywid);
    // While apart the outer words close in until "Sentence" passes the edge, and all three are
    // then recoloured. Otherwise they spread until "Build" passes the edge. At w = 1 that is 50
    // twips every 20 ms.
    if (sentenceapart_) {
        Lblsentence1->setLeftTwips(Lblsentence1->leftTwips() + step);
        Lblsentence3->setLeftTwips(Lblsentence3->leftTwips() - step);
        if (Lblsentence3->leftTwips() < edge) {
            sentenceapart_ = false;
            const std::uint32_t colour = toVbColor(paletteColour(hubcolour_));
            for (Label *l : {Lblsentence1.data(), Lblsentence2.data(), Lblsentence3.data()})
                l->setForeColor(colour);
        }
    } else {
        Lblsentence1->setLeftTwips(Lblsentence1->leftTwips() - step);
        Lblsentence3->setLeftTwips(Lblsentence3->leftTwips() + step);
        if (Lblsentence1->leftTwips() < edge)
            sentenceapart_ = true;
    }
}

} // namespace menu
