#pragma once
// Every content table of the program (the only place that names them all)
// and the media tree they make with the per-letter files.

#include "shell/content.h"

#include <QVector>

namespace app {

// The shared parts' tables, each window's, then the pending entries.
const QVector<content::WindowContent> &contenttables();

// Every file of the media tree, each once: the per-letter files, then in
// table order every file, recording and recorded prompt the tables name.
const QVector<media::MediaFile> &mediatree();

} // namespace app
