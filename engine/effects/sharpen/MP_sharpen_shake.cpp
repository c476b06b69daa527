// "Verwacklungen reduzieren": camera shake of unknown direction. The blur
// kernel is estimated from the picture itself (how much it resembles copies
// of itself shifted by every offset within the radius); each pixel then takes
// one deconvolution step against its kernel-weighted mean, protected against
// noise, artefacts and colour shifts. Size steps run from the shake size down
// to about one pixel; a final layer pass applies the blend row.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/kernelthreads.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/sharpen/MP_sharpen.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// Restores a shaken picture in passes that hand their results on through one shared state block:
// the driver fills the luminance plane, a pre-pass derives the activity from it, the offset pass
// compares both with shifted copies of themselves, and buildKernel turns that table into integer
// weights for the column tasks. Each stage reads what the one before wrote, so the order is fixed
// within a size step. The offset table and the kernel are both 101 x 101 and indexed as (dy + 50)
// * 101 + (dx + 50), which puts offset (0, 0) at entry 5100 and limits the radius to 50.
constexpr int kPsfSide = 101;  // offsets -50..50

// Shared by the tasks of a size step, which read it as const through tp.vars. The driver and
// buildKernel change it between passes, while no task is running.
struct ShakeVars {
    MP_EffectFrameVars f;  // source: the driver's source; destination: the result buffer
    // R is the radius of the current size step, while gridStep, the spacing of the sample points
    // for the offset table, stays the same for the whole call.
    int R, gridStep;
    // type mixes luminance (0) with activity (1) in the comparison. sigma is the strength of one
    // step, alpha the artefact protection, nu the noise protection and kappa the share of colour
    // correction.
    float type, sigma, alpha, nu, kappa;
    const uint16_t* plane;
    uint16_t* activity;
    float* psf;
    const int* kernel;
    // First and last dx with a non-zero weight in each kernel row, both inclusive. An empty row
    // has left greater than right, so the loop over it does not run.
    int rowLeft[kPsfSide], rowRight[kPsfSide];
    int firstRow, lastRow;
};
// One instance for the whole program: the driver resets it on entry, so two calls must not
// overlap.
ShakeVars s_shake;

// Activity is the mean absolute luminance difference to the eight neighbours. A pixel of 1000
// among neighbours of 1080 gives a sum of 640 and an activity of 80.
void MP_TaskPre3_calcPixelKernelSharpen(TaskFuncParams tp)
{
    const ShakeVars& v = *(const ShakeVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int L = v.plane[(size_t)y * (size_t)w + (size_t)x];
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    // Neighbours outside the picture are replaced by the nearest border pixel, so
                    // the divisor stays 8 at edges and corners as well.
                    const int yy = y + dy < 0 ? 0 : (y + dy >= h ? h - 1 : y + dy);
                    const int xx = x + dx < 0 ? 0 : (x + dx >= w ? w - 1 : x + dx);
                    const int d = L - (int)v.plane[(size_t)yy * (size_t)w + (size_t)xx];
                    sum += d < 0 ? -d : d;
                }
            // The sum is at most 8 * 65535, so after the shift it fits 16 bits.
            v.activity[(size_t)y * (size_t)w + (size_t)x] = (uint16_t)(sum >> 3);
        }
}

