/*
 * Builds and runs Build a Sentence. dealfirstquestion reads the table into sentencewords_, five
 * cells per capital with blanks padding short sentences, and deals 'A'. shufflewords puts the
 * cells in a shuffled order on the top row and empties the target row; fillanswer writes them in
 * order on the answer row. dropon moves a dragged word's text onto a target. The green head's test
 * compares the target row with the sentence. On a match Timer2 calls newsentence, which advances
 * the letter, picture and colour, while Timer4 marks the quiet span that busy() reports.
 */
#include "activities/sentence/sentence.h"

#include "activities/frame/alpha.h"
#include "activities/frame/headpicture.h"
#include "activities/frame/lettercard.h"
#include "activities/frame/windowcolours.h"
#include "activities/sentence/sentencecontent.h"
#include "mascot/agent.h"
#include "mascot/feedback.h"
#include "platform/core/random.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/letterfont.h"
#include "shell/medianames.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <QSet>

namespace activities {

using namespace platform;
using mascot::NavControl;

namespace {

// These are the columns shared by the word, target and answer rows; the last two are wider.
constexpr int kColumnLeft[] = {240, 2040, 3840, 5640, 7560};
constexpr int kColumnWidth[] = {1575, 1575, 1575, 1695, 1695};

ActivityFrame sentenceframe()
{
    ActivityFrame f;
    f.caption = QStringLiteral("  Build a Sentence");
    f.opener = shell::hubwindow;
    f.playback = mascot::PlaybackKind::Plain;
    // Left of the picture: 855, 735 or 510, 495 from the corner at the reference sizes.
    f.home800 = {1809.5, 954.5, 0, -735};
    f.home640 = {1447.5, 937.5, 1080, 585};
    f.navigation = activities::NavigationForm::Images;
    f.navControls = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};
    f.navImageRects = {QRect(8520, 360, 615, 615), QRect(8520, 1080, 615, 615), QRect(8520, 1800, 615, 615),
                       QRect(8520, 2520, 615, 615)};
    f.imgbottomName = QStringLiteral("imgbottom");
    return f;
}

// This tooltip text doubles as the eye's state: toggleanswer sets it and the eye's right click
// compares against it.
QString hideanswer() { return QStringLiteral("hide answer"); }

} // namespace

frmsentenceForm &frmsentence()
{
    return static_cast<frmsentenceForm &>(shell::window(frmsentenceForm::windowid));
}

frmsentenceForm::frmsentenceForm() : ActivityWindow(windowid, sentenceframe()) {}

// ---- Rules

// The five words of the letter's sentence, from the table read at load.
QStringList frmsentenceForm::sentenceof(QChar letter) const
{
    const QStringList &cells = sentencewords_;
    // The cells are stored letter by letter, five each: 'A' starts at 0 and 'C' (67) at 10, which
    // gives cells 10 to 14.
    const int base = kWords * (letter.unicode() - 65);
    return cells.mid(base, kWords);
}

QVector<int> frmsentenceForm::shuffleorder(const QStringList &cells, Random &random)
{
    // If every cell held the same text, each order would read like the original and the loop would
    // never end. In that case canmix stops it after one draw.
    const bool canmix = QSet<QString>(cells.begin(), cells.end()).size() >= 2;
    QVector<int> order;
    do {
        order.clear();
        while (order.size() < kWords) {
            // Repeated draws are skipped, so the loop ends only once five distinct indices are
            // held.
            const int k = drawOneTo(random, kWords) - 1;
            if (!order.contains(k))
                order << k;
        }
        QStringList dealt;
        for (int k : order)
            dealt << cells.value(k);
        // Orders are compared by their text, not their indices. For "umbrellas up" and three
        // blanks, the order 0,1,3,2,4 swaps two blanks and still reads as the original, so it is
        // drawn again.
        if (!canmix || dealt != cells)
            break;
    } while (true);
    return order;
}

int frmsentenceForm::nextcolour(int colour)
{
    // The colour steps past 2, 3, 6 to 8 and 10 to 13, and 16 wraps round to 1. For example, 5
    // becomes 6 and then 9, and 15 becomes 16 and then 1.
    int c = colour + 1;
    if (c == 16)
        c = 1;
    if (c == 2)
        c = 4;
    if (c == 6)
        c = 9;
    if (c == 10)
        c = 14;
    return c;
}

// ---- Design

