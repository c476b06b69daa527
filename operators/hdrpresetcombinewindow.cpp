/*
 * A dialog that loads two presets one after the other into a single new preset and previews it.
 * Opening the window fills both lists and picks a result path; each selection then rewrites two
 * temporary copies and the result file, from which the three tiles are loaded. The result is
 * therefore on disk before the user confirms, and a flag plus a copy of its bytes record whether
 * this window may delete it. Confirming names the file and hands it to the dock. Closing by either
 * route ends in done(), which cleans up.
 */
#include "hdrpresetcombinewindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "GUI_ComboBox.h"
#include "QZ_Global.h"
#include "hdrinfodockwidget.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {
// A file that cannot be opened gives the same empty array as an empty file. RemoveOwnResult
// compares such results, so a vanished file does not match non-empty remembered bytes.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Tooltip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

void MakeUncheckable(HDRPresetGroupBox* tile, const QString& tooltip)
{
    tile->setToolTip(Tooltip(tooltip));
    tile->m_pLabel->m_bCheckable = false;
    tile->HideAllButtons();
}
}  // namespace

HDRPresetCombineWindow::HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* dock)
    : HDRInfoDialog(parent), m_pDock(dock)
{
    setObjectName("preset_combine_window");
    setWindowIcon(QIcon::fromTheme("PresetCombine"));
    setWindowTitle(tr("Voreinstellungen kombinieren"));

    auto* column = new QVBoxLayout();
    m_pMainLayout->addLayout(column);

    auto* page = new QWidget();
    page->setObjectName("combine_addition");
    const QString style = GUI::ReplaceStyleCodes(".QWidget { background: #STYLE_BACKGROUND+1; }");
    // If a style code was left unreplaced, the sheet is not applied, since it would hold no valid
    // colour.
    if (!style.contains("STYLE_")) page->setStyleSheet(style);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setSizeConstraint(QLayout::SetFixedSize);
    pageLayout->setSpacing(20);

    auto* first = new QHBoxLayout();
    // Takes the list and tile by reference to pointer and so fills the members directly. The tips
    // arrive as literals marked with QT_TR_NOOP and are translated here. Both lists share the slot
    // presetSelected, which reads both selections itself.
    auto makeColumn = [&](GUI::CComboBox*& list, HDRPresetGroupBox*& tile, const char* listTip, const char* tileTip) {
        auto* c = new QVBoxLayout();
        c->setContentsMargins(0, 0, 0, 0);
        list = new GUI::CComboBox(page);
        list->setToolTip(Tooltip(tr(listTip)));
        list->setMaxVisibleItems(15);
        connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, &HDRPresetCombineWindow::presetSelected);
        tile = new HDRPresetGroupBox(page);
        MakeUncheckable(tile, tr(tileTip));
        c->addWidget(list);
        c->addWidget(tile);
        return c;
    };
    first->addLayout(
        makeColumn(m_pListA, m_pTileA, QT_TR_NOOP("PostProcessing Preset A"), QT_TR_NOOP("tooltip Preset Groupbox A")));
    first->addSpacing(10);
    auto* plus = new QLabel(page);
    plus->setPixmap(QIcon::fromTheme("PresetCombineAdd").pixmap(32, 32));
    plus->setAlignment(Qt::AlignCenter);
    plus->setScaledContents(false);
    first->addWidget(plus);
    first->addSpacing(10);
    first->addLayout(
        makeColumn(m_pListB, m_pTileB, QT_TR_NOOP("PostProcessing Preset B"), QT_TR_NOOP("tooltip Preset Groupbox B")));
    pageLayout->addLayout(first);

    m_pResultTile = new HDRPresetGroupBox(page);
    MakeUncheckable(m_pResultTile, tr("tooltip Preset Groupbox Result"));
    // The result's picture gives way on a laptop screen (768 high), so that
    // the window keeps its buttons on it; the picture is drawn to its label.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // An available height of 728 gives a picture 236 high, 1040 gives 320. Without a known screen
    // the larger size is used.
    const bool lowScreen = screen && screen->availableGeometry().height() < 900;
    m_pResultTile->m_pLabel->setFixedSize(596, lowScreen ? 236 : 320);
    // The tile was fixed to the gallery's size: it grows with its picture.
    m_pResultTile->setMinimumSize(0, 0);
    m_pResultTile->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The hint is taken after the label got its size and the old limits were lifted, so the tile
    // is fixed to fit the new picture.
    m_pResultTile->setFixedSize(m_pResultTile->sizeHint());
    pageLayout->addWidget(m_pResultTile, 0, Qt::AlignHCenter);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName("combine_presets_tab");
    m_pTabWidget->addTab(page, tr("Addieren"));
    // Connected after addTab, because the first tab added becomes current and would run tabChanged
    // during construction.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDRPresetCombineWindow::tabChanged);
    column->addWidget(m_pTabWidget);

    auto* buttons = new QHBoxLayout();
    auto* filler = new QWidget(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    buttons->addWidget(filler);
    m_pConfirmButton = new QPushButton(tr("Kombinieren"), this);
    m_pConfirmButton->setFixedSize(106, 34);
    m_pConfirmButton->setToolTip(Tooltip(tr("Kombinieren ausführen")));
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(Tooltip(tr("Kombinieren abbrechen")));
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::cancelClicked);
    buttons->addWidget(m_pConfirmButton);
    buttons->addWidget(m_pCancelButton);
    column->addLayout(buttons);
    m_pConfirmButton->setFocus();

    CreateInfoArea();
}

