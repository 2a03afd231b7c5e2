#pragma once
// Loading a picture of the media tree by its program path. A missing or
// unreadable picture gives an empty one: the window shows nothing there.

#include <QPixmap>
#include <QString>

QPixmap loadpicture(const QString &programPath);

// The windows' icon and drag pointer: the mascot's head, 32 x 32, from the
// media tree (empty until the media root is known).
QPixmap mascoticon();
