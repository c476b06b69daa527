// Geometry masks: up to 32 soft-edged superelliptic shapes per parameter row,
// each adding to or cutting out of the region where an effect applies.
//
// The preparation turns each shape into a column table and a row table of
// powered normalised distances (28-bit fixed point) and a 16,384-entry table
// of mask values over the summed distance, plus per-row lists of the shapes
// that reach each row; a pixel's opacity is then two table reads, an addition
// and a value lookup per shape reaching its row.
#include <cstdlib>
#include <cstring>

#include "core/MP_calccl.h"

int32_t* MP_geo_table[MP_MAX_GEOMETRYSETS];
int MP_geo_size[MP_MAX_GEOMETRYSETS];
float MP_geo_exponent2[MP_MAX_GEOMETRYSETS][MP_GEO_VALUES];
// No prepared set can equal these (its power is at least 0.001 and its shape
// exponent at least 1.002), so the first preparation of every set computes
// its value table.
float MP_geo_exponent2_par[MP_MAX_GEOMETRYSETS][3] = {{-1.0f, 0.0f, 0.0f}};
int8_t* MP_geo_lineaddidx = nullptr;
int8_t* MP_geo_linesubidx = nullptr;
int* MP_geo_lineaddam = nullptr;
int* MP_geo_linesubam = nullptr;
int MP_geo_lineaddsize = 0;

namespace {

// ---- per-entry arithmetic ---------------------------------------------------------------

enum : int { kInsideMax = MP_GEO_FIXED_ONE - 1 };

// Mask value at table entry k: falls from the set's opacity at the centre to
// 0 on the outline; s sets the fall-off, e bends it with the outline.
inline float geoValue(int k, float s, float e, float opacity)
{
    const float f = 1.0f / 16383.0f;
    float base = 1.0f - MP_pow((float)k * f, 1.0f / (MP_GEOMETRY_SHARPNESS_EXP * e + 0.92f));
    if (base < 0.0f)  // k * f may round a hair above 1
        base = 0.0f;
    return MP_pow(base, s) * opacity;
}

// Fixed-point powered distance of a normalised distance d, or the outside mark.
inline int32_t geoEntry(float d, float e)
{
    if (!(d <= 1.0f))
        return MP_GEO_OUTSIDE;
    const float t = MP_pow(d, e) * 268435456.0f;
    // Out-of-range exponents give powers above 1 (or NaN): outside as well.
    if (!(t >= 0.0f && t <= 268435456.0f))
        return MP_GEO_OUTSIDE;
    return (int32_t)t;
}

inline const float* setValues(const MP_Params* p, int row, int set) { return &p->p[row][set * 8]; }

// ---- band tasks' variables ------------------------------------------------------------------

struct GeometryPassVars {
    int width;
    int height;
    int set;
    int row;
    int panorama;
};

GeometryPassVars s_vars;
TaskFuncParams s_taskParams;

}  // namespace

// ---- band tasks --------------------------------------------------------------------------------

void MP_TaskPre_calcPrepareGeometry(TaskFuncParams tp)
{
    const auto* v = static_cast<const GeometryPassVars*>(tp.vars);
    const float* set = setValues(tp.params, v->row, v->set);
    float* table = MP_geo_exponent2[v->set];
    for (int k = tp.first; k < tp.end; ++k)
        table[k] = geoValue(k, set[3], set[4], set[5]);
}

void MP_TaskPre_calcPrepareGeometryXTable(TaskFuncParams tp)
{
    const auto* v = static_cast<const GeometryPassVars*>(tp.vars);
    const float* set = setValues(tp.params, v->row, v->set);
    const float xext = set[1], e = set[4], cx = set[6];
    const float W = (float)v->width;
    int32_t* pairs = MP_geo_table[v->set];
    for (int x = tp.first; x < tp.end; ++x) {
        float d = MP_fabs((float)x - cx) * xext;
        if (v->panorama) {
            // The shape wraps around the left and right edges.
            d = MP_min(d, MP_fabs((float)x - W - cx) * xext);
            d = MP_min(d, MP_fabs((float)x + W - cx) * xext);
        }
        pairs[2 * x] = geoEntry(d, e);
    }
}

