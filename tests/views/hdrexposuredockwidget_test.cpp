// The exposure dock and its rows: the rows a series shows, the weight-colour
// assignment by clicks and automatically, the weight presets, the project key,
// the last active exposure and the master's frame.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "GUI_ComboBox.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrexposuredockwidget.h"
#include "hdrexposurelabel.h"
#include "hdrslider.h"

namespace {

// A series of n picture-less exposures: all active, the given master, names
// "e0.tif", "e1.tif", ...
std::unique_ptr<CExposureSeries> MakeSeries(int n, int master = -1, std::vector<bool> active = {})
{
    auto series = std::make_unique<CExposureSeries>();
    for (int i = 0; i < n; ++i) {
        auto* e = new CExposure();
        e->m_sFileName = QString("e%1.tif").arg(i);
        e->m_bActive = active.empty() ? true : bool(active[size_t(i)]);
        e->m_bMaster = i == master;
        e->m_bSynthetic = false;
        e->m_fGlobalWeight = 0.5f;
        e->m_fExposureValue = 0.5f;
        series->m_vExposures.push_back(e);
        if (i == master) series->m_pMaster = e;
    }
    return series;
}

struct Dock {
    QWidget parent;
    HDRExposureDockWidget* dock = new HDRExposureDockWidget("Belichtungsreihe", &parent);
};

// ---- rows shown for a series size ---------------------------------------------------------------

struct RowCase {
    int exposures;
    int shown;
    bool syntheticRow;
};

class ExposureDockRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(ExposureDockRows, ShowsExposuresAndTheAddRowWhileThereIsRoom)
{
    const RowCase c = GetParam();
    auto series = MakeSeries(c.exposures, 0);
    Dock d;
    d.parent.show();
    d.dock->show();
    d.dock->UpdateDisplay(series.get(), false);
    EXPECT_EQ(d.dock->m_iNumShownGroupBoxes, c.shown);
    int visible = 0;
    for (HDRExposureGroupBox* row : d.dock->m_pGroupBoxes) visible += row->isHidden() ? 0 : 1;
    EXPECT_EQ(visible, c.shown);
    for (int i = 0; i < c.exposures; ++i) EXPECT_EQ(d.dock->m_pGroupBoxes[i]->m_pExposure, series->m_vExposures[i]);
    if (c.syntheticRow) {
        HDRExposureGroupBox* add = d.dock->m_pGroupBoxes[c.exposures];
        EXPECT_TRUE(add->IsSyntheticClickable());
        EXPECT_EQ(add->m_pSyntheticCheckBox->text(), QString::fromUtf8("synthetisches Bild hinzufügen"));
        EXPECT_FALSE(add->isCheckable());
        // Its check box asks for a new synthetic exposure (no exposure).
        std::vector<CExposure*> asked;
        QObject::connect(d.dock, &HDRExposureDockWidget::syntheticExposure,
                         [&](CExposure* e) { asked.push_back(e); });
        add->m_pSyntheticCheckBox->click();
        EXPECT_EQ(asked, std::vector<CExposure*>{nullptr});
    }
    for (int i = 0; i < HDRExposureDockWidget::kRows; ++i)
        if (i != c.exposures || !c.syntheticRow) EXPECT_FALSE(d.dock->m_pGroupBoxes[i]->IsSyntheticClickable()) << i;
    EXPECT_EQ(d.dock->StoredTitle(), QString("Belichtungsreihe mit %1 Bild(ern)").arg(c.exposures));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExposureDockRows,
                         ::testing::Values(RowCase{1, 2, true}, RowCase{3, 4, true}, RowCase{31, 32, true},
                                           RowCase{32, 32, false}, RowCase{33, 33, false}));

TEST(ExposureDock, EmptyOrRefreshLeavesTheListHeight)
{
    auto series = MakeSeries(3, 1);
    Dock d;
    d.dock->UpdateDisplay(series.get(), false);
    const int h = d.dock->ListWidget()->height();
    d.dock->UpdateDisplay(series.get(), true);
    EXPECT_EQ(d.dock->ListWidget()->height(), h);
    d.dock->UpdateDisplay(nullptr, false);
    EXPECT_EQ(d.dock->ListWidget()->height(), h);
    EXPECT_EQ(d.dock->StoredTitle(), QString("Belichtungsreihe"));
    for (HDRExposureGroupBox* row : d.dock->m_pGroupBoxes) {
        EXPECT_TRUE(row->isHidden());
        EXPECT_EQ(row->m_pExposure, nullptr);
    }
}

// ---- weight colours -----------------------------------------------------------------------------

TEST(ExposureDock, ColourClicksGiveRedGreenBlueAndAFourthStealsBlue)
{
    auto series = MakeSeries(5, 2);
    Dock d;
    d.dock->UpdateDisplay(series.get(), false);
    QSignalSpy spy(d.dock, &HDRExposureDockWidget::weightColorSelected);
    struct Click {
        int row;
        int colours[5];
    };
    const Click clicks[] = {
        {0, {0, -1, -1, -1, -1}}, {1, {0, 1, -1, -1, -1}}, {2, {0, 1, 2, -1, -1}},
        {3, {0, 1, -1, 2, -1}},   {1, {0, -1, -1, 2, -1}}, {4, {0, -1, -1, 2, 1}},
    };
    int expectedSignals = 0;
    for (const Click& c : clicks) {
        QTest::mouseClick(d.dock->m_pGroupBoxes[c.row]->m_pWeightColorLabel, Qt::LeftButton);
        EXPECT_EQ(spy.count(), ++expectedSignals) << "click on row " << c.row;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d.dock->m_pGroupBoxes[i]->GetWeightColor(), c.colours[i]) << "row " << i << " after " << c.row;
    }
    EXPECT_EQ(d.dock->GetExposureByWeightColor(eWC_RED), series->m_vExposures[0]);
    EXPECT_EQ(d.dock->GetExposureByWeightColor(eWC_BLUE), series->m_vExposures[3]);
    d.dock->ClearAllWeightColors();
    for (int colour = eWC_RED; colour <= eWC_BLUE; ++colour)
        EXPECT_EQ(d.dock->GetExposureByWeightColor(colour), nullptr);
}

