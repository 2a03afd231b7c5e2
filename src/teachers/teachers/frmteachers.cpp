/*
 * Builds the teachers' window in code and wires each control to a handler that changes the run
 * state, the registry under HKEY_LOCAL_MACHINE, or both. The option rectangles swap their caption
 * on each click through toggle(), and its result decides the value stored. The font frame's combo,
 * bold rectangle and slider each store one font value and restyle the preview letter. The
 * command-word changers share one editor row that openchanger shows and closechanger hides.
 * onUnload hands the focus back to the settings window.
 */
#include "teachers/teachers/frmteachers.h"

#include "mascot/agent.h"
#include "platform/forms/controls.h"
#include "platform/forms/fonts.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/drawnpictures.h"
#include "shell/geometry.h"
#include "shell/moddestroy.h"
#include "shell/modsecurity.h"
#include "shell/runstate.h"
#include "teachers/teachers/teacherscontent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <cmath>

namespace teachers {

using namespace platform;
using shell::run;
using shell::WindowId;

namespace {

// The settings window, which opened this one and comes back when it closes.
constexpr shell::WindowId settingswindow{"frmsettings"};

// Colours of every option rectangle, the text box and the font frame; destroyclick swaps the two
// on its rectangle once its work is recorded.
constexpr std::uint32_t kOptionBack = 0x00400000;
constexpr std::uint32_t kOptionText = 0x0000C0C0;

void store(const char *key, const char *value, const QString &text)
{
    writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(key), QLatin1String(value), text);
}

QString storedword(const char *value)
{
    return registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kSoundInputsKey), QLatin1String(value)));
}

// Booleans are stored as the texts True and False; each caller decides whether to store the
// toggle's result or its negation.
QString truefalse(bool on) { return QString::fromLatin1(on ? "True" : "False"); }

} // namespace

FrmteachersForm::FrmteachersForm() : ProgramWindow(windowid) {}

FrmteachersForm::~FrmteachersForm() = default;

QString FrmteachersForm::fontmeantext(float fontmean)
{
    // Up to seven significant digits with trailing zeros dropped, so a factor of 1.0 is stored as
    // " 1" and 0.5 as " 0.5".
    const QString digits = QString::number(double(fontmean), 'g', 7);
    return fontmean < 0 ? digits : QLatin1Char(' ') + digits;
}

int FrmteachersForm::sliderposition(float fontmean)
{
    // Inverts sliderreleased's (position + 11) / 11: a factor of 1.0 gives 1*11 - 11 = 0, and
    // 21/11 gives 10. Factors outside 1/11..21/11 give positions beyond the slider's -10..10
    // range.
    return int(std::nearbyint(double(fontmean) * 11 - 11));
}

// Creates one option rectangle: a word-wrapping label with a single border and the shared colours,
// placed in twips. Pass `container` to put it inside a frame such as Frame1.
Label *FrmteachersForm::option(const char *name, int left, int top, int width, int height, const QString &text,
                               QWidget *container)
{
    Label *l = add<Label>(QString::fromLatin1(name), -1, container);
    l->moveTwips(left, top, width, height);
    l->setCaption(text);
    l->setBackColor(kOptionBack);
    l->setForeColor(kOptionText);
    l->setBorderStyle(BorderStyle::FixedSingle);
    l->setWordWrap(true);
    return l;
}

