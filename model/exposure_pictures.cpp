// Display pictures of an image (fitted pictures, weight overlays, weight-map
// pictures, histograms) and the pixel edits of one exposure (re-exposure,
// synthetic derivation, preview rebuild, turns and crop).
#include "exposure.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "core/MP_paramrows.h"
#include "effects/tone/MP_tone_rows.h"
#include "views/MP_calc_views.h"
#include "blocks/MP_calc_histogram.h"
#include "exposureblocks.h"
#include "hdrpixmapcreator.h"
#include "openclmanager.h"
#include "storesettings.h"

namespace {

// Display pictures use the HDR display gamma only when the settings store
// asks for it and the engine's display-gamma mode is on.
int displayGamma() { return StoreSettings().m_bGammaView && MP_UI_GetDisplayGammaHDRMode() ? 1 : 0; }

// The rendered size: both sides halved until the engine can render them.
void renderSize(unsigned targetW, unsigned targetH, int& w, int& h)
{
    MP_UI_CalcImageSize((int)std::min<unsigned>(targetW, 0x7FFFFFFF), (int)std::min<unsigned>(targetH, 0x7FFFFFFF),
                        &w, &h);
}

constexpr unsigned kSmallTarget = 499;  // fitted targets up to this side use the preview picture

}  // namespace

// ---- sizes ------------------------------------------------------------------------------------

bool IExposure::GetScaledSize(int& w, int& h, unsigned imageW, unsigned imageH)
{
    if (w <= 0) {
        const bool asked = h > 0;
        w = (int)imageW;
        h = (int)imageH;
        return asked;
    }
    if ((unsigned)w > imageW || h <= 0 || (unsigned)h > imageH) {
        w = (int)imageW;
        h = (int)imageH;
        return true;
    }
    if ((float)w / (float)h >= (float)imageW / (float)imageH)
        w = (int)((float)imageW * ((float)h / (float)imageH));
    else
        h = (int)((float)imageH * ((float)w / (float)imageW));
    return true;
}

bool IExposure::GetScaledSize(int& w, int& h) const { return GetScaledSize(w, h, ModeWidth(), ModeHeight()); }

