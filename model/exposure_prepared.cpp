// Preparing a decoded file on its load thread: the conversion with its
// luminance samples, the preview and the mean luminance, the same values the
// banded passes make on the loading thread, and their adoption by the
// exposure that takes the file over.
#include "exposure.h"
#include "preparedpicture.h"

#include <FreeImage.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "blocks/MP_calc_freeimage.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_calc.h"
#include "core/kernelthreads.h"
#include "exposureblocks.h"
#include "plaintiff.h"
#include "rawsettings.h"
#include "storesettings.h"

using namespace exposureblocks;

namespace {

// Gives back the pages of one band of a bitmap's rows as the conversion
// passes them. A band walks its bitmap rows from its top row (highest
// address) down; the pages wholly inside the rows passed are returned to the
// system, so that the picture growing beside the bitmap never holds both in
// full. Pages shared with a neighbouring band stay until the bitmap goes.
class BandRelease {
public:
    // The band of buffer rows starting at firstRow.
    BandRelease(FIBITMAP* bitmap, int firstRow)
        : m_bitmap(bitmap), m_height((int)FreeImage_GetHeight(bitmap)), m_page((uintptr_t)sysconf(_SC_PAGESIZE))
    {
        if (m_page == 0 || (m_page & (m_page - 1)) != 0)
            m_page = 0;  // no usable page size: nothing is given back
        // The byte just above the band: the start of the bitmap row above it.
        const uintptr_t top = (uintptr_t)FreeImage_GetBits(bitmap) +
                              (uintptr_t)(m_height - firstRow) * (uintptr_t)FreeImage_GetPitch(bitmap);
        m_releasedFrom = m_page ? top & ~(m_page - 1) : 0;
    }
    // Buffer rows [firstRow, rows) are converted: bitmap rows [height - rows, ...).
    void Passed(int rows, bool last)
    {
        if (m_page == 0 || rows <= 0)
            return;
        const uintptr_t low = (uintptr_t)FreeImage_GetScanLine(m_bitmap, m_height - rows);
        const uintptr_t from = (low + m_page - 1) & ~(m_page - 1);
        // In steps of at least a megabyte: every call tells every core.
        if (from >= m_releasedFrom || (m_releasedFrom - from < kStep && !last))
            return;
        madvise((void*)from, (size_t)(m_releasedFrom - from), MADV_DONTNEED);
        m_releasedFrom = from;
    }

private:
    static constexpr uintptr_t kStep = uintptr_t(1) << 20;
    FIBITMAP* m_bitmap;
    int m_height;
    uintptr_t m_page;
    uintptr_t m_releasedFrom;
};

// Runs part(0) .. part(n - 1), each on a thread of its own (part 0 on the
// calling one); where a thread cannot be had, its part runs here.
template <class Part>
void runParts(int n, const Part& part)
{
    std::vector<std::thread> threads;
    std::vector<int> inline_;
    for (int i = 1; i < n; ++i) {
        try {
            threads.emplace_back([&part, i] { part(i); });
        } catch (...) {
            inline_.push_back(i);
        }
    }
    part(0);
    for (int i : inline_)
        part(i);
    for (std::thread& t : threads)
        t.join();
}

// A prepared picture of w x h with its preview size for the budget, its
// picture and preview fresh zero pages (first touched by the threads that
// write them); null when a block cannot be had.
std::unique_ptr<SPreparedPicture> emptyPrepared(unsigned w, unsigned h, float previewMegapixels, int bands)
{
    auto p = std::make_unique<SPreparedPicture>();
    p->width = w;
    p->height = h;
    float pw = 0.0f, ph = 0.0f;
    MP_PreviewResolution(&pw, &ph, (float)w, (float)h, previewMegapixels);
    p->widthPrev = (unsigned)pw;
    p->heightPrev = (unsigned)ph;
    p->bands = bands;
    p->picture = allocZeroedBlock<unsigned short>(p->width, p->height, 3);
    p->preview = allocZeroedBlock<unsigned short>(p->widthPrev, p->heightPrev, 3);
    if (!p->picture || !p->preview)
        return nullptr;
    return p;
}

// The luminance weights the band sums give, and the picture's mean luminance
// under them: its sampled rows shared out among the parts, their sums then
// added here in row order.
void measureLuminance(SPreparedPicture& p, int parts)
{
    MP_LuminanceRGBFromBandSums(p.sums, p.bands, &p.lumR, &p.lumG, &p.lumB);
    const float W = (float)p.width;
    const float H = (float)p.height;
    const int sampleRows = MP_AverageLuminanceSampleRows(H);
    std::vector<int64_t> rowSums;
    try {
        rowSums.resize((size_t)sampleRows);
    } catch (...) {
        p.avgLuminance = MP_GetAverageLuminanceWeighted(p.picture, W, H, p.lumR, p.lumG, p.lumB);
        return;
    }
    runParts(parts, [&](int j) {
        MP_AverageLuminanceWeightedRowSums(p.picture, W, p.lumR, p.lumG, p.lumB, MP_BandPlainEnd(j, parts, sampleRows),
                                           MP_BandPlainEnd(j + 1, parts, sampleRows), rowSums.data());
    });
    p.avgLuminance = MP_AverageLuminanceFromRowSums(rowSums.data(), W, H);
}

}  // namespace

