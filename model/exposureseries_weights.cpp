// Numbers measured on the exposures of a series: the global weight of every
// exposure by one of seven methods, the congruence of a candidate image with
// the series, and the exposure optimisation that spreads the real exposures'
// average luminances evenly over the series' range.
//
// Every measurement works on the exposures' preview pictures at the series'
// preview size, whatever the preview mode.
#include "exposureseries.h"

#include "alignmentthread.h"
#include "hdrprogress.h"

#include "core/MP_calc.h"
#include "core/MP_paramrows.h"
#include "blocks/MP_calc_zoom.h"
#include "effects/tone/MP_tone_rows.h"
#include "openclmanager.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_stats.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char kRule[] = "_____________________________________________________________";

// Three byte images of one preview: the reference codes, the codes of the
// exposure being compared and the smoothing work space.
struct CodeBuffers {
    // Null from the start, so the destructor can free all three even when Allocate() stopped early
    // or was not called. The object owns the buffers and must not be copied, or they would be
    // freed twice.
    unsigned char* reference = nullptr;
    unsigned char* codes = nullptr;
    unsigned char* work = nullptr;

    // To be called once per object, as it overwrites the pointers without freeing them.
    bool Allocate(unsigned w, unsigned h)
    {
        uint64_t bytes = 0;
        // One byte per pixel. A preview size of 0 is refused here, so callers need no check of
        // their own.
        if (!MP_CheckedSize(w, h, 1, &bytes) || bytes == 0)
            return false;
        reference = static_cast<unsigned char*>(std::malloc(bytes));
        codes = static_cast<unsigned char*>(std::malloc(bytes));
        work = static_cast<unsigned char*>(std::malloc(bytes));
        // If only some of the three were obtained, the result is false and the destructor releases
        // those.
        return reference && codes && work;
    }
    ~CodeBuffers()
    {
        std::free(reference);
        std::free(codes);
        std::free(work);
    }
};

// Threshold codes of a preview picture, smoothed with the 4 x 4 filter.
void CodeImage(const unsigned short* picture, unsigned char* codes, unsigned char* work, int w, int h)
{
    // The function hands back three thresholds that are not needed here; only the codes are used.
    float t1 = 0.0f, t2 = 0.0f, t3 = 0.0f;
    MP_convertToMTB(picture, codes, w, h, &t1, &t2, &t3);
    // Callers reuse the work buffer for each picture, so nothing in it may be relied on after the
    // call.
    MP_smoothMTB(2, w, h, codes, work);
}

// The caller must have checked that the preview exists and that it has the size given.
float AverageLuminance(const CExposure* e, unsigned w, unsigned h)
{
    return MP_UI_GetAverageLuminance(e->m_pusBufferPrev, float(w), float(h));
}

QString Translate(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

} // namespace

// ---- global weights --------------------------------------------------------------------------------

void CExposureSeries::CalcGlobalHDRWeights(int method)
{
    // An unknown method number leaves the weights as they are.
    switch (method) {
    case 1: CalcGlobalHDRWeightsEqual(); break;
    case 2: CalcGlobalHDRWeightsLuminance(); break;
    case 3: CalcGlobalHDRWeightsCongruence(); break;
    case 4: CalcGlobalHDRWeightsLuminanceCongruence(); break;
    case 5: CalcGlobalHDRWeightsMasterDominant(); break;
    case 6: CalcGlobalHDRWeightsLightDominant(); break;
    case 7: CalcGlobalHDRWeightsDarkDominant(); break;
    default: break;
    }
}

void CExposureSeries::CalcGlobalHDRWeightsEqual()
{
    // Synthetic exposures and those without a preview are included, as nothing is measured.
    for (CExposure* e : m_vExposures)
        e->m_fGlobalWeight = 0.5f;
}