void FrmteachersForm::createControls()
{
    setCaption(QStringLiteral("  Teachers"));
    moveTwips(60, 345, 9480, 6375);

    Lblproperties = option("Lblproperties", 480, 240, 4215, 855, QString());
    Lblproperties->onClick = [] {
        mascot::agent().setPropertySheetVisible(true);
    };
    Lblrecognition = option("Lblrecognition", 4920, 240, 4095, 1095, teachers::recognitiontext());
    Lblhuman = option("Lblhuman", 480, 1200, 4215, 495, teachers::voicetoggle().first);
    // A click on the design text, which offers a human voice, returns true, so the stored voice
    // value and run().myvoice become False; a second click sets both back. showstate shows the
    // second text when myvoice is off, keeping caption and state in step.
    Lblhuman->onClick = [this] {
        const bool human = toggle(Lblhuman, teachers::voicetoggle());
        store(kPemmickKey, kVoiceValue, truefalse(!human));
        run().myvoice = vbBool(!human);
    };
    Lblscreen = option("Lblscreen", 4920, 1560, 4095, 615, teachers::screentoggle().first);
    // Here the stored value is toggle's result itself: clicking the full-screen offer stores True.
    Lblscreen->onClick = [this] { store(kScreenKey, kFullValue, truefalse(toggle(Lblscreen, teachers::screentoggle()))); };
    Lblstartmessage = option("Lblstartmessage", 480, 1800, 2775, 495, teachers::messagetoggle().first);
    // Stored negated: clicking the design text, which offers to disable the message, stores False.
    Lblstartmessage->onClick = [this] {
        store(kStartupKey, kMessageValue, truefalse(!toggle(Lblstartmessage, teachers::messagetoggle())));
    };
    Lbldestroy = option("Lbldestroy", 480, 2400, 8535, 735, teachers::destroytext());
    Lbldestroy->onClick = [this] { destroyclick(); };

    // changers_ is rebuilt in step with commandwords(): changer i edits word i, and openchanger
    // relies on that.
    changers_.clear();
    int top = 3360;
    // Changers stack 480 twips apart from 3360, so four words take tops 3360, 3840, 4320 and 4800,
    // just above the editor row at 5280.
    for (int i = 0; i < teachers::commandwords().size(); ++i, top += 480) {
        const teachers::CommandWord &w = teachers::commandwords()[i];
        Label *changer = option(w.control, 480, top, 6855, 375, w.caption);
        changer->onClick = [this, i] { openchanger(i); };
        changers_ << changer;
    }
    Lblinput = option("Lblinput", 480, 5280, 1575, 375, QStringLiteral("The current input is:"));
    Txtinput = add<TextBox>(QStringLiteral("Txtinput"));
    Txtinput->moveTwips(2160, 5280, 1935, 375);
    Txtinput->setBackColor(kOptionBack);
    Txtinput->setForeColor(kOptionText);
    Lblchange = option("Lblchange", 480, 5760, 2775, 375, QStringLiteral("Click here to change to the new input."));
    Lblchange->onClick = [this] { closechanger(false); };
    Lbldefault = option("Lbldefault", 3360, 5760, 2775, 375, QStringLiteral("Click here to go to the default word."));
    Lbldefault->onClick = [this] { closechanger(true); };
    for (Control *c : std::initializer_list<Control *>{Lblinput, Txtinput, Lblchange, Lbldefault})
        c->hide();

    Frame1 = add<Frame>(QStringLiteral("Frame1"));
    Frame1->moveTwips(7440, 3360, 1575, 1695);
    Frame1->setCaption(QStringLiteral("Font"));
    Frame1->setBackColor(kOptionBack);
    Frame1->setForeColor(kOptionText);
    Combo1 = add<ComboBox>(QStringLiteral("Combo1"), -1, Frame1);
    Combo1->moveTwips(120, 270, 1335, 315);
    Combo1->setBackColor(kOptionBack);
    Combo1->setForeColor(kOptionText);
    Combo1->onClick = [this] { fontchosen(); };
    Lblbold = option("Lblbold", 120, 700, 735, 315, teachers::boldtoggle().first, Frame1);
    Lblbold->setAlignment(Alignment::Center);
    Lblbold->onClick = [this] { boldclick(); };
    Lblletter = add<Label>(QStringLiteral("Lblletter"), -1, Frame1);
    Lblletter->moveTwips(900, 610, 600, 670);
    Lblletter->setCaption(QStringLiteral("A"));
    Lblletter->setForeColor(kOptionText);
    Lblletter->setAlignment(Alignment::Center);
    Lblletter->setBackStyle(BackStyle::Transparent);
    Lblgrading = add<Label>(QStringLiteral("Lblgrading"), -1, Frame1);
    Lblgrading->moveTwips(120, 1080, 1335, 255);
    Lblgrading->setCaption(QStringLiteral("Grading:"));
    Lblgrading->setForeColor(kOptionText);
    Lblgrading->setBackStyle(BackStyle::Transparent);
    Slider1 = add<Slider>(QStringLiteral("Slider1"), -1, Frame1);
    Slider1->moveTwips(120, 1320, 1335, 255);
    // Positions -10..10 map through sliderreleased to size factors 1/11..21/11, with 0 giving 1.0.
    Slider1->setRange(-10, 10);
    Slider1->setSmallChange(1);
    Slider1->setLargeChange(5);
    // Only the mouse release stores the factor; the slider's position is read then.
    Slider1->onMouseUp = [this](int, int, double, double) { sliderreleased(); };

    Imgback = add<Image>(QStringLiteral("Imgback"));
    Imgback->moveTwips(8160, 5160, 780, 780);
    Imgback->setPicture(shell::drawnpicture(shell::Drawn::Back));
    Imgback->setStretch(true);
    Imgback->setBorderStyle(BorderStyle::FixedSingle);
    Imgback->setToolTipText(QStringLiteral("back"));
    Imgback->onClick = [this] { unload(); };
    // Builds the edge images with stretching on and no picture of their own; they are 135 twips
    // thick along the left, right and bottom.
    auto strip = [this](const char *name, int left, int top, int width, int height) {
        Image *img = add<Image>(QString::fromLatin1(name));
        img->moveTwips(left, top, width, height);
        img->setStretch(true);
        return img;
    };
    Imgleft = strip("Imgleft", 0, 0, 135, 6375);
    Imgright = strip("Imgright", 9360, 0, 135, 6375);
    Imgbottom = strip("Imgbottom", 0, 6285, 9495, 135);
}

