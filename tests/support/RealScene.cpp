#include "RealScene.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace realscene {

namespace {

const char* const kFolder = "/usr/share/blender/datafiles/studiolights/world/";
const char* const kPackPrefix = "pack/";

float luminance(const float* c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

std::string packFolder()
{
    if (const char* dir = std::getenv("HDRQ_SCENE_PACK_DIR"))
        return std::string(dir) + "/";
#ifdef HDRQ_SCENE_PACK_DIR
    return HDRQ_SCENE_PACK_DIR "/";
#else
    return "tests/support/scenes/hdri-pack/";
#endif
}

// The cubic convolution weights (a = -0.5) of the four samples around a
// point t of the way from the second to the third.
void cubicWeights(float t, float w[4])
{
    const float t2 = t * t, t3 = t2 * t;
    w[0] = -0.5f * t3 + t2 - 0.5f * t;
    w[1] = 1.5f * t3 - 2.5f * t2 + 1.0f;
    w[2] = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
    w[3] = 0.5f * t3 - 0.5f * t2;
}

// The w x h RGB panorama enlarged `factor` times by cubic convolution, the
// columns wrapping around (a panorama closes on itself) and the rows
// clamped at the poles. The overshoot of the cubic below 0 is clamped, or,
// withinSamples, each value stays within the four samples it is made of:
// beside a lamp a thousand times brighter than the wall around it the
// cubic's negative lobe falls far below the wall, and clamped at 0 it draws
// a black ring about the lamp.
std::vector<float> enlarge(const std::vector<float>& rgb, int w, int h, int factor, bool withinSamples)
{
    const int W = w * factor, H = h * factor;
    // Rows first: h rows of W columns.
    std::vector<float> wide((size_t)W * h * 3);
    for (int X = 0; X < W; ++X) {
        const float sx = ((float)X + 0.5f) / (float)factor - 0.5f;
        const int x0 = (int)std::floor(sx);
        float k[4];
        cubicWeights(sx - (float)x0, k);
        int xs[4];
        for (int i = 0; i < 4; ++i)
            xs[i] = ((x0 - 1 + i) % w + w) % w;
        for (int y = 0; y < h; ++y)
            for (int c = 0; c < 3; ++c) {
                float v = 0.0f, lo = 0.0f, hi = 0.0f;
                for (int i = 0; i < 4; ++i) {
                    const float s = rgb[((size_t)y * w + xs[i]) * 3 + c];
                    v += k[i] * s;
                    lo = i == 0 ? s : std::min(lo, s);
                    hi = i == 0 ? s : std::max(hi, s);
                }
                wide[((size_t)y * W + X) * 3 + c] = withinSamples ? std::clamp(v, lo, hi) : v;
            }
    }
    std::vector<float> out((size_t)W * H * 3);
    for (int Y = 0; Y < H; ++Y) {
        const float sy = ((float)Y + 0.5f) / (float)factor - 0.5f;
        const int y0 = (int)std::floor(sy);
        float k[4];
        cubicWeights(sy - (float)y0, k);
        int ys[4];
        for (int i = 0; i < 4; ++i)
            ys[i] = std::clamp(y0 - 1 + i, 0, h - 1);
        for (int X = 0; X < W; ++X)
            for (int c = 0; c < 3; ++c) {
                float v = 0.0f, lo = 0.0f, hi = 0.0f;
                for (int i = 0; i < 4; ++i) {
                    const float s = wide[((size_t)ys[i] * W + X) * 3 + c];
                    v += k[i] * s;
                    lo = i == 0 ? s : std::min(lo, s);
                    hi = i == 0 ? s : std::max(hi, s);
                }
                out[((size_t)Y * W + X) * 3 + c] = withinSamples ? std::clamp(v, lo, hi) : std::max(0.0f, v);
            }
    }
    return out;
}

// The pack's small maps were made smaller with a filter that rings: beside
// a lamp a thousand times brighter than the ceiling around it, samples fall
// far below zero (up to a percent of a map's samples). Light is never
// negative, and clamped at 0 such a sample draws a black ring about the
// lamp, which an overexposed frame, white all around, keeps as sharp detail
// no camera shows. Each takes the least value its neighbours hold that is
// not negative (the ceiling's), neighbours filled so counting for the next
// round where a ring is wider than one.
void fillRinging(std::vector<float>& rgb, int w, int h)
{
    for (int round = 0; round < 8; ++round) {
        std::vector<float> filled = rgb;
        bool left = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t at = ((size_t)y * w + x) * 3 + c;
                    if (rgb[at] >= 0.0f)
                        continue;
                    float least = -1.0f;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int yy = std::clamp(y + dy, 0, h - 1), xx = ((x + dx) % w + w) % w;
                            const float v = rgb[((size_t)yy * w + xx) * 3 + c];
                            if (v >= 0.0f && (least < 0.0f || v < least))
                                least = v;
                        }
                    filled[at] = least;
                    left = left || least < 0.0f;
                }
        rgb.swap(filled);
        if (!left)
            return;
    }
    for (float& v : rgb)
        v = std::max(0.0f, v);
}

}  // namespace

