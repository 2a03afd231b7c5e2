#pragma once
// Every content table of the program, the shared parts' and those the
// window table names, and the media tree they make with the per-letter
// files.

#include "shell/content.h"

#include <QVector>

namespace app {

// The shared parts' tables, then each window's in the window table's order.
const QVector<content::WindowContent> &contenttables();

// Every file of the media tree, each once: the per-letter files, then in
// table order every file, recording and recorded prompt the tables name.
const QVector<media::MediaFile> &mediatree();

} // namespace app
