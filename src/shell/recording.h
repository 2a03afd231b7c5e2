#pragma once
// Playing a recording of the media tree: asynchronously, cutting off the
// one playing, as every window plays its recordings. A missing file is
// simply not heard.

#include <QString>

// `programPath` below the media root ("oxel files\frmstart\nothing.wav").
void playrecording(const QString &programPath);
