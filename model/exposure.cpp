// Construction, buffers, sizes and file identity of IExposure and CExposure.
#include "exposure.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "blocks/MP_calc_stats.h"
#include "exposureblocks.h"
#include "hdrprogress.h"
#include "options.h"

using namespace exposureblocks;

namespace {

constexpr unsigned kUnset = ~0u;

}  // namespace

// ---- IExposure -----------------------------------------------------------------------

unsigned int IExposure::m_uiInstances = 0;
unsigned char* IExposure::sm_pbRGBA = nullptr;
unsigned char IExposure::sm_pbBackgroundColor[3] = {0, 0, 0};
// Capacity of the shared scratch, not the size of the last picture; it must change together with
// sm_pbRGBA, because EnsureRGBA decides by it whether the block can be reused.
uint64_t IExposure::sm_uiRGBABytes = 0;

IExposure::IExposure()
    : m_uiWidth(kUnset),
      m_uiHeight(kUnset),
      m_pusBuffer(nullptr),
      m_uiWidthPrev(kUnset),
      m_uiHeightPrev(kUnset),
      m_pusBufferPrev(nullptr)
{
    ++m_uiInstances;
}

IExposure::~IExposure()
{
    --m_uiInstances;
    freeBlock(m_pusBuffer);
    freeBlock(m_pusBufferPrev);
    // The scratch belongs to all instances together, so only the last one to go releases it; a
    // later CreateBuffer gets a new one through EnsureRGBA.
    if (m_uiInstances == 0) {
        freeBlock(sm_pbRGBA);
        sm_uiRGBABytes = 0;
    }
}

bool IExposure::EnsureRGBA(int64_t w, int64_t h)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(w, h, 4, &bytes))
        return false;
    // At 4 bytes per pixel, 1000 x 500 needs 2,000,000 bytes; a following request for 800 x 500
    // (1,600,000) keeps the same block.
    if (sm_pbRGBA && sm_uiRGBABytes >= bytes)
        return true;
    // Grown, never shrunk: the pictures of a series share one size, other
    // owners of 16-bit buffers may ask for larger ones.
    unsigned char* grown = (unsigned char*)std::malloc(bytes ? (size_t)bytes : 4);
    // The old block is freed only after the new one exists, so a failed request leaves pointer and
    // capacity valid. The old pixels are not copied over, and the new block is not zeroed.
    if (!grown)
        return false;
    std::free(sm_pbRGBA);
    sm_pbRGBA = grown;
    sm_uiRGBABytes = bytes ? bytes : 4;
    return true;
}

uint64_t IExposure::RGBASize() { return sm_pbRGBA ? sm_uiRGBABytes : 0; }

bool IExposure::CreateBuffer()
{
    // Allocated anew: earlier pictures are released rather than leaked.
    // Both come zeroed from the allocator (see exposureblocks.h).
    freeBlock(m_pusBuffer);
    freeBlock(m_pusBufferPrev);
    m_pusBuffer = allocZeroedBlock<unsigned short>(m_uiWidth, m_uiHeight, 3);
    if (!m_pusBuffer) {
        SendOutOfMemMessage();
        return false;
    }
    m_pusBufferPrev = allocZeroedBlock<unsigned short>(m_uiWidthPrev, m_uiHeightPrev, 3);
    if (!m_pusBufferPrev) {
        SendOutOfMemMessage();
        return false;
    }
    if (!EnsureRGBA(m_uiWidth, m_uiHeight)) {
        SendOutOfMemMessage();
        return false;
    }
    return true;
}

void IExposure::ClearBuffer()
{
    zeroBlock(m_pusBuffer, m_uiWidth, m_uiHeight, 3);
    zeroBlock(m_pusBufferPrev, m_uiWidthPrev, m_uiHeightPrev, 3);
}

void IExposure::SendOutOfMemMessage()
{
    HDRProgressThread::AddMessage(
        0, QCoreApplication::translate("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."), 2);
}

bool IExposure::PreviewMode() { return COptions::getInstance()->m_bPreviewMode; }

// The mode is read anew on each call, so width, height and buffer belong together only if the
// preview flag does not change between the calls.
unsigned IExposure::ModeWidth() const { return PreviewMode() ? m_uiWidthPrev : m_uiWidth; }
unsigned IExposure::ModeHeight() const { return PreviewMode() ? m_uiHeightPrev : m_uiHeight; }
unsigned short* IExposure::ModeBuffer() const { return PreviewMode() ? m_pusBufferPrev : m_pusBuffer; }

// ---- CExposure ---------------------------------------------------------------------------

CExposure::CExposure()
    : m_bExifLoaded(false),
      m_fAvgLuminance(0.0f),
      m_fGlobalWeight(0.5f),
      m_iDateTime(-1),
      m_iISOSpeedRatings(-1),
      m_fExposureTime(0.0f),
      m_pusAWeight(nullptr),
      m_psMWeight(nullptr),
      m_pusAWeightPrev(nullptr),
      m_psMWeightPrev(nullptr),
      m_bMWeightCleared(false),
      m_bMWeightPainted(false),
      m_bMaster(false),
      m_bDark(false),
      m_bFlat(false),
      m_bActive(true),
      m_bSynthetic(false),
      m_fExposureValue(0.5f),
      m_bSyntheticPreview(false)
{
}

CExposure::~CExposure()
{
    freeBlock(m_pusAWeight);
    freeBlock(m_psMWeight);
    freeBlock(m_pusAWeightPrev);
    freeBlock(m_psMWeightPrev);
}

