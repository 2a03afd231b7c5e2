#pragma once
// What the service set keeps of its own besides the installed services
// (platform/core/services.h): installServices starts both afresh, so a run
// (or a test) never inherits them from the one before.

#include "platform/core/missingpiece.h"

namespace platform {

class Random;

// The generator draws come from when none is installed (platform::generator()),
// of a fixed seed.
Random &fixedRandom();
// True the first time `piece` is reported missing since the last install
// (workers report too).
bool firstReportOf(MissingPiece piece);

} // namespace platform
