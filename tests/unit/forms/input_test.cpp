// Mouse and key events with the program's numbers, buttons, combo boxes,
// the toolbar, the drawn caption bar and moving a window by its body.
#include "support/formdriver.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/toolbar.h"

#include <QStringList>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::FormDriver;
using testing_support::WindowTestEnvironment;

namespace {

// Records every mouse and key event the form hears in the test's shared list, one string each,
// with its arguments, so a test can compare both the order and the values with a single EXPECT_EQ.
class InputForm : public Form {
public:
    // The log is held by reference, so the list passed in must live as long as the form.
    explicit InputForm(QStringList &log) : Form(QStringLiteral("frminput")), log_(log) {}
    Toolbar *toolbar = nullptr;
    TextBox *text = nullptr;
    Label *label = nullptr;

protected:
    // Label1 sits at 1500 twips each way, which is 100 pixels at the 15 twips per pixel these
    // tests use; it logs its own down, click and double click separately from the form's.
    void createControls() override
    {
        label = add<Label>(QStringLiteral("Label1"));
        label->moveTwips(1500, 1500, 1500, 1500);
        // The label reports its position in the form's scale units, relative to the label itself:
        // a press at pixel (2, 3) logs 30 45 in twips.
        label->onMouseDown = [this](int b, int s, double x, double y) {
            log_ << QStringLiteral("Label1.down %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
        };
        label->onClick = [this] { log_ << QStringLiteral("Label1.click"); };
        label->onDblClick = [this] { log_ << QStringLiteral("Label1.dblclick"); };
    }
    void onMouseDown(int b, int s, double x, double y) override
    {
        // Logged as "form.down button shift x y"; the right button is 2, Shift is 1, and x and y
        // follow the current scale mode.
        log_ << QStringLiteral("form.down %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
    }
    // Only the button is logged on release, so the tests check the down position alone.
    void onMouseUp(int b, int, double, double) override { log_ << QStringLiteral("form.up %1").arg(b); }
    void onClick() override { log_ << QStringLiteral("form.click"); }
    // Key down logs the key code and the shift mask; key press logs the character code, which for
    // a letter is its lower-case code (97 for A).
    void onKeyDown(int code, int shift) override { log_ << QStringLiteral("form.keydown %1 %2").arg(code).arg(shift); }
    void onKeyPress(int ascii) override { log_ << QStringLiteral("form.keypress %1").arg(ascii); }

private:
    QStringList &log_;
};

// Each test gets a fresh window environment and a shown form 400 x 300 pixels (6000 x 4500 twips
// divided by 15) at (100, 100) on the screen.
class Input : public ::testing::Test {
protected:
    WindowTestEnvironment env;
    QStringList log;
    InputForm *form = nullptr;
    void SetUp() override
    {
        form = new InputForm(log);
        form->moveTwips(1500, 1500, 6000, 4500);
        // The form is shown before each test body runs, so the driver's clicks and keys have a
        // visible window to reach.
        form->show();
    }
};

TEST_F(Input, MouseButtonsShiftAndPositionsInScaleUnits)
{
    FormDriver &d = *env.driver;
    // Right button with Shift at pixel (10, 20): button 2, shift 1, and 10 × 15 = 150, 20 × 15 =
    // 300 twips; a right click logs no form.click.
    d.click(form->clientArea(), Qt::RightButton, QPoint(10, 20), Qt::ShiftModifier);
    EXPECT_EQ(log, (QStringList{"form.down 2 1 150 300", "form.up 2"}));
    log.clear();
    // Switching to pixel units changes only the numbers reported, so the same point now logs 10
    // 20; the left button also gives form.click after up.
    form->setScaleMode(ScaleMode::Pixels);
    d.click(form->clientArea(), Qt::LeftButton, QPoint(10, 20));
    EXPECT_EQ(log, (QStringList{"form.down 1 0 10 20", "form.up 1", "form.click"}));
    log.clear();
    // Back to twips for the label: the middle button (4) logs a down but no click, the left one
    // (1) both, and neither reaches form.down.
    form->setScaleMode(ScaleMode::Twips);
    d.click(form->label, Qt::MiddleButton, QPoint(2, 3));
    d.click(form->label, Qt::LeftButton, QPoint(2, 3));
    EXPECT_EQ(log, (QStringList{"Label1.down 4 0 30 45", "Label1.down 1 0 30 45", "Label1.click"}));
    log.clear();
    d.doubleClick(form->label);
    // Only membership is checked, because a double click also logs the downs and clicks of its
    // presses.
    EXPECT_TRUE(log.contains(QStringLiteral("Label1.dblclick")));
}

TEST_F(Input, KeysReachAWindowWithoutControlsThatTakeTheFocus)
{
    // Label1 cannot take the keyboard, so the keys go straight to the form: A logs key code 65 and
    // character 97.
    env.driver->key(Qt::Key_A, QStringLiteral("a"));
    // F1 with Shift has no text, so it logs key down 112 with shift 1 and no key press.
    env.driver->key(Qt::Key_F1, QString(), Qt::ShiftModifier);
    // Return logs code 13 both as a key down and as a key press.
    env.driver->key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(log, (QStringList{"form.keydown 65 0", "form.keypress 97", "form.keydown 112 1", "form.keydown 13 0",
                                "form.keypress 13"}));
}

TEST_F(Input, TextBoxButtonComboAndSlider)
{
    auto *text = form->add<TextBox>(QStringLiteral("Text1"));
    text->moveTwips(0, 0, 1500, 300);
    int changes = 0;
    text->onChange = [&] { ++changes; };
    // Each typed character fires onChange once, so three characters give three changes.
    env.driver->type(QStringLiteral("Text1"), QStringLiteral("Abc"));
    EXPECT_EQ(text->text(), QStringLiteral("Abc"));
    EXPECT_EQ(changes, 3);

    auto *button = form->add<CommandButton>(QStringLiteral("Command1"));
    button->moveTwips(0, 3000, 1500, 450);
    button->setCaption(QStringLiteral("Go"));
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    env.driver->click(QStringLiteral("Command1"));
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    // A disabled button ignores the click, so the count stays at 1.
    env.driver->click(QStringLiteral("Command1"));
    EXPECT_EQ(clicks, 1);

    auto *combo = form->add<ComboBox>(QStringLiteral("Combo1"));
    combo->setStyle(ComboBox::Style::DropDownList);
    combo->addItem(QStringLiteral("one"));
    combo->addItem(QStringLiteral("two"));
    // A fresh combo box starts with no item chosen, shown as -1.
    EXPECT_EQ(combo->listIndex(), -1);
    int comboClicks = 0;
    combo->onClick = [&] { ++comboClicks; };
    // Choosing an item from code fires onClick once and sets the text to that item, here index 1,
    // "two".
    combo->setListIndex(1);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(combo->text(), QStringLiteral("two"));
    EXPECT_EQ(combo->listCount(), 2);

    auto *slider = form->add<Slider>(QStringLiteral("Slider1"));
    slider->setRange(0, 10);
    int slides = 0;
    slider->onChange = [&] { ++slides; };
    // Setting the value from code fires onChange once.
    slider->setValue(4);
    EXPECT_EQ(slides, 1);
    EXPECT_EQ(slider->value(), 4);
}

TEST_F(Input, ToolbarButtonClickWithKeyAndMouseDownPosition)
{
    auto *images = form->add<ImageList>(QStringLiteral("ImageList1"));
    for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QPixmap p(64, 64);
        p.fill(c);
        images->add(p);
    }
    // The 64 x 64 pixmaps are stored at 48 x 48; the third image is checked.
    EXPECT_EQ(images->image(2).size(), QSize(48, 48));
    auto *bar = form->add<Toolbar>(QStringLiteral("Toolbar1"));
    // 855 x 870 twips is 57 x 58 pixels, too narrow for two buttons side by side.
    bar->moveTwips(4500, 0, 855, 870);
    bar->setImageList(images);
    bar->addButton(QStringLiteral("sequential"), 1);
    bar->addButton(QStringLiteral("random"), 2);
    bar->addButton(QStringLiteral("back"), 3);
    // A narrow toolbar is one column and grows to hold its buttons.
    EXPECT_EQ(bar->button(QStringLiteral("random"))->x(), bar->button(QStringLiteral("back"))->x());
    EXPECT_GT(bar->button(QStringLiteral("back"))->y(), bar->button(QStringLiteral("random"))->y());
    EXPECT_GE(bar->height(), bar->button(QStringLiteral("back"))->geometry().bottom());

    QStringList keys;
    // onButtonClick receives the key given to addButton, not its image number.
    bar->onButtonClick = [&](const QString &k) { keys << k; };
    bar->onMouseDown = [&](int b, int, double x, double y) { log << QStringLiteral("bar.down %1 %2 %3").arg(b).arg(x).arg(y); };
    env.driver->click(bar->button(QStringLiteral("random")), Qt::LeftButton, QPoint(4, 5));
    EXPECT_EQ(keys, QStringList{QStringLiteral("random")});
    // The toolbar reports the press in its own coordinates, so the expected point is the button's
    // place in the bar plus the click offset, times 15 twips per pixel.
    const QPoint inBar = bar->button(QStringLiteral("random"))->pos() + QPoint(4, 5);
    EXPECT_EQ(log, QStringList{QStringLiteral("bar.down 1 %1 %2").arg(inBar.x() * 15).arg(inBar.y() * 15)});
}

TEST_F(Input, CaptionBarCloseBoxAndMovingTheWindow)
{
    FormDriver &d = *env.driver;
    // A drawn caption bar 20 pixels high pushes the client area down by 20.
    form->setCaptionBar(true, 20);
    EXPECT_EQ(form->clientArea()->y(), 20);
    const QPoint start = form->pos();
    // Dragging the caption moves the window.
    const QPoint grab = d.screenPos(form, QPoint(40, 10));
    // The grab at (40, 10) in window coordinates is inside the 20-pixel caption, and dragging it
    // 30 right and 15 down moves the window by the same amount.
    d.moveTo(grab);
    d.press(grab);
    d.moveTo(grab + QPoint(30, 15));
    d.release(grab + QPoint(30, 15));
    EXPECT_EQ(form->pos(), start + QPoint(30, 15));
    // The body moves the window only when asked.
    const QPoint body = d.screenPos(form->clientArea(), QPoint(200, 150));
    // Without setMoveByBody a drag in the client area leaves the window where it was.
    d.moveTo(body);
    d.press(body);
    d.moveTo(body + QPoint(10, 10));
    d.release(body + QPoint(10, 10));
    EXPECT_EQ(form->pos(), start + QPoint(30, 15));
    form->setMoveByBody(true);
    // With move-by-body on, the drag of (-20, 5) adds to the earlier (30, 15), giving (10, 20)
    // from the start.
    const QPoint body2 = d.screenPos(form->clientArea(), QPoint(200, 150));
    d.moveTo(body2);
    d.press(body2);
    d.moveTo(body2 + QPoint(-20, 5));
    d.release(body2 + QPoint(-20, 5));
    EXPECT_EQ(form->pos(), start + QPoint(10, 20));
    // The press that starts a body drag still reaches the form's MouseDown: (200, 150) pixels logs
    // 3000 2250 twips.
    EXPECT_TRUE(log.contains(QStringLiteral("form.down 1 0 3000 2250")));

    // closeBoxRect is in window coordinates; a click at its centre unloads the form.
    d.click(form, Qt::LeftButton, form->closeBoxRect().center());
    EXPECT_FALSE(form->isLoaded());
}

TEST_F(Input, AWindowMovedByItsCaptionOrBodyKeepsHalfOfItselfOnTheScreen)
{
    // The screen is 800 x 600 with the 30-pixel taskbar at the bottom; the
    // window is 400 x 300 at (100, 100) with a 20-pixel caption. At least
    // half its width and half its height stay above the taskbar, and its
    // caption never goes above the screen.
    FormDriver &d = *env.driver;
    form->setCaptionBar(true, 20);
    // Each case drags the 400 x 300 window from (100, 100). Half of it is 200 x 150, so x stays in
    // -200 .. 600 (800 - 200) and y in 0 .. 420 (570 - 150); e.g. "into the taskbar" would reach y
    // 580 and stops at 420.
    const struct {
        const char *where;
        QPoint by;     // how far the pointer goes from the grab
        QPoint landed; // where the window's top left stays
    } cases[] = {
        {"into the taskbar", {0, 480}, {100, 420}},
        {"below the screen", {50, 900}, {150, 420}},
        {"above the screen", {0, -400}, {100, 0}},
        {"off the left edge", {-900, 0}, {-200, 100}},
        {"off the right edge", {900, 0}, {600, 100}},
        {"into a corner", {900, 900}, {600, 420}},
        {"into the other corner", {-900, -900}, {-200, 0}},
        {"within the screen", {-60, 200}, {40, 300}},
        {"just half out", {-300, 320}, {-200, 420}},
    };
    for (bool byBody : {false, true}) {
        // Every case runs twice, once with the caption and once with the body as the handle, and
        // both must land in the same place.
        form->setMoveByBody(byBody);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.where) + (byBody ? " by the body" : " by the caption"));
            // The window is put back at (100, 100) before each case so that no case depends on the
            // one before it.
            form->move(100, 100);
            // The caption grab at (40, 10) is inside the 20-pixel bar; the body grab is at (200,
            // 150) in the client area.
            const QPoint grab = byBody ? d.screenPos(form->clientArea(), QPoint(200, 150))
                                       : d.screenPos(form, QPoint(40, 10));
            d.moveTo(grab);
            d.press(grab);
            // The pointer passes a midpoint first, so the drag is made of more than one move.
            d.moveTo(grab + c.by / 2);
            d.moveTo(grab + c.by);
            d.release(grab + c.by);
            EXPECT_EQ(form->pos(), c.landed);
        }
    }
}

} // namespace