void MP_TaskPre_calcPrepareGeometryYTable(TaskFuncParams tp)
{
    const auto* v = static_cast<const GeometryPassVars*>(tp.vars);
    const float* set = setValues(tp.params, v->row, v->set);
    const float yext = set[2], e = set[4], cy = set[7];
    int32_t* pairs = MP_geo_table[v->set];
    for (int y = tp.first; y < tp.end; ++y)
        pairs[2 * y + 1] = geoEntry(MP_fabs((float)y - cy) * yext, e);
}

void MP_TaskPre_calcPrepareGeometryLineTable(TaskFuncParams tp)
{
    const MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y) {
        int8_t* add = MP_geo_lineaddidx + (size_t)y * MP_MAX_GEOMETRYSETS;
        int8_t* sub = MP_geo_linesubidx + (size_t)y * MP_MAX_GEOMETRYSETS;
        int na = 0, ns = 0;
        for (int i = 0; i < p->geometry_addam; ++i) {
            const int s = p->geometry_addidx[i];
            if (MP_geo_table[s][2 * y + 1] <= kInsideMax)
                add[na++] = (int8_t)s;
        }
        for (int i = 0; i < p->geometry_subam; ++i) {
            const int s = p->geometry_subidx[i];
            if (MP_geo_table[s][2 * y + 1] <= kInsideMax)
                sub[ns++] = (int8_t)s;
        }
        MP_geo_lineaddam[y] = na;
        MP_geo_linesubam[y] = ns;
    }
}

// ---- buffers -------------------------------------------------------------------------------------

void MP_geometryFreeBuffers()
{
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        std::free(MP_geo_table[i]);
        MP_geo_table[i] = nullptr;
        MP_geo_size[i] = 0;
    }
    std::free(MP_geo_lineaddidx);
    std::free(MP_geo_linesubidx);
    std::free(MP_geo_lineaddam);
    std::free(MP_geo_linesubam);
    MP_geo_lineaddidx = MP_geo_linesubidx = nullptr;
    MP_geo_lineaddam = MP_geo_linesubam = nullptr;
    MP_geo_lineaddsize = 0;
}

int MP_geometryAllocBuffers(int width, int height)
{
    const int m = width > height ? width : height;
    uint64_t pairBytes = 0, listBytes = 0, countBytes = 0;
    if (!MP_CheckedSize(width, 1, 1, nullptr) || !MP_CheckedSize(m, 2, sizeof(int32_t), &pairBytes) ||
        !MP_CheckedSize(height, MP_MAX_GEOMETRYSETS, 1, &listBytes) ||
        !MP_CheckedSize(height, sizeof(int), 1, &countBytes))
        return -1;
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        if (MP_geo_size[i] >= m)
            continue;
        std::free(MP_geo_table[i]);
        MP_geo_table[i] = static_cast<int32_t*>(std::malloc((size_t)pairBytes));
        MP_geo_size[i] = MP_geo_table[i] ? m : 0;
        if (!MP_geo_table[i]) {
            MP_geometryFreeBuffers();
            return -1;
        }
    }
    if (height > MP_geo_lineaddsize) {
        std::free(MP_geo_lineaddidx);
        std::free(MP_geo_linesubidx);
        std::free(MP_geo_lineaddam);
        std::free(MP_geo_linesubam);
        MP_geo_lineaddidx = static_cast<int8_t*>(std::malloc((size_t)listBytes));
        MP_geo_linesubidx = static_cast<int8_t*>(std::malloc((size_t)listBytes));
        MP_geo_lineaddam = static_cast<int*>(std::malloc((size_t)countBytes));
        MP_geo_linesubam = static_cast<int*>(std::malloc((size_t)countBytes));
        MP_geo_lineaddsize = height;
        if (!MP_geo_lineaddidx || !MP_geo_linesubidx || !MP_geo_lineaddam || !MP_geo_linesubam) {
            MP_geometryFreeBuffers();
            return -1;
        }
    }
    return 0;
}

// ---- preparation ----------------------------------------------------------------------------------

namespace {
void clearGeometryLists(MP_Params* p)
{
    p->geometry_addam = 0;
    p->geometry_subam = 0;
    p->geometry_needed = 0;
}
}  // namespace