// PSF(dy, dx) = 1 - sqrt(mean of the squared differences over the grid).
void MP_Task_calcPixelCreatePSF(TaskFuncParams tp)
{
    const ShakeVars& v = *(const ShakeVars*)tp.vars;
    const int w = v.f.width, h = v.f.height, R = v.R, sg = v.gridStep;
    // Half extents of the sampled area, chosen so that a sample shifted by up to R stays inside
    // the picture. With h = 200 and R = 10, f is 89: the samples lie in rows 11 to 189 and their
    // shifted partners in rows 1 to 199.
    const int f = h / 2 - R - 1, l = w / 2 - R - 1;
    // Neighbouring bands share their boundary offset: its row is written by
    // the band that ends there, so no two threads write the same entries.
    const int firstRow = tp.first > -R ? tp.first + 1 : tp.first;
    // The end offset is included here, unlike the row passes, because the offsets run
    // symmetrically from -R to R.
    for (int dy = firstRow; dy <= tp.end; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            float sum = 0.0f;
            int count = 0;
            for (int Y = 0; Y <= 2 * f; Y += sg)
                for (int X = 0; X <= 2 * l; X += sg) {
                    const size_t q = (size_t)(R + 1 + Y) * (size_t)w + (size_t)(R + 1 + X);
                    const size_t s = (size_t)(R + 1 + Y + dy) * (size_t)w + (size_t)(R + 1 + X + dx);
                    const float dl = ((float)v.plane[s] - (float)v.plane[q]) / 65535.0f;
                    const float da = ((float)v.activity[s] - (float)v.activity[q]) / 65535.0f;
                    float d;
                    // At either end of the slider one of the two differences is used alone;
                    // between them they are mixed linearly before squaring.
                    if (v.type < 0.001f)
                        d = dl;
                    else if (v.type > 0.999f)
                        d = da;
                    else
                        d = (1.0f - v.type) * dl + v.type * da;
                    sum += d * d;
                    ++count;
                }
            // Both differences are scaled to -1..1, so the entry lies in 0..1. Offset (0, 0)
            // compares the picture with itself and gives exactly 1, the largest value possible; a
            // uniform difference of 0.1 gives 0.9.
            v.psf[(dy + 50) * kPsfSide + (dx + 50)] = count > 0 ? 1.0f - std::sqrt(sum / (float)count) : 0.0f;
        }
}

inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Moves the pixel away from its kernel-weighted mean, then limits the change by local activity, by
// the shift in luminance and by the original colour direction. It reads neighbours from the
// source, so the output must go to another buffer until the step is complete.
MP_float3 shakeEffect(const ShakeVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
    const int w = v.f.width, h = v.f.height;
    const size_t i = (size_t)y * (size_t)w + (size_t)x;
    float acc[3] = {0, 0, 0};
    int64_t sk = 0;
    // The kernel's rows and columns are cut to the picture, and sk sums just the weights that were
    // used, so the mean stays normalised at the borders.
    const int dy0 = v.firstRow > -y ? v.firstRow : -y, dy1 = v.lastRow < h - 1 - y ? v.lastRow : h - 1 - y;
    for (int dy = dy0; dy <= dy1; ++dy) {
        int l = v.rowLeft[dy + 50], r = v.rowRight[dy + 50];
        l = l > -x ? l : -x;
        r = r < w - 1 - x ? r : w - 1 - x;
        // Integer sums are kept per row because a full row still fits 32 bits: 101 * 255 * 65535
        // is about 1.69e9. Summing several rows this way could overflow, so each row is added to
        // the float totals.
        uint32_t rs[3] = {0, 0, 0};
        for (int dx = l; dx <= r; ++dx) {
            const uint32_t k = (uint32_t)v.kernel[(dy + 50) * kPsfSide + (dx + 50)];
            const uint16_t* q = v.f.source + ((size_t)(y + dy) * (size_t)w + (size_t)(x + dx)) * 3;
            rs[0] += k * q[0];
            rs[1] += k * q[1];
            rs[2] += k * q[2];
            sk += k;
        }
        acc[0] += (float)rs[0];
        acc[1] += (float)rs[1];
        acc[2] += (float)rs[2];
    }
    const float ch[3] = {c.x, c.y, c.z};
    // With nu at 0 the weight is 1 everywhere. With nu at 1 it is the root of the activity, so
    // flat ground, where sharpening would mostly raise noise, is hardly changed.
    const float wn = (1.0f - v.nu) + v.nu * std::sqrt((float)v.activity[i] * MP_FX_UNIT);
    float S1[3], S[3];
    for (int k = 0; k < 3; ++k) {
        const float b = sk > 0 ? acc[k] / (float)sk * MP_FX_UNIT : 0.0f;
        S1[k] = ch[k] - v.sigma * wn * (b - ch[k]);
    }
    // The larger the luminance change, the less of it is kept. With alpha at 1, a change of 0.05
    // gives 0.95^16, about 0.44, so less than half of the sharpened value is used.
    const float a = 1.0f - std::fabs(p->lumr * S1[0] + p->lumg * S1[1] + p->lumb * S1[2] - (float)v.plane[i] * MP_FX_UNIT);
    const float wa = (1.0f - v.alpha) + v.alpha * std::pow(a, 16.0f);
    for (int k = 0; k < 3; ++k)
        S[k] = ch[k] * (1.0f - wa) + S1[k] * wa;
    const float len = std::sqrt(ch[0] * ch[0] + ch[1] * ch[1] + ch[2] * ch[2]);
    // A black pixel has no colour direction, so it gets the grey one: 0.57735 is 1 / sqrt(3), a
    // vector of length 1 with equal channels.
    float nc[3] = {0.57735f, 0.57735f, 0.57735f};
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k)
            nc[k] = ch[k] / len;
    float Lc = p->lumr * nc[0] + p->lumg * nc[1] + p->lumb * nc[2];
    // Guards the division below; the negated test also catches NaN.
    if (!(Lc > 0.0f))
        Lc = 0.001f;
    const float LS = p->lumr * S[0] + p->lumg * S[1] + p->lumb * S[2];
    float out[3];
    // The first term has the source's colour direction at the sharpened luminance, the second is
    // the freely sharpened colour. kappa at 1 therefore keeps the original channel ratios, apart
    // from the clamp.
    for (int k = 0; k < 3; ++k)
        out[k] = clamp01(nc[k] * (LS / Lc) * v.kappa + S[k] * (1.0f - v.kappa));
    return MP_float3{out[0], out[1], out[2]};
}

