// New user preset files ("pp_vu_%06i.ini"), copies of a tile's preset, and
// the dock's part of a project: the selected tile, the scroll position, the
// checked filter buttons and copies of the presets changed but not saved.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <iostream>

#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"

namespace {
// The prefix is also spelled out in the number pattern below, in the "_vu_" test of LoadProject
// and in the duplicate check of the import. A change has to reach all of them.
const QString kUserPrefix = QStringLiteral("pp_vu_");

// Six digits are the minimum width, not a limit: 42 gives pp_vu_000042.ini, 1234567 gives
// pp_vu_1234567.ini.
QString UserPresetName(qulonglong number) { return kUserPrefix + QString("%1.ini").arg(number, 6, 10, QChar('0')); }

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }
}  // namespace

QString HDRPresetsDockWidget::createNewPresetFilePath()
{
    // The next number follows the highest number by value (not the last
    // name in name order, which stops being the highest from seven digits
    // on); names that are taken are skipped, so no file is ever overwritten.
    const QString folder = UserPresetFolder();
    // At most 18 digits always fit into 64 bits, so neither the conversion nor the later increment
    // can overflow. Other names, such as pp_vu_old.ini, do not take part in the numbering.
    static const QRegularExpression numbered("^pp_vu_([0-9]{1,18})\\.ini$");
    const QDir dir(folder);
    bool any = false;
    qulonglong highest = 0;
    for (const QString& name : dir.entryList({kUserPrefix + "*.ini"}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (!m.hasMatch()) continue;
        const qulonglong value = m.captured(1).toULongLong();
        if (!any || value > highest) highest = value;
        any = true;
    }
    // Gaps are not refilled: with numbers 2 and 7 the next is 8. The flag tells an empty folder,
    // which starts at 0, from one whose highest number is 0, which continues with 1.
    qulonglong next = any ? highest + 1 : 0;
    while (QFileInfo::exists(folder + UserPresetName(next))) ++next;
    // Only a name is returned and no file is created, so a caller must create the file before
    // asking for another name. The folder text has to end with a separator.
    return folder + UserPresetName(next);
}

void HDRPresetsDockWidget::copyPresetClicked(HDRPresetGroupBox* tile, QString name)
{
    if (IndexOf(tile) < 0) return;
    const QString folder = UserPresetFolder();
    QDir().mkpath(folder);
    const QString target = createNewPresetFilePath();
    CPostProcessing* preset = tile->m_pPostProcessing;
    const QString own = preset->m_sSettingsPath;
    // The name does not match "pp_vu_*.ini", so an unfinished copy is not listed as a user preset.
    const QString temp = folder + "temp.ini";
    // A leftover file could otherwise be renamed as if it were the new copy.
    QFile::remove(temp);
    preset->SetSettingsPath(temp);
    // The source preset keeps this stamp in memory too, so source and copy share it and a stamp
    // does not identify one preset.
    preset->m_uiTimeStamp = uint32_t(QDateTime::currentSecsSinceEpoch());
    preset->ToSettings(false);
    // The path is restored before the early return below; otherwise the source tile would go on
    // pointing at the temporary file.
    preset->SetSettingsPath(own);
    // A rename never replaces an existing file; without the copy in place
    // nothing is renamed or rewritten.
    const bool renamed = !QFileInfo::exists(target) && QFile::rename(temp, target);
    // After a successful rename there is nothing left to remove; after a failure this clears the
    // unfinished copy.
    QFile::remove(temp);
    if (!renamed) {
        std::cout << "Preset copy failed: " << target.toStdString() << std::endl;
        return;
    }
    {
        // The block ends before the tile is created, so the new name and category are on disk when
        // the file is loaded. The tile would otherwise start with the source's values.
        QSettings settings(target, QSettings::IniFormat);
        settings.setValue("DisplayName", name);
        settings.setValue("Category", "user");
        settings.sync();
    }
    createNewPresetFromFilePath(target);
}

// ---- project keys ------------------------------------------------------------------------------

void HDRPresetsDockWidget::SaveProject(QSettings& settings, QString const& dataFolder) const
{
    // Without a highlighted tile -1 is stored, and LoadProject then marks no tile as current.
    int selected = -1;
    for (int i = 0; i < m_PresetGroupBoxes.size(); ++i)
        if (m_PresetGroupBoxes[i]->IsLabelHighlighted()) selected = i;
    settings.setValue("PresetsDock/Selected", selected);
    settings.setValue("PresetsDock/ScrollVerPos", m_pPresetScrollArea->verticalScrollBar()->value());
    settings.setValue("PresetsDock/ScrollHorPos", m_pPresetScrollArea->horizontalScrollBar()->value());
    // The keys hold positions, not category names, so a saved state fits only while the buttons
    // keep their order.
    for (int i = 0; i < m_FilterButtons.size(); ++i)
        settings.setValue(QString("Filter/Button%1").arg(i), m_FilterButtons[i]->isChecked());

    // Old copies go first; only regular files directly in a real data folder
    // are deleted.
    const QFileInfo folderInfo(dataFolder);
    // The settings above are already stored at this point; only the preset copies are skipped. A
    // relative path would depend on the current directory, and files are deleted there next.
    if (dataFolder.isEmpty() || !folderInfo.isAbsolute()) return;
    QDir dir(dataFolder);
    if (dir.exists()) {
        for (const QFileInfo& file : dir.entryInfoList({"pp_*.ini"}, QDir::Files | QDir::System | QDir::Hidden)) {
            if (file.isSymLink() || !file.isFile()) continue;
            QFile::remove(file.absoluteFilePath());
        }
    }
    for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        // An enabled reload button marks a preset with unsaved changes; the others need no copy.
        if (!tile->IsReloadButtonEnabled()) continue;
        CPostProcessing* preset = tile->m_pPostProcessing;
        const QString own = preset->m_sSettingsPath;
        // The copy keeps the preset's file name, by which LoadProject finds its tile again. The
        // path is borrowed for this one write and then restored, so later saves go to the preset's
        // own file.
        preset->SetSettingsPath(dataFolder + "/" + FileNameOf(own));
        preset->ToSettings(false);
        preset->SetSettingsPath(own);
    }
}