namespace {

TEST_F(Input, KeyPreviewHearsAControlsKeysFirstAndOnce)
{
    // The text box can take the keyboard, so once typed into it holds it for the keys that follow.
    auto *text = form->add<TextBox>(QStringLiteral("Text1"));
    QStringList textKeys;
    text->onKeyDown = [&](int code, int) { textKeys << QString::number(code); };
    env.driver->type(QStringLiteral("Text1"), QStringLiteral("b"));
    // Key preview is off here, so the keys the text box takes ("b" logs code 66 there) never reach
    // the form's log.
    EXPECT_TRUE(log.isEmpty()) << "without KeyPreview the window hears nothing";
    form->setKeyPreview(true);
    // With key preview on, the form hears each key first and the text box still gets it: C adds
    // "c" to the text, Escape adds nothing.
    env.driver->key(Qt::Key_C, QStringLiteral("c"));
    env.driver->key(Qt::Key_Escape, QStringLiteral("\x1b")); // unused by the text box
    EXPECT_EQ(log, (QStringList{"form.keydown 67 0", "form.keypress 99", "form.keydown 27 0", "form.keypress 27"}));
    // The text box's own key downs are 66 from the earlier typing, then 67 and 27, each once.
    EXPECT_EQ(textKeys, (QStringList{"66", "67", "27"}));
    EXPECT_EQ(text->text(), QStringLiteral("bc"));
}

TEST_F(Input, CustomMousePointers)
{
    QPixmap icon(32, 32);
    icon.fill(Qt::yellow);
    // With the Custom pointer the cursor is built from the mouse icon, so a pixel of the cursor's
    // pixmap is the icon's yellow.
    form->label->setMouseIcon(icon);
    form->label->setMousePointer(MousePointer::Custom);
    EXPECT_EQ(form->label->cursor().pixmap().toImage().pixelColor(3, 3), QColor(Qt::yellow));
    form->label->setMousePointer(MousePointer::Cross);
    EXPECT_EQ(form->label->cursor().shape(), Qt::CrossCursor);
    // The form's pointer goes on its client area; Hourglass is Qt's wait cursor.
    form->setMousePointer(MousePointer::Hourglass);
    EXPECT_EQ(form->clientArea()->cursor().shape(), Qt::WaitCursor);
}

} // namespace

