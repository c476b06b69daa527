// Building a series from a list of image files: parallel decoding, fitting
// images of nearly the first one's size to that size, adding them under the
// series' size rules, then master, order, automatic synthetic exposures,
// alignment and the first merge.
#include "exposureseries.h"

#include "bitmaprelease.h"
#include "hdrprogress.h"
#include "imageloader.h"
#include "preparedpicture.h"
#include "seriesalignservices.h"

#include "blocks/MP_calc_stats.h"
#include "core/MP_settings.h"

#include <FreeImage.h>

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kLoadCategory = 1;
constexpr unsigned kPrepareCategory = 2;

// How an image of w x h compares with the reference size w0 x h0.
struct SSizeFit {
    float quotient;
    float aspectReference;
    float aspect;
    bool fits;
};

SSizeFit FitSize(int w0, int h0, int w, int h)
{
    SSizeFit f{1.0f, 1.0f, 1.0f, false};
    if (!(w0 < 1 && h0 < 1)) {
        const float area = float(int64_t(w) * int64_t(h));
        f.quotient = area > 0.0f ? float(int64_t(w0) * int64_t(h0)) / area : std::numeric_limits<float>::infinity();
        f.aspectReference = float(w0) / float(std::max(1, h0));
        f.aspect = float(w) / float(std::max(1, h));
    }
    f.fits = w0 > 0 && h0 > 0 && f.quotient >= 0.5f && f.quotient <= 2.0f &&
             std::fabs(f.aspectReference - f.aspect) < 0.25f;
    return f;
}

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

} // namespace

// What AddSeries keeps while it takes the loaded files over one by one.
struct CExposureSeries::SIntake {
    CImageLoader& loader;
    int results = 0;  // files queued with the loader
    int k = 0;        // the loader's next result
    int w0 = -1;      // the size the series' pictures take
    int h0 = -1;
    bool stoppedFull = false;
    bool resultsLeft = false;
    // The luminance samples of every prepared picture taken over, for the
    // master's weights in the closing merge.
    std::vector<SLoadedSamples> samples;
};

