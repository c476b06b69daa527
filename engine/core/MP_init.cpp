/*
 * Puts the engine's process-wide state into its starting form and later gives back the heap memory
 * it holds. Start-up runs in one fixed sequence: texture path, thread count, settings, tables,
 * then the two picker pictures, which are computed into static arrays. Only the last step, the
 * Mandelbrot picture, reports a result. Release frees the buffers but leaves settings and pictures
 * alone, since those own no heap memory here.
 */
#include "core/MP_init.h"

#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_pickers.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_calccl.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"
#include "core/MP_paramrows.h"
#include "effects/light/MP_light_rows.h"

char MP_texturePath[MP_TEXTUREPATH_SIZE];
unsigned short MP_pic_colorcicle[MP_PIC_COLORCICLE_SIZE * MP_PIC_COLORCICLE_SIZE * 3];
unsigned short MP_pic_mandelbrot[MP_PIC_MANDELBROT_SIZE * MP_PIC_MANDELBROT_SIZE * 3];
unsigned int* MP_Brush_buffer = nullptr;

namespace {

// The settings every start-up resets; the others keep their values.
void setStartupDefaults()
{
    // These run on each MP_UI_Init, so calling it again in a running session discards whatever was
    // changed in these settings.
    MP_UI_SetPreviewSize(1.0f);
    MP_UI_SetPreviewScaleMode(0);
    MP_UI_SetLuminanzConv(1);
    MP_UI_SetBlurMode(1);
    MP_UI_SetKernelExponent(4.0f);
    MP_UI_SetLatitudeOptimizeExponent(1.7f);
    MP_UI_SetCalculationQuality(0.5f);
    MP_UI_SetLoopstep(1);
    MP_UI_SetShowExexcuteKernelOutput(1);
    MP_UI_SetAlignMeshSmooth(1);
    MP_UI_SetDisplayQualityMode(0);
    MP_UI_SetLimitPixelMode(0);
    MP_UI_SetHeatmapMode(0);
    MP_UI_SetKernelSampleRate(0.65f);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetRadiusDisplayMode(0);
    MP_UI_SetDeGhostLocalMode(1);
    MP_UI_SetTM3dIterations(0);
    MP_UI_SetHDRNormalizeMode(0);
    MP_UI_SetHDRGammaValue(2.2f);
    MP_UI_SetCompressionLevel(1);
    MP_UI_SetRawDevOnLoadMode(1);
    MP_UI_SetAskForSaveProjectMode(1);
    MP_UI_SetBufferCompressionMode(1);
    MP_UI_SetUseMultithreadingMode(1);
    MP_UI_SetSuppressAutoSyntheticsMode(0);
    MP_UI_SetFilmTypeAfterPPMode(1);
    MP_UI_SetAnimMode(0);
    MP_UI_SetDisplayGammaHDRMode(0);
    MP_UI_SetBackgroundColor(0x2E2E2E);
    MP_UI_SetHighlightColor(0xFFFFFF);
    MP_UI_SetHighlightOpacity(0.0f);
    MP_UI_SetTonemappingMultipleMode(0);
    MP_UI_SetIsCalculatingMode(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    MP_UI_SetIsBatchMode(0);
    MP_UI_SetPPStencilCopyMode(1);
    MP_UI_SetPPSelectiveCalcMode(0);
    MP_UI_SetSaveTimeLineMode(1);
    MP_UI_SetCreateHistoryMode(1);
    MP_UI_SetBrushTypeMode(0);
    MP_UI_SetPainterPanoramaMode(0);
    MP_UI_SetShowNoiseAreaMode(0);
    MP_UI_SetShowSmartNoiseTextMode(0);
    MP_UI_SetShowPreviewGenerationMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    MP_UI_SetImageSizeMode(1);
    MP_UI_SetLoadedIsHDRMode(0);
}

void buildColourCircle()
{
    const int n = MP_PIC_COLORCICLE_SIZE;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            float red = 0.0f, green = 0.0f, blue = 0.0f;
            // Positions are fractions of the edge length: with 80 pixels they run from 0 to 79/80
            // = 0.9875 and never reach 1.
            MP_UI_PostoRGB(&red, &green, &blue, (float)c / (float)n, (float)r / (float)n);
            unsigned short* px = MP_pic_colorcicle + ((size_t)r * n + c) * 3;
            // The cast drops the fraction, so 0.5 gives 32767 rather than 32768. Channels must
            // stay within 0 to 1, because a larger value would wrap when narrowed to 16 bits.
            px[0] = (unsigned short)(int)(65535.0f * red);
            px[1] = (unsigned short)(int)(65535.0f * green);
            px[2] = (unsigned short)(int)(65535.0f * blue);
        }
}

// The position picker's default view: centre (-0.65, 0), zoom 1, 256 iterations.
int buildMandelbrot()
{
    static MP_Params block;
    // The block is static and keeps its contents between calls; clearing it leaves every row not
    // written below at zero.
    std::memset(&block, 0, sizeof block);
    using namespace MandelbrotRows;
    MP_ParamRowWriter(block)
        .slider(Iterations, 0.0241f)
        .slider(ColourOffset, 0.25f)
        .values(Position, {0.5f, 0.5f})
        .values(Hue, {0.0f, 0.0f, 0.5f, 0.7f, 0.7f})
        .layer(Layer, 0.0f, 100.0f);
    // Source and destination are the same array, at 6 bytes per pixel (three 16-bit channels). The
    // driver is called directly, so the category and progress values that MP_UI_executeKernel
    // stores stay untouched.
    return MP_calcPixelMandelbrot(MP_PIC_MANDELBROT_SIZE, MP_PIC_MANDELBROT_SIZE, MP_pic_mandelbrot,
                                  MP_pic_mandelbrot, 6, 6, &block);
}

}  // namespace

int MP_UI_Init(const char* textureFolder, int idealThreadCount)
{
    // The folder is kept for reference only; a path too long for it is cut.
    const char* folder = textureFolder ? textureFolder : "";
    size_t n = 0;
    // Stopping at size - 1 keeps room for the terminator: a path of 3000 characters is cut to
    // 2047, and the zero lands at index 2047.
    while (n < MP_TEXTUREPATH_SIZE - 1 && folder[n] != '\0') {
        MP_texturePath[n] = folder[n];
        ++n;
    }
    MP_texturePath[n] = '\0';

    MP_UI_SetIdealThreadCount(idealThreadCount);
    MP_UI_SetTime();
    setStartupDefaults();
    MP_UI_SetAlignQualityValues(1);
    MP_geometryFreeBuffers();
    MP_UI_InitTexturesData();
    MP_InitLookupTables();
    MP_UI_CalcZoomTable(1);
    buildColourCircle();
    // A -1 here means the driver could not allocate its working buffer; all the earlier steps have
    // already taken effect by then.
    return buildMandelbrot();
}

void MP_UI_Release()
{
    MP_ClearBuffer();
    MP_UI_FreeTexturesData();
    MP_geometryFreeBuffers();
    if (MP_Brush_buffer) {
        std::free(MP_Brush_buffer);
        // Null marks the cache as empty, so a second release does not free the same block twice.
        MP_Brush_buffer = nullptr;
    }
}
