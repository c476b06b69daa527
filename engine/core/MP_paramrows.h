// Writing a kernel's parameter rows by what they hold rather than by hand:
// a slider's value, a curve of six points, the blend layer (mode and
// opacity), a geometry shape, or a cleared row. Which row a kernel reads its
// curve, layer and shapes from is in its record (MP_kernelinfo.h); a row
// outside the block is left alone, as a kernel never reads it.
// The rows by what each kernel's catalogue entry puts there are named beside
// the drivers, in each family's MP_<family>_rows.h (SharpenRows::Strength ...).
#pragma once

#include <cstring>
#include <initializer_list>

#include "core/MP_params.h"

// Where a row's values sit for the controls that fill more than its first
// value: a position (x, y), a colour (red, green and blue after the two values
// of its place on the colour field) and a blend layer (mode, opacity).
namespace MP_RowPlace {
enum : int { X = 0, Y = 1, Red = 2, Green = 3, Blue = 4, BlendMode = 0, Opacity = 1 };
}

class MP_ParamRowWriter {
public:
    explicit MP_ParamRowWriter(MP_Params& params) : m_p(params) {}

    // The first value of a row: a slider.
    MP_ParamRowWriter& slider(int row, float value)
    {
        if (valid(row))
            m_p.p[row][0] = value;
        return *this;
    }
    // A curve as six (x, y) pairs, x first.
    MP_ParamRowWriter& spline(int row, const float points[12])
    {
        if (valid(row))
            for (int i = 0; i < 12; ++i)
                m_p.p[row][i] = points[i];
        return *this;
    }
    // A curve of six heights at x = 0, 0.2, ... 1.
    MP_ParamRowWriter& curve(int row, const float y[6])
    {
        static constexpr float kX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
        if (valid(row))
            for (int i = 0; i < 6; ++i) {
                m_p.p[row][2 * i] = kX[i];
                m_p.p[row][2 * i + 1] = y[i];
            }
        return *this;
    }
    // The blend layer: mode 0 is normal blending.
    MP_ParamRowWriter& layer(int row, float mode = 0.0f, float opacity = 100.0f)
    {
        if (valid(row)) {
            m_p.p[row][MP_RowPlace::BlendMode] = mode;
            m_p.p[row][MP_RowPlace::Opacity] = opacity;
        }
        return *this;
    }
    // Geometry shape `slot` of a row (eight values a shape): kind, half width
    // and height, edge, shape, opacity and centre.
    MP_ParamRowWriter& shape(int row, int slot, float kind, float halfWidth, float halfHeight, float edge,
                             float form, float opacity, float centreX, float centreY)
    {
        if (valid(row) && slot >= 0 && slot < MP_MAX_GEOMETRYSETS) {
            float* v = &m_p.p[row][8 * slot];
            v[0] = kind;
            v[1] = halfWidth;
            v[2] = halfHeight;
            v[3] = edge;
            v[4] = form;
            v[5] = opacity;
            v[6] = centreX;
            v[7] = centreY;
        }
        return *this;
    }
    // The first values of a row in order: a colour, a position, a curve
    // written out point by point. Values past the row's end are dropped.
    MP_ParamRowWriter& values(int row, std::initializer_list<float> list)
    {
        if (valid(row)) {
            int i = 0;
            for (float v : list)
                if (i < MP_MAX_PARAMETERSETS)
                    m_p.p[row][i++] = v;
        }
        return *this;
    }
    // A position control's point.
    MP_ParamRowWriter& position(int row, float x, float y)
    {
        if (valid(row)) {
            m_p.p[row][MP_RowPlace::X] = x;
            m_p.p[row][MP_RowPlace::Y] = y;
        }
        return *this;
    }
    // A colour control's colour; its place on the colour field is left alone.
    MP_ParamRowWriter& colour(int row, float red, float green, float blue)
    {
        if (valid(row)) {
            m_p.p[row][MP_RowPlace::Red] = red;
            m_p.p[row][MP_RowPlace::Green] = green;
            m_p.p[row][MP_RowPlace::Blue] = blue;
        }
        return *this;
    }
    MP_ParamRowWriter& clear(int row)
    {
        if (valid(row))
            std::memset(m_p.p[row], 0, sizeof m_p.p[row]);
        return *this;
    }

    static bool valid(int row) { return row >= 0 && row < MP_MAX_PARAMETER; }

private:
    MP_Params& m_p;
};