void CExposureSeries::CalcGlobalHDRWeightsLuminance()
{
    MP_UI_SetTime();
    std::printf("%s\nGlobal Luminance HDR Weights\n", kRule);
    for (int i = 0; i < m_vExposures.size(); ++i) {
        CExposure* e = m_vExposures[i];
        // An exposure without a preview keeps its former weight.
        if (!e->m_pusBufferPrev)
            continue;
        // The weight peaks at L = 0.4 with the square root of 1.2, about 1.095. It falls to about
        // 0.632 at L = 0 and to 0 at L = 1.
        const float L = AverageLuminance(e, m_uiWidthPrev, m_uiHeightPrev);
        // Rounding may leave the radicand a hair below 0 at L = 1.
        e->m_fGlobalWeight = std::sqrt(std::max(0.0f, 2.0f * (0.6f - std::fabs(0.4f - L))));
        std::printf("GlobalWeight of Pic %d is %f\n", i, e->m_fGlobalWeight);
    }
    std::printf("%11.4f ms CalcGlobalHDRWeightsLuminance()\n", MP_UI_GetTimeDifference());
}

void CExposureSeries::CalcGlobalHDRWeightsLightDominant()
{
    // Brighter exposures weigh more: averages of 0.25 and 0.81 give 0.5 and 0.9. Those without a
    // preview keep their weight.
    for (CExposure* e : m_vExposures)
        if (e->m_pusBufferPrev)
            e->m_fGlobalWeight = std::sqrt(AverageLuminance(e, m_uiWidthPrev, m_uiHeightPrev));
}

void CExposureSeries::CalcGlobalHDRWeightsDarkDominant()
{
    // The mirror of the light-dominant method: an average of 0.75 gives 0.5. The lower bound keeps
    // an average slightly above 1 from making the root NaN.
    for (CExposure* e : m_vExposures)
        if (e->m_pusBufferPrev)
            e->m_fGlobalWeight = std::sqrt(std::max(0.0f, 1.0f - AverageLuminance(e, m_uiWidthPrev, m_uiHeightPrev)));
}

void CExposureSeries::CalcGlobalHDRWeightsMasterDominant()
{
    const int n = m_vExposures.size();
    // The others share a weight of 1 between them: with five exposures the master gets 1 and each
    // other one 0.25. The n < 2 test avoids a division by 0 for a lone exposure that is not the
    // master.
    for (CExposure* e : m_vExposures)
        e->m_fGlobalWeight = (e->m_bMaster || n < 2) ? 1.0f : 1.0f / float(n - 1);
}

namespace {

// The weights of the congruence methods: C^2 per exposure, with the
// luminance factor when `withLuminance` is set. False (nothing changed) when
// the code images cannot be had or no exposure is the master.
bool CongruenceWeights(CExposureSeries* series, bool withLuminance)
{
    const unsigned w = series->m_uiWidthPrev;
    const unsigned h = series->m_uiHeightPrev;
    // If several exposures carry the flag, the last one in the list is used.
    CExposure* master = nullptr;
    for (CExposure* e : series->m_vExposures)
        if (e->m_bMaster)
            master = e;
    // Without a master there is nothing to compare against.
    if (!master || !master->m_pusBufferPrev)
        return false;
    // Obtained before any weight is written, so a failure leaves the series unchanged.
    CodeBuffers buffers;
    if (!buffers.Allocate(w, h))
        return false;

    MP_UI_SetTime();
    std::printf("%s\nGlobal HDR Weights\n", kRule);
    // The reference codes are made once and must stay untouched in the loop, which is why the
    // other exposures write to a buffer of their own.
    CodeImage(master->m_pusBufferPrev, buffers.reference, buffers.work, int(w), int(h));
    for (int i = 0; i < series->m_vExposures.size(); ++i) {
        CExposure* e = series->m_vExposures[i];
        // The master, synthetic exposures and those without a preview are not measured and keep C
        // = 1, the full congruence weight.
        const bool compared = !e->m_bSynthetic && !e->m_bMaster && e->m_pusBufferPrev;
        float C = 1.0f;
        if (compared) {
            CodeImage(e->m_pusBufferPrev, buffers.codes, buffers.work, int(w), int(h));
            C = MP_calcMTBcongruence(buffers.reference, buffers.codes, int(w), int(h));
        }
        if (!withLuminance) {
            // Squaring widens the gap between good and poor matches: 0.9 becomes 0.81, but 0.5
            // becomes 0.25.
            e->m_fGlobalWeight = C * C;
            std::printf("GlobalWeight of Pic %d is %f\n", i, e->m_fGlobalWeight);
            continue;
        }
        // The master and synthetic exposures count as fully spread (term 1).
        float spread = 1.0f;
        if (compared) {
            const float L = AverageLuminance(e, w, h);
            // 0 for an average of 0.5, rising to 1 at black or white.
            spread = 2.0f * std::fabs(0.5f - L);
        }
        // Lies between 0.5 and 1, so luminance can at most halve the weight. For L = 0.4 the
        // spread is 0.2, its fourth root about 0.669 and the factor about 0.834; with C = 0.8 the
        // weight becomes about 0.534.
        const float factor = 0.5f + 0.5f * std::pow(spread, 0.25f);
        e->m_fGlobalWeight = C * C * factor;
        std::printf("GlobalWeight of Pic %d is %f * %f = %f\n", i, C * C, factor, e->m_fGlobalWeight);
    }
    return true;
}

} // namespace

