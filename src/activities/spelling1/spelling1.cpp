/*
 * Runs the letter-matching window: a 4 by 13 grid of lettered boxes, one drag box holding the
 * current letter, two hidden picture boxes and two timers. Dropping the drag box on a grid box
 * calls judgedrop, which records the try and then calls either the wrong-answer routine or
 * spelling1rightanswer. A right answer starts both timers together. Timer2 slides a copy of the
 * letter's picture every 100 ms, while Timer1 fires after 2000 ms and runs nextletter. nextletter
 * stops both timers, advances myvalue in order or at random, and brings back the drag box, the
 * toolbar and the mascot. The letter order and the box colours come from static helpers that these
 * steps share.
 */
#include "activities/spelling1/spelling1.h"

#include "activities/frame/alpha.h"
#include "activities/frame/windowcolours.h"
#include "activities/spelling1/spelling1content.h"

#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

// 52 boxes in rows of 13 make 4 rows; createGrid, boxcolour and setletterfonts all rely on these
// counts.
constexpr int kBoxes = 52;
constexpr int kColumns = 13;

ActivityFrame spelling1frame()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Match the Letter To the Letter");
    f.opener = shell::mainmenuwindow;
    f.playback = mascot::PlaybackKind::Plain;
    // To the left of the drag box: 1755 right, 5190 down on an 800 x 600
    // screen, 1230 right, 3960 down otherwise (at the reference sizes).
    f.home800 = {2681, 926, 5808.5, 618.5};
    f.home640 = {2130, 900, 4590, 630};
    f.navigation = activities::NavigationForm::Toolbar;
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back};
    f.toolbarLayout = activities::ToolbarLayout::column3();
    f.toolbarRect = QRect(8040, 3480, 855, 870);
    f.toolbarKeepsWidth = true;
    f.imgleftRect = QRect(0, 0, 135, 6375);
    f.imgrightRect = QRect(9480, 0, 15, 6375);
    f.imgbottomRect = QRect(0, 6285, 9255, 135);
    return f;
}

} // namespace

// Looks the window up in the shell's window table by windowid and casts it, so the table must hold
// a spelling1Form under that id.
spelling1Form &spelling1() { return static_cast<spelling1Form &>(shell::window(spelling1Form::windowid)); }

spelling1Form::spelling1Form() : ActivityWindow(windowid, spelling1frame()) {}

// ---- Letters

int spelling1Form::boxcode(int n) { return alpha::lettercode(n); }

namespace {

// The sequencer's answer for `code` in `mode`, as a character code.
int sequenced(int mode, int code)
{
    // A fresh sequencer is made on each call, so no letter state carries over and the answer
    // depends only on mode and code; nextinorder passes mode 1 and randomletter passes mode 3.
    alpha sequencer;
    sequencer.setMode(mode);
    sequencer.setCurrentletter(QString(QChar(code)));
    return sequencer.newletter().at(0).unicode();
}

} // namespace

int spelling1Form::boxcolour(int n)
{
    // The boxes take their colours in this order: z .. l, A, k .. a, Z .. B;
    // the colour number runs 1 to 15 skipping grey 8, then 0 (black).
    static const QVector<int> colours = [] {
        QVector<int> order;
        for (int b = 52; b >= 38; --b)
            order << b;
        order << 1;
        for (int b = 37; b >= 27; --b)
            order << b;
        for (int b = 26; b >= 2; --b)
            order << b;
        // The table is indexed by box number, so slot 0 is never written and stays 0; order lists
        // 15 + 1 + 11 + 25 = 52 boxes, each once.
        QVector<int> byBox(kBoxes + 1, 0);
        int colour = 0;
        // Example: box 52 gets 1 and box 46 gets 7; box 45 reaches 8 and takes 9, box 38 reaches
        // 16 and takes 0, and box 1 then starts again at 1, so the 52 boxes cycle through 15
        // colours.
        for (int b : order) {
            ++colour;
            if (colour == 8)
                colour = 9;
            if (colour == 16)
                colour = 0;
            byBox[b] = colour;
        }
        return byBox;
    }();
    return n >= 1 && n <= kBoxes ? colours[n] : 0;
}

// The capitals, then the small letters, then the capitals again.
int spelling1Form::nextinorder(int code) { return sequenced(1, code); }

