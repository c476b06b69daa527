/*
 * Fills the constant lookup tables, holds the storage of the shared scratch tables and implements
 * texel access, random numbers, time measurement and the machine queries. MP_InitLookupTables must
 * run before any table lookup, since the tables hold only zeros until then. The luminance weights
 * and the random seed live in the engine settings and are fetched on each call, so a changed
 * setting takes effect at the next one. The stopwatch start is a single global value, shared by
 * all callers of MP_UI_SetTime.
 */
#include "core/MP_math.h"

#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include "core/MP_settings.h"

float MP_exp_table[MP_TABLE_ROOM];
float MP_sqrt_table[MP_TABLE_ROOM];
float MP_qurt_table[MP_TABLE_ROOM];
float MP_log2_table[MP_TABLE_ROOM];
float MP_sin_table[MP_SINCOS_SIZE];
float MP_cos_table[MP_SINCOS_SIZE];
int16_t MP_brtemp_table[MP_BRTEMP_SIZE];

// The MP_TABLE2_ROOM tables have 131200 entries, so the sum of two 16-bit values, at most 131070,
// is still a valid index. The MP_TABLE_ROOM tables have room for one such value only.
float MP_temp_table[MP_TABLE2_ROOM];
float MP_temp2_table[MP_TABLE_ROOM];
float MP_temp3_table[MP_TABLE_ROOM];
float MP_temp4_table[MP_TABLE2_ROOM];
float MP_temp5_table[MP_TABLE_ROOM];
int32_t MP_itemp_table[MP_TABLE2_ROOM];
int32_t MP_itemp2_table[MP_TABLE_ROOM];
float MP_eptemp_table[MP_TABLE_ROOM];
float MP_litemp_table[MP_TABLE_ROOM];
int16_t MP_mwtemp_table[MP_TABLE_ROOM];

namespace {
timeval g_time{};
}  // namespace

void MP_InitLookupTables()
{
    for (int i = 0; i < MP_TABLE_SIZE; ++i) {
        // The negative divisor supplies the minus sign of the exponent: entries fall from 1 at i =
        // 0 to about 0.368 at i = 65535.
        MP_exp_table[i] = MP_exp((float)i / -65535.0f);
        const float x = (float)i / 65535.0f;
        MP_sqrt_table[i] = MP_sqrt(x);
        // Keep the two nested roots: a power of 0.25 may round differently in the last bit.
        MP_qurt_table[i] = MP_sqrt(MP_sqrt(x));
        const float l = MP_log2(1.0f + x);
        // Only entry 0 is replaced, as log2(1) is 0; this keeps every computed entry usable as a
        // divisor. Entry 1, about 0.000022, stays as calculated and is smaller than entry 0.
        MP_log2_table[i] = l > 0.0f ? l : 0.001f;
    }

    MP_sin_table[0] = MP_sin(0.0f);
    MP_cos_table[0] = MP_cos(0.0f);
    for (int i = 1; i < MP_SINCOS_SIZE; ++i) {
        // Multiplying by 1/16384 and by 2 is exact in binary, so rounding starts only at pi;
        // regrouping the factors could change the last bits. Entry 4096 is a quarter turn. There
        // is no entry for the full turn, so an index of 16384 has to wrap to 0.
        const float angle = ((float)i * (1.0f / 16384.0f)) * 2.0f * 3.1415927f;
        MP_sin_table[i] = MP_sin(angle);
        MP_cos_table[i] = MP_cos(angle);
    }

    for (int i = 0; i < MP_BRTEMP_SIZE; ++i) {
        int v = i - 65536;
        // The index is a signed value plus 65536, so the difference of two 16-bit values always
        // fits the table. Index 0 gives -32767, 65536 gives 0 and 131071 gives 32767. The lower
        // end is -32767 rather than -32768, so negating an entry stays within int16_t.
        v = v < -32767 ? -32767 : (v > 32767 ? 32767 : v);
        MP_brtemp_table[i] = (int16_t)v;
    }
}

// ---- vectors ------------------------------------------------------------------

float MP_dotLum(MP_float3 c)
{
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    return r * c.x + g * c.y + b * c.z;
}

namespace {
inline long texelIndex(float x, float y, float w, float h)
{
    const int iw = (int)w, ih = (int)h;
    // With w = 8, x = 10.7 gives column 7 and x = -3 gives column 0. The size must be at least 1:
    // for 0 the upper bound becomes -1 and wins over the lower one.
    const int cx = MP_imin(iw - 1, MP_imax(0, (int)x));
    const int cy = MP_imin(ih - 1, MP_imax(0, (int)y));
    // The cast comes before the product so that it is calculated as long and not as int.
    return (long)cy * iw + cx;
}
}  // namespace

