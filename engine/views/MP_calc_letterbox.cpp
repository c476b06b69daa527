#include "views/MP_calc_letterbox.h"

#include <algorithm>
#include <cstdint>

#include "core/MP_calc.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The flat, lightened grey of a pixel outside the crop: half contrast, lifted.
inline uint32_t dimmedGrey(uint32_t r, uint32_t g, uint32_t b)
{
    const uint32_t e = (((r + 2 * g + b) >> 2) + 32) >> 1;
    return opaque(e, e, e);
}

// Column or row of the image that a fitted position maps to.
inline int fittedToImage(int offset, int fitted, int imageSize)
{
    const int i = MP_truncToInt((float)offset / (float)fitted * (float)imageSize);
    return clampInt(i, 0, imageSize - 1);
}

// Nearest integer, halves away from zero; values beyond the int range (or
// not a number) saturate instead of overflowing the conversion.
inline int nearest(float v)
{
    if (v > -1.0e9f && v < 1.0e9f)
        return MP_f2int(v);
    return v > 0.0f ? 1000000000 : (v < 0.0f ? -1000000000 : 0);
}

inline void putFraction(float* out, float value)
{
    if (out)
        *out = value;
}

// ---- pass variables --------------------------------------------------------------------

struct CropVars {
    int W, H;
    uint32_t* view;
    int imageWidth, imageHeight;
    const unsigned short* image;
    MP_Letterbox box;
    int x0, y0, x1, y1;  // the crop, exclusive on every side
    uint32_t background;
};

struct ShadowVars {
    unsigned short* image;
    const unsigned short* mask;
    int imageWidth, maskWidth, maskHeight;
    int x0, x1;  // columns [x0, x1)
    int clipLeft, clipTop;
};

CropVars s_crop;
ShadowVars s_shadow;

constexpr int kShadowRadius = 5;

inline bool isCaption(const ShadowVars& v, int mx, int my)
{
    return v.mask[((int64_t)my * v.maskWidth + mx) * 3] != 0;
}

}  // namespace

// ---- letterbox -------------------------------------------------------------------------