// The name is appended without a separator, so the folder string has to end with one for the file
// to lie inside it.
QString HDRPresetCombineWindow::TempPathA() const { return m_pDock->UserPresetFolder() + "_tempA.ini"; }
QString HDRPresetCombineWindow::TempPathB() const { return m_pDock->UserPresetFolder() + "_tempB.ini"; }

void HDRPresetCombineWindow::CloseControlled()
{
    // reject() leads to done(), so closing from outside also removes the files; a hidden window is
    // left alone.
    if (isVisible()) reject();
}

void HDRPresetCombineWindow::showEvent(QShowEvent* e)
{
    // Must precede tabChanged, which replaces the text in the info dock; done() puts the saved
    // text back.
    if (g_pInfoDockWidget) g_pInfoDockWidget->m_strSavedText = g_pInfoDockWidget->m_strText;
    // setCurrentIndex sends no signal when the tab is already current, so tabChanged is then
    // called directly.
    if (m_pTabWidget->currentIndex() == 0) tabChanged(0);
    else m_pTabWidget->setCurrentIndex(0);

    m_sResultPath = m_pDock->createNewPresetFilePath();
    m_bConfirmed = false;
    m_bResultWritten = false;

    // Clearing and filling change the current index, and each change would run presetSelected and
    // write files. With signals blocked it runs once, explicitly, after both lists are set.
    const bool blockedA = m_pListA->blockSignals(true);
    const bool blockedB = m_pListB->blockSignals(true);
    m_pListA->clear();
    m_pListB->clear();
    int highlighted = -1;
    for (int i = 0; i < m_pDock->PresetCount(); ++i) {
        HDRPresetGroupBox* tile = m_pDock->GetPresetGroupBox(i);
        // Skipped presets make list rows differ from dock indexes, so the dock index is stored as
        // item data. If preset 1 of 0..3 failed to load, rows 0, 1, 2 hold 0, 2, 3.
        if (tile->m_bLoadFailed) continue;
        // Taken before addItem, when count() equals the row this preset is about to get.
        if (tile->IsLabelHighlighted()) highlighted = m_pListA->count();
        m_pListA->addItem(tile->title(), i);
        m_pListB->addItem(tile->title(), i);
    }
    m_pListA->setCurrentIndex(highlighted >= 0 ? highlighted : 0);
    m_pListB->setCurrentIndex(0);
    m_pListA->blockSignals(blockedA);
    m_pListB->blockSignals(blockedB);
    presetSelected(0);

    m_pListA->setFixedWidth(m_pTileA->width());
    m_pListB->setFixedWidth(m_pTileB->width());
    HDRInfoDialog::showEvent(e);
}

