#include "rawsettings.h"

#include "core/MP_settings.h"
#include "storesettings.h"

SRawDevelopmentSettings& RawDevelopmentSettings()
{
    static SRawDevelopmentSettings s_settings;
    return s_settings;
}

SStoreSettings& StoreSettings()
{
    static SStoreSettings s_settings;
    return s_settings;
}

void SStoreSettings::SetLuminanceRGBBySliderValues() const
{
    MP_UI_SetLuminanzConvRGB(m_fLuminanceR, m_fLuminanceG, m_fLuminanceB);
}
