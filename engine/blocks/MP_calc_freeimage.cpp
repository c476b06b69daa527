#include "blocks/MP_calc_freeimage.h"

#include <FreeImage.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define HDRQ_ROW8_SSSE3 1
#endif

#include "blocks/MP_calc_stats.h"
#include "core/MP_calc.h"

namespace {

// ---- per-pixel arithmetic ------------------------------------------------------------

inline uint16_t fromByte(uint8_t b) { return (uint16_t)(b * 256); }

// A float channel mapped onto 0..65535 through the picture's range.
inline uint16_t fromFloat(float v, float smallest, float range, float e)
{
    const float u = MP_pow((v - smallest) / range, e) * 65535.0f;
    if (!(u >= 0.0f))  // also a NaN
        return 0;
    if (u > 65535.0f)
        return 65535;
    return (uint16_t)(int)u;
}

inline float toFloat(uint16_t v, float g) { return MP_pow((float)v / 65535.0f, g); }

// ---- pass variables and band tasks -------------------------------------------------------

struct FreeImageVars {
    int width;
    int height;
    FIBITMAP* dib;
    uint16_t* rgb;
    int pitch;
    float exponent;
    float range;
    float smallest;
    MP_LumBandSums* sums;  // the sampling conversion's band sums
};
FreeImageVars s_vars;

inline uint16_t* bufferRow(const FreeImageVars& v, int bitmapRow)
{
    return v.rgb + (size_t)(v.height - 1 - bitmapRow) * (size_t)v.width * 3;
}

inline BYTE* pitchRow(const FreeImageVars& v, int bitmapRow)
{
    return FreeImage_GetBits(v.dib) + (size_t)bitmapRow * (size_t)v.pitch;
}

// ---- checks -----------------------------------------------------------------------------------

int checkBitmap(int w, int h, FIBITMAP* dib, const void* rgb, FREE_IMAGE_TYPE type)
{
    if (!dib || !rgb)
        return -2;
    if (!FreeImage_HasPixels(dib) || FreeImage_GetImageType(dib) != type || w < 0 || h < 0 ||
        FreeImage_GetWidth(dib) != (unsigned)w || FreeImage_GetHeight(dib) != (unsigned)h)
        return -3;
    return 0;
}

// checkBitmap for the 8-bit conversions: a plain bitmap of 24 or 32 bits.
int checkBitmap8(int w, int h, FIBITMAP* dib, const void* rgb)
{
    if (int rc = checkBitmap(w, h, dib, rgb, FIT_BITMAP))
        return rc;
    const unsigned bpp = FreeImage_GetBPP(dib);
    return bpp == 24 || bpp == 32 ? 0 : -3;
}

// Rows addressed through the caller's pitch must be the bitmap's own rows.
bool pitchMatches(FIBITMAP* dib, int pitch) { return pitch > 0 && (unsigned)pitch == FreeImage_GetPitch(dib); }

int runPass(MP_TaskFunc fn, int w, int h, FIBITMAP* dib, uint16_t* rgb, int pitch)
{
    s_vars.width = w;
    s_vars.height = h;
    s_vars.dib = dib;
    s_vars.rgb = rgb;
    s_vars.pitch = pitch;
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(fn, tp, h);
    return 0;
}

// One 8-bit bitmap row of `width` pixels of k bytes (blue, green, red
// first) as 16-bit red, green, blue, from pixel x on.
void convertRow8From(const BYTE* src, unsigned k, uint16_t* dst, int x, int width)
{
    src += (size_t)x * k;
    dst += (size_t)x * 3;
    for (; x < width; ++x, src += k, dst += 3) {
        dst[0] = fromByte(src[2]);
        dst[1] = fromByte(src[1]);
        dst[2] = fromByte(src[0]);
    }
}

#if HDRQ_ROW8_SSSE3
// Sixteen 24-bit pixels at a time: each group of eight output values takes
// its bytes from one 16-byte load, put into the high byte of its 16-bit lane
// (the value times 256), the low byte zero. The last load ends 55 bytes
// past the group's start, so groups run while 19 pixels are left.
__attribute__((target("ssse3"))) int convertRow24Ssse3(const BYTE* src, uint16_t* dst, int width)
{
    // Output value t = 8c + j (pixel t / 3, channel t % 3) reads source
    // byte 3 (t / 3) + 2 - t % 3, from a load at 3 floor(8c / 3).
    alignas(16) static const signed char kMasks[6][16] = {
        {-1, 2, -1, 1, -1, 0, -1, 5, -1, 4, -1, 3, -1, 8, -1, 7},
        {-1, 0, -1, 5, -1, 4, -1, 3, -1, 8, -1, 7, -1, 6, -1, 11},
        {-1, 1, -1, 0, -1, 5, -1, 4, -1, 3, -1, 8, -1, 7, -1, 6},
        {-1, 2, -1, 1, -1, 0, -1, 5, -1, 4, -1, 3, -1, 8, -1, 7},
        {-1, 0, -1, 5, -1, 4, -1, 3, -1, 8, -1, 7, -1, 6, -1, 11},
        {-1, 1, -1, 0, -1, 5, -1, 4, -1, 3, -1, 8, -1, 7, -1, 6},
    };
    static const int kOffsets[6] = {0, 6, 15, 24, 30, 39};
    const __m128i m0 = _mm_load_si128((const __m128i*)kMasks[0]);
    const __m128i m1 = _mm_load_si128((const __m128i*)kMasks[1]);
    const __m128i m2 = _mm_load_si128((const __m128i*)kMasks[2]);
    const __m128i m3 = _mm_load_si128((const __m128i*)kMasks[3]);
    const __m128i m4 = _mm_load_si128((const __m128i*)kMasks[4]);
    const __m128i m5 = _mm_load_si128((const __m128i*)kMasks[5]);
    int x = 0;
    for (; x + 19 <= width; x += 16, src += 48, dst += 48) {
        const __m128i a0 = _mm_loadu_si128((const __m128i*)(src + kOffsets[0]));
        const __m128i a1 = _mm_loadu_si128((const __m128i*)(src + kOffsets[1]));
        const __m128i a2 = _mm_loadu_si128((const __m128i*)(src + kOffsets[2]));
        const __m128i a3 = _mm_loadu_si128((const __m128i*)(src + kOffsets[3]));
        const __m128i a4 = _mm_loadu_si128((const __m128i*)(src + kOffsets[4]));
        const __m128i a5 = _mm_loadu_si128((const __m128i*)(src + kOffsets[5]));
        _mm_storeu_si128((__m128i*)(dst + 0), _mm_shuffle_epi8(a0, m0));
        _mm_storeu_si128((__m128i*)(dst + 8), _mm_shuffle_epi8(a1, m1));
        _mm_storeu_si128((__m128i*)(dst + 16), _mm_shuffle_epi8(a2, m2));
        _mm_storeu_si128((__m128i*)(dst + 24), _mm_shuffle_epi8(a3, m3));
        _mm_storeu_si128((__m128i*)(dst + 32), _mm_shuffle_epi8(a4, m4));
        _mm_storeu_si128((__m128i*)(dst + 40), _mm_shuffle_epi8(a5, m5));
    }
    return x;
}
#endif

void convertRow8(const BYTE* src, unsigned k, uint16_t* dst, int width)
{
    int x = 0;
#if HDRQ_ROW8_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (k == 3 && ssse3)
        x = convertRow24Ssse3(src, dst, width);
#endif
    convertRow8From(src, k, dst, x, width);
}

}  // namespace