void frmsentenceForm::createActivityControls()
{
    moveTwips(60, 345, 7080, 6375);
    setBackColor(activities::kWindowBlue);
    const QPixmap head = mascot::icon();
    setIcon(head);

    Image1 = add<Image>(QStringLiteral("Image1"));
    Image1->moveTwips(2760, 240, 3975, 3015);
    Image1->setStretch(true);
    Image1->setBorderStyle(BorderStyle::FixedSingle);
    Image1->setDragMode(DragMode::Automatic);
    Image1->setDragIcon(head);

    Lblletter = add<Label>(QStringLiteral("Lblletter"));
    Lblletter->moveTwips(6960, 240, 1215, 1095);
    Lblletter->setCaption(QStringLiteral("a"));
    Lblletter->setBackColor(activities::kWindowBlue);
    Lblletter->setBorderStyle(BorderStyle::FixedSingle);
    Lblletter->setAlignment(Alignment::Center);

    // A size of 0 gives the head images the 1215 × 1095 shape of Lblletter; any other size gives a
    // square of that side.
    auto picture = [this](const char *name, int left, int top, int size, const QPixmap &p) {
        auto *img = add<Image>(QLatin1String(name));
        img->moveTwips(left, top, size == 0 ? 1215 : size, size == 0 ? 1095 : size);
        img->setStretch(true);
        img->setBorderStyle(BorderStyle::FixedSingle);
        img->setPicture(p);
        return img;
    };
    Image3 = picture("Image3", 1320, 2160, 0, activities::headpicture(Qt::yellow));
    // A left click on the yellow head reshuffles the words and empties the targets; any other
    // button speaks its prompt.
    Image3->onMouseDown = [this](int button, int, double, double) {
        if (button == vbLeftButton)
            shufflewords();
        else
            prompts().say(tryagainprompt());
    };
    Image2 = picture("Image2", 6960, 2160, 0, activities::headpicture(Qt::green));
    Image2->onMouseDown = [this](int button, int, double, double) { test(button); };
    Imgeye = picture("Imgeye", 360, 2400, 615, QPixmap());
    Imgeye->setToolTipText(hideanswer());
    // The right click speaks whichever prompt fits the current tooltip, so while it reads "hide
    // answer" it explains how to hide the answer.
    Imgeye->onMouseDown = [this](int button, int, double, double) {
        if (button == vbLeftButton)
            toggleanswer();
        else
            prompts().say(Imgeye->toolTip() == hideanswer() ? hideanswerprompt() : seeanswerprompt());
    };

    createRows();

    Timer2 = add<Timer>(QStringLiteral("Timer2"));
    Timer2->setInterval(3000);
    Timer2->setEnabled(false);
    // Timer2 deals the next sentence three seconds after a right test, then turns itself off.
    Timer2->onTimer = [this] {
        newsentence();
        Timer2->setEnabled(false);
    };
    // The quiet four seconds after a test: no help then.
    Timer4 = add<Timer>(QStringLiteral("Timer4"));
    Timer4->setInterval(4000);
    Timer4->setEnabled(false);
    Timer4->onTimer = [this] { Timer4->setEnabled(false); };
}

Label *frmsentenceForm::rowlabel(const QString &name, int index, int column, int top)
{
    // The word and answer rows share the names Label1 and Label7 with indexes 1 to 5. The targets
    // are Label2 to Label6, each with index -1.
    auto *label = add<Label>(name, index);
    label->moveTwips(kColumnLeft[column], top, kColumnWidth[column], 495);
    label->setBackColor(activities::kWindowBlue);
    label->setBorderStyle(BorderStyle::FixedSingle);
    label->setAlignment(Alignment::Center);
    return label;
}

void frmsentenceForm::createRows()
{
    words_.clear();
    targets_.clear();
    answers_.clear();
    const QPixmap head = mascot::icon();
    for (int c = 0; c < kWords; ++c) {
        Label *word = rowlabel(QStringLiteral("Label1"), c + 1, c, 3600);
        word->setDragMode(DragMode::Automatic);
        word->setDragIcon(head);
        // No prompt talks over a child who drags.
        word->onDragOver = [this](Control *, double, double, DragState) { cutsound(); };
        words_ << word;
        Label *target = rowlabel(QStringLiteral("Label%1").arg(c + 2), -1, c, 4560);
        // Each target keeps its own column, which dropon uses to place the word.
        target->onDragDrop = [this, c](Control *source, double, double) { dropon(c, source); };
        targets_ << target;
        answers_ << rowlabel(QStringLiteral("Label7"), c + 1, c, 5520);
    }
}

// ---- Loading

void frmsentenceForm::setletterfonts(double)
{
    shell::setletterfont(*Lblletter, 40);
    for (const auto *row : {&words_, &targets_, &answers_})
        for (Label *label : *row)
            shell::setletterfont(*label, 16);
}

void frmsentenceForm::dealfirstquestion()
{
    // The table must be read before shufflewords and fillanswer, because both read sentencewords_
    // through sentenceof.
    sentencecolour = 1;
    sentenceletter = QStringLiteral("A");
    colourlabels();
    sentencewords_ = sentencetable();
    Image1->setPicture(activities::treepicture(media::sentencePicture(QLatin1Char('A'))));
    shufflewords();
    fillanswer();
    Imgeye->setPicture(activities::treepicture(media::files::art(QStringLiteral("closed3.bmp"))));
}

