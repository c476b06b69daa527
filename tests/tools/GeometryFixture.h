// A generated result picture for the geometry view and painter tests: a
// horizontal grey ramp of 400 x 300 pixels.
#pragma once

#include <vector>

#include "geometrypainter_shapes.h"

struct SGeometryResult {
    std::vector<unsigned short> rgb;
    int w = 400, h = 300;
    SGeometryResult()
    {
        rgb.resize(size_t(w) * size_t(h) * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) rgb[(size_t(y) * w + x) * 3 + c] = static_cast<unsigned short>(x * 160);
    }
    unsigned short* Get(int* width, int* height)
    {
        *width = w;
        *height = h;
        return rgb.data();
    }
};

struct SGeometryTestDisplay : IGeometryDisplay {
    SGeometryResult result;
    bool show = true;
    int mode = 2;
    bool ShowGeometries() const override { return show; }
    int DisplayGeometriesMode() const override { return mode; }
    unsigned short* ResultBuffer(int* width, int* height) override { return result.Get(width, height); }
};

// Picker values of one shape.
struct SShapeValues {
    float v[8];
};
