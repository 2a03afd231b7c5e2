#include "shell/picture.h"

#include "platform/core/services.h"
#include "platform/drives/drives.h"

#include <QImageReader>

QPixmap loadpicture(const QString &programPath)
{
    auto *drives = platform::services().drives;
    const QString host = drives ? drives->hostPath(programPath) : programPath;
    if (host.isEmpty())
        return QPixmap();
    QImageReader reader(host);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
