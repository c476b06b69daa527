/*
 * Reduces each pixel of a 16-bit RGB picture to brightness, local contrast and colour direction,
 * scores these against small tables of reference colours, and marks the winning class in one of
 * four masks. The drivers check their arguments, load the shared s_vars and run a task over bands
 * of rows, which reads its inputs back through tp.vars. Detection has three stages in a fixed
 * order: fill the structure buffer, mark the cleared masks, blur them. Showing and blending work
 * on finished masks, while the grey views copy structure values without touching s_vars. Since
 * s_vars is a single object, one driver must return before another starts.
 */
#include "blocks/MP_calc_structure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "blocks/MP_blocks_rows.h"
#include "core/MP_calc.h"
#include "core/MP_paramrows.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

constexpr float kUnit = 1.52590219e-05f;    // nearest float to 1 / 65535
// The contrast sum weighs its eight neighbours 12 in total (four times 2, four times 1), so 12 *
// 65535 is its upper bound and this factor brings it to 0..1.
constexpr float kDetail = 1.27158512e-06f;  // nearest float to 1 / (12 * 65535)
// Three equal components, so a black pixel passes the neutral tests like any grey and fails the
// strict colour gates.
constexpr uint16_t kBlackDirection = 37836;  // 65535 / sqrt(3), truncated
constexpr int16_t kMark = 32767;

// The weights add up to 4, so white gives 4 * 65535 >> 2 = 65535 and the result fits 16 bits.
inline int lumOf(const uint16_t* p) { return ((int)p[0] + 2 * (int)p[1] + (int)p[2]) >> 2; }

// Truncates rather than rounds. Float rounding can lift a quotient slightly above 1, and the upper
// limit keeps that from wrapping to a small value. Callers pass no negative values.
inline uint16_t unitToU16(float v)
{
    const float x = v * 65535.0f;
    return x >= 65535.0f ? (uint16_t)65535 : (uint16_t)(int)x;
}

// The five structure values of pixel (x, y); the neighbourhood wraps around.
inline void structurePixel(const uint16_t* src, int w, int h, int x, int y, uint16_t* out)
{
    // Wrapping makes the left neighbour of column 0 the last column. In a picture one pixel wide
    // or high the neighbour is the pixel itself and adds no contrast.
    const int xl = x == 0 ? w - 1 : x - 1, xr = x == w - 1 ? 0 : x + 1;
    const int yu = y == 0 ? h - 1 : y - 1, yd = y == h - 1 ? 0 : y + 1;
    auto at = [&](int xx, int yy) { return src + ((int64_t)yy * w + xx) * 3; };
    const uint16_t* p = at(x, y);
    const int l0 = lumOf(p);
    auto d = [&](int xx, int yy) { return std::abs(lumOf(at(xx, yy)) - l0); };
    // Direct neighbours count twice, diagonal ones once. The square root taken below spreads out
    // small contrasts: a sum at 1% of its maximum is stored as about 10% of full scale.
    const int S = 2 * (d(x, yu) + d(x, yd) + d(xl, y) + d(xr, y)) + d(xl, yu) + d(xr, yu) + d(xl, yd) + d(xr, yd);
    out[0] = (uint16_t)l0;
    out[1] = unitToU16(MP_sqrt((float)S * kDetail));
    const float R = p[0], G = p[1], B = p[2];
    const float n2 = R * R + G * G + B * B;
    // Dividing by the length leaves only the ratio of the channels, so a dark and a bright pixel
    // of the same hue get nearly the same direction. Black has no length to divide by and takes
    // the constant.
    if (n2 > 0.0f) {
        const float k = 1.0f / MP_sqrt(n2);
        out[2] = unitToU16(R * k);
        out[3] = unitToU16(G * k);
        out[4] = unitToU16(B * k);
    } else {
        out[2] = out[3] = out[4] = kBlackDirection;
    }
}

// The detectors' view of one pixel: every value x 1/65535.
struct Px {
    float Lm, Dt, cR, cG, cB;
};

