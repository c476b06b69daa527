// Which kernels run faster on the CPU than on the prepared OpenCL device: a
// timed comparison on a random test picture sets one force-CPU flag per
// kernel; the flags are kept in "kernel.ini" in the per-user folder and
// measured again after 19 loads.
#include "openclmanager.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "InstallPaths.h"
#include "core/MP_calc.h"
#include "core/MP_catalogue.h"
#include "core/MP_math.h"
#include "core/MP_paramrows.h"
#include "core/MP_settings.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/film/MP_film_rows.h"
#include "effects/geometry/MP_geometry_rows.h"
#include "effects/paint/MP_paint_rows.h"
#include "effects/position/MP_position_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "openclapi.h"

namespace {

constexpr const char* kSeparator = "_____________________________________________________________";
// The count starts at 0 after a measurement, so loads store 1, 2 and so on up to 19; the next one
// computes 20, exceeds this limit and asks for a new measurement.
constexpr unsigned kMaxLoads = 19;
// Edge length in pixels of the square test picture. The buffers of compareKernelSpeeds are sized
// from it, so no step may use a larger side without enlarging them.
constexpr int kTestSide = 1730;

// Ties the name under which a flag is stored to the variable that holds it, so that loading and
// saving walk the same table and cannot disagree about a name.
struct SFlag {
    // Part of the file format: after a key is renamed, the value saved under the old name is no
    // longer found and the flag loads as 0.
    const char* key;
    int* flag;
};
// The flags in the file's order.
const SFlag kFlags[] = {
    {"forceCPU_MP_calcPixelReExposePicture", &forceCPU_MP_calcPixelReExposePicture},
    {"forceCPU_MP_calcPixelSyntheticExposePicture", &forceCPU_MP_calcPixelSyntheticExposePicture},
    {"forceCPU_MP_calcPixelmanualbwpoint", &forceCPU_MP_calcPixelmanualbwpoint},
    {"forceCPU_MP_calcPixelBasicTools", &forceCPU_MP_calcPixelBasicTools},
    {"forceCPU_MP_calcPixelColorTint", &forceCPU_MP_calcPixelColorTint},
    {"forceCPU_MP_calcPixelNegative", &forceCPU_MP_calcPixelNegative},
    {"forceCPU_MP_calcPixelGreyscale", &forceCPU_MP_calcPixelGreyscale},
    {"forceCPU_MP_calcPixelColorSolarize", &forceCPU_MP_calcPixelColorSolarize},
    {"forceCPU_MP_calcPixelGammaColor", &forceCPU_MP_calcPixelGammaColor},
    {"forceCPU_MP_calcPixelColorBalance", &forceCPU_MP_calcPixelColorBalance},
    {"forceCPU_MP_calcPixelColorIntensity", &forceCPU_MP_calcPixelColorIntensity},
    {"forceCPU_MP_calcPixelColorTemperature", &forceCPU_MP_calcPixelColorTemperature},
    {"forceCPU_MP_calcPixelWhitebalance", &forceCPU_MP_calcPixelWhitebalance},
    {"forceCPU_MP_calcPixelGradationLagrange", &forceCPU_MP_calcPixelGradationLagrange},
    {"forceCPU_MP_calcPixelBleachBypass", &forceCPU_MP_calcPixelBleachBypass},
    {"forceCPU_MP_calcPixelUnderWater", &forceCPU_MP_calcPixelUnderWater},
    {"forceCPU_MP_calcPixelDeNoiseMedian", &forceCPU_MP_calcPixelDeNoiseMedian},
    {"forceCPU_MP_calcPixelDeNoiseAverage", &forceCPU_MP_calcPixelDeNoiseAverage},
    {"forceCPU_MP_calcPixelSepia", &forceCPU_MP_calcPixelSepia},
    {"forceCPU_MP_calcPixelPosterize", &forceCPU_MP_calcPixelPosterize},
    {"forceCPU_MP_calcPixelSharpen", &forceCPU_MP_calcPixelSharpen},
    {"forceCPU_MP_calcPixelLocalWhiteBalance", &forceCPU_MP_calcPixelLocalWhiteBalance},
    {"forceCPU_MP_calcPixelLightShadow", &forceCPU_MP_calcPixelLightShadow},
    {"forceCPU_MP_calcPixelColorLightShadow", &forceCPU_MP_calcPixelColorLightShadow},
    {"forceCPU_MP_calcPixelHSL", &forceCPU_MP_calcPixelHSL},
    {"forceCPU_MP_calcPixelVignette", &forceCPU_MP_calcPixelVignette},
    {"forceCPU_MP_calcPixelLensCorrection", &forceCPU_MP_calcPixelLensCorrection},
    {"forceCPU_MP_calcPixelAirbag", &forceCPU_MP_calcPixelAirbag},
    {"forceCPU_MP_calcPixelWaveDistort", &forceCPU_MP_calcPixelWaveDistort},
    {"forceCPU_MP_calcPixelColorPalette", &forceCPU_MP_calcPixelColorPalette},
    {"forceCPU_MP_calcPixelColorSpaceConversion", &forceCPU_MP_calcPixelColorSpaceConversion},
    {"forceCPU_MP_calcPixelDeNoiseHD", &forceCPU_MP_calcPixelDeNoiseHD},
    {"forceCPU_MP_calcPixelDeNoiseLumHD", &forceCPU_MP_calcPixelDeNoiseLumHD},
    {"forceCPU_MP_calcPixelHDSharpen", &forceCPU_MP_calcPixelHDSharpen},
    {"forceCPU_MP_calcPixelHDLumSharpen", &forceCPU_MP_calcPixelHDLumSharpen},
    {"forceCPU_MP_calcPixelHDRaverage", &forceCPU_MP_calcPixelHDRaverage},
    {"forceCPU_MP_calcPixelFastHDRentropy", &forceCPU_MP_calcPixelFastHDRentropy},
    {"forceCPU_MP_calcPixelFastHDRmaxentropy", &forceCPU_MP_calcPixelFastHDRmaxentropy},
    {"forceCPU_MP_calcPixelFastHDRrgrbgb", &forceCPU_MP_calcPixelFastHDRrgrbgb},
    {"forceCPU_MP_calcPixelFastHDRdistance", &forceCPU_MP_calcPixelFastHDRdistance},
    {"forceCPU_MP_calcPixelHDRlumentropy", &forceCPU_MP_calcPixelHDRlumentropy},
    {"forceCPU_MP_calcPixelHDRlumrgb", &forceCPU_MP_calcPixelHDRlumrgb},
    {"forceCPU_MP_calcPixelHDRlinear", &forceCPU_MP_calcPixelHDRlinear},
    {"forceCPU_MP_calcPixelHDRloglinear", &forceCPU_MP_calcPixelHDRloglinear},
    {"forceCPU_MP_calcPixelHDRquadriclinear", &forceCPU_MP_calcPixelHDRquadriclinear},
    {"forceCPU_MP_calcPixelHDRsatlig", &forceCPU_MP_calcPixelHDRsatlig},
    {"forceCPU_MP_calcPixelFastHDRabsdist", &forceCPU_MP_calcPixelFastHDRabsdist},
    {"forceCPU_MP_calcPixelFastHDRrgbabsdist", &forceCPU_MP_calcPixelFastHDRrgbabsdist},
};
// The table has to cover 48 flags. 45 of them are set by a timed step in compareKernelSpeeds, and
// the other three, for log-linear HDR and the two HD sharpening kernels, are assigned there
// without a run of their own. A new flag needs its entry here, a new count, and a place in that
// method.
static_assert(sizeof kFlags / sizeof kFlags[0] == 48);

// Parameter-block edits of the comparison.
constexpr float kDiagonal[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
// These four helpers write straight into the caller's block and leave no state behind. They return
// nothing, which lets the steps below chain them with the comma operator; that runs them from left
// to right, so a later write to the same row wins.
void first(MP_Params& p, int row, float v) { MP_ParamRowWriter(p).slider(row, v); }
// Hands over a straight line from 0 to 1 in steps of 0.2, so a step that needs a curve gets a
// complete one without spelling out its points.
void curve(MP_Params& p, int row) { MP_ParamRowWriter(p).curve(row, kDiagonal); }
void layer(MP_Params& p, int row) { MP_ParamRowWriter(p).layer(row); }
void clearRow(MP_Params& p, int row) { MP_ParamRowWriter(p).clear(row); }

// Whether the prepared device program holds a kernel of this name. Without
// any device program the question does not arise (false).
bool deviceLacksKernel(OpenCLManager* m, const char* name)
{
    // The GPU program takes precedence; the other one is consulted only when there is no GPU
    // program.
    cl_program program = m->m_pGpuProgram ? m->m_pGpuProgram : m->m_pCpuProgram;
    if (!program)
        return false;
    const SOpenCLApi& cl = OpenCLApi::Get();
    // The probe is a trial creation: OpenCL reports an unknown kernel name through the error code
    // and a null handle, and either sign is taken as missing. The kernel is created only to learn
    // this, so it is released at once and nothing of it outlives the call.
    cl_int err = CL_SUCCESS;
    cl_kernel k = cl.CreateKernel(program, name, &err);
    if (k)
        cl.ReleaseKernel(k);
    return err != CL_SUCCESS || !k;
}

}  // namespace

// Loading and saving both take the path from here, so they stay on the same file.
QString OpenCLManager::KernelSpeedFile() { return InstallPaths::userDir() + QStringLiteral("/kernel.ini"); }

// Turns a time ratio, CPU time plus copy time over device time, into the decision: true means the
// CPU is to be used. With 95 against 100 the ratio is 0.95 and the CPU wins; with 99 against 100
// it is 0.99 and the device keeps the kernel although the CPU was slightly faster.
bool OpenCLManager::RatioForcesCPU(double ratio)
{
    // Two zero times with no copy time give 0/0, which is NaN. Every ordered comparison with NaN
    // is false, so the negated test below would turn it into a vote for the CPU; this check makes
    // an undecidable measurement leave the kernel on the device.
    if (std::isnan(ratio))
        return false;
    // The limit is the float value widened to double, slightly above 0.98, so a double ratio of
    // exactly 0.98 still goes to the CPU. A device time of zero with a positive CPU time gives
    // infinity, which passes the limit and selects the device.
    return !(ratio >= (double)0.98f);
}

// Returns true only when all flags have been taken from the file. On false the flags keep the
// values they had, and the caller needs compareKernelSpeeds to get new ones, followed by
// kernelSpeedToSettings to keep them.
bool OpenCLManager::kernelSpeedFromSettings()
{
    const QString path = KernelSpeedFile();
    // QSettings would open a missing file without complaint and hand out defaults. Without this
    // check every flag would become 0 and a file with a load count of 1 would be written, as if a
    // measurement had taken place.
    if (!QFile::exists(path))
        return false;
    QSettings file(path, QSettings::IniFormat);
    forceCPU_MP_loaded = (int)(file.value(QStringLiteral("forceCPU_MP_loaded")).toUInt() + 1);
    // The comparison is unsigned so that a huge stored number, which turns negative as an int,
    // also counts as expired. Only the member goes back to 0 here; the file still says 19 until
    // kernelSpeedToSettings overwrites it, so if no save follows, the next load asks for a
    // measurement again.
    if ((unsigned)forceCPU_MP_loaded > kMaxLoads) {
        forceCPU_MP_loaded = 0;
        return false;
    }
    // This load is recorded in the file as well, since the count has to grow from one program
    // start to the next.
    file.setValue(QStringLiteral("forceCPU_MP_loaded"), (unsigned)forceCPU_MP_loaded);
    // A missing or unreadable entry converts to 0, which means not forced to the CPU.
    for (const SFlag& f : kFlags)
        *f.flag = (int)file.value(QLatin1String(f.key)).toUInt();
    file.sync();
    return true;
}

// Saves the load count together with the flags. After an expired load the count is 0, so a fresh
// measurement begins its full run of loads; after compareKernelSpeeds alone nothing is on disk
// yet.
void OpenCLManager::kernelSpeedToSettings()
{
    QDir().mkpath(InstallPaths::userDir());
    QSettings file(KernelSpeedFile(), QSettings::IniFormat);
    file.setValue(QStringLiteral("forceCPU_MP_loaded"), (unsigned)forceCPU_MP_loaded);
    for (const SFlag& f : kFlags)
        file.setValue(QLatin1String(f.key), (unsigned)*f.flag);
    // setValue only changes the copy in memory. The write is forced here because an error in it
    // shows up in status() only after the sync. A failure is reported and otherwise ignored: the
    // flags in memory stay in effect for this session.
    file.sync();
    if (file.status() != QSettings::NoError) {
        std::printf("ERROR kernel.ini: cannot write %s\n", KernelSpeedFile().toUtf8().constData());
        std::fflush(stdout);
    }
}

// Runs one kernel twice on the same picture and parameters, first forced to the CPU and then
// without the force, and returns true if the CPU should keep it. It does not touch the kernel's
// flag; the caller stores the result. Both buffers must hold width times height pixels at their
// given bytes per pixel, and the destination is overwritten.
bool OpenCLManager::checkKernelSpeed(const char* kernelName, int width, int height, float* source,
                                     float* destination, int sourceBytesPerPixel, int destinationBytesPerPixel,
                                     MP_Params* params, bool uploadSource, bool downloadResult, double copyTime)
{
    // A kernel the device program lacks would only time its CPU fallback
    // against the CPU: it stays on the CPU without a measurement.
    if (deviceLacksKernel(this, kernelName)) {
        std::printf("%s --> CPU: not in the device program\n", kernelName ? kernelName : "");
        std::fflush(stdout);
        return true;
    }
    // The output of the single runs is switched off for the measurement and on again at the end.
    // The early return above comes before any of these switches, so it has nothing to restore.
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    executeKernel(kernelName, (unsigned)width, (unsigned)height, source, destination,
                  (unsigned)sourceBytesPerPixel, (unsigned)destinationBytesPerPixel, params, -1, 0.0f, 0.0f,
                  uploadSource, downloadResult);
    // The timer has to be read before the next executeKernel, or this run's time is lost.
    const double tCpu = MP_UI_GetTimeDifference();
    // Lifts the force before the second run. Without it both times would come from the CPU and the
    // ratio would say nothing about the device.
    MP_UI_SetCalcForceMode(0);
    executeKernel(kernelName, (unsigned)width, (unsigned)height, source, destination,
                  (unsigned)sourceBytesPerPixel, (unsigned)destinationBytesPerPixel, params, -1, 0.0f, 0.0f,
                  uploadSource, downloadResult);
    const double tDev = MP_UI_GetTimeDifference();
    // The copy time is charged to the CPU side. With 40 for the CPU, 10 for the copy and 50 for
    // the device the ratio is 1.0 and the device keeps the kernel; without the copy it would be
    // 0.8 and the CPU would win. The caller passes 0 when the device run does its own transfers
    // and its time already contains them.
    const double ratio = (tCpu + copyTime) / tDev;
    const bool cpu = RatioForcesCPU(ratio);
    if (cpu)
        std::printf("%s --> CPU: %g vs GPU: %g\n", kernelName, tCpu, tDev);
    else
        std::printf("%s --> GPU: %g vs CPU: %g\n", kernelName, tDev, tCpu);
    std::fflush(stdout);
    MP_UI_SetShowExexcuteKernelOutput(1);
    return cpu;
}

// Sets the flags in memory only; it neither writes the file nor changes the load count. It first
// determines the copy time and then goes through a list of steps that share one picture and one
// parameter block. If the test buffers cannot be allocated it returns early and leaves all flags
// as they were.
void OpenCLManager::compareKernelSpeeds()
{
    std::printf("%s\nChecking kernel specific execution speeds\n", kSeparator);
    std::fflush(stdout);
    // Three 16-bit channels make 6 bytes per pixel: 1730 * 1730 * 6 = 17,957,400 bytes, or
    // 8,978,700 values. The destination is given the same size, which also covers the HDR steps
    // with their 2 bytes per pixel.
    const size_t bytes = (size_t)kTestSide * kTestSide * 6;
    auto* src = static_cast<unsigned short*>(std::malloc(bytes));
    auto* dst = static_cast<unsigned short*>(std::malloc(bytes));
    if (!src || !dst) {
        // One of the two may have been allocated; free accepts the null pointer of the other.
        std::free(src);
        std::free(dst);
        return;
    }
    // The values lie between 0 and 32766, about the lower half of the 16-bit range.
    for (size_t i = 0; i < bytes / 2; ++i)
        src[i] = (unsigned short)(std::rand() % 32767);
    // Only the pointer type changes, to match the parameters of executeKernel. The data stay
    // 16-bit values, which is why each call also passes the bytes per pixel.
    float* s = reinterpret_cast<float*>(src);
    float* d = reinterpret_cast<float*>(dst);

    MP_Params p;
    // Rows that no step has written yet hold zeros rather than stack contents. This happens once
    // only; afterwards the block carries its values from step to step.
    std::memset(&p, 0, sizeof p);
    MP_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.lummin = 0.1f;
    p.lummax = 0.9f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = MP_UI_GetKernelExponent();
    p.loopstep = MP_UI_GetLoopstep();

    // The copy time: the same run with and without the transfers.
    std::printf("Calulating GPU buffer copy time ...\n");
    clearRow(p, NegativeRows::Shapes);
    // The time of this run is not read, so a cost that arises only on the first call stays out of
    // the measured ones. It still runs in whatever calculation mode was set before; the mode is
    // reset just after it.
    executeKernel("MP_calcPixelNegative", kTestSide, kTestSide, s, d, 6, 6, &p, -1, 0.0f, 0.0f, true, true);
    MP_UI_SetCalcForceMode(0);
    clearRow(p, NegativeRows::Shapes);
    executeKernel("MP_calcPixelNegative", kTestSide, kTestSide, s, d, 6, 6, &p, -1, 0.0f, 0.0f, true, true);
    const double tWith = MP_UI_GetTimeDifference();
    clearRow(p, NegativeRows::Shapes);
    // Uploads but does not download, and its time is not read. It puts the picture on the device
    // for the next run, which transfers nothing and would otherwise have no input there.
    executeKernel("MP_calcPixelNegative", kTestSide, kTestSide, s, d, 6, 6, &p, -1, 0.0f, 0.0f, true, false);
    clearRow(p, NegativeRows::Shapes);
    executeKernel("MP_calcPixelNegative", kTestSide, kTestSide, s, d, 6, 6, &p, -1, 0.0f, 0.0f, false, false);
    const double tWithout = MP_UI_GetTimeDifference();
    // Covers upload and download together: 12 with transfers and 8 without them give a copy time
    // of 4.
    const double copy = tWith - tWithout;
    std::printf("Time with Buffercopy: %g\nTime without Buffercopy: %g\nTime Buffercopy: %g\n", tWith, tWithout,
                copy);
    std::fflush(stdout);

    struct SStep {
        const char* kernel;
        // Receives the result and also serves as the step's identity: the loop compares this
        // pointer to find the steps whose result affects another flag.
        int* flag;
        // A std::function rather than a plain function pointer, because some of the HDR edits
        // capture another lambda.
        std::function<void(MP_Params&)> edit;
        // Selects how the step is called: with transfers and a 2-byte destination pixel, or
        // without transfers and with the copy time added.
        bool hdr;
        // Edge length of the square part that is processed; it must not exceed kTestSide, for
        // which the buffers were allocated.
        int side;
    };
    auto hdrBase = [](MP_Params& q) {
        using namespace HDRWeightRows;
        first(q, Denoise, 0.5f), first(q, NightDay, 0.5f), first(q, Exposure, 0.5f);
    };
    auto hdrLum = [hdrBase](MP_Params& q) {
        using namespace HDRWeightRows;
        first(q, Radius, 0.0f), first(q, HaloAdjustment, 0.5f);
        hdrBase(q);
    };
    // The median, average and sharpening kernels share one row layout.
    auto denoise = [](MP_Params& q) {
        using namespace SharpenRows;
        // The lambda writes through the sharpening row numbers whichever of the three kernels it
        // prepares. If one layout moved its mask, layer or shapes row, the edit would silently
        // fill the wrong row; this stops the build instead.
        static_assert(int(DeNoiseMedianRows::Mask) == Mask && int(DeNoiseAverageRows::Mask) == Mask &&
                      int(DeNoiseMedianRows::Layer) == Layer && int(DeNoiseAverageRows::Layer) == Layer &&
                      int(DeNoiseMedianRows::Shapes) == Shapes && int(DeNoiseAverageRows::Shapes) == Shapes);
        first(q, Strength, 0.5f);
        curve(q, Mask);
        layer(q, Layer);
        clearRow(q, Shapes);
    };
    // The order is part of the measurement. An edit writes only its own rows into the shared
    // block, and some steps run on values that earlier ones left there, so moving, removing or
    // inserting a step can change what later ones are timed with.
    const SStep steps[] = {
        {"MP_calcPixelReExposePicture", &forceCPU_MP_calcPixelReExposePicture,
         [](MP_Params& q) {
             using namespace ReExposePictureRows;
             first(q, From, 0.5f), first(q, To, 0.5f);
         },
         false, kTestSide},
        {"MP_calcPixelSyntheticExposePicture", &forceCPU_MP_calcPixelSyntheticExposePicture,
         [](MP_Params& q) {
             using namespace SyntheticExposePictureRows;
             first(q, Exposure, 0.4f);
         },
         false, kTestSide},
        {"MP_calcPixelmanualbwpoint", &forceCPU_MP_calcPixelmanualbwpoint,
         [](MP_Params& q) {
             using namespace ManualbwpointRows;
             first(q, BlackPoint, 0.1f), first(q, WhitePoint, 0.9f), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelBasicTools", &forceCPU_MP_calcPixelBasicTools,
         [](MP_Params& q) {
             using namespace BasicToolsRows;
             first(q, Brightness, 0.4f), first(q, Contrast, 0.5f), first(q, GammaCorrection, 0.6f);
             curve(q, Mask), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelColorTint", &forceCPU_MP_calcPixelColorTint,
         [](MP_Params& q) {
             using namespace ColorTintRows;
             first(q, Bleaching, 0.5f), curve(q, Mask), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelNegative", &forceCPU_MP_calcPixelNegative,
         [](MP_Params& q) {
             using namespace NegativeRows;
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelGreyscale", &forceCPU_MP_calcPixelGreyscale,
         [](MP_Params& q) {
             using namespace GreyscaleRows;
             // Relies on all rows before Layer being sliders. A row of another kind placed in
             // front of it would be filled as a slider too.
             for (int r = 0; r < Layer; ++r) first(q, r, 0.5f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelColorSolarize", &forceCPU_MP_calcPixelColorSolarize,
         [](MP_Params& q) {
             using namespace ColorSolarizeRows;
             first(q, Strength, 0.25f), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelGammaColor", &forceCPU_MP_calcPixelGammaColor,
         [](MP_Params& q) {
             using namespace GammaColorRows;
             for (int r = 0; r < Layer; ++r) first(q, r, 0.5f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelColorIntensity", &forceCPU_MP_calcPixelColorIntensity,
         [](MP_Params& q) {
             using namespace ColorIntensityRows;
             first(q, Strength, 0.4f), curve(q, Mask), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelColorTemperature", &forceCPU_MP_calcPixelColorTemperature,
         [](MP_Params& q) {
             using namespace ColorTemperatureRows;
             first(q, Temperature, 0.5f), curve(q, Mask), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelColorBalance", &forceCPU_MP_calcPixelColorBalance,
         [](MP_Params& q) {
             using namespace ColorBalanceRows;
             first(q, CyanRed, 0.4f);
             first(q, MagentaGreen, 0.3f);
             first(q, YellowBlue, 0.6f);
             layer(q, Layer);
             clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelWhitebalance", &forceCPU_MP_calcPixelWhitebalance,
         [](MP_Params& q) {
             using namespace WhitebalanceRows;
             MP_ParamRowWriter(q).colour(Colour, 0.3f, 0.5f, 0.7f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelGradationLagrange", &forceCPU_MP_calcPixelGradationLagrange,
         [](MP_Params& q) {
             using namespace GradationLagrangeRows;
             // The diagonal with its second point moved to (0.3, 0.2).
             static constexpr float kBent[12] = {0.0f, 0.0f, 0.3f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};
             // The array holds x and y in turn, six points in twelve numbers, whereas curve()
             // passes six single values. At 0.3 the curve gives 0.2, so the kernel is timed with a
             // bent curve.
             MP_ParamRowWriter(q).spline(ToneCurve, kBent);
             first(q, Layer, 100.0f);
         },
         false, kTestSide},
        {"MP_calcPixelUnderWater", &forceCPU_MP_calcPixelUnderWater,
         [](MP_Params& q) {
             using namespace UnderWaterRows;
             first(q, WaterDepth, 0.5f), first(q, Layer, 100.0f), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelDeNoiseMedian", &forceCPU_MP_calcPixelDeNoiseMedian, denoise, false, kTestSide},
        {"MP_calcPixelDeNoiseAverage", &forceCPU_MP_calcPixelDeNoiseAverage, denoise, false, kTestSide},
        {"MP_calcPixelSepia", &forceCPU_MP_calcPixelSepia,
         [](MP_Params& q) {
             using namespace SepiaRows;
             curve(q, Mask);
             // The place on the colour field in the middle and red at half;
             // green and blue keep what the steps before left there.
             MP_ParamRowWriter(q).values(Hue, {0.5f, 0.5f, 0.5f});
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelPosterize", &forceCPU_MP_calcPixelPosterize,
         [](MP_Params& q) {
             using namespace PosterizeRows;
             first(q, Levels, 0.5f), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelSharpen", &forceCPU_MP_calcPixelSharpen, denoise, false, kTestSide},
        {"MP_calcPixelLocalWhitebalance", &forceCPU_MP_calcPixelLocalWhiteBalance,
         [](MP_Params& q) {
             using namespace LocalWhitebalanceRows;
             first(q, Radius, 0.01f), first(q, Strength, 0.5f), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelLightShadow", &forceCPU_MP_calcPixelLightShadow,
         [](MP_Params& q) {
             using namespace LightShadowRows;
             first(q, ClipHighlights, 0.4f);
             first(q, ClipShadows, 0.6f);
             first(q, AdjustHighlights, 0.4f);
             first(q, AdjustShadows, 0.6f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelColorLightShadow", &forceCPU_MP_calcPixelColorLightShadow,
         [](MP_Params& q) {
             using namespace ColorLightShadowRows;
             first(q, TintHighlights, 0.4f), first(q, TintShadows, 0.6f), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelHSL", &forceCPU_MP_calcPixelHSL,
         [](MP_Params& q) {
             using namespace HSLRows;
             first(q, Hue, 0.4f), first(q, Saturation, 0.6f), first(q, Exposure, 0.7f);
             curve(q, Mask), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelVignette", &forceCPU_MP_calcPixelVignette,
         [](MP_Params& q) {
             using namespace VignetteRows;
             for (int r = 0; r < Position; ++r) first(q, r, 0.5f);
             MP_ParamRowWriter(q).position(Position, 0.5f, 0.5f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelLensCorrection", &forceCPU_MP_calcPixelLensCorrection,
         [](MP_Params& q) {
             using namespace LensCorrectionRows;
             first(q, Strength, 0.5f);
             MP_ParamRowWriter(q).position(Position, 0.5f, 0.5f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelAirbag", &forceCPU_MP_calcPixelAirbag,
         [](MP_Params& q) {
             using namespace AirbagRows;
             first(q, Distortion, 0.5f), first(q, Zoom, 0.5f);
             MP_ParamRowWriter(q).position(Position, 0.5f, 0.5f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelWaveDistort", &forceCPU_MP_calcPixelWaveDistort,
         [](MP_Params& q) {
             using namespace WaveDistortRows;
             // The loop stops before WaveReflection because that row takes a curve, not a slider
             // value.
             for (int r = 0; r < WaveReflection; ++r) first(q, r, 0.5f);
             curve(q, WaveReflection), layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelColorPalette", &forceCPU_MP_calcPixelColorPalette,
         [](MP_Params& q) {
             using namespace ColorPaletteRows;
             first(q, Red, 0.4f);
             // Counts on the colour rows from Orange up to Layer following one another without a
             // gap; Red is set separately to a different value.
             for (int r = Orange; r < Layer; ++r) first(q, r, 0.5f);
             layer(q, Layer), clearRow(q, Shapes);
         },
         false, kTestSide},
        {"MP_calcPixelBleachBypass", &forceCPU_MP_calcPixelBleachBypass,
         [](MP_Params& q) {
             using namespace BleachBypassRows;
             first(q, Strength, 0.25f);
             first(q, Desaturation, 0.5f);
             curve(q, Mask);
             layer(q, Layer);
             clearRow(q, Shapes);
         },
         false,
         kTestSide},
        {"MP_calcPixelColorSpaceConversion", &forceCPU_MP_calcPixelColorSpaceConversion,
         [](MP_Params& q) {
             // Fills the combined pre-pass's noise reduction row, which the
             // conversion does not read: it runs with the matrices the steps
             // before left in its rows (ToXYZ, FromXYZ), as it has always been
             // timed.
             MP_ParamRowWriter(q).values(CombinedPrePassRows::Denoise,
                                         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
         },
         false, kTestSide},
        {"MP_calcPixelHDRaverage", &forceCPU_MP_calcPixelHDRaverage,
         [](MP_Params& q) { first(q, HDRWeightRows::Denoise, 0.1f); }, true, kTestSide},
        {"MP_calcPixelFastHDRentropy", &forceCPU_MP_calcPixelFastHDRentropy, hdrBase, true, kTestSide},
        {"MP_calcPixelFastHDRmaxentropy", &forceCPU_MP_calcPixelFastHDRmaxentropy, hdrBase, true, kTestSide},
        {"MP_calcPixelFastHDRrgrbgb", &forceCPU_MP_calcPixelFastHDRrgrbgb,
         [hdrBase](MP_Params& q) { first(q, HDRWeightRows::HaloAdjustment, 0.5f), hdrBase(q); }, true, kTestSide},
        {"MP_calcPixelFastHDRdistance", &forceCPU_MP_calcPixelFastHDRdistance,
         [hdrBase](MP_Params& q) { first(q, HDRWeightRows::HaloAdjustment, 0.5f), hdrBase(q); }, true, kTestSide},
        {"MP_calcPixelHDRlumentropy", &forceCPU_MP_calcPixelHDRlumentropy, hdrLum, true, kTestSide},
        {"MP_calcPixelHDRlumrgb", &forceCPU_MP_calcPixelHDRlumrgb, hdrLum, true, kTestSide},
        {"MP_calcPixelHDRlinear", &forceCPU_MP_calcPixelHDRlinear, hdrLum, true, kTestSide},
        {"MP_calcPixelHDRquadriclinear", &forceCPU_MP_calcPixelHDRquadriclinear, hdrLum, true, kTestSide},
        {"MP_calcPixelHDRsatlig", &forceCPU_MP_calcPixelHDRsatlig, hdrLum, true, kTestSide},
        {"MP_calcPixelFastHDRabsdist", &forceCPU_MP_calcPixelFastHDRabsdist, hdrBase, true, kTestSide},
        {"MP_calcPixelFastHDRrgbabsdist", &forceCPU_MP_calcPixelFastHDRrgbabsdist, hdrBase, true, kTestSide},
        {"MP_calcPixelDeNoiseHD", &forceCPU_MP_calcPixelDeNoiseHD,
         [](MP_Params& q) {
             using namespace DeNoiseHDRows;
             // The next step has an empty edit and is timed with exactly these values, so the two
             // must stay together. Both use 500 * 500 = 250,000 pixels, about a twelfth of the
             // full test picture.
             first(q, Sharpness, 0.5f), first(q, Quality, 0.445f), curve(q, Mask), layer(q, Layer), clearRow(q, Shapes);
         },
         false, 500},
        {"MP_calcPixelDeNoiseLumHD", &forceCPU_MP_calcPixelDeNoiseLumHD, [](MP_Params&) {}, false, 500},
    };
    for (const SStep& step : steps) {
        // Must come before the check, which hands the same block to both of its runs.
        step.edit(p);
        // The HDR kernels are timed with upload and download, so the device time already includes
        // the copying and 0.0 is passed for it. The others run without transfers and get the
        // measured copy time instead.
        if (step.hdr)
            *step.flag = checkKernelSpeed(step.kernel, step.side, step.side, s, d, 6, 2, &p, true, true, 0.0) ? 1 : 0;
        else
            *step.flag = checkKernelSpeed(step.kernel, step.side, step.side, s, d, 6, 6, &p, false, false, copy) ? 1 : 0;
        // The log-linear kernel has no step of its own and is left to the device, whatever the
        // linear one scored.
        if (step.flag == &forceCPU_MP_calcPixelHDRlinear)
            forceCPU_MP_calcPixelHDRloglinear = 0;
        // The HD sharpening kernel is not timed either; it takes over the result just found for
        // the HD noise reduction.
        if (step.flag == &forceCPU_MP_calcPixelDeNoiseHD)
            forceCPU_MP_calcPixelHDSharpen = forceCPU_MP_calcPixelDeNoiseHD;
    }
    forceCPU_MP_calcPixelHDLumSharpen = forceCPU_MP_calcPixelDeNoiseHD;

    std::free(src);
    std::free(dst);
    // A kept whole-image result of the last runs is of no further use.
    releaseDeviceBuffers();
    // Leaves the mode unforced and the output switched on, the same state in which
    // checkKernelSpeed ends after a measurement.
    MP_UI_SetCalcForceMode(0);
    MP_UI_SetShowExexcuteKernelOutput(1);
}
