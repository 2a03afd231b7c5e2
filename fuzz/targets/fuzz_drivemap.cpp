// The drive maps: the machine's drives.conf, the user's map in the settings
// store, and the mount table beside them, resolved to drives and paths as
// the program resolves the media tree's files.
//
// An input is three parts separated by NUL bytes: the machine's map file,
// the user's map as "name=value" lines (each value's bytes stored as they
// stand), and the mount table.
#include "fuzzsupport.h"

#include <QDir>
#include "platform/drives/machinedrivemap.h"
#include "platform/drives/systemdrives.h"
#include "platform/store/settingsstore.h"
#include "support/memorystore.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts = fuzzsupport::bytesOf(data, size).split('\0');
    const QString machineFile = fuzzsupport::scratchFile(QStringLiteral("drives.conf"), parts.value(0));
    const QString mounts = fuzzsupport::scratchFile(QStringLiteral("mounts"), parts.value(2));

    testing_support::MemoryStore store;
    const QString drivesKey = platform::platformKey(QStringLiteral("Drives"));
    for (const QByteArray &line : parts.value(1).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0)
            store.setValue(platform::Hive::Machine, drivesKey, QString::fromUtf8(line.left(eq)),
                           {platform::RegType::Sz, line.mid(eq + 1)});
    }

    const auto user = platform::DriveMap(store).entries();
    const platform::MachineDriveMap machineMap({machineFile});
    const auto machine = machineMap.entries();
    for (const auto &m : machine)
        FUZZ_CHECK(!QDir::isRelativePath(m.folder));
    const auto merged = platform::mergeDriveMaps(user, machine);
    FUZZ_CHECK(merged.size() <= 26);
    for (qsizetype i = 1; i < merged.size(); ++i)
        FUZZ_CHECK(merged[i - 1].letter < merged[i].letter);

    const platform::SystemDrives drives(store, mounts, machineMap);
    const auto present = drives.list();
    FUZZ_CHECK(present.size() <= 26);
    for (const platform::DriveInfo &d : present) {
        const QString letter(d.letter);
        drives.driveType(d.letter);
        // Paths of the media tree, and paths that try to leave the drive.
        for (const char *rest : {":\\oxel files\\art\\ab48.bmp", ":\\..\\..\\x", ":", ":x/./y//z"}) {
            const QString host = drives.hostPath(letter + QLatin1String(rest));
            FUZZ_CHECK(host.isEmpty() || host.startsWith(d.hostRoot));
        }
    }
    return 0;
}