inline Px pxOf(const uint16_t* s)
{
    return Px{s[0] * kUnit, s[1] * kUnit, s[2] * kUnit, s[3] * kUnit, s[4] * kUnit};
}

// Triangle weight: 1 at x = p, 0 at distance w, and negative beyond that because nothing is
// limited here. For example tri(0.75, 0.5, 0.5) = 0.5.
inline float tri(float x, float p, float w) { return 1.0f - MP_fabs(p - x) / w; }
// The width 1 - lref puts the upper zero at full brightness. With lref 0.7 the weight is positive
// only between 0.4 and 1. An lref of 1 would divide by zero, so table entries must stay below it.
inline float lum(const Px& q, float lref) { return tri(q.Lm, lref, 1.0f - lref); }

// r, g, b are a colour direction scaled by 255, not a picture colour: divided by 255, the table
// entries have a length within about 5% of 1, like the directions they are compared with.
// Brightness is carried by lref alone. A new entry needs the same scaling.
struct Ref {
    int r, g, b;
    float lref;
};

// Similarity from the distance between two directions: 1 when equal, 0 at a distance of sqrt(2),
// which is where two perpendicular unit vectors lie.
inline float sim(const Px& q, const Ref& c)
{
    const float dist = MP_length(MP_float3{q.cR - (float)c.r / 255.0f, q.cG - (float)c.g / 255.0f,
                                           q.cB - (float)c.b / 255.0f});
    return 1.0f - 0.707106769f * dist;
}

// Compares direction components, so the limit t means the same for dark and bright pixels.
inline bool neutralBelow(const Px& q, float t)
{
    return MP_fabs(q.cR - q.cG) < t && MP_fabs(q.cR - q.cB) < t && MP_fabs(q.cG - q.cB) < t;
}
// The factor 0.8 lets yellowish greens through: red 0.65, green 0.60, blue 0.46 passes because
// 0.60 > 0.52. The comparisons are strict in all three gates, so an exact grey passes none of
// them.
inline bool greenGate(const Px& q) { return q.cG > 0.8f * q.cR && q.cG > q.cB; }
inline bool blueGate(const Px& q) { return q.cB > q.cR && q.cB > q.cG; }
inline bool redGate(const Px& q) { return q.cR > q.cG && q.cR > q.cB; }

// The largest of 0 and the product for every reference.
template <size_t N, typename F>
inline float bestOf(const Ref (&refs)[N], F product)
{
    // Starting at 0 means a negative product can never win, and a class without a positive match
    // scores 0.
    float best = 0.0f;
    for (const Ref& r : refs)
        best = std::max(best, product(r));
    return best;
}

constexpr Ref kBlue[] = {{109, 144, 180, 0.5f}, {10, 121, 222, 0.5f}, {2, 58, 241, 0.5f}};
constexpr Ref kGreen[] = {{144, 190, 55, 0.5f}, {148, 174, 114, 0.5f}, {154, 164, 122, 0.5f}};
// One colour may appear with several lref values to cover a wider brightness range. At Lm 0.5 the
// 0.7 entry weighs 0.33 and the 0.6 entry 0.75, and bestOf keeps the better product.
constexpr Ref kSand[] = {{188, 134, 107, 0.7f}, {188, 134, 107, 0.6f}, {245, 67, 34, 0.5f}};
constexpr Ref kGreyPair[] = {{147, 147, 147, 0.5f}, {139, 147, 156, 0.5f}};
constexpr Ref kGrey[] = {{147, 147, 147, 0.5f}};
constexpr Ref kBlueAndBrightGrey[] = {
    {109, 144, 180, 0.5f}, {10, 121, 222, 0.5f}, {2, 58, 241, 0.5f}, {147, 147, 147, 0.9f}};
constexpr Ref kBlossoms[] = {{254, 23, 14, 0.5f}, {207, 150, 2, 0.6f}, {151, 83, 188, 0.5f}, {180, 160, 86, 0.5f}};
constexpr Ref kForest[] = {
    {144, 190, 55, 0.5f}, {144, 190, 55, 0.2f}, {148, 174, 114, 0.5f}, {154, 164, 122, 0.5f}, {180, 160, 86, 0.6f}};