void MP_taskown_FreeImage_frombitmap(TaskFuncParams tp)
{
    const FreeImageVars& v = *(const FreeImageVars*)tp.vars;
    const unsigned k = FreeImage_GetLine(v.dib) / FreeImage_GetWidth(v.dib);
    for (int i = tp.first; i < tp.end; ++i)
        convertRow8(FreeImage_GetScanLine(v.dib, i), k, bufferRow(v, i), v.width);
}

namespace {

// Buffer rows [first, end) of a sampling band that starts at bandFirst: every
// row converted, every 2nd row of the band (counted from bandFirst) added to
// *sums in row order.
void convertSampledRows(const FreeImageVars& v, int bandFirst, int first, int end, MP_LumBandSums* sums)
{
    const unsigned k = FreeImage_GetLine(v.dib) / FreeImage_GetWidth(v.dib);
    for (int y = first; y < end; ++y) {
        const int i = v.height - 1 - y;
        uint16_t* row = bufferRow(v, i);
        convertRow8(FreeImage_GetScanLine(v.dib, i), k, row, v.width);
        if (((y - bandFirst) & 1) == 0)
            MP_AddLuminanceRowSamples(sums, row, v.width);
    }
}

}  // namespace

void MP_taskown_FreeImage_frombitmapSampled(TaskFuncParams tp)
{
    const FreeImageVars& v = *(const FreeImageVars*)tp.vars;
    MP_LumBandSums sums{0.0f, 0.0f, 0.0f, 0.0f};
    convertSampledRows(v, tp.first, tp.first, tp.end, &sums);
    v.sums[tp.index] = sums;
}

