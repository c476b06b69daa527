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

} // namespace exposureblocks
