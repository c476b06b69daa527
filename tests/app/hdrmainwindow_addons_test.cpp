// The add-on commands of the main window and the start-up order: clean-up,
// table, post-processing dock, textures. Packages come from AddonFixture and
// the base add-on writer; boxes and file dialogs are answered by the seams.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>

#include "AddonFixture.h"
#include "MainWindowTestUtil.h"
#include "core/MP_calc.h"
#include "core/MP_dispatch.h"
#include "hdrdialogs.h"
#include "texgen.h"

namespace {

// The product name and edition as the translation in use gives them.
QString ProductAndEdition()
{
    return QCoreApplication::translate("Program", "VERSION_NAME") + " " +
           QCoreApplication::translate("Program", "VERSION_PRO");
}

class MainWindowAddonsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        // Every box is answered: the yes button when there is one and it is
        // wanted, else the only (or the no) button. Its text is kept.
        GUI::SetModalAnswer([this](QDialog* d) {
            auto* box = qobject_cast<HDRMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            m_Boxes.append(box->windowTitle() + "|" + box->text());
            if (box->YesButton() && m_bAnswerYes)
                box->YesButton()->click();
            else
                box->NoButton()->click();
        });
    }
    void TearDown() override
    {
        GUI::SetFileDialogAnswer({});
        MP_UI_FreeTexturesData();
        MP_UI_InitTexturesData();
        MainWindowFixture::TearDown();
    }
    QString BaseAddon()
    {
        return TexGen::WriteBaseAddon(m_home.path() + "/package", [](const char* kernel) {
            return MP_KernelTableDriver(kernel) != nullptr;
        });
    }
    QStringList m_Boxes;
    bool m_bAnswerYes = true;
};

}  // namespace

TEST_F(MainWindowAddonsTest, ImportRestartRemoveRestart)
{
    const QString package = BaseAddon();
    ASSERT_FALSE(package.isEmpty());
    {
        auto w = MakeWindow();
        EXPECT_TRUE(m_sConstructionOutput.contains("LoadAllTextures - Texture Memory: 0 MB")) << m_sConstructionOutput.toStdString();
        w->AddonImport(package);
        w->AddonImport(package);
        ASSERT_EQ(m_Boxes.size(), 2);
        EXPECT_TRUE(m_Boxes[0].startsWith("Addon importiert|Das Addon wurde erfolgtreich importiert.")) << m_Boxes[0].toStdString();
        EXPECT_EQ(w->ImportedAddons(), QStringList{"base_textures.qbaddon"});
        // Imported, not yet active: the table is untouched until the next start.
        EXPECT_FALSE(w->AddonIsValid(0));
        const QString info = w->AddonInformationText();
        EXPECT_TRUE(info.contains("<font color=\"#bfbf5f\">NEUSTART erforderlich</font>")) << info.toStdString();
        EXPECT_TRUE(info.contains("<font color=\"#5fbf5f\">base_textures.qbaddon - Aktivierung</font>")) << info.toStdString();
    }
    {
        auto w = MakeWindow();
        EXPECT_TRUE(m_sConstructionOutput.contains(" Addon 'base textures' accepted")) << m_sConstructionOutput.toStdString();
        // The groups 2d and nat mark their fixed slots: 2 d (8 files) and snow and moon. The base add-on's
        // catalogue offers every texture operator whose kernel has a driver, and each offered operator's
        // slider ranges mark more slots, so the total grows with the drivers that have landed.
        // The window comes up holding none of them; each is read when an
        // effect first asks for its slot.
        const double bytes = 8078982.0 + 576 * 640 * 6 + 1000 * 1000 * 3;
        EXPECT_EQ(MP_UI_GetTextureMemory(), 0.0);
        for (int i = 0; i < MP_MAX_TEXTURES; ++i) MP_UI_GetTexturePointer(i);
        const double loaded = MP_UI_GetTextureMemory();
        EXPECT_GE(loaded, bytes);
        EXPECT_TRUE(m_sConstructionOutput.contains("LoadAllTextures - Texture Memory: 0 MB"))
            << m_sConstructionOutput.toStdString();
        EXPECT_TRUE(m_sConstructionOutput.contains(" textures read on first use: " +
                                                   QString::number(loaded / 1048576.0) + " MB"))
            << m_sConstructionOutput.toStdString();
        EXPECT_TRUE(w->AddonIsValid(0));
        EXPECT_EQ(w->AddonGetXmlName(0), "base_textures.xml");
        EXPECT_EQ(w->AddonGetPresetPrefix(0), "base_");
        const struct {
            int index;
        } outside[] = {{-1}, {128}, {-5}};
        for (const auto& o : outside) {
            EXPECT_FALSE(w->AddonIsValid(o.index));
            EXPECT_TRUE(w->AddonGetXmlName(o.index).isEmpty());
            EXPECT_TRUE(w->AddonGetPresetPrefix(o.index).isEmpty());
        }
        const QString info = w->AddonInformationText();
        EXPECT_EQ(info, "<font color=\"#5fbf5f\">Addon -> base textures -  aktiv</font><br/><br/>");

        // Removal through the command: the chosen package, confirmed.
        GUI::SetFileDialogAnswer([this](const GUI::SFileDialogRequest& r) {
            EXPECT_EQ(r.m_sCaption, "Addon entfernen");
            return UserFolder() + "Addons/base_textures.qbaddon";
        });
        m_Boxes.clear();
        w->removeAddonClicked();
        ASSERT_EQ(m_Boxes.size(), 2);
        EXPECT_TRUE(m_Boxes[1].startsWith("Addon entfernt|Das Addon wurde erfolgtreich entfernt.")) << m_Boxes[1].toStdString();
        EXPECT_EQ(w->RemovedAddons(), QStringList{"base_textures.qbaddon"});
        EXPECT_TRUE(w->AddonIsValid(0));  // active until the restart
        EXPECT_TRUE(w->AddonInformationText().contains("base_textures.qbaddon - Deaktivierung"));
    }
    {
        auto w = MakeWindow();
        EXPECT_TRUE(m_sConstructionOutput.contains(" Removing: " + UserFolder() + "Addons/settings/base_glow.ini"))
            << m_sConstructionOutput.toStdString();
        EXPECT_FALSE(QFileInfo::exists(UserFolder() + "Addons"));
        EXPECT_FALSE(w->AddonIsValid(0));
        EXPECT_EQ(w->AddonInformationText(), "Es konnten keine importierten Addons gefunden werden.");
    }
}