MP_Letterbox MP_calcLetterbox(int W, int H, int imageWidth, int imageHeight)
{
    MP_Letterbox b{0, 0, 0, 0};
    if (W <= 0 || H <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return b;
    const int fitW = MP_truncToInt((float)imageWidth * (float)H / (float)imageHeight);
    if (fitW > W) {
        const int fitH = MP_truncToInt((float)imageHeight * (float)W / (float)imageWidth);
        b.top = (H - fitH) / 2;
        b.bottom = b.top + fitH;
        b.left = 0;
        b.right = W;
    } else {
        b.left = (W - fitW) / 2;
        b.right = b.left + fitW;
        b.top = 0;
        b.bottom = H;
    }
    b.left = clampInt(b.left, 0, W);
    b.right = clampInt(b.right, 0, W);
    b.top = clampInt(b.top, 0, H);
    b.bottom = clampInt(b.bottom, 0, H);
    return b;
}

void MP_calcLetterboxFloat(int W, int H, int imageWidth, int imageHeight, float* left, float* top, float* right,
                           float* bottom)
{
    float L = 0.0f, T = 0.0f, R = 0.0f, B = 0.0f;
    if (W > 0 && H > 0 && imageWidth > 0 && imageHeight > 0) {
        const float fw = (float)imageWidth * (float)H / (float)imageHeight;
        if ((float)W >= fw) {
            L = ((float)W - fw) * 0.5f;
            R = L + fw;
            T = 0.0f;
            B = (float)H;
        } else {
            const float fh = (float)imageHeight * (float)W / (float)imageWidth;
            T = ((float)H - fh) * 0.5f;
            B = T + fh;
            L = 0.0f;
            R = (float)W;
        }
        L = MP_clamp(L, 0.0f, (float)W);
        R = MP_clamp(R, 0.0f, (float)W);
        T = MP_clamp(T, 0.0f, (float)H);
        B = MP_clamp(B, 0.0f, (float)H);
    }
    *left = L;
    *top = T;
    *right = R;
    *bottom = B;
}

uint32_t MP_backgroundWord() { return 0xFF000000u | ((uint32_t)MP_UI_GetBackgroundColor() & 0xFFFFFFu); }

int MP_UI_previewCompareViewCalcValues(int W, int H, int imageWidth, int imageHeight, float* left, float* top,
                                       float* right, float* bottom)
{
    const MP_Letterbox b = MP_calcLetterbox(W, H, imageWidth, imageHeight);
    const float w = W > 0 ? (float)W : 1.0f, h = H > 0 ? (float)H : 1.0f;
    putFraction(left, (float)b.left / w);
    putFraction(top, (float)b.top / h);
    putFraction(right, (float)b.right / w);
    putFraction(bottom, (float)b.bottom / h);
    return 1;
}

int MP_UI_previewGeometryViewCalcValues(int W, int H, int imageWidth, int imageHeight, float* left, float* top,
                                        float* right, float* bottom)
{
    float L, T, R, B;
    MP_calcLetterboxFloat(W, H, imageWidth, imageHeight, &L, &T, &R, &B);
    const float w = W > 0 ? (float)W : 1.0f, h = H > 0 ? (float)H : 1.0f;
    putFraction(left, L / w);
    putFraction(top, T / h);
    putFraction(right, R / w);
    putFraction(bottom, B / h);
    return 1;
}

// ---- crop view ---------------------------------------------------------------------------

void MP_task_previewCropView(TaskFuncParams tp)
{
    const CropVars& v = *static_cast<const CropVars*>(tp.vars);
    const MP_Letterbox& b = v.box;
    for (int y = tp.first; y < tp.end; ++y) {
        uint32_t* out = v.view + (int64_t)y * v.W;
        if (y < b.top || y >= b.bottom) {
            std::fill(out, out + v.W, v.background);
            continue;
        }
        std::fill(out, out + b.left, v.background);
        std::fill(out + b.right, out + v.W, v.background);
        const int sy = fittedToImage(y - b.top, b.height(), v.imageHeight);
        const unsigned short* row = v.image + (int64_t)sy * v.imageWidth * 3;
        const bool rowInside = v.y0 < y && y < v.y1;
        for (int x = b.left; x < b.right; ++x) {
            const unsigned short* p = row + (int64_t)fittedToImage(x - b.left, b.width(), v.imageWidth) * 3;
            const uint32_t r = p[0] >> 8, g = p[1] >> 8, bl = p[2] >> 8;
            out[x] = rowInside && v.x0 < x && x < v.x1 ? opaque(r, g, bl) : dimmedGrey(r, g, bl);
        }
    }
}

int MP_UI_previewCropView(int W, int H, unsigned int* view, int imageWidth, int imageHeight,
                          const unsigned short* image, float cl, float ct, float cr, float cb, float* left,
                          float* top, float* right, float* bottom)
{
    if (!view || !image) {
        putFraction(left, -1.0f);
        putFraction(top, -1.0f);
        putFraction(right, -1.0f);
        putFraction(bottom, -1.0f);
        return 0;
    }
    const MP_Letterbox b = MP_calcLetterbox(W, H, imageWidth, imageHeight);
    const bool queryOnly = left && top && right;
    if (!queryOnly && W > 0 && H > 0) {
        const int FW = b.width(), FH = b.height();
        s_crop.W = W;
        s_crop.H = H;
        s_crop.view = view;
        s_crop.imageWidth = imageWidth;
        s_crop.imageHeight = imageHeight;
        s_crop.image = image;
        s_crop.box = b;
        s_crop.background = MP_backgroundWord();
        s_crop.x0 = b.left + nearest((float)(FW - 1) * cl) - (cl >= 0.5f ? 1 : 0);
        s_crop.y0 = b.top + nearest((float)(FH - 1) * ct) - (ct >= 0.5f ? 1 : 0);
        s_crop.x1 = b.left + nearest((float)(FW - 1) * cr) + (cr <= 0.5f ? 1 : 0);
        s_crop.y1 = b.top + nearest((float)(FH - 1) * cb) + (cb <= 0.5f ? 1 : 0);
        TaskFuncParams tp{};
        tp.vars = &s_crop;
        MP_RunPlainPass(MP_task_previewCropView, tp, H);
    }
    const float w = W > 0 ? (float)W : 1.0f, h = H > 0 ? (float)H : 1.0f;
    putFraction(left, (float)b.left / w);
    putFraction(top, (float)b.top / h);
    putFraction(right, (float)b.right / w);
    putFraction(bottom, (float)b.bottom / h);
    return 1;
}

// ---- caption shadow ------------------------------------------------------------------------

void MP_task_calcCropViewShadowedText(TaskFuncParams tp)
{
    const ShadowVars& v = *static_cast<const ShadowVars*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y) {
        const int my = y - v.clipTop;
        if (my < 0 || my >= v.maskHeight)
            continue;
        const int wy0 = std::max(0, my - kShadowRadius), wy1 = std::min(my + kShadowRadius, v.maskHeight - 1);
        for (int x = v.x0; x < v.x1; ++x) {
            const int mx = x - v.clipLeft;
            if (mx < 0 || mx >= v.maskWidth || isCaption(v, mx, my))
                continue;
            const int wx0 = std::max(0, mx - kShadowRadius), wx1 = std::min(mx + kShadowRadius, v.maskWidth - 1);
            int count = 0;
            for (int wy = wy0; wy <= wy1; ++wy)
                for (int wx = wx0; wx <= wx1; ++wx)
                    count += isCaption(v, wx, wy) ? 1 : 0;
            const int area = (wx1 - wx0 + 1) * (wy1 - wy0 + 1);
            if (area <= 0 || count == 0)
                continue;  // f would be 256: the pixel keeps its value
            const int f = (int)((float)(area - count) / (float)area * 256.0f);
            unsigned short* p = v.image + ((int64_t)y * v.imageWidth + x) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = (unsigned short)((p[c] * f) >> 8);
        }
    }
}

