// The heap blocks of exposures and series: plain malloc'd pictures and maps
// of w x h pixels of `channels` values, sized by a checked 64-bit product.
//
// A block that must start at zero comes zeroed from the allocator: large
// blocks are fresh pages of the system, so nothing is written until the pass
// that fills them touches them first, in its bands on all cores. Zeroing a
// fresh block on the allocating thread would fault in and clear every page
// there, only for the conversion to write it all again.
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

// As allocBlock, every byte zero.
template <typename T>
T* allocZeroedBlock(int64_t w, int64_t h, int64_t channels)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize4(w, h, channels, (int64_t)sizeof(T), &bytes) || bytes == 0)
        return nullptr;
    return (T*)std::calloc(1, (size_t)bytes);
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

template <typename T>
void zeroBlock(T* p, int64_t w, int64_t h, int64_t channels)
{
    uint64_t bytes = 0;
    if (p && MP_CheckedSize4(w, h, channels, (int64_t)sizeof(T), &bytes))
        std::memset(p, 0, (size_t)bytes);
}

} // namespace exposureblocks
