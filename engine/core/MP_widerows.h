#pragma once

// Row loops with a 256-bit form: the form is compiled for AVX2 beside the
// plain one and chosen per pass at run time, so the program still runs on a
// processor without it. Both forms do the same operations on every value in
// the same order (no fused multiply-add, no reassociation), so they give the
// same bits; the switch lets the tests run both on one machine.
#if defined(__x86_64__)
#define HDRQ_WIDE_ROWS 1
#define HDRQ_WIDE __attribute__((target("avx2")))
#endif

// Whether the passes started from now take their AVX2 rows: the processor
// has AVX2 and the rows are allowed.
bool MP_WideRows();
// Allows or forbids the AVX2 rows; returns the previous setting.
bool MP_AllowWideRows(bool allowed);

#ifdef HDRQ_WIDE_ROWS
#include <immintrin.h>

#include <cstdint>

// The red, green and blue values of eight interleaved 16-bit RGB pixels
// (twenty-four values from p), each widened to eight 32-bit lanes.
HDRQ_WIDE inline void MP_WideLoadRGB8(const uint16_t* p, __m256i& r, __m256i& g, __m256i& b)
{
    const __m128i v0 = _mm_loadu_si128((const __m128i*)p);
    const __m128i v1 = _mm_loadu_si128((const __m128i*)(p + 8));
    const __m128i v2 = _mm_loadu_si128((const __m128i*)(p + 16));
    const char z = (char)0x80;
    const __m128i r16 = _mm_or_si128(
        _mm_or_si128(_mm_shuffle_epi8(v0, _mm_setr_epi8(0, 1, 6, 7, 12, 13, z, z, z, z, z, z, z, z, z, z)),
                     _mm_shuffle_epi8(v1, _mm_setr_epi8(z, z, z, z, z, z, 2, 3, 8, 9, 14, 15, z, z, z, z))),
        _mm_shuffle_epi8(v2, _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, 4, 5, 10, 11)));
    const __m128i g16 = _mm_or_si128(
        _mm_or_si128(_mm_shuffle_epi8(v0, _mm_setr_epi8(2, 3, 8, 9, 14, 15, z, z, z, z, z, z, z, z, z, z)),
                     _mm_shuffle_epi8(v1, _mm_setr_epi8(z, z, z, z, z, z, 4, 5, 10, 11, z, z, z, z, z, z))),
        _mm_shuffle_epi8(v2, _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, 0, 1, 6, 7, 12, 13)));
    const __m128i b16 = _mm_or_si128(
        _mm_or_si128(_mm_shuffle_epi8(v0, _mm_setr_epi8(4, 5, 10, 11, z, z, z, z, z, z, z, z, z, z, z, z)),
                     _mm_shuffle_epi8(v1, _mm_setr_epi8(z, z, z, z, 0, 1, 6, 7, 12, 13, z, z, z, z, z, z))),
        _mm_shuffle_epi8(v2, _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, 2, 3, 8, 9, 14, 15)));
    r = _mm256_cvtepu16_epi32(r16);
    g = _mm256_cvtepu16_epi32(g16);
    b = _mm256_cvtepu16_epi32(b16);
}

// A pixel's value spread over its three channels: lane j of out[k] is lane
// (8k + j) / 3 of px, so out[0..2] line up with twenty-four interleaved values.
HDRQ_WIDE inline void MP_WideSpread3(__m256 px, __m256 out[3])
{
    out[0] = _mm256_permutevar8x32_ps(px, _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2));
    out[1] = _mm256_permutevar8x32_ps(px, _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5));
    out[2] = _mm256_permutevar8x32_ps(px, _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7));
}

// Twenty-four 16-bit values (eight pixels) as three vectors of eight floats.
HDRQ_WIDE inline void MP_WideLoad24(const uint16_t* p, __m256 c[3])
{
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
        c[k] = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(p + 8 * k))));
}

// Twenty-four 32-bit lanes holding values of 0..65535 stored as 16 bits.
HDRQ_WIDE inline void MP_WideStore24(uint16_t* p, const __m256i r[3])
{
    const __m256i ab = _mm256_permute4x64_epi64(_mm256_packus_epi32(r[0], r[1]), _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i cc = _mm256_permute4x64_epi64(_mm256_packus_epi32(r[2], r[2]), _MM_SHUFFLE(3, 1, 2, 0));
    _mm256_storeu_si256((__m256i*)p, ab);
    _mm_storeu_si128((__m128i*)(p + 16), _mm256_castsi256_si128(cc));
}
#endif