constexpr Ref kForestColours[] = {{254, 23, 14, 0.5f}, {207, 150, 2, 0.6f}, {215, 116, 75, 0.4f}};
constexpr Ref kSandBeach[] = {{160, 149, 132, 0.7f}, {190, 135, 105, 0.5f}, {165, 160, 113, 0.8f}};

// Classes that several scenes share.
inline float skyClass(const Px& q)
{
    if (!blueGate(q))
        return 0.0f;
    return bestOf(kBlue, [&](const Ref& r) { return sim(q, r) * lum(q, r.lref) * tri(q.Dt, 0.05f, 0.95f); });
}
inline float meadowClass(const Px& q)
{
    if (!greenGate(q))
        return 0.0f;
    return bestOf(kGreen,
                  [&](const Ref& r) { return (sim(q, r) - 0.5f) * 2.0f * lum(q, r.lref) * tri(q.Dt, 0.15f, 0.85f); });
}
inline float sandClass(const Px& q)
{
    if (!redGate(q))
        return 0.0f;
    return bestOf(kSand, [&](const Ref& r) { return sim(q, r) * lum(q, r.lref) * tri(q.Dt, 0.15f, 0.85f); });
}
inline float skyOrHazeClass(const Px& q)
{
    return bestOf(kBlueAndBrightGrey,
                  [&](const Ref& r) { return sim(q, r) * lum(q, r.lref) * tri(q.Dt, 0.05f, 0.95f); });
}

// Scores for masks 1 to 3 in that order. Each detector decides which class goes into which slot,
// so reordering a return list changes which mask the caller receives.
struct Scores {
    float s1, s2, s3;
};

// Meadow, sky, then neutral grey.
Scores landscape(const Px& q)
{
    float s3 = 0.0f;
    if (neutralBelow(q, 0.1f))
        s3 = bestOf(kGreyPair, [&](const Ref& r) {
            // The brightness weight ignores the references' lref and takes the better of two
            // triangles. The wide one keeps bright greys in play: at Lm 0.9 they give 0.2 and
            // 0.875.
            return (sim(q, r) - 0.25f) / 0.75f * std::max(tri(q.Lm, 0.5f, 0.5f), tri(q.Lm, 0.8f, 0.8f)) *
                   tri(q.Dt, 0.1f, 0.9f);
        });
    return {meadowClass(q), skyClass(q), s3};
}

// Sky, sand tones, then neutral grey. The factor 1 - Dt makes the grey class favour smooth areas,
// and contrast at full scale removes it.
Scores altstadt(const Px& q)
{
    float s3 = 0.0f;
    if (neutralBelow(q, 0.1f))
        s3 = bestOf(kGrey, [&](const Ref& r) {
            return (sim(q, r) - 0.25f) / 0.75f *
                   std::max(std::max(tri(q.Lm, 0.7f, 0.7f), tri(q.Lm, 0.5f, 0.5f)), tri(q.Lm, 0.9f, 0.9f)) *
                   (1.0f - q.Dt);
        });
    return {skyClass(q), sandClass(q), s3};
}

// Sand, sky, then bluish grey.
Scores beach(const Px& q)
{
    float s1 = 0.0f, s3 = 0.0f;
    // Looser than redGate: red may fall up to 5% short of green, which admits yellowish sand. The
    // stricter rescaling of similarity makes up for it, mapping 0.75..1 to 0..1, so 0.9 counts as
    // 0.6.
    if (q.cR > 0.95f * q.cG && q.cR > q.cB)
        s1 = bestOf(kSandBeach, [&](const Ref& r) {
            return (sim(q, r) - 0.75f) * 4.0f * lum(q, r.lref) * tri(q.Dt, 0.15f, 0.85f);
        });
    if (neutralBelow(q, 0.15f) && q.cB > q.cR)
        s3 = bestOf(kGreyPair, [&](const Ref& r) {
            return (sim(q, r) - 0.25f) / 0.75f * std::max(tri(q.Lm, 0.5f, 0.5f), tri(q.Lm, 0.8f, 0.8f)) *
                   std::max(tri(q.Dt, 0.3f, 0.7f), tri(q.Dt, 0.1f, 0.9f));
        });
    return {s1, skyClass(q), s3};
}

