/*
 * Gives the post-processing dock its installed environment or the neutral one.
 */
#include "ppdockenvironment.h"

#include "hdrslider.h"

// Handing back the current value makes a missing chooser look like an unchanged choice; without a
// slider it is 0.
int IPostProcessingDockEnvironment::ChooseTexture(HDRSlider* slider) { return slider ? slider->GetValueInt() : 0; }

namespace PostProcessingDockEnvironment {
namespace {
// Returns a reference to the pointer, so Set can assign through it.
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