namespace {

TEST_F(Input, CaptionPainterAndActivationHooks)
{
    form->setCaptionBar(true, 20);
    QList<bool> states;
    form->onCaptionActivation = [&](bool active) { states << active; };
    // The painter is given the caption's rectangle and whether the window is active: cyan when
    // active, red when not.
    form->captionPainter = [](QPainter &p, const QRect &bar, bool active) {
        p.fillRect(bar, active ? QColor(0, 255, 255) : QColor(255, 0, 0));
    };
    auto *other = new Form(QStringLiteral("other"));
    // Another window at (500, 0) takes the activation when shown.
    other->setGeometry(500, 0, 100, 100);
    other->show();
    form->activateWindowNow();
    // Showing the other window reported false, and activateWindowNow then reported true.
    EXPECT_EQ(states, (QList<bool>{false, true}));
    // Pixel (30, 5) lies inside the 20-pixel caption, so it shows the painter's colour.
    EXPECT_EQ(form->grab().toImage().pixelColor(30, 5), QColor(0, 255, 255));
    // Showing the other window again takes the activation, and the caption is repainted red.
    other->show();
    EXPECT_EQ(form->grab().toImage().pixelColor(30, 5), QColor(255, 0, 0));
    EXPECT_FALSE(form->closeBoxRect().isEmpty());
    // Without a control box there is no close box, and its rectangle is empty.
    form->setControlBox(false);
    EXPECT_TRUE(form->closeBoxRect().isEmpty());
}

} // namespace

