/*
 * Holds Build a Sentence's word table and five prompts, and lists the content the window loads.
 * That content is one picture and one human-voice recording for each capital, the two eye
 * pictures, the four navigation pictures, and the silent and uh-oh recordings.
 */
#include "activities/sentence/sentencecontent.h"

#include "activities/frame/activitywindow.h"
#include "shell/medianames.h"

#include <QRegularExpression>

namespace activities {

QStringList sentencetable()
{
    // Row n belongs to capital 65 + n. Short sentences are padded with empty strings so every row
    // has five cells and sentenceof can index kWords × (code − 65). test compares the labels with
    // these cells exactly as they are written.
    static const char *const sentences[26][5] = {
        {"ants", "on", "the", "apple", ""},         {"balls", "are", "bouncing", "", ""},
        {"caterplilars", "coughing", "", "", ""},   {"dolls", "are", "dancing", "", ""},
        {"eggs", "in", "the", "eggcups", ""},       {"fleas", "are", "flying", "", ""},
        {"goats", "are", "giggling", "", ""},       {"helicopters", "hovering", "", "", ""},
        {"indians", "are", "itching", "", ""},      {"jellybeans", "jumping", "", "", ""},
        {"the", "king", "kicked", "a", "kettle"},   {"lion", "licking", "a", "lollipop", ""},
        {"monkeys", "are", "munching", "", ""},     {"nine", "new", "necklaces", "", ""},
        {"old", "orange", "octupus", "", ""},       {"popcorn", "popping", "", "", ""},
        {"queens", "waiting", "quietly", "", ""},   {"robots", "are", "racing", "", ""},
        {"sausages", "are", "sizzling", "", ""},    {"tigers", "on", "tiptoes", "", ""},
        {"umbrellas", "up", "", "", ""},            {"violins", "are", "vibrating", "", ""},
        {"wibble", "wobble", "walrus", "", ""},     {"ox", "on", "a", "box", ""},
        {"yak", "is", "yawning", "", ""},           {"zig", "-", "zag", "zebras", ""},
    };
    QStringList cells;
    // Flattened row by row into 130 cells.
    for (const auto &sentence : sentences)
        for (const char *word : sentence)
            cells << QLatin1String(word);
    return cells;
}

content::Prompt sentencehelpprompt()
{
    return {QStringLiteral("help"),
            {QStringLiteral("left click the words on the top line"),
             QStringLiteral("and drag my head to where you think they belong on the second line"),
             QStringLiteral("or right click the eye"), QStringLiteral("my green or yellow head"),
             QStringLiteral("or the images at the top right of the screen")},
            QStringLiteral("senthelp")};
}

content::Prompt testprompt()
{
    // sentence.cpp speaks this on a right click of the green head.
    return {QStringLiteral("green"), {QStringLiteral("click the left button on your mouse to test your answer")},
            QStringLiteral("test")};
}

content::Prompt tryagainprompt()
{
    // This is spoken on a right click of the yellow head.
    return {QStringLiteral("yellow"), {QStringLiteral("click the left button on your mouse to try again")},
            QStringLiteral("try")};
}

content::Prompt hideanswerprompt()
{
    // This and seeanswerprompt are chosen by the eye's tooltip on a right click.
    return {QStringLiteral("blink"),
            {QStringLiteral("click the left button on your mouse to hide the answer at the bottom")},
            QStringLiteral("hide")};
}

content::Prompt seeanswerprompt()
{
    return {QStringLiteral("blink"),
            {QStringLiteral("click the left button on your mouse to see the answer at the bottom")},
            QStringLiteral("see")};
}

content::WindowContent sentencecontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmsentence");
    c.prompts = {sentencehelpprompt(), testprompt(), tryagainprompt(), hideanswerprompt(), seeanswerprompt()};
    const QStringList cells = sentencetable();
    for (int n = 0; n < 26; ++n) {
        const QChar letter(65 + n);
        c.files.append({media::sentencePicture(letter), media::MediaKind::Picture, media::sizes::sentence});
        // The "." filter keeps only non-empty cells, so the text for 'U' is just "umbrellas",
        // "up".
        c.recordings.append({media::sentenceRecording(letter), cells.mid(5 * n, 5).filter(QRegularExpression(".")),
                             content::Recording::Voice::Human});
    }
    // These are the two pictures toggleanswer switches between.
    for (const char *eye : {"closed3.bmp", "open3.bmp"})
        c.files.append({media::files::art(QLatin1String(eye)), media::MediaKind::Picture, media::sizes::eye});
    using mascot::NavControl;
    // These are the same four controls the frame's navigation images use.
    for (NavControl n : {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start})
        c.files.append({activities::navpicture(n), media::MediaKind::Picture, media::sizes::navigation});
    // The silent recording and the uh-oh recording close the list.
    c.files.append({media::files::nothing(), media::MediaKind::Recording, {}});
    c.files.append({media::files::uhoh(), media::MediaKind::Recording, {}});
    return c;
}

} // namespace activities
