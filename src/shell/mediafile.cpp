#include "shell/mediafile.h"

#include "platform/drives/pathforms.h"
#include "shell/mediaroot.h"

// Empty names, drive paths and host paths pass through; only tree-relative names get the media
// root.
QString mediafilepath(const QString &name)
{
    if (name.isEmpty() || platform::isDrivePath(name) || platform::isHostPath(name))
        return name;
    return mediapath(name);
}
