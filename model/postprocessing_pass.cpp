// The processing pass of a preset: the static result buffers, the operator
// chain with its pre-smoothing and black/white steps, the frame of film-type,
// optimiser, selective-painting and stencil passes around it, and the cancel
// picture.
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "blocks/MP_calc_stats.h"
#include "tonemap/MP_calc_tm.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_catalogue.h"
#include "core/MP_math.h"
#include "core/MP_paramrows.h"
#include "core/MP_settings.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "tonemap/MP_calc_tm_rows.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrprogress.h"
#include "openclmanager.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

// The chain and the two optimiser passes report progress under these separate numbers, and the
// chain's number also goes to executeKernel as its category.
constexpr int kCategoryChain = 5;
constexpr int kCategoryOptimizer1 = 12;
constexpr int kCategoryOptimizer2 = 13;

// chainPlanOf compares names with strcmp, so a spelling here has to match SOperator::sKernel
// character for character.
const char* const kLocalContrast = "MP_calcPixelLocalContrast";
const char* const kBWPoint = "MP_calcPixelbwpoint";
const char* const kSubSharpen = "MP_calcPixelSubSharpen";
const char* const kSubDeNoiseAverage = "MP_calcPixelSubDeNoiseAverage";
const char* const kDeNoiseLumHD = "MP_calcPixelDeNoiseLumHD";
const char* const kDeNoiseLumClassHD = "MP_calcPixelDeNoiseLumClassHD";
const char* const kDeNoiseLumUHD = "MP_calcPixelDeNoiseLumUHD";
const char* const kDeNoiseLumIterHD = "MP_calcPixelDeNoiseLumIterHD";

// The depth map the kernels get when the preset has no series (1 x 1, 0).
unsigned short s_usNoDepth = 0;

// The answer doubles as a transfer flag: a CPU kernel works on the host copy of the picture, so
// the run before it must download and the run after it must upload.
bool isCPUForced(const char* kernel) { return MP_UI_checkKernelForcesCPU(kernel) == 1; }

// Any nonzero value counts as on here, while some timings below test for exactly 1; a value of 2
// would print the headings but not those timings.
bool outputOn() { return MP_UI_GetShowExexcuteKernelOutput() != 0; }
bool animating() { return MP_UI_GetAnimMode() == 1; }

void printLine(const char* text)
{
    std::printf("%s\n", text);
    // Flushed line by line so that the text shows up while a long pass is still running.
    std::fflush(stdout);
}

void printTiming(double ms, const char* label)
{
    std::printf("%11.4f ms %s\n", ms, label);
    std::fflush(stdout);
}

// Row k of the block holds parameter k; the matrix has MP_MAX_PARAMETER rows,
// so parameters from that index on never reach a kernel.
void copyParameterRows(MP_Params& block, const SOperator& op)
{
    // Rows past the operator's last parameter are left as they were, so a block that must hold
    // nothing else has to be zeroed before this call.
    const int count = std::min<int>(op.vParameters.size(), MP_MAX_PARAMETER);
    for (int k = 0; k < count; ++k)
        std::memcpy(block.p[k], op.vParameters[k].pfValues, sizeof(block.p[k]));
}

// Clears the parameter rows alone; luminance range, depth map and the other fields of the block
// keep their values.
void clearRows(MP_Params& block) { std::memset(block.p, 0, sizeof(block.p)); }

// A row outside the matrix makes the call do nothing, so a kernel without a shapes row, whose
// index is negative, needs no special case.
void copyRow(MP_Params& block, int row, const MP_Params& from, int fromRow)
{
    if (row < 0 || row >= MP_MAX_PARAMETER || fromRow < 0 || fromRow >= MP_MAX_PARAMETER) return;
    std::memcpy(block.p[row], from.p[fromRow], sizeof(block.p[row]));
}

// Runs one kernel in place on the 16-bit RGB picture.
int runKernel(const char* kernel, unsigned short* picture, int width, int height, MP_Params& block, int category,
              float start, float range, bool upload, bool download)
{
    // The same pointer is source and destination, and 6 is the bytes per pixel for three 16-bit
    // channels. The block goes in by address, so it has to live until the call returns.
    return OpenCLManager::getInstance()->executeKernel(kernel, (unsigned)width, (unsigned)height, picture, picture, 6,
                                                        6, &block, category, start, range, upload, download);
}

// The plans below write the rows of whole kernel groups by one kernel's names:
// the tone mappers by the common layout (Retinex has its scales where the
// others have the radius), the HD de-noisers by the luminance one's, and the
// two detail steps of the 3-D tone mapping by the sub-sharpening's.
static_assert(int(RetinexRows::Intensity) == TonemapRows::Intensity &&
              int(RetinexRows::MacroDetail) == TonemapRows::MacroDetail &&
              int(RetinexRows::MicroDetail) == TonemapRows::MicroDetail &&
              int(RetinexRows::Shapes) == TonemapRows::Shapes);
// DeNoiseTwiceAsHD runs the UHD kernel and then the HD kernel from one block, so these rows must
// coincide. Renumbering one enum then stops the build instead of sending a value to the wrong row.
static_assert(int(DeNoiseLumUHDRows::Sharpness) == DeNoiseLumHDRows::Sharpness &&
              int(DeNoiseLumUHDRows::Quality) == DeNoiseLumHDRows::Quality &&
              int(DeNoiseLumUHDRows::Layer) == DeNoiseLumHDRows::Layer);
