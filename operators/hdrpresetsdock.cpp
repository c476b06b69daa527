// The presets dock's spine: construction, the tile list and its order, the
// grid of visible tiles, selection, and the operations that push one value
// into every preset.
#include "hdrpresetsdock.h"

#include <QDir>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "InstallPaths.h"
#include "QZ_Global.h"
#include "hdrpresetgroupbox.h"
#include "postprocessing.h"
#include "presetsdockenvironment.h"

// Null until the constructor has created the first tiles and again after the destructor, so users
// such as the tiles' tag command test it first.
HDRPresetsDockWidget* g_pHDRPresetsDockWidget = nullptr;

namespace {
// Add-on indices 0 to 127 are probed at construction, and those the environment does not report as
// valid are skipped.
constexpr int kAddonCount = 128;
// Goes into the factory file pattern: 3 gives "pp_v3_*.ini", so files of another generation in the
// same folder are not listed.
constexpr int kPresetGeneration = 3;

// An add-on's preset prefix is used only as a name filter inside the add-on
// preset folder: anything that could leave the folder is refused.
bool IsSafePrefix(const QString& prefix)
{
    // An empty prefix is refused too, because the pattern would become "*.ini" and one add-on
    // would claim every file in the folder.
    return !prefix.isEmpty() && !prefix.contains('/') && !prefix.contains('\\') && !prefix.contains("..");
}

// Connects one of the dock's signals to the parent's slot of the same
// signature when the parent offers it.
void ConnectToParent(QObject* dock, QObject* parent, const char* signal, const char* slot)
{
    if (!parent) return;
    // The SLOT macro puts a code digit in front of the signature, which indexOfSlot does not
    // expect, so the first character is skipped. Normalising removes the spaces that would make
    // the lookup fail.
    const QByteArray normalised = QMetaObject::normalizedSignature(slot + 1);
    if (parent->metaObject()->indexOfSlot(normalised.constData()) < 0) return;
    // With a direct connection the parent's slot has finished when the emit returns, which the
    // selection methods below count on when they set the highlight afterwards.
    QObject::connect(dock, signal, parent, slot, Qt::DirectConnection);
}
}  // namespace

// The trailing slash matters, as file names are appended to the folder without a separator.
QString HDRPresetsDockWidget::FactoryPresetFolder() { return InstallPaths::folder("settings") + "/"; }

QString HDRPresetsDockWidget::UserPresetFolder() const { return PresetsDockEnvironment::Get().UserPath(); }