void FrmteachersForm::onLoad()
{
    // myfocus marks this window as the one with focus; onUnload clears it and sets it on the
    // settings window.
    myfocus = vbTrue;
    titlebar_.GradientForm(this);
    const shell::RunState &r = run();
    moveTwips(r.winleft, r.wintop, r.winwidth, r.winheight);
    rescale();
    setfonts();
    shell::copybackground(shell::window(shell::mainmenuwindow), *this);
    showstate();
    Lblproperties->setCaption(teachers::propertiestext());

    // While filling_ is set, fontchosen returns at once, so clearing the list, adding the screen
    // fonts and showing the run state's font store nothing.
    filling_ = true;
    Combo1->clear();
    for (const QString &family : screenfonts())
        Combo1->addItem(family);
    Combo1->setText(r.fontname);
    // A name wider than the box shows from its start, not its end.
    if (QLineEdit *edit = Combo1->combo()->lineEdit())
        edit->setCursorPosition(0);
    filling_ = false;
    // The design text is the first, Bold; a bold run state shows the second, Regular, which
    // matches boldclick's reading of the caption.
    if (r.fontbold)
        Lblbold->setCaption(teachers::boldtoggle().second);
    Slider1->setValue(sliderposition(r.fontmean));
    Frame1->setToolTipText(teachers::fonttooltip());
}

void FrmteachersForm::rescale()
{
    const shell::RunState &r = run();
    // At a scale of exactly 1 in both directions nothing is scaled, unless myscreen is set.
    if (r.mywid == 1.0f && r.myhi == 1.0f && !r.myscreen)
        return;
    // The combo box keeps the height of its one line.
    shell::rescalecontrols(*this, r.mywid, r.myhi, {QStringLiteral("Combo1")});
    // Combo1 keeps its height and has left, top and width scaled: at mywid 1.25, a left of 120
    // twips becomes 150.
    Combo1->moveTwips(Combo1->leftTwips() * double(r.mywid), Combo1->topTwips() * double(r.myhi),
                      Combo1->widthTwips() * double(r.mywid));
}

void FrmteachersForm::setfonts()
{
    const shell::RunState &r = run();
    Lblletter->setFontName(r.fontname);
    Lblletter->setFontBold(r.fontbold != vbFalse);
    QVector<Control *> texts{Lbldestroy, Lblhuman, Lblproperties, Lblscreen, Lblstartmessage, Lblinput, Txtinput,
                             Lblchange, Lbldefault, Lblbold, Lblgrading, Lblrecognition};
    for (Label *changer : changers_)
        texts << changer;
    // Text rectangles switch to the Terminal font when neither myscreen nor mystandardtaskbar is
    // set; all get 8 points times letterscale. The preview letter is not in this list.
    const bool smallscreen = !r.myscreen && !r.mystandardtaskbar;
    const double s = r.letterscale();
    for (Control *c : texts) {
        if (smallscreen)
            c->setFontName(QStringLiteral("Terminal"));
        c->setFontSize(8 * s);
    }
    // The preview also scales with the factor: at letterscale 1 and factor 12/11 it is 20 * 12/11,
    // about 21.8 points.
    Lblletter->setFontSize(20 * s * double(r.fontmean));
}

// The rectangles show the state read at the program's start; the message
// setting is read from the store, which holds what this window last set.
void FrmteachersForm::showstate()
{
    const shell::RunState &r = run();
    if (r.myfullscreen)
        Lblscreen->setCaption(teachers::screentoggle().second);
    if (!r.myvoice)
        Lblhuman->setCaption(teachers::voicetoggle().second);
    const VbInt message = registryboolean(
        readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kStartupKey), QLatin1String(kMessageValue)));
    if (!message)
        Lblstartmessage->setCaption(teachers::messagetoggle().second);
}

bool FrmteachersForm::toggle(Label *label, const teachers::Toggle &texts)
{
    // Any caption other than `first` counts as the second text and is replaced by `first`.
    const bool wasfirst = label->caption() == texts.first;
    label->setCaption(wasfirst ? texts.second : texts.first);
    return wasfirst;
}

