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
    // Channel c of lane j is value 3j + c: picked from the first two registers
    // while 3j + c < 32 (lo), then kept or taken from the third at 3j + c - 32
    // (hi, indices from 16 on).
    const __m512i lo[3] = {_mm512_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0, 0, 0, 0, 0),
                           _mm512_setr_epi32(1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 0, 0, 0, 0, 0),
                           _mm512_setr_epi32(2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 0, 0, 0, 0, 0, 0)};
    const __m512i hi[3] = {_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 20, 23, 26, 29),
                           _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 21, 24, 27, 30),
                           _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 19, 22, 25, 28, 31)};
    for (int c = 0; c < 3; ++c)
        rgb[c] = _mm512_cvtepi32_ps(
            _mm512_permutex2var_epi32(_mm512_permutex2var_epi32(v0, lo[c], v1), hi[c], v2));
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

// The 48 interleaved values of sixteen pixels at px as three registers of
// sixteen floats, in memory order.
__attribute__((target("avx512f"))) inline void MP_LanesLoadValues(const uint16_t* px, __m512 v[3])
{
    for (int b = 0; b < 3; ++b)
        v[b] = _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(px + 16 * b))));
}

// A value per pixel (lane j: pixel j) spread over register b of the
// interleaved values: value j of register b belongs to pixel (16b + j) / 3.
__attribute__((target("avx512f"))) inline __m512 MP_LanesSpread(__m512 perPixel, int b)
{
    const __m512i spread[3] = {
        _mm512_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
        _mm512_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
        _mm512_setr_epi32(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
    return _mm512_permutexvar_ps(spread[b], perPixel);
}

#pragma GCC diagnostic pop
#endif