TEST_F(MainWindowAddonsTest, InformationListsEveryStateWithEscapedNames)
{
    using namespace AddonFixture;
    auto install = [this](SPackage p, const QString& sub) {
        return Addons::Import(UserFolder(), WritePackage(m_home.path() + "/" + sub, p)).result;
    };
    SPackage ok;
    ok.fileName = "a.qbaddon";
    ok.name = "<b>x</b>";
    ok.hash = Addons::kProductHash;
    ok.textureFiles = {{"2d_cubes.dat", 10, 1}};
    ASSERT_EQ(install(ok, "a"), Addons::SImportResult::Imported);
    SPackage changed = ok;
    changed.fileName = "b.qbaddon";
    changed.name = "changed";
    changed.ppxml = "b.xml";
    changed.textureFiles = {{"2d_structure.dat", 10, 2}};
    ASSERT_EQ(install(changed, "b"), Addons::SImportResult::Imported);
    WriteFile(UserFolder() + "Addons/textures/2d_structure.dat", "longer than ten");
    // A package needing a newer program, put in place by hand.
    SPackage newer = ok;
    newer.fileName = "c.qbaddon";
    newer.name = "newer";
    newer.build = 2512;
    WritePackage(UserFolder() + "Addons", newer);

    auto w = MakeWindow();
    const QString info = w->AddonInformationText();
    EXPECT_TRUE(info.contains("<font color=\"#5fbf5f\">Addon -> &lt;b&gt;x&lt;/b&gt; -  aktiv</font>")) << info.toStdString();
    EXPECT_TRUE(info.contains("<font color=\"#bf5f5f\">Addon -> changed -  deaktiviert - "
                              "veränderte Dateien wurden festgestellt.</font>"))
        << info.toStdString();
    EXPECT_TRUE(info.contains("<font color=\"#bf5f5f\">Addon -> newer -  deaktiviert - erfordert " + ProductAndEdition() +
                              " V4.41.02511</font>"))
        << info.toStdString();
    EXPECT_FALSE(info.contains("NEUSTART"));
}

