#pragma once
// The bytes the C library's allocator has handed out and not taken back:
// what a long run's growth is made of, without the free space it keeps.
// A sanitizer brings an allocator of its own: there, and off glibc, -1.

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZORBELLE_TEST_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ZORBELLE_TEST_OWN_ALLOCATOR 1
#endif
#endif

namespace testing_support {

inline long long heapInUseBytes()
{
#if defined(__GLIBC__) && !defined(ZORBELLE_TEST_OWN_ALLOCATOR)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks) + static_cast<long long>(m.hblkhd);
#else
    return -1;
#endif
}

} // namespace testing_support