// The tasks of a band split it by columns: each starts at its own tp.index and steps by tp.count,
// so together they cover each column once. Full adds the geometry masks.
template <bool Full>
void shakeColumns(TaskFuncParams tp)
{
    const ShakeVars& v = *(const ShakeVars*)tp.vars;
    MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = tp.index; x < v.f.width; x += tp.count) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 c = MP_fxLoad(v.f.source + i * 3);
            uint16_t* out = v.f.destination + i * 3;
            if (Full) {
                const float o = MP_calcGeometryMethodOpacity(x, y, v.f.width, v.f.height, KernelSharpenRows::Shapes, p);
                // Outside the masks the source is stored unchanged, which also spares the kernel
                // sum.
                if (!(o > 0.0f)) {
                    MP_fxStore3(out, c);
                    continue;
                }
                MP_float3 e = shakeEffect(v, p, c, x, y);
                if (o < 1.0f)
                    e = MP_calcGeometryMethodBlend(c, e, o);
                MP_fxStore3(out, e);
            } else {
                MP_fxStore3(out, shakeEffect(v, p, c, x, y));
            }
        }
}
void MP_Task_calcPixelKernelSharpen(TaskFuncParams tp) { shakeColumns<true>(tp); }
void MP_Task_calcPixelKernelSharpen_reduced(TaskFuncParams tp) { shakeColumns<false>(tp); }

struct LayerVars {
    MP_EffectFrameVars f;  // source: the source copy; destination: the driver's destination
};
LayerVars s_shakeLayer;

// The effect value is the pixel already in the destination, so the kernel is not run again; the
// untouched picture comes from the source copy.
void MP_TaskLayer_calcPixelKernelSharpen(TaskFuncParams tp)
{
    const LayerVars& v = *(const LayerVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, KernelSharpenRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return MP_fxLoad(v.f.destination + i * 3); });
}

// Builds the kernel from the PSF table; false when it has no positive entry.
bool buildKernel(ShakeVars& v, float gamma, float phi, int* kernel)
{
    const int R = v.R, n = (2 * R + 1) * (2 * R + 1);
    // O becomes the smallest positive entry and P the largest; together they stretch the table to
    // 0..1.
    float O = 0.0f, P = 0.0f;
    bool anyPositive = false;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            const float e = v.psf[(dy + 50) * kPsfSide + (dx + 50)];
            if (e > 0.0f && (!anyPositive || e < O)) {
                O = e;
                anyPositive = true;
            }
            if (e > P)
                P = e;
        }
    if (!anyPositive)
        return false;
    float Q = P - O;
    // In a uniform picture every entry is equal and the range is 0. Dividing by 1 instead turns
    // them all into 0, and the function then reports that there is no kernel.
    if (!(Q > 0.0f))
        Q = 1.0f;
    std::vector<float> e((size_t)n);
    int j = 0;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx, ++j) {
            // Entries below the smallest positive one (no resemblance at all)
            // are held at 0 rather than raised to a fractional power.
            const float base = (v.psf[(dy + 50) * kPsfSide + (dx + 50)] - O) / Q;
            e[(size_t)j] = std::pow(base > 0.0f ? base : 0.0f, gamma);
        }
    // Lowers the threshold in steps of 5 % until at least the share phi of the entries reaches it.
    // With R = 10 there are 441 entries, so phi = 0.05 asks for 23. After 200 steps the last
    // threshold, about 0.000035, is used.
    float T = 1.0f;
    for (int i = 1; i <= 200; ++i) {
        T = std::pow(0.95f, (float)i);
        int count = 0;
        for (float x : e)
            count += x >= T;
        if ((float)count >= phi * (float)n)
            break;
    }
    bool any = false;
    j = 0;
    // These start values describe an empty range, which stays empty if no row has a weight.
    v.firstRow = R + 1;
    v.lastRow = -R - 1;
    for (int dy = -R; dy <= R; ++dy) {
        int left = R, right = -R;
        for (int dx = -R; dx <= R; ++dx, ++j) {
            const float x = e[(size_t)j] < T ? 0.0f : e[(size_t)j];
            // Truncation drops entries below 1/255, so an entry above the threshold can still end
            // with weight 0.
            const int k = (int)(255.0f * x);
            kernel[(dy + 50) * kPsfSide + (dx + 50)] = k;
            if (k > 0) {
                left = dx < left ? dx : left;
                right = dx > right ? dx : right;
                any = true;
            }
        }
        v.rowLeft[dy + 50] = left;
        v.rowRight[dy + 50] = right;
        if (left <= right) {
            v.firstRow = dy < v.firstRow ? dy : v.firstRow;
            v.lastRow = dy > v.lastRow ? dy : v.lastRow;
        }
    }
    return any;
}

}  // namespace

