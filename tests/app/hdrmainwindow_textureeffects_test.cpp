// The bokeh, fog, relief, toning, light and double-exposure operators end to
// end: the generated base add-on imported, the program started again, its
// catalogue offers every one of them, the start-up load fills their slots at
// the table's sizes, and the kernel launcher run by the catalogue's kernel
// name on the block of the catalogue's defaults gives the picture of the
// driver called directly on the same slot.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <map>

#include "MainWindowTestUtil.h"
#include "TextureReference.h"
#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "hdrdialogs.h"
#include "openclmanager.h"
#include "texgen.h"
#include "textureslots.h"

namespace {

struct Offered {
    QString name;
    QString version;
    QString typMin, typMax;
    // The controls as the launcher gives them rows: sliders, positions, lines,
    // splines, colours, then the combo and the geometry row.
    std::vector<std::vector<float>> sliders, positions, lines, colours;
    int splines = 0;
};

// The parameter block the catalogue's defaults give (spline rows flat at 1).
MP_Params blockOf(const Offered& o, int w, int h)
{
    MP_Params p = fixtures::neutralParams(w, h);
    int row = 0;
    for (const auto& s : o.sliders)
        p.p[row++][0] = s[0];
    for (const auto& v : o.positions) {
        p.p[row][0] = v[0];
        p.p[row++][1] = v[1];
    }
    for (const auto& v : o.lines) {
        for (int k = 0; k < 4; ++k)
            p.p[row][k] = v[(size_t)k];
        ++row;
    }
    static const float flat[6] = {1, 1, 1, 1, 1, 1};
    for (int i = 0; i < o.splines; ++i)
        texref::setCurve(p, row++, flat);
    for (const auto& v : o.colours) {
        for (int k = 0; k < 3; ++k)
            p.p[row][2 + k] = v[(size_t)k];
        ++row;
    }
    p.p[row][1] = 100.0f;  // combo: normal, full opacity
    return p;
}

std::map<QString, Offered> readCatalogue(const QString& path)
{
    std::map<QString, Offered> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&f);
    QString kernel;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("operator")) {
            kernel = a.value("kernel").toString();
            out[kernel] = Offered{a.value("name").toString(), a.value("version").toString(), {}, {}};
        } else if (xml.name() == QLatin1String("slider")) {
            if (a.value("hastexture") == QLatin1String("1")) {
                out[kernel].typMin = a.value("min").toString();
                out[kernel].typMax = a.value("max").toString();
            }
            out[kernel].sliders.push_back({a.value("default").toFloat()});
        } else if (xml.name() == QLatin1String("position")) {
            out[kernel].positions.push_back({a.value("x").toFloat(), a.value("y").toFloat()});
        } else if (xml.name() == QLatin1String("line")) {
            out[kernel].lines.push_back({a.value("x1").toFloat(), a.value("y1").toFloat(), a.value("x2").toFloat(),
                                         a.value("y2").toFloat()});
        } else if (xml.name() == QLatin1String("color")) {
            out[kernel].colours.push_back({a.value("r").toFloat(), a.value("g").toFloat(), a.value("b").toFloat()});
        } else if (xml.name() == QLatin1String("spline")) {
            ++out[kernel].splines;
        }
    }
    return out;
}

class TextureEffectsEndToEnd : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        GUI::SetModalAnswer([](QDialog* d) {
            auto* box = qobject_cast<HDRMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            if (box->YesButton())
                box->YesButton()->click();
            else
                box->NoButton()->click();
        });
    }
    void TearDown() override
    {
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        MainWindowFixture::TearDown();
    }
};