// The order counts: the scroll area must exist before the tiles, which take it as their parent,
// and the tiles before the tag box and the filters, which work on the finished list.
HDRPresetsDockWidget::HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    // The timer repeats every 20 ms until it is stopped, and each timeout calls createOnePreview,
    // so the event loop gets its turn between two calls.
    m_PreviewTimer.setSingleShot(false);
    m_PreviewTimer.setInterval(20);

    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pContentLayout->setContentsMargins(5, 11, 5, 11);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a main window the style codes stay unresolved: no style then.
    const QString areaStyle = GUI::ReplaceStyleCodes(
        "QScrollArea { background-color: transparent; border: 0px solid #STYLE_MAINCOLOR-2; }", GUI::kAllStyleGroups);
    if (!areaStyle.contains("STYLE_")) m_pScrollArea->setStyleSheet(areaStyle);
    setMinimumHeight(300);

    m_pTitleWidget = CreateTitleWidget();
    m_pContentLayout->addWidget(m_pTitleWidget);

    m_pPresetScrollArea = new QScrollArea(this);
    m_pPresetScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPresetScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPresetScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPresetScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto* grid = new QWidget();
    m_pPresetGridLayout = new QGridLayout(grid);
    m_pPresetGridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area does not resize its widget, so the grid has to take the size its layout asks
    // for; otherwise added tiles would be cut off.
    m_pPresetGridLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pPresetGridLayout->setContentsMargins(2, 2, 2, 2);
    m_pPresetGridLayout->setSpacing(5);
    // The grid widget already has its layout at this point, as QScrollArea requires, and the
    // scroll area now owns it.
    m_pPresetScrollArea->setWidget(grid);
    m_pContentLayout->addWidget(m_pPresetScrollArea);

    // Factory presets, then each add-on's, then the user's, each by file name.
    const QString factory = FactoryPresetFolder();
    const QStringList factoryFiles =
        QDir(factory).entryList({QString("pp_v%1_*.ini").arg(kPresetGeneration)}, QDir::Files, QDir::Name);
    // Tells only about factory files; add-on and user presets do not count.
    m_bHasFactoryPresets = !factoryFiles.isEmpty();
    for (const QString& name : factoryFiles) CreateHDRPresetGroupBox(factory + name);
    IPresetsDockEnvironment& env = PresetsDockEnvironment::Get();
    const QString addonFolder = env.UserPath() + "Addons/" + "settings/";
    for (int i = 0; i < kAddonCount; ++i) {
        if (!env.AddonIsValid(i)) continue;
        const QString prefix = env.AddonGetPresetPrefix(i);
        if (!IsSafePrefix(prefix)) continue;
        AddPresetFiles(addonFolder, {prefix + "*.ini"});
    }
    AddPresetFiles(UserPresetFolder(), {"pp_vu_*.ini"});

    // The signal has two forms, with and without the trailing bool. Each is connected on its own,
    // so a parent may offer either, both or neither.
    ConnectToParent(this, parent, SIGNAL(updatePostProcessing(CPostProcessing*, HDRPresetGroupBox*)),
                    SLOT(updatePostProcessing(CPostProcessing*, HDRPresetGroupBox*)));
    ConnectToParent(this, parent, SIGNAL(updatePostProcessing(CPostProcessing*, HDRPresetGroupBox*, bool)),
                    SLOT(updatePostProcessing(CPostProcessing*, HDRPresetGroupBox*, bool)));
    connect(&m_PreviewTimer, &QTimer::timeout, this, &HDRPresetsDockWidget::createOnePreview);

    FillFilterTagComboBoxFromPresets();
    // Set before the filter calls below, so code they reach can already find this dock through the
    // pointer.
    g_pHDRPresetsDockWidget = this;
    resetLabelHighlights();
    EnableFilterButtons();
    filterButtonClicked();
    UpdateFilterButtonsTexts();
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    // The timer stops before the shared preview buffers go, so no further tick can ask for a
    // preview without them.
    m_PreviewTimer.stop();
    CPostProcessing::DeleteBuffer();
    // A dock created later may have taken over the pointer, and then it must be left alone.
    if (g_pHDRPresetsDockWidget == this) g_pHDRPresetsDockWidget = nullptr;
}

// A missing folder is an ordinary case, such as a user without presets, and adds no tiles. The
// folder must end with a slash.
void HDRPresetsDockWidget::AddPresetFiles(const QString& folder, const QStringList& patterns)
{
    const QDir dir(folder);
    if (!dir.exists()) return;
    for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name)) CreateHDRPresetGroupBox(folder + name);
}

HDRPresetGroupBox* HDRPresetsDockWidget::CreateHDRPresetGroupBox(const QString& path)
{
    auto* tile = new HDRPresetGroupBox(m_pPresetScrollArea);
    // A new tile stays hidden until ReLayout puts it into the grid; before that it would show at
    // the corner of the scroll area.
    tile->hide();
    tile->setToolTip("<H3><p>" + tr("tooltip Preset Groupbox") + "</p></H3><p></p>");
    tile->SetSettingsPath(path);
    // Slots run in the order they were connected: the parent is told first, then all highlights
    // are cleared, and back in the tile the clicked one is set. Swapping these two connections
    // would show the parent a dock without a selected tile.
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::labelClicked);
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::resetLabelHighlights);
    connect(tile, &HDRPresetGroupBox::favouritePresetClicked, this, &HDRPresetsDockWidget::favouritePresetClicked);
    connect(tile, &HDRPresetGroupBox::copyPresetClicked, this, &HDRPresetsDockWidget::copyPresetClicked);
    connect(tile, &HDRPresetGroupBox::deletePresetClicked, this, &HDRPresetsDockWidget::deletePresetClicked);
    connect(tile, &HDRPresetGroupBox::movePresetUpClicked, this, &HDRPresetsDockWidget::movePresetUpClicked);
    connect(tile, &HDRPresetGroupBox::movePresetDownClicked, this, &HDRPresetsDockWidget::movePresetDownClicked);
    // ReLayout computes the columns from the first tile's width, so every later tile takes over
    // that size.
    if (!m_PresetGroupBoxes.isEmpty()) tile->setFixedSize(m_PresetGroupBoxes.first()->size());
    m_PresetGroupBoxes.append(tile);
    return tile;
}

