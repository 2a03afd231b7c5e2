/*
 * Supplies what Listen and Speak says and shows: the starting command words, a help prompt built
 * from whichever four words it is given, the "sorry" lines, a letter's two sound lines, and the
 * window's content list. listencontent builds its help from the default words; the help function
 * itself takes any words.
 */
#include "activities/listen/listencontent.h"

#include "activities/frame/lettersounds.h"
#include "shell/medianames.h"

namespace activities {

namespace listen {

CommandWords defaultwords()
{
    // Filled by position into picture, label, speak and next, so "painting" paints the picture,
    // "symbol" shows the letter again, "you" has the mascot speak and "bingo" moves on.
    return {QStringLiteral("painting"), QStringLiteral("symbol"), QStringLiteral("you"), QStringLiteral("bingo")};
}

content::Prompt help(const CommandWords &words)
{
    // Only the picture word gets "say " and only the next word gets "or ", so the defaults read
    // "say painting", "symbol", "you", "or bingo".
    return {QStringLiteral("help"),
            {QStringLiteral("press down the number 1 on your keyboard and speak into the microphone"),
             QStringLiteral("say ") + words.picture, words.label, words.speak, QStringLiteral("or ") + words.next,
             QStringLiteral("otherwise click your right mouse button on the pictures at the bottom right of the screen"),
             QStringLiteral("teachers click your right mouse button on me")},
            QStringLiteral("listenhelp")};
}

QStringList sorry() { return {QStringLiteral("sorry"), QStringLiteral("i didn't understand you")}; }

QStringList lettersounds(const QString &letter)
{
    // Only "T" is replaced here; every other letter falls through to the shared lettersounds.
    if (letter == QStringLiteral("T"))
        return {QStringLiteral("t"), QStringLiteral("taamaatoe")};
    return activities::lettersounds(letter);
}

} // namespace listen

content::WindowContent listencontent()
{
    content::WindowContent t;
    t.window = QStringLiteral("Frmlisten");
    t.prompts = {listen::help(listen::defaultwords())};
    // The list opens with the silent recording, then one card-sized picture per capital from 'A'
    // to 'Z', 27 entries in all.
    t.files = {{media::files::nothing(), media::MediaKind::Recording, {}}};
    for (int c = 'A'; c <= 'Z'; ++c)
        t.files.append({media::letterPicture(c), media::MediaKind::Picture, media::sizes::card});
    return t;
}

} // namespace activities
