// A decoded file's exposure pictures made on its load thread, beside the
// other loads: the 16-bit picture, the preview and what the conversion
// measured, handed to the exposure that takes the file over. Nothing in it
// is process-wide; the luminance weights the file's samples give are kept as
// values, set process-wide only when an exposure adopts the pictures.
#pragma once

#include <cstdlib>

#include "blocks/MP_calc_stats.h"

// What the preparing thread needs of the process-wide state, read on the
// thread that starts the loads.
struct SPrepareSettings {
    float previewMegapixels = 0.0f;
    int sampleBands = 0;  // the bands of the conversion's luminance samples
};

struct SPreparedPicture {
    SPreparedPicture() = default;
    ~SPreparedPicture()
    {
        std::free(picture);
        std::free(preview);
    }
    SPreparedPicture(const SPreparedPicture&) = delete;
    SPreparedPicture& operator=(const SPreparedPicture&) = delete;

    unsigned width = 0;
    unsigned height = 0;
    unsigned widthPrev = 0;
    unsigned heightPrev = 0;
    unsigned short* picture = nullptr;  // width x height x 3, owned until adopted
    unsigned short* preview = nullptr;  // widthPrev x heightPrev x 3, owned until adopted
    MP_LumBandSums sums[64] = {};       // the luminance samples' band sums, in band order
    int bands = 0;
    float lumR = 0.0f, lumG = 0.0f, lumB = 0.0f;  // the weights the sums give
    float avgLuminance = 0.0f;                    // the picture's mean luminance under those weights
};