// Adds a tile for a file that already exists, makes sure the filter shows it, selects it and
// scrolls to it. With filter button 0 or 1 checked a new layout is enough, otherwise button 1 is
// switched on.
void HDRPresetsDockWidget::createNewPresetFromFilePath(const QString& path)
{
    HDRPresetGroupBox* tile = CreateHDRPresetGroupBox(path);
    EnableFilterButtons();
    if (IsFilterButtonChecked(0) || IsFilterButtonChecked(1)) {
        ReLayout();
    } else {
        // SelectFirstVisiblePreset does nothing while this is off, so changing the filter cannot
        // select another preset just before the new one is selected below.
        m_bAutoSelect = false;
        SelectFilterButton(1);
        m_bAutoSelect = true;
    }
    // Selects the new tile without a question. It was appended last, so scrolling to the end
    // brings it into view.
    tile->reloadClicked(true, false);
    ScrollToEnd();
}

// Takes all tiles out of the grid and puts the visible ones back in list order: one column when
// docked, as many as fit when floating. Tiles that are not visible are skipped but not hidden
// here.
void HDRPresetsDockWidget::ReLayout()
{
    if (m_PresetGroupBoxes.isEmpty()) return;
    const int W = width();
    const int w = m_PresetGroupBoxes.first()->width();
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) m_pPresetGridLayout->removeWidget(tile);
    int placed = 0;
    if (isFloating()) {
        // A width of 1000 with tiles of 300 gives 1000 / 308 = 3 columns, so the fifth visible
        // tile (placed = 4) lands in row 1, column 1. The minimum of 1 prevents a division by zero
        // in a dock narrower than a tile.
        const int columns = qMax(1, W / (w + 8));
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (!tile->m_bVisible) continue;
            m_pPresetGridLayout->addWidget(tile, placed / columns, placed % columns);
            tile->show();
            ++placed;
        }
    } else {
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            if (!tile->m_bVisible) continue;
            m_pPresetGridLayout->addWidget(tile, placed++, 0);
            tile->show();
        }
    }
    m_pPresetGridLayout->setVerticalSpacing(20);
    // Applies the layout now instead of in a later event, so the grid has its new size before a
    // caller scrolls.
    m_pPresetGridLayout->activate();
    if (W - 12 > 0) {
        // The docked width of 312 gives 300 for the tile area and exactly the minimum of 302 for
        // the content; a floating width of 600 gives 588 and 590.
        m_pPresetScrollArea->setFixedWidth(W - 12);
        // A floating dock wider than a docked one widens its content column.
        m_pContentWidget->setFixedWidth(qMax(302, W - 10));
    }
    // With a dock height of 800 and a title of 100 the tiles get 645 pixels, or 670 when floating.
    // A dock too small for that keeps the previous height.
    const int height = this->height() - m_pTitleWidget->height() - 55 + (isFloating() ? 25 : 0);
    if (height > 0) m_pPresetScrollArea->setFixedHeight(height);
    UpdateAllMoveButtons();
}

void HDRPresetsDockWidget::resizeEvent(QResizeEvent* event)
{
    HDRDockWidget::resizeEvent(event);
    // The number of columns and both fixed sizes depend on the dock's size, so each resize places
    // the tiles anew.
    ReLayout();
}

void HDRPresetsDockWidget::showEvent(QShowEvent* event)
{
    if (isVisible()) {
        if (isFloating()) {
            setMinimumWidth(312);
            // The docked state fixes both width limits at 312. This is Qt's largest widget size
            // and lifts the upper limit again, so a floating dock can be widened.
            setMaximumWidth(16777215);
        } else {
            setFixedWidth(312);
        }
    }
    m_pContentWidget->adjustSize();
    HDRDockWidget::showEvent(event);
}

HDRPresetGroupBox* HDRPresetsDockWidget::GetPresetGroupBox(unsigned index) const
{
    // A negative index turns into a very large unsigned value and yields null as well, so the -1
    // that IndexOf returns for an unknown tile can be passed on.
    return index < unsigned(m_PresetGroupBoxes.size()) ? m_PresetGroupBoxes[int(index)] : nullptr;
}

int HDRPresetsDockWidget::IndexOf(const HDRPresetGroupBox* tile) const
{
    return m_PresetGroupBoxes.indexOf(const_cast<HDRPresetGroupBox*>(tile));
}