void CExposureSeries::AddSeries(QVector<SExposure>& entries)
{
    HDRProgressThread::OpenCategory(kLoadCategory, false);
    HDRProgressThread::SetTitle(Tr("ProgressWindowTitle", "Ladevorgang"));

    if (!CreateDummyBuffer()) {
        HDRProgressThread::AddMessage(kPrepareCategory,
                                      Tr("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
        ClearDummyBuffer();
        return;
    }

    // Every file decodes on a thread of its own while the files before it
    // are prepared here one after another, in queue order: what a file's
    // preparation sets process-wide (luminance weights, the HDR flag) is
    // still set in the same order. At most twice the core count of decoded
    // files wait at once, so peak memory stays below decoding all first.
    // Where loading only converts, the load threads prepare the pictures as
    // well, each file right after its decode, beside the other loads; the
    // files are still taken over here in queue order, so the process-wide
    // values they set come in the same order.
    CImageLoader loader;
    loader.m_bPrepareOnLoad = CImageLoader::PrepareOnLoadAllowed() && CExposure::PlainLoad();
    loader.m_prepareSettings.previewMegapixels = MP_UI_GetPreviewSize();
    loader.m_prepareSettings.sampleBands = MP_LuminanceSampleBands();
    const int countBefore = m_vExposures.size();
    int queued = 0;
    for (const SExposure& entry : entries) {
        if (!entry.path.isEmpty()) {
            loader.Enqueue(entry.path, true);
            ++queued;
        }
    }
    loader.Start(2 * std::max(1, loader.m_iMaxRunning));

    HDRProgressThread::OpenCategory(kPrepareCategory, false);
    HDRProgressThread::SetTitle(Tr("ProgressWindowTitle", "Bildvorbereitung"));

    SIntake intake{loader, queued, 0, -1, -1, false, false, {}};
    intake.samples.reserve(size_t(queued));
    const int entryCount = entries.size();
    for (int i = 0; i < entryCount; ++i) {
        SExposure& entry = entries[i];
        if (entry.path.isEmpty())
            continue;
        HDRProgressThread::AddMessage(kPrepareCategory,
                                      CExposure::ExtractFileName(entry.path) + ": " +
                                          Tr("CExposureSeries", "Bild wird vorbereitet"),
                                      0, float(i + 1) / float(entryCount));
        if (!TakeOverLoaded(intake, entry)) {
            HDRProgressThread::AddMessage(
                kPrepareCategory, Tr("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht."), 1);
            intake.resultsLeft = intake.k < intake.results;
            intake.stoppedFull = true;
            break;
        }
    }
    // Loads still running after a stop finish here; what they decoded is
    // released.
    loader.Finish();
    BitmapRelease::Wait();
    if ((intake.stoppedFull && intake.resultsLeft) || loader.HasNext())
        HDRProgressThread::AddMessage(kPrepareCategory,
                                      Tr("CExposureSeries", "Es konnten nicht alle Bilder geladen werden."), 2);

    UpdateMaster();

    if (m_vExposures.size() > countBefore)
        CompleteAddedSeries(intake.samples);
    ClearDummyBuffer();
}

bool CExposureSeries::TakeOverLoaded(SIntake& in, SExposure& entry)
{
    float previewLuminance = -1.0f;
    SPreparedPicture* taken = nullptr;
    FIBITMAP* bitmap = in.k < in.results ? in.loader.Take(in.k, &previewLuminance, &taken) : nullptr;  // handed on below
    std::unique_ptr<SPreparedPicture> prepared(taken);
    const int w = bitmap ? int(FreeImage_GetWidth(bitmap)) : prepared ? int(prepared->width) : 0;
    const int h = bitmap ? int(FreeImage_GetHeight(bitmap)) : prepared ? int(prepared->height) : 0;
    const SSizeFit fit = FitSize(in.w0, in.h0, w, h);
    std::cout << "Size Fixed: " << in.w0 << "," << in.h0 << " - Actual: " << w << "," << h << std::endl;
    std::cout << "  Quotient: " << fit.quotient << " -> Scale: " << -1
              << " -> Aspect fixed: " << fit.aspectReference << " - Actual: " << fit.aspect << std::endl;

    // A prepared file serves as it is; one that is to be rescaled (or whose
    // preparation no longer matches the options) is decoded again and takes
    // the path of every other file.
    if (prepared) {
        const bool keeps =
            fit.fits ? RescaleKeepsSize(w, h, -1.0f, in.w0, in.h0) : RescaleKeepsSize(w, h, -1.0f, -1, -1);
        if (keeps && CExposure::PlainLoad())
            return TakeOverPrepared(in, entry, *prepared, previewLuminance, w, h);
        prepared.reset();
        bitmap = CLoadThread::DecodeFile(entry.path);
    }

    entry.bitmap =
        fit.fits ? RescaleFreeImage(bitmap, -1.0f, in.w0, in.h0) : RescaleFreeImage(bitmap, -1.0f, -1, -1);
    if (in.w0 == -1 && in.h0 == -1) {
        in.w0 = entry.bitmap ? int(FreeImage_GetWidth(entry.bitmap)) : 0;
        in.h0 = entry.bitmap ? int(FreeImage_GetHeight(entry.bitmap)) : 0;
    }
    entry.value = in.k < in.results ? previewLuminance : -1.0f;
    ++in.k;

    const bool takenOver = TakenOverByAdd(entry.bitmap);
    const bool full = Add(entry);
    if (!takenOver && entry.bitmap) {
        FreeImage_Unload(entry.bitmap);
        entry.bitmap = nullptr;
    }
    return !full;
}

bool CExposureSeries::TakeOverPrepared(SIntake& in, SExposure& entry, SPreparedPicture& prepared,
                                       float previewLuminance, int w, int h)
{
    entry.bitmap = nullptr;
    if (in.w0 == -1 && in.h0 == -1) {
        in.w0 = w;
        in.h0 = h;
    }
    entry.value = previewLuminance;
    ++in.k;
    const int countBeforeAdd = m_vExposures.size();
    const bool full = AddPrepared(entry, prepared);
    if (m_vExposures.size() > countBeforeAdd && prepared.bands <= int(std::size(prepared.sums))) {
        SLoadedSamples taken;
        taken.picture = m_vExposures.last()->m_pusBuffer;
        taken.bands = prepared.bands;
        std::copy(prepared.sums, prepared.sums + prepared.bands, taken.sums);
        in.samples.push_back(taken);
    }
    return !full;
}

// Add refuses an image before taking its bitmap over when the series is full,
// the bitmap cannot be converted, or its size breaks the size rules; such a
// bitmap is still ours to release.
bool CExposureSeries::TakenOverByAdd(FIBITMAP* bitmap) const
{
    if (!bitmap || m_vExposures.size() >= kMaxExposures || !CExposure::IsSupportedBitmap(bitmap))
        return false;
    const unsigned w = FreeImage_GetWidth(bitmap);
    const unsigned h = FreeImage_GetHeight(bitmap);
    if (m_vExposures.isEmpty())
        return w >= 500 && h >= 500;
    return w == m_uiWidth && h == m_uiHeight;
}

// A single picture, or two, get the synthetic exposures that make a series of
// them (unless the loaded file is an HDR picture or the caller suppresses
// them), once per series.
void CExposureSeries::AddAutoSynthetics()
{
    if (!m_bAutoSynthetics)
        return;
    m_bAutoSynthetics = false;
    const int n = m_vExposures.size();
    if (MP_UI_GetLoadedIsHDRMode() != 0 || (n != 1 && n != 2) || MP_UI_GetSuppressAutoSyntheticsMode() != 0)
        return;
    const int masterAt = m_vExposures.indexOf(m_pMaster);
    if (n == 1 && masterAt == 0) {
        AddSynthetic(nullptr, 0.0f, false, false);
        AddSynthetic(nullptr, 0.75f, true, false);
    } else if (n == 2 && masterAt == 0) {
        AddSynthetic(nullptr, 0.0f, false, false);
    } else if (n == 2 && masterAt == 1) {
        AddSynthetic(nullptr, 0.75f, true, false);
    }
}

// The series after new files: sorted, completed by synthetic exposures,
// aligned and merged, with the master's load-time samples for the merge's
// weights.
void CExposureSeries::CompleteAddedSeries(const std::vector<SLoadedSamples>& samples)
{
    Sort();
    AddAutoSynthetics();
    ClearDummyBuffer();
    // Nothing has changed the pictures since they were taken over.
    const unsigned short* masterPicture = m_pMaster ? m_pMaster->m_pusBuffer : nullptr;
    for (const SLoadedSamples& taken : samples)
        if (masterPicture && taken.picture == masterPicture)
            m_masterSamples = taken;
    // The largest loaded picture is counted at the size it was loaded in:
    // the alignment's crop makes the series smaller than its files.
    const int64_t pixels = int64_t(m_uiWidth) * int64_t(m_uiHeight);
    SeriesAlignServices().StatisticHandleValue(QStringLiteral("m_iLargestImageLoaded"),
                                               int(std::min<int64_t>(pixels, INT_MAX)));
    AlignAndOptimizeFromDialog(nullptr, true);
    HDR(false, true);
    m_masterSamples = SLoadedSamples();
}
