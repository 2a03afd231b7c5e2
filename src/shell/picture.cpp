#include "shell/picture.h"

#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"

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

QPixmap mascoticon()
{
    static QPixmap icon;
    if (icon.isNull()) {
        const QPixmap head = loadpicture(mediapath(media::files::art(QStringLiteral("head(0).bmp"))));
        if (!head.isNull())
            icon = head.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return icon;
}
