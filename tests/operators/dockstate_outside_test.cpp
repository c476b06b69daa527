// What the docks offer the windows that work beside them (the batch window)
// through their state calls: the HDR presets of the operator dock and the
// gallery's presets, read and chosen without the caller touching a widget.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "GUI_ComboBox.h"
#include "OperatorDockTestUtil.h"
#include "PresetsDockFixture.h"
#include "hdroperatordockstate.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdockstate.h"
#include "hdrslider.h"
#include "postprocessing.h"

TEST_F(OperatorDockTest, PresetsAreOfferedAndChosenByName)
{
    HDROperatorDockWidget* d = MakeDock();
    const GUI::CComboBox* list = d->m_pHDRPresetComboBox;
    const QStringList names = OperatorDockState::PresetNames();
    ASSERT_EQ(names.size(), list->count() - 1);
    for (int i = 1; i < list->count(); ++i) EXPECT_EQ(names[i - 1], list->itemText(i)) << i;
    EXPECT_EQ(OperatorDockState::CurrentPresetName(), list->currentText());

    // The choice applies the preset as the dock's own list does, and the
    // dock announces nothing.
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    ASSERT_TRUE(OperatorDockState::SelectPreset(list->itemText(11)));
    EXPECT_EQ(list->currentIndex(), 11);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 3);
    EXPECT_FALSE(d->IsChangedToPreset());
    EXPECT_EQ(OperatorDockState::CurrentPresetName(), list->itemText(11));
    EXPECT_EQ(updated.count(), 0);

    // A name the dock does not offer changes nothing.
    EXPECT_FALSE(OperatorDockState::SelectPreset("HDR Preset gibt es nicht"));
    EXPECT_FALSE(OperatorDockState::SelectPreset(list->itemText(11).toLower()));
    EXPECT_EQ(list->currentIndex(), 11);
}

// The series export steps the compression through its frames: shown on the
// slider, announced to nobody, and put back afterwards.
TEST_F(OperatorDockTest, CompressionIsShownQuietly)
{
    HDROperatorDockWidget* d = MakeDock();
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    const float before = OperatorDockState::Compression();
    EXPECT_FLOAT_EQ(before, d->m_pSigmoidSlider->GetValueF());
    OperatorDockState::ShowCompressionQuietly(0.25f);
    EXPECT_FLOAT_EQ(d->m_pSigmoidSlider->GetValueF(), 0.25f);
    EXPECT_FLOAT_EQ(OperatorDockState::Compression(), 0.25f);
    OperatorDockState::ShowCompressionQuietly(before);
    EXPECT_FLOAT_EQ(OperatorDockState::Compression(), before);
    EXPECT_EQ(updated.count(), 0);
}

TEST_F(OperatorDockTest, WithoutTheDockThereAreNoPresets)
{
    EXPECT_TRUE(OperatorDockState::PresetNames().isEmpty());
    EXPECT_TRUE(OperatorDockState::CurrentPresetName().isEmpty());
    EXPECT_FALSE(OperatorDockState::SelectPreset("HDR Preset custom"));
    EXPECT_EQ(OperatorDockState::Compression(), 0.0f);
    OperatorDockState::ShowCompressionQuietly(0.5f);
}

TEST_F(PresetsDockTest, GalleryOffersItsLoadedPresetsByTilePlace)
{
    Factory("pp_v3_000001_a.ini", "Sanft", "natural");
    Factory("pp_v3_000002_b.ini", "Kaputt", "landscape", QString(), kMissingKernel);
    Factory("pp_v3_000003_c.ini", "Weite", "landscape");
    User("pp_vu_000000.ini", "Mein Erstes");
    HDRPresetsDockWidget* dock = MakeDock();
    ASSERT_EQ(dock->PresetCount(), 4);
    ASSERT_TRUE(dock->GetPresetGroupBox(1)->m_bLoadFailed);

    std::vector<PresetsDockState::SListedPreset> expected;
    for (int i : {0, 2, 3}) expected.push_back({i, dock->GetPresetGroupBox(unsigned(i))->title()});
    EXPECT_EQ(PresetsDockState::ListedPresets(), expected);
    EXPECT_EQ(PresetsDockState::Preset(2), dock->GetPresetGroupBox(2)->m_pPostProcessing);
    EXPECT_EQ(PresetsDockState::Preset(1), nullptr);
    EXPECT_EQ(PresetsDockState::Preset(4), nullptr);
    EXPECT_EQ(PresetsDockState::Preset(-1), nullptr);
}

TEST_F(PresetsDockTest, WithoutTheGalleryThereAreNoPresets)
{
    EXPECT_TRUE(PresetsDockState::ListedPresets().empty());
    EXPECT_EQ(PresetsDockState::Preset(0), nullptr);
}
