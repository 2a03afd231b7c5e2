#pragma once
// The prompts, recordings and files of the windows that are not built yet,
// one entry per window, named by the window's name. An entry goes when its
// window brings its own content table.

#include "shell/content.h"

#include <QVector>

namespace app {

const QVector<content::WindowContent> &pendingcontent();

} // namespace app