// Sky, coloured blossoms, then green. A pixel can score in both of the last two, as a green one
// need not be neutral; sceneMask settles it.
Scores blumen(const Px& q)
{
    float s2 = 0.0f, s3 = 0.0f;
    if (!neutralBelow(q, 0.1f))
        s2 = bestOf(kBlossoms, [&](const Ref& r) { return sim(q, r) * lum(q, r.lref) * tri(q.Dt, 0.1f, 0.9f); });
    if (greenGate(q))
        s3 = bestOf(kGreen, [&](const Ref& r) { return sim(q, r) * tri(q.Lm, 0.5f, 0.5f) * (1.0f - q.Dt); });
    return {skyClass(q), s2, s3};
}

// Foliage, warm or strong colours, then sky or bright haze. The first two gates overlap, so the
// larger score decides.
Scores wald(const Px& q)
{
    float s1 = 0.0f, s2 = 0.0f;
    if (greenGate(q))
        s1 = bestOf(kForest, [&](const Ref& r) { return sim(q, r) * lum(q, r.lref) * (1.0f - q.Dt); });
    if (!neutralBelow(q, 0.1f))
        s2 = bestOf(kForestColours,
                    [&](const Ref& r) { return sim(q, r) * lum(q, r.lref) * tri(q.Dt, 0.1f, 0.9f); });
    return {s1, s2, skyOrHazeClass(q)};
}

Scores wuste(const Px& q) { return {sandClass(q), meadowClass(q), skyOrHazeClass(q)}; }

// Neutral grey, strong blue, then green.
Scores schneeberg(const Px& q)
{
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    if (neutralBelow(q, 0.15f))
        s1 = bestOf(kGreyPair, [&](const Ref& r) {
            return std::max(0.0f, (sim(q, r) - 0.25f) / 0.75f) *
                   std::max(std::max(tri(q.Lm, 0.3f, 0.7f), tri(q.Lm, 0.5f, 0.5f)), tri(q.Lm, 0.8f, 0.8f)) *
                   tri(q.Dt, 0.1f, 0.9f);
        });
    if (q.cB > 1.2f * q.cR && q.cB > 1.2f * q.cG)
        s2 = bestOf(kBlue, [&](const Ref& r) { return sim(q, r) * tri(q.Lm, 0.5f, 0.5f) * (1.0f - q.Dt); });
    if (greenGate(q))
        s3 = bestOf(kGreen,
                    [&](const Ref& r) { return (sim(q, r) - 0.75f) * 4.0f * tri(q.Lm, 0.5f, 0.5f) * (1.0f - q.Dt); });
    return {s1, s2, s3};
}

// Three contrast bands. The triangles cross near Dt 0.153 and 0.076: above the first mask 1 wins,
// between them mask 2, below the second mask 3. The common factor f does not change that order, it
// only lifts darker pixels further over the 0.05 threshold; the 0.001 avoids a division by zero on
// black.
Scores sharpness(const Px& q)
{
    const float f = 1.0f / (q.Lm + 0.001f);
    return {tri(q.Dt, 0.2f, 0.8f) * f, tri(q.Dt, 0.1f, 0.9f) * f, tri(q.Dt, 0.05f, 0.95f) * f};
}

// Three brightness bands, bright to dark, which change over near l = 0.556 and 0.297. The winning
// score stays well above 0.05 over the whole range, so every pixel gets a band.
Scores luminance(const Px& q)
{
    const float l = q.Lm + 0.001f;
    return {tri(l, 0.75f, 0.75f), tri(l, 0.4f, 0.6f), tri(l, 0.15f, 0.85f)};
}

Scores saturation(const Px& q)
{
    const float g = 147.0f / 255.0f;
    const float s = MP_length(MP_float3{q.cR - g, q.cG - g, q.cB - g}) / 1.41421354f;
    return {tri(s, 0.24f, 0.76f), tri(s, 0.12f, 0.88f), tri(s, 0.06f, 0.94f)};
}

