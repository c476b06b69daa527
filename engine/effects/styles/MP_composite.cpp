/*
 * Runs effects that are built from several existing kernels. A step reads the source or a work
 * picture and writes the work picture; its settings go into a private copy of the caller's
 * parameters, so the caller's rows still decide which steps run and how the result is blended.
 * MP_RunComposite walks a recipe, while the black and white correction drives its own four steps
 * with curves shaped by the picture's median luminance. Both end in finish, which merges or copies
 * into the destination, and both leave it untouched after a failed step or a cancel. Progress and
 * the copy variables live in statics that calls share.
 */
#include "effects/styles/MP_composite.h"

#include <cstdlib>
#include <cstring>

#include "blocks/MP_calc_stats.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "effects/styles/MP_styles_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "core/kernelthreads.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/styles/MP_styles_rows.h"
#include "effects/tone/MP_tone_rows.h"

// Six heights, the shape MP_CompositeSpline takes as its y argument: one for each knot of kKnotX.
const float MP_kMidtoneMask[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
const float MP_kFlatMask[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

namespace {
const float kKnotX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

// The merge of every composite; the geometry row travels in the pass variables.
MP_TaskFunc mergePassOf(const char* kernel)
{
    struct Entry {
        const char* name;
        MP_TaskFunc pass;
    };
    static const Entry kPasses[] = {
        {"MP_calcPixelBWcorrection", MP_Task_calcPixelBWcorrection},
        {"MP_calcPixelPolfilter", MP_Task_calcPixelPolfilter},
        {"MP_calcPixelYeartime", MP_Task_calcPixelYeartime},
        {"MP_calcPixelStyleLowKey", MP_Task_calcPixelStyleLowKey},
        {"MP_calcPixelStyleHighKey", MP_Task_calcPixelStyleHighKey},
        {"MP_calcPixelStyleDragan", MP_Task_calcPixelStyleDragan},
        {"MP_calcPixelStyleOrton", MP_Task_calcPixelStyleOrton},
        {"MP_calcPixelStyleCross", MP_Task_calcPixelStyleCross},
        {"MP_calcPixelStyleLomo", MP_Task_calcPixelStyleLomo},
        {"MP_calcPixelStyleHolga", MP_Task_calcPixelStyleHolga},
        {"MP_calcPixelStyleButtercream", MP_Task_calcPixelStyleButtercream},
        {"MP_calcPixelStyleIndianSummer", MP_Task_calcPixelStyleIndianSummer},
        {"MP_calcPixelStyleInfrared", MP_Task_calcPixelStyleInfrared},
        {"MP_calcPixelStyleLithPrint", MP_Task_calcPixelStyleLithPrint},
    };
    for (const Entry& e : kPasses)
        if (std::strcmp(e.name, kernel) == 0)
            return e.pass;
    // A kernel without an entry still merges: the named passes only forward to this same function,
    // so the lookup changes which function is handed on, not the pixels.
    return MP_Task_effectMerge;
}

// Whole-picture copies in row bands: the seed of the composite picture and
// the result when no merge is needed touch every page once, on all cores.
struct SCopyVars {
    const uint16_t* from;
    uint16_t* to;
    int width;
};
// One set of variables for all copies. The bands read it through a pointer, so it must stay
// unchanged until the range pass has ended, and two copies must not overlap in time.
SCopyVars s_copyVars;

void MP_Task_compositeCopy(TaskFuncParams tp)
{
    const SCopyVars& v = *static_cast<const SCopyVars*>(tp.vars);
    // Offsets count 16-bit values, three a pixel, and are widened before multiplying so large
    // pictures don't overflow int. With width 100, rows 2 to 5 (end excluded) span values 600 to
    // 1500, which is 1800 bytes.
    const size_t a = (size_t)tp.first * (size_t)v.width * 3, b = (size_t)tp.end * (size_t)v.width * 3;
    if (b > a)
        std::memmove(v.to + a, v.from + a, (b - a) * sizeof(uint16_t));
}

void bandCopy(uint16_t* to, const uint16_t* from, int width, int height, MP_Params* params)
{
    // An effect that already lies in the destination needs no pass.
    if (to == from)
        return;
    s_copyVars = SCopyVars{from, to, width};
    TaskFuncParams tp = MP_effectTaskParams;
    tp.vars = &s_copyVars;
    tp.params = params;
    MP_RunRangePass(MP_Task_compositeCopy, tp, 0, height);
}

// The end of every composite after its steps: the merge over the source when
// the blend row or a geometry shape asks for it, else the composite picture
// copied into the destination. Nothing is written once a cancel is pending.
int finish(int w, int h, const uint16_t* source, uint16_t* destination, const uint16_t* effect, MP_Params* params,
           int blendRow, int geometryRow, MP_TaskFunc pass, bool prepare)
{
    // With prepare false the caller has already prepared the geometry for this row. Preparation
    // comes before the merge and can fail; then the destination has not been written.
    if (prepare && MP_calcPrepareGeometry(w, h, geometryRow, params) != 0)
        return -1;
    // A cancel is not an error: it returns 0 like a finished run, so a caller that must tell the
    // two apart has to ask MP_EffectCancelPending itself.
    if (MP_EffectCancelPending())
        return 0;
    if (MP_EffectFullPassNeeded(params, blendRow))
        MP_EffectMergeOrCopy(w, h, source, destination, effect, params, blendRow, geometryRow, pass);
    else
        bandCopy(destination, effect, w, h, params);
    return 0;
}
}  // namespace

// Gives a composite a merge pass under its own name, so mergePassOf can return a distinct function
// for it; the work stays in one place.
#define MP_COMPOSITE_MERGE(name) \
    void name(TaskFuncParams tp) { MP_Task_effectMerge(tp); }
MP_COMPOSITE_MERGE(MP_Task_calcPixelBWcorrection)
MP_COMPOSITE_MERGE(MP_Task_calcPixelPolfilter)
MP_COMPOSITE_MERGE(MP_Task_calcPixelYeartime)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleLowKey)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleHighKey)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleDragan)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleOrton)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleCross)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleLomo)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleHolga)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleButtercream)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleIndianSummer)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleInfrared)
MP_COMPOSITE_MERGE(MP_Task_calcPixelStyleLithPrint)
#undef MP_COMPOSITE_MERGE

