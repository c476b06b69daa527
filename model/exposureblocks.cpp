// Zeroing large exposure blocks without touching their pages.
#include "exposureblocks.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace exposureblocks {

void zeroAsFreshPages(void* p, size_t bytes)
{
    if (!p || bytes == 0)
        return;
#if defined(__linux__)
    static const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    if (page != 0 && (page & (page - 1)) == 0) {
        const uintptr_t begin = (uintptr_t)p;
        const uintptr_t end = begin + bytes;
        const uintptr_t inner = (begin + page - 1) & ~(page - 1);
        const uintptr_t innerEnd = end & ~(page - 1);
        // Private anonymous memory (every malloc arena and mapping) reads as
        // zero after MADV_DONTNEED; the allocator's own bookkeeping lies
        // outside the block, in the partial pages that are written instead.
        if (innerEnd > inner && madvise((void*)inner, innerEnd - inner, MADV_DONTNEED) == 0) {
            std::memset(p, 0, inner - begin);
            std::memset((void*)innerEnd, 0, end - innerEnd);
            return;
        }
    }
#endif
    std::memset(p, 0, bytes);
}

bool isZeroBytes(const void* p, size_t bytes)
{
    const unsigned char* c = static_cast<const unsigned char*>(p);
    size_t i = 0;
    for (; i < bytes && (reinterpret_cast<uintptr_t>(c + i) % sizeof(uint64_t)) != 0; ++i)
        if (c[i] != 0)
            return false;
    // Word by word, a page's worth of words at a time, leaving at the first
    // page that holds anything.
    constexpr size_t kChunk = 4096 / sizeof(uint64_t);
    while (bytes - i >= sizeof(uint64_t) * kChunk) {
        const uint64_t* w = reinterpret_cast<const uint64_t*>(c + i);
        uint64_t any = 0;
        for (size_t k = 0; k < kChunk; ++k)
            any |= w[k];
        if (any != 0)
            return false;
        i += sizeof(uint64_t) * kChunk;
    }
    for (; i < bytes; ++i)
        if (c[i] != 0)
            return false;
    return true;
}

} // namespace exposureblocks
