#include "RealScene.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>

namespace realscene {

namespace {

const char* const kFolder = "/usr/share/blender/datafiles/studiolights/world/";

float luminance(const float* c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

}  // namespace

const std::vector<std::string>& names()
{
    static const std::vector<std::string> all = {"city", "courtyard", "forest", "interior", "sunrise", "sunset", "studio", "night"};
    return all;
}

Scene::Scene(const std::string& name, float centreX) : name_(name)
{
    const std::string path = kFolder + name + ".exr";
    FIBITMAP* bitmap = FreeImage_Load(FIF_EXR, path.c_str(), 0);
    if (!bitmap) {
        error_ = "cannot read " + path + " (package blender-data)";
        return;
    }
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    const int channels = type == FIT_RGBAF ? 4 : type == FIT_RGBF ? 3 : 0;
    if (channels == 0) {
        FreeImage_Unload(bitmap);
        error_ = path + " holds no float RGB picture";
        return;
    }
    width_ = (int)FreeImage_GetWidth(bitmap);
    height_ = (int)FreeImage_GetHeight(bitmap);
    rgb_.resize((size_t)width_ * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        // FreeImage keeps the bottom row first.
        const float* line = (const float*)FreeImage_GetScanLine(bitmap, height_ - 1 - y);
        for (int x = 0; x < width_; ++x)
            for (int c = 0; c < 3; ++c) {
                const float v = line[(size_t)x * channels + c];
                rgb_[((size_t)y * width_ + x) * 3 + c] = std::isfinite(v) ? std::max(0.0f, v) : 0.0f;
            }
    }
    FreeImage_Unload(bitmap);

    top_ = 0.5f * ((float)height_ - kWindowHeight);
    left_ = centreX;  // the window's left edge follows from the frame's width at render time
    // Scale so that the median luminance around the horizon is a mid grey.
    std::vector<float> lum;
    const int y0 = std::max(0, (int)top_), y1 = std::min(height_, (int)(top_ + kWindowHeight));
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < width_; ++x)
            lum.push_back(luminance(&rgb_[((size_t)y * width_ + x) * 3]));
    std::nth_element(lum.begin(), lum.begin() + lum.size() / 2, lum.end());
    const float median = lum[lum.size() / 2];
    const float scale = median > 0.0f ? 0.18f / median : 1.0f;
    for (float& v : rgb_)
        v *= scale;
}

void Scene::radiance(float x, float y, float out[3]) const
{
    // x is measured from the window's centre column, y from its top row.
    const float mx = std::clamp(left_ + x, 0.0f, (float)(width_ - 1));
    const float my = std::clamp(top_ + y, 0.0f, (float)(height_ - 1));
    const int x0 = std::min((int)mx, width_ - 2), y0 = std::min((int)my, height_ - 2);
    const float fx = mx - (float)x0, fy = my - (float)y0;
    const float* a = &rgb_[((size_t)y0 * width_ + x0) * 3];
    const float* b = a + 3;
    const float* c = a + (size_t)width_ * 3;
    const float* d = c + 3;
    for (int k = 0; k < 3; ++k)
        out[k] = (a[k] + (b[k] - a[k]) * fx) * (1.0f - fy) + (c[k] + (d[k] - c[k]) * fx) * fy;
}

std::vector<uint16_t> render(const Scene& scene, int width, int height, const synthetic::View& view, float ev,
                             uint32_t noiseSeed, bool noise, const std::vector<Patch>& patches)
{
    // A frame pixel spans this many map pixels; the window is centred on the
    // scene's chosen column.
    const float unitScale = Scene::kWindowHeight / (float)height;
    const float halfWidth = 0.5f * (float)width * unitScale;
    return stilllife::renderRadiance(
        [&scene, &patches, halfWidth, unitScale](float x, float y, float out[3]) {
            for (const Patch& p : patches) {
                const float dx = x / unitScale - p.x, dy = y / unitScale - p.y;
                if (dx * dx + dy * dy < p.radius * p.radius) {
                    x = (p.fromX + dx) * unitScale;
                    y = (p.fromY + dy) * unitScale;
                    break;
                }
            }
            scene.radiance(x - halfWidth, y, out);
        },
        unitScale, width, height, view, ev, noiseSeed, noise);
}

}  // namespace realscene