bool CExposure::PlainLoad()
{
    if (!StoreSettings().m_bLuminanceAuto)
        return false;
    const SRawDevelopmentSettings& raw = RawDevelopmentOptions();
    if (raw.m_bDenoiseGroup || raw.m_bWhiteBalanceGroup)
        return false;
    if (raw.m_bOptimizeGroup && (raw.m_bOptimizeDarkGrey || (MP_UI_GetRawDevOnLoadMode() && raw.m_bOptimizeLights)))
        return false;
    if (raw.m_bColorspaceGroup && raw.m_iColorspaceIndex != 0 &&
        ColorSpaceTableIndexFromComboIndex(raw.m_iColorspaceIndex) >= 0)
        return false;
    return true;
}

SPreparedPicture* CExposure::PrepareOnLoadThread(FIBITMAP* bitmap, const SPrepareSettings& settings)
{
    if (!IsSupportedBitmap(bitmap) || FreeImage_GetImageType(bitmap) != FIT_BITMAP)
        return nullptr;
    const FREE_IMAGE_COLOR_TYPE colours = FreeImage_GetColorType(bitmap);
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    if ((colours != FIC_RGB && colours != FIC_RGBALPHA) || (bpp != 24 && bpp != 32))
        return nullptr;
    const int bands = settings.sampleBands;
    if (bands < 1 || bands > 64)
        return nullptr;

    std::unique_ptr<SPreparedPicture> p =
        emptyPrepared(FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap), settings.previewMegapixels, bands);
    if (!p)
        return nullptr;

    // The preview first, while the bitmap is whole, its rows shared out
    // among the parts (each row is independent of the others).
    const float W = (float)p->width;
    const float H = (float)p->height;
    const int w = (int)p->width;
    const int h = (int)p->height;
    MP_LumBandSums check{0.0f, 0.0f, 0.0f, 0.0f};
    if (MP_UI_zoomPreviewPictureFromBitmap8Rows(bitmap, p->preview, (float)p->widthPrev, (float)p->heightPrev,
                                                (float)p->widthPrev, W, H, 0.0f, 0.0f, W, H, 0, 0) != 0 ||
        MP_own_FreeImage_frombitmapSampledRows(w, h, bitmap, p->picture, 0, 0, 0, &check) != 0)
        return nullptr;
    // At most one thread per core for each file: a part takes every
    // parts-th band.
    const int cores = std::max(1, (int)std::thread::hardware_concurrency());
    const int parts = std::min(bands, cores);
    const int previewRows = (int)p->heightPrev;
    runParts(parts, [&](int j) {
        MP_UI_zoomPreviewPictureFromBitmap8Rows(bitmap, p->preview, (float)p->widthPrev, (float)p->heightPrev,
                                                (float)p->widthPrev, W, H, 0.0f, 0.0f, W, H,
                                                MP_BandPlainEnd(j, parts, previewRows),
                                                MP_BandPlainEnd(j + 1, parts, previewRows));
    });

    // The conversion in the bands of the threaded one, the bands shared out
    // among the parts, each band's samples added in its own row order.
    std::vector<int> bandStart((size_t)bands + 1, 0);
    for (int i = 1; i <= bands; ++i)
        bandStart[(size_t)i] = MP_BandPlainEnd(i, bands, h);
    runParts(parts, [&](int j) {
        for (int i = j; i < bands; i += parts) {
            const int first = bandStart[(size_t)i];
            const int end = bandStart[(size_t)i + 1];
            MP_LumBandSums sums{0.0f, 0.0f, 0.0f, 0.0f};
            BandRelease release(bitmap, first);
            const int chunk = 64;
            for (int y = first; y < end; y += chunk) {
                const int e = std::min(end, y + chunk);
                MP_own_FreeImage_frombitmapSampledRows(w, h, bitmap, p->picture, first, y, e, &sums);
                release.Passed(e, e == end);
            }
            p->sums[i] = sums;
        }
    });

    measureLuminance(*p, parts);
    return p.release();
}