void CExposureSeries::CalcGlobalHDRWeightsCongruence()
{
    // The time is printed only on success, because the helper starts the clock after its own
    // checks.
    if (CongruenceWeights(this, false))
        std::printf("%11.4f ms CalcGlobalHDRWeightsCongruence()\n", MP_UI_GetTimeDifference());
}

void CExposureSeries::CalcGlobalHDRWeightsLuminanceCongruence()
{
    if (CongruenceWeights(this, true))
        std::printf("%11.4f ms CalcGlobalHDRWeights()\n", MP_UI_GetTimeDifference());
}

// ---- congruence of a candidate -------------------------------------------------------------------

namespace {

// The text after the last dot, or the whole name when there is no dot. Case is kept, so "JPG" and
// "jpg" do not match.
QString Extension(const QString& name)
{
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.mid(dot + 1);
}

} // namespace

// Rates how well a candidate fits the series, from its capture time and its picture. A result of 0
// also stands for a candidate that cannot be compared.
float CExposureSeries::CalcCongruence(CExposure* candidate)
{
    if (!candidate || m_vExposures.isEmpty())
        return 0.0f;
    if (candidate->m_uiWidth != m_uiWidth || candidate->m_uiHeight != m_uiHeight)
        return 0.0f;
    // Only the first exposure's name is consulted; it stands for the whole series.
    if (Extension(candidate->m_sFileName) != Extension(m_vExposures[0]->m_sFileName))
        return 0.0f;
    // The candidate's preview is read at the series' preview size: another
    // preview size (or none) cannot be compared.
    if (!candidate->m_pusBufferPrev || candidate->m_uiWidthPrev != m_uiWidthPrev ||
        candidate->m_uiHeightPrev != m_uiHeightPrev)
        return 0.0f;

    const int count = m_vExposures.size();
    const int64_t taken = candidate->m_iDateTime;
    // Stays 1, without influence, when the candidate has no capture time, when the series has at
    // most two exposures or when the time lies within the series' span.
    float t = 1.0f;
    if (taken >= 0 && count > 2) {
        // -1 means that no time has been found yet; exposures with a negative time are left out.
        int64_t tMin = -1, tMax = -1;
        for (const CExposure* e : m_vExposures) {
            if (e->m_iDateTime < 0)
                continue;
            // The first valid time has to replace the -1, which a plain minimum would keep for
            // good. The maximum needs no such case.
            tMin = tMin < 0 ? e->m_iDateTime : std::min(tMin, e->m_iDateTime);
            tMax = std::max(tMax, e->m_iDateTime);
        }
        if (tMin < 0) {
            // No capture time in the series: the distance counts from 0.
            t = taken == 0 ? 0.0f : 1.0f - float(taken) / 1200.0f;
        } else if (taken < tMin) {
            // Falls linearly with the distance from the series' first time: 300 units before it
            // give 0.75, and 1200 or more end at 0.
            t = 1.0f - float(tMin - taken) / 1200.0f;
        } else if (taken > tMax) {
            t = 1.0f - float(taken - tMax) / 1200.0f;
        }
        // Distances beyond 1200 would turn negative and make the square root at the end NaN.
        t = std::max(0.0f, t);
    }

    const unsigned w = m_uiWidthPrev;
    const unsigned h = m_uiHeightPrev;
    CodeBuffers buffers;
    if (!buffers.Allocate(w, h))
        return 0.0f;
    // Here the candidate is the reference, coded once and then compared with the exposures.
    CodeImage(candidate->m_pusBufferPrev, buffers.reference, buffers.work, int(w), int(h));

    // Limits the work on long series: up to 39 exposures each one is compared, while 50 give a
    // step of 2 and 25 comparisons.
    const int step = std::max(1, count / 20);
    float sum = 0.0f;
    for (int k = 0; k < count; k += step) {
        const CExposure* e = m_vExposures[k];
        // An exposure without a preview adds nothing to the sum but still counts in the divisor,
        // so it lowers the result.
        if (e->m_pusBufferPrev)
            sum += MP_UI_CalcImageCongruenceConstantSrc(buffers.reference, buffers.work, buffers.codes,
                                                        e->m_pusBufferPrev, int(w), int(h));
    }
    // The root softens the time penalty: t = 0.25 halves the mean congruence instead of quartering
    // it.
    return std::sqrt(t) * sum / (float(count) / float(step));
}

