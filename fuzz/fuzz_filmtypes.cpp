// The film-type table: read, then one of its films applied to a small picture.
#include <vector>

#include "FuzzSupport.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = fuzz::ScratchDir() + "/filmtypes.xml";
    if (!fuzz::WriteFile(in, data, size))
        return 0;
    const int films = CPostProcessing::LoadFilmTypeTable(in);
    // The count is the divisor of the film choice below, so zero must not get there.
    if (films > 0) {
        constexpr int W = 16, H = 12;
        std::vector<unsigned short> picture(size_t(W) * H * 3);
        for (size_t i = 0; i < picture.size(); ++i)
            picture[i] = (unsigned short)(i * 2711u);
        CPostProcessing preset;
        // Film numbers run from 1 to films, picked by the file's own last byte: with 5 films, a
        // byte of 13 gives 1 + 3 = 4.
        preset.SetFilmTyp(1 + (size ? data[size - 1] : 0) % films);
        preset.m_fFilmIntensity = 1.0f;
        preset.m_fFilmGrain = 0.5f;
        preset.ProcessFilmType(W, H, false, picture.data(), QSize(W, H));
    }
    // The table outlives this call, so it is emptied even when nothing was loaded.
    PostProcessingServices::SetFilmTypeTable({});
    return 0;
}