int MP_own_FreeImage_frombitmapSampledRows(int w, int h, FIBITMAP* dib, uint16_t* rgb, int bandFirst, int first,
                                           int end, MP_LumBandSums* sums)
{
    if (!sums)
        return -2;
    if (int rc = checkBitmap8(w, h, dib, rgb))
        return rc;
    if (bandFirst < 0 || bandFirst > first || first > end || end > h)
        return -3;
    if (first == end)
        return 0;
    FreeImageVars v{};
    v.width = w;
    v.height = h;
    v.dib = dib;
    v.rgb = rgb;
    convertSampledRows(v, bandFirst, first, end, sums);
    return 0;
}

namespace {

// A row of red, green, blue bytes in file order: every value times 256, so
// the byte goes to the high half of its 16-bit value.
void convertRgbRow8(const uint8_t* src, uint16_t* dst, int values)
{
    int t = 0;
#if HDRQ_ROW8_SSSE3
    const __m128i zero = _mm_setzero_si128();
    for (; t + 16 <= values; t += 16) {
        const __m128i a = _mm_loadu_si128((const __m128i*)(src + t));
        _mm_storeu_si128((__m128i*)(dst + t), _mm_unpacklo_epi8(zero, a));
        _mm_storeu_si128((__m128i*)(dst + t + 8), _mm_unpackhi_epi8(zero, a));
    }
#endif
    for (; t < values; ++t)
        dst[t] = fromByte(src[t]);
}

}  // namespace

int MP_own_Rgb8RowsSampled(int w, const uint8_t* src, size_t srcPitch, int rows, uint16_t* dst, int sinceBandFirst,
                           MP_LumBandSums* sums)
{
    if (!src || !dst || !sums)
        return -2;
    if (w < 0 || rows < 0 || sinceBandFirst < 0)
        return -3;
    const size_t values = (size_t)w * 3;
    for (int r = 0; r < rows; ++r, src += srcPitch, dst += values) {
        convertRgbRow8(src, dst, (int)values);
        if (((sinceBandFirst + r) & 1) == 0)
            MP_AddLuminanceRowSamples(sums, dst, w);
    }
    return 0;
}