void HDRPresetsDockWidget::LoadProject(QSettings& settings, QString const& dataFolder)
{
    // A project without this key selects the first tile.
    const int selected = settings.value("PresetsDock/Selected", 0).toInt();
    for (int i = 0; i < m_PresetGroupBoxes.size(); ++i) {
        m_PresetGroupBoxes[i]->m_bCurrent = i == selected;
        m_PresetGroupBoxes[i]->SetLabelHighlight(false);
    }
    m_iPendingScrollVer = settings.value("PresetsDock/ScrollVerPos", 0).toInt();
    m_iPendingScrollHor = settings.value("PresetsDock/ScrollHorPos", 0).toInt();

    const QDir dir(dataFolder);
    // An empty folder name must be handled separately because QDir reads it as the current
    // directory.
    const QStringList copies =
        dataFolder.isEmpty() ? QStringList()
                             : dir.entryList({"pp_v3_*.ini", kUserPrefix + "*.ini"}, QDir::Files, QDir::Name);
    for (const QString& name : copies) {
        const QString path = dir.filePath(name);
        HDRPresetGroupBox* match = nullptr;
        if (name.contains("_vu_")) {
            // A user preset is found by its file name first; its time stamp
            // is the fallback (copies of combined presets all carry 0, and a
            // copy gives its source its own stamp).
            for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
                if (tile->m_bUserPreset && FileNameOf(tile->m_pPostProcessing->m_sSettingsPath) == name) {
                    match = tile;
                    break;
                }
            }
            if (!match) {
                const uint32_t stamp = QSettings(path, QSettings::IniFormat).value("TimeStamp", 0).toUInt();
                for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
                    if (tile->m_bUserPreset && tile->m_pPostProcessing->m_uiTimeStamp == stamp) {
                        match = tile;
                        break;
                    }
                }
            }
        } else {
            for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
                if (!tile->m_bUserPreset && FileNameOf(tile->m_pPostProcessing->m_sSettingsPath) == name) {
                    match = tile;
                    break;
                }
            }
        }
        // The preset may have been deleted since the project was saved; its copy is then ignored.
        if (!match) continue;
        CPostProcessing* preset = match->m_pPostProcessing;
        const QString own = preset->m_sSettingsPath;
        // The values come from the copy while the preset keeps its own path, so saving it later
        // writes to its own file.
        preset->SetSettingsPath(path);
        preset->FromSettings();
        preset->SetSettingsPath(own);
        // The loaded values are unsaved changes. The enabled reload button also makes the next
        // SaveProject write a copy again.
        match->SetReloadButtonEnabledState(true);
        match->SetSaveButtonEnabledState(true);
    }

    for (int i = 0; i < m_FilterButtons.size(); ++i)
        m_FilterButtons[i]->setChecked(settings.value(QString("Filter/Button%1").arg(i), false).toBool());
    // The enabled states are tested below, so they have to be brought up to date first.
    EnableFilterButtons();
    auto fallBackToAll = [this] {
        if (_QPushButton* fav = FilterButton(m_iFavouriteButtonIndex)) fav->setChecked(false);
        if (!m_FilterButtons.isEmpty()) m_FilterButtons[0]->setChecked(true);
        if (_QPushButton* user = FilterButton(1)) user->setChecked(false);
    };
    _QPushButton* favourites = FilterButton(m_iFavouriteButtonIndex);
    if (favourites && !favourites->isEnabled()) {
        if (favourites->isChecked()) fallBackToAll();
    } else if (favourites && favourites->isChecked()) {
        // The favourites filter cannot stay on when the current preset is not a favourite. The
        // test uses the preset's own path, which the loop above has already restored.
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes)
            if (tile->m_bCurrent && !HDRPresetGroupBox::IsInFavouritesList(tile->m_pPostProcessing->m_sSettingsPath))
                fallBackToAll();
    }
    if (_QPushButton* user = FilterButton(1); user && !user->isEnabled() && user->isChecked()) {
        if (!m_FilterButtons.isEmpty()) m_FilterButtons[0]->setChecked(true);
        user->setChecked(false);
    }
    // This runs last, so the filter is applied once to the corrected button states.
    filterButtonClicked();
}