bool frmsentenceForm::busy() const { return Timer4 && Timer4->enabled(); }

// ---- Dealing

void frmsentenceForm::shufflewords()
{
    // Blank cells are shuffled too, so a shorter sentence shows empty word labels in random
    // places.
    const QStringList cells = sentenceof(sentenceletter.at(0));
    const QVector<int> order = shuffleorder(cells, platform::generator());
    for (int i = 0; i < kWords; ++i)
        words_[i]->setCaption(cells.value(order[i]));
    for (Label *target : targets_)
        target->setCaption(QString());
}

void frmsentenceForm::fillanswer()
{
    const QStringList cells = sentenceof(sentenceletter.at(0));
    for (int i = 0; i < kWords; ++i)
        answers_[i]->setCaption(cells.value(i));
}

void frmsentenceForm::colourlabels()
{
    const std::uint32_t colour = toVbColor(paletteColour(sentencecolour));
    Lblletter->setForeColor(colour);
    for (const auto *row : {&words_, &targets_, &answers_})
        for (Label *label : *row)
            label->setForeColor(colour);
}

void frmsentenceForm::newsentence()
{
    alpha sequencer;
    // A new alpha is set up on each call from randomorder and the current letter; newletter gives
    // the letter that comes next.
    sequencer.setMode(randomorder != vbFalse ? 2 : 0);
    sequencer.setCurrentletter(sentenceletter);
    sentenceletter = sequencer.newletter();
    shufflewords();
    fillanswer();
    Image1->setPicture(activities::treepicture(media::sentencePicture(sentenceletter.at(0))));
    // Adding 32 turns the capital's code into the small letter: 'B' (66) becomes 'b' (98).
    Lblletter->setCaption(QString(QChar(sentenceletter.at(0).unicode() + 32)));
    sentencecolour = nextcolour(sentencecolour);
    colourlabels();
}

void frmsentenceForm::onrandom()
{
    randomorder = vbTrue;
    newsentence();
}

// ---- Dragging and testing

// Only a word moves onto the second row; the picture, which drags too,
// changes nothing.
void frmsentenceForm::dropon(int target, Control *source)
{
    auto *word = qobject_cast<Label *>(source);
    // qobject_cast gives null for the picture, and words_.contains rejects target and answer
    // labels. Only top-row words pass.
    if (!word || !words_.contains(word))
        return;
    const QString text = word->caption();
    targets_[target]->setCaption(text);
    // Every top-row label with the same text is emptied, not only the one dragged.
    for (Label *w : words_)
        if (w->caption() == text)
            w->setCaption(QString());
}

void frmsentenceForm::cutsound()
{
    playnothing();
    mascot::agent().stop();
    prompts().cancelwaiting();
}

void frmsentenceForm::test(int button)
{
    // The sound and prompts stop for every button, before the button is checked.
    cutsound();
    if (button != vbLeftButton) {
        prompts().say(testprompt());
        return;
    }
    // Timer4 starts on every left-click test, whether the sentence is right or wrong.
    Timer4->setEnabled(true);
    QStringList built;
    for (Label *target : targets_)
        built << target->caption();
    const QStringList asked = sentenceof(sentenceletter.at(0));
    // The recorded texts are joined and simplified so blank cells add no spaces. The match itself
    // compares cell by cell, blanks included, so "umbrellas up" needs those words in the first two
    // targets.
    addtry({QStringLiteral("sentence"), asked.join(QLatin1Char(' ')).simplified(),
            built.join(QLatin1Char(' ')).simplified(), built == asked});
    if (built == asked) {
        addhit();
        // A right answer plays the letter's sentence, and Timer2 deals the next sentence after
        // three seconds.
        playrecording(media::sentenceRecording(sentenceletter.at(0)));
        Timer2->setEnabled(true);
        mascot::agent().play(QStringLiteral("thinking"));
    } else {
        // The wrong-answer feedback ends with the thought itself.
        wronganswer();
        // A wrong answer reshuffles, which also empties the target row.
        shufflewords();
    }
}

void frmsentenceForm::toggleanswer()
{
    // All answer labels are toggled together, so the first one stands for the whole row. Hiding
    // the row shows the open eye and "see answer"; showing it shows the closed eye and "hide
    // answer", the state dealfirstquestion starts in.
    const bool shown = answers_[0]->visibleProperty();
    for (Label *answer : answers_)
        answer->setVisible(!shown);
    Imgeye->setPicture(activities::treepicture(media::files::art(shown ? QStringLiteral("open3.bmp") : QStringLiteral("closed3.bmp"))));
    Imgeye->setToolTipText(shown ? QStringLiteral("see answer") : hideanswer());
}

// ---- Help

void frmsentenceForm::sentencehelp() { prompts().say(sentencehelpprompt()); }

} // namespace activities