// The detail loop writes intensity and scale once and runs both kernels from them, which works
// only while their rows are the same.
static_assert(int(SubDeNoiseAverageRows::Intensity) == SubSharpenRows::Intensity &&
              int(SubDeNoiseAverageRows::Scale) == SubSharpenRows::Scale &&
              int(SubDeNoiseAverageRows::Shapes) == SubSharpenRows::Shapes);

// How the chain runs an operator's kernel: once, or in a plan of several runs.
enum class EChainPlan {
    Single,           // one run in place
    ToneMapping,      // the operator, its repeated runs and detail passes
    DeNoiseTwice,     // full strength without the layer, then a third through it
    DeNoiseTwiceAsHD, // as DeNoiseTwice, the second run by the HD de-noiser
    DeNoiseIterated,  // falling strengths and sizes, the layer only on the last
    OriginalBlend,    // blends the picture from before the chain into it
};

// The kernels that have a plan of their own outside previews (a preview runs
// them once).
struct SChainPlanEntry {
    const char* kernel;
    EChainPlan plan;
};
const SChainPlanEntry kChainPlans[] = {
    {kDeNoiseLumHD, EChainPlan::DeNoiseTwice},
    {kDeNoiseLumClassHD, EChainPlan::DeNoiseTwice},
    {kDeNoiseLumUHD, EChainPlan::DeNoiseTwiceAsHD},
    {kDeNoiseLumIterHD, EChainPlan::DeNoiseIterated},
};

// The order of the tests matters. Tone mappers get their plan in previews too, the table of
// de-noisers is consulted only outside previews, and a source blend keeps its own plan in both
// because it needs a second picture as input.
EChainPlan chainPlanOf(const char* kernel, bool preview)
{
    if (MP_UI_checkKernelIsTonemapping(kernel) == 1) return EChainPlan::ToneMapping;
    if (!preview)
        for (const SChainPlanEntry& e : kChainPlans)
            if (std::strcmp(kernel, e.kernel) == 0) return e.plan;
    if (MP_UI_checkKernelIsOriginalBlend(kernel) == 1) return EChainPlan::OriginalBlend;
    return EChainPlan::Single;
}

// Pixel count x 6 bytes, checked; null when it cannot be had.
unsigned short* allocatePicture(int width, int height)
{
    uint64_t bytes = 0;
    // Empty sizes and products that overflow are refused before new is reached. A 100 x 50 picture
    // gives 30000 bytes, hence 15000 values.
    if (width < 1 || height < 1 || !MP_CheckedSize(width, height, 6, &bytes)) return nullptr;
    // The nothrow form turns lack of memory into null, which callers test. The caller owns the
    // array and frees it with delete[].
    return new (std::nothrow) unsigned short[bytes / sizeof(unsigned short)];
}

}  // namespace

// ---- result buffers ---------------------------------------------------------------------------

