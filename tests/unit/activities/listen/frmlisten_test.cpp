// Listen and Speak on virtual time: the child's words arrive as the fake
// service's Command events, the mascot's clicks through the router.
#include "activities/listen/frmlisten.h"

#include "../activityfixture.h"

#include "menu/frmstart.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "shell/modsecurity.h"
#include "shell/runstate.h"

#include <QSet>

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;
using mascot::NavControl;

namespace {

const QString kNothing = QStringLiteral("D:\\oxel files\\frmstart\\nothing.wav");
const QColor kPictureColour(10, 200, 30);

// Fixture for the Listen and Speak window. Its helpers store the four command words, read controls
// by name, speak a phrase to the window and bring the window to the front again.
class ListenTest : public ActivityFixture {
protected:
    // Opens the main menu with the given geometry, then opens the listen window from the hub by
    // its window id. Tests that need a scaled toolbar pass their own MenuGeometry.
    void open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        openFromStandInHub(FrmlistenForm::windowid);
    }
    // Writes the picture, label, speak and next words under kSoundInputsKey in HKEY_LOCAL_MACHINE.
    // The first test shows each stored word becomes one voice command, and that a changed word is
    // only read at the next activation.
    static void storeWords(const QString &picture, const QString &label, const QString &speak, const QString &next)
    {
        const QString key = QString::fromLatin1(kSoundInputsKey);
        writeregistry(HKEY_LOCAL_MACHINE, key, QStringLiteral("picture"), picture);
        writeregistry(HKEY_LOCAL_MACHINE, key, QStringLiteral("label"), label);
        writeregistry(HKEY_LOCAL_MACHINE, key, QStringLiteral("speak"), speak);
        writeregistry(HKEY_LOCAL_MACHINE, key, QStringLiteral("next"), next);
    }
    // Looks up a listen-window label by its control name, such as Lblrespond or Lblletter.
    Label *label(const char *name) const { return frmlisten().control<Label>(QLatin1String(name)); }
    Image *ear() const { return frmlisten().control<Image>(QStringLiteral("Imgear")); }
    Toolbar *toolbar() const { return frmlisten().control<Toolbar>(QStringLiteral("Toolbar1")); }
    // Whether the letter's picture is painted at its place on the surface.
    bool pictureShown() const
    {
        // The drawing surface is null until something has been painted. A null surface counts as
        // no picture, so pixelColor is never read from an empty image.
        const QImage &surface = frmlisten().drawing();
        // Pixel (500, 90) lies where the letter's picture is drawn. It only matches when the
        // picture stored by putPicture in kPictureColour is there.
        return !surface.isNull() && surface.pixelColor(500, 90) == kPictureColour;
    }
    // A whole utterance: listening begins, then ends with the heard text, which reaches the window
    // as a Command event. An empty string stands for speech that matched nothing.
    void say(const QString &heard)
    {
        agent.beginListening();
        agent.endListening(heard);
    }
    // Brings the hub to the front and then reactivates the listen window. The settle after each
    // step lets the deactivate and activate handlers run before the test checks the command count
    // or the toolbar place.
    void reactivate()
    {
        standinhub().show();
        FormDriver::settle();
        frmlisten().activateWindowNow();
        FormDriver::settle();
    }
};

// Keeps only the Commands.Add calls from the agent's call record, in their order. This lets the
// first test compare the added words without the other agent calls.
QStringList commandAdds(const QStringList &calls)
{
    QStringList adds;
    for (const QString &c : calls)
        if (c.startsWith(QStringLiteral("Commands.Add(")))
            adds << c;
    return adds;
}

} // namespace

