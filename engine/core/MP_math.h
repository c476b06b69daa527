// Scalar and vector arithmetic of the kernels, the lookup tables that replace
// exp, square root, fourth root and log2 by an index, the shared scratch
// tables of the drivers, the random generator, the stopwatch and two queries
// of the machine.
//
// Everything here is single precision on purpose: the kernels' results are
// defined to the bit, so the float functions (expf, powf, ...) are used and
// nothing is widened to double.
#pragma once

#include <cmath>
#include <cstdint>

// ---- lookup tables ------------------------------------------------------------
// Entry i of the four 16-bit-indexed tables holds the function at x = i / 65535;
// a value v in 0..1 is looked up at (int)(v * 65535). Entries 0..65535 are
// computed, the 128 spare entries stay 0.
#define MP_TABLE_SIZE 65536
#define MP_TABLE_ROOM (65536 + 128)
#define MP_TABLE2_ROOM (2 * 65536 + 128)
#define MP_SINCOS_SIZE 16384
#define MP_BRTEMP_SIZE 131072

extern float MP_exp_table[MP_TABLE_ROOM];   // exp(-i / 65535)
extern float MP_sqrt_table[MP_TABLE_ROOM];  // sqrt(i / 65535)
extern float MP_qurt_table[MP_TABLE_ROOM];  // fourth root of i / 65535
extern float MP_log2_table[MP_TABLE_ROOM];  // log2(1 + i / 65535), 0.001 where not above 0
extern float MP_sin_table[MP_SINCOS_SIZE];  // sin(i * 2 pi / 16384)
extern float MP_cos_table[MP_SINCOS_SIZE];
extern int16_t MP_brtemp_table[MP_BRTEMP_SIZE];  // clamp(i - 65536, -32767, 32767)

// Builds the constant tables above, in the order the engine start-up needs:
// the exp/sqrt/fourth-root/log2 loop, then sine and cosine, then the signed
// clamp table. Idempotent: a second call yields the same tables.
void MP_InitLookupTables();

// ---- shared scratch tables ------------------------------------------------------
// Zero at program start and never initialised by start-up. A driver fills, in a
// table pass, every entry its later passes read; only one driver uses them at
// a time. MP_mwtemp_table (the manual weights) keeps its contents from one HDR
// computation to the next.
extern float MP_temp_table[MP_TABLE2_ROOM];  // some passes use it as uint16 entries
extern float MP_temp2_table[MP_TABLE_ROOM];
extern float MP_temp3_table[MP_TABLE_ROOM];
extern float MP_temp4_table[MP_TABLE2_ROOM];
extern float MP_temp5_table[MP_TABLE_ROOM];
extern int32_t MP_itemp_table[MP_TABLE2_ROOM];
extern int32_t MP_itemp2_table[MP_TABLE_ROOM];
extern float MP_eptemp_table[MP_TABLE_ROOM];
extern float MP_litemp_table[MP_TABLE_ROOM];
extern int16_t MP_mwtemp_table[MP_TABLE_ROOM];

// ---- scalar functions -------------------------------------------------------------
inline float MP_fabs(float x) { return std::fabs(x); }

// Round half away from zero, truncating.
inline int MP_f2int(float x) { return x >= 0.0f ? (int)(x + 0.5f) : (int)(x - 0.5f); }

inline void MP_swapf(float* a, float* b)
{
    float t = *a;
    *a = *b;
    *b = t;
}

// Truncating float-to-int conversion that saturates instead of being
// undefined: values beyond the int range take its nearest end, NaN gives 0.
// Inside the range it equals (int32_t)x.
inline int32_t MP_truncSat(float x)
{
    if (!(x == x))
        return 0;
    if (x >= 2147483648.0f)
        return INT32_MAX;
    if (x < -2147483648.0f)
        return INT32_MIN;
    return (int32_t)x;
}

inline float MP_min(float a, float b) { return a <= b ? a : b; }
inline float MP_max(float a, float b) { return b <= a ? a : b; }
inline int MP_imin(int a, int b) { return a < b ? a : b; }
inline int MP_imax(int a, int b) { return a > b ? a : b; }

