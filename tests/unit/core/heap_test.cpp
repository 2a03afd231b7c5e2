// The heap over a long run: freed pictures and canvases go back to the
// system instead of staying resident as holes in the heap, read through
// the process's resident memory. The sanitizers bring an allocator of
// their own, so there the case skips.
#include "platform/core/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZORBELLE_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORBELLE_OWN_ALLOCATOR 1
#endif
#endif

using namespace platform;

namespace {

#if defined(__GLIBC__) && !defined(ZORBELLE_OWN_ALLOCATOR)
constexpr bool kGlibcHeap = true;
#else
constexpr bool kGlibcHeap = false;
#endif

// Keeps the compiler from dropping an allocation it can see unused.
void keep(void *p) { asm volatile("" : : "g"(p) : "memory"); }

void *filled(std::size_t bytes)
{
    void *p = std::malloc(bytes);
    std::memset(p, 0x5a, bytes);
    keep(p);
    return p;
}

// Resident anonymous memory of this process, in KiB.
long residentAnonKb()
{
    std::ifstream f("/proc/self/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stol(line.substr(8));
    return -1;
}

} // namespace

// Pictures come from the heap; once they are freed while a later block is
// still in use, the freed run sits in the heap's middle, resident, until
// its pages are given back.
TEST(Heap, FreePagesInTheHeapsMiddleGoBack)
{
    if (!kGlibcHeap)
        GTEST_SKIP() << "another allocator";
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr int kBlocks = 256; // 16 MiB
    std::vector<void *> pictures;
    for (int i = 0; i < kBlocks; ++i)
        pictures.push_back(filled(kBlock));
    void *later = filled(kBlock); // keeps the run off the heap's top
    for (void *p : pictures)
        std::free(p);
    const long held = residentAnonKb();
    ASSERT_GT(held, 0);
    giveBackFreePages();
    const long after = residentAnonKb();
    EXPECT_LE(after, held - 12 * 1024) << "held " << held << " KiB, after " << after << " KiB";
    std::free(later);
}
