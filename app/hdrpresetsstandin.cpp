/*
 * Loads the factory presets into tiles and keeps their thumbnails current. Loading only builds the
 * tiles; CreateAllPreviews or RestartPreviews must run before the timer does any work. Each tile's
 * thumbnail flag is the shared state: Tick looks for the first tile without it, asks the connected
 * slot through updatePostProcessing to render that tile, and stops the timer once none is left.
 * Rendering and binding themselves happen outside the dock, behind that signal.
 */
#include "hdrpresetsstandin.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "InstallPaths.h"
#include "postprocessing.h"

// Takes ownership of the preset, which may be null: the name label is then empty. Both buttons
// start disabled and nothing here enables them, so whoever binds the tile has to do it through the
// accessors.
CStandInPresetTile::CStandInPresetTile(CPostProcessing* preset, QWidget* parent)
    : QWidget(parent), m_pPreset(preset)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_pPreviewLabel = new QLabel(this);
    m_pPreviewLabel->setFixedSize(kThumbnailWidth, kThumbnailHeight);
    m_pPreviewLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pPreviewLabel);
    layout->addWidget(new QLabel(preset ? preset->GetDisplayName() : QString(), this));
    auto* buttons = new QHBoxLayout;
    m_pResetButton = new QPushButton(tr("Zurücksetzen"), this);
    m_pSaveButton = new QPushButton(tr("Einstellungen speichern"), this);
    m_pResetButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    buttons->addWidget(m_pResetButton);
    buttons->addWidget(m_pSaveButton);
    layout->addLayout(buttons);
}

CStandInPresetTile::~CStandInPresetTile() { delete m_pPreset; }

// The pixmap comes from a static call, not from this tile's preset, so the tile's preset must have
// been rendered just before. Setting the flag is what lets Tick move on to the next tile.
void CStandInPresetTile::UpdateLabelPixmap()
{
    m_pPreviewLabel->setPixmap(CPostProcessing::CreatePixmap(true, true));
    m_bThumbnail = true;
}

void CStandInPresetTile::SetCurrent(bool current)
{
    m_bCurrent = current;
    setStyleSheet(current ? "CStandInPresetTile { border: 2px solid #e0a020; }" : QString());
}

CStandInPresetsDock::CStandInPresetsDock(const QString& title, QWidget* parent) : CStandInDock(title, parent)
{
    auto* scroll = new QScrollArea(this);
    m_pTileArea = new QWidget(scroll);
    auto* tiles = new QVBoxLayout(m_pTileArea);
    tiles->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_pTileArea);
    scroll->setWidgetResizable(true);
    setWidget(scroll);
    m_Timer.setInterval(20);
    connect(&m_Timer, &QTimer::timeout, this, &CStandInPresetsDock::Tick);
    LoadFactoryPresets();
}

// The tiles are deleted here while the tile area still exists; each one removes itself from its
// parent, so the later destruction of the child widgets does not delete it twice.
CStandInPresetsDock::~CStandInPresetsDock()
{
    m_Timer.stop();
    qDeleteAll(m_Tiles);
    m_Tiles.clear();
}

void CStandInPresetsDock::LoadFactoryPresets()
{
    // Stopped first because the tiles it works through are about to go. It is not started again
    // here, so new tiles stay without a thumbnail until previews are requested.
    m_Timer.stop();
    qDeleteAll(m_Tiles);
    m_Tiles.clear();
    const QDir dir(InstallPaths::folder("settings"));
    for (const QString& name : dir.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name)) {
        auto* preset = new CPostProcessing();
        preset->SetSettingsPath(dir.filePath(name));
        // A preset naming an operator outside the catalogue is not offered.
        if (!preset->FromSettings() || preset->m_vOperators.isEmpty()) {
            delete preset;
            continue;
        }
        auto* tile = new CStandInPresetTile(preset, m_pTileArea);
        m_pTileArea->layout()->addWidget(tile);
        m_Tiles.append(tile);
    }
    // With no tiles the index is -1, which Tile() turns into a null pointer, so callers need only
    // test the pointer.
    m_iSelected = m_Tiles.isEmpty() ? -1 : 0;
}

void CStandInPresetsDock::CreateAllPreviews(bool selectedFirst)
{
    if (!selectedFirst)
        for (CStandInPresetTile* tile : m_Tiles) tile->SetThumbnailOutdated();
    if (CStandInPresetTile* tile = GetSelectedPresetGroupBox()) {
        // The selected tile's thumbnail first, then its binding.
        emit updatePostProcessing(tile->Preset(), tile, true);
        emit updatePostProcessing(tile->Preset(), tile, false);
    }
    RestartPreviews();
}

void CStandInPresetsDock::StopAllPreviews() { m_Timer.stop(); }

// Starts the timer at the first tile lacking a thumbnail; with none lacking, the timer is left as
// it is.
void CStandInPresetsDock::RestartPreviews()
{
    for (CStandInPresetTile* tile : m_Tiles)
        if (!tile->HasThumbnail()) {
            m_Timer.start();
            return;
        }
}

// Clears only the current marks; the selected index and the thumbnails stay.
void CStandInPresetsDock::resetCalculatedStates()
{
    for (CStandInPresetTile* tile : m_Tiles) tile->SetCurrent(false);
}

void CStandInPresetsDock::SelectTile(int i)
{
    CStandInPresetTile* tile = Tile(i);
    // An index out of range leaves the old selection in place and emits nothing.
    if (!tile) return;
    m_iSelected = i;
    emit updatePostProcessing(tile->Preset(), tile);
}

// Handles one tile per tick so the GUI stays responsive between renders. With three thumbnails
// missing, ticks one to three each render one, and the fourth finds none and stops the timer.
void CStandInPresetsDock::Tick()
{
    for (CStandInPresetTile* tile : m_Tiles)
        if (!tile->HasThumbnail()) {
            emit updatePostProcessing(tile->Preset(), tile, true);
            // A slot that rendered nothing must not make the timer spin on it.
            if (!tile->HasThumbnail()) tile->SetThumbnailOutdated(false);
            return;
        }
    m_Timer.stop();
}
