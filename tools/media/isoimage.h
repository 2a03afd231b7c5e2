#pragma once
// Writes an ISO 9660 image (with Joliet and Rock Ridge, so long names with
// blanks survive) of a built media tree, with xorriso.

#include <QString>

namespace mediatool {

// Returns an error text, empty on success.
QString writeIsoImage(const QString &treeFolder, const QString &imageFile);

} // namespace mediatool
