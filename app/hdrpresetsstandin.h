// Stand-in for the presets dock until its own window exists: every factory
// preset of the installation ("settings/pp_v3_*.ini", in file-name order) as a
// tile with a thumbnail label, the first tile selected. It renders thumbnails
// on a 20 ms timer, one tile per tick, through the main window's binding
// slot, and asks the main window to bind a tile when one is picked.
#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

#include "hdrstandins.h"

class CPostProcessing;
class QLabel;
class QPushButton;

// One preset tile: the preset, its thumbnail label (the thumbnail size), its
// reset and save buttons and its current mark.
class CStandInPresetTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailWidth = 180;
    static constexpr int kThumbnailHeight = 120;

    CStandInPresetTile(CPostProcessing* preset, QWidget* parent);
    ~CStandInPresetTile() override;

    CPostProcessing* Preset() const { return m_pPreset; }
    QLabel* PreviewLabel() const { return m_pPreviewLabel; }
    QPushButton* ResetButton() const { return m_pResetButton; }
    QPushButton* SaveButton() const { return m_pSaveButton; }
    // Draws the preview buffer of the post-processing pass as the thumbnail.
    void UpdateLabelPixmap();
    bool HasThumbnail() const { return m_bThumbnail; }
    void SetThumbnailOutdated(bool outdated = true) { m_bThumbnail = !outdated; }
    void SetCurrent(bool current);
    bool IsCurrent() const { return m_bCurrent; }

private:
    CPostProcessing* m_pPreset;
    QLabel* m_pPreviewLabel = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    bool m_bThumbnail = false;
    bool m_bCurrent = false;
};

class CStandInPresetsDock : public CStandInDock {
    Q_OBJECT
public:
    CStandInPresetsDock(const QString& title, QWidget* parent);
    ~CStandInPresetsDock() override;

    // Reads the factory presets again (tiles rebuilt, first selected).
    void LoadFactoryPresets();
    int TileCount() const { return int(m_Tiles.size()); }
    CStandInPresetTile* Tile(int i) const { return i >= 0 && i < m_Tiles.size() ? m_Tiles[i] : nullptr; }
    CStandInPresetTile* GetSelectedPresetGroupBox() const { return Tile(m_iSelected); }

    // Binds the selected tile at once; the other thumbnails follow on the
    // timer (all of them again when selectedFirst is false).
    void CreateAllPreviews(bool selectedFirst);
    void StopAllPreviews();
    // Restarts the thumbnail timer when a thumbnail is missing.
    void RestartPreviews();
    bool IsTimerActive() const { return m_Timer.isActive(); }
    void resetCalculatedStates();
    void resetLabelHighlights() {}
    // The user picks a tile: it becomes selected and the main window binds it.
    void SelectTile(int i);

signals:
    void updatePostProcessing(CPostProcessing* preset, CStandInPresetTile* tile);
    void updatePostProcessing(CPostProcessing* preset, CStandInPresetTile* tile, bool preview);

private:
    void Tick();

    QList<CStandInPresetTile*> m_Tiles;
    QWidget* m_pTileArea = nullptr;
    QTimer m_Timer;
    int m_iSelected = -1;
};
