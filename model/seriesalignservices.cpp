#include "seriesalignservices.h"

#include "exposureseries.h"
#include "storesettings.h"

#include "MP_calc_stats.h"

namespace {
ISeriesAlignServices s_defaults;
ISeriesAlignServices* s_installed = nullptr;
} // namespace

ISeriesAlignServices& SeriesAlignServices() { return s_installed ? *s_installed : s_defaults; }

void SetSeriesAlignServices(ISeriesAlignServices* services) { s_installed = services; }

long ISeriesAlignServices::ResizeSeries(CExposureSeries&, int, int, int, int, bool)
{
    // No crop of the whole series is available here: the series keeps its size.
    return -1;
}

void ISeriesAlignServices::CreateLuminanceRGBFromMaster(CExposureSeries& series)
{
    const CExposure* master = series.m_pMaster;
    if (StoreSettings().m_bLuminanceAuto && master && master->m_pusBuffer)
        MP_UI_SetLuminanceRGBFromBuffer(master->m_pusBuffer, int(master->m_uiWidth), int(master->m_uiHeight), 1);
    else
        StoreSettings().SetLuminanceRGBBySliderValues();
}