// Scene types: exactly one mask, ties to the lower class.
inline int sceneMask(const Scores& s)
{
    // Testing in this order settles ties: scores of 0.3, 0.3, 0.1 give class 1. When no score
    // reaches 0.05 the pixel goes to mask 4, the remainder.
    if (s.s1 >= 0.05f && s.s1 >= s.s2 && s.s1 >= s.s3)
        return 1;
    if (s.s2 >= 0.05f && s.s2 >= s.s1 && s.s2 >= s.s3)
        return 2;
    if (s.s3 >= 0.05f && s.s3 >= s.s1 && s.s3 >= s.s2)
        return 3;
    return 4;
}

// ---- pass variables ----------------------------------------------------------------

struct StructureVars {
    int width, height;
    const uint16_t* source;
    uint16_t* destination;
    uint16_t* structure;
    int16_t* mask[4];
    float weight[4];
    int colour[4];
    float intensity;
    MP_Params* blur;
};
StructureVars s_vars;

inline const StructureVars& varsOf(const TaskFuncParams& tp) { return *static_cast<const StructureVars*>(tp.vars); }

template <Scores (*Detect)(const Px&)>
void detectScene(const TaskFuncParams& tp)
{
    const StructureVars& v = varsOf(tp);
    for (int64_t i = (int64_t)tp.first * v.width; i < (int64_t)tp.end * v.width; ++i)
        v.mask[sceneMask(Detect(pxOf(v.structure + i * 5))) - 1][i] = kMark;
}

template <Scores (*Detect)(const Px&)>
void detectBands(const TaskFuncParams& tp)
{
    const StructureVars& v = varsOf(tp);
    for (int64_t i = (int64_t)tp.first * v.width; i < (int64_t)tp.end * v.width; ++i) {
        const Scores s = Detect(pxOf(v.structure + i * 5));
        if (s.s1 >= 0.05f && s.s1 >= s.s2 && s.s1 >= s.s3)
            v.mask[0][i] = kMark;
        if (s.s2 >= 0.05f && s.s2 >= s.s1 && s.s2 >= s.s3)
            v.mask[1][i] = kMark;
        if (s.s3 >= 0.05f && s.s3 >= s.s1 && s.s3 >= s.s2)
            v.mask[2][i] = kMark;
    }
}

// Indexed by scene type minus 1, so the order must follow the type numbers in the header, and the
// range check in the driver must follow the length.
constexpr MP_TaskFunc kDetectors[] = {
    MP_task_calcStructureDetection_Landscape, MP_task_calcStructureDetection_Altstadt,
    MP_task_calcStructureDetection_Beach,     MP_task_calcStructureDetection_Blumen,
    MP_task_calcStructureDetection_Wald,      MP_task_calcStructureDetection_Wuste,
    MP_task_calcStructureDetection_Schneeberg, MP_task_calcStructureDetection_Sharpness,
    MP_task_calcStructureDetection_Luminance, MP_task_calcStructureDetection_Saturation,
};

inline bool badCall(const void* a, const void* b, int w, int h) { return !a || !b || w <= 0 || h <= 0; }

inline uint16_t limited(int64_t v) { return (uint16_t)std::clamp<int64_t>(v, 0, 65535); }

// Truncation of a float product that stays defined for any weight.
inline int64_t truncated(float x)
{
    // The negated comparison also catches NaN, which becomes 0. Converting an out-of-range float
    // to an integer is undefined, hence the bounds. 1e12 also leaves room for the later 64-bit
    // products, the largest being about 4 * 65535 * 1e12 = 2.6e17.
    if (!(x > -1e12f))
        return x != x ? 0 : -1000000000000LL;
    if (x > 1e12f)
        return 1000000000000LL;
    return (int64_t)x;
}

void runPlain(MP_TaskFunc fn, int height)
{
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(fn, tp, height);
}

}  // namespace

// ---- band tasks ----------------------------------------------------------------------