MP_float3 MP_tex2D(const float* texture, float x, float y, float w, float h)
{
    const long i = texelIndex(x, y, w, h) * 3;
    return MP_float3{texture[i], texture[i + 1], texture[i + 2]};
}

float MP_val2D(const float* map, float x, float y, float w, float h)
{
    return map[texelIndex(x, y, w, h)];
}

// ---- random numbers ----------------------------------------------------------------

int MP_rand()
{
    // 32-bit wrap-around is part of the sequence, so compute unsigned.
    uint32_t seed = (uint32_t)MP_UI_GetRandomSeed();
    seed = seed * 214013u + 2531011u;
    MP_UI_SetRandomSeed((int)seed);
    // The result is bits 16 to 30 of the new seed, because the low bits of such a generator repeat
    // quickly; the lowest one merely alternates. The whole 32-bit value is stored as the seed, not
    // the result: from seed 0 it stores 2531011 and returns 38.
    return (int)((seed >> 16) & 0x7FFFu);
}

// The full seed is replaced by a 15-bit number, so at most 32768 different sequences can start
// here. From seed 0 the new seed is 38.
void MP_UI_SetNewRandomSeed() { MP_UI_SetRandomSeed(MP_rand()); }

// Depends only on the position and the seed, so pixels may be visited in any order and still get
// the same numbers. The unsigned conversion makes negative coordinates and overflowing products
// wrap in a defined way.
int MP_randXY(int x, int y)
{
    const uint32_t ux = (uint32_t)x, uy = (uint32_t)y;
    const uint32_t a = (uy + 17u) * (ux + 7u) + 117u;
    const uint32_t b = (uy + 11u) * (ux * 51379u + 667927u) + 5292037u;
    const uint32_t seed = (uint32_t)MP_UI_GetRandomSeed();
    return (int)(((a * b + seed * 2134756169u) >> 16) & 0x7FFFu);
}

// ---- timing -------------------------------------------------------------------------

void MP_UI_SetTime() { gettimeofday(&g_time, nullptr); }

double MP_UI_GetTimeDifference()
{
    timeval now;
    gettimeofday(&now, nullptr);
    // The microsecond part may be negative and still adds up: from 10.9 s to 12.1 s it is 2000 -
    // 800 = 1200 ms. Without an earlier MP_UI_SetTime the start is 0 and the result is the time
    // since the epoch.
    return (double)(now.tv_sec - g_time.tv_sec) * 1000.0 + (double)(now.tv_usec - g_time.tv_usec) / 1000.0;
}

double MP_UI_GetActualTime()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return (double)now.tv_sec * 1000.0 + (double)now.tv_usec / 1000.0;
}

double MP_UI_CalcTimeDifference(double t0) { return MP_UI_GetActualTime() - t0; }

// ---- machine queries ------------------------------------------------------------------

void MP_UI_GetDiskSpaceInformationInGB(const char* path, double* total, double* free)
{
    struct statvfs st;
    if (!path || statvfs(path, &st) != 0) {
        if (total) *total = -1.0;
        if (free) *free = -1.0;
        return;
    }
    const double gib = 1073741824.0;
    // statvfs counts blocks in units of f_frsize, not f_bsize. Converting to double first keeps
    // the product from overflowing.
    if (total) *total = (double)st.f_frsize * (double)st.f_blocks / gib;
    if (free) *free = (double)st.f_frsize * (double)st.f_bfree / gib;
}

void MP_MemoryInformationFromBytes(double bytes, float* totalMB, float* usableMB)
{
    const float total = (float)(bytes / 1048576.0);
    float f = 0.5f;
    if (total >= 65536.0f)
        f = 0.92f;
    else if (total >= 32768.0f)
        f = 0.85f;
    else if (total >= 16384.0f)
        f = 0.75f;
    else if (total >= 8192.0f)
        f = 0.65f;
    // The share rises in steps with the memory size: 16384 MB gives 12288, while anything below
    // 8192 MB gives half. The minimum below then lifts small results, so 1536 MB gives 768 and
    // ends as 1024.
    float usable = total * f;
    if (usable < 1024.0f)
        usable = 1024.0f;
    if (totalMB) *totalMB = total;
    if (usableMB) *usableMB = usable;
}

int MP_UI_GetMemoryInformation(float* totalMB, float* usableMB)
{
    if (totalMB) *totalMB = 4095.0f;
    if (usableMB) *usableMB = 2047.0f;
    // sysconf may return -1 without touching errno, so it is cleared first; otherwise an old error
    // would be reported as the reason. In that case the function returns -1.
    errno = 0;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return errno != 0 ? -errno : -1;
    MP_MemoryInformationFromBytes((double)pages * (double)pageSize, totalMB, usableMB);
    return 0;
}