int CPostProcessing::InitBuffer(unsigned short* source, QSize const& sourceSize, QSize const& targetSize, bool preview)
{
    // References, so that the new pointer and size below land directly in the static members of
    // the chosen pair, main or preview.
    unsigned short*& buffer = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    QSize& size = preview ? _s_PreviewSize : _s_Size;
    const int sw = sourceSize.width();
    const int sh = sourceSize.height();
    // Bad input is refused before anything is changed, so an earlier picture stays usable.
    if (!source || sw < 1 || sh < 1) return -1;

    // Pictures are only ever reduced, keeping the source's aspect.
    int tw = targetSize.width();
    int th = targetSize.height();
    // Reduction happens only when the target fits inside the source on both sides; an empty target
    // or one larger on either side keeps the source size.
    if (tw >= 1 && th >= 1 && sw >= tw && sh >= th) {
        // The side that limits the fit keeps its target length. From 4000 x 3000, a target of 1600
        // x 600 is wider than the source, so the width becomes 4000 * 0.2 = 800; a target of 800 x
        // 800 is narrower, so the height becomes 600.
        if ((float)tw / (float)th >= (float)sw / (float)sh)
            tw = (int)((float)sw * ((float)th / (float)sh));
        else
            th = (int)((float)sh * ((float)tw / (float)sw));
        // A very flat or tall picture can truncate a side to 0.
        tw = std::max(tw, 1);
        th = std::max(th, 1);
    } else {
        tw = sw;
        th = sh;
    }

    // Memory of the right size is reused, so repeated runs at one size do not allocate.
    if (!buffer || size.width() != tw || size.height() != th) {
        // Freed before the new allocation so that two full pictures never exist at once. Pointers
        // handed out earlier by GetBuffer or GetPreviewBuffer are invalid from here on.
        delete[] buffer;
        buffer = allocatePicture(tw, th);
        if (!buffer) {
            // With a null buffer and a negative size, Process returns -1 and CreatePixmap returns
            // an empty pixmap until a later InitBuffer succeeds.
            size = QSize(-1, -1);
            HDRProgressThread::AddMessage(
                0, QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
            return -1;
        }
    }

    const double t0 = MP_UI_GetActualTime();
    // Runs at equal size as well, where it serves as the copy: the passes then change the static
    // buffer and not the caller's source.
    MP_MT_zoomPreviewPicture(source, buffer, 0, 0, 0, 0, (float)tw, (float)th, (float)tw, (float)sw, (float)sh, 0.0f,
                             0.0f, (float)sw, (float)sh);
    if (MP_UI_GetShowExexcuteKernelOutput() == 1) {
        std::printf("CPostProcessing::InitBuffer - PreScale: %s\n",
                    QString::number(MP_UI_CalcTimeDifference(t0)).toLatin1().constData());
        std::fflush(stdout);
    }
    size = QSize(tw, th);
    return 0;
}

// The getters lend the static memory without giving up ownership. Pointer and size have to be
// fetched again after each InitBuffer or DeleteBuffer.
unsigned short* CPostProcessing::GetBuffer() { return _s_pusBuffer; }
QSize CPostProcessing::GetBufferSize() { return _s_Size; }
unsigned short* CPostProcessing::GetPreviewBuffer() { return _s_pusPreviewBuffer; }
QSize CPostProcessing::GetPreviewBufferSize() { return _s_PreviewSize; }

// The sizes are left standing, so a valid size does not prove that a picture exists; the pointer
// has to be tested too. InitBuffer allocates again on a null pointer even when the size matches.
void CPostProcessing::DeleteBuffer()
{
    delete[] _s_pusBuffer;
    _s_pusBuffer = nullptr;
    delete[] _s_pusPreviewBuffer;
    _s_pusPreviewBuffer = nullptr;
}

QPixmap CPostProcessing::CreatePixmap(bool backgroundColor, bool preview)
{
    unsigned short* buffer = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    const QSize size = preview ? _s_PreviewSize : _s_Size;
    if (!buffer || size.width() < 1 || size.height() < 1) return QPixmap();
    const unsigned w = (unsigned)size.width();
    const unsigned h = (unsigned)size.height();
    QPixmap pixmap = IExposure::CreatePixmap(buffer, w, h, w, h);
    if (backgroundColor) {
        // When no pixmap could be made, the background colour keeps its previous value.
        if (!pixmap.isNull() && IExposure::sm_pbRGBA)
            MP_UI_GetBorderColorFromBuffer(pixmap.width(), pixmap.height(), (const uint32_t*)IExposure::sm_pbRGBA,
                                           &IExposure::sm_pbBackgroundColor[0], &IExposure::sm_pbBackgroundColor[1],
                                           &IExposure::sm_pbBackgroundColor[2]);
    } else {
        // The fixed dark grey, the same level that the cancelled picture is filled with.
        IExposure::sm_pbBackgroundColor[0] = IExposure::sm_pbBackgroundColor[1] =
            IExposure::sm_pbBackgroundColor[2] = 46;
    }
    return pixmap;
}

// Works on the main buffer only; there is no histogram of the preview.
QPixmap CPostProcessing::CreateHistogram(int width, int height, bool s1, bool s2, bool s3, bool s4, bool s5)
{
    if (!_s_pusBuffer || _s_Size.width() < 1 || _s_Size.height() < 1) return QPixmap();
    // Negative sizes are raised to 0 before the cast, since -1 would turn into a huge unsigned
    // number.
    return IExposure::CreateHistogram(_s_pusBuffer, (unsigned)_s_Size.width(), (unsigned)_s_Size.height(),
                                      (unsigned)std::max(width, 0), (unsigned)std::max(height, 0), s1, s2, s3, s4,
                                      s5);
}

// ---- CPU look-ahead -------------------------------------------------------------------------------

bool CPostProcessing::IsMainKernelNeeded(SOperator const& op) const
{
    MP_Params block;
    // Parameters the operator lacks must read as 0, or the decision would depend on whatever was
    // on the stack.
    std::memset(&block, 0, sizeof(block));
    copyParameterRows(block, op);
    const QByteArray kernel = op.sKernel.toLatin1();
    return MP_UI_isKernelExecutionNeeded(kernel.constData(), &block) != 0;
}

// Finds the kernel that will touch the picture next after operator index, going through the stages
// in the order ProcessChain runs them: smoothing, main kernel, black/white point. Inactive
// operators and unneeded main kernels are passed over. A new stage in the chain has to be added
// here and in IsLastKernelCPU at the matching place.
bool CPostProcessing::IsNextKernelCPU(unsigned int index) const
{
    for (int j = (int)index + 1; j < m_vOperators.size(); ++j) {
        const SOperator& op = m_vOperators[j];
        if (!op.bActive) continue;
        if (op.iprecalcSmooth > 0) return isCPUForced(kLocalContrast);
        if (IsMainKernelNeeded(op)) return isCPUForced(op.sKernel.toLatin1().constData());
        if (op.bCalcBW) return isCPUForced(kBWPoint);
    }
    // With nothing left to run, the passes after the chain read the picture in host memory, which
    // counts as a CPU successor and so forces the download.
    return true;
}

// The mirror image of IsNextKernelCPU: it goes back through the operators and takes the stages of
// each in reverse, so the first hit is the kernel that ran last before operator index.
bool CPostProcessing::IsLastKernelCPU(unsigned int index) const
{
    // An index past the end is cut to the operator count, so the search then starts at the last
    // operator.
    for (int j = std::min<int>((int)index, m_vOperators.size()) - 1; j >= 0; --j) {
        const SOperator& op = m_vOperators[j];
        if (!op.bActive) continue;
        if (op.bCalcBW) return isCPUForced(kBWPoint);
        if (IsMainKernelNeeded(op)) return isCPUForced(op.sKernel.toLatin1().constData());
        if (op.iprecalcSmooth > 0) return isCPUForced(kLocalContrast);
    }
    // Before the first kernel the picture exists in host memory only, so the first run has to
    // upload it.
    return true;
}

// ---- the pass -------------------------------------------------------------------------------------

int CPostProcessing::Process(unsigned int referenceWidth, unsigned int referenceHeight, bool preview)
{
    unsigned short* B = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    const QSize size = preview ? _s_PreviewSize : _s_Size;
    const int w = size.width();
    const int h = size.height();
    // Needs a successful InitBuffer for the same preview flag. Leaving here comes before any
    // global mode is set, so nothing has to be undone.
    if (!B || w < 1 || h < 1) return -1;

    IPostProcessingDockService& dock = PostProcessingServices::Dock();
    IPostProcessingMainWindowService& mainWindow = PostProcessingServices::MainWindow();

    MP_UI_SetPOIAllowMode(preview ? 0 : 1);
    if (!preview) {
        if (outputOn() && !animating()) printLine("BEGIN");
        // The effects' shared scratch stays for this picture's size: each
        // full-size run would otherwise pay again for fresh memory.
        MP_KeepBufferForPicture(w, h);
        MP_UI_SetIsCalculatingMode(1);
        // A request left over from before would otherwise replace this pass's finished picture
        // with the cancel picture at the end.
        MP_UI_SetIsCalculatingCancelRequest(0);
        mainWindow.FitToScreenOnFirstCalculation();
        mainWindow.MarkProjectChanged();
    }
    SetProcessData();

    // Panorama processing needs a picture of some size; the mode is the
    // caller's again on every way out.
    const MP_SettingScope<int> panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode);
    // Both sides must reach 500: a 1200 x 499 picture is processed with the mode off, a 500 x 500
    // one with the caller's mode.
    if (w <= 499 || h <= 499) MP_UI_SetPanoramaMode(0);

    const double t0 = MP_UI_GetActualTime();

    // Source-blend kernels blend against the picture as it was before the
    // chain; without the copy they do nothing.
    unsigned short* sourceCopy = nullptr;
    // One copy serves every blend operator, and a chain without one does not pay for the memory,
    // 72 million bytes at 4000 x 3000.
    for (const SOperator& op : m_vOperators) {
        if (op.bActive && MP_UI_checkKernelIsOriginalBlend(op.sKernel.toLatin1().constData()) == 1) {
            // Taken this early, the copy also lacks the first optimiser pass and a film type
            // applied before the chain, so a blend brings back the picture from before those too.
            sourceCopy = allocatePicture(w, h);
            if (sourceCopy) std::memcpy(sourceCopy, B, (size_t)w * (size_t)h * 6);
            break;
        }
    }

    // Has to come before the passes below, so that weights derived from the picture describe it
    // unprocessed.
    if (PostProcessingServices::Options().LuminanceFromPicture())
        MP_UI_SetLuminanceRGBFromBuffer(B, w, h, 1);
    else
        PostProcessingServices::Options().SetLuminanceRGBBySliderValues();

    if (!preview && !m_bShowStructure) {
        ProcessOptimizerPass1(referenceWidth, referenceHeight, false, B, size);
        HDRProgressThread::AddMessage(kCategoryOptimizer1, 1.0f);
    }

    // The same mode is tested again after the chain with the opposite condition, so the film type
    // is applied once, either before or after the operators.
    if (MP_UI_GetFilmTypeAfterPPMode() == 0) {
        if (outputOn() && !animating() && !preview)
            printLine("Prcoess Filmtype (Pre) --------------------------------------------");
        ProcessFilmType(referenceWidth, referenceHeight, preview, B, size);
    }

    if (!animating() && !preview && outputOn())
        printLine("Post-Processing ---------------------------------------------------");

    ProcessChain(B, w, h, referenceWidth, referenceHeight, preview, sourceCopy);

    // Completes the category even if the chain had no active operator and sent no progress itself.
    if (!preview) HDRProgressThread::AddMessage(kCategoryChain, 1.0f);

    if (dock.HasPositionPicker() && !MP_UI_GetIsBatchMode() && !animating() && !preview) dock.UpdatePositionPicker();

    if (!preview) {
        auto selectivePainting = [&] {
            if (!MP_UI_GetIsBatchMode() && MP_UI_GetPPSelectiveCalcMode()) ProcessSelectivePainter(B, size);
        };
        auto optimizerPass2 = [&] {
            if (m_bShowStructure) return;
            ProcessOptimizerPass2(referenceWidth, referenceHeight, false, B, size);
            HDRProgressThread::AddMessage(kCategoryOptimizer2, 1.0f);
        };
        // The order decides what the second optimiser pass sees: with the painter's optimiser on
        // it works on the painted picture, otherwise the painting goes on top of its result.
        if (dock.SelectivePainterOptimizerOn()) {
            selectivePainting();
            optimizerPass2();
        } else {
            optimizerPass2();
            selectivePainting();
        }
    }

    if (MP_UI_GetFilmTypeAfterPPMode() != 0) {
        if (outputOn() && !animating() && !preview)
            printLine("Prcoess Filmtype (Post) -------------------------------------------");
        ProcessFilmType(referenceWidth, referenceHeight, preview, B, size);
    }

    if (MP_UI_GetPPStencilCopyMode()) {
        const double ts = MP_UI_GetActualTime();
        IPostProcessingPaintService& paint = PostProcessingServices::Paint();
        // Zeroed, so an entry the service does not fill is a null pointer and not a stray one.
        const float* arrays[5] = {};
        const int count = paint.GetStencilRawData(arrays);
        // The arrays are not passed in index order: the fifth one goes third, ahead of entries 2
        // and 3. Source and destination are the same buffer, so the stencils change the picture in
        // place.
        paint.StencilCopyAll(count, arrays[0], arrays[1], arrays[4], arrays[2], arrays[3], w, h, B, B);
        if (MP_UI_GetShowExexcuteKernelOutput() == 1) printTiming(MP_UI_CalcTimeDifference(ts), "Stencil-Paint()");
    }

    delete[] sourceCopy;
    sourceCopy = nullptr;

    // The luminance weights as a picture.
    if (dock.ShowColorSpaceAdaption()) {
        // If this memory cannot be had, the processed picture is simply left in the buffer.
        unsigned short* work = allocatePicture(w, h);
        if (work) {
            const size_t values = (size_t)w * (size_t)h * 3;
            if (MP_UI_GetAdaptiveLumPerPixelMode() < 1) {
                float lr = 0.0f, lg = 0.0f, lb = 0.0f;
                MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
                // Expects weights from 0 to 1, since larger ones would not fit 16 bits; 0.25
                // becomes 16383, the fraction being cut off.
                const unsigned short r = (unsigned short)(lr * 65535.0f);
                const unsigned short g = (unsigned short)(lg * 65535.0f);
                const unsigned short b = (unsigned short)(lb * 65535.0f);
                for (size_t i = 0; i < values; i += 3) {
                    B[i] = r;
                    B[i + 1] = g;
                    B[i + 2] = b;
                }
            } else {
                MP_calcTMcalcColmap(B, work, w, h, 6, 6, 1.0f);
                // Doubling fits 16 bits for map values up to 32767; 16000 becomes 32000.
                for (size_t i = 0; i < values; ++i) B[i] = (unsigned short)(2u * work[i]);
            }
            delete[] work;
        }
    }

    if (!preview) m_bModified = false;

    if (outputOn() && !animating() && !preview) printLine("END");
    const double ms = MP_UI_CalcTimeDifference(t0);
    if (MP_UI_GetShowExexcuteKernelOutput() == 1) printTiming(ms, "Process()");

    if (mainWindow.HasStatistics()) mainWindow.HandleStatisticValue("m_iHighestPPCalcTime", (int)ms);

    if (!preview) {
        MP_UI_SetIsCalculatingMode(0);
        // The request is looked at after all passes, and the result is then overwritten as a
        // whole. The return value is 0 in this case too, so a caller cannot tell a cancelled pass
        // by it.
        if (MP_UI_GetIsCalculatingCancelRequest() == 1) {
            MP_KeepBufferForPicture(w, h);
            // memset works on bytes, so each 16-bit value becomes 46 * 257 = 11822, which is level
            // 46 in 8 bits.
            std::memset(B, 46, (size_t)w * (size_t)h * 6);
            AddCancelRequestToBuffer(B, w, h);
            mainWindow.SetRefreshButtonEnabled(true);
            mainWindow.SetNextRefreshButtonEnabledIgnore(true);
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
    }
    MP_UI_SetPOIAllowMode(0);
    return 0;
}

// Runs each active operator in up to three stages, in place on B: optional smoothing, the main
// kernel by its plan, optional black/white point. The picture moves between host and device only
// where the upload and download flags ask for it, so between two stages B in host memory may be
// older than the device's copy. sourceCopy may be null and is read by source blends alone.
void CPostProcessing::ProcessChain(unsigned short* B, int w, int h, unsigned int referenceWidth,
                                   unsigned int referenceHeight, bool preview, unsigned short* sourceCopy)
{
    int active = 0;
    for (const SOperator& op : m_vOperators)
        if (op.bActive) ++active;
    // At least 1, because every progress fraction is divided by it.
    const float A = (float)(active > 0 ? active : 1);

    // Progress of a run: category 5 in the main buffer, nothing in preview.
    const int category = preview ? -1 : kCategoryChain;
    auto progressStart = [&](float start) { return preview ? 0.0f : start; };
    auto progressRange = [&](float range) { return preview ? 0.0f : range; };

    // S keeps the operator's rows as set by the user; P is the working block that the stages
    // overwrite. Rows needed again later, such as the shapes, are therefore taken from S.
    MP_Params S;
    MP_Params P;
    int c = 0;
    for (int i = 0; i < m_vOperators.size(); ++i) {
        const SOperator& op = m_vOperators[i];
        if (!op.bActive) continue;
        const QByteArray kernelName = op.sKernel.toLatin1();
        const char* K = kernelName.constData();
        const bool mainNeeded = IsMainKernelNeeded(op);

        // The operator's shapes row; its blend layer is the row before.
        const int g = MP_UI_getKernelGeometryIndex(K);
        std::memset(&S, 0, sizeof(S));
        copyParameterRows(S, op);
        InitKernelParams(P, referenceWidth, referenceHeight, w, h);
        if (op.bReadBWPoint) MP_UI_GetMinMaxLuminance(B, &P.lummin, &P.lummax, (float)w, (float)h);

        // Smoothing pre-pass: a mild local contrast run through the
        // operator's own layer opacity and shapes.
        float s = 0.0f;
        const bool prePass = op.iprecalcSmooth > 0;
        if (prePass) {
            const bool upload = IsLastKernelCPU((unsigned)i);
            // The stage that follows within the operator decides first; only when neither the main
            // kernel nor the black/white step follows does the next operator count.
            const bool download = mainNeeded ? isCPUForced(K) : op.bCalcBW ? isCPUForced(kBWPoint)
                                                                             : IsNextKernelCPU((unsigned)i);
            using namespace LocalContrastRows;
            clearRows(P);
            static const float kMask[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 1.0f};
            // With shapes in row 5 the layer is row 4. Without a row before the shapes the
            // smoothing runs at full opacity, 100.
            const float opacity =
                g > 0 && g - 1 < MP_MAX_PARAMETER ? S.p[g - 1][MP_RowPlace::Opacity] : 100.0f;
            MP_ParamRowWriter(P).slider(Radius, 0.05f).slider(Strength, 0.0f).spline(Mask, kMask).layer(Layer, 0.0f,
                                                                                                       opacity);
            if (g >= 0) copyRow(P, Shapes, S, g);
            runKernel(kLocalContrast, B, w, h, P, category, progressStart((float)c / A), progressRange(0.5f / A),
                      upload, download);
            // The smoothing uses up half of the operator's progress share. For the second of four
            // operators it covers 0.25 to 0.375, and the main kernel starts at (1 + 0.5) / 4 =
            // 0.375 and ends at 0.5.
            s = 0.5f;
        }

        // Puts the operator's own values back over the rows the smoothing has written; the main
        // kernel would otherwise read the smoothing's settings.
        copyParameterRows(P, op);

        // Depth map of the series (1 x 1 of value 0 without one).
        const CExposureSeries* series = m_pAccordingExposureSeries;
        const unsigned short* depth = &s_usNoDepth;
        P.depthmapwidth = 1;
        P.depthmapheight = 1;
        if (series && series->m_pDepthMap && series->m_iDepthWidth > 0 && series->m_iDepthHeight > 0) {
            depth = series->m_pDepthMap;
            P.depthmapwidth = series->m_iDepthWidth;
            P.depthmapheight = series->m_iDepthHeight;
        }
        static_assert(sizeof(P.depthmap) >= sizeof(depth));
        // The field receives the address and not the depth values, so the series' map must stay
        // alive and unmoved until the operator's runs are over.
        std::memcpy(P.depthmap, &depth, sizeof(depth));

        if (!preview) HDRProgressThread::AddMessage(kCategoryChain, op.sName, 0, ((float)c + s) / A);

        // The predecessor is the operator's own smoothing if there was one; the search through
        // earlier operators would miss it, as it starts before index i.
        const bool upload = prePass ? isCPUForced(kLocalContrast) : IsLastKernelCPU((unsigned)i);
        const bool download = op.bCalcBW ? isCPUForced(kBWPoint) : IsNextKernelCPU((unsigned)i);
        const float base = ((float)c + s) / A;
        const float share = (1.0f - s) / A;

        const EChainPlan plan = chainPlanOf(K, preview);
        MP_ParamRowWriter rows(P);
        if (plan == EChainPlan::ToneMapping) {
            using namespace TonemapRows;
            const int d = MP_UI_GetTM3dIterations();
            // The progress share is cut into N units: 20 for the first run and its repeats
            // together, two for each detail step and one for the closing sharpening. With d = 3
            // that is 20 + 6 + 1 = 27.
            const int N = 2 * d + 21;
            const float t = share / (float)N;
            // Has to be read now, because the repeated runs set both details to 0 and the detail
            // passes reuse the block's rows.
            const float peak = MP_max(P.p[MacroDetail][0], P.p[MicroDetail][0]);
            if (MP_UI_GetTonemappingMultipleMode() > 0) {
                const float q = P.p[Intensity][0];
                // Lowers the first run's intensity when repeats will follow, leaving 0 and 1
                // unchanged: 0.5 becomes 0.25 + 0.5 * 0.153 = 0.326.
                rows.slider(Intensity, q * (1.0f - q) + q * std::pow(q, 2.71f));
            }
            // The first run brings its result to the host only when no repeat and no detail pass
            // follows it.
            const bool firstDownload = (d > 0 || MP_UI_GetTonemappingMultipleMode() != 0) ? false : download;
            runKernel(K, B, w, h, P, category, progressStart(base),
                      progressRange((float)(20 - MP_UI_GetTonemappingMultipleMode()) * t), upload, firstDownload);

            // The repeated runs go without the per-pixel adaptation; the
            // mode is the user's again after them.
            const bool a = MP_UI_GetAdaptiveLumPerPixelMode() != 0;
            {
                // The scope closes before the detail passes, so those run with the user's mode
                // again.
                MP_SettingScope adaptive(MP_UI_GetAdaptiveLumPerPixelMode, MP_UI_SetAdaptiveLumPerPixelMode, 0);
                for (int j = 0; j < MP_UI_GetTonemappingMultipleMode(); ++j) {
                    const int m = MP_UI_GetTonemappingMultipleMode();
                    // Each repeat starts from the intensity of the run before it and moves halfway
                    // to 0.5: 0.326 is followed by 0.413 and then 0.457.
                    rows.slider(Radius, 0.0f).slider(Intensity, 0.5f * P.p[Intensity][0] + 0.25f);
                    rows.slider(MacroDetail, 0.0f).slider(MicroDetail, 0.0f);
                    copyRow(P, Shapes, S, Shapes);
                    const bool lastDownload = a || (download && j == m - 1 && d == 0);
                    runKernel(K, B, w, h, P, category, progressStart(base + (float)(20 - m + j) * t), progressRange(t),
                              a, lastDownload);
                }
            }

            if (d > 0) {
                // Detail passes through the operator's shapes, with the
                // stronger of its two details as their strength.
                const float D = (float)d * ((float)(d - 2) / -18.0f + 1.7f);
                for (int k = 1; k <= d; ++k) {
                    // Written once per step for two kernels: the sharpening and the averaging
                    // de-noiser after it share these rows, and the scale grows with k.
                    rows.slider(SubSharpenRows::Intensity, peak).slider(SubSharpenRows::Scale, (float)k / D);
                    copyRow(P, SubSharpenRows::Shapes, S, Shapes);
                    runKernel(kSubSharpen, B, w, h, P, category, progressStart(base + (float)(18 + 2 * k) * t),
                              progressRange(t), a, a);
                    copyRow(P, SubSharpenRows::Shapes, S, Shapes);
                    runKernel(kSubDeNoiseAverage, B, w, h, P, category,
                              progressStart(base + (float)(19 + 2 * k) * t), progressRange(t), a, a);
                }
                copyRow(P, SubSharpenRows::Shapes, S, Shapes);
                // Uses the intensity and scale rows written for k = d, so the sequence closes with
                // a sharpening at the largest scale.
                runKernel(kSubSharpen, B, w, h, P, category, progressStart(base + (float)N * t), progressRange(t), a,
                          a || download);
            }
        } else if (plan == EChainPlan::DeNoiseTwice || plan == EChainPlan::DeNoiseTwiceAsHD) {
            // Two runs: the first at full strength without the layer, the
            // second at a third of the strength through the operator's layer.
            using namespace DeNoiseLumHDRows;
            // Kept because the first run goes without the layer; the second needs the operator's
            // layer back.
            const MP_Params copy = P;
            rows.layer(Layer);
            // Progress values are passed on directly here and in the iterated plan, as chainPlanOf
            // does not choose these plans in a preview. The result stays on the device for the
            // second run.
            runKernel(K, B, w, h, P, category, base, 0.75f * share, upload, false);
            P = copy;
            rows.slider(Sharpness, P.p[Sharpness][0] * 0.33333f);
            const char* second = K;
            if (plan == EChainPlan::DeNoiseTwiceAsHD) {
                // The HD kernel gets a raised quality, 0.4 becoming 0.55, whereas the branch below
                // halves it to 0.2 for a second run of the same kernel.
                rows.slider(Quality, 0.75f * P.p[Quality][0] + 0.25f);
                second = kDeNoiseLumHD;
            } else {
                rows.slider(Quality, P.p[Quality][0] * 0.5f);
            }
            runKernel(second, B, w, h, P, category, base + 0.75f * share, 0.25f * share, false, download);
        } else if (plan == EChainPlan::DeNoiseIterated) {
            using namespace DeNoiseLumIterHDRows;
            const MP_Params copy = P;
            const float x = P.p[Sharpness][0];
            // Maps the slider's 0 to 1 onto 1 to 200 runs; 0.5 gives 100.
            const int L = (int)(199.0f * P.p[Iterations][0] + 1.0f);
            int n = 1;
            // Drops the runs whose strength has faded to 0.001 or less: a strength of 0.1 needs
            // 133 runs at most. n starts at 1, so even a strength of 0 gets one run, which then
            // carries both the upload and the download.
            for (int l = 1; l <= L; ++l)
                if (x * std::pow(0.9659f, (float)(l - 1)) > 0.001f) n = l;
            const float step = share / (float)(n + 1);
            for (int l = 1; l <= n; ++l) {
                // Starting from the copy keeps the factors below from piling up, since each is
                // computed for run l from the original value, and gives the last run its layer
                // back.
                P = copy;
                rows.slider(Sharpness, x * std::pow(0.9659f, (float)(l - 1)));
                // Quality halves from run to run, 0.8, 0.4, 0.2, much faster than the strength,
                // which loses about 3.4 percent each time.
                rows.slider(Quality, copy.p[Quality][0] * std::pow(0.5f, (float)(l - 1)));
                if (l < n) rows.layer(Layer);
                const float start = base + (float)l * step;
                runKernel(K, B, w, h, P, category, start, step, l == 1 ? upload : false, l == n ? download : false);
                HDRProgressThread::AddMessage(kCategoryChain, start);
            }
        } else if (plan == EChainPlan::OriginalBlend) {
            // Calls the manager directly because runKernel works in place, while this kernel reads
            // the early copy and writes to B.
            OpenCLManager::getInstance()->executeKernel(K, (unsigned)w, (unsigned)h, sourceCopy, B, 6, 6, &P, category,
                                                        progressStart(base), progressRange(share), upload, download);
        } else {
            runKernel(K, B, w, h, P, category, progressStart(base), progressRange(share), upload, download);
        }

        if (op.bCalcBW) {
            // Looks for the stage that ran last in this operator, main kernel before smoothing,
            // and asks about earlier operators only if neither ran.
            const bool bwUpload =
                mainNeeded ? isCPUForced(K) : prePass ? isCPUForced(kLocalContrast) : IsLastKernelCPU((unsigned)i);
            const bool bwDownload = IsNextKernelCPU((unsigned)i);
            clearRows(P);
            // Replaces the range stored in P earlier, which clearRows does not remove. The run
            // itself reports no progress, hence category -1.
            MP_UI_GetMinMaxLuminance(B, &P.lummin, &P.lummax, (float)w, (float)h);
            runKernel(kBWPoint, B, w, h, P, -1, 0.0f, 0.0f, bwUpload, bwDownload);
        }

        // Counts active operators only, unlike i, so the fraction reaches 1 with the last active
        // one.
        ++c;
        if (!preview) HDRProgressThread::AddMessage(kCategoryChain, (float)c / A);
    }
}

// ---- selective painting and the cancel picture ----------------------------------------------------

void CPostProcessing::ProcessSelectivePainter(unsigned short* buffer, QSize size)
{
    const double t0 = MP_UI_GetActualTime();
    int hdrWidth = 0, hdrHeight = 0;
    // The HDR picture is borrowed from the main window and is not freed here.
    unsigned short* hdr = PostProcessingServices::MainWindow().GetActualHDRBuffer(&hdrWidth, &hdrHeight);
    PostProcessingServices::Paint().CalcSPEffects(buffer, size, hdr, hdrWidth, hdrHeight);
    if (outputOn()) printTiming(MP_UI_CalcTimeDifference(t0), "Selective-Paint()");
}

// Mixes the stop picture and a line of text into the buffer. Both are clipped to its edges, so a
// picture smaller than the overlays is allowed.
void CPostProcessing::AddCancelRequestToBuffer(unsigned short* buffer, int width, int height)
{
    if (!buffer || width < 1 || height < 1) return;
    const size_t rowValues = (size_t)width * 3;

    // The stop picture, centred 64 rows above the middle, mixed half and half.
    QImage stop(QStringLiteral(":/images/Stop-256.png"));
    // If the resource cannot be loaded, the text is still drawn.
    if (!stop.isNull()) {
        // Gives 32 bits per pixel, which reading the scan lines as QRgb below depends on.
        stop = stop.convertToFormat(QImage::Format_RGB32);
        // Can be negative: with 200 rows and a stop picture of 256, top is 100 - 64 - 128 = -92,
        // and the first 92 rows are skipped.
        const int top = height / 2 - 64 - stop.height() / 2;
        const int left = width / 2 - stop.width() / 2;
        for (int y = 0; y < stop.height(); ++y) {
            const int by = top + y;
            if (by < 0 || by >= height) continue;
            const QRgb* line = reinterpret_cast<const QRgb*>(stop.constScanLine(y));
            for (int x = 0; x < stop.width(); ++x) {
                const int bx = left + x;
                if (bx < 0 || bx >= width) continue;
                const QRgb px = line[x];
                // Pure black stands for transparent, so the grey background shows around the sign.
                if (qRed(px) == 0 && qGreen(px) == 0 && qBlue(px) == 0) continue;
                unsigned short* out = buffer + (size_t)by * rowValues + (size_t)bx * 3;
                // The factor 256 lifts the 8-bit colour to the 16-bit range before averaging:
                // 11822 and a red of 255 give (11822 + 65280) / 2 = 38551.
                out[0] = (unsigned short)(((unsigned)out[0] + (unsigned)qRed(px) * 256u) / 2u);
                out[1] = (unsigned short)(((unsigned)out[1] + (unsigned)qGreen(px) * 256u) / 2u);
                out[2] = (unsigned short)(((unsigned)out[2] + (unsigned)qBlue(px) * 256u) / 2u);
            }
        }
    }

    // The text below the middle.
    QImage text(width, 100, QImage::Format_RGB32);
    text.fill(QColor(0, 0, 0));
    {
        // The inner block ends the painter before the image's rows are read below.
        QPainter painter(&text);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(28);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawText(text.rect(), Qt::AlignHCenter | Qt::AlignVCenter,
                         QCoreApplication::translate("postprocessing", "Berechnung abgebrochen"));
    }
    // The strip begins 14 rows below the middle and is 100 rows high; in a picture of 200 rows it
    // starts at 114 and loses its last 14 rows.
    const int top = height / 2 + 14;
    for (int y = 0; y < text.height(); ++y) {
        const int by = top + y;
        if (by < 0 || by >= height) continue;
        const QRgb* line = reinterpret_cast<const QRgb*>(text.constScanLine(y));
        unsigned short* row = buffer + (size_t)by * rowValues;
        for (int x = 0; x < width; ++x) {
            const QRgb px = line[x];
            // The mask is needed because RGB32 pixels carry 0xFF in the top byte, so black is not
            // 0 as a whole.
            if ((px & 0x00FFFFFFu) == 0) continue;
            const unsigned v[3] = {(unsigned)qRed(px), (unsigned)qGreen(px), (unsigned)qBlue(px)};
            for (int ch = 0; ch < 3; ++ch) {
                const unsigned old = row[(size_t)x * 3 + ch];
                // Each channel of the white text on black is both coverage and colour, which keeps
                // the smoothed edges soft. Over 11822, a value of 128 gives 22295 and 255 gives
                // 65071. The sums stay below 2^25, well within 32 bits.
                row[(size_t)x * 3 + ch] = (unsigned short)((old * (256u - v[ch]) + v[ch] * 256u * v[ch]) / 256u);
            }
        }
    }
}