// Enter clicks the window's default button and Escape its cancel button,
// wherever the keyboard is, except that a button with the keyboard takes
// Enter itself; a button that cannot be clicked leaves the key to the window.
TEST_F(Input, EnterAndEscapeClickTheDefaultAndCancelButtons)
{
    auto *text = form->add<TextBox>(QStringLiteral("Text1"));
    text->moveTwips(0, 0, 1500, 300);
    QStringList clicks;
    // Makes a command button named `name` at `top` twips whose click appends that name to
    // `clicks`.
    auto button = [&](const char *name, int top) {
        auto *b = form->add<CommandButton>(QLatin1String(name));
        b->moveTwips(0, top, 1500, 450);
        b->onClick = [&clicks, name] { clicks << QLatin1String(name); };
        return b;
    };
    CommandButton *ok = button("OK", 600);
    CommandButton *cancel = button("Cancel", 1200);
    CommandButton *other = button("Other", 1800);
    // OK is the default button (Enter) and Cancel the cancel button (Escape).
    ok->setDefault(true);
    cancel->setCancel(true);
    // Key preview is on, so the empty log further down shows that Enter and Escape reach the
    // buttons and not the form.
    form->setKeyPreview(true);

    // Typing nothing gives the text box the keyboard without changing its text.
    env.driver->type(QStringLiteral("Text1"), QString());
    env.driver->key(Qt::Key_Return, QStringLiteral("\r"));
    // Keypad Enter with the keypad modifier also clicks the default button.
    env.driver->key(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
    env.driver->key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(clicks, (QStringList{"OK", "OK", "Cancel"}));
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();

    clicks.clear();
    // A button with the keyboard takes Enter itself, so Other is clicked; Escape still clicks
    // Cancel.
    other->button()->setFocus(Qt::OtherFocusReason);
    env.driver->key(Qt::Key_Return, QStringLiteral("\r"));
    env.driver->key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(clicks, (QStringList{"Other", "Cancel"}));

    clicks.clear();
    // A disabled default button is not clicked, and Enter goes on to the form, which logs key down
    // 13 through key preview.
    ok->setEnabled(false);
    env.driver->type(QStringLiteral("Text1"), QString());
    env.driver->key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("form.keydown 13 0")));
}
