// Shared by the overlay driver tests: the drivers with their rows and plain
// evaluations, their parameter blocks at the catalogue defaults, and texture
// slots filled from the texture generator (8-bit slots keep the upper byte,
// as the start-up loader does) or with made-up textures of any size.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "EngineFixture.h"
#include "TextureOverlayReference.h"
#include "core/MP_calc.h"
#include "effects/texture/MP_texture_drivers.h"
#include "texgen.h"
#include "textureslots.h"

namespace ovtest {

using Image = std::vector<uint16_t>;

struct Driver {
    const char* kernel;
    MP_KernelDriver driver;
    int blendRow;
    int geometryRow;
    int firstSlot, lastSlot;  // the "Typ" range, or the fixed slots
    bool particles;           // draws with the generator: result 0 even without textures
    std::function<ovref::Result(const Image&, int, int, const MP_Params&)> reference;
};

inline const std::vector<Driver>& drivers()
{
    using namespace ovref;
    static const std::vector<Driver> d = {
        {"MP_calcPixelStructureVignette", MP_calcPixelStructureVignette, 4, 5, 240, 260, false, vignette},
        {"MP_calcPixelStructureProjection", MP_calcPixelStructureProjection, 4, 5, 340, 345, false, projection},
        {"MP_calcPixelHWMotiv", MP_calcPixelHWMotiv, 2, 3, 480, 497, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return motif(0, s, w, h, p); }},
        {"MP_calcPixelMotiv", MP_calcPixelMotiv, 2, 3, 420, 429, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return motif(1, s, w, h, p); }},
        {"MP_calcPixelFlags", MP_calcPixelFlags, 2, 3, 360, 391, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return motif(2, s, w, h, p); }},
        {"MP_calcPixelStructureFilmframe", MP_calcPixelStructureFilmframe, 2, 3, 300, 329, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return motif(3, s, w, h, p); }},
        {"MP_calcPixelFaultExposure", MP_calcPixelFaultExposure, 8, 9, 680, 689, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return light(0, s, w, h, p); }},
        {"MP_calcPixelLightBorder", MP_calcPixelLightBorder, 8, 9, 630, 639, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return light(1, s, w, h, p); }},
        {"MP_calcPixelStructureGlow", MP_calcPixelStructureGlow, 8, 9, 600, 611, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return light(2, s, w, h, p); }},
        {"MP_calcPixelStructureFirework", MP_calcPixelStructureFirework, 8, 9, 720, 737, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return light(3, s, w, h, p); }},
        {"MP_calcPixelStructureSpot", MP_calcPixelStructureSpot, 7, 8, 760, 767, false,
         [](const Image& s, int w, int h, const MP_Params& p) { return light(4, s, w, h, p); }},
        {"MP_calcPixelAirBubbles", MP_calcPixelAirBubbles, 5, 6, 40, 45, true,
         [](const Image& s, int w, int h, const MP_Params& p) { return particles(0, s, w, h, p); }},
        {"MP_calcPixelSoapBubbles", MP_calcPixelSoapBubbles, 5, 6, 40, 45, true,
         [](const Image& s, int w, int h, const MP_Params& p) { return particles(1, s, w, h, p); }},
        {"MP_calcPixelSnow", MP_calcPixelSnow, 3, 4, 32, 32, true,
         [](const Image& s, int w, int h, const MP_Params& p) { return particles(2, s, w, h, p); }},
        {"MP_calcPixelStructureDust", MP_calcPixelStructureDust, 6, 7, 61, 67, false, dust},
    };
    return d;
}

inline const Driver& find(const std::string& kernel)
{
    for (const Driver& d : drivers())
        if (kernel == d.kernel)
            return d;
    ADD_FAILURE() << kernel;
    return drivers().front();
}

inline std::vector<const char*> kernels()
{
    std::vector<const char*> k;
    for (const Driver& d : drivers())
        k.push_back(d.kernel);
    return k;
}