void MP_UI_calcCropViewShadowedText(unsigned short* image, const unsigned short* mask, int imageWidth,
                                    int maskWidth, int maskHeight, int textLeft, int textRight, int textTop,
                                    int textBottom, int clipLeft, int clipRight, int clipTop, int clipBottom)
{
    if (!image || !mask || imageWidth <= 0 || maskWidth <= 0 || maskHeight <= 0)
        return;
    // The widened text rectangle, cut to the clip rectangle and to the image's columns.
    const int X0 = clampInt(textLeft - kShadowRadius, clipLeft, clipRight);
    const int X1 = clampInt(textRight + kShadowRadius, clipLeft, clipRight);
    const int Y0 = clampInt(textTop - kShadowRadius, clipTop, clipBottom);
    const int Y1 = clampInt(textBottom + kShadowRadius, clipTop, clipBottom);
    s_shadow.image = image;
    s_shadow.mask = mask;
    s_shadow.imageWidth = imageWidth;
    s_shadow.maskWidth = maskWidth;
    s_shadow.maskHeight = maskHeight;
    s_shadow.x0 = std::max(0, X0);
    s_shadow.x1 = std::min(imageWidth, X1);
    s_shadow.clipLeft = clipLeft;
    s_shadow.clipTop = clipTop;
    if (s_shadow.x1 <= s_shadow.x0 || Y1 <= std::max(0, Y0))
        return;
    TaskFuncParams tp{};
    tp.vars = &s_shadow;
    MP_RunRangePass(MP_task_calcCropViewShadowedText, tp, std::max(0, Y0), Y1);
}
