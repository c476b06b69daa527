#include "ppdockenvironment.h"

#include "hdrslider.h"

unsigned CStencilStore::GetNumStencils() const
{
    unsigned n = 0;
    for (unsigned i = 0; i < kSlots; ++i)
        if (m_abUsed[i]) n = i + 1;
    return n;
}

SStencilData CStencilStore::GetStencilData(unsigned slot) const
{
    if (slot < kSlots && m_abUsed[slot]) return m_aData[slot];
    return SStencilData();
}

void CStencilStore::SetStencilData(unsigned slot, const SStencilData& data)
{
    if (slot >= kSlots) return;
    m_aData[slot] = data;
    m_abUsed[slot] = true;
}

void CStencilStore::Clear()
{
    for (unsigned i = 0; i < kSlots; ++i) {
        m_aData[i] = SStencilData();
        m_abUsed[i] = false;
    }
}

int IPostProcessingDockEnvironment::ChooseTexture(HDRSlider* slider) { return slider ? slider->GetValueInt() : 0; }

CStencilStore& IPostProcessingDockEnvironment::StencilPainter() { return m_Stencils; }

namespace PostProcessingDockEnvironment {
namespace {
IPostProcessingDockEnvironment*& installed()
{
    static IPostProcessingDockEnvironment* s_env = nullptr;
    return s_env;
}
}  // namespace

IPostProcessingDockEnvironment& Get()
{
    static IPostProcessingDockEnvironment s_default;
    return installed() ? *installed() : s_default;
}

IPostProcessingDockEnvironment* Set(IPostProcessingDockEnvironment* environment)
{
    IPostProcessingDockEnvironment* old = installed();
    installed() = environment;
    return old;
}
}  // namespace PostProcessingDockEnvironment