int MP_calcPrepareGeometry(int W, int H, int g, MP_Params* p)
{
    clearGeometryLists(p);
    if (g < 0 || g >= MP_MAX_PARAMETER || W < 0 || H < 0)
        return -1;
    if (MP_geometryAllocBuffers(W, H) != 0)
        return -1;

    s_vars.width = W;
    s_vars.height = H;
    s_vars.row = g;
    s_vars.panorama = MP_UI_GetPanoramaMode();
    s_taskParams = TaskFuncParams{};
    s_taskParams.params = p;
    s_taskParams.vars = &s_vars;

    int count = 0;
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        float* set = &p->p[g][i * 8];
        const float direction = set[0];
        if (direction == 0.0f)  // NaN counts as used
            continue;
        if (direction == 1.0f)
            p->geometry_addidx[p->geometry_addam++] = i;
        else if (direction == 2.0f)
            p->geometry_subidx[p->geometry_subam++] = i;

        set[1] = 1.0f / ((0.999f * set[1] + 0.001f) * (float)W);
        set[2] = 1.0f / ((0.999f * set[2] + 0.001f) * (float)H);
        set[3] = (1.0f - set[3]) * 1.999f + 0.001f;
        const float u = 0.999f * set[4] + 0.001f;
        if (u < 0.5f) {
            set[4] = 2.0f * u + 1.0f;
        } else {
            const float t = 8.0f * (u - 0.5f);
            set[4] = t * t + 2.0f;
        }
        set[6] = set[6] * (float)W;
        set[7] = set[7] * (float)H;

        s_vars.set = i;
        float* par = MP_geo_exponent2_par[i];
        if (set[3] != par[0] || set[4] != par[1] || set[5] != par[2]) {
            par[0] = set[3];
            par[1] = set[4];
            par[2] = set[5];
            MP_RunTablePass(MP_TaskPre_calcPrepareGeometry, s_taskParams, MP_GEO_VALUES);
            // A cancelled pass filled nothing: do not let the cache claim it.
            if (MP_UI_GetIsCalculatingCancelRequest() != 0)
                par[0] = -1.0f;
        }
        MP_RunPlainPass(MP_TaskPre_calcPrepareGeometryXTable, s_taskParams, W);
        MP_RunPlainPass(MP_TaskPre_calcPrepareGeometryYTable, s_taskParams, H);
        ++count;
    }
    MP_RunPlainPass(MP_TaskPre_calcPrepareGeometryLineTable, s_taskParams, H);

    // A cancelled preparation leaves the tables unfilled; no mask may then
    // read them (the effect's own passes queue nothing either).
    if (MP_UI_GetIsCalculatingCancelRequest() != 0) {
        clearGeometryLists(p);
        return 0;
    }
    p->geometry_needed = count;
    return 0;
}

// ---- per-pixel opacity ----------------------------------------------------------------------------------

float MP_calcGeometryMethodOpacity(int x, int y, int, int, int, MP_Params* p)
{
    const int32_t column = 2 * x;
    const int32_t rowEntry = 2 * y + 1;

    float a = -1.0f;
    const int na = MP_geo_lineaddam[y];
    const int8_t* add = MP_geo_lineaddidx + (size_t)y * MP_MAX_GEOMETRYSETS;
    for (int i = 0; i < na; ++i) {
        const int s = add[i];
        const int32_t* pairs = MP_geo_table[s];
        int32_t c = pairs[column];
        if (c <= kInsideMax) {
            c += pairs[rowEntry];
            if (c <= kInsideMax)
                a = MP_max(a, MP_geo_exponent2[s][c >> 14]);
        }
    }

    float b = -1.0f;
    const int ns = MP_geo_linesubam[y];
    const int8_t* sub = MP_geo_linesubidx + (size_t)y * MP_MAX_GEOMETRYSETS;
    for (int i = 0; i < ns; ++i) {
        const int s = sub[i];
        const int32_t* pairs = MP_geo_table[s];
        int32_t c = pairs[column];
        if (c <= kInsideMax) {
            c += pairs[rowEntry];
            if (c <= kInsideMax)
                b = MP_max(b, MP_geo_exponent2[s][c >> 14]);
        }
    }

    // Only subtractive sets: the effect applies everywhere they do not cut.
    if (a < 0.0f)
        a = p->geometry_addam > 0 ? 0.0f : 1.0f;
    const float r = b >= 0.0f ? a - b : a;
    if (r < MP_GEOMETRY_LOW_CLIPPING)
        return 0.0f;
    return MP_min(r, 1.0f);
}

MP_float3 MP_calcGeometryMethod(MP_float3 source, MP_float3 effect, int x, int y, int width, int height, int row,
                                MP_Params* params)
{
    return MP_calcGeometryMethodBlend(source, effect,
                                      MP_calcGeometryMethodOpacity(x, y, width, height, row, params));
}