inline float MP_sign(float x)
{
    if (x == 0.0f)
        return 0.0f;
    return x > 0.0f ? 1.0f : -1.0f;
}

inline float MP_clamp(float x, float lo, float hi)
{
    if (x < lo)
        return lo;
    if (hi < x)
        return hi;
    return x;
}

// Note the upper bound: x == hi already yields hi.
inline int MP_iclamp(int x, int lo, int hi)
{
    if (x < lo)
        return lo;
    if (hi <= x)
        return hi;
    return x;
}

inline float MP_pow(float x, float y) { return std::pow(x, y); }
inline float MP_sqrt(float x) { return std::sqrt(x); }
inline float MP_exp(float x) { return std::exp(x); }
inline float MP_log(float x) { return std::log(x); }
inline float MP_log10(float x) { return std::log10(x); }
inline float MP_floor(float x) { return std::floor(x); }
inline float MP_ceil(float x) { return std::ceil(x); }
inline float MP_sin(float x) { return std::sin(x); }
inline float MP_cos(float x) { return std::cos(x); }
inline float MP_tan(float x) { return std::tan(x); }
inline float MP_asin(float x) { return std::asin(x); }
inline float MP_acos(float x) { return std::acos(x); }
inline float MP_atan(float x) { return std::atan(x); }
inline float MP_sinh(float x) { return std::sinh(x); }
inline float MP_cosh(float x) { return std::cosh(x); }
inline float MP_tanh(float x) { return std::tanh(x); }
inline float MP_log2(float x) { return MP_log(x) / MP_log(2.0f); }
// Logarithm of x to base b.
inline float MP_logb(float x, float b) { return MP_log(x) / MP_log(b); }

// ---- three-component vectors -----------------------------------------------------------
struct MP_float3 {
    float x, y, z;
};

inline MP_float3 MP_make_float3(float x, float y, float z) { return MP_float3{x, y, z}; }

inline float MP_length(MP_float3 v) { return MP_sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

inline MP_float3 MP_normalize(MP_float3 v)
{
    float l = MP_length(v);
    if (l > 0.0f)
        return MP_float3{v.x / l, v.y / l, v.z / l};
    return MP_float3{0.57735f, 0.57735f, 0.57735f};
}

inline float MP_dot(MP_float3 a, MP_float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Luminance of a colour with the current luminance weights.
float MP_dotLum(MP_float3 c);

// Texel of a float RGB texture (three floats per texel); coordinates and size
// are truncated, and the position is clamped into the texture.
MP_float3 MP_tex2D(const float* texture, float x, float y, float w, float h);
// The same addressing for a one-float-per-texel map.
float MP_val2D(const float* map, float x, float y, float w, float h);

// ---- random numbers ---------------------------------------------------------------------
// The seed is the engine setting behind MP_UI_SetRandomSeed/MP_UI_GetRandomSeed
// (2134756169 at load). MP_rand advances it (32-bit wrap) and returns 0..32767;
// call it only from the driver's thread, between passes.
int MP_rand();
// The seed becomes the next MP_rand() value.
void MP_UI_SetNewRandomSeed();
// A position hash 0..32767 mixed with the seed; does not change the seed.
int MP_randXY(int x, int y);

// ---- timing (milliseconds) ---------------------------------------------------------------
void MP_UI_SetTime();
double MP_UI_GetTimeDifference();
double MP_UI_GetActualTime();
double MP_UI_CalcTimeDifference(double t0);

// ---- machine queries ------------------------------------------------------------------------
// Total and free space of the file system holding path, in GiB; -1 and -1
// when the file system cannot be asked.
void MP_UI_GetDiskSpaceInformationInGB(const char* path, double* total, double* free);
// Physical memory and the share the engine may use, in MB. Writes the defaults
// 4095 and 2047 first; returns 0, or the system's negative error (defaults kept).
int MP_UI_GetMemoryInformation(float* totalMB, float* usableMB);
// The computation behind MP_UI_GetMemoryInformation for a given physical size.
void MP_MemoryInformationFromBytes(double bytes, float* totalMB, float* usableMB);