TEST_F(MainWindowAddonsTest, WarningsAndDeclinedRemoval)
{
    using namespace AddonFixture;
    auto w = MakeWindow();
    // Nothing known: only the warning.
    w->removeAddonClicked();
    ASSERT_EQ(m_Boxes.size(), 1);
    EXPECT_EQ(m_Boxes[0], "Warnung|Es konnten keine importierten Addons gefunden werden.");
    // A package for a newer build: the version warning without leading zeros.
    SPackage p;
    p.hash = Addons::kProductHash;
    p.build = 2512;
    m_Boxes.clear();
    w->AddonImport(WritePackage(m_home.path() + "/pkg", p));
    ASSERT_EQ(m_Boxes.size(), 1);
    EXPECT_TRUE(m_Boxes[0].contains("Dieses Addon benötigt mindestens die Programmversion V4.41.2512\r\n\r\n"
                                    "Ihre Programmversion ist V4.41.02511"))
        << m_Boxes[0].toStdString();
    // A hostile catalogue name: incompatible, nothing copied.
    p.build = 2511;
    p.ppxml = "../x";
    m_Boxes.clear();
    w->AddonImport(WritePackage(m_home.path() + "/pkg2", p));
    ASSERT_EQ(m_Boxes.size(), 1);
    EXPECT_EQ(m_Boxes[0], "Warnung|Dieses Addon ist nicht kompatibel zu " + ProductAndEdition());
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + "Addons/test.qbaddon"));
    EXPECT_TRUE(w->ImportedAddons().isEmpty());
    w.reset();

    // Installed and known after a restart; "Nein" deletes nothing.
    p.ppxml = "test.xml";
    ASSERT_EQ(Addons::Import(UserFolder(), WritePackage(m_home.path() + "/pkg3", p)).result,
              Addons::SImportResult::Imported);
    w = MakeWindow();
    GUI::SetFileDialogAnswer([this](const GUI::SFileDialogRequest&) { return UserFolder() + "Addons/test.qbaddon"; });
    m_bAnswerYes = false;
    m_Boxes.clear();
    w->removeAddonClicked();
    ASSERT_EQ(m_Boxes.size(), 1);
    EXPECT_TRUE(m_Boxes[0].startsWith("Addon entfernen|test.qbaddon\r\n\r\nWollen Sie das Addon wirklich entfernen?"));
    EXPECT_TRUE(QFileInfo::exists(UserFolder() + "Addons/test.qbaddon"));
    EXPECT_TRUE(w->RemovedAddons().isEmpty());
    // Without a usable index: a warning, not the success box.
    QFile::remove(UserFolder() + "Addons/test.ini");
    m_bAnswerYes = true;
    m_Boxes.clear();
    w->removeAddonClicked();
    ASSERT_EQ(m_Boxes.size(), 2);
    EXPECT_TRUE(m_Boxes[1].startsWith("Warnung|")) << m_Boxes[1].toStdString();
    EXPECT_FALSE(m_Boxes[1].contains("erfolgtreich"));
    EXPECT_TRUE(w->RemovedAddons().isEmpty());
}

TEST_F(MainWindowAddonsTest, AddonCatalogueMarksTheSlotsTheTexturesFill)
{
    using namespace AddonFixture;
    SPackage p;
    p.hash = Addons::kProductHash;
    p.groups = {"textures_li", "textures_2d"};
    p.catalogue = TextureCatalogue({{"MP_calcPixelStructureGlow", 600, 611, 0},
                                    {"MP_calcPixelThemeMosaik", 540, 542, 0},
                                    {"MP_calcPixelStructureSpot", 760, 767, 4}});
    ASSERT_EQ(Addons::Import(UserFolder(), WritePackage(m_home.path() + "/pkg", p)).result,
              Addons::SImportResult::Imported);
    auto w = MakeWindow();
    EXPECT_EQ(MP_UI_GetTextureSizeX(600), 1400);
    EXPECT_EQ(MP_UI_GetTextureSizeY(600), 1400);
    EXPECT_EQ(MP_UI_GetTextureItemsize(600), 3);
    EXPECT_EQ(MP_UI_GetTextureTyp(600), 1);
    EXPECT_NE(MP_UI_GetTexturePointer(542), nullptr);
    // Beyond the mosaic slider's range, and an operator the dock does not take.
    EXPECT_EQ(MP_UI_GetTexturePointer(543), nullptr);
    EXPECT_EQ(MP_UI_GetTexturePointer(760), nullptr);
}
