#include "shell/picture.h"

#include "platform/core/services.h"
#include "platform/drives/pathforms.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/missingmedia.h"

#include <QImageReader>

QPixmap loadpicture(const QString &programPath)
{
    const QString host = platform::hostFileOf(programPath);
    QImage image;
    if (!host.isEmpty()) {
        QImageReader reader(host);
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

QPixmap mascoticon()
{
    QPixmap head;
    if (platform::AgentService *agent = platform::services().agent)
        head = QPixmap::fromImage(agent->dragIcon());
    if (head.isNull())
        head = mediapicture(media::headFrame(0));
    return head.isNull() ? head : head.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