// Any of the 52 letters but this one.
int spelling1Form::randomletter(int code) { return sequenced(3, code); }

// ---- Design

void spelling1Form::createActivityControls()
{
    moveTwips(120, 690, 8880, 6375);
    setBackColor(activities::kWindowBlue);
    const QPixmap head = mascot::icon();
    setIcon(head);
    createGrid();

    Label53 = add<Label>(QStringLiteral("Label53"));
    Label53->moveTwips(4200, 3360, 1095, 735);
    Label53->setCaption(QStringLiteral("A"));
    Label53->setBackColor(activities::kWindowBlue);
    Label53->setBorderStyle(BorderStyle::FixedSingle);
    Label53->setAlignment(Alignment::Center);
    Label53->setDragMode(DragMode::Automatic);
    Label53->setDragIcon(head);
    // The sounds stop as soon as the child starts to drag.
    Label53->onDragOver = [this](Control *, double, double, DragState) { cutprompts(); };

    createPictures();

    // Both timers stay off until a right answer; nextletter turns them off again, so Timer1's 2000
    // ms tick fires once per right answer.
    Timer1 = add<Timer>(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer1->setEnabled(false);
    Timer1->onTimer = [this] { nextletter(); };
    Timer2 = add<Timer>(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    Timer2->setEnabled(false);
    Timer2->onTimer = [this] { slidestep(); };
}

void spelling1Form::createGrid()
{
    // Cleared first so that a second call leaves no stale pointers ahead of the new boxes;
    // afterwards grid_[n - 1] is box n.
    grid_.clear();
    for (int n = 1; n <= kBoxes; ++n) {
        // Example: box 14 is row 1, column 0, so it sits at 120, 840; box 13 is row 0, column 12,
        // at 120 + 720 * 12 = 8760, 120.
        const int row = (n - 1) / kColumns, column = (n - 1) % kColumns;
        auto *box = add<Label>(QStringLiteral("Label%1").arg(n));
        box->moveTwips(120 + 720 * column, 120 + 720 * row, n <= 3 ? 600 : 615, 615);
        box->setCaption(QString(QChar(boxcode(n))));
        box->setBackColor(activities::kWindowBlue);
        box->setBorderStyle(BorderStyle::FixedSingle);
        box->setAlignment(Alignment::Center);
        // n is captured by value, so each box reports its own number to judgedrop.
        box->onDragDrop = [this, n](Control *, double, double) { judgedrop(n); };
        grid_.append(box);
    }
}

void spelling1Form::createPictures()
{
    // Builds one hidden PictureBox with a stretched Image of the same size inside it, so the
    // picture can be shown by either the box or the Image.
    auto box = [this](const QString &name, int left, QPointer<Image> &inner, const QString &innerName) {
        auto *picture = add<PictureBox>(name);
        picture->moveTwips(left, 3240, 3735, 2895);
        picture->hide();
        inner = add<Image>(innerName, -1, picture);
        inner->moveTwips(0, 0, 3735, 2895);
        inner->setStretch(true);
        return picture;
    };
    // Both boxes share top and size; Picture1 stays at 240, while Picture2 is moved by
    // onactivated, slidestep and nextletter.
    Picture1 = box(QStringLiteral("Picture1"), 240, Imgpicture1, QStringLiteral("Imgpicture1"));
    Picture2 = box(QStringLiteral("Picture2"), 5760, Imgpicture2, QStringLiteral("Imgpicture2"));
}

// ---- Loading

void spelling1Form::setletterfonts(double)
{
    // Each grid box gets the palette colour that boxcolour gives for its number; the drag box gets
    // size 32 here, and nextletter later sets it to 30.
    for (int n = 1; n <= grid_.size(); ++n) {
        Label *box = grid_[n - 1];
        shell::setletterfont(*box, 24);
        box->setForeColor(toVbColor(paletteColour(boxcolour(n))));
    }
    shell::setletterfont(*Label53, 32);
}

void spelling1Form::dealfirstquestion()
{
    // 65 is the code of "A", and the letters start in sequential order.
    myvalue = 65;
    randomorder = vbFalse;
}

void spelling1Form::setbackground()
{
    const shell::RunState &m = shell::run();
    // Only a window that is neither full screen nor without the standard taskbar uses one whole
    // picture with no strips; every other case uses the borderless picture plus the three strips
    // that placeborders places.
    if (m.myfullscreen == vbFalse && m.mystandardtaskbar != vbFalse) {
        const QString name = m.myscreen != vbFalse ? QStringLiteral("full thin border.bmp")
                                                   : QStringLiteral("632 425.bmp");
        setPicture(mediapicture(media::files::background(name)));
        return;
    }
    setPicture(mediapicture(media::files::background(QStringLiteral("no border.bmp"))));
    imgleft()->setPicture(mediapicture(media::files::background(QStringLiteral("left.bmp"))));
    imgbottom()->setPicture(mediapicture(media::files::background(QStringLiteral("bottom.bmp"))));
    imgright()->setPicture(mediapicture(media::files::background(QStringLiteral("right.bmp"))));
    placeborders();
}

// The strips follow the main menu's own strips, with corrections of their
// own for each screen and taskbar.
void spelling1Form::placeborders()
{
    const shell::RunState &m = shell::run();
    const Form &menu = shell::window(shell::mainmenuwindow);
    const Image *ml = menu.control<Image>(QStringLiteral("Imgleft"));
    const Image *mr = menu.control<Image>(QStringLiteral("Imgright"));
    const Image *mb = menu.control<Image>(QStringLiteral("Imgbottom"));
    // If the main menu lacks any of its three strips, these strips keep their frame positions.
    if (!ml || !mr || !mb)
        return;
    Image *left = imgleft(), *right = imgright(), *bottom = imgbottom();
    const double mywid = m.mywid;
    // A taskbar on the left or right, or full screen, counts as sideways.
    const bool sideways = m.myrelativeposition == QLatin1String("left") ||
                          m.myrelativeposition == QLatin1String("right") || m.myfullscreen != vbFalse;

    left->setLeftTwips(ml->leftTwips());
    left->setHeightTwips(heightTwips());
    bottom->setWidthTwips(mb->widthTwips());
    bottom->setLeftTwips(mb->leftTwips());
    right->setHeightTwips(heightTwips());
    // The right strip starts halfway across the menu's right strip, plus 3 twips times the width
    // factor.
    right->setLeftTwips(mr->leftTwips() + mr->widthTwips() / 2.0 + 3 * mywid);

    if (m.myscreen != vbFalse) {
        left->setWidthTwips(ml->widthTwips() / 2.0);
        right->setWidthTwips(left->widthTwips());
        if (sideways) {
            bottom->setTopTwips(8515);
            return;
        }
    } else if (sideways) {
        left->setWidthTwips(ml->widthTwips() / 1.5);
        right->setWidthTwips(left->widthTwips());
        if (m.myfullscreen != vbFalse) {
            right->setLeftTwips(9430);
        } else {
            // The right strip's left edge scales with the width factor, and a taskbar wider than
            // 56 sets the left strip to 100 twips times that factor.
            right->setLeftTwips(9420 * mywid);
            if (m.taskbarwidth > 56)
                left->setWidthTwips(100 * mywid);
        }
        bottom->setTopTwips(6750);
        return;
    } else {
        left->setWidthTwips(ml->widthTwips() / 2.0);
        right->setWidthTwips(left->widthTwips());
    }
    // Example: with the menu's bottom strip at top 6000, height 200 and mywid 1, a taskbar 79 or
    // less high puts this strip at 6000 + 100 + 7 = 6107; a taller taskbar keeps 6000.
    bottom->setTopTwips(m.taskbarheight > 79 ? mb->topTwips() : mb->topTwips() + mb->heightTwips() / 2.0 + 7 * mywid);
}

// ---- Activation

void spelling1Form::placetoolbar()
{
    const shell::RunState &m = shell::run();
    // At scale 1 by 1 on the smaller screen, the frame's toolbarRect is kept as it is.
    if (m.mywid == 1.0f && m.myhi == 1.0f && m.myscreen == vbFalse)
        return;
    Toolbar *bar = toolbar();
    // Box 50 is in row 3, the bottom row, so its bottom edge is the grid's bottom.
    const Label *bottomRow = grid_.value(49); // Label50
    const double labelRight = Label53->leftTwips() + Label53->widthTwips();
    // The toolbar is centred between the drag box and the right strip, and between the grid and
    // the bottom strip. Example: a drag box ending at 4200 + 1095 = 5295 and a right strip at 9480
    // give a midpoint of 7387.5, so a toolbar 855 wide starts at 6960.
    bar->setLeftTwips((labelRight + imgright()->leftTwips()) / 2 - bar->widthTwips() / 2.0);
    const double rowBottom = bottomRow->topTwips() + bottomRow->heightTwips();
    bar->setTopTwips((rowBottom + imgbottom()->topTwips()) / 2 - bar->heightTwips() / 2.0);
}

// Each time the window becomes active, the sliding copy goes back to its start, scaled by the
// width factor.
void spelling1Form::onactivated() { Picture2->setLeftTwips(4200 * double(shell::run().mywid)); }

// ---- Help

void spelling1Form::spelling1help()
{
    prompts().say(spelling1helpprompt());
}

// ---- Dragging and judging

void spelling1Form::judgedrop(int box)
{
    // The try is recorded before judging, with the asked letter, the letter that was dropped on
    // and whether they match.
    addtry({QStringLiteral("spelling1"), answertext(myvalue), answertext(boxcode(box)), myvalue == boxcode(box)});
    if (myvalue == boxcode(box))
        spelling1rightanswer();
    else
        wronganswer();
}

void spelling1rightanswer()
{
    spelling1Form &w = spelling1();
    const shell::RunState &m = shell::run();
    addhit();
    const QPixmap picture = mediapicture(media::letterPicture(w.myvalue));
    // On the smaller screen with the standard taskbar, the PictureBox shows the picture itself;
    // otherwise the picture goes to the stretched Images inside both boxes.
    if (m.myscreen == vbFalse && m.mystandardtaskbar != vbFalse) {
        w.Picture1->setPicture(picture);
    } else {
        w.Imgpicture1->setPicture(picture);
        w.Imgpicture2->setPicture(picture);
    }
    w.Picture1->show();
    playrecording(media::letterRecording(w.myvalue));
    // Both timers start together; Timer1's tick runs nextletter, which also stops Timer2.
    w.Timer1->setEnabled(true);
    w.Timer2->setEnabled(true);
    w.Label53->hide();
    mascot::agent().hide(true);
    w.toolbar()->hide();
}

// Every 100 ms for the two seconds of a right answer: a copy of the
// picture slides to the right.
void spelling1Form::slidestep()
{
    const shell::RunState &m = shell::run();
    Picture2->show();
    // At 100 twips a tick, about 20 ticks before Timer1 fires move the copy some 2000 twips; on
    // the larger screen a step is 90 twips times the width factor.
    double step = 100;
    if (m.myscreen != vbFalse) {
        // The picture is copied again on every tick, from the inner Images on the larger screen
        // and from the boxes otherwise, matching where spelling1rightanswer put it.
        Imgpicture2->setPicture(Imgpicture1->picture());
        step = 90 * double(m.mywid);
    } else {
        Picture2->setPicture(Picture1->picture());
    }
    Picture2->setLeftTwips(Picture2->leftTwips() + step);
}

void spelling1Form::nextletter()
{
    refresh();
    // randomorder chooses the mode, so once random is chosen, every later letter is random as
    // well.
    myvalue = VbInt(randomorder != vbFalse ? randomletter(myvalue) : nextinorder(myvalue));
    Label53->setCaption(QString(QChar(myvalue)));
    shell::setletterfont(*Label53, 30);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Label53->show();
    toolbar()->show();
    mascot::agent().show(true);
    Picture1->hide();
    // The copy goes back to its start, level with Picture1, and stays hidden until the next right
    // answer.
    Picture2->setLeftTwips(4200 * double(shell::run().mywid));
    Picture2->setTopTwips(Picture1->topTwips());
    Picture2->hide();
}

// ---- Navigation

void spelling1Form::onrandom()
{
    // The new random letter shows at once, without the picture, the sound or the timers.
    randomorder = vbTrue;
    myvalue = VbInt(randomletter(myvalue));
    Label53->setCaption(QString(QChar(myvalue)));
}

} // namespace activities
