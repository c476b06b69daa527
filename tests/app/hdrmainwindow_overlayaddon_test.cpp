// The overlay operators end to end: the generated base add-on imported, the
// program restarted, the texture files in the installation loaded into the
// slots the add-on's catalogue asks for, and every overlay operator run by its
// catalogue name through the kernel launcher gives what its driver gives on
// the same slot.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "MainWindowTestUtil.h"
#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "hdrdialogs.h"
#include "texgen.h"
#include "textureslots.h"

namespace {

// Operator name -> one attribute of its tag in a catalogue file.
std::map<QString, QString> attributeByName(const QString& path, const char* attribute)
{
    std::map<QString, QString> out;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("operator"))
            out[xml.attributes().value("name").toString()] = xml.attributes().value(attribute).toString();
    }
    return out;
}

// Operator name -> kernel of a catalogue file.
std::map<QString, QString> kernelsByName(const QString& path)
{
    std::map<QString, QString> out;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("operator"))
            out[xml.attributes().value("name").toString()] = xml.attributes().value("kernel").toString();
    }
    return out;
}

struct Overlay {
    const char* name;
    const char* kernel;
    int slot;      // the slot "Typ" 0 reads (or the first fixed slot)
    bool inAddon;  // with a "Typ" slider in the add-on's catalogue
};
const Overlay kOverlays[] = {
    {"Struktur (Vignette)", "MP_calcPixelStructureVignette", 240, true},
    {"Struktur (Projektion)", "MP_calcPixelStructureProjection", 340, true},
    {"Motive (Halloween)", "MP_calcPixelHWMotiv", 480, true},
    {"Motive (Fußball)", "MP_calcPixelMotiv", 420, true},
    {"Flaggen", "MP_calcPixelFlags", 360, true},
    {"Struktur (Filmrahmen)", "MP_calcPixelStructureFilmframe", 300, true},
    {"Belichtungsfehler", "MP_calcPixelFaultExposure", 680, true},
    {"Lichtrahmen", "MP_calcPixelLightBorder", 630, true},
    {"Struktur (Glow)", "MP_calcPixelStructureGlow", 600, true},
    {"Struktur (Feuerwerk)", "MP_calcPixelStructureFirework", 720, true},
    {"Struktur (Spot)", "MP_calcPixelStructureSpot", 760, true},
    {"Struktur (Staub)", "MP_calcPixelStructureDust", 61, true},
    {"Luftblasen", "MP_calcPixelAirBubbles", 40, false},
    {"Seifenblasen", "MP_calcPixelSoapBubbles", 40, false},
    {"Schnee", "MP_calcPixelSnow", 32, false},
};
// Every overlay is offered by the add-on's catalogue.
const char* const kOffered[] = {
    "Struktur (Vignette)", "Struktur (Projektion)", "Motive (Halloween)", "Motive (Fußball)", "Flaggen",
    "Struktur (Filmrahmen)", "Belichtungsfehler", "Lichtrahmen", "Struktur (Glow)", "Struktur (Feuerwerk)",
    "Struktur (Spot)", "Struktur (Staub)", "Luftblasen", "Seifenblasen", "Schnee",
};

class OverlayAddonTest : public MainWindowFixture {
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

}  // namespace

TEST_F(OverlayAddonTest, EveryOverlayRunsByItsCatalogueNameAsItsDriverDoes)
{
    // The installation's texture files of the slots the overlays read.
    std::vector<int> entries;
    for (int i = 0; i < TextureSlots::kEntryCount; ++i)
        for (const Overlay& o : kOverlays) {
            const int s = TextureSlots::kEntries[i].slot;
            if (s == o.slot || (o.slot == 40 && s > 40 && s <= 45)) {
                entries.push_back(i);
                break;
            }
        }
    ASSERT_EQ(TexGen::Generate(m_app.path() + "/textures", entries, 3), 0);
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
    const auto addon = kernelsByName(UserFolder() + "Addons/xml/" + w->AddonGetXmlName(0));
    const auto builtIn = kernelsByName(":/operators/PPOperators.xml");
    for (const char* name : kOffered)
        EXPECT_NE(addon.find(QString::fromUtf8(name)), addon.end()) << name;
    // The add-on keeps each operator's panorama wrap of the built-in entry:
    // bubbles and snow wrap around the seam.
    const auto addonPano = attributeByName(UserFolder() + "Addons/xml/" + w->AddonGetXmlName(0), "pano");
    const auto builtInPano = attributeByName(":/operators/PPOperators.xml", "pano");
    for (const char* name : kOffered) {
        const QString n = QString::fromUtf8(name);
        if (addonPano.count(n) && builtInPano.count(n)) EXPECT_EQ(addonPano.at(n), builtInPano.at(n)) << name;
    }
    for (const char* name : {"Luftblasen", "Seifenblasen", "Schnee"})
        EXPECT_EQ(addonPano.at(QString::fromUtf8(name)), QString("1")) << name;

    const int width = 48, height = 32;
    const std::vector<uint16_t> src = fixtures::texturedRGB(width, height, 21);
    for (const Overlay& o : kOverlays) {
        SCOPED_TRACE(o.name);
        const auto& catalogue = o.inAddon ? addon : builtIn;
        const auto it = catalogue.find(QString::fromUtf8(o.name));
        ASSERT_NE(it, catalogue.end());
        const std::string kernel = it->second.toStdString();
        EXPECT_EQ(kernel, o.kernel);
        // Loaded from the installation at start-up.
        ASSERT_NE(MP_UI_GetTexturePointer(o.slot), nullptr);
        MP_Params p = fixtures::neutralParams(width, height);
        for (int row = 0; row < 8; ++row)
            p.p[row][0] = 0.5f;
        p.p[0][0] = o.inAddon ? 0.0f : 0.5f;  // "Typ" at its first slot
        // Positions at 0.5; full opacity wherever a blend row lies (the
        // motifs' blend row 2 then mixes at 0.5 %, which still runs the full pass).
        for (int row = 0; row < 10; ++row)
            p.p[row][1] = row >= 3 ? 100.0f : 0.5f;
        p.previewscalingfactor = 0.05f;
        MP_Params q = p;
        std::vector<uint16_t> byName = src, direct = src;
        EXPECT_EQ(MP_UI_executeKernel(kernel.c_str(), width, height, byName.data(), byName.data(), 6, 6, &p, 0, 0.0f, 1.0f),
                  0);
        EXPECT_EQ(MP_KernelTableDriver(o.kernel)(width, height, direct.data(), direct.data(), 6, 6, &q), 0);
        EXPECT_TRUE(byName == direct);
        EXPECT_FALSE(byName == src) << "nothing changed";
    }
}