void MP_task_calcStructureBuffer(TaskFuncParams tp)
{
    const StructureVars& v = varsOf(tp);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x)
            structurePixel(v.source, v.width, v.height, x, y, v.structure + ((int64_t)y * v.width + x) * 5);
}

void MP_task_calcStructureDetection_Landscape(TaskFuncParams tp) { detectScene<landscape>(tp); }
void MP_task_calcStructureDetection_Altstadt(TaskFuncParams tp) { detectScene<altstadt>(tp); }
void MP_task_calcStructureDetection_Beach(TaskFuncParams tp) { detectScene<beach>(tp); }
void MP_task_calcStructureDetection_Blumen(TaskFuncParams tp) { detectScene<blumen>(tp); }
void MP_task_calcStructureDetection_Wald(TaskFuncParams tp) { detectScene<wald>(tp); }
void MP_task_calcStructureDetection_Wuste(TaskFuncParams tp) { detectScene<wuste>(tp); }
void MP_task_calcStructureDetection_Schneeberg(TaskFuncParams tp) { detectScene<schneeberg>(tp); }
void MP_task_calcStructureDetection_Sharpness(TaskFuncParams tp) { detectBands<sharpness>(tp); }
void MP_task_calcStructureDetection_Luminance(TaskFuncParams tp) { detectBands<luminance>(tp); }
void MP_task_calcStructureDetection_Saturation(TaskFuncParams tp) { detectBands<saturation>(tp); }

// One whole mask per task, single-threaded blur (the four run side by side).
void MP_task_blurStructureDetection(TaskFuncParams tp)
{
    const StructureVars& v = varsOf(tp);
    // Here first is a mask number from 1 to 4, not a row; other values do nothing.
    if (tp.first < 1 || tp.first > 4)
        return;
    int16_t* m = v.mask[tp.first - 1];
    if (MP_UI_GetPanoramaMode() != 0)
        MP_BlurSignedShortBufferNoClip(v.width, v.height, m, m, 2, 2, v.blur);
    else
        MP_BlurSignedShortBuffer(v.width, v.height, m, m, 2, 2, v.blur);
}

void MP_task_showStructureDetection(TaskFuncParams tp)
{
    const StructureVars& v = varsOf(tp);
    float t[4];
    // Scales the weight to 16 fraction bits that are never shifted out, because they provide the
    // 16-bit output range. With weight 1 a full mask gives 32767 * t = 257.004, truncated to 257,
    // and a colour byte of 255 then yields 255 * 257 = 65535.
    for (int k = 0; k < 4; ++k)
        t[k] = v.weight[k] * 65536.0f;
    for (int64_t i = (int64_t)tp.first * v.width; i < (int64_t)tp.end * v.width; ++i) {
        int64_t sum[3] = {0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const int64_t a = truncated((float)(uint16_t)v.mask[k][i] * t[k]);
            sum[0] += (int64_t)((v.colour[k] >> 16) & 255) * a;
            sum[1] += (int64_t)((v.colour[k] >> 8) & 255) * a;
            sum[2] += (int64_t)(v.colour[k] & 255) * a;
        }
        // Limiting happens after all four masks are added, so a negative weight can still take
        // away from the others.
        for (int c = 0; c < 3; ++c)
            v.destination[i * 3 + c] = limited(sum[c]);
    }
}

void MP_task_blendStructureDetection(TaskFuncParams tp)
{
    const StructureVars& v = varsOf(tp);
    int64_t q[4];
    for (int k = 0; k < 4; ++k)
        q[k] = truncated(v.weight[k] * 16384.0f);
    for (int64_t i = (int64_t)tp.first * v.width; i < (int64_t)tp.end * v.width; ++i) {
        int64_t s = 0;
        for (int k = 0; k < 4; ++k)
            s += q[k] * (int64_t)(uint16_t)v.mask[k][i];
        // Rescales to a 14-bit share of the destination: weight 1 on a full mask gives 16384 *
        // 32767 >> 15 = 16383. Overlapping masks or larger weights may exceed 16384; the mix then
        // runs past the destination, away from the source, and limited() catches the result.
        const int64_t a = std::min<int64_t>(s >> 15, 32767);
        for (int c = 0; c < 3; ++c) {
            const int64_t x = ((int64_t)v.source[i * 3 + c] * (16384 - a) + (int64_t)v.destination[i * 3 + c] * a) >> 14;
            v.destination[i * 3 + c] = limited(x);
        }
    }
}