// ---- row writers ----------------------------------------------------------------------------------

void MP_CompositeSplineXY(MP_Params& p, int row, const float x[6], const float y[6])
{
    // Knots are stored as interleaved pairs: knot 1 goes to values 2 and 3 of the row, knot 5 to
    // values 10 and 11.
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = x[i];
        p.p[row][2 * i + 1] = y[i];
    }
}

void MP_CompositeSpline(MP_Params& p, int row, const float y[6]) { MP_CompositeSplineXY(p, row, kKnotX, y); }

void MP_CompositeCombo(MP_Params& p, int row, float mode, float opacity)
{
    p.p[row][0] = mode;
    p.p[row][1] = opacity;
}

// The size is that of the whole row, so values beyond the ones a kernel uses are zeroed too.
void MP_CompositeClearRow(MP_Params& p, int row) { std::memset(p.p[row], 0, sizeof(p.p[row])); }

// ---- steps ---------------------------------------------------------------------------------------

int MP_CompositeCallStep(const char* kernel, unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* picture, unsigned int bpsrc, unsigned int bpdst, MP_Params* step)
{
    // Straight through the table: the dispatcher's entry point would reset
    // the progress statics that the composite steers.
    MP_KernelDriver driver = MP_KernelTableDriver(kernel);
    // A name the table doesn't know fails the step with -1, which both runners treat like a
    // failing driver.
    if (!driver)
        return -1;
    return driver(width, height, source, picture, bpsrc, bpdst, step);
}

