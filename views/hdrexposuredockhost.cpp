/*
 * Hands out the installed host or, while none is set, one shared neutral host, so callers of Get
 * never have to test for null.
 */
#include "hdrexposuredockhost.h"

#include "exposureseries.h"

CExposureSeries* IExposureDockHost::CurrentSeries()
{
    return g_pExposureSeries;
}

namespace {
IExposureDockHost* s_pHost = nullptr;
}

namespace ExposureDockHost {

IExposureDockHost& Get()
{
    static IExposureDockHost neutral;
    return s_pHost ? *s_pHost : neutral;
}

IExposureDockHost* Set(IExposureDockHost* host)
{
    IExposureDockHost* previous = s_pHost;
    s_pHost = host;
    return previous;
}

}  // namespace ExposureDockHost
