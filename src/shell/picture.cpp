#include "shell/picture.h"

#include "platform/agent/agentservice.h"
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