const char* const kNames[][2] = {
    {"MP_calcPixelBokehBlur", "Bokeh"},
    {"MP_calcPixelBokehLight", "Licht-Bokeh"},
    {"MP_calcPixelTiltFog", "Nebel"},
    {"MP_calcPixelStructurePuzzle", "Struktur (Puzzle)"},
    {"MP_calcPixelStructureWave", "Struktur (Wellen)"},
    {"MP_calcPixelStructureMetal", "Struktur (Metalle)"},
    {"MP_calcPixelStructurePaper", "Struktur (Papier)"},
    {"MP_calcPixelStructureCrack", "Struktur (Risse)"},
    {"MP_calcPixelStructureLinen", "Struktur (Leinen)"},
    {"MP_calcPixelStructureCloth", "Struktur (Stoffe)"},
    {"MP_calcPixelStructureStone", "Struktur (Stein)"},
    {"MP_calcPixelStructureTone", "Struktur (Tonung)"},
    {"MP_calcPixelStructureLight", "Struktur (Licht)"},
    {"MP_calcPixelStructureDouble", "Struktur (Doppelbelichtung)"},
};

}  // namespace

TEST_F(TextureEffectsEndToEnd, ImportedBaseAddonRunsEveryOperatorLikeItsDriver)
{
    const QString package = TexGen::WriteBaseAddon(m_home.path() + "/package", [](const char* kernel) {
        return MP_KernelTableDriver(kernel) != nullptr;
    });
    ASSERT_FALSE(package.isEmpty());
    {
        auto w = MakeWindow();
        w->AddonImport(package);
    }
    auto w = MakeWindow();
    ASSERT_TRUE(w->AddonIsValid(0));
    const std::map<QString, Offered> catalogue = readCatalogue(UserFolder() + "Addons/xml/base_textures.xml");
    ASSERT_FALSE(catalogue.empty());
    MP_UI_SetShowExexcuteKernelOutput(0);
    const int width = 64, height = 48;
    const std::vector<uint16_t> picture = fixtures::texturedRGB(width, height, 41);
    for (const auto& [kernel, name] : kNames) {
        SCOPED_TRACE(kernel);
        const texref::Driver* d = texref::find(kernel);
        ASSERT_NE(d, nullptr);
        const auto it = catalogue.find(QString::fromLatin1(kernel));
        ASSERT_NE(it, catalogue.end());
        EXPECT_EQ(it->second.name, QString::fromUtf8(name));
        EXPECT_EQ(it->second.version, "0");
        EXPECT_EQ(it->second.typMin.toInt(), d->first);
        EXPECT_EQ(it->second.typMax.toInt(), d->last);
        // Every slot of the range loaded at the table's size and pixel form.
        for (int slot = d->first; slot <= d->last; ++slot) {
            const texref::Texture& t = texref::generated(slot);
            ASSERT_NE(MP_UI_GetTexturePointer(slot), nullptr) << slot;
            EXPECT_EQ(MP_UI_GetTextureSizeX(slot), t.width) << slot;
            EXPECT_EQ(MP_UI_GetTextureSizeY(slot), t.height) << slot;
            EXPECT_EQ(MP_UI_GetTextureItemsize(slot), t.itemSize) << slot;
        }
        // The installation of the test has no texture files: the slots hold
        // zeros. Our generated texture goes into the first slot in place.
        const texref::Texture& t = texref::generated(d->first);
        std::memcpy(MP_UI_GetTexturePointer(d->first), t.bytes.data(), t.bytes.size());
        // The block of the add-on catalogue's defaults through the launcher, the
        // reference's defaults into the driver.
        MP_Params p = blockOf(it->second, width, height);
        MP_Params q = texref::defaults(kernel, width, height);
        EXPECT_EQ(std::memcmp(p.p, q.p, sizeof p.p), 0);
        std::vector<uint16_t> launched = picture, direct = picture;
        ASSERT_EQ(OpenCLManager::getInstance()->executeKernel(kernel, width, height, launched.data(), launched.data(),
                                                              6, 6, &p, -1, 0.0f, 0.0f),
                  0);
        ASSERT_EQ(d->driver(width, height, direct.data(), direct.data(), 6, 6, &q), 0);
        EXPECT_TRUE(launched == direct);
        EXPECT_FALSE(launched == picture);
    }
}
