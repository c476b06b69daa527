/*
 * Runs a named kernel after completing its parameter block from the engine's global state.
 * executeKernel fills the block, picks a calculation mode from the memory one run needs, and then
 * goes either to executeKernelFull or to a device run in bands. Both paths fall back to the
 * engine's CPU dispatcher when the device run returns an error. The mode lives in the engine, not
 * in this class, so the order of setting and reading it matters throughout. The block is changed
 * in place and keeps the completed values after the call.
 */
#include "openclmanager.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/MP_calc.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "core/MP_dispatch.h"
#include "core/MP_paramrows.h"

OpenCLManager* OpenCLManager::m_pInstance = nullptr;

namespace {

// The way shown in the timing line. The second is printed only when a band run on a device gave
// the result; a CPU run after failed bands prints the first.
constexpr const char* kWayWhole = "komplett";
constexpr const char* kWayBands = "zerlegt";
constexpr int kPoiFirstSlot = 28;

// Names arrive from preset, project and add-on files: the copy into the fixed
// buffer is bounded, and a name that does not fit (or a null name) becomes
// the empty name, which no table lists.
void CopyKernelName(char (&buffer)[OpenCLManager::kMaxKernelName + 1], const char* name)
{
    buffer[0] = '\0';
    if (!name)
        return;
    // Looks one character past the maximum to tell a full name from one that is too long: 255
    // characters fit with their terminator, 256 leave the buffer empty.
    const std::size_t n = strnlen(name, OpenCLManager::kMaxKernelName + 1);
    if (n > OpenCLManager::kMaxKernelName)
        return;
    std::memcpy(buffer, name, n);
    buffer[n] = '\0';
}

// Guards every use of an index the engine returns for a kernel, so that a kernel without such a
// row never indexes the block.
bool IsParameterRow(int row) { return row >= 0 && row < MP_MAX_PARAMETER; }

// Requests a device mode when the bytes of one run fit below its limit (the
// engine's mode rule may still give a lower mode).
void PreselectDevice(const char* name, unsigned int width, unsigned int height, uint64_t bytes)
{
    // The product is formed in double because two large unsigned sizes could wrap around.
    if ((double)width * (double)height > OpenCLManager::kMaxDevicePixels || MP_UI_checkKernelForcesCPU(name) != 0)
        return;
    // The GPU is tried second, so it wins when both limits suffice. The comparison is strict, so a
    // limit of 0 selects no device even for an empty image.
    if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OCL_CPU) > (double)bytes)
        MP_UI_SetCalcMode(MP_CALCMODE_OCL_CPU);
    if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OCL_GPU) > (double)bytes)
        MP_UI_SetCalcMode(MP_CALCMODE_OCL_GPU);
}

// Must follow PreselectDevice, whose choice it replaces. A force mode of 0 keeps that choice, and
// a kernel bound to the CPU ignores the force.
void ApplyForceMode(const char* name)
{
    const int force = MP_UI_GetCalcForceMode();
    if (force != 0 && MP_UI_checkKernelForcesCPU(name) == 0)
        MP_UI_SetCalcMode(force);
}

// The point of interest as subtractive masks in slots 28 to 31 of the row:
// outside panorama mode four masks around a window of half size d, in
// panorama mode the two horizontal strips left and right of it.
void WritePointOfInterest(MP_Params* params, int row, float x, float y, float size)
{
    // Each mask has half size 1 and its centre r away from the point, so its inner edge lies at
    // distance d. Size 1 gives r = 1.15 and d = 0.15.
    const float r = (1.3f * size + 0.2f) * 0.1f + 1.0f;
    const float d = r - 1.0f;
    if (MP_UI_GetPanoramaMode() == 0) {
        OpenCLManager::SetGeometryToParams(params, row, 31, 2, 1, 1, 1, 1, 1, x - r, y);
        OpenCLManager::SetGeometryToParams(params, row, 30, 2, 1, 1, 1, 1, 1, x + r, y);
    } else {
        // The left strip runs from 0 to x - d, widened by a factor of 1.001. With x = 0.5 and d =
        // 0.15 its centre is 0.175 and its half width about 0.1752; the right strip is centred at
        // 0.825. A side where the window reaches the image edge gets no strip.
        if (x - d > 0.0f)
            OpenCLManager::SetGeometryToParams(params, row, 31, 2, (x - d) * 1.001f * 0.5f, 1, 1, 1, 1,
                                               (x - d) * 0.5f, y);
        if (x + d < 1.0f)
            OpenCLManager::SetGeometryToParams(params, row, 30, 2, (1.0f - (x + d)) * 1.001f * 0.5f, 1, 1, 1, 1,
                                               1.0f - (1.0f - (x + d)) * 0.5f, y);
    }
    OpenCLManager::SetGeometryToParams(params, row, 29, 2, 1, 1, 1, 1, 1, x, y - r);
    OpenCLManager::SetGeometryToParams(params, row, kPoiFirstSlot, 2, 1, 1, 1, 1, 1, x, y + r);
}

