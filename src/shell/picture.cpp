/*
 * Loads media-tree pictures by mapping a program path to a host file and decoding it. Any failure
 * is reported and gives an empty pixmap.
 */
#include "shell/picture.h"

#include "platform/drives/pathforms.h"
#include "shell/mediaroot.h"
#include "shell/missingmedia.h"

#include <QImageReader>

QPixmap loadpicture(const QString &programPath)
{
    const QString host = platform::hostFileOf(programPath);
    QImage image;
    if (!host.isEmpty()) {
        QImageReader reader(host);
        // The format comes from the file's bytes, not from its extension.
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    if (image.isNull()) {
        reportmissingmedia("picture", programPath);
        return QPixmap();
    }
    return QPixmap::fromImage(image);
}

QPixmap mediapicture(const QString &relative) { return loadpicture(mediapath(relative)); }