QPixmap IExposure::PixmapFromRGBA(unsigned w, unsigned h)
{
    if (!sm_pbRGBA || w == 0 || h == 0)
        return QPixmap();
    QImage image(sm_pbRGBA, (int)w, (int)h, (qsizetype)w * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    return creator.m_Pixmap;
}

// ---- fitted pictures --------------------------------------------------------------------------

QPixmap IExposure::CreatePixmap(unsigned short* picture, unsigned pictureW, unsigned pictureH, unsigned targetW,
                                unsigned targetH)
{
    int w = 0, h = 0;
    renderSize(targetW, targetH, w, h);
    if (!picture || pictureW == 0 || pictureH == 0 || w <= 0 || h <= 0 || !EnsureRGBA(w, h))
        return QPixmap();
    MP_UI_previewColor(picture, (unsigned int*)sm_pbRGBA, displayGamma(), (float)w, (float)h, (float)w,
                       (float)pictureW, (float)pictureH, 0.0f, 0.0f, (float)pictureW, (float)pictureH);
    return PixmapFromRGBA((unsigned)w, (unsigned)h);
}

QPixmap IExposure::CreatePixmap(int w, int h)
{
    const bool fitted = GetScaledSize(w, h);
    const bool small = w <= (int)kSmallTarget || h <= (int)kSmallTarget;
    const bool usePreview = small || PreviewMode();
    unsigned short* source = usePreview ? m_pusBufferPrev : m_pusBuffer;
    const unsigned sw = usePreview ? m_uiWidthPrev : m_uiWidth;
    const unsigned sh = usePreview ? m_uiHeightPrev : m_uiHeight;
    QPixmap pixmap = CreatePixmap(source, sw, sh, (unsigned)std::max(w, 0), (unsigned)std::max(h, 0));
    if (!fitted && !pixmap.isNull()) {
        // A natural-size picture: the preview paints around it in the mean
        // colour of its border.
        int rw = 0, rh = 0;
        renderSize((unsigned)w, (unsigned)h, rw, rh);
        MP_UI_GetBorderColorFromBuffer(rw, rh, (const uint32_t*)sm_pbRGBA, &sm_pbBackgroundColor[0],
                                       &sm_pbBackgroundColor[1], &sm_pbBackgroundColor[2]);
    }
    return pixmap;
}

// ---- weight overlays ------------------------------------------------------------------------------

namespace {

// The weight maps of an exposure that match a picture of w x h: the maps of
// the preview mode when they have that size, else the other pair when it
// has; none when neither matches (a map of another size must not be read as
// if it had the picture's).
void mapsForPicture(const CExposure* e, unsigned w, unsigned h, bool previewMode, const unsigned short*& a,
                    const short*& m)
{
    a = nullptr;
    m = nullptr;
    if (!e)
        return;
    const bool prevFits = e->m_uiWidthPrev == w && e->m_uiHeightPrev == h;
    const bool fullFits = e->m_uiWidth == w && e->m_uiHeight == h;
    if ((previewMode && prevFits) || (!fullFits && prevFits)) {
        a = e->m_pusAWeightPrev;
        m = e->m_psMWeightPrev;
    } else if (fullFits) {
        a = e->m_pusAWeight;
        m = e->m_psMWeight;
    }
}

}  // namespace

QPixmap IExposure::CreatePixmapWeighted(unsigned short* picture, unsigned pictureW, unsigned pictureH,
                                        unsigned targetW, unsigned targetH, float blend, CExposure* e1,
                                        CExposure* e2, CExposure* e3)
{
    int w = 0, h = 0;
    renderSize(targetW, targetH, w, h);
    if (!picture || pictureW == 0 || pictureH == 0 || w <= 0 || h <= 0 || !EnsureRGBA(w, h))
        return QPixmap();
    const bool mode = PreviewMode();
    const unsigned short* a[3];
    const short* m[3];
    mapsForPicture(e1, pictureW, pictureH, mode, a[0], m[0]);
    mapsForPicture(e2, pictureW, pictureH, mode, a[1], m[1]);
    mapsForPicture(e3, pictureW, pictureH, mode, a[2], m[2]);
    MP_UI_previewWeightmapFusion(w, h, w, (int)pictureW, (int)pictureH, picture, 0.0f, 0.0f, (float)pictureW,
                                 (float)pictureH, blend, a[0], a[1], a[2], m[0], m[1], m[2],
                                 (unsigned int*)sm_pbRGBA, displayGamma());
    return PixmapFromRGBA((unsigned)w, (unsigned)h);
}

QPixmap IExposure::CreatePixmapWeighted(int w, int h, float blend, CExposure* e1, CExposure* e2, CExposure* e3)
{
    GetScaledSize(w, h);
    const bool usePreview = w <= (int)kSmallTarget || h <= (int)kSmallTarget || PreviewMode();
    QPixmap pixmap = CreatePixmapWeighted(usePreview ? m_pusBufferPrev : m_pusBuffer,
                                          usePreview ? m_uiWidthPrev : m_uiWidth,
                                          usePreview ? m_uiHeightPrev : m_uiHeight, (unsigned)std::max(w, 0),
                                          (unsigned)std::max(h, 0), blend, e1, e2, e3);
    sm_pbBackgroundColor[0] = sm_pbBackgroundColor[1] = sm_pbBackgroundColor[2] = 46;
    return pixmap;
}

QPixmap CExposure::CreatePixmapFromWeightmap(int w, int h)
{
    const bool fitted = GetScaledSize(w, h);
    int rw = 0, rh = 0;
    MP_UI_CalcImageSizeSigned(w, h, &rw, &rh);
    const unsigned short* a = ModeAWeight();
    const short* m = ModeMWeight();
    const unsigned sw = ModeWidth();
    const unsigned sh = ModeHeight();
    if (!a || !m || sw == 0 || sh == 0 || rw <= 0 || rh <= 0 || !EnsureRGBA(rw, rh))
        return QPixmap();
    MP_UI_previewWeightmap(a, m, (unsigned int*)sm_pbRGBA, (float)rw, (float)rh, (float)rw, (float)sw, (float)sh,
                           0.0f, 0.0f, (float)sw, (float)sh);
    if (!fitted)
        MP_UI_GetBorderColorFromBuffer(rw, rh, (const uint32_t*)sm_pbRGBA, &sm_pbBackgroundColor[0],
                                       &sm_pbBackgroundColor[1], &sm_pbBackgroundColor[2]);
    return PixmapFromRGBA((unsigned)rw, (unsigned)rh);
}

// ---- histograms ----------------------------------------------------------------------------------------

QPixmap IExposure::CreateHistogram(unsigned short* picture, unsigned pictureW, unsigned pictureH, unsigned targetW,
                                   unsigned targetH, bool s1, bool s2, bool s3, bool s4, bool s5)
{
    int w = 0, h = 0;
    renderSize(std::min(pictureW, targetW), std::min(pictureH, targetH), w, h);
    if (!picture || pictureW == 0 || pictureH == 0 || w <= 0 || h <= 0 || !EnsureRGBA(w, h))
        return QPixmap();
    sm_pbBackgroundColor[0] = sm_pbBackgroundColor[1] = sm_pbBackgroundColor[2] = 46;
    const double t0 = MP_UI_GetActualTime();
    MP_UI_calcHistogram(picture, (unsigned int*)sm_pbRGBA, w, (int)pictureW, (int)pictureH, w, h, s1, s2, s3, s4, s5,
                        1);
    if (MP_UI_GetShowExexcuteKernelOutput()) {
        std::printf("%11.4f ms MP_UI_calcHistogram\n", MP_UI_CalcTimeDifference(t0));
        std::fflush(stdout);
    }
    return PixmapFromRGBA((unsigned)w, (unsigned)h);
}

QPixmap IExposure::CreateHistogram(int w, int h, bool s1, bool s2, bool s3, bool s4, bool s5)
{
    if (w < 0 && h < 0)
        GetScaledSize(w, h);
    const bool usePreview = w <= (int)kSmallTarget || h <= (int)kSmallTarget || PreviewMode();
    return CreateHistogram(usePreview ? m_pusBufferPrev : m_pusBuffer, usePreview ? m_uiWidthPrev : m_uiWidth,
                           usePreview ? m_uiHeightPrev : m_uiHeight, (unsigned)std::max(w, 0),
                           (unsigned)std::max(h, 0), s1, s2, s3, s4, s5);
}

// ---- re-exposure and synthetic exposures ------------------------------------------------------------

void CExposure::ReExpose(float value)
{
    MP_Params P;
    std::memset(&P, 0, sizeof(P));
    MP_ParamRowWriter(P).slider(ReExposePictureRows::From, m_fExposureValue).slider(ReExposePictureRows::To, value);
    OpenCLManager* launcher = OpenCLManager::getInstance();
    if (m_pusBufferPrev)
        launcher->executeKernel("MP_calcPixelReExposePicture", m_uiWidthPrev, m_uiHeightPrev, m_pusBufferPrev,
                                m_pusBufferPrev, 6, 6, &P, -1, 0.0f, 0.0f, true, true);
    if (m_pusBuffer)
        launcher->executeKernel("MP_calcPixelReExposePicture", m_uiWidth, m_uiHeight, m_pusBuffer, m_pusBuffer, 6, 6,
                                &P, -1, 0.0f, 0.0f, true, true);
    m_fExposureValue = value;
    m_fAvgLuminance = MeasureFullLuminance();
}

bool CExposure::Synthetic(const CExposure* source, float value)
{
    if (!source) {
        // Back to a real exposure: its own file is read again.
        if (m_sFilePath.isEmpty())
            return false;
        if (!Reload())
            return false;
        m_bSynthetic = false;
        return true;
    }
    if (!m_pusBuffer) {
        m_uiWidth = source->m_uiWidth;
        m_uiHeight = source->m_uiHeight;
        m_uiWidthPrev = source->m_uiWidthPrev;
        m_uiHeightPrev = source->m_uiHeightPrev;
        if (!CreateBuffer())
            return false;
    }
    // The kernel reads the source at this exposure's size.
    if (m_uiWidth != source->m_uiWidth || m_uiHeight != source->m_uiHeight ||
        m_uiWidthPrev != source->m_uiWidthPrev || m_uiHeightPrev != source->m_uiHeightPrev)
        return false;

    const bool preview = PreviewMode();
    unsigned short* from = preview ? source->m_pusBufferPrev : source->m_pusBuffer;
    unsigned short* to = preview ? m_pusBufferPrev : m_pusBuffer;
    const unsigned w = preview ? m_uiWidthPrev : m_uiWidth;
    const unsigned h = preview ? m_uiHeightPrev : m_uiHeight;
    if (!from || !to)
        return false;

    m_bSynthetic = true;
    m_fExposureValue = value < 0.0f ? 0.5f : value;
    m_bSyntheticPreview = preview;

    MP_Params P;
    std::memset(&P, 0, sizeof(P));
    MP_UI_GetLuminanzConvRGB(&P.lumr, &P.lumg, &P.lumb);
    MP_ParamRowWriter(P).slider(ReExposePictureRows::From, 0.5f).slider(ReExposePictureRows::To, m_fExposureValue);
    OpenCLManager::getInstance()->executeKernel("MP_calcPixelReExposePicture", w, h, from, to, 6, 6, &P, -1, 0.0f,
                                                0.0f, true, true);
    m_fAvgLuminance = MP_UI_GetAverageLuminance(to, (float)w, (float)h);
    return true;
}

// ---- preview buffers --------------------------------------------------------------------------------------


using exposureblocks::replaceBlock;
using exposureblocks::zeroBlockAsFreshPages;
using exposureblocks::zeroAsFreshPages;

void CExposure::RecalcPreview()
{
    ComputePreviewSize(MP_UI_GetPreviewSize());
    replaceBlock(m_pusBufferPrev, m_uiWidthPrev, m_uiHeightPrev, 3);
    replaceBlock(m_pusAWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
    replaceBlock(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
    if (!m_pusBufferPrev || !m_pusAWeightPrev || !m_psMWeightPrev)
        SendOutOfMemMessage();
    zeroBlockAsFreshPages(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
}

void CExposure::RecalcPreviewManualMap()
{
    if (!m_psMWeight || !m_psMWeightPrev || m_uiWidth == ~0u || m_uiHeight == ~0u || m_uiWidthPrev == ~0u ||
        m_uiHeightPrev == ~0u)
        return;
    // A map nobody painted is all zero and so is its preview: the full map
    // is not touched (see m_bMWeightPainted). The reduction below would also
    // turn zeros into -1 where the float reciprocal of the box size rounds
    // low.
    if (!m_bMWeightPainted) {
        zeroBlockAsFreshPages(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
        return;
    }
    // The manual map is signed and the reduction averages unsigned words:
    // averaged as they are, values of both signs would mix into nonsense.
    // With the zero moved to 32768 the unsigned average is the signed one.
    const float W = (float)m_uiWidth, H = (float)m_uiHeight;
    const float pw = (float)m_uiWidthPrev, ph = (float)m_uiHeightPrev;
    const size_t full = (size_t)m_uiWidth * m_uiHeight;
    const size_t prev = (size_t)m_uiWidthPrev * m_uiHeightPrev;
    unsigned short* fullMap = (unsigned short*)m_psMWeight;
    unsigned short* prevMap = (unsigned short*)m_psMWeightPrev;
    for (size_t i = 0; i < full; ++i)
        fullMap[i] ^= 0x8000;
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(fullMap, prevMap, 0, 0, 0, 0, pw, ph, pw, W, H, 0.0f, 0.0f, W,
                                                     H);
    for (size_t i = 0; i < full; ++i)
        fullMap[i] ^= 0x8000;
    for (size_t i = 0; i < prev; ++i)
        prevMap[i] ^= 0x8000;
}

// ---- turns ---------------------------------------------------------------------------------------------------

namespace {

enum class ETurn { Flip, Mirror, RotateRight, RotateLeft };

// One buffer of W x H pixels of `channels` values of T, turned through the
// scratch block; the mapping gives the old pixel of each new one.
template <typename T>
void turnBuffer(T* buffer, unsigned W, unsigned H, unsigned channels, ETurn turn, void* scratch)
{
    if (!buffer || W == 0 || H == 0)
        return;
    const size_t pixel = (size_t)channels * sizeof(T);
    std::memcpy(scratch, buffer, (size_t)W * H * pixel);
    const T* old = (const T*)scratch;
    const bool rotates = turn == ETurn::RotateRight || turn == ETurn::RotateLeft;
    const unsigned newW = rotates ? H : W;
    const unsigned newH = rotates ? W : H;
    for (unsigned r = 0; r < newH; ++r) {
        T* dst = buffer + (size_t)r * newW * channels;
        for (unsigned c = 0; c < newW; ++c, dst += channels) {
            unsigned x = 0, y = 0;
            switch (turn) {
            case ETurn::Flip: x = c; y = H - 1 - r; break;
            case ETurn::Mirror: x = W - 1 - c; y = r; break;
            case ETurn::RotateRight: x = r; y = H - 1 - c; break;
            case ETurn::RotateLeft: x = W - 1 - r; y = c; break;
            }
            std::memcpy(dst, old + ((size_t)y * W + x) * channels, pixel);
        }
    }
}

}  // namespace

static void turnExposure(CExposure& e, ETurn turn)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(e.m_uiWidth, e.m_uiHeight, 6, &bytes) || bytes == 0)
        return;
    void* scratch = std::malloc((size_t)bytes);
    if (!scratch)
        return;
    turnBuffer(e.m_pusBuffer, e.m_uiWidth, e.m_uiHeight, 3, turn, scratch);
    // An unpainted manual map turns into itself: it is left unwritten.
    if (e.m_bMWeightPainted)
        turnBuffer(e.m_psMWeight, e.m_uiWidth, e.m_uiHeight, 1, turn, scratch);
    turnBuffer(e.m_pusBufferPrev, e.m_uiWidthPrev, e.m_uiHeightPrev, 3, turn, scratch);
    turnBuffer(e.m_psMWeightPrev, e.m_uiWidthPrev, e.m_uiHeightPrev, 1, turn, scratch);
    std::free(scratch);
    if (turn == ETurn::RotateRight || turn == ETurn::RotateLeft) {
        std::swap(e.m_uiWidth, e.m_uiHeight);
        std::swap(e.m_uiWidthPrev, e.m_uiHeightPrev);
    }
}

void CExposure::Flip() { turnExposure(*this, ETurn::Flip); }
void CExposure::Mirror() { turnExposure(*this, ETurn::Mirror); }
void CExposure::RotateRight() { turnExposure(*this, ETurn::RotateRight); }
void CExposure::RotateLeft() { turnExposure(*this, ETurn::RotateLeft); }

// ---- crop ------------------------------------------------------------------------------------------------------

namespace {

// Rows of the rectangle moved to the front of the same buffer, front to back
// (every row lands at or before where it was read).
template <typename T>
void cropInPlace(T* buffer, unsigned W, unsigned channels, int x1, int y1, int x2, int y2)
{
    if (!buffer)
        return;
    const size_t rowValues = (size_t)(x2 - x1) * channels;
    for (int y = y1; y < y2; ++y)
        std::memmove(buffer + (size_t)(y - y1) * rowValues, buffer + ((size_t)y * W + (size_t)x1) * channels,
                     rowValues * sizeof(T));
}

}  // namespace

void CExposure::Resize(int x1, int y1, int x2, int y2, bool updatePreview)
{
    // A rectangle reaching outside the image is cut to it; an empty one
    // changes nothing.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min<int64_t>(x2, m_uiWidth);
    y2 = std::min<int64_t>(y2, m_uiHeight);
    if (m_uiWidth == ~0u || m_uiHeight == ~0u || x2 <= x1 || y2 <= y1)
        return;

    cropInPlace(m_pusBuffer, m_uiWidth, 3, x1, y1, x2, y2);
    // An unpainted manual map stays zero under the crop: it is left unwritten.
    if (m_bMWeightPainted)
        cropInPlace(m_psMWeight, m_uiWidth, 1, x1, y1, x2, y2);
    const uint64_t areaBefore = (uint64_t)m_uiWidth * m_uiHeight;
    m_uiWidth = (unsigned)(x2 - x1);
    m_uiHeight = (unsigned)(y2 - y1);
    // The blocks keep their size, but nothing reads past the cropped area
    // any more: its pages go back to the system instead of staying resident
    // (a 3 % crop of a long series of large pictures leaves hundreds of
    // megabytes behind otherwise). The automatic map is written anew by the
    // next merge.
    const uint64_t area = (uint64_t)m_uiWidth * m_uiHeight;
    const size_t cut = (size_t)(areaBefore - area);
    if (m_pusBuffer)
        zeroAsFreshPages(m_pusBuffer + area * 3, cut * 3 * sizeof(unsigned short));
    if (m_pusAWeight)
        zeroAsFreshPages(m_pusAWeight + area, cut * sizeof(unsigned short));
    if (m_psMWeight && m_bMWeightPainted)
        zeroAsFreshPages(m_psMWeight + area, cut * sizeof(short));

    const uint64_t oldArea = (uint64_t)m_uiWidthPrev * m_uiHeightPrev;
    ComputePreviewSize(MP_UI_GetPreviewSize());
    const uint64_t newArea = (uint64_t)m_uiWidthPrev * m_uiHeightPrev;
    if (newArea > oldArea || !m_pusBufferPrev) {
        replaceBlock(m_pusBufferPrev, m_uiWidthPrev, m_uiHeightPrev, 3);
        replaceBlock(m_pusAWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
        replaceBlock(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
        if (!m_pusBufferPrev || !m_pusAWeightPrev || !m_psMWeightPrev)
            SendOutOfMemMessage();
    }
    zeroBlockAsFreshPages(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);

    if (!updatePreview)
        return;
    const float W = (float)m_uiWidth, H = (float)m_uiHeight;
    const float pw = (float)m_uiWidthPrev, ph = (float)m_uiHeightPrev;
    if (m_pusBuffer && m_pusBufferPrev)
        MP_UI_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, 0, 0, 0, 0, pw, ph, pw, W, H, 0.0f, 0.0f, W, H);
    RecalcPreviewManualMap();
}
