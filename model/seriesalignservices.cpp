/*
 * Gives access to one replaceable services object: the installed one, or a static default whose
 * methods here forward to the series itself.
 */
#include "seriesalignservices.h"

#include "exposureseries.h"
#include "storesettings.h"

#include "blocks/MP_calc_stats.h"

namespace {
ISeriesAlignServices s_defaults;
// The pointer is used as long as it is set, so an installed object must stay alive until it is
// replaced or null is installed.
ISeriesAlignServices* s_installed = nullptr;
} // namespace

ISeriesAlignServices& SeriesAlignServices() { return s_installed ? *s_installed : s_defaults; }

void SetSeriesAlignServices(ISeriesAlignServices* services) { s_installed = services; }

long ISeriesAlignServices::ResizeSeries(CExposureSeries& series, int x1, int y1, int x2, int y2, bool flag)
{
    return series.Resize(x1, y1, x2, y2, flag);
}

void ISeriesAlignServices::CreateLuminanceRGBFromMaster(CExposureSeries& series)
{
    series.CreateLuminanceRGBFromMaster();
}

void ISeriesAlignServices::OptimizeLatitudeExpose(CExposureSeries& series) { series.OptimizeLatitudeExpose(); }

void ISeriesAlignServices::CalcDeGhostWeights(CExposureSeries& series, float strength)
{
    series.CalcDeGhostWeights(strength);
}
