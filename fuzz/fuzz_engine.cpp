// The engine's entry points with hostile names and sizes: kernels run by
// name (a catalogue name or any bytes) on pictures of any small size with
// parameter values on the sliders' range, the zoom with any source region, and the side-file
// rearrangement with any flags.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "blocks/MP_calc_compress.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_dispatch.h"
#include "core/MP_settings.h"

namespace {

// A slider position: the names and sizes are what this target makes
// hostile; parameter values stay on the sliders' 0..1 range.
float sliderValue(FuzzedDataProvider& in)
{
    // Yields 0, 0.25, 0.5, 0.75 or 1, all exact in binary; a draw of 3 gives 0.75. An exhausted
    // provider returns the range's minimum, hence 0.
    return float(in.ConsumeIntegralInRange<int>(0, 4)) * 0.25f;
}

// Fixed fields come first, then up to four values per parameter from the input. When the input
// runs out the loops stop, and the remaining parameters keep the zero of the memset.
MP_Params paramsFor(FuzzedDataProvider& in, int w, int h)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    MP_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.lummin = 0.0f;
    p.lummax = 1.0f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 4.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier = 0.65f * 17.5f;
    p.width = w;
    p.height = h;
    for (int i = 0; i < MP_MAX_PARAMETER && in.remaining_bytes() > 0; ++i)
        for (int s = 0; s < 4 && in.remaining_bytes() > 0; ++s)
            p.p[i][s] = sliderValue(in);
    return p;
}

void runKernel(FuzzedDataProvider& in)
{
    std::string name;
    // One bit decides between arbitrary bytes and a name from the engine's own table. Arbitrary
    // names test the lookup, table names get past it to the kernels. A zero byte inside a random
    // name ends it early, because the name is passed on through c_str().
    if (in.ConsumeBool()) {
        name = in.ConsumeRandomLengthString(64);
    } else {
        const char* known = MP_KernelTableName(in.ConsumeIntegralInRange<int>(0, MP_KernelTableSize() - 1));
        // Constructing a std::string from a null pointer is undefined, so a table entry without a
        // name becomes the empty one.
        name = known ? known : "";
    }
    const int w = in.ConsumeIntegralInRange<int>(0, 48);
    const int h = in.ConsumeIntegralInRange<int>(0, 48);
    // The 3 extra words keep both vectors non-empty when w or h is 0, so data() still points at
    // storage.
    std::vector<unsigned short> source(size_t(w) * h * 3 + 3), destination(source.size());
    // A fixed pattern, cut to 16 bits, that uses up no input: the words start 0, 40503, 15470
    // (81006 - 65536).
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (unsigned short)(i * 40503u);
    MP_Params p = paramsFor(in, w, h);
    MP_UI_executeKernel(name.c_str(), unsigned(w), unsigned(h), source.data(), destination.data(), 6, 6, &p, 0,
                        0.0f, 1.0f);
}

void runZoom(FuzzedDataProvider& in)
{
    const int variant = in.ConsumeIntegralInRange<int>(0, 8);
    const int sw = in.ConsumeIntegralInRange<int>(1, 64), sh = in.ConsumeIntegralInRange<int>(1, 64);
    const int dw = in.ConsumeIntegralInRange<int>(1, 64), dh = in.ConsumeIntegralInRange<int>(1, 64);
    // The destination row may be up to 3 pixels longer than the drawn width, and the buffer is
    // sized by this stride: dw 10 with dp 13 takes 39 words a row.
    const int dp = dw + in.ConsumeIntegralInRange<int>(0, 3);
    // Without a range the provider returns finite floats of any magnitude, so the region can be
    // reversed, empty or far outside the source. Each value is drawn in its own declarator because
    // the evaluation order of call arguments is unspecified, and an input would then mean
    // different things under different compilers.
    const float x0 = in.ConsumeFloatingPoint<float>(), y0 = in.ConsumeFloatingPoint<float>();
    const float x1 = in.ConsumeFloatingPoint<float>(), y1 = in.ConsumeFloatingPoint<float>();
    std::vector<unsigned short> source(size_t(sw) * sh * 3), destination(size_t(dp) * dh * 3);
    // The product is formed before the shift, and the cast keeps its bits 7 to 22; word 1 is
    // 28403.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (unsigned short)(i * 2654435761u >> 7);
    const float fdw = float(dw), fdh = float(dh), fdp = float(dp), fsw = float(sw), fsh = float(sh);
    switch (variant) {
    case 0: MP_UI_zoomPreviewPicture(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    case 1: MP_MT_zoomPreviewPicture(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    case 2: MP_UI_zoomPreviewPictureSimple(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    case 3: MP_UI_zoomPreviewPictureInterpolate(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    case 4: MP_MT_zoomPreviewPictureInterpolate(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    case 5: MP_UI_zoomPreviewPictureInterpolateLowQuantize(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    case 6: MP_MT_zoomPreviewPictureInterpolateLowQuantize(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    case 7: MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    // Reached by variant 8 alone, since the draw is limited to 0..8.
    default: MP_MT_zoomWeightBufferInterpolate(source.data(), destination.data(), 0, 0, 0, 0, fdw, fdh, fdp, fsw, fsh, x0, y0, x1, y1); break;
    }
}

// Rearranges a buffer of arbitrary words in place and, if that returned 0, runs the inverse with
// the same size and flags.
void runCompress(FuzzedDataProvider& in)
{
    const int w = in.ConsumeIntegralInRange<int>(0, 64), h = in.ConsumeIntegralInRange<int>(0, 64);
    const int flags = in.ConsumeIntegral<int>();
    std::vector<uint16_t> buffer(size_t(w) * h * 3 + 3);
    // Takes everything left, so the size and the flags have to be drawn before it.
    const std::vector<uint8_t> bytes = in.ConsumeRemainingBytes<uint8_t>();
    // Copies no more than the buffer holds, counted in bytes: 2 x 2 pixels make 15 words, so at
    // most 30 bytes. Shorter input leaves the tail zero.
    if (!bytes.empty())
        std::memcpy(buffer.data(), bytes.data(), std::min(bytes.size(), buffer.size() * 2));
    if (MP_UI_ConvertToCompress(buffer.data(), w, h, flags) == 0)
        MP_UI_ConvertFromCompress(buffer.data(), w, h, flags);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // Settings changed by one input would otherwise carry over to the next, and a finding could
    // not be reproduced from its input alone.
    fuzz::ResetEngine();
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: runKernel(in); break;
    case 1: runZoom(in); break;
    default: runCompress(in); break;
    }
    return 0;
}
