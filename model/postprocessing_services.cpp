/*
 * Keeps the four installed service pointers and the film-type table behind free accessors, and
 * supplies the dock's default answers for film types and colour tones. An accessor tests its
 * pointer on each call, so installing or removing a service takes effect at the next call, while a
 * reference fetched earlier still names the old object. The pointers are neither owned nor locked,
 * so a service must be removed before it is destroyed.
 */
#include "postprocessing_services.h"

#include <cmath>

namespace {
IPostProcessingDockService* s_pDock = nullptr;
IPostProcessingMainWindowService* s_pMainWindow = nullptr;
IPostProcessingOptionsService* s_pOptions = nullptr;
IPostProcessingPaintService* s_pPaint = nullptr;

// Built on first use, so it can also be filled or read while other static objects are still being
// initialised.
QVector<SFilmTypeValues>& filmTypeTable()
{
    static QVector<SFilmTypeValues> table;
    return table;
}

template <typename Service>
Service& installedOrDefault(Service* installed)
{
    // One default object per service type, shared by all callers; a service type must therefore be
    // default-constructible.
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
    // With the table still empty this rejects index 0 too.
    if (index < 0 || index >= table.size()) return false;
    values = table[index];
    return true;
}

void IPostProcessingDockService::GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2,
                                                     float* b2) const
{
    const float tone[3] = {1.0f, 0.0f, 0.0f}, complement[3] = {0.0f, 1.0f, 1.0f};
    float* out[6] = {r1, g1, b1, r2, g2, b2};
    for (int i = 0; i < 6; ++i)
        if (out[i]) *out[i] = i < 3 ? tone[i] : complement[i - 3];
}

void IPostProcessingDockService::SaturateColorTones(float r, float g, float b, float p, float* ro, float* go,
                                                    float* bo) const
{
    // The added 0.01 keeps the exponent above zero at p = 0: pow(0, 0) is 1, which would turn red
    // (1, 0, 0) into grey.
    const float e = p + 0.01f;
    const float c[3] = {std::pow(r, e), std::pow(g, e), std::pow(b, e)};
    float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // Black has length 0 and would give 0 / 0; with the floor it stays black. The negated test
    // also replaces a NaN length.
    if (!(length >= 0.001f)) length = 0.001f;
    float* out[3] = {ro, go, bo};
    for (int i = 0; i < 3; ++i)
        if (out[i]) *out[i] = c[i] / length;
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