inline std::string testName(const char* kernel) { return std::string(kernel).substr(12); }

// The parameter block at the defaults of the compiled-in catalogue entry: one
// row per control in the launcher's order (sliders, positions, splines,
// colours, combo), a constant mask curve of 1, normal blend at 100 %.
inline MP_Params defaults(const std::string& kernel, int w, int h)
{
    MP_Params p = fixtures::neutralParams(w, h);
    QFile f(":/operators/PPOperators.xml");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    bool inside = false;
    std::vector<std::pair<std::string, QXmlStreamAttributes>> controls;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("operator"))
            inside = xml.attributes().value("kernel") == QString::fromStdString(kernel);
        else if (xml.isStartElement() && inside)
            controls.emplace_back(xml.name().toString().toStdString(), xml.attributes());
    }
    EXPECT_FALSE(controls.empty()) << kernel;
    int row = 0;
    for (const char* kind : {"slider", "position", "line", "spline", "color", "combo"})
        for (const auto& [k, a] : controls) {
            if (k != kind)
                continue;
            float* r = p.p[row++];
            if (k == "slider") {
                r[0] = a.value("default").toFloat();
            } else if (k == "position") {
                r[0] = a.value("x").toFloat();
                r[1] = a.value("y").toFloat();
            } else if (k == "spline") {
                for (int i = 0; i < 6; ++i) {
                    r[2 * i] = 0.2f * (float)i;
                    r[2 * i + 1] = 1.0f;
                }
            } else if (k == "color") {
                r[2] = a.value("r").toFloat();
                r[3] = a.value("g").toFloat();
                r[4] = a.value("b").toFloat();
            } else if (k == "combo") {
                r[0] = 0.0f;
                r[1] = 100.0f;
            }
        }
    return p;
}

// ---- texture slots ---------------------------------------------------------------------------------------

inline const TextureSlots::SEntry* entryOf(int slot)
{
    for (const TextureSlots::SEntry& e : TextureSlots::kEntries)
        if (e.slot == slot)
            return &e;
    return nullptr;
}

// The generated texture of a slot at its table size (rendered once per run).
inline const Image& generated(int slot)
{
    static std::map<int, Image> cache;
    auto it = cache.find(slot);
    if (it == cache.end())
        it = cache.emplace(slot, TexGen::Render(*entryOf(slot))).first;
    return it->second;
}

// Puts 16-bit RGB pixels of w x h into the slot with the given depth.
inline void putSlot(int slot, int w, int h, const Image& pixels, int itemSize)
{
    MP_UI_AllocTextureData(slot, w, h, itemSize, 0);
    void* block = MP_UI_GetTexturePointer(slot);
    ASSERT_NE(block, nullptr);
    if (itemSize == 6) {
        std::memcpy(block, pixels.data(), pixels.size() * 2);
    } else {
        auto* b = static_cast<uint8_t*>(block);
        for (size_t i = 0; i < pixels.size(); ++i)
            b[i] = (uint8_t)(pixels[i] >> 8);
    }
}

// Fills the slot from the generator at its table size and depth.
inline void fillSlot(int slot)
{
    const TextureSlots::SEntry* e = entryOf(slot);
    ASSERT_NE(e, nullptr) << slot;
    putSlot(slot, e->width, e->height, generated(slot), e->itemSize);
}

inline void fillSlots(const Driver& d)
{
    for (int s = d.firstSlot; s <= d.lastSlot; ++s)
        fillSlot(s);
}

// A made-up texture: f(x, y, channel) in 0..65535.
inline Image madeUp(int w, int h, const std::function<uint16_t(int, int, int)>& f)
{
    Image t((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                t[((size_t)y * w + x) * 3 + c] = f(x, y, c);
    return t;
}

// Engine state around an overlay test: every slot empty before and after.
class OverlayTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
    }
    void TearDown() override
    {
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        EngineTest::TearDown();
    }
};

}  // namespace ovtest
