// The 3 x 3 neighbourhood of the small denoise filters: rows clamped to the
// picture, columns clamped or wrapped around (panorama), and the median of
// nine by a fixed compare-exchange network.
#pragma once

#include <cstddef>
#include <cstdint>

struct MP_Nb3 {
    size_t rows[3];  // pixel index of column 0 of rows y-1, y, y+1 (clamped)
    int cols[3];     // columns x-1, x, x+1 (clamped or wrapped)
};

// Rows y - 1 and y + 1 clamped to 0..height - 1.
inline void MP_Nb3Rows(MP_Nb3& n, int y, int width, int height)
{
    const int ym = y > 0 ? y - 1 : 0;
    const int yp = y < height - 1 ? y + 1 : height - 1;
    n.rows[0] = (size_t)ym * (size_t)width;
    n.rows[1] = (size_t)y * (size_t)width;
    n.rows[2] = (size_t)yp * (size_t)width;
}
// Columns x - 1 and x + 1: clamped, or wrapped when `wrap`.
inline void MP_Nb3Cols(MP_Nb3& n, int x, int width, bool wrap)
{
    n.cols[1] = x;
    if (wrap) {
        n.cols[0] = x > 0 ? x - 1 : width - 1;
        n.cols[2] = x < width - 1 ? x + 1 : 0;
    } else {
        n.cols[0] = x > 0 ? x - 1 : 0;
        n.cols[2] = x < width - 1 ? x + 1 : width - 1;
    }
}
// The pixel index of window cell (r, c), r and c 0..2.
inline size_t MP_Nb3At(const MP_Nb3& n, int r, int c) { return n.rows[r] + (size_t)n.cols[c]; }

// The fifth smallest of nine values (a value of the set, never an average).
template <class T>
inline T MP_Median9(T* p)
{
    auto s = [](T& a, T& b) {
        const T lo = a < b ? a : b;
        const T hi = a < b ? b : a;
        a = lo;
        b = hi;
    };
    s(p[1], p[2]); s(p[4], p[5]); s(p[7], p[8]);
    s(p[0], p[1]); s(p[3], p[4]); s(p[6], p[7]);
    s(p[1], p[2]); s(p[4], p[5]); s(p[7], p[8]);
    s(p[0], p[3]); s(p[5], p[8]); s(p[4], p[7]);
    s(p[3], p[6]); s(p[1], p[4]); s(p[2], p[5]);
    s(p[4], p[7]); s(p[4], p[2]); s(p[6], p[4]);
    s(p[4], p[2]);
    return p[4];
}

// The min-max pull of a pixel's luminance c toward the mean of its 3 x 3
// luminances (max mx, min mn, integer sum s9) at gain g and pull s; meanRatio
// is about the mean divided by c. Returns 1 for black or flat windows.
inline float MP_MinMaxFactor(int c, int mx, int mn, float meanRatio, float g, float s)
{
    if (c == 0 || !(mx - mn > 0))
        return 1.0f;
    float H = (float)(mx - mn) * 1.5259022e-05f * g;
    if (H > 1.0f)
        H = 1.0f;
    return (1.0f - s) + s * (meanRatio * (1.0f - H) + H);
}

// One band [first, end) of the iterative denoise's step: the min-max rule at
// strength B on the luminance picture `lum` of picture a, a's channels scaled
// into b (clamped to 0..65535), the mask from MP_temp2_table, the mean ratio
// computed directly.
void MP_DenoiseMinMaxIterationRows(int width, int height, const uint16_t* lum, const uint16_t* a, uint16_t* b,
                                   bool wrap, float B, int first, int end);
