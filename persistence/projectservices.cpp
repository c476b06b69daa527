#include "projectservices.h"

namespace {
IProjectUndoService* s_pUndo = nullptr;
ITimelineDockService* s_pTimelineDock = nullptr;

template <typename Service>
Service& installedOrDefault(Service* installed)
{
    static Service defaults;
    return installed ? *installed : defaults;
}

template <typename Service>
Service* exchange(Service*& slot, Service* service)
{
    Service* previous = slot;
    slot = service;
    return previous;
}
}  // namespace

namespace ProjectServices {
IProjectUndoService& Undo() { return installedOrDefault(s_pUndo); }
ITimelineDockService& TimelineDock() { return installedOrDefault(s_pTimelineDock); }
IProjectUndoService* SetUndo(IProjectUndoService* service) { return exchange(s_pUndo, service); }
ITimelineDockService* SetTimelineDock(ITimelineDockService* service) { return exchange(s_pTimelineDock, service); }
}  // namespace ProjectServices
