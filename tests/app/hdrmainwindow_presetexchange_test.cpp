// The preset exchange in the application: with a loaded bracket, two files
// imported, two presets combined and a gallery of one category built, its
// page opened through the URL seam.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "QZ_Global.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrpresetcombinewindow.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "rawsettings.h"

namespace {

// Fixture that replaces the file dialog and the URL opener with members. A test puts the next
// dialog's answer in m_fileAnswer before it clicks, and afterwards reads the opened addresses from
// m_urls.
class MainWindowExchangeTest : public BracketWindowFixture {
protected:
    // The suite keeps the full-size generated bracket: the exchanged run's pictures are made from it.
    static void SetUpTestSuite() { WriteBracket(640, 512); }
    // The presets are copied here because the window picks them up while it is built, so they must
    // be on disk before a test calls MakeWindow.
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        const QDir factory(QStringLiteral(HDRQ_SOURCE_DIR) + "/installation/settings");
        QDir().mkpath(m_app.path() + "/settings");
        for (const QString& name : factory.entryList({"pp_v3_*.ini"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(factory.filePath(name), m_app.path() + "/settings/" + name));
        // The lambda reads m_fileAnswer when a dialog asks, not now. One test can therefore answer
        // with two files for the import and later with a folder for the gallery.
        GUI::SetFileDialogAnswer([this](const GUI::SFileDialogRequest&) { return m_fileAnswer; });
        GUI::SetUrlOpener([this](const QUrl& url) {
            m_urls << url;
            return true;
        });
    }
    // Both handlers hold a pointer to this fixture, so they are removed before it goes away.
    void TearDown() override
    {
        GUI::SetUrlOpener({});
        GUI::SetFileDialogAnswer({});
        BracketWindowFixture::TearDown();
    }
    // QFile does not create folders, so the parent path is made first. A failed ASSERT leaves this
    // helper but does not end the test that called it.
    static void Write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QString m_fileAnswer;
    QList<QUrl> m_urls;
};

TEST_F(MainWindowExchangeTest, ButtonsNeedASeries)
{
    auto w = MakeWindow();
    EXPECT_FALSE(w->m_pPresetsDockWidget->GalleryButton()->isEnabled());
    EXPECT_FALSE(w->m_pPresetsDockWidget->CombineButton()->isEnabled());
    auto loaded = MakeWindow(s_bracket.join(' '));
    EXPECT_TRUE(loaded->m_pPresetsDockWidget->GalleryButton()->isEnabled());
    EXPECT_TRUE(loaded->m_pPresetsDockWidget->CombineButton()->isEnabled());
}

TEST_F(MainWindowExchangeTest, ImportCombineAndGallery)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    HDRPresetsDockWidget* dock = w->m_pPresetsDockWidget;
    // Later positions are counted from this baseline: the imports bring the count to factory + 2,
    // and the combined preset then sits at the zero-based index factory + 2.
    const int factory = dock->PresetCount();

    // Import two files.
    const QByteArray op = "\n[Operator_000000]\nKernel=MP_calcPixelTMmeanlog\neType=0\nbActive=true\n";
    const QString in = m_home.path() + "/in/";
    Write(in + "eins.ini", "[General]\nTimeStamp=11\nDisplayName=Eins\nCategory=user\n" + op);
    Write(in + "zwei.ini", "[General]\nTimeStamp=12\nDisplayName=Zwei\nCategory=user\n" + op);
    // Several chosen files are passed as one string, separated by line breaks.
    m_fileAnswer = in + "eins.ini\n" + in + "zwei.ini";
    QStringList texts;
    // One handler serves the whole test and picks its answer by dialog type: message boxes are
    // recorded and closed, the name prompt gets the new preset's name, and the combiner gets its
    // two sources. Anything else is rejected so that no dialog stays open.
    GUI::SetModalAnswer([&](QDialog* d) {
        if (auto* box = qobject_cast<HDRMessageBox*>(d)) {
            texts << box->text();
            box->NoButton()->click();
        } else if (auto* input = qobject_cast<QInputDialog*>(d)) {
            input->setTextValue("Eins und Zwei");
            input->accept();
        } else if (auto* combine = qobject_cast<HDRPresetCombineWindow*>(d)) {
            // The imports are expected at the end of both lists: with 10 entries, A takes index 8
            // and B takes index 9.
            combine->ListA()->setCurrentIndex(combine->ListA()->count() - 2);
            combine->ListB()->setCurrentIndex(combine->ListB()->count() - 1);
            combine->ConfirmButton()->click();
        } else {
            d->reject();
        }
    });
    dock->importButtonClicked();
    // Both files are reported in a single message, not one message each.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], "<font color=\"#5fbf5f\">Importierte Presets:<br/> - eins.ini<br/> - zwei.ini</font>");
    ASSERT_EQ(dock->PresetCount(), factory + 2);

