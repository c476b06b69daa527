// The commands a tile asks of the gallery as a whole: deleting its preset,
// moving it one place, updating the filters after its favourite mark
// changed; the combiner button and the dock's info text.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>

#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {
// True when the path names a regular file directly inside the folder (after
// resolving both), so a command never touches a file elsewhere.
bool IsFileInFolder(const QString& path, const QString& folder)
{
    const QFileInfo file(path);
    if (!file.exists() || file.isSymLink() || !file.isFile()) return false;
    const QString dir = QFileInfo(folder).canonicalFilePath();
    return !dir.isEmpty() && QFileInfo(file.canonicalFilePath()).absolutePath() == dir;
}
}  // namespace

void HDRPresetsDockWidget::deletePresetClicked(HDRPresetGroupBox* tile)
{
    const int index = IndexOf(tile);
    if (index < 0) return;
    const bool wasSelected = tile->IsLabelHighlighted();
    const bool wasCurrent = tile->m_bCurrent;
    // Only a user preset file in the user folder is ever deleted.
    const QString path = tile->m_pPostProcessing->m_sSettingsPath;
    if (tile->m_bUserPreset && IsFileInFolder(path, UserPresetFolder())) QFile::remove(path);
    m_PresetGroupBoxes.remove(index);
    m_pPresetGridLayout->removeWidget(tile);
    tile->hide();
    tile->m_bCurrent = false;
    tile->SetLabelHighlight(false);
    // The request comes from the tile's own button: it is destroyed once
    // control is back in the event loop, and by then the main window holds
    // another preset (below).
    tile->deleteLater();

    EnableFilterButtons();
    _QPushButton* favourites = FilterButton(m_iFavouriteButtonIndex);
    if (favourites && !favourites->isEnabled() && favourites->isChecked()) {
        SelectFilterButton(0);
    } else if (FilterButton(1) && !FilterButton(1)->isEnabled() && FilterButton(1)->isChecked()) {
        SelectFilterButton(0);
    } else {
        ReLayout();
        if (wasSelected) SelectFirstVisiblePreset();
    }
    FillFilterTagComboBoxFromPresets();
    if (wasCurrent) KeepACurrentPreset();
}

void HDRPresetsDockWidget::KeepACurrentPreset()
{
    for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        if (tile->m_bCurrent) return;
    // The selected tile, else the first shown one takes over.
    HDRPresetGroupBox* selected = GetSelectedPresetGroupBox();
    if (selected && selected->m_bVisible) {
        labelClicked(selected);
        return;
    }
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        if (tile->m_bVisible) {
            resetLabelHighlights();
            tile->SetLabelHighlight(true);
            labelClicked(tile);
            ScrollToActivePreset();
            return;
        }
    }
    // Nothing is shown: show every preset and make the first one that loaded
    // current, so nobody keeps using the deleted preset.
    HDRPresetGroupBox* first = nullptr;
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        if (!tile->m_bLoadFailed) {
            first = tile;
            break;
        }
    }
    if (!first) return;
    ClearSearchFilter();
    for (int i = 0; i < m_FilterButtons.size(); ++i) m_FilterButtons[i]->setChecked(i == 0);
    setAllVisibleStates();
    resetCalculatedStates();
    resetLabelHighlights();
    first->SetLabelHighlight(true);
    labelClicked(first);
    ScrollToActivePreset();
}

void HDRPresetsDockWidget::MovePreset(HDRPresetGroupBox* tile, int step)
{
    if (m_PresetGroupBoxes.isEmpty()) return;
    const int i = IndexOf(tile);
    if (i < 0) return;
    const QString category = tile->m_pPostProcessing->m_sCategory;
    bool sameCategory = false;
    for (int k = i + step; k >= 0 && k < m_PresetGroupBoxes.size() && !sameCategory; k += step)
        sameCategory = m_PresetGroupBoxes[k]->m_pPostProcessing->m_sCategory == category;
    if (!sameCategory) return;
    const int j = i + step;
    HDRPresetGroupBox* other = m_PresetGroupBoxes[j];
    // Files are exchanged only between two user presets of the user folder:
    // a factory or add-on file is never written.
    const QString folder = UserPresetFolder();
    CPostProcessing* a = tile->m_pPostProcessing;
    CPostProcessing* b = other->m_pPostProcessing;
    if (!tile->m_bUserPreset || !other->m_bUserPreset || !IsFileInFolder(a->m_sSettingsPath, folder) ||
        !IsFileInFolder(b->m_sSettingsPath, folder))
        return;
    m_PresetGroupBoxes.swapItemsAt(i, j);
    const QString pathA = a->m_sSettingsPath;
    a->SetSettingsPath(b->m_sSettingsPath);
    b->SetSettingsPath(pathA);
    a->ToSettings(false);
    b->ToSettings(false);
    ReLayout();
}

void HDRPresetsDockWidget::movePresetUpClicked(HDRPresetGroupBox* tile) { MovePreset(tile, -1); }

void HDRPresetsDockWidget::movePresetDownClicked(HDRPresetGroupBox* tile) { MovePreset(tile, 1); }

void HDRPresetsDockWidget::UpdateAllMoveButtons()
{
    for (int i = 0; i < m_PresetGroupBoxes.size(); ++i) {
        const QString& category = m_PresetGroupBoxes[i]->m_pPostProcessing->m_sCategory;
        bool up = false;
        bool down = false;
        for (int k = 0; k < i && !up; ++k) up = m_PresetGroupBoxes[k]->m_pPostProcessing->m_sCategory == category;
        for (int k = i + 1; k < m_PresetGroupBoxes.size() && !down; ++k)
            down = m_PresetGroupBoxes[k]->m_pPostProcessing->m_sCategory == category;
        m_PresetGroupBoxes[i]->UpdateMoveButtons(up, down);
    }
}

void HDRPresetsDockWidget::favouritePresetClicked(HDRPresetGroupBox* tile)
{
    (void)tile;
    EnableFilterButtons();
    _QPushButton* favourites = FilterButton(m_iFavouriteButtonIndex);
    if (!favourites) return;
    if (!favourites->isEnabled() && favourites->isChecked()) {
        SelectFilterButton(0);
    } else if (favourites->isChecked() && favourites->isEnabled()) {
        favourites->setChecked(false);
        SelectFilterButton(m_iFavouriteButtonIndex);
    }
}

void HDRPresetsDockWidget::combineButtonClicked()
{
    IPostProcessingMainWindowService& main = PostProcessingServices::MainWindow();
    if (main.HasStatistics()) main.HandleStatisticValue("m_iPresetCombinerOpened", 1);
    emit combineClicked();
}

void HDRPresetsDockWidget::GetInfoText(QString& text)
{
    m_strInfoText = tr("HDRPresetsDockWidget") + tr("HDRPresetsDockWidget PresetCombiner") +
                    tr("HDRPresetsDockWidget PresetImportExport") + "</br>";
    text = m_strInfoText;
}