void MP_CompositeRebuildTable(float radius, MP_Params& step)
{
    // The radius is given for an unscaled picture and follows the preview scale and the kernel
    // multiplier: 10 at a preview scale of 0.5 and a multiplier of 1 gives 5. The step's
    // parameters are passed on, not the caller's.
    const int r = MP_fxSatInt(radius * step.previewscalingfactor * step.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(r, &step);
}

int MP_CompositeStepKernels(const char* kernel, const char** names, int room)
{
    if (!kernel)
        return 0;
    // This effect has no recipe walk in its driver, so its kernels are listed by hand. The list
    // must follow the steps in MP_calcPixelBWcorrection; each kernel is named once although it can
    // run twice.
    if (std::strcmp(kernel, "MP_calcPixelBWcorrection") == 0) {
        const char* own[] = {"MP_calcPixelColorGradation", "MP_calcPixelGradationLagrange"};
        int n = 0;
        for (const char* k : own)
            if (n < room)
                names[n++] = k;
        return n;
    }
    const MP_CompositeRecipe* r = MP_CompositeRecipeOf(kernel);
    if (!r)
        return 0;
    int n = 0;
    // Plain steps have no kernel name and are left out. The result is the number of names written,
    // at most room, and a kernel used by several steps appears several times.
    for (int i = 0; i < r->count && n < room; ++i)
        if (r->steps[i].kernel)
            names[n++] = r->steps[i].kernel;
    return n;
}

// ---- the runner -----------------------------------------------------------------------------------

int MP_RunComposite(const MP_CompositeRecipe& recipe, unsigned int width, unsigned int height,
                    unsigned short* source, unsigned short* destination, unsigned int bpsrc, unsigned int bpdst,
                    MP_Params* params)
{
    if (!source || !destination || !params)
        return -1;
    const int w = (int)width, h = (int)height;
    // An empty picture counts as success and leaves the destination and the progress statics
    // alone.
    if (w <= 0 || h <= 0)
        return 0;
    uint16_t* picture = MP_EffectAllocPicture(w, h, bpdst);
    if (!picture)
        return -1;
    // Seeded from the source, so a step that leaves it unwritten never hands
    // stale memory to the merge.
    bandCopy(picture, source, w, h, params);

    MP_Params* step = static_cast<MP_Params*>(std::malloc(sizeof(MP_Params)));
    if (!step) {
        std::free(picture);
        return -1;
    }
    // The steps overwrite rows in this copy. The original must stay intact because the run
    // conditions, the row writers and the final merge read it.
    std::memcpy(step, params, sizeof(MP_Params));

    // The caller's geometry row as given, for recipes that hand it to their steps.
    float keptGeometry[MP_MAX_PARAMETERSETS];
    if (recipe.stepsUseCallerGeometry) {
        // Saved before the preparation, which receives the same parameters, so the steps get the
        // row as the caller set it. The preparation then happens here and finish is told to skip
        // it.
        std::memcpy(keptGeometry, params->p[recipe.geometryRow], sizeof(keptGeometry));
        if (MP_calcPrepareGeometry(w, h, recipe.geometryRow, params) != 0) {
            std::free(step);
            std::free(picture);
            return -1;
        }
    }
    // The effect's share of the progress is divided among its steps: 0.6 with a divisor of 3
    // leaves 0.2 for each advance.
    if (recipe.progress == MP_CompositeProgress::Split && recipe.shareDivisor > 0)
        _progressdelta = _progressdelta / (float)recipe.shareDivisor;

    bool first = true;
    int result = 0;
    for (int i = 0; i < recipe.count; ++i) {
        const MP_CompositeStep& s = recipe.steps[i];
        if (!s.runs || s.runs(*params)) {
            // The first step that really runs reads the source; later ones read and write the work
            // picture in place, so a kernel used there must cope with equal input and output.
            unsigned short* in = first ? source : picture;
            if (s.plain) {
                s.plain(w, h, in, picture, *params);
            } else {
                // Blend and geometry defaults go in before the row writer, so a recipe can
                // override them. Other rows are not cleared between steps: they hold the caller's
                // or an earlier step's values unless the writer sets them.
                MP_CompositeCombo(*step, s.comboRow, 0.0f, 100.0f);
                if (recipe.stepsUseCallerGeometry)
                    std::memcpy(step->p[s.geometryRow], keptGeometry, sizeof(keptGeometry));
                else
                    MP_CompositeClearRow(*step, s.geometryRow);
                s.rows(*params, *step);
                if (s.rebuildRadius > 0.0f)
                    MP_CompositeRebuildTable(s.rebuildRadius, *step);
                // Measured on the work picture, which holds the result so far, or the seeded copy
                // of the source when no step has run yet.
                if (s.measureRange)
                    MP_UI_GetMinMaxLuminance(picture, &step->lummin, &step->lummax, (float)w, (float)h);
                if (MP_CompositeCallStep(s.kernel, width, height, in, picture, bpsrc, bpdst, step) < 0) {
                    result = -1;
                    break;
                }
            }
            // Skipped steps don't reach this, so the source stays the input until a step has run.
            first = false;
        }
        if (MP_EffectCancelPending())
            break;
        // Outside the run condition on purpose of the count: a skipped step also advances, so the
        // progress ends at the same place whichever steps are switched off.
        if (recipe.progress == MP_CompositeProgress::Split && s.advances)
            _progressstart += _progressdelta;
    }
    std::free(step);
    // A failed step or a cancel leaves the destination as it was.
    if (result == 0 && !MP_EffectCancelPending()) {
        result = finish(w, h, source, destination, picture, params, recipe.blendRow, recipe.geometryRow,
                        mergePassOf(recipe.kernel), !recipe.stepsUseCallerGeometry);
    }
    std::free(picture);
    return result;
}

// ---- white correction --------------------------------------------------------------------------------

float MP_whiteCorrectionMedian(const uint16_t* source, int width, int height, const MP_Params& params)
{
    const int32_t ir = (int32_t)(params.lumr * 16383.0f);
    const int32_t ig = (int32_t)(params.lumg * 16383.0f);
    const int32_t ib = (int32_t)(params.lumb * 16383.0f);
    // Static because 16384 counters of 8 bytes take 128 KB, much for a thread's stack. Calls share
    // it, so only one may run at a time; it is cleared on each call.
    static int64_t histogram[16384];
    std::memset(histogram, 0, sizeof(histogram));
    int64_t samples = 0;
    // Every third pixel of every third row is enough for a median: a 10 by 10 picture gives 4 by
    // 4, so 16 samples.
    for (int y = 0; y < height; y += 3) {
        for (int x = 0; x < width; x += 3) {
            const uint16_t* px = source + ((size_t)y * (size_t)width + (size_t)x) * 3;
            // Weights summing to at most one keep the sum below 2^30; larger
            // weights are summed in 64 bits and their bin held to the last one.
            const int64_t sum = (int64_t)ig * px[1] + (int64_t)ir * px[0] + (int64_t)ib * px[2];
            // The weights carry 14 bits and the pixels 16, so dropping 16 bits leaves a bin of 14
            // bits. Weights totalling 16383 put a pixel of 65535 in all channels into bin 16382.
            int64_t bin = sum >> 16;
            if (bin > 16383)
                bin = 16383;
            if (bin < 0)
                bin = 0;
            ++histogram[bin];
            ++samples;
        }
    }
    // The median is the first bin at which the running count reaches half the samples. Without
    // samples the target is 0 and bin 0 is taken at once.
    const int64_t target = samples / 2;
    int64_t running = 0;
    int j = 0;
    for (; j < 16384; ++j) {
        running += histogram[j];
        if (running >= target)
            break;
    }
    if (j > 16383)
        j = 16383;
    // Maps the bins to -1 up to just below 1: bin 0 gives -1, bin 8192 gives 0.
    return ((float)j * (1.0f / 16384.0f) - 0.5f) * 2.0f;
}

namespace {

void clearAllRows(MP_Params& p)
{
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        MP_CompositeClearRow(p, r);
}

// Steps A and C: a curve per channel (colour gradation); steps B and D: one
// curve (Lagrange gradation).
void writeChannelCurves(MP_Params& p, const float x[6], const float lift[4], const float s[3])
{
    using namespace ColorGradationRows;
    static constexpr Row kCurves[3] = {Red, Green, Blue};
    for (int c = 0; c < 3; ++c) {
        // The ends stay at 0 and 1, and the inner knots leave the diagonal by lift times strength.
        // A knot at 0.2 with lift 0.02 and strength 0.5 gets the height 0.21; strength 0 gives y
        // equal to x.
        const float y[6] = {0.0f, x[1] + lift[0] * s[c], x[2] + lift[1] * s[c], x[3] + lift[2] * s[c],
                            x[4] + lift[3] * s[c], 1.0f};
        MP_CompositeSplineXY(p, kCurves[c], x, y);
    }
    MP_CompositeCombo(p, Layer, 0.0f, 100.0f);
}

void writeLevelCurve(MP_Params& p, const float x[6], const float lift[4], float v)
{
    using namespace GradationLagrangeRows;
    const float y[6] = {0.0f, x[1] + lift[0] * v, x[2] + lift[1] * v, x[3] + lift[2] * v, x[4] + lift[3] * v,
                        1.0f};
    MP_CompositeSplineXY(p, ToneCurve, x, y);
    MP_CompositeCombo(p, Layer, 0.0f, 100.0f);
}

inline float mag(float v) { return v < 0.0f ? -v : v; }

}  // namespace

int MP_calcPixelBWcorrection(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int bpsrc, unsigned int bpdst, MP_Params* params)
{
    if (!source || !destination || !params)
        return -1;
    const int w = (int)width, h = (int)height;
    // Kept at entry so that each progress message is computed from the same start and share, even
    // if a step moves the statics.
    const float start = _progressstart, share = _progressdelta;
    using namespace BWcorrectionRows;
    const auto& q = params->p;
    // Strengths are centred: a slider result of 0.5 gives 0, and 0 and 1 give -1.1 and 1.1. The
    // colour sliders run the other way, so 1 gives -1.1.
    const float vW = 1.1f * (2.0f * MP_fxSlider(q[White][0]) - 1.0f);
    const float vC = 1.1f * (1.0f - 2.0f * MP_fxSlider(q[Cyan1][0]));
    const float vM = 1.1f * (1.0f - 2.0f * MP_fxSlider(q[Magenta1][0]));
    const float vY = 1.1f * (1.0f - 2.0f * MP_fxSlider(q[Yellow1][0]));
    const float vB = 1.1f * (2.0f * MP_fxSlider(q[Black][0]) - 1.0f);
    const float uC = 1.1f * (1.0f - 2.0f * MP_fxSlider(q[Cyan2][0]));
    const float uM = 1.1f * (1.0f - 2.0f * MP_fxSlider(q[Magenta2][0]));
    const float uY = 1.1f * (1.0f - 2.0f * MP_fxSlider(q[Yellow2][0]));
    if (w <= 0 || h <= 0) {
        C_AddMessage(_category, start + share);
        return 0;
    }
    uint16_t* picture = MP_EffectAllocPicture(w, h, bpdst);
    MP_Params* step = picture ? static_cast<MP_Params*>(std::malloc(sizeof(MP_Params))) : nullptr;
    if (!picture || !step) {
        // Covers both failures: the picture is null if its own allocation failed, and freeing null
        // does nothing.
        std::free(picture);
        C_AddMessage(_category, start + share);
        return -1;
    }
    bandCopy(picture, source, w, h, params);
    std::memcpy(step, params, sizeof(MP_Params));

    const float m = MP_whiteCorrectionMedian(source, w, h, *params);
    // The median shifts the inner knots, up for the first curve set and down for the second. With
    // m at 0.5 the knots here are 0.225, 0.56, 0.695 and 0.82. Over the whole range of m both sets
    // stay in rising order, which a curve's knots need; keep that when changing the factors.
    const float xw[6] = {0.0f, 0.2f + 0.05f * m, 0.5f + 0.12f * m, 0.65f + 0.09f * m, 0.8f + 0.04f * m, 1.0f};
    const float xb[6] = {0.0f, 0.2f - 0.04f * m, 0.35f - 0.09f * m, 0.5f - 0.12f * m, 0.8f - 0.05f * m, 1.0f};
    const float liftW[4] = {0.02f, 0.05f, 0.1f, 0.15f};
    const float liftB[4] = {0.15f, 0.1f, 0.05f, 0.02f};
    // Each channel takes the mean of the two inks other than its complement: with magenta 0.4,
    // yellow 0.2 and cyan 0, red gets 0.3, green 0.1 and blue 0.2.
    const float sW[3] = {(vM + vY) / 2.0f, (vC + vY) / 2.0f, (vC + vM) / 2.0f};
    const float sB[3] = {(uM + uY) / 2.0f, (uC + uY) / 2.0f, (uC + uM) / 2.0f};

    struct Step {
        bool run;
        const char* kernel;
        float fraction;
    };
    // Strengths within 0.001 of zero skip their step. The order is tied to the switch below, which
    // picks the curve by index, and the fractions must rise so that progress doesn't jump back.
    const Step steps[4] = {
        {mag(vC) > 0.001f || mag(vM) > 0.001f || mag(vY) > 0.001f, "MP_calcPixelColorGradation", 0.3f},
        {mag(vW) > 0.001f, "MP_calcPixelGradationLagrange", 0.5f},
        {mag(uC) > 0.001f || mag(uM) > 0.001f || mag(uY) > 0.001f, "MP_calcPixelColorGradation", 0.8f},
        {mag(vB) > 0.001f, "MP_calcPixelGradationLagrange", 0.9f},
    };
    bool ran = false;
    int result = 0;
    for (int i = 0; i < 4; ++i) {
        if (steps[i].run) {
            // The two kernels lay out their rows differently, so leftovers of one step, or of the
            // caller, would be read as something else by the next.
            clearAllRows(*step);
            switch (i) {
            case 0: writeChannelCurves(*step, xw, liftW, sW); break;
            case 1: writeLevelCurve(*step, xw, liftW, vW); break;
            case 2: writeChannelCurves(*step, xb, liftB, sB); break;
            default: writeLevelCurve(*step, xb, liftB, vB); break;
            }
            if (MP_CompositeCallStep(steps[i].kernel, width, height, ran ? picture : source, picture, bpsrc, bpdst,
                                     step) < 0) {
                result = -1;
                break;
            }
            ran = true;
        }
        // Sent for skipped steps too. With start 0.2 and share 0.5, the first step reports 0.35.
        C_AddMessage(_category, start + steps[i].fraction * share);
        if (MP_EffectCancelPending())
            break;
    }
    std::free(step);
    if (result == 0 && !MP_EffectCancelPending()) {
        // With no step run the source itself is the effect, and finish still applies the blend row
        // and the shapes or copies it across.
        const uint16_t* effect = ran ? picture : source;
        result = finish(w, h, source, destination, effect, params, Layer, Shapes, MP_Task_calcPixelBWcorrection, true);
    }
    // Freed only after finish, because the effect may point into it.
    std::free(picture);
    // The full share is reported after a failure or a cancel as well, so the progress always ends
    // at the same value.
    C_AddMessage(_category, start + share);
    return result;
}