void MP_task_blendBufferIntensity(TaskFuncParams tp)
{
    const StructureVars& v = varsOf(tp);
    // 8192 stands for intensity 1. At 0.5, source 1000 and destination 2000 give 1000 + (1000 *
    // 4096 >> 13) = 1500. The shift rounds down, so source 10 and destination 7 give 10 - 2 = 8.
    // Intensities above 1 exaggerate the difference.
    const int64_t k = truncated(v.intensity * 8192.0f);
    const int64_t first = (int64_t)tp.first * v.width * 3, end = (int64_t)tp.end * v.width * 3;
    for (int64_t i = first; i < end; ++i) {
        const int64_t s = v.source[i];
        v.destination[i] = limited(s + (((int64_t)v.destination[i] - s) * k >> 13));
    }
}

// ---- drivers -------------------------------------------------------------------------

void MP_calcStructureBuffer(const uint16_t* source, int width, int height, uint16_t* structure)
{
    if (badCall(source, structure, width, height))
        return;
    s_vars.width = width;
    s_vars.height = height;
    s_vars.source = source;
    s_vars.structure = structure;
    runPlain(MP_task_calcStructureBuffer, height);
}

void MP_calcStructureDetection(int sceneType, const uint16_t* source, uint16_t* /*destination*/, int width,
                               int height, int16_t* mask1, int16_t* mask2, int16_t* mask3, int16_t* mask4,
                               float strength)
{
    if (badCall(source, mask1, width, height) || !mask2 || !mask3 || !mask4)
        return;
    uint64_t bytes = 0;
    uint16_t* structure = nullptr;
    // The checked product covers five 2-byte values per pixel, so once it succeeds the smaller
    // mask sizes used below cannot overflow either.
    if (MP_CheckedSize4(width, height, 5, 2, &bytes))
        structure = static_cast<uint16_t*>(MP_UpdateBuffer((size_t)bytes));
    if (structure) {
        MP_calcStructureBuffer(source, width, height, structure);
        int16_t* masks[4] = {mask1, mask2, mask3, mask4};
        for (int k = 0; k < 4; ++k) {
            // Clearing waits until the buffer exists, which is why a failed allocation leaves the
            // masks unchanged.
            std::memset(masks[k], 0, (size_t)width * (size_t)height * 2);
            s_vars.mask[k] = masks[k];
        }
        s_vars.width = width;
        s_vars.height = height;
        s_vars.structure = structure;
        // An unknown type skips detection, but its cleared masks still go through the blur.
        if (sceneType >= 1 && sceneType <= 10)
            runPlain(kDetectors[sceneType - 1], height);

        // Strength not above 0 (or NaN) keeps the hard edges.
        float radius = 0.0f;
        // A 1000 x 600 picture with strength 1 gets radius 1000 * 0.48 * 0.5 = 240; strength 0.25
        // gives 0.25^1.5 = 0.125 and so radius 30.
        if (strength > 0.0f)
            radius = (float)std::max(width, height) * 0.48f * (MP_pow(strength, 1.5f) * 0.5f);
        MP_Params blur;
        std::memset(&blur, 0, sizeof blur);
        MP_ParamRowWriter(blur).slider(BoxBlurRows::Radius, radius).slider(BoxBlurRows::Passes, 2.0f);
        s_vars.blur = &blur;
        TaskFuncParams tp{};
        tp.vars = &s_vars;
        for (int k = 1; k <= 4; ++k) {
            tp.first = k;
            tp.end = k;
            tp.index = k - 1;
            tp.count = 4;
            C_AddTask(MP_task_blurStructureDetection, tp);
        }
        // The blur parameters live on this stack frame, so the tasks must finish before it is
        // left. The pointer is reset afterwards so that s_vars does not keep a dead address.
        C_WaitTasks();
        s_vars.blur = nullptr;
    }
    MP_ClearBuffer();
}

