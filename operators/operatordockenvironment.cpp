#include "operatordockenvironment.h"

#include "hdroperatordock.h"

namespace {
IOperatorDockEnvironment s_defaultEnvironment;
IOperatorDockEnvironment* s_pEnvironment = nullptr;
}  // namespace

namespace OperatorDockEnvironment {
IOperatorDockEnvironment& Get() { return s_pEnvironment ? *s_pEnvironment : s_defaultEnvironment; }

IOperatorDockEnvironment* Set(IOperatorDockEnvironment* environment)
{
    IOperatorDockEnvironment* previous = s_pEnvironment;
    s_pEnvironment = environment;
    return previous;
}
}  // namespace OperatorDockEnvironment

CRawDeGhostSettings& CRawDeGhostSettings::Instance()
{
    static CRawDeGhostSettings settings;
    return settings;
}

void CRawDeGhostSettings::SetDeGhostValuesFromHDROperator(const HDROperatorDockWidget& dock)
{
    const HDROperatorDockWidget::SDeGhostState s = dock.GetDeGhostState();
    m_bGroup = s.bGroup;
    m_bLocal = s.bLocal;
    m_iLocalMethod = s.iMethod;
    m_fBlend = s.fBlend;
    m_fStrength = s.fStrength;
    m_bPanorama = s.bPanorama;
    OperatorDockEnvironment::Get().SetPaintPanoramaState(m_bPanorama);
}