void MP_taskown_FreeImage_fromrgb16(TaskFuncParams tp)
{
    const FreeImageVars& v = *(const FreeImageVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        std::memcpy(bufferRow(v, i), pitchRow(v, i), (size_t)v.width * 6);
}

void MP_taskown_FreeImage_fromrgbf(TaskFuncParams tp)
{
    const FreeImageVars& v = *(const FreeImageVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i) {
        const float* src = (const float*)pitchRow(v, i);
        uint16_t* dst = bufferRow(v, i);
        for (int x = 0; x < v.width * 3; ++x)
            dst[x] = fromFloat(src[x], v.smallest, v.range, v.exponent);
    }
}

void MP_taskown_FreeImage_torgbf(TaskFuncParams tp)
{
    const FreeImageVars& v = *(const FreeImageVars*)tp.vars;
    const float g = v.exponent;
    for (int i = tp.first; i < tp.end; ++i) {
        float* dst = (float*)FreeImage_GetScanLine(v.dib, i);
        const uint16_t* src = bufferRow(v, i);
        for (int x = 0; x < v.width * 3; ++x)
            dst[x] = toFloat(src[x], g);
    }
}

int MP_own_FreeImage_frombitmap(int w, int h, FIBITMAP* dib, int, uint16_t* rgb)
{
    if (int rc = checkBitmap8(w, h, dib, rgb))
        return rc;
    if (w == 0 || h == 0)
        return 0;
    return runPass(MP_taskown_FreeImage_frombitmap, w, h, dib, rgb, 0);
}

int MP_own_FreeImage_frombitmapSampled(int w, int h, FIBITMAP* dib, uint16_t* rgb, MP_LumBandSums* sums,
                                       int* bands)
{
    if (!sums || !bands)
        return -2;
    if (int rc = checkBitmap8(w, h, dib, rgb))
        return rc;
    const int n = MP_UI_GetIdealThreadCount();
    const int count = MP_LuminanceSampleBands();
    for (int i = 0; i < count; ++i)
        sums[i] = MP_LumBandSums{0.0f, 0.0f, 0.0f, 0.0f};
    *bands = count;
    if (w == 0 || h == 0)
        return 0;
    s_vars.sums = sums;
    if (count != n)
        MP_UI_SetIdealThreadCount(count);
    runPass(MP_taskown_FreeImage_frombitmapSampled, w, h, dib, rgb, 0);
    if (count != n)
        MP_UI_SetIdealThreadCount(n);
    s_vars.sums = nullptr;
    return 0;
}

int MP_own_FreeImage_fromrgb16(int w, int h, FIBITMAP* dib, int pitch, uint16_t* rgb)
{
    if (int rc = checkBitmap(w, h, dib, rgb, FIT_RGB16))
        return rc;
    if (!pitchMatches(dib, pitch))
        return -3;
    if (w == 0 || h == 0)
        return 0;
    return runPass(MP_taskown_FreeImage_fromrgb16, w, h, dib, rgb, pitch);
}

int MP_own_FreeImage_fromrgbf(int w, int h, FIBITMAP* dib, int pitch, uint16_t* rgb)
{
    if (int rc = checkBitmap(w, h, dib, rgb, FIT_RGBF))
        return rc;
    if (!pitchMatches(dib, pitch))
        return -3;
    if (w == 0 || h == 0)
        return 0;

    // Pre-scan on the calling thread: negative values, NaN and infinities
    // become 0 in the bitmap (an HDR file may carry them), then count.
    float smallest = 100000000.0f;
    float largest = 0.0f;
    BYTE* row0 = FreeImage_GetBits(dib);
    for (int i = 0; i < h; ++i) {
        float* p = (float*)(row0 + (size_t)i * (size_t)pitch);
        for (int x = 0; x < w * 3; ++x) {
            if (p[x] < 0.0f || !std::isfinite(p[x]))
                p[x] = 0.0f;
            if (p[x] < smallest)
                smallest = p[x];
            if (p[x] > largest)
                largest = p[x];
        }
    }
    if (!(smallest < largest))
        largest = smallest + 0.001f;
    float range = largest - smallest;
    // Near the top of the float range the 0.001 is lost in rounding; the next
    // float up keeps the range positive so that a flat picture still maps to 0.
    if (!(range > 0.0f)) {
        largest = std::nextafter(smallest, 3.0e38f);
        range = largest - smallest;
    }
    const float add = range <= 1.0f ? 0.0f : MP_log(MP_log(range) + 1.0f);
    std::printf("Min: %f | Max: %f -> add: %f\r\n", smallest, largest, add);
    std::fflush(stdout);
    s_vars.exponent = 1.0f / (MP_UI_GetHDRGammaValue() + add);
    s_vars.range = range;
    s_vars.smallest = smallest;
    return runPass(MP_taskown_FreeImage_fromrgbf, w, h, dib, rgb, pitch);
}

int MP_own_FreeImage_torgbf(int w, int h, FIBITMAP* dib, const uint16_t* rgb)
{
    if (int rc = checkBitmap(w, h, dib, rgb, FIT_RGBF))
        return rc;
    if (w == 0 || h == 0)
        return 0;
    s_vars.exponent = MP_UI_GetHDRGammaValue();
    return runPass(MP_taskown_FreeImage_torgbf, w, h, dib, const_cast<uint16_t*>(rgb), 0);
}
