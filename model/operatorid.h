// The 32-bit id of a post-processing operator, computed from its kernel name
// with the classic ELF-style string hash over UTF-16 code units. The id keys
// the catalogue entries, the catalogue list items and the chain entries of a
// preset; it must stay the same across runs and platforms, which Qt's own
// qHash (64-bit and seeded) does not promise.
#pragma once

#include <QString>

#include <cstdint>

inline uint32_t OperatorId(const QString& kernel)
{
    uint32_t h = 0;
    for (const QChar c : kernel) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000u) >> 23;
        h &= 0x0fffffffu;
    }
    return h;
}