const std::vector<std::string>& names()
{
    static const std::vector<std::string> all = {"city", "courtyard", "forest", "interior", "sunrise", "sunset", "studio", "night"};
    return all;
}

const std::vector<std::string>& packNames()
{
    static const std::vector<std::string> all = {
        "pack/apartment", "pack/bridge", "pack/city",   "pack/dawn",  "pack/esplanade", "pack/forest",
        "pack/hall",      "pack/lab",    "pack/lobby",  "pack/night", "pack/park",      "pack/sky",
        "pack/studio",    "pack/sunrise", "pack/sunset", "pack/venice", "pack/warehouse", "pack/workshop"};
    return all;
}

Scene::Scene(const std::string& name, float centreX, Maps maps) : name_(name)
{
    const bool pack = name.rfind(kPackPrefix, 0) == 0;
    const std::string path =
        pack ? packFolder() + name.substr(std::string(kPackPrefix).size()) + ".exr" : kFolder + name + ".exr";
    FIBITMAP* bitmap = FreeImage_Load(FIF_EXR, path.c_str(), 0);
    if (!bitmap) {
        error_ = "cannot read " + path + (pack ? " (the repository's scene pack)" : " (package blender-data)");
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
                rgb_[((size_t)y * width_ + x) * 3 + c] =
                    !std::isfinite(v) ? 0.0f : maps == Maps::Repaired ? v : std::max(0.0f, v);
            }
    }
    FreeImage_Unload(bitmap);
    if (maps == Maps::Repaired)
        fillRinging(rgb_, width_, height_);
    if (pack) {
        rgb_ = enlarge(rgb_, width_, height_, kPackEnlargement, maps == Maps::Repaired);
        width_ *= kPackEnlargement;
        height_ *= kPackEnlargement;
        windowHeight_ = kPackWindowHeight;
    }

    wrap_ = maps == Maps::Repaired;
    top_ = 0.5f * ((float)height_ - windowHeight_);
    left_ = centreX;  // the window's left edge follows from the frame's width at render time
    // Scale so that the median luminance around the horizon is a mid grey.
    std::vector<float> lum;
    const int y0 = std::max(0, (int)top_), y1 = std::min(height_, (int)(top_ + windowHeight_));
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
    const float my = std::clamp(top_ + y, 0.0f, (float)(height_ - 1));
    const int y0 = std::min((int)my, height_ - 2);
    const float fy = my - (float)y0;
    int x0 = 0, x1 = 0;
    float fx = 0.0f;
    if (wrap_) {
        // The panorama closes on itself: past its last column comes its first.
        const float w = (float)width_;
        float mx = std::fmod(left_ + x, w);
        if (mx < 0.0f)
            mx += w;
        x0 = std::min((int)mx, width_ - 1);
        x1 = x0 + 1 == width_ ? 0 : x0 + 1;
        fx = mx - (float)x0;
    } else {
        const float mx = std::clamp(left_ + x, 0.0f, (float)(width_ - 1));
        x0 = std::min((int)mx, width_ - 2);
        x1 = x0 + 1;
        fx = mx - (float)x0;
    }
    const float* a = &rgb_[((size_t)y0 * width_ + x0) * 3];
    const float* b = &rgb_[((size_t)y0 * width_ + x1) * 3];
    const float* c = a + (size_t)width_ * 3;
    const float* d = b + (size_t)width_ * 3;
    for (int k = 0; k < 3; ++k)
        out[k] = (a[k] + (b[k] - a[k]) * fx) * (1.0f - fy) + (c[k] + (d[k] - c[k]) * fx) * fy;
}

std::vector<uint16_t> render(const Scene& scene, int width, int height, const synthetic::View& view, float ev,
                             uint32_t noiseSeed, bool noise, const std::vector<Patch>& patches,
                             const stilllife::Camera& camera)
{
    // A frame pixel spans this many map pixels; the window is centred on the
    // scene's chosen column.
    const float unitScale = scene.windowHeight() / (float)height;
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
        unitScale, width, height, view, ev, noiseSeed, noise, camera);
}

}  // namespace realscene
