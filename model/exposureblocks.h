// The heap blocks of exposures and series: plain malloc'd pictures and maps
// of w x h pixels of `channels` values, sized by a checked 64-bit product.
//
// A block that must start at zero comes as fresh zero pages of the system
// (from calloc when small), so nothing is written until the pass that fills
// it touches it first, in its bands on all cores, and a map nobody writes
// never becomes resident. Zeroing a block on the allocating thread would
// fault in and clear every page there, only for the conversion to write it
// all again; the allocator would do just that with calloc for blocks it
// serves from memory freed earlier (see zeroAsFreshPages).
#pragma once

#include "core/MP_calc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace exposureblocks {

// Null when the size is invalid (zero, negative, overflowing) or memory is short.
template <typename T>
T* allocBlock(int64_t w, int64_t h, int64_t channels)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize4(w, h, channels, (int64_t)sizeof(T), &bytes) || bytes == 0)
        return nullptr;
    return (T*)std::malloc((size_t)bytes);
}

// Sets [p, p + bytes) of a block just taken from malloc to zero. The whole
// pages inside it are handed back to the system and come back as fresh zero
// pages on first touch; only the partial pages at its ends are written here.
// The allocator serves blocks below its (moving) mapping threshold from memory
// freed earlier, where calloc would write every byte on this thread and make
// the whole block resident at once, also a map that is never written.
void zeroAsFreshPages(void* p, size_t bytes);

// Whether the bytes are all zero.
bool isZeroBytes(const void* p, size_t bytes);
// Blocks from this size on are zeroed by zeroAsFreshPages rather than calloc.
constexpr uint64_t kFreshPagesFrom = 256 * 1024;

// As allocBlock, every byte zero.
template <typename T>
T* allocZeroedBlock(int64_t w, int64_t h, int64_t channels)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize4(w, h, channels, (int64_t)sizeof(T), &bytes) || bytes == 0)
        return nullptr;
    if (bytes < kFreshPagesFrom)
        return (T*)std::calloc(1, (size_t)bytes);
    void* p = std::malloc((size_t)bytes);
    if (p)
        zeroAsFreshPages(p, (size_t)bytes);
    return (T*)p;
}

template <typename T>
void freeBlock(T*& p)
{
    std::free(p);
    p = nullptr;
}

// Frees the block and allocates one of the new size (null on failure).
template <typename T>
void replaceBlock(T*& p, int64_t w, int64_t h, int64_t channels)
{
    std::free(p);
    p = allocBlock<T>(w, h, channels);
}

// Whether every value of the block is zero (true for a null block). Reading
// pages that were never written does not make them resident.
template <typename T>
bool isZeroBlock(const T* p, int64_t w, int64_t h, int64_t channels)
{
    uint64_t bytes = 0;
    if (!p || !MP_CheckedSize4(w, h, channels, (int64_t)sizeof(T), &bytes))
        return true;
    return isZeroBytes(p, (size_t)bytes);
}
// Sets the block to zero through zeroAsFreshPages: its pages go back to the
// system instead of being written.
template <typename T>
void zeroBlockAsFreshPages(T* p, int64_t w, int64_t h, int64_t channels)
{
    uint64_t bytes = 0;
    if (p && MP_CheckedSize4(w, h, channels, (int64_t)sizeof(T), &bytes))
        zeroAsFreshPages(p, (size_t)bytes);
}
template <typename T>
void zeroBlock(T* p, int64_t w, int64_t h, int64_t channels)
{
    uint64_t bytes = 0;
    if (p && MP_CheckedSize4(w, h, channels, (int64_t)sizeof(T), &bytes))
        std::memset(p, 0, (size_t)bytes);
}

} // namespace exposureblocks
