/*
 * Finds the media root by asking the drives service for each drive's type and checking that
 * drive's root for the marker file. The root is kept in the run state, and program and host paths
 * of tree files are built from it. When no drive holds the tree, recovery is tried once and the
 * search is repeated before the program gives up.
 */
#include "shell/mediaroot.h"

#include "shell/medianames.h"
#include "shell/mediarecovery.h"

#include "platform/core/appcontrol.h"
#include "platform/core/messagebox.h"
#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "shell/runstate.h"

namespace {

// Shared so that the search compares against exactly the text drivedescription gives for a CD-ROM
// drive.
const QString kCdRomDescription = QStringLiteral("is a CD-ROM drive.");

} // namespace

QString drivedescription(const QString &letter)
{
    const platform::Drives *drives = platform::services().drives;
    if (!drives || letter.isEmpty())
        return QString();
    switch (static_cast<int>(drives->driveType(letter[0]))) {
    case 0: return QStringLiteral("has not been recognized");
    case 1: return QStringLiteral("specified doesn't exist");
    case 2: return QStringLiteral("can be removed I.E. Floppy Disk.");
    case 3: return QStringLiteral("cannot be removed I.E. Hard Disk");
    case 4: return QStringLiteral("is a remote I.E Network drive.");
    case 5: return kCdRomDescription;
    case 6: return QStringLiteral("is a RAM disk.");
    default: return QString();
    }
}

namespace {

// The root of the last CD-ROM drive holding the marker, or empty.
QString searchdrives()
{
    const auto &services = platform::services();
    QString found;
    if (!services.drives)
        return found;
    for (const platform::DriveInfo &drive : services.drives->list()) {
        const QString letter(drive.letter);
        // Drive D gives the root "D:\", to which the marker's tree path is appended.
        const QString root = letter + QStringLiteral(":\\");
        // Every drive is looked at: with two discs, the later letter wins.
        if (drivedescription(letter) == kCdRomDescription && services.drives->fileExists(root + media::markerFile()))
            found = root;
    }
    return found;
}

} // namespace

bool findmediaroot()
{
    const auto &services = platform::services();
    shell::run().mediaroot = searchdrives();
    // Recovery runs only when no drive held the tree; the second search lets a drive that recovery
    // has just registered be found.
    if (shell::run().mediaroot.isEmpty() && recovermediadrive())
        shell::run().mediaroot = searchdrives();
    if (!shell::run().mediaroot.isEmpty())
        return true;
    if (services.messageBox)
        services.messageBox->show(QStringLiteral("Is Zorbelle in CD drive?"), QStringLiteral("Cannot find CD"),
                                  platform::MsgButtons::Ok);
    if (services.app)
        services.app->end();
    return false;
}

// No separator is added: the root ends in a backslash and `relative` begins with the tree folder,
// so "D:\" and "oxel files\picwav\A.bmp" join directly.
QString mediapath(const QString &relative) { return shell::run().mediaroot + relative; }

QString mediahostpath(const QString &relative)
{
    platform::Drives *drives = platform::services().drives;
    return drives ? drives->hostPath(mediapath(relative)) : QString();
}