// Each stored word is added once, with its phrase grammar. A changed word is added at the next
// activation without removing the old one, and a third activation with nothing changed adds
// nothing.
TEST_F(ListenTest, ActivationAddsTheStoredWordsWithTheirPhraseGrammarAndASecondActivationChangesNothing)
{
    storeWords(QStringLiteral("paint"), QStringLiteral("symbol"), QStringLiteral("you"), QStringLiteral("bingo"));
    // A window smaller than the reference: the toolbar is placed by the scale.
    MenuGeometry g;
    // The window is 8000 by 5650 twips against the 9600 by 6780 reference. Both scales come to
    // about 0.833.
    g.width = 8000;
    g.height = 5650;
    g.mywid = 8000.0f / 9600.0f;
    g.myhi = 5650.0f / 6780.0f;
    open(g);
    EXPECT_EQ(commandAdds(agent.calls()),
              (QStringList{QStringLiteral("Commands.Add(paint,paint,...paint...,True,True)"),
                           QStringLiteral("Commands.Add(symbol,symbol,...symbol...,True,True)"),
                           QStringLiteral("Commands.Add(you,you,...you...,True,True)"),
                           QStringLiteral("Commands.Add(bingo,bingo,...bingo...,True,True)")}));
    EXPECT_TRUE(agent.autoPopupMenu());
    EXPECT_TRUE(toolbar()->isVisible());
    const int left = toolbar()->leftTwips(), top = toolbar()->topTwips();
    // Expected left is 8220 × 0.833 ≈ 6850 twips. The tolerance of 15 twips allows one pixel of
    // rounding.
    EXPECT_NEAR(left, 8220 * g.mywid, 15);

    // A teacher's change counts at the next activation.
    storeWords(QStringLiteral("paint"), QStringLiteral("symbol"), QStringLiteral("say it"), QStringLiteral("bingo"));
    reactivate();
    // Only the speak word changed, from "you" to "say it". So 4 + 1 = 5 commands, because the old
    // word is kept while the window stays loaded.
    EXPECT_EQ(agent.commandCount(), 4 + 1); // "you" stays until unloading, "say it" joins
    // The toolbar is placed once. Reactivating must not move it again by the scale.
    EXPECT_EQ(toolbar()->leftTwips(), left);
    EXPECT_EQ(toolbar()->topTwips(), top);
    agent.clearCalls();
    say(QStringLiteral("say it"));
    // The new speak word produces the same two spoken lines that "you" gives in the next test.
    // What is said depends on the letter, not on the word used.
    EXPECT_EQ(agent.spoken(), (QStringList{QStringLiteral("ay"), QStringLiteral("ape")}));

    reactivate();
    // No word changed since the last activation, so the count stays at 5 and no duplicate is
    // added.
    EXPECT_EQ(agent.commandCount(), 5);
    EXPECT_EQ(toolbar()->leftTwips(), left);
}

// Nothing is stored here, so the window uses its default words: painting, symbol, you and bingo.
TEST_F(ListenTest, EachCommandWordDoesItsOwnThingAndAnythingElseGetsSorry)
{
    // Stores the picture for letter A in kPictureColour so that pictureShown can detect it.
    putPicture(QStringLiteral("oxel files\\picwav\\A.bmp"), kPictureColour);
    open();
    auto &w = frmlisten();
    EXPECT_EQ(agent.commandNames(), (QStringList{QStringLiteral("painting"), QStringLiteral("symbol"),
                                                 QStringLiteral("you"), QStringLiteral("bingo")}));
    // The two lines spoken for any phrase that is not one of the command words.
    const QStringList sorry{QStringLiteral("sorry"), QStringLiteral("i didn't understand you")};

    say(QStringLiteral("symbol"));
    EXPECT_TRUE(label("Lblrespond")->isVisible());
    // "symbol" shows the current letter, A, in the response label and says nothing.
    EXPECT_EQ(label("Lblrespond")->caption(), QStringLiteral("A"));
    EXPECT_TRUE(agent.spoken().isEmpty());

    say(QStringLiteral("painting"));
    EXPECT_TRUE(pictureShown());

    say(QStringLiteral("you"));
    EXPECT_EQ(agent.spoken(), (QStringList{QStringLiteral("ay"), QStringLiteral("ape")}));
    EXPECT_TRUE(pictureShown()); // the label and speak commands leave the picture

    // An empty phrase, an unknown word and "Painting" (which differs from "painting" only by case)
    // all get the sorry lines. Word matching is case-sensitive.
    for (const QString &other : {QString(), QStringLiteral("hello"), QStringLiteral("Painting")}) {
        agent.clearCalls();
        say(other);
        EXPECT_EQ(agent.spoken(), sorry) << other.toStdString();
    }

    agent.clearCalls();
    say(QStringLiteral("bingo"));
    // "bingo" moves on to the next letter, A to B. It updates both labels, hides the response
    // label, clears the picture and speaks nothing.
    EXPECT_EQ(w.listenletter, QStringLiteral("B"));
    EXPECT_EQ(label("Lblletter")->caption(), QStringLiteral("B"));
    EXPECT_EQ(label("Lblrespond")->caption(), QStringLiteral("B"));
    EXPECT_FALSE(label("Lblrespond")->isVisible());
    EXPECT_FALSE(pictureShown());
    EXPECT_TRUE(agent.spoken().isEmpty());
}

