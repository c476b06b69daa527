// Helpers of the sixteen-lane (512-bit) window sums that more than one
// effect family shares. Only on x86-64; callers check the processor first.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

// GCC 12's 512-bit conversion intrinsics start from an undefined register,
// which its own uninitialised-use warning then reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The colours of sixteen neighbouring pixels of a 16-bit RGB row starting at
// px (48 interleaved values, all inside the picture): red, green and blue
// lane by lane, as floats.
__attribute__((target("avx512f"))) inline void MP_LanesSplitColours(const uint16_t* px, __m512 rgb[3])
{
    const __m512i v0 = _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)px));
    const __m512i v1 = _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(px + 16)));
    const __m512i v2 = _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(px + 32)));
    // Channel c of lane j is value 3j + c: from the first two registers while
    // 3j + c < 32, else from the third at 3j + c - 32.
    for (int c = 0; c < 3; ++c) {
        alignas(64) int32_t lo[16], hi[16];
        for (int j = 0; j < 16; ++j) {
            const int at = 3 * j + c;
            lo[j] = at < 32 ? at : 0;
            hi[j] = at < 32 ? j : 16 + at - 32;
        }
        const __m512i first = _mm512_permutex2var_epi32(v0, _mm512_load_si512(lo), v1);
        rgb[c] = _mm512_cvtepi32_ps(_mm512_permutex2var_epi32(first, _mm512_load_si512(hi), v2));
    }
}

// The same where the sixteen columns c0 .. c0 + 15 may cross the left or
// right edge of a row of `width` pixels: a column outside reads the nearest
// column inside (the window sums give it weight 0).
__attribute__((target("avx512f"))) inline void MP_LanesClampedColours(const uint16_t* row, int c0, int width,
                                                                     __m512 rgb[3])
{
    alignas(64) int32_t cv[3][16];
    for (int j = 0; j < 16; ++j) {
        const int c = c0 + j < 0 ? 0 : (c0 + j > width - 1 ? width - 1 : c0 + j);
        const uint16_t* px = row + (size_t)c * 3;
        cv[0][j] = px[0], cv[1][j] = px[1], cv[2][j] = px[2];
    }
    for (int c = 0; c < 3; ++c)
        rgb[c] = _mm512_cvtepi32_ps(_mm512_load_si512(cv[c]));
}

#pragma GCC diagnostic pop
#endif