// The size steps of a shake size t0 and ratio rho: the radii, largest first.
int MP_ShakeSizeSteps(float t0, float rho, int width, int height, int* radii, int room)
{
    int count = 0, last = -1;
    float t = t0;
    // The limit ends the loop even for a ratio of 1 or more, where the size would not shrink.
    for (int guard = 0; guard < 1000; ++guard) {
        const int ip = MP_fxSatInt(t);
        // Sizes are compared before they are limited, so a small picture can repeat a radius.
        // Sizes 50, 25, 12, 6, 3, 1 in a picture 40 wide and at least as high become 10, 10, 10,
        // 6, 3, 1.
        if (ip != last) {
            int R = ip > 1 ? ip : 1;
            // A side under 4 pixels brings the radius to 0, which the driver treats as having no
            // kernel.
            R = R < width / 4 ? R : width / 4;
            R = R < height / 4 ? R : height / 4;
            R = R < 50 ? R : 50;
            // Steps beyond the room are counted but not stored, so the caller must limit its own
            // loop.
            if (count < room)
                radii[count] = R;
            ++count;
            last = ip;
        }
        const float next = t * rho;
        // Stops before a size that would round down to one pixel again with little gain: from 50
        // at ratio 0.2 the sizes are 50, 10 and 2, as 0.4 is below the limit.
        if (!(next >= 1.4f))
            break;
        t = next;
    }
    return count;
}

