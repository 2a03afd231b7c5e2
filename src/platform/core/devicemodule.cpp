#include "platform/core/devicemodule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <cstdio>

namespace platform {

namespace {

// Only these two places, fixed beside the program, never a search path:
// the module runs with the program's rights. The second is the installed
// one, under whatever prefix the program was installed.
QStringList modulePlaces()
{
    const QString bin = QCoreApplication::applicationDirPath();
    return {bin + QStringLiteral("/zorbelle-devices.so"),
            bin + QStringLiteral("/../" ZORBELLE_MODULE_SUBDIR "/zorbelle-devices.so")};
}

} // namespace

QString devicemodulefile()
{
    for (const QString &place : modulePlaces())
        if (QFileInfo(place).isFile())
            return place;
    return {};
}

std::unique_ptr<DeviceSet> loaddevices(Scheduler &scheduler, Desktop &desktop, SettingsStore *store)
{
    QString why;
    if (const QString place = devicemodulefile(); place.isEmpty()) {
        why = QStringLiteral("not found in ") + modulePlaces().join(QStringLiteral(" or "));
    } else if (void *module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL); !module) {
        // Never closed: the devices' code runs until the program ends.
        why = QString::fromLocal8Bit(dlerror());
    } else if (auto *make = reinterpret_cast<MakeDevices *>(dlsym(module, kMakeDevicesEntry))) {
        return std::unique_ptr<DeviceSet>(make(scheduler, desktop, store));
    } else {
        why = place + QStringLiteral(": no ") + QLatin1String(kMakeDevicesEntry);
    }
    std::fprintf(stderr, "zorbelle: no sound, speech or mascot: devices module %s\n", qPrintable(why));
    return nullptr;
}

} // namespace platform
