// A fresh user on an installation that carries the base textures' add-on and
// its texture files: the first start installs the add-on through the import,
// the texture effects are offered and draw, a removal through the add-on menu
// survives the following starts, and a package that is not ours is never
// installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "AddonFixture.h"
#include "addons.h"
#include "MainWindowTestUtil.h"
#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "hdrdialogs.h"
#include "hdrpostprocessingdock.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "texgen.h"
#include "textureslots.h"

namespace {

class BaseAddonFirstStart : public MainWindowFixture {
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
        GUI::SetFileDialogAnswer({});
        CPostProcessing::DeleteBuffer();
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        MainWindowFixture::TearDown();
    }
    // The installation as the build leaves it: the package beside the
    // program and the moon among the texture files.
    void Install()
    {
        ASSERT_FALSE(TexGen::WriteBaseAddon(m_app.path() + "/addons", [](const char* kernel) {
                         return MP_KernelTableDriver(kernel) != nullptr;
                     }).isEmpty());
        std::vector<int> moon;
        for (int i = 0; i < TextureSlots::kEntryCount; ++i)
            if (TextureSlots::FileName(TextureSlots::kEntries[size_t(i)]) == "nat_moon.dat") moon.push_back(i);
        ASSERT_EQ(moon.size(), 1u);
        ASSERT_EQ(TexGen::Generate(m_app.path() + "/textures", moon, 1), 0);
    }
    // The display names of the presets dock's tiles.
    static QStringList Tiles(HDRMainWindow* w)
    {
        QStringList names;
        for (int i = 0; i < w->m_pPresetsDockWidget->PresetCount(); ++i)
            names << w->m_pPresetsDockWidget->GetPresetGroupBox(unsigned(i))->m_pPostProcessing->GetDisplayName();
        return names;
    }
    static int OfferedIndex(HDRPostProcessingDockWidget* dock, const char* kernel)
    {
        for (int i = 0; i < dock->m_vOperators.size(); ++i)
            if (dock->m_vOperators[i].sKernel == kernel) return i;
        return -1;
    }
};

}  // namespace

TEST_F(BaseAddonFirstStart, InstalledOnceOfferedDrawnAndRemovable)
{
    Install();
    {
        auto w = MakeWindow();
        EXPECT_TRUE(m_sConstructionOutput.contains("Installing Addon " + m_app.path() +
                                                   "/addons/base_textures.qbaddon -> imported"))
            << m_sConstructionOutput.toStdString();
        EXPECT_TRUE(m_sConstructionOutput.contains(" Addon 'base textures' accepted"));
        // Active in this very start: the table lists it, no restart asked.
        ASSERT_TRUE(w->AddonIsValid(0));
        EXPECT_EQ(w->AddonInformationText(), "<font color=\"#5fbf5f\">Addon -> base textures -  aktiv</font><br/><br/>");
        EXPECT_TRUE(w->ImportedAddons().isEmpty());
        // Its presets are tiles of the presets dock.
        EXPECT_TRUE(Tiles(w.get()).contains("Papier")) << Tiles(w.get()).join(", ").toStdString();
        EXPECT_TRUE(Tiles(w.get()).contains("Glow"));

        // The texture effects are offered by the post-processing dock.
        HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
        ASSERT_NE(dock, nullptr);
        for (const char* kernel : {"MP_calcPixelStructurePaper", "MP_calcPixelStructureLight", "MP_calcPixelBokehBlur",
                                   "MP_calcPixelCubify", "MP_calcPixelGlasStruct"})
            EXPECT_GE(OfferedIndex(dock, kernel), 0) << kernel;
        const int moon = OfferedIndex(dock, "MP_calcPixelMoon");
        ASSERT_GE(moon, 0);

        // The moon's slot holds the installation's picture.
        ASSERT_NE(MP_UI_GetTexturePointer(1), nullptr);
        EXPECT_EQ(MP_UI_GetTextureSizeX(1), 1000);
        const auto* moonPixels = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(1));
        EXPECT_TRUE(std::any_of(moonPixels, moonPixels + 1000 * 1000 * 3, [](unsigned char v) { return v != 0; }));

        // "Mond" added to a preset through the dock, run by the pass.
        CPostProcessing preset;
        preset.m_vOperators.append(SOperator{});
        preset.m_vOperators.last().sKernel = "MP_calcPixelTMsigmoid";
        dock->SetCurrentPostProcessing(&preset);
        preset.m_vOperators.clear();
        QListWidgetItem* item = nullptr;
        for (QListWidgetItem* i : dock->m_aOperatorItems)
            if (i && dock->FindOperatorListItemIdx(i->data(Qt::UserRole).toUInt()) == moon) item = i;
        ASSERT_NE(item, nullptr);
        ASSERT_NE(dock->addNewOperator(item), nullptr);
        ASSERT_EQ(preset.m_vOperators.size(), 1);
        EXPECT_EQ(preset.m_vOperators[0].sKernel, "MP_calcPixelMoon");
        const int width = 160, height = 120;
        std::vector<uint16_t> picture(size_t(width) * height * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    picture[(size_t(y) * width + x) * 3 + size_t(c)] = uint16_t(6000 + y * 200 + c * 1500);
        ASSERT_EQ(CPostProcessing::InitBuffer(picture.data(), QSize(width, height), QSize(width, height), false), 0);
        ASSERT_EQ(preset.Process(width, height, false), 0);
        const uint16_t* out = CPostProcessing::GetBuffer();
        size_t changed = 0;
        for (size_t i = 0; i < picture.size(); ++i)
            if (out[i] != picture[i]) ++changed;
        EXPECT_GT(changed, picture.size() / 100) << "the moon draws into the picture";
        dock->SetCurrentPostProcessing(nullptr);

        // Removed through the add-on menu.
        GUI::SetFileDialogAnswer([this](const GUI::SFileDialogRequest&) {
            return UserFolder() + "Addons/base_textures.qbaddon";
        });
        w->removeAddonClicked();
        EXPECT_EQ(w->RemovedAddons(), QStringList{"base_textures.qbaddon"});
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        auto w = MakeWindow();
        EXPECT_FALSE(m_sConstructionOutput.contains("Installing Addon")) << m_sConstructionOutput.toStdString();
        EXPECT_FALSE(w->AddonIsValid(0));
        EXPECT_EQ(w->AddonInformationText(), "Es konnten keine importierten Addons gefunden werden.");
        EXPECT_TRUE(m_sConstructionOutput.contains("LoadAllTextures - Texture Memory: 0 MB"));
        EXPECT_LT(OfferedIndex(w->m_pPostProcessingDockWidget, "MP_calcPixelStructurePaper"), 0);
        EXPECT_FALSE(Tiles(w.get()).contains("Papier"));
    }
    // Imported again by hand, it is the user's again.
    {
        auto w = MakeWindow();
        w->AddonImport(m_app.path() + "/addons/base_textures.qbaddon");
        EXPECT_EQ(w->ImportedAddons(), QStringList{"base_textures.qbaddon"});
    }
    auto w = MakeWindow();
    EXPECT_TRUE(w->AddonIsValid(0));
}