// ---- exposure optimisation ---------------------------------------------------------------------------

void CExposureSeries::OptimizeLatitudeExpose()
{
    const MP_SettingScope<int> quiet(MP_UI_GetShowExexcuteKernelOutput, MP_UI_SetShowExexcuteKernelOutput, 0);
    HDRProgressThread::OpenCategory(7, false);
    HDRProgressThread::SetTitle(Translate("ProgressWindowTitle", "Belichtungsoptimierung"));
    MP_UI_SetTime();

    const float exponent = MP_UI_GetLatitudeOptimizeExponent();
    std::printf("OptimizeLatitude -> Exponent: %f\n", exponent);
    HDRProgressThread::AddMessage(7, Translate("CExposureSeries", "Berechne Belichtungsreihen Optimierung"), 0,
                                  0.0f);
    HDRProgressThread::AddMessage(7, Translate("CExposureSeries", "Belichtungen werden ermittelt"), 0);

    const int count = m_vExposures.size();
    const float pw = float(m_uiWidthPrev);
    const float ph = float(m_uiHeightPrev);
    // Both passes below use this one test, so k in the second runs through the same exposures that
    // m counted in the first.
    auto measured = [](const CExposure* e) { return !e->m_bSynthetic && e->m_pusBufferPrev; };

    // Starts inverted, so the first measured luminance sets both ends.
    float lo = 1.0f, hi = 0.0f;
    int m = 0;
    for (int i = 0; i < count; ++i) {
        const CExposure* e = m_vExposures[i];
        if (measured(e)) {
            const float L = MP_UI_GetAverageLuminanceFull(e->m_pusBufferPrev, pw, ph);
            lo = std::min(lo, L);
            hi = std::max(hi, L);
            ++m;
        }
        HDRProgressThread::AddMessage(7, float(i + 1) * 0.1f / float(count));
    }
    std::printf("Bilder:%d Min: %f Max:%f\n", m, lo, hi);

    // A narrow range is widened at both ends, since for values between 0 and 1 the first power
    // lowers and the second raises: 0.4 and 0.45 become about 0.217 and 0.619.
    if (hi - lo < 0.1f) {
        lo = std::pow(lo, 1.6666666f);
        hi = std::pow(hi, 0.6f);
        std::printf("Belichtungsdistanz vergrößern Min: %f Max:%f\n", lo, hi);
    }

    uint64_t scratch = 0;
    const bool sized = MP_CheckedSize(m_uiWidthPrev, m_uiHeightPrev, 6, &scratch);
    // At least three measured exposures are needed for one to lie between the ends; this also
    // keeps m - 1 below from being 0.
    if (m > 2 && sized && MP_UpdateBuffer(size_t(scratch))) {
        CAlignmentScheduler scheduler(0);
        int k = 0;
        for (int i = 0; i < count; ++i) {
            CExposure* e = m_vExposures[i];
            if (measured(e)) {
                const float L = MP_UI_GetAverageLuminanceFull(e->m_pusBufferPrev, pw, ph);
                if (L >= lo && L <= hi) {
                    // Targets follow the order in the list, not the measured luminance. With lo =
                    // 0.2, hi = 0.8, m = 4 and an exponent of 1 they are 0.2, 0.4, 0.6 and 0.8.
                    const float target =
                        lo + (hi - lo) * std::pow(float(k) / float(m - 1), exponent);
                    std::printf("%s: %6.4f dlum: %6.4f\n", e->m_sFileName.toUtf8().constData(), L, target);
                    // The job's fields have to be filled before Process() is called.
                    CAlignmentThread* job = scheduler.Enqueue(eOptimizeExpose);
                    job->m_iWidth = int(m_uiWidth);
                    job->m_iHeight = int(m_uiHeight);
                    job->m_iWidth2 = int(m_uiWidthPrev);
                    job->m_iHeight2 = int(m_uiHeightPrev);
                    // Source and image are the same buffer, for the full picture and the preview
                    // alike, so the exposure is changed in place.
                    job->m_pSource = e->m_pusBuffer;
                    job->m_pImage = e->m_pusBuffer;
                    job->m_pSourcePrev = e->m_pusBufferPrev;
                    job->m_pImagePrev = e->m_pusBufferPrev;
                    job->m_fTarget1 = L;
                    job->m_fTarget2 = target;
                }
                // Advances even when no job was made, so the remaining exposures keep their places
                // in the spread.
                ++k;
            }
            HDRProgressThread::AddMessage(7, 0.1f + float(i + 1) * 0.7f / float(count));
        }
        scheduler.Process();
    }

    HDRProgressThread::AddMessage(7, Translate("CExposureSeries", "Belichtungsreihen Optimierung abgeschlossen"), 0,
                                  1.0f);
    std::printf("%6.2f ms OptimizeLatitude Full\n", MP_UI_GetTimeDifference());
}

