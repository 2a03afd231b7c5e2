#pragma once
// Loading a picture of the media tree by its program path. A missing or
// unreadable picture gives an empty one: the window shows nothing there.

#include <QPixmap>
#include <QString>

QPixmap loadpicture(const QString &programPath);


// A picture of the media tree by its path below the media root
// ("oxel files\art\ab48.bmp").
QPixmap mediapicture(const QString &relative);