void MP_showStructureDetection(const uint16_t* /*source*/, uint16_t* destination, int width, int height,
                               const int16_t* mask1, const int16_t* mask2, const int16_t* mask3,
                               const int16_t* mask4, float weight1, float weight2, float weight3, float weight4,
                               int colour1, int colour2, int colour3, int colour4)
{
    if (badCall(destination, mask1, width, height) || !mask2 || !mask3 || !mask4)
        return;
    const int16_t* masks[4] = {mask1, mask2, mask3, mask4};
    const float weights[4] = {weight1, weight2, weight3, weight4};
    const int colours[4] = {colour1, colour2, colour3, colour4};
    for (int k = 0; k < 4; ++k) {
        // The cast only fits the shared field; the show and blend tasks read the masks and do not
        // write them.
        s_vars.mask[k] = const_cast<int16_t*>(masks[k]);
        // Divides out the largest colour byte and the full mask value, so that weight 1 means full
        // output.
        s_vars.weight[k] = weights[k] * 1.19680436e-07f;  // nearest float to 1 / (255 * 32767)
        s_vars.colour[k] = colours[k];
    }
    s_vars.width = width;
    s_vars.destination = destination;
    runPlain(MP_task_showStructureDetection, height);
}

void MP_blendStructureDetection(const uint16_t* source, uint16_t* destination, int width, int height,
                                const int16_t* mask1, const int16_t* mask2, const int16_t* mask3,
                                const int16_t* mask4, float weight1, float weight2, float weight3, float weight4)
{
    if (badCall(source, destination, width, height) || !mask1 || !mask2 || !mask3 || !mask4)
        return;
    const int16_t* masks[4] = {mask1, mask2, mask3, mask4};
    const float weights[4] = {weight1, weight2, weight3, weight4};
    for (int k = 0; k < 4; ++k) {
        s_vars.mask[k] = const_cast<int16_t*>(masks[k]);
        // Passed on unscaled, unlike in MP_showStructureDetection, because the blend task applies
        // its own 14-bit scale.
        s_vars.weight[k] = weights[k];
    }
    s_vars.width = width;
    s_vars.source = source;
    s_vars.destination = destination;
    runPlain(MP_task_blendStructureDetection, height);
}

void MP_blendBufferIntensity(const uint16_t* source, uint16_t* destination, int width, int height, float intensity)
{
    if (badCall(source, destination, width, height))
        return;
    s_vars.width = width;
    s_vars.source = source;
    s_vars.destination = destination;
    s_vars.intensity = intensity;
    runPlain(MP_task_blendBufferIntensity, height);
}

namespace {
// r, g and b are offsets 0..4 into the five values of a pixel. Repeating one offset gives a grey
// picture, while 2, 3, 4 show the colour direction as RGB. Runs on the calling thread.
void showStructureValues(uint16_t* destination, int width, int height, const uint16_t* structure, int r, int g,
                         int b)
{
    if (badCall(destination, structure, width, height))
        return;
    const int64_t n = (int64_t)width * height;
    for (int64_t i = 0; i < n; ++i) {
        destination[i * 3] = structure[i * 5 + r];
        destination[i * 3 + 1] = structure[i * 5 + g];
        destination[i * 3 + 2] = structure[i * 5 + b];
    }
}
}  // namespace

void MP_showStructureLuminance(const uint16_t*, uint16_t* destination, int width, int height,
                               const uint16_t* structure)
{
    showStructureValues(destination, width, height, structure, 0, 0, 0);
}

void MP_showStructureDetail(const uint16_t*, uint16_t* destination, int width, int height, const uint16_t* structure)
{
    showStructureValues(destination, width, height, structure, 1, 1, 1);
}

void MP_showStructureChrominance(const uint16_t*, uint16_t* destination, int width, int height,
                                 const uint16_t* structure)
{
    showStructureValues(destination, width, height, structure, 2, 3, 4);
}
