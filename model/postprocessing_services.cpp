#include "postprocessing_services.h"

namespace {
IPostProcessingDockService* s_pDock = nullptr;
IPostProcessingMainWindowService* s_pMainWindow = nullptr;
IPostProcessingOptionsService* s_pOptions = nullptr;
IPostProcessingPaintService* s_pPaint = nullptr;

QVector<SFilmTypeValues>& filmTypeTable()
{
    static QVector<SFilmTypeValues> table;
    return table;
}

template <typename Service>
Service& installedOrDefault(Service* installed)
{
    static Service neutral;
    return installed ? *installed : neutral;
}

template <typename Service>
Service* exchange(Service*& slot, Service* service)
{
    Service* previous = slot;
    slot = service;
    return previous;
}
}  // namespace

bool IPostProcessingDockService::GetFilmTypeValues(int index, SFilmTypeValues& values) const
{
    const QVector<SFilmTypeValues>& table = filmTypeTable();
    if (index < 0 || index >= table.size()) return false;
    values = table[index];
    return true;
}

namespace PostProcessingServices {
IPostProcessingDockService& Dock() { return installedOrDefault(s_pDock); }
IPostProcessingMainWindowService& MainWindow() { return installedOrDefault(s_pMainWindow); }
IPostProcessingOptionsService& Options() { return installedOrDefault(s_pOptions); }
IPostProcessingPaintService& Paint() { return installedOrDefault(s_pPaint); }

IPostProcessingDockService* SetDock(IPostProcessingDockService* service) { return exchange(s_pDock, service); }
IPostProcessingMainWindowService* SetMainWindow(IPostProcessingMainWindowService* service)
{
    return exchange(s_pMainWindow, service);
}
IPostProcessingOptionsService* SetOptions(IPostProcessingOptionsService* service)
{
    return exchange(s_pOptions, service);
}
IPostProcessingPaintService* SetPaint(IPostProcessingPaintService* service) { return exchange(s_pPaint, service); }

void SetFilmTypeTable(const QVector<SFilmTypeValues>& table) { filmTypeTable() = table; }
const QVector<SFilmTypeValues>& FilmTypeTable() { return filmTypeTable(); }
}  // namespace PostProcessingServices
