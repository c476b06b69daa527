/*
 * Holds the process-wide RAW options and store settings as function-local statics, built on first
 * use, and an atomic pointer that diverts option readers to the copy of the active run.
 */
#include "rawsettings.h"

#include <atomic>

#include "core/MP_settings.h"
#include "storesettings.h"

SRawDevelopmentSettings& RawDevelopmentSettings()
{
    static SRawDevelopmentSettings s_settings;
    return s_settings;
}

namespace {
// The copy of the active run; null while none runs.
std::atomic<const SRawDevelopmentSettings*> s_pRunCopy{nullptr};
}  // namespace

const SRawDevelopmentSettings& RawDevelopmentOptions()
{
    const SRawDevelopmentSettings* copy = s_pRunCopy.load(std::memory_order_acquire);
    return copy ? *copy : RawDevelopmentSettings();
}

// The copy is complete before the body publishes its address; the release store pairs with the
// acquire load in RawDevelopmentOptions().
CRawDevelopmentRun::CRawDevelopmentRun()
    : m_Copy(RawDevelopmentOptions()), m_pPrevious(s_pRunCopy.load(std::memory_order_acquire))
{
    s_pRunCopy.store(&m_Copy, std::memory_order_release);
}

CRawDevelopmentRun::~CRawDevelopmentRun() { s_pRunCopy.store(m_pPrevious, std::memory_order_release); }

SStoreSettings& StoreSettings()
{
    static SStoreSettings s_settings;
    return s_settings;
}

void SStoreSettings::SetLuminanceRGBBySliderValues() const
{
    MP_UI_SetLuminanzConvRGB(m_fLuminanceR, m_fLuminanceG, m_fLuminanceB);
}