    // Combine the two imported presets.
    dock->CombineButton()->click();
    ASSERT_EQ(dock->PresetCount(), factory + 3);
    CPostProcessing* combined = dock->GetPresetGroupBox(factory + 2)->m_pPostProcessing;
    EXPECT_EQ(combined->GetDisplayName(), "Eins und Zwei");
    // Read back from the file and not from the object, to show what was stored: the time stamp is
    // 0, not the 11 or 12 of the two sources.
    QSettings result(combined->m_sSettingsPath, QSettings::IniFormat);
    EXPECT_EQ(result.value("TimeStamp").toInt(), 0);
    EXPECT_FALSE(QFile::exists(UserFolder() + "_tempA.ini"));
    EXPECT_FALSE(QFile::exists(UserFolder() + "_tempB.ini"));

    // A gallery of the user category: the HDR result and three presets.
    dock->SelectFilterButton(1);
    // The filter must be chosen before the gallery is built, as the active category names both the
    // picture folder and the page.
    const QString out = m_home.path() + "/out";
    QDir().mkpath(out);
    m_fileAnswer = out;
    dock->GalleryButton()->click();
    // The run's folder name is not known beforehand, so the single folder found under the output
    // path is taken.
    const QStringList runs = QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(runs.size(), 1);
    const QString run = out + "/" + runs[0];
    const QString category = dock->GetActiveCategoryName();
    const QStringList pictures = QDir(run + "/images/" + category).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(pictures.size(), 4) << pictures.join(", ").toStdString();
    for (const QString& p : pictures) EXPECT_GT(QFileInfo(run + "/images/" + category + "/" + p).size(), 100) << p.toStdString();
    ASSERT_EQ(m_urls.size(), 1);
    EXPECT_EQ(m_urls[0], QUrl::fromLocalFile(run + "/" + category + ".html"));
    EXPECT_TRUE(QFile::exists(run + "/" + category + ".html"));
    // The handler refers to local variables of this test and must not outlive them.
    GUI::SetModalAnswer({});
}

TEST_F(MainWindowExchangeTest, ANewProjectClosesTheCombinerWithoutLeftovers)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    const QStringList presetFiles = {"pp_vu_*.ini", "_temp*.ini"};
    // Taken after the window is built but before the combiner is shown, so files that were already
    // there do not count as leftovers.
    const QStringList before = QDir(UserFolder()).entryList(presetFiles, QDir::Files);
    auto* combine = w->findChild<HDRPresetCombineWindow*>("preset_combine_window");
    ASSERT_NE(combine, nullptr);
    combine->show();
    // Showing the combiner already creates its files. Without these two checks the comparison at
    // the end would also pass if nothing had ever been written.
    EXPECT_TRUE(QFile::exists(combine->ResultPath()));
    EXPECT_TRUE(QFile::exists(UserFolder() + "_tempA.ini"));
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    w->newProject();
    GUI::SetModalAnswer({});
    EXPECT_FALSE(combine->isVisible());
    EXPECT_EQ(QDir(UserFolder()).entryList(presetFiles, QDir::Files), before);
}

}  // namespace
