/*
 * Holds one plain pointer per service and turns it into a reference that callers can use without a
 * null test. The accessors pick the installed object or a shared default one; the setters swap the
 * pointer and hand back the old one, so a caller can put it back later. The pointers have no lock.
 */
#include "seriesservices.h"

#include "rawsettings.h"

float ISeriesRawDevelopmentService::DeGhostBlendFraction() const { return RawDevelopmentOptions().m_fDeGhostBlendSlider; }
bool ISeriesRawDevelopmentService::DeGhostLocal() const { return RawDevelopmentOptions().m_bDeGhostLocal; }
int ISeriesRawDevelopmentService::DeGhostLocalMethod() const { return RawDevelopmentOptions().m_iDeGhostLocalMethod; }

namespace {
ISeriesOperatorDockService* s_pOperatorDock = nullptr;
ISeriesRawDevelopmentService* s_pRawDevelopment = nullptr;
ISeriesMainWindowService* s_pMainWindow = nullptr;

template <typename Service>
Service& installedOrDefault(Service* installed)
{
    // One default object exists per service type, created on the first call and kept until the
    // program ends.
    static Service defaults;
    return installed ? *installed : defaults;
}

// The slot is taken by reference so that the assignment reaches the pointer above; the previous
// object is not deleted.
template <typename Service>
Service* exchange(Service*& slot, Service* service)
{
    Service* previous = slot;
    slot = service;
    return previous;
}
}  // namespace

namespace SeriesServices {
ISeriesOperatorDockService& OperatorDock() { return installedOrDefault(s_pOperatorDock); }
ISeriesRawDevelopmentService& RawDevelopment() { return installedOrDefault(s_pRawDevelopment); }
ISeriesMainWindowService& MainWindow() { return installedOrDefault(s_pMainWindow); }

ISeriesOperatorDockService* SetOperatorDock(ISeriesOperatorDockService* service)
{
    return exchange(s_pOperatorDock, service);
}
ISeriesRawDevelopmentService* SetRawDevelopment(ISeriesRawDevelopmentService* service)
{
    return exchange(s_pRawDevelopment, service);
}
ISeriesMainWindowService* SetMainWindow(ISeriesMainWindowService* service)
{
    return exchange(s_pMainWindow, service);
}
}  // namespace SeriesServices
