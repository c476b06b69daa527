/*
 * Keeps the one installed environment and the neutral object that answers while none is installed,
 * and writes the dock's de-ghosting into the RAW development options.
 */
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
    // The pointer is not owned: the installer keeps the object alive until another Set replaces
    // it.
    s_pEnvironment = environment;
    return previous;
}
}  // namespace OperatorDockEnvironment

void IOperatorDockEnvironment::SetRawDevelopmentDeGhost(const HDROperatorDockWidget& dock)
{
    const SOperatorDockState s = dock.State();
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDeGhostGroup = s.bDeGhostGroup;
    raw.m_bDeGhostLocal = s.bDeGhostLocal;
    raw.m_iDeGhostLocalMethod = s.iDeGhostLocalMethod;
    raw.m_fDeGhostBlendSlider = s.fDeGhostBlend;
    raw.m_fDeGhostSlider = s.fDeGhostStrength;
    raw.m_bDeGhostPanorama = s.bDeGhostPanorama;
    // Virtual call, so an installed environment that overrides only this still gets the panorama
    // state.
    SetPaintPanoramaState(s.bDeGhostPanorama);
}
