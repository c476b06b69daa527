// The batch exposure: a CExposure that holds its picture at a fixed small
// preview size and nothing at full size once it is prepared.
#include "exposurebatch.h"

#include <FreeImage.h>

#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "exposureblocks.h"

using namespace exposureblocks;

namespace {

// A bitmap with pixels of an image type the conversion reads.
bool hasConvertiblePixels(FIBITMAP* bitmap)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    switch (FreeImage_GetImageType(bitmap)) {
    case FIT_BITMAP:
    case FIT_UINT16:
    case FIT_RGB16:
    case FIT_RGBA16:
    case FIT_FLOAT:
    case FIT_RGBF:
    case FIT_RGBAF:
        return true;
    default:
        return false;
    }
}

}  // namespace

CExposureBatch::CExposureBatch() = default;

CExposureBatch::~CExposureBatch() = default;

bool CExposureBatch::CreateBuffer()
{
    const bool preview = PreviewMode();
    const unsigned mw = preview ? m_uiWidthPrev : m_uiWidth;
    const unsigned mh = preview ? m_uiHeightPrev : m_uiHeight;
    short*& manual = preview ? m_psMWeightPrev : m_psMWeight;

    unsigned short* automatic = allocBlock<unsigned short>(mw, mh, 1);
    short* newManual = manual ? nullptr : allocBlock<short>(mw, mh, 1);
    unsigned short* full = allocBlock<unsigned short>(m_uiWidth, m_uiHeight, 3);
    unsigned short* small = allocBlock<unsigned short>(m_uiWidthPrev, m_uiHeightPrev, 3);
    if (!automatic || (!manual && !newManual) || !full || !small || !EnsureRGBA(m_uiWidth, m_uiHeight)) {
        freeBlock(automatic);
        freeBlock(newManual);
        freeBlock(full);
        freeBlock(small);
        SendOutOfMemMessage();
        return false;
    }

    // Only the maps of the mode's size exist.
    freeBlock(m_pusAWeight);
    freeBlock(m_pusAWeightPrev);
    (preview ? m_pusAWeightPrev : m_pusAWeight) = automatic;
    if (newManual)
        manual = newManual;
    freeBlock(m_pusBuffer);
    freeBlock(m_pusBufferPrev);
    m_pusBuffer = full;
    m_pusBufferPrev = small;
    ClearBuffer();
    return true;
}

void CExposureBatch::ClearBuffer()
{
    if (PreviewMode()) {
        zeroBlock(m_pusAWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
        zeroBlock(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
    } else {
        zeroBlock(m_pusAWeight, m_uiWidth, m_uiHeight, 1);
        zeroBlock(m_psMWeight, m_uiWidth, m_uiHeight, 1);
    }
    IExposure::ClearBuffer();
}

bool CExposureBatch::Load(const QString& path, FIBITMAP* bitmap)
{
    if (!bitmap)
        return false;
    const unsigned w = FreeImage_GetWidth(bitmap);
    const unsigned h = FreeImage_GetHeight(bitmap);
    if (w == 0 || h == 0)
        return false;
    SetFilePath(path);
    m_uiWidth = w;
    m_uiHeight = h;
    ComputePreviewSize(kPreviewMegapixels);
    return true;
}

bool CExposureBatch::Prepare(FIBITMAP* bitmap, float previewLuminance)
{
    if (!ConvertToExposure(bitmap, previewLuminance))
        return false;
    m_fAvgLuminance = MP_UI_GetAverageLuminance(m_pusBufferPrev, (float)m_uiWidthPrev, (float)m_uiHeightPrev);
    return true;
}

bool CExposureBatch::ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance)
{
    // Refused before anything changes, without a message: the batch window
    // discards such files itself.
    if (!hasConvertiblePixels(bitmap))
        return false;
    const unsigned w = FreeImage_GetWidth(bitmap);
    const unsigned h = FreeImage_GetHeight(bitmap);
    // The pictures were sized by Load: another bitmap would not fit them.
    if (w < kMinimumSide || h < kMinimumSide || w != m_uiWidth || h != m_uiHeight)
        return false;
    if (!CreateBuffer())
        return false;
    if (!own_FreeImage_ConvertToRGB16(bitmap, m_pusBuffer, true)) {  // a working copy that could not be made
        SendOutOfMemMessage();
        return false;
    }

    ReExposeRAWPrv(previewLuminance);

    // The preview picture is made in either mode, so that its luminance is the
    // picture's also while the preview mode is off.
    const float W = (float)m_uiWidth;
    const float H = (float)m_uiHeight;
    MP_UI_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, 0, 0, 0, 0, (float)m_uiWidthPrev, (float)m_uiHeightPrev,
                             (float)m_uiWidthPrev, W, H, 0.0f, 0.0f, W, H);
    if (PreviewMode())
        freeBlock(m_pusBuffer);
    return true;
}
