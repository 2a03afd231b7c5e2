#pragma once
// The media tree "oxel files": where it is (the media root, found once at
// start-up on a CD-ROM drive), how its per-letter files are named, and the
// full path of any file of it.

#include <QString>

// The words for a drive's type, as "is a CD-ROM drive." for a CD-ROM drive;
// `letter` is the drive letter as text ("D").
QString drivedescription(const QString &letter);

// The root of the drive holding the tree ("D:\" for drive D) is the run
// state's `mediaroot`, empty until findmediaroot has succeeded.

// Searches every CD-ROM drive, "A" first, for the marker file; the last
// drive that holds it becomes the media root. When none does and the drive
// map was lost, the tree is looked for where the media tool puts it
// (shell/mediarecovery.h). When none is found, shows "Is Zorbelle in CD
// drive?" and ends the program. Returns whether it found one.
bool findmediaroot();

// Names of the files in the tree: shell/medianames.h.

// The full path of a file of the tree: mediaroot followed by `relative`,
// which begins with "oxel files\".
QString mediapath(const QString &relative);
// The same as a path of the host's file system (what a viewer of local
// files needs), or empty when no drive holds it.
QString mediahostpath(const QString &relative);
