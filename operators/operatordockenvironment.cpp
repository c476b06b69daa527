#include "operatordockenvironment.h"

#include "hdroperatordock.h"
#include "rawsettings.h"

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

void IOperatorDockEnvironment::SetRawDevelopmentDeGhost(const HDROperatorDockWidget& dock)
{
    const HDROperatorDockWidget::SDeGhostState s = dock.GetDeGhostState();
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDeGhostGroup = s.bGroup;
    raw.m_bDeGhostLocal = s.bLocal;
    raw.m_iDeGhostLocalMethod = s.iMethod;
    raw.m_fDeGhostBlendSlider = s.fBlend;
    raw.m_fDeGhostSlider = s.fStrength;
    raw.m_bDeGhostPanorama = s.bPanorama;
    SetPaintPanoramaState(s.bPanorama);
}