// "you" is stored as both the label word and the speak word. Equal words make a single command, so
// there are 3 commands instead of 4.
TEST_F(ListenTest, TwoEqualWordsMakeOneCommandAndOnlyTheFirstInOrderActs)
{
    storeWords(QStringLiteral("painting"), QStringLiteral("you"), QStringLiteral("you"), QStringLiteral("bingo"));
    open();
    EXPECT_EQ(agent.commandCount(), 3);
    say(QStringLiteral("you"));
    // The response label shows and nothing is spoken. The label action is checked before the speak
    // action, and only the first match runs.
    EXPECT_TRUE(label("Lblrespond")->isVisible()); // label comes before speak
    EXPECT_TRUE(agent.spoken().isEmpty());
}

// "bingo" advances the letter in order or at random. The picture is cleared by next and by the
// Random button, but kept by the Sequential button.
TEST_F(ListenTest, LettersGoOnInOrderOrAtRandomAndThePictureGoesWithNextAndRandomOnly)
{
    putPicture(QStringLiteral("oxel files\\picwav\\Z.bmp"), kPictureColour);
    putPicture(QStringLiteral("oxel files\\picwav\\A.bmp"), kPictureColour);
    open();
    auto &w = frmlisten();
    // Starting from Z, the next letter wraps round to A.
    w.listenletter = QStringLiteral("Z");
    say(QStringLiteral("bingo"));
    EXPECT_EQ(w.listenletter, QStringLiteral("A"));

    say(QStringLiteral("painting"));
    // Choosing sequential order keeps both the current letter and the picture painted by
    // "painting".
    w.navigate(NavControl::Sequential);
    EXPECT_TRUE(pictureShown());
    EXPECT_EQ(w.listenletter, QStringLiteral("A"));

    // Choosing random order clears the picture and sets listenrandom to vbTrue.
    w.navigate(NavControl::Random);
    EXPECT_FALSE(pictureShown());
    EXPECT_EQ(w.listenrandom, vbTrue);
    QSet<QString> seen;
    // 60 random "bingo"s: each letter must differ from the one before. More than 10 different
    // letters must appear, so the draw is not stuck on a few letters.
    for (int i = 0; i < 60; ++i) {
        const QString before = w.listenletter;
        say(QStringLiteral("bingo"));
        ASSERT_NE(w.listenletter, before);
        seen.insert(w.listenletter);
    }
    EXPECT_GT(seen.size(), 10);

    // The order chosen outlives the visit.
    w.goback();
    FormDriver::settle();
    standinhub().open(FrmlistenForm::windowid);
    FormDriver::settle();
    EXPECT_EQ(frmlisten().listenrandom, vbTrue);
    EXPECT_EQ(frmlisten().listenletter, QStringLiteral("A"));
}