TEST(ExposureDock, ColourFieldStyleFollowsTheColour)
{
    HDRExposureGroupBox row;
    row.SetWeightColor(eWC_GREEN);
    EXPECT_TRUE(row.m_pWeightColorLabel->styleSheet().contains("rgb(0, 255, 0)"));
    EXPECT_TRUE(row.m_pWeightColorLabel->styleSheet().contains("border-width: 1px"));
    row.SetWeightColor(eWC_NONE);
    EXPECT_FALSE(row.m_pWeightColorLabel->styleSheet().contains("rgb("));
    EXPECT_EQ(row.GetWeightColor(), eWC_NONE);
}

struct AutoCase {
    const char* name;
    std::vector<bool> active;
    int master;
    std::vector<int> colours;
};

class ExposureDockAutoColours : public ::testing::TestWithParam<AutoCase> {};

TEST_P(ExposureDockAutoColours, AssignsAroundTheMaster)
{
    const AutoCase& c = GetParam();
    auto series = MakeSeries(int(c.active.size()), c.master, c.active);
    Dock d;
    d.dock->UpdateDisplay(series.get(), false);
    QSignalSpy spy(d.dock, &HDRExposureDockWidget::weightColorSelected);
    d.dock->m_pGroupBoxes[0]->SetWeightColor(eWC_BLUE);  // cleared first
    d.dock->AutoSelectWeightColors();
    for (size_t i = 0; i < c.colours.size(); ++i)
        EXPECT_EQ(d.dock->m_pGroupBoxes[i]->GetWeightColor(), c.colours[i]) << c.name << " row " << i;
    EXPECT_EQ(spy.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureDockAutoColours,
    ::testing::Values(AutoCase{"all active, master 2", {true, true, true, true, true}, 2, {-1, 0, 1, 2, -1}},
                      AutoCase{"master inactive", {true, true, false, false, true}, 2, {-1, 0, -1, -1, 1}},
                      AutoCase{"all active before master", {true, true, false, false}, 2, {-1, -1, -1, -1}},
                      AutoCase{"no master", {true, true, true, false}, -1, {-1, -1, 0, -1}}),
    [](const ::testing::TestParamInfo<AutoCase>& info) { return std::to_string(info.index); });

TEST(ExposureDock, AutoColoursWithoutASeriesDoNothing)
{
    Dock d;
    ASSERT_EQ(g_pExposureSeries, nullptr);
    d.dock->m_pGroupBoxes[4]->SetWeightColor(eWC_GREEN);
    d.dock->AutoSelectWeightColors();
    for (HDRExposureGroupBox* row : d.dock->m_pGroupBoxes) EXPECT_EQ(row->GetWeightColor(), eWC_NONE);
}

// ---- presets and the project key ----------------------------------------------------------------

TEST(ExposureDock, MasterDominantPresetOnThreeExposures)
{
    auto series = MakeSeries(3, 1);
    for (CExposure* e : series->m_vExposures) e->m_fGlobalWeight = 0.2f;
    Dock d;
    d.dock->UpdateDisplay(series.get(), false);
    // What the main window's slot does with a preset's weight.
    int reports = 0;
    QObject::connect(d.dock, &HDRExposureDockWidget::globalWeightChanged, [&](CExposure* e, float w) {
        ++reports;
        EXPECT_EQ(e->m_fGlobalWeight, -1.0f);
        e->m_fGlobalWeight = w;
    });
    d.dock->m_pPresetComboBox->setCurrentIndex(5);
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(series->m_vExposures[0]->m_fGlobalWeight, 0.5f);
    EXPECT_FLOAT_EQ(series->m_vExposures[1]->m_fGlobalWeight, 1.0f);
    EXPECT_FLOAT_EQ(series->m_vExposures[2]->m_fGlobalWeight, 0.5f);
    EXPECT_EQ(d.dock->m_pGroupBoxes[1]->m_pGlobalWeightSlider->GetValueInt(), 100);
    EXPECT_EQ(d.dock->PresetIndex(), 5);
}

struct ProjectCase {
    const char* name;
    bool hasKey;
    int stored;
    int expected;
};

class ExposureDockProject : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(ExposureDockProject, ReadsThePresetWithoutRecomputing)
{
    const ProjectCase& c = GetParam();
    auto series = MakeSeries(3, 1);
    for (CExposure* e : series->m_vExposures) e->m_fGlobalWeight = 0.3f;
    Dock d;
    d.dock->UpdateDisplay(series.get(), false);
    QSignalSpy spy(d.dock, &HDRExposureDockWidget::globalWeightChanged);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("p.ini"), QSettings::IniFormat);
    if (c.hasKey) settings.setValue("ExposureDock/Preset", c.stored);
    d.dock->LoadProject(settings, dir.path());
    EXPECT_EQ(d.dock->PresetIndex(), c.expected);
    EXPECT_EQ(spy.count(), 0);
    for (CExposure* e : series->m_vExposures) EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.3f);
    QSettings written(dir.filePath("q.ini"), QSettings::IniFormat);
    d.dock->SaveProject(written, dir.path());
    EXPECT_EQ(written.value("ExposureDock/Preset").toInt(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, ExposureDockProject,
                         ::testing::Values(ProjectCase{"missing", false, 0, 0}, ProjectCase{"stored", true, 6, 6}),
                         [](const ::testing::TestParamInfo<ProjectCase>& info) { return info.param.name; });

TEST(ExposureDock, StartsWithTheEqualPresetAndItsKeys)
{
    Dock d;
    EXPECT_EQ(d.dock->PresetIndex(), 1);
    ASSERT_EQ(d.dock->m_pPresetComboBox->count(), 8);
    EXPECT_EQ(d.dock->m_pPresetComboBox->itemText(5), QString("HDR WeightPreset Master dominant"));
    // Without a series a preset choice changes nothing and reports nothing.
    QSignalSpy spy(d.dock, &HDRExposureDockWidget::globalWeightChanged);
    d.dock->m_pPresetComboBox->setCurrentIndex(2);
    EXPECT_EQ(spy.count(), 0);
}

// ---- rows ---------------------------------------------------------------------------------------

TEST(ExposureDock, UncheckingTheLastActiveRowChecksItAgainSilently)
{
    auto series = MakeSeries(2, 0, {true, false});
    Dock d;
    d.parent.show();
    d.dock->show();
    d.dock->UpdateDisplay(series.get(), false);
    HDRExposureGroupBox* row = d.dock->m_pGroupBoxes[0];
    ASSERT_TRUE(row->isChecked());
    QSignalSpy spy(d.dock, &HDRExposureDockWidget::activateExposure);
    row->setChecked(false);
    row->activateClicked(false);
    EXPECT_TRUE(row->isChecked());
    EXPECT_EQ(spy.count(), 0);
    // With a second active exposure the row may go off.
    series->m_vExposures[1]->m_bActive = true;
    row->setChecked(false);
    row->activateClicked(false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(1).toBool());
    EXPECT_FALSE(row->m_pDeleteButton->isEnabled());
}

TEST(ExposureDock, MasterRowHasTheDottedFrameAndNoDeleteButton)
{
    auto series = MakeSeries(3, 1);
    series->m_vExposures[2]->m_bSynthetic = true;
    Dock d;
    d.parent.show();
    d.dock->show();
    d.dock->UpdateDisplay(series.get(), false);
    HDRExposureGroupBox* master = d.dock->m_pGroupBoxes[1];
    EXPECT_TRUE(master->styleSheet().contains("border-style: dotted; border-width: 2px"));
    EXPECT_TRUE(master->styleSheet().contains("border-radius: 0px"));
    EXPECT_TRUE(master->m_pMasterLabel->isVisible());
    EXPECT_FALSE(master->m_pDeleteButton->isVisible());
    EXPECT_FALSE(master->m_pMasterButton->isVisible());
    EXPECT_EQ(master->title(), QString("e1.tif"));
    HDRExposureGroupBox* plain = d.dock->m_pGroupBoxes[0];
    EXPECT_TRUE(plain->styleSheet().contains("border-width: 0px"));
    EXPECT_TRUE(plain->m_pDeleteButton->isVisible());
    EXPECT_TRUE(plain->m_pMasterButton->isEnabled());
    HDRExposureGroupBox* synthetic = d.dock->m_pGroupBoxes[2];
    EXPECT_TRUE(synthetic->m_pSyntheticCheckBox->isChecked());
    EXPECT_FALSE(synthetic->m_pMasterButton->isEnabled());
}

TEST(ExposureDock, ThumbnailClickLeavesOnlyThatThumbnailHighlighted)
{
    auto series = MakeSeries(3, 1);
    Dock d;
    d.dock->UpdateDisplay(series.get(), false);
    std::vector<CExposure*> shown;
    QObject::connect(d.dock, &HDRExposureDockWidget::displayExposureColour, [&](CExposure* e) { shown.push_back(e); });
    QTest::mouseClick(d.dock->m_pGroupBoxes[0]->m_pImageLabel, Qt::LeftButton);
    QTest::mouseClick(d.dock->m_pGroupBoxes[2]->m_pImageLabel, Qt::LeftButton);
    EXPECT_EQ(shown, (std::vector<CExposure*>{series->m_vExposures[0], series->m_vExposures[2]}));
    EXPECT_FALSE(d.dock->m_pGroupBoxes[0]->m_pImageLabel->m_bChecked);
    EXPECT_TRUE(d.dock->m_pGroupBoxes[2]->m_pImageLabel->m_bChecked);
    EXPECT_TRUE(d.dock->m_pGroupBoxes[2]->m_bSelected);
    d.dock->ClearAllSelectedStates(series.get());
    EXPECT_FALSE(d.dock->m_pGroupBoxes[2]->m_bSelected);
    EXPECT_EQ(d.dock->GetGroupboxIndexByPointer(d.dock->m_pGroupBoxes[2]), 2);
    EXPECT_EQ(d.dock->GetGroupboxIndexByPointer(nullptr), -1);
}

}  // namespace
