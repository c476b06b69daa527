/*
 * Keeps one parameter block across a series of kernel runs, all on the same picture. InitParams
 * wipes the block and fills its shared fields, layer() and rows() write single rows, and run()
 * hands block and picture to the launcher. Call fresh() before writing rows, since it clears them.
 */
#include "kernelrecipe.h"

#include <cstring>

#include "core/MP_kernelinfo.h"
#include "core/MP_settings.h"
#include "openclmanager.h"

CKernelRecipe::Observer CKernelRecipe::s_observer = nullptr;

CKernelRecipe::CKernelRecipe(unsigned short* picture, unsigned width, unsigned height, Shapes shapes)
    : m_picture(picture), m_width(width), m_height(height), m_shapes(shapes)
{
    std::memset(&m_params, 0, sizeof m_params);
}

void CKernelRecipe::InitParams(MP_Params& params, unsigned referenceWidth, unsigned referenceHeight, int width,
                               int height)
{
    std::memset(&params, 0, sizeof(params));
    params.previewscalingfactor =
        MP_UI_GetPreviewScalingFactorFromResolution((int)referenceWidth, (int)referenceHeight, width, height);
    MP_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
    params.kernel_exponent = MP_UI_GetKernelExponent();
    params.loopstep = MP_UI_GetLoopstep();
}

void CKernelRecipe::fresh(unsigned referenceWidth, unsigned referenceHeight)
{
    InitParams(m_params, referenceWidth, referenceHeight, (int)m_width, (int)m_height);
}

int CKernelRecipe::LayerRowOf(const char* kernel)
{
    // A null record and a record without a layer both end as -1, which run() tests before it
    // touches a row.
    const MP_KernelInfo* info = MP_FindKernelInfo(kernel);
    return info ? info->layerRow : -1;
}

void CKernelRecipe::layer(const char* kernel, float mode, float opacity)
{
    rows().layer(LayerRowOf(kernel), mode, opacity);
}

int CKernelRecipe::run(const char* kernel, int category, float start, float range)
{
    const int layerRow = LayerRowOf(kernel);
    // A kernel whose layer row is 4 has row 5 cleared, ahead of the observer, so the observer sees
    // the block as launched.
    if (m_shapes == Shapes::Clear && layerRow >= 0)
        rows().clear(layerRow + 1);
    if (s_observer)
        s_observer(kernel, m_params, category, start, range);
    return OpenCLManager::getInstance()->executeKernel(kernel, m_width, m_height, m_picture, m_picture, 6, 6,
                                                       &m_params, category, start, range, true, true);
}
