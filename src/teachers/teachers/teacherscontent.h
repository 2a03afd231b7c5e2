#pragma once
// What the teachers' window shows: the two texts of each option rectangle,
// the command words with their defaults, the information texts.

#include "shell/content.h"

#include <QString>
#include <QVector>

namespace teachers {

// A rectangle that swaps between two texts; `first` is its design text.
struct Toggle {
    const char *control;
    QString first, second;
};
const Toggle &screentoggle();
const Toggle &messagetoggle();
const Toggle &voicetoggle();
const Toggle &boldtoggle();

// A command word of the listen and speak window: its changer, the stored
// value's name, the changer's text and the word of a first run.
struct CommandWord {
    const char *control;
    const char *value;
    QString caption;
    QString defaultword;
};
const QVector<CommandWord> &commandwords();

QString recognitiontext();
QString propertiestext();
QString fonttooltip();
// The close-other-programs rectangle: its text, and its text once the
// open windows are recorded.
QString destroytext();
QString destroydone();
QString destroyfailed(const QString &why);

content::WindowContent teacherscontent();

} // namespace teachers