// The selection is stored nowhere but in the tiles' highlights. Null means that none is
// highlighted, as right after construction or a reset.
HDRPresetGroupBox* HDRPresetsDockWidget::GetSelectedPresetGroupBox() const
{
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes)
        if (tile->IsLabelHighlighted()) return tile;
    return nullptr;
}

void HDRPresetsDockWidget::labelClicked(HDRPresetGroupBox* tile)
{
    emit updatePostProcessing(tile->m_pPostProcessing, tile);
}

// Selects a tile from code, where no click goes through the tile. It therefore clears the old
// highlight itself, and sets the new one after the emit in case a receiver clears them again.
void HDRPresetsDockWidget::LabelClicked(HDRPresetGroupBox* tile)
{
    resetLabelHighlights();
    emit updatePostProcessing(tile->m_pPostProcessing, tile);
    tile->SetLabelHighlight(true);
}

void HDRPresetsDockWidget::resetLabelHighlights()
{
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) tile->SetLabelHighlight(false);
}

void HDRPresetsDockWidget::resetCalculatedStates()
{
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) tile->m_bCurrent = false;
}

// Does nothing when automatic selection is off or the filter leaves no tile visible, so the
// previous selection then stands.
void HDRPresetsDockWidget::SelectFirstVisiblePreset()
{
    if (!m_bAutoSelect || m_PresetGroupBoxes.isEmpty()) return;
    HDRPresetGroupBox* first = nullptr;
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        if (tile->m_bVisible) {
            first = tile;
            break;
        }
    }
    if (!first) return;
    resetCalculatedStates();
    resetLabelHighlights();
    first->SetLabelHighlight(true);
    // Called directly, this only emits the update and does not run resetLabelHighlights, so the
    // highlight can be set beforehand and receivers already find the new selection.
    labelClicked(first);
    ScrollToActivePreset();
}

void HDRPresetsDockWidget::ScrollToActivePreset()
{
    if (m_PresetGroupBoxes.isEmpty()) return;
    // The first tile is the fallback when no visible tile is highlighted.
    HDRPresetGroupBox* target = m_PresetGroupBoxes.first();
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        if (tile->m_bVisible && tile->IsLabelHighlighted()) {
            target = tile;
            break;
        }
    }
    m_pPresetScrollArea->ensureWidgetVisible(target, 50, 50);
}

void HDRPresetsDockWidget::ScrollToEnd()
{
    m_pPresetScrollArea->verticalScrollBar()->setValue(m_pPresetScrollArea->verticalScrollBar()->maximum());
    m_pPresetScrollArea->horizontalScrollBar()->setValue(m_pPresetScrollArea->horizontalScrollBar()->maximum());
}

void HDRPresetsDockWidget::ScrollToStart()
{
    m_pPresetScrollArea->verticalScrollBar()->setValue(0);
    m_pPresetScrollArea->horizontalScrollBar()->setValue(0);
}

// Reads every preset from its file again, which drops unsaved edits without asking. No signal is
// emitted and no thumbnail drawn here.
void HDRPresetsDockWidget::ResetAllPresets()
{
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        tile->m_pPostProcessing->FromSettings();
        tile->SetReloadButtonEnabledState(false);
    }
}

// Changes the presets in memory only, including those the filter hides. Nothing is written to
// their files, so ResetAllPresets brings back the stored values.
void HDRPresetsDockWidget::SetAllGreyScale(float colour, float saturation)
{
    for (int i = m_PresetGroupBoxes.size() - 1; i >= 0; --i) {
        m_PresetGroupBoxes[i]->m_pPostProcessing->SetGreyScaleColor(colour);
        m_PresetGroupBoxes[i]->m_pPostProcessing->SetGreyScaleSaturation(saturation);
    }
}

void HDRPresetsDockWidget::SetAllStructureData(int type, float v0, float v1, float v2, float v3, float v4, bool show,
                                               int c0, int c1, int c2, int c3)
{
    for (int i = m_PresetGroupBoxes.size() - 1; i >= 0; --i)
        m_PresetGroupBoxes[i]->m_pPostProcessing->SetStructureData(type, v0, v1, v2, v3, v4, show, c0, c1, c2, c3);
}

// Like the two methods above, this neither emits a signal nor redraws a thumbnail; refreshing the
// pictures is up to the caller.
void HDRPresetsDockWidget::SetAllFilmTypes(int type)
{
    for (int i = m_PresetGroupBoxes.size() - 1; i >= 0; --i) m_PresetGroupBoxes[i]->m_pPostProcessing->SetFilmTyp(type);
}