// ---- The font frame

void FrmteachersForm::fontchosen()
{
    if (filling_)
        return;
    const QString name = Combo1->text();
    if (name.isEmpty())
        return;
    store(kFontKey, kFontValue, name);
    run().fontname = name;
    Lblletter->setFontName(name);
}

void FrmteachersForm::boldclick()
{
    const bool wasregular = toggle(Lblbold, teachers::boldtoggle());
    // "Bold" offers bold: the letters were regular and become bold.
    run().fontbold = vbBool(wasregular);
    // Stored text, run state and preview take the same value, so caption and flag stay opposite: a
    // caption of Regular means bold is on.
    store(kFontKey, kBoldValue, truefalse(wasregular));
    Lblletter->setFontBold(wasregular);
}

void FrmteachersForm::sliderreleased()
{
    // Position v becomes (v + 11) / 11, so -10 gives 1/11 and 10 gives 21/11. The preview is
    // resized with the formula setfonts uses.
    run().fontmean = float(Slider1->value() + 11) / 11.0f;
    store(kFontKey, kFontMeanValue, fontmeantext(run().fontmean));
    Lblletter->setFontSize(20 * run().letterscale() * double(run().fontmean));
}

// ---- The command word changers

void FrmteachersForm::openchanger(int which)
{
    // `which` must index commandwords(). editedinput remembers the value name, and closechanger
    // uses it to find the word again.
    const teachers::CommandWord &w = teachers::commandwords()[which];
    editedinput = QString::fromLatin1(w.value);
    Txtinput->setText(storedword(w.value));
    // Only the opened changer stays visible while the editor is shown. The stored word is
    // selected, so typing replaces it.
    for (int i = 0; i < changers_.size(); ++i)
        changers_[i]->setVisible(i == which);
    for (Control *c : std::initializer_list<Control *>{Lblinput, Txtinput, Lblchange, Lbldefault})
        c->show();
    Txtinput->edit()->selectAll();
    Txtinput->edit()->setFocus();
}

// A word is stored without surrounding spaces; an empty word is not
// stored (recognition would have nothing to listen for) and the editor
// stays open with the stored word back in it.
void FrmteachersForm::closechanger(bool usedefault)
{
    // The word is found by editedinput; if no command word's value equals it, nothing is stored
    // and the editor just closes.
    const teachers::CommandWord *edited = nullptr;
    for (const teachers::CommandWord &w : teachers::commandwords())
        if (editedinput == QLatin1String(w.value))
            edited = &w;
    QString word;
    if (edited) {
        // With usedefault the word of a first run is written, for example "painting" for the
        // picture input; otherwise the typed text is trimmed and written.
        word = usedefault ? edited->defaultword : Txtinput->text().trimmed();
        if (word.isEmpty()) {
            Txtinput->setText(storedword(edited->value));
            Txtinput->edit()->selectAll();
            return;
        }
    }
    for (Control *c : std::initializer_list<Control *>{Lblinput, Txtinput, Lblchange, Lbldefault})
        c->hide();
    for (Label *changer : changers_)
        changer->show();
    // The registry is written after the editor closes, under the sound inputs key and the word's
    // value name.
    if (edited)
        writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(kSoundInputsKey), QLatin1String(edited->value), word);
}

// ---- Closing other programs

// The titles of the windows open now are spared by the main menu's rings.
// Where no window can be listed, the rectangle says why instead.
void FrmteachersForm::destroyclick()
{
    QString why;
    if (!shell::recordsparedtitles(&why)) {
        Lbldestroy->setCaption(teachers::destroyfailed(why));
        return;
    }
    // On success the rectangle's colours are inverted and the done text is shown at 20 points
    // times letterscale.
    Lbldestroy->setBackColor(kOptionText);
    Lbldestroy->setForeColor(kOptionBack);
    Lbldestroy->setCaption(teachers::destroydone());
    Lbldestroy->setFontSize(20 * run().letterscale());
}

// ---- Leaving

void FrmteachersForm::onResize() { shell::resizeclamp(*this); }

void FrmteachersForm::onUnload(bool &)
{
    // `cancel` is not set here. Focus passes to the settings window, which is shown, and the
    // mascot is shown fast.
    myfocus = vbFalse;
    titlebar_.GradientReleaseForm();
    shell::ProgramWindow &settings = shell::window(settingswindow);
    settings.myfocus = vbTrue;
    settings.show();
    mascot::agent().show(true);
}

} // namespace teachers