// The number of the highest used slot of the geometry row (gaps included);
// a not-a-number kind counts as used.
int HighestUsedGeometrySlot(const MP_Params* params, int row)
{
    int needed = 0;
    // The test is written as a negated equality so that not-a-number passes it. Kinds in slots 0
    // and 3 alone give 4, because the slots between them have to be counted too.
    for (int s = 0; s < MP_MAX_GEOMETRYSETS; ++s)
        if (!(params->p[row][8 * s] == 0.0f))
            needed = s + 1;
    return needed;
}

// The effective kernel size: radius × unit multiplier, truncated, at least 1.
int EffectiveKernelSize(int radius, const MP_Params* params)
{
    // Radius 5 at multiplier 0.5 gives 2; radius 1 at 0.5 truncates to 0 and is raised to 1.
    const int e = (int)((float)radius * params->unit_kernel_multiplier);
    return e < 1 ? 1 : e;
}

}  // namespace

// Creates no OpenCL object: all handles start null, and the two indices start on different entries
// of the buffer pair.
OpenCLManager::OpenCLManager()
    : m_iLastError(0),
      m_pCpuContext(nullptr),
      m_pCpuQueue(nullptr),
      m_pCpuProgram(nullptr),
      m_pGpuContext(nullptr),
      m_pGpuQueue(nullptr),
      m_pGpuProgram(nullptr),
      m_pDeviceBuffer{nullptr, nullptr},
      m_uiInputIndex(0),
      m_uiOutputIndex(1),
      m_uiDeviceBufferShape{{0, 0, 0}, {0, 0, 0}}
{
}

OpenCLManager* OpenCLManager::getInstance()
{
    if (!m_pInstance)
        m_pInstance = new OpenCLManager();
    return m_pInstance;
}

OpenCLManager* OpenCLManager::getInstancePtr() { return m_pInstance; }

// Clearing the pointer lets a later getInstance() build a new instance; pointers handed out
// earlier become invalid.
void OpenCLManager::destroy()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

const char* OpenCLManager::CalcModeLabel(int mode)
{
    // The position in this list is the mode's number, so the order must match the MP_CALCMODE
    // values.
    static const char* const kLabels[] = {"none", "CPU", "OCL_CPU", "OCL_GPU"};
    return (mode >= 0 && mode <= 3) ? kLabels[mode] : kLabels[0];
}

float OpenCLManager::getKernelMultiplier(const char*) { return MP_UI_GetCalculationQuality(); }

void OpenCLManager::SetGeometryToParams(MP_Params* params, int row, int slot, float kind, float halfWidth,
                                        float halfHeight, float edge, float shape, float opacity, float centreX,
                                        float centreY)
{
    if (params)
        MP_ParamRowWriter(*params).shape(row, slot, kind, halfWidth, halfHeight, edge, shape, opacity, centreX,
                                         centreY);
}

void OpenCLManager::setKernelSuperquadricTable(int radius, MP_Params* params)
{
    if (params)
        MP_setKernelSuperquadricTable(radius, params);
}