TEST_F(ListenTest, ALeftClickGivesTheHelpWithTheWordsAndShowsTheKeyForTwentySeconds)
{
    open();
    // A right click plays nothing and leaves the letter label unchanged.
    agent.fireClick(vbRightButton);
    EXPECT_TRUE(agent.played().isEmpty());
    EXPECT_EQ(label("Lblletter")->caption(), QStringLiteral("A"));

    // A left click plays the help animation and speaks lines that include the current command
    // words, with "say" before the first word and "or" before the last.
    agent.fireClick(vbLeftButton);
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("help")});
    EXPECT_EQ(agent.spoken(),
              (QStringList{QStringLiteral("press down the number 1 on your keyboard and speak into the microphone"),
                           QStringLiteral("say painting"), QStringLiteral("symbol"), QStringLiteral("you"),
                           QStringLiteral("or bingo"),
                           QStringLiteral("otherwise click your right mouse button on the pictures at the bottom "
                                          "right of the screen"),
                           QStringLiteral("teachers click your right mouse button on me")}));
    // While the help is given, the letter label shows "1", the key the child is told to press.
    EXPECT_EQ(label("Lblletter")->caption(), QStringLiteral("1"));
    // At 19.9 s the key is still shown. By 20.1 s the letter is back, so it is restored between
    // those two times.
    clock.advanceMs(19900);
    EXPECT_EQ(label("Lblletter")->caption(), QStringLiteral("1"));
    clock.advanceMs(200);
    EXPECT_EQ(label("Lblletter")->caption(), QStringLiteral("A"));
}

TEST_F(ListenTest, WhileTheChildIsHeardTheEarShowsAndEverySoundIsCut)
{
    open();
    // With myvoice set to vbFalse, help is a recorded sound rather than the mascot's speech.
    shell::run().myvoice = vbFalse;
    agent.fireClick(); // a help recording waits for the channel
    agent.beginListening();
    // Marks the audio as listening. The 200 ms tick below reacts to this status.
    agent.setAudioStatus(kAudioListening);
    agent.clearCalls();
    sound.clear();
    clock.advanceMs(200);
    // On the tick while listening, the ear shows, the agent gets Stop, and the cutting sound is
    // played to silence other sounds.
    EXPECT_TRUE(ear()->isVisible());
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Stop")));
    EXPECT_TRUE(soundsPlayed().contains(kNothing));
    sound.clear();
    clock.advanceMs(200);
    EXPECT_TRUE(soundsPlayed().contains(kNothing)); // cut again at every tick

    agent.clearAudioStatus();
    agent.endListening(QStringLiteral("hello"));
    // Once listening ends, the ear hides at once and stays hidden.
    EXPECT_FALSE(ear()->isVisible());
    clock.advanceMs(5000);
    EXPECT_FALSE(ear()->isVisible());
    // The help recording that was waiting is never played, even after 5 s. It was cut, not put
    // off.
    EXPECT_FALSE(soundsPlayed().contains(QStringLiteral("D:\\oxel files\\shared\\listenhelp.wav")));
}

TEST_F(ListenTest, LeavingRemovesTheCommandsAndTheMenuAndLaterWordsAreIgnored)
{
    open();
    // Unloading removes every command and turns off the agent's pop-up menu. It also gives the
    // focus flag back to the hub.
    frmlisten().unload();
    FormDriver::settle();
    EXPECT_EQ(agent.commandCount(), 0);
    EXPECT_FALSE(agent.autoPopupMenu());
    EXPECT_EQ(standinhub().myfocus, vbTrue);
    agent.clearCalls();
    // After unloading, a command word and an unknown word are both ignored. Not even the sorry
    // lines are spoken.
    agent.fireCommand(QStringLiteral("you"));
    agent.fireCommand(QStringLiteral("hello"));
    EXPECT_TRUE(agent.spoken().isEmpty());
}

// Each heard phrase is logged as activity "listen", the current letter and the phrase. It is
// marked right only when the phrase is one of the command words.
TEST_F(ListenTest, HeardCommandsGoIntoTheProgressLogRightWhenTheyAreOneOfTheWords)
{
    open();
    say(QStringLiteral("symbol"));
    say(QStringLiteral("hello"));
    EXPECT_EQ(progress.answers,
              (QVector<Answer>{{QStringLiteral("listen"), QStringLiteral("A"), QStringLiteral("symbol"), true},
                               {QStringLiteral("listen"), QStringLiteral("A"), QStringLiteral("hello"), false}}));
}