SPreparedPicture* CExposure::PrepareTiffOnLoadThread(const QString& path, const SPrepareSettings& settings,
                                                     const std::function<bool()>& keepsAsStored)
{
    const int bands = settings.sampleBands;
    if (bands < 1 || bands > 64)
        return nullptr;
    CPlainTiff tiff;
    if (!tiff.Open(path) || (keepsAsStored && !keepsAsStored()))
        return nullptr;
    const int w = tiff.Width();
    const int h = tiff.Height();
    uint64_t bytes = 0;
    if (!MP_CheckedSize4((unsigned)w, (unsigned)h, 3, 2, &bytes))
        return nullptr;  // the decoder refuses it as for any other file

    std::unique_ptr<SPreparedPicture> p = emptyPrepared((unsigned)w, (unsigned)h, settings.previewMegapixels, bands);
    if (!p)
        return nullptr;

    // The rows read in the bands of the threaded conversion, the bands shared
    // out among the parts, each band's samples added in its own row order.
    // A part reads a few rows at a time into a scratch that stays in its
    // cache, and converts them from there.
    const int cores = std::max(1, (int)std::thread::hardware_concurrency());
    const int parts = std::min(bands, cores);
    std::vector<int> bandStart((size_t)bands + 1, 0);
    for (int i = 1; i <= bands; ++i)
        bandStart[(size_t)i] = MP_BandPlainEnd(i, bands, h);
    const size_t rowBytes = (size_t)w * 3;
    const int chunk = (int)std::max<size_t>(1, (size_t(64) << 10) / rowBytes);
    std::atomic<bool> failed{false};
    runParts(parts, [&](int j) {
        std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[rowBytes * (size_t)chunk]);
        if (!scratch) {
            failed = true;
            return;
        }
        for (int i = j; i < bands && !failed; i += parts) {
            const int first = bandStart[(size_t)i];
            const int end = bandStart[(size_t)i + 1];
            MP_LumBandSums sums{0.0f, 0.0f, 0.0f, 0.0f};
            for (int y = first; y < end; y += chunk) {
                const int e = std::min(end, y + chunk);
                if (!tiff.ReadRows(y, e, scratch.get())) {
                    failed = true;
                    return;
                }
                MP_own_Rgb8RowsSampled(w, scratch.get(), rowBytes, e - y, p->picture + (size_t)y * rowBytes, y - first,
                                       &sums);
            }
            p->sums[i] = sums;
        }
    });
    if (failed)
        return nullptr;  // read again by the decoder, which reports what is wrong

    // The preview from the picture: the box sums of the 16-bit values are
    // those of the bytes they came from, so it equals the preview of the
    // decoded bitmap.
    const float W = (float)w;
    const float H = (float)h;
    const int previewRows = (int)p->heightPrev;
    runParts(parts, [&](int j) {
        MP_UI_zoomPreviewPictureRows(p->picture, p->preview, (float)p->widthPrev, (float)p->heightPrev,
                                     (float)p->widthPrev, W, H, 0.0f, 0.0f, W, H,
                                     MP_BandPlainEnd(j, parts, previewRows), MP_BandPlainEnd(j + 1, parts, previewRows));
    });
    measureLuminance(*p, parts);
    return p.release();
}

bool CExposure::LoadPrepared(const QString& path, const SPreparedPicture& prepared)
{
    SetFilePath(path);
    m_uiWidth = prepared.width;
    m_uiHeight = prepared.height;
    ComputePreviewSize(MP_UI_GetPreviewSize());
    return true;
}

bool CExposure::AdoptPrepared(SPreparedPicture& prepared)
{
    if (!prepared.picture || prepared.width != m_uiWidth || prepared.height != m_uiHeight) {
        PostFileMessage(1, QT_TRANSLATE_NOOP("IExposure", "Datei konnte nicht geladen werden."), 2);
        return false;
    }
    // The maps and the shared display scratch as for a converted bitmap; the
    // two pictures are the prepared ones.
    ReleasePicturesAndAutomaticMaps();
    if (!CreateBuffer())
        return false;
    freeBlock(m_pusBuffer);
    m_pusBuffer = prepared.picture;
    prepared.picture = nullptr;

    // What the conversion of an 8-bit bitmap sets process-wide.
    MP_UI_SetLoadedIsHDRMode(0);
    if (prepared.bands == MP_LuminanceSampleBands())
        MP_UI_SetLuminanceRGBFromBandSums(prepared.sums, prepared.bands);
    else
        MP_UI_SetLuminanceRGBFromBuffer(m_pusBuffer, (int)m_uiWidth, (int)m_uiHeight, 1);

    if (prepared.preview && prepared.widthPrev == m_uiWidthPrev && prepared.heightPrev == m_uiHeightPrev) {
        freeBlock(m_pusBufferPrev);
        m_pusBufferPrev = prepared.preview;
        prepared.preview = nullptr;
    } else {
        // The box sums of the 16-bit picture are those of the bitmap.
        const float W = (float)m_uiWidth;
        const float H = (float)m_uiHeight;
        MP_MT_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, 0, 0, 0, 0, (float)m_uiWidthPrev,
                                 (float)m_uiHeightPrev, (float)m_uiWidthPrev, W, H, 0.0f, 0.0f, W, H);
    }

    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    m_fAvgLuminance =
        r == prepared.lumR && g == prepared.lumG && b == prepared.lumB ? prepared.avgLuminance : MeasureFullLuminance();
    return true;
}