int OpenCLManager::executeKernel(const char* kernelName, unsigned int width, unsigned int height, float* source,
                                 float* destination, unsigned int sourceBytesPerPixel,
                                 unsigned int destinationBytesPerPixel, MP_Params* params, int progressCategory,
                                 float progressStart, float progressRange, bool uploadSource, bool downloadResult)
{
    // Static, so all calls share it and two runs must not overlap. executeKernelFull receives a
    // pointer into this buffer and copies it into one of its own.
    static char localkernelname[kMaxKernelName + 1];

    // Leaves before the block is touched. The caller gets the same 0 as after a finished run and
    // has to ask the engine if it needs to know about a cancel.
    if (MP_UI_GetIsCalculatingCancelRequest() == 1)
        return 0;
    MP_UI_SetTime();
    CopyKernelName(localkernelname, kernelName);
    const char* name = localkernelname;

    // Without a parameter block nothing can be completed; the dispatcher
    // refuses the run.
    if (!params)
        return MP_UI_executeKernel(name, width, height, reinterpret_cast<unsigned short*>(source),
                                   reinterpret_cast<unsigned short*>(destination), sourceBytesPerPixel,
                                   destinationBytesPerPixel, params, progressCategory, progressStart,
                                   progressRange);

    if (MP_UI_isKernelExecutionNeeded(name, params) == 0)
        return 0;

    // Reset first, so that a block reused from an earlier kernel does not carry that kernel's
    // count into one without a geometry row.
    params->geometry_needed = 0;
    const int g = MP_UI_getKernelGeometryIndex(name);
    if (IsParameterRow(g)) {
        int active = 0;
        float x = 0.0f, y = 0.0f, size = 0.0f;
        MP_UI_GetPOIData(&active, &x, &y, &size);
        if (MP_UI_GetPOIAllowMode() == 1 && active == 1)
            WritePointOfInterest(params, g, x, y, size);
        // Counted only after the point of interest is written, so that its masks in the high slots
        // are included.
        params->geometry_needed = HighestUsedGeometrySlot(params, g);
    }

    const int s = MP_UI_getKernelSplineIndex(name);
    if (IsParameterRow(s)) {
        // The row holds six pairs side by side, while the call takes the six first members and
        // then the six second ones, hence the even indices before the odd ones.
        const float* c = params->p[s];
        MP_cubicSplineCoefficients(params, c[0], c[2], c[4], c[6], c[8], c[10], c[1], c[3], c[5], c[7], c[9],
                                   c[11]);
    }

    params->panoramamode = MP_UI_GetPanoramaMode();
    params->tmedgeprotectexp = MP_UI_GetTMEdgeProtectExponent();
    params->tmedgeprotectmul = MP_UI_GetTMEdgeProtectExponentSlider();
    params->width = (int32_t)width;
    params->height = (int32_t)height;
    params->y_offset = 0;

    int k = MP_UI_getKernelSize(name, params);
    if (k < 1)
        k = 1;

    // Starts from the CPU, so that a device is used only if one of the next two steps asks for it.
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const uint64_t pixelBytes = (uint64_t)sourceBytesPerPixel + (uint64_t)destinationBytesPerPixel;
    // Estimates one stripe, not the whole image: the kernel size on both sides plus 500 rows. With
    // k = 20, a width of 4000 and 6 + 6 bytes a pixel, that is 540 rows or 25,920,000 bytes.
    PreselectDevice(name, width, height, pixelBytes * (uint64_t)width * (uint64_t)(2 * k + 500));
    ApplyForceMode(name);

    params->unit_kernel_multiplier = getKernelMultiplier(name);
    params->anim_count = MP_UI_GetAnimCount();
    const float loopstepMultiplier = MP_UI_getSpecificKernelMultiplier(name) * MP_UI_GetKernelSampleRate() * 17.5f;
    params->gpu_loopstep_mulitplier = loopstepMultiplier;
    params->cpu_loopstep_mulitplier = loopstepMultiplier;

    // The size after the quality setting, used for the table and the band limit. k = 20 at quality
    // 0.5 gives e = 10 and a limit of 510, so an image of 509 rows is run whole without looking at
    // memory.
    int e = (int)((float)k * params->unit_kernel_multiplier);
    unsigned int bandLimit;
    if (e < 1) {
        e = 1;
        bandLimit = 501;
    } else {
        bandLimit = (unsigned int)e + 500;
    }
    setKernelSuperquadricTable(e, params);

    const uint64_t wholeBytes = (uint64_t)height * (uint64_t)width * pixelBytes;
    // Bands are left for images that are tall enough, whose kernel can work on a part, and that do
    // not fit the chosen mode's limit as a whole.
    const bool whole = height < bandLimit || MP_UI_checkKernelNeedFullSize(name) == 1 ||
                       MP_UI_GetMaxMemAllocSize(MP_UI_GetCalcMode()) > (double)wholeBytes;

    int result;
    const char* way = kWayWhole;
    if (whole) {
        // Chooses the mode again, this time by the size of the whole image, so the mode picked
        // above for a stripe may not be the one that runs.
        result = executeKernelFull(name, width, height, source, destination, sourceBytesPerPixel,
                                   destinationBytesPerPixel, params, progressCategory, progressStart, progressRange,
                                   uploadSource, downloadResult);
    } else {
        const int mode = MP_UI_GetCalcMode();
        int r = 0;
        if (mode == MP_CALCMODE_OCL_CPU || mode == MP_CALCMODE_OCL_GPU)
            r = executeKernelDeviceBands(name, width, height, source, destination, sourceBytesPerPixel,
                                         destinationBytesPerPixel, params, e, progressStart, progressRange,
                                         progressCategory);
        // The mode is read again here: in CPU mode no bands were tried and r is still 0, so r
        // alone could not show that the kernel has yet to run.
        if (MP_UI_GetCalcMode() == MP_CALCMODE_CPU || r != 0) {
            MP_UI_SetCalcMode(MP_CALCMODE_CPU);
            params->unit_kernel_multiplier = getKernelMultiplier(name);
            // The multiplier and kernel size are fetched anew after the switch to the CPU, and the
            // table must match them.
            setKernelSuperquadricTable(EffectiveKernelSize(MP_UI_getKernelSize(name, params), params), params);
            result = MP_UI_executeKernel(name, width, height, reinterpret_cast<unsigned short*>(source),
                                         reinterpret_cast<unsigned short*>(destination), sourceBytesPerPixel,
                                         destinationBytesPerPixel, params, progressCategory, progressStart,
                                         progressRange);
        } else {
            result = r;
            way = kWayBands;
        }
    }

    if (MP_UI_GetShowExexcuteKernelOutput() != 0) {
        // Printed after the run, so a kernel that fell back from a device shows the CPU label and
        // the result of the CPU run.
        std::printf("%11.4f ms %s/%s/%s(%d,%d),Err:%d\n", MP_UI_GetTimeDifference(), name,
                    CalcModeLabel(MP_UI_GetCalcMode()), way, e, MP_KERNELSTRIPE_HEIGHT, result);
        std::fflush(stdout);
    }
    return result;
}