void HDRPresetCombineWindow::presetSelected(int)
{
    // An empty list has no current data, which toInt() turns into 0; the count test below ends the
    // call then. No result is written, and confirming does nothing.
    HDRPresetGroupBox* a = m_pDock->GetPresetGroupBox(unsigned(m_pListA->currentData().toInt()));
    HDRPresetGroupBox* b = m_pDock->GetPresetGroupBox(unsigned(m_pListB->currentData().toInt()));
    if (m_pListA->count() == 0 || !a || !b) return;
    QDir().mkpath(m_pDock->UserPresetFolder());
    // The tiles and the combination work on these copies, not on the dock's preset files.
    a->m_pPostProcessing->ToSettings(TempPathA(), false);
    b->m_pPostProcessing->ToSettings(TempPathB(), false);
    m_pTileA->SetSettingsPath(TempPathA());
    m_pTileA->HideAllButtons();
    m_pTileA->UpdatePostProcessingInternal();
    m_pTileB->SetSettingsPath(TempPathB());
    m_pTileB->HideAllButtons();
    m_pTileB->UpdatePostProcessingInternal();

    // Never delete a file this opening did not write (the path may have been
    // taken by another preset meanwhile).
    RemoveOwnResult();
    // The window's own file has just been removed, so a file still at this path belongs to
    // something else and a new path is needed.
    if (QFileInfo::exists(m_sResultPath)) m_sResultPath = m_pDock->createNewPresetFilePath();
    {
        CPostProcessing combined;
        // Both files go into the same object, so B is loaded onto what A left and the order
        // matters.
        combined.FromSettings(TempPathA());
        combined.FromSettings(TempPathB());
        // The names come from the tiles, which must have loaded the copies by now: "Warm" and
        // "Night" give "Warm + Night".
        combined.SetDisplayName(m_pTileA->m_pPostProcessing->GetDisplayName() + " + " +
                                m_pTileB->m_pPostProcessing->GetDisplayName());
        combined.SetCategory("user");
        combined.ToSettings(m_sResultPath, false);
        // Existence on disk decides whether there is a result to confirm; the bytes are kept for
        // RemoveOwnResult.
        m_bResultWritten = QFileInfo::exists(m_sResultPath);
        m_ResultBytes = ReadAll(m_sResultPath);
    }
    m_pResultTile->SetSettingsPath(m_sResultPath);
    m_pResultTile->HideAllButtons();
    m_pResultTile->UpdatePostProcessingInternal();
}

void HDRPresetCombineWindow::tabChanged(int index)
{
    if (index == 0 && g_pInfoDockWidget) g_pInfoDockWidget->UpdateText(tr("HDRPresetCombineWindow Addition"));
    // Copies the info dock's rendered text into the dialog's own browser, so it has to follow
    // UpdateText.
    if (m_pInfoBrowser && g_pInfoDockWidget && g_pInfoDockWidget->m_pTextBrowser)
        m_pInfoBrowser->setHtml(g_pInfoDockWidget->m_pTextBrowser->document()->toHtml());
}

void HDRPresetCombineWindow::confirmClicked()
{
    if (!m_bResultWritten) return;
    CPostProcessing* result = m_pResultTile->m_pPostProcessing;
    HDRInputDialog input(this, tr("Voreinstellungen kombinieren"), tr("Vergeben sie einen Namen:"),
                         result->GetDisplayName(), tr("OK"), tr("Abbrechen"));
    input.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    // Cancelling the name prompt returns to the open window with the result kept.
    if (input.exec() != QDialog::Accepted) return;
    result->SetDisplayName(input.textValue());
    result->ToSettings(false);
    // Must be set before accept(), which runs done() at once; otherwise done() would treat the
    // result as discarded.
    m_bConfirmed = true;
    accept();
    IPostProcessingMainWindowService& main = PostProcessingServices::MainWindow();
    if (main.HasStatistics()) main.HandleStatisticValue("m_iPresetCreated", 1);
    m_pDock->createNewPresetFromFilePath(m_sResultPath);
}

void HDRPresetCombineWindow::RemoveOwnResult()
{
    // Only the file this opening wrote, and only while it still holds what
    // was written: a preset that took the name meanwhile stays.
    if (m_bResultWritten && ReadAll(m_sResultPath) == m_ResultBytes) QFile::remove(m_sResultPath);
    // Cleared even if the file stayed, so a second call does nothing.
    m_bResultWritten = false;
    m_ResultBytes.clear();
}

void HDRPresetCombineWindow::cancelClicked() { reject(); }

// Both accept() and reject() end here, so the temporary copies go in either case, while the result
// goes only without confirmation.
void HDRPresetCombineWindow::done(int result)
{
    if (g_pInfoDockWidget) g_pInfoDockWidget->UpdateText(g_pInfoDockWidget->m_strSavedText);
    QFile::remove(TempPathA());
    QFile::remove(TempPathB());
    if (!m_bConfirmed) RemoveOwnResult();
    HDRInfoDialog::done(result);
}