// Returns 0 for arguments that fail the check, with nothing done, and -1 when a buffer cannot be
// had.
int MP_calcPixelKernelSharpen(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace KernelSharpenRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* activity = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* colmap = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    uint16_t* sourceCopy = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    MP_Params* saved = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    float* psf = static_cast<float*>(MP_EffectAlloc(kPsfSide, kPsfSide, 4));
    int* kernel = static_cast<int*>(MP_EffectAlloc(kPsfSide, kPsfSide, 4));
    // The scratch picture is not owned here, so release leaves it out.
    uint16_t* result = nullptr;
    auto release = [&] {
        std::free(plane);
        std::free(activity);
        std::free(colmap);
        std::free(sourceCopy);
        std::free(saved);
        std::free(psf);
        std::free(kernel);
    };
    if (plane && activity && colmap && sourceCopy && saved && psf && kernel)
        result = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
    if (!result) {
        release();
        return -1;
    }
    // Source and destination may be the same buffer; the steps would then overwrite the original
    // that the layer pass still needs.
    std::memcpy(sourceCopy, source, (size_t)w * (size_t)h * 6u);
    *saved = *params;
    const auto& p = saved->p;
    // Sliders that size the steps, the kernel or its fill are held to 0..1,
    // so the size sequence always ends and the radius stays inside the table.
    const float t0 = 1.0f + MP_fxFraction(p[CameraShake][0]) * 49.0f * MP_fxFraction(saved->previewscalingfactor);
    const float type = MP_fxFraction(p[Type][0]);
    // Runs from 1.5 for pure activity to 3 for pure luminance; a higher exponent narrows the
    // kernel around its strongest offsets.
    const float gamma = 1.0f + (1.0f + (1.0f - type) * 3.0f) * 0.5f;
    const float rho = 0.6f * MP_fxFraction(p[Fineness][0]) + 0.2f;
    const float phi = 0.2f * MP_fxFraction(p[Quality][0]) * MP_fxFraction(p[Quality][0]) + 0.05f;
    int radii[64];
    const int steps = MP_ShakeSizeSteps(t0, rho, w, h, radii, 64);
    const int d = steps < 1 ? 1 : steps;

    ShakeVars& v = s_shake;
    v = ShakeVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    v.type = type;
    // The strength is shared among the steps: a slider value of 1 over six steps gives 2.5 for
    // each.
    v.sigma = MP_fxSlider(p[Strength][0]) * 15.0f / (float)d;
    v.alpha = MP_fxSlider(p[Artefacts][0]);
    v.nu = MP_fxSlider(p[NoiseReduction][0]);
    v.kappa = MP_fxSlider(p[ColourCorrection][0]);
    v.plane = plane;
    v.activity = activity;
    v.psf = psf;
    v.kernel = kernel;
    // One hundredth of the shorter side, at least 5: 4000 x 3000 gives 30, which keeps the number
    // of samples roughly constant for large pictures.
    v.gridStep = (w < h ? w : h) / 100 > 5 ? (w < h ? w : h) / 100 : 5;
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    for (int j = 0; j < steps && j < 64; ++j) {
        *params = *saved;
        if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
            break;
        v.R = radii[j];
        const bool adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
        if (adaptive)
            MP_calcTMcalcColmap(source, colmap, w, h, (int)sbpp, (int)dbpp, saved->p[CameraShake][0]);
        MP_EffectLuminancePlane(source, plane, adaptive ? colmap : nullptr, w, h, params);
        // Runs after the luminance plane is complete, because each pixel reads its neighbours from
        // it.
        MP_EffectRowPrePass(MP_TaskPre3_calcPixelKernelSharpen, &v, params, h);
        std::memset(psf, 0, sizeof(float) * kPsfSide * kPsfSide);
        if (v.R >= 1)
            MP_EffectOffsetPass(MP_Task_calcPixelCreatePSF, &v, params, v.R);
        if (v.R < 1 || !buildKernel(v, gamma, phi, kernel)) {
            // No kernel (a tiny or uniform picture): the step keeps its input.
            if (destination != source && !MP_EffectCancelPending())
                std::memmove(destination, source, (size_t)w * (size_t)h * 6u);
            continue;
        }
        const MP_TaskFunc fn =
            params->geometry_needed != 0 ? MP_Task_calcPixelKernelSharpen : MP_Task_calcPixelKernelSharpen_reduced;
        // Even number of bands per step: 2160 rows and 8 threads give 8 bands of 270 rows. Waiting
        // after each band allows progress to be reported between them.
        int S = 2 * (int)((float)h / (float)(64 * n));
        if (S < 1)
            S = 1;
        TaskFuncParams tp{};
        tp.params = params;
        tp.vars = &v;
        tp.count = n;
        for (int i = 1; i <= S; ++i) {
            int a = (int)((float)(i - 1) / (float)S * (float)h), b = (int)((float)i / (float)S * (float)h);
            a = a < h ? a : h;
            b = b < h ? b : h;
            if (b > a)
                for (int m = 0; m < n; ++m) {
                    tp.first = a;
                    tp.end = b;
                    tp.index = m;
                    C_AddTask(fn, tp);
                }
            C_WaitTasks();
            C_AddMessage(_category, _progressstart + ((float)j + (float)b / (float)h) / (float)d * _progressdelta);
        }
        // The result is copied back once all bands are done, since pixels further down still read
        // the source above them.
        MP_EffectCopyResult(destination, result, w, h);
    }
    if (MP_EffectFullPassNeeded(params, Layer) && !MP_EffectCancelPending()) {
        LayerVars& lv = s_shakeLayer;
        lv = LayerVars{};
        lv.f.width = w;
        lv.f.height = h;
        lv.f.source = sourceCopy;
        lv.f.destination = destination;
        MP_EffectSetBlend(lv.f, params, Layer);
        MP_EffectMainPass(MP_TaskLayer_calcPixelKernelSharpen, &lv, params, h, 0);
    }
    release();
    return 0;
}