int OpenCLManager::executeKernelFull(const char* kernelName, unsigned int width, unsigned int height,
                                     float* source, float* destination, unsigned int sourceBytesPerPixel,
                                     unsigned int destinationBytesPerPixel, MP_Params* params, int progressCategory,
                                     float progressStart, float progressRange, bool uploadSource,
                                     bool downloadResult)
{
    static char localkernelname[kMaxKernelName + 1];
    CopyKernelName(localkernelname, kernelName);
    const char* name = localkernelname;

    if (!params)
        return MP_UI_executeKernel(name, width, height, reinterpret_cast<unsigned short*>(source),
                                   reinterpret_cast<unsigned short*>(destination), sourceBytesPerPixel,
                                   destinationBytesPerPixel, params, progressCategory, progressStart,
                                   progressRange);

    // The mode is chosen from scratch because this method can also be called directly, without
    // executeKernel before it.
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const uint64_t pixelBytes = (uint64_t)sourceBytesPerPixel + (uint64_t)destinationBytesPerPixel;
    // The whole image counts here: 4000 x 3000 pixels at 6 + 6 bytes need a limit above
    // 144,000,000 bytes.
    PreselectDevice(name, width, height, (uint64_t)height * (uint64_t)width * pixelBytes);
    ApplyForceMode(name);
    params->unit_kernel_multiplier = getKernelMultiplier(name);

    const int mode = MP_UI_GetCalcMode();
    int result = 0;
    if (mode == MP_CALCMODE_OCL_CPU || mode == MP_CALCMODE_OCL_GPU)
        result = executeKernelDeviceFull(name, width, height, source, destination, sourceBytesPerPixel,
                                         destinationBytesPerPixel, params, progressCategory, progressStart,
                                         progressRange, uploadSource, downloadResult);
    // A device error is not returned to the caller: the kernel runs again on the CPU, and that
    // run's result takes its place.
    if (mode == MP_CALCMODE_CPU || result != 0) {
        MP_UI_SetCalcMode(MP_CALCMODE_CPU);
        params->unit_kernel_multiplier = getKernelMultiplier(name);
        setKernelSuperquadricTable(EffectiveKernelSize(MP_UI_getKernelSize(name, params), params), params);
        return MP_UI_executeKernel(name, width, height, reinterpret_cast<unsigned short*>(source),
                                   reinterpret_cast<unsigned short*>(destination), sourceBytesPerPixel,
                                   destinationBytesPerPixel, params, progressCategory, progressStart,
                                   progressRange);
    }
    return result;
}

