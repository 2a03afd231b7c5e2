/*
 * Holds the teachers' window's fixed texts. Each accessor builds its value once, on first call, as
 * a function-local static and returns it, so the references it hands out stay valid for the
 * program's life. The toggles pair a rectangle's name with its design text and swapped text. The
 * command words pair a changer with its stored value name, caption and default word.
 */
#include "teachers/teachers/teacherscontent.h"

#include "shell/modsecurity.h"

namespace teachers {

namespace {

// Source strings are UTF-8.
QString t(const char *text) { return QString::fromUtf8(text); }

// `what` ends with the word that joins it to the window's name ("to", "in").
QString inputcaption(const char *what)
{
    // For "adding a picture to", the caption reads: Click here to change the sound input for
    // adding a picture to "Speak and Listen."
    return t("Click here to change the sound input for ") + t(what) + t(" \"Speak and Listen.\"");
}

} // namespace

const Toggle &screentoggle()
{
    static const Toggle toggle{
        "Lblscreen",
        t("Click inside this rectangle to make this program take up the full screen the next time this program starts."),
        t("Click inside this rectangle to make this program fit around the taskbar the next time this program starts.")};
    return toggle;
}

const Toggle &messagetoggle()
{
    static const Toggle toggle{"Lblstartmessage", t("Click inside this rectangle to disable the introductory message."),
                               t("Click inside this rectangle to enable the introductory message.")};
    return toggle;
}

const Toggle &voicetoggle()
{
    static const Toggle toggle{
        "Lblhuman", t("Click inside this rectangle to replace pemmick's voice with a human voice."),
        t("Click inside this rectangle to replace some of the human voices with pemmick's voice.")};
    return toggle;
}

const Toggle &boldtoggle()
{
    static const Toggle toggle{"Lblbold", t("Bold"), t("Regular")};
    return toggle;
}

const QVector<CommandWord> &commandwords()
{
    // Order matters: changer i and its row follow index i. The last field is the word that
    // Lbldefault writes.
    static const QVector<CommandWord> words{
        {"Lblpicture", kPictureInputValue, inputcaption("adding a picture to"), t("painting")},
        {"Lbllabel", kLabelInputValue, inputcaption("adding a letter to"), t("symbol")},
        {"Lblspeak", kSpeakInputValue, inputcaption("making Pemmick say the letter in"), t("you")},
        {"Lblnext", kNextInputValue, inputcaption("going to the next letter in"), t("bingo")},
    };
    return words;
}

// Recognition is tuned in the mascot's own property sheet (the rectangle
// beside this text), not in a desktop control panel.
QString recognitiontext()
{
    return t("If Pemmick has trouble recognizing some voice commands, it could be that the users voice is wildly "
             "different to the person who set up the program. Click the rectangle on the left to open Pemmick's "
             "properties: under Speech Input choose the listening key \"1\" and turn the listening tips off.");
}

QString propertiestext()
{
    // The three lines are joined by carriage returns.
    return t("Click inside this rectangle to adjust Pemmick's properties.") + QChar(13) +
           t("Speech Input > Display listening tips > unchecked.") + QChar(13) +
           t("Speech Input > When you press the \"1\" key.");
}

QString fonttooltip()
{
    return t("The letter gives you a very rough guide as to how the letters will look in the activities windows, "
             "should you need to change them.");
}

QString destroytext()
{
    return t("Shut down all the programs that you do not want the children to run, then click inside this rectangle. "
             "When the circle on the left of the first screen is \"left clicked\" - all unnecessary programs will "
             "close, allocating more resources for this program.");
}

QString destroydone() { return t("Done."); }

// With why set to "no windows", this reads: Nothing was recorded: no windows.
QString destroyfailed(const QString &why) { return t("Nothing was recorded: ") + why + QLatin1Char('.'); }

content::WindowContent teacherscontent()
{
    // No prompts or recordings of its own; the background and strips are
    // the main menu's.
    content::WindowContent c;
    // Only the window name is set; every other field keeps its default.
    c.window = QStringLiteral("Frmteachers");
    return c;
}

} // namespace teachers