// Replaces the automatic maps and both pictures but keeps manual maps that already exist. A kept
// map is not resized here, so it must already match the current full or preview size.
bool CExposure::CreateBuffer()
{
    // Fresh blocks come zeroed from the allocator; only manual maps that
    // existed before and were never cleared are cleared here.
    freeBlock(m_pusAWeight);
    freeBlock(m_pusAWeightPrev);
    m_pusAWeight = allocZeroedBlock<unsigned short>(m_uiWidth, m_uiHeight, 1);
    if (!m_pusAWeight) {
        SendOutOfMemMessage();
        return false;
    }
    // Must be noted before the allocation below: afterwards the pointer is set either way, and a
    // fresh zeroed block could no longer be told from an old one that still needs clearing.
    const bool keptManual = m_psMWeight != nullptr;
    if (!m_psMWeight) {
        m_psMWeight = allocZeroedBlock<short>(m_uiWidth, m_uiHeight, 1);
        if (!m_psMWeight) {
            SendOutOfMemMessage();
            return false;
        }
    }
    m_pusAWeightPrev = allocZeroedBlock<unsigned short>(m_uiWidthPrev, m_uiHeightPrev, 1);
    if (!m_pusAWeightPrev) {
        SendOutOfMemMessage();
        return false;
    }
    const bool keptManualPrev = m_psMWeightPrev != nullptr;
    if (!m_psMWeightPrev) {
        m_psMWeightPrev = allocZeroedBlock<short>(m_uiWidthPrev, m_uiHeightPrev, 1);
        if (!m_psMWeightPrev) {
            SendOutOfMemMessage();
            return false;
        }
    }
    // A failure here returns before m_bMWeightCleared is set, so the next attempt still clears the
    // manual maps that this one left behind.
    if (!IExposure::CreateBuffer())
        return false;
    // Manual corrections painted on an exposure survive every later clear.
    if (!m_bMWeightCleared) {
        if (keptManual)
            zeroBlockAsFreshPages(m_psMWeight, m_uiWidth, m_uiHeight, 1);
        if (keptManualPrev)
            zeroBlockAsFreshPages(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
        m_bMWeightCleared = true;
        m_bMWeightPainted = false;
    }
    return true;
}

// Shares m_bMWeightCleared with CreateBuffer: whichever runs first does the one clearing of the
// manual maps, and later calls of either leave them alone.
void CExposure::ClearBuffer()
{
    zeroBlock(m_pusAWeight, m_uiWidth, m_uiHeight, 1);
    zeroBlock(m_pusAWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
    // Manual corrections painted on an exposure survive every later clear.
    if (!m_bMWeightCleared) {
        zeroBlockAsFreshPages(m_psMWeight, m_uiWidth, m_uiHeight, 1);
        zeroBlockAsFreshPages(m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
        m_bMWeightCleared = true;
        m_bMWeightPainted = false;
    }
    IExposure::ClearBuffer();
}

// The manual maps are left out on purpose of this release: ConvertToExposure calls it just before
// CreateBuffer, which then finds them in place and carries painted corrections over to the newly
// converted picture.
void CExposure::ReleasePicturesAndAutomaticMaps()
{
    freeBlock(m_pusBuffer);
    freeBlock(m_pusBufferPrev);
    freeBlock(m_pusAWeight);
    freeBlock(m_pusAWeightPrev);
}

void CExposure::ReleasePreviews()
{
    freeBlock(m_pusBufferPrev);
    freeBlock(m_pusAWeightPrev);
    freeBlock(m_psMWeightPrev);
}

unsigned short* CExposure::ModeAWeight() const { return PreviewMode() ? m_pusAWeightPrev : m_pusAWeight; }
short* CExposure::ModeMWeight() const { return PreviewMode() ? m_psMWeightPrev : m_psMWeight; }

// Needs the full size to be set, and has to run before CreateBuffer, which sizes the preview
// blocks from the result.
void CExposure::ComputePreviewSize(float megapixels)
{
    float pw = 0.0f;
    float ph = 0.0f;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, (float)m_uiWidth, (float)m_uiHeight, megapixels);
    // The cast drops the fraction, so a computed width of 1023.7 becomes 1023 pixels.
    m_uiWidthPrev = (unsigned)pw;
    m_uiHeightPrev = (unsigned)ph;
}

float CExposure::MeasureFullLuminance() const
{
    if (!m_pusBuffer)
        return 0.0f;
    // In bands on all cores; the same value as the one-thread measure.
    return MP_MT_GetAverageLuminance(m_pusBuffer, (float)m_uiWidth, (float)m_uiHeight);
}

// The text is a lookup key translated at run time; callers mark their literals with
// QT_TRANSLATE_NOOP in the same context, so that the translation tools can collect them.
void CExposure::PostFileMessage(unsigned category, const char* text, unsigned level) const
{
    HDRProgressThread::AddMessage(category, m_sFileName + ": " + QCoreApplication::translate("IExposure", text),
                                  level);
}

QString CExposure::ExtractFileName(const QString& path)
{
    // The part after the last backslash and the part after the last slash;
    // the shorter one is the name (a path may mix both separators).
    const QString afterBackslash = path.section('\\', -1);
    // For "C:\a/b.tif" the two parts are "a/b.tif" and "b.tif", and the shorter wins. Without any
    // separator both are the whole path; a path ending in a separator gives an empty name.
    const QString afterSlash = path.section('/', -1);
    return afterBackslash.length() < afterSlash.length() ? afterBackslash : afterSlash;
}

// Path and name are set together so that PostFileMessage, which prefixes the stored name, speaks
// of the current file.
void CExposure::SetFilePath(const QString& path)
{
    m_sFilePath = path;
    m_sFileName = ExtractFileName(path);
}