// Over the installed base add-on the import rules stay as they are: a
// package of the same name imported again replaces it, and an own package
// switching on the same texture group and offering the same effects stands
// beside it; either way every effect is offered and every preset listed once.
TEST_F(BaseAddonFirstStart, OverlappingImportsAreNoDoubles)
{
    Install();
    AddonFixture::SPackage own;
    own.fileName = "own.qbaddon";
    own.name = "own textures";
    own.hash = Addons::kProductHash;
    own.groups = {"textures_2d", "textures_nat"};
    own.ppxml = "own.xml";
    own.presets = "own_";
    own.presetFiles = {"own_a.ini"};
    own.catalogue = AddonFixture::TextureCatalogue({{"MP_calcPixelMoon", 1, 1}, {"MP_calcPixelStructurePaper", 18, 24}});
    const QString ownPackage = AddonFixture::WritePackage(m_home.path() + "/own", own);
    ASSERT_FALSE(ownPackage.isEmpty());
    const struct {
        const char* what;
        QString package;
        int validAddons;
    } cases[] = {{"the base package again", m_app.path() + "/addons/base_textures.qbaddon", 1},
                 {"an own package over the same groups", ownPackage, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(UserFolder()).removeRecursively();
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        {
            auto w = MakeWindow();
            ASSERT_TRUE(w->AddonIsValid(0));
            w->AddonImport(c.package);
            EXPECT_EQ(w->ImportedAddons().size(), 1);
        }
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        auto w = MakeWindow();
        EXPECT_FALSE(m_sConstructionOutput.contains("Installing Addon")) << m_sConstructionOutput.toStdString();
        int valid = 0;
        for (int i = 0; i < 8; ++i) valid += w->AddonIsValid(i) ? 1 : 0;
        EXPECT_EQ(valid, c.validAddons);
        HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
        for (const char* kernel : {"MP_calcPixelMoon", "MP_calcPixelStructurePaper"})
            EXPECT_EQ(std::count_if(dock->m_vOperators.begin(), dock->m_vOperators.end(),
                                    [&](const SOperator& o) { return o.sKernel == kernel; }),
                      1)
                << kernel;
        const QStringList tiles = Tiles(w.get());
        EXPECT_EQ(tiles.count("Papier"), 1) << tiles.join(", ").toStdString();
        EXPECT_EQ(tiles.count("Glow"), 1);
        QStringList distinct = tiles;
        EXPECT_EQ(distinct.removeDuplicates(), 0) << tiles.join(", ").toStdString();
        // The moon's slot is filled once, from the installation.
        EXPECT_EQ(MP_UI_GetTextureSizeX(1), 1000);
    }
}

TEST_F(BaseAddonFirstStart, WithoutThePackageOrWithAForeignOneNothingIsInstalled)
{
    const struct {
        const char* what;
        int family;
        bool expectRefused;
    } cases[] = {{"no package", -1, false}, {"a package for another product", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(m_home.path()).removeRecursively();
        QDir().mkpath(m_home.path());
        QDir(m_app.path() + "/addons").removeRecursively();
        if (c.family >= 0) {
            AddonFixture::SPackage package;
            package.fileName = "base_textures.qbaddon";
            package.family = c.family;
            ASSERT_FALSE(AddonFixture::WritePackage(m_app.path() + "/addons", package).isEmpty());
        }
        for (int start = 0; start < 2; ++start) {
            auto w = MakeWindow();
            EXPECT_EQ(m_sConstructionOutput.contains("-> refused"), c.expectRefused && start == 0)
                << m_sConstructionOutput.toStdString();
            EXPECT_FALSE(w->AddonIsValid(0));
            EXPECT_FALSE(QFileInfo::exists(UserFolder() + "Addons/base_textures.qbaddon"));
        }
    }
}
