#pragma once
// The program's heap over a whole morning. Windows load and drop decoded
// pictures and canvases of tens of kilobytes to a few megabytes, over and
// over, and the recogniser's search briefly takes a hundred megabytes or
// more on its own thread. The C library's allocator keeps what is freed
// for later: freed runs in a heap's middle stay resident, and each freed
// mapped block raises, by itself, the size from which a block is mapped
// and the size from which the heap's top is given back. Left so, the
// resident memory only ever grows with the holes of a morning's windows.
// So:
// - the size from which a block the heap has no room for is mapped on its
//   own is fixed (`kMappedBlockBytes`), and with it the top's trim size;
// - a little after a window unloads (when its controls' deferred deletes
//   have run), the toolkit's cache of drawn style elements is emptied and
//   the free pages of every heap go back to the system.
// The style (button faces, scroll bars, frames) keeps what it draws in the
// toolkit's pixmap cache, keyed by the control's palette among other
// things. A control given colours of its own gets a palette no other
// control shares, new each time its window loads: the drawings of the
// last visit's controls are never asked for again, yet the cache keeps
// them until its limit (10 MB) is full, some 50 to 100 KB for each visit
// of a window with toolkit buttons or a page view. (Qt 6.4 keeps the name
// of each drawing it drops, full or emptied, in an index of its own: a few
// hundred bytes a drawing, a few KB a visit, which nothing here can reach.)

#include <cstddef>

namespace platform {

inline constexpr std::size_t kMappedBlockBytes = 128 * 1024;

// Once, at the start of the program, before its threads start.
void setUpHeap();

// Gives the free pages of every heap back to the system now.
void giveBackFreePages();

// Empties the toolkit's cache of drawn style elements (the showing
// windows draw theirs again at their next paint). On the application's
// thread only; without an application object, nothing.
void dropCachedDrawings();

// After a window unloads: empties the cache of drawings and gives the free
// pages back `kTrimDelayMs` later (several unloads in that time: once).
// Without an application object, nothing.
inline constexpr int kTrimDelayMs = 2000;
void giveBackFreePagesSoon();

} // namespace platform
