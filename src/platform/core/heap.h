#pragma once
// The program's heap over a whole morning. Windows load and drop decoded
// pictures and canvases of tens of kilobytes to a few megabytes, over and
// over, and the recogniser's search briefly takes a hundred megabytes on
// its own thread. The C library's allocator keeps what is freed for later
// and, left to itself, raises the size from which it maps a block on its
// own each time such a mapped block is freed: after that, pictures come
// from the heap's middle, and the heap's resident pages only ever grow as
// freed holes are not given back. So:
// - the size from which a block is mapped on its own is fixed
//   (`kMappedBlockBytes`): a canvas or a large picture is given back
//   whole when it is freed;
// - a little after a window unloads (when its controls' deferred deletes
//   have run), the free pages of every heap go back to the system.

#include <cstddef>

namespace platform {

inline constexpr std::size_t kMappedBlockBytes = 128 * 1024;

// Once, at the start of the program, before its threads start.
void setUpHeap();

// Gives the free pages of every heap back to the system now.
void giveBackFreePages();

// After a window unloads: gives the free pages back `kTrimDelayMs` later
// (several unloads in that time: once). Without an application object,
// nothing.
inline constexpr int kTrimDelayMs = 2000;
void giveBackFreePagesSoon();

} // namespace platform
