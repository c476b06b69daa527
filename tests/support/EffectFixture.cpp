/*
 * Runs effect drivers under varying conditions and computes the picture they should give. run
 * performs one call on copies of the inputs; runEverywhere repeats it over band counts and
 * destinations and compares with the first run. reference builds the expected picture pixel by
 * pixel from the caller's effect functions, and blendCases supplies settings that lead to both its
 * reduced and its full path.
 */
#include "EffectFixture.h"

#include "tonemap/MP_calc_tm.h"

namespace fxtest {

void addGeometry(MP_Params& p, int row)
{
    float* set = &p.p[row][0];
    set[0] = 1.0f;   // additive
    set[1] = 0.3f;   // half-width
    set[2] = 0.25f;  // half-height
    set[3] = 0.4f;   // softness
    set[4] = 0.5f;
    set[5] = 0.0f;
    set[6] = 0.45f;  // centre
    set[7] = 0.55f;
}

RunResult run(MP_KernelDriver driver, int w, int h, const Image& src, const MP_Params& p, bool inPlace,
              int threads, uint16_t fill)
{
    ThreadCountScope scope(threads);
    RunResult r;
    // The driver works on this copy, so p stays unchanged and the caller can inspect what the
    // driver wrote into the block.
    r.params = p;
    Image in = src;
    if (inPlace) {
        r.result = driver((unsigned)w, (unsigned)h, in.data(), in.data(), 6, 6, &r.params);
        r.image = in;
    } else {
        // Pixels the driver does not write keep the fill value, which lets a test spot them.
        r.image.assign(src.size(), fill);
        r.result = driver((unsigned)w, (unsigned)h, in.data(), r.image.data(), 6, 6, &r.params);
        EXPECT_EQ(in, src) << "the source changed";
    }
    return r;
}

RunResult runEverywhere(MP_KernelDriver driver, int w, int h, const Image& src, const MP_Params& p, Where where)
{
    // The first run uses one band and is skipped in the loop. ApartAndInPlace makes six runs in
    // all, the other two choices three each.
    const bool inPlaceFirst = where == Where::InPlaceOnly;
    RunResult first = run(driver, w, h, src, p, inPlaceFirst, 1);
    for (int threads : {1, 2, 8})
        for (bool inPlace : {false, true}) {
            if ((threads == 1 && inPlace == inPlaceFirst) || (where == Where::ApartOnly && inPlace) ||
                (where == Where::InPlaceOnly && !inPlace))
                continue;
            RunResult r = run(driver, w, h, src, p, inPlace, threads);
            EXPECT_EQ(r.result, first.result) << threads << (inPlace ? " in place" : "");
            EXPECT_TRUE(r.image == first.image) << threads << " bands" << (inPlace ? " in place" : "");
        }
    return first;
}

Image colourMap(const Image& src, int w, int h, float x)
{
    Image map(src.size());
    MP_calcTMcalcColmap(src.data(), map.data(), w, h, 6, 6, x);
    return map;
}

Image reference(const Image& src, int w, int h, const MP_Params& p0, int blendRow, int geometryRow,
                const FullEffect& full, const ReducedEffect& reduced)
{
    MP_Params p = p0;
    // Preparation must come before geometry_needed is read below, and it acts on the local copy p
    // only.
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, geometryRow, &p), 0);
    const int mode = (int)p.p[blendRow][0];
    // Opacity is stored in percent: 60 gives 0.6, and 100 * 0.01f rounds to exactly 1.0f, so full
    // opacity alone does not select the full pass.
    const float opacity = p.p[blendRow][1] * 0.01f;
    const bool isFull = mode > 0 || opacity < 1.0f || p.geometry_needed != 0;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const uint16_t* in = &src[i * 3];
            uint16_t* o = &out[i * 3];
            if (!isFull) {
                reduced(in, o, i);
                continue;
            }
            const MP_float3 c0 = load(in);
            float a = 1.0f;
            if (p.geometry_needed)
                a = MP_calcGeometryMethodOpacity(x, y, w, h, geometryRow, &p);
            // Written as a negation so that a NaN opacity also keeps the source colour. The pixel
            // still passes through load and store3, like the blended ones.
            if (!(a > 0.0f)) {
                store3(o, c0);
                continue;
            }
            const MP_float3 ce = full(c0, i);
            // The layer blend comes first; the geometry opacity then mixes its result with the
            // source colour.
            store3(o, MP_calcGeometryMethodBlend(c0, MP_calcLayerMethodOpacity(mode, c0, ce, opacity), a));
        }
    return out;
}

const std::vector<BlendCase>& blendCases()
{
    // The first two cases take the reduced path; the others reach the full pass through mode,
    // opacity, geometry or, in the last, all three.
    static const std::vector<BlendCase> cases = {
        {"reduced", 0.0f, 100.0f, false, false},  {"reduced_adaptive", 0.0f, 100.0f, false, true},
        {"blend_screen", 3.0f, 100.0f, false, false}, {"opacity_60", 0.0f, 60.0f, false, false},
        {"geometry", 0.0f, 100.0f, true, false},   {"full_adaptive", 2.0f, 80.0f, true, true},
    };
    return cases;
}

}  // namespace fxtest
