#pragma once
// What Listen and Speak says, paints and plays.

#include "shell/content.h"

namespace activities {

namespace listen {

// The four command words, in the order the store keeps them.
struct CommandWords {
    QString picture, label, speak, next;
};
// The words a fresh machine starts with.
CommandWords defaultwords();

// The mascot clicked: how to speak the command words.
content::Prompt help(const CommandWords &words);
// Anything heard that is not one of the command words.
QStringList sorry();
// The two lines for a letter; "T"'s word is said differently here.
QStringList lettersounds(const QString &letter);

} // namespace listen

content::WindowContent listencontent();

} // namespace activities
