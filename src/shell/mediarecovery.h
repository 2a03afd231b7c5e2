#pragma once
// Finding the media tree again after the drive map was lost: a new settings
// store, or one set aside as damaged, knows no drive, while the tree still
// lies where the media tool builds it by default.

#include <QString>
#include <QStringList>

// Where the tree is looked for, in order: the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) and then each system data folder
// ($XDG_DATA_DIRS, else /usr/local/share and /usr/share), each followed by
// "zorbelle/cd".
QStringList defaultmediafolders();

// When the drive map is empty, registers the first of `folders` that holds
// the tree as a CD-ROM drive on the first free letter from D, and says so
// in one line on stderr. Returns whether a drive was registered. A map
// that names any drive is the teacher's and is left as it is.
bool recovermediadrive(const QStringList &folders = defaultmediafolders());