void CExposureSeries::OptimizeBWPoint()
{
    MP_UI_SetTime();
    for (CExposure* e : m_vExposures) {
        // Synthetic exposures are not left out here; only a missing or empty picture is passed
        // over.
        if (!e->m_pusBuffer || e->m_uiWidth == 0 || e->m_uiHeight == 0)
            continue;
        MP_Params params;
        // Cleared for each exposure, so every row not written below is 0.
        std::memset(&params, 0, sizeof(params));
        params.loopstep = MP_UI_GetLoopstep();
        params.previewscalingfactor = 1.0f;
        params.kernel_exponent = MP_UI_GetKernelExponent();
        // Takes the luminance weights as they are set at the moment; nothing is measured on the
        // exposure for them.
        MP_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
        MP_ParamRowWriter(params)
            .slider(HistogramEqualizeRows::Strength, 0.5f)
            .layer(HistogramEqualizeRows::Layer);
        // The picture is both input and output, so the original samples are gone afterwards.
        OpenCLManager::getInstance()->executeKernel("MP_calcPixelHistogramEqualize", e->m_uiWidth, e->m_uiHeight,
                                                    e->m_pusBuffer, e->m_pusBuffer, 6, 6, &params, -1, 0.0f, 0.0f,
                                                    true, true);
        // Made anew from the equalised picture, at the exposure's own preview size, so that later
        // measurements on the preview match it.
        if (e->m_pusBufferPrev) {
            const float W = float(e->m_uiWidth), H = float(e->m_uiHeight);
            const float pw = float(e->m_uiWidthPrev), ph = float(e->m_uiHeightPrev);
            MP_MT_zoomPreviewPicture(e->m_pusBuffer, e->m_pusBufferPrev, 0, 0, 0, 0, pw, ph, pw, W, H, 0.0f, 0.0f, W,
                                     H);
        }
    }
    std::printf("%11.4f ms OptimizeBWPoint\n", MP_UI_GetTimeDifference());
}
