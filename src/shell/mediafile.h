#pragma once
// Files that a setting names (the music file) rather than the program:
// they may lie in the media tree or anywhere on the host.

#include <QString>

// A name relative to the tree ("oxel files\music\tune.mid") gets the media
// root in front; a drive path ("E:\tunes\a.mid") or a host path
// ("/home/ann/a.mp3", from the host's file dialog) stays as it is.
QString mediafilepath(const QString &name);
