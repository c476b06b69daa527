/*
 * Builds a gallery tile around one preset file and turns clicks on its picture and buttons into
 * edits of that preset or into signals carrying the tile. SetSettingsPath comes first, since it
 * loads the preset that the title, the commands and the thumbnail work on. Save, rename and search
 * tag write the preset at once, while copy, delete and move leave the work to the signal's
 * receiver. The favourites list is read from disk for each query, so tiles share no cached copy.
 * Thumbnails pass through static CPostProcessing calls, so a tile fetches its picture right after
 * rendering it.
 */
#include "hdrpresetgroupbox.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QStringList>
#include <QTextStream>
#include <QVBoxLayout>

#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "presetsdockenvironment.h"

namespace {
// The fixed label size is also the target size handed to InitBuffer, so changing it changes the
// rendered thumbnail as well.
constexpr int kLabelWidth = 230;
constexpr int kLabelHeight = 160;
constexpr const char* kDialogButtonStyle = "QPushButton{min-width:80px; min-height: 25px}";

QString RichTooltip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Returns the lines without their line ends. A list that does not exist yet or cannot be opened
// reads as empty, so no preset counts as a favourite then.
QStringList ReadFavourites()
{
    QStringList lines;
    QFile file(HDRPresetGroupBox::FavouritesFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}
}  // namespace

// ---- the preview label ------------------------------------------------------------------------

_QPresetPreviewLabel::_QPresetPreviewLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    UpdateStyle(false);
}

void _QPresetPreviewLabel::SetChecked(bool checked)
{
    m_bChecked = checked;
    UpdateStyle(checked);
}

// A frame of the default width 3 becomes 5 pixels when highlighted and 1 pixel otherwise. The
// label's outer size is fixed, so the thicker frame takes its space from the picture area.
void _QPresetPreviewLabel::UpdateStyle(bool checked)
{
    const int border = checked ? m_iBorderWidth + 2 : 1;
    const char* colour = checked ? "#f0f0f0" : "#303030";
    setStyleSheet(QString("QLabel { border: %1px solid %2; }").arg(border).arg(colour));
}

void _QPresetPreviewLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left button released inside the label counts, so a press can still be called off by
    // dragging the pointer away before letting go.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // The signal goes out before the highlight is set because the dock answers it by clearing the
    // highlight of every tile, this one included. In the reverse order the clicked tile would end
    // up without its frame.
    emit clicked();
    if (!m_bCheckable) return;
    // m_bChecked is read after the receivers have run, so a highlight they cleared is set again
    // here. Only a label that is still highlighted and has m_bStaysChecked off is switched off by
    // the click.
    if (!m_bChecked || m_bStaysChecked) SetChecked(true);
    else SetChecked(false);
}

// ---- the tile -------------------------------------------------------------------------------------------

HDRPresetGroupBox::HDRPresetGroupBox(QWidget* parent) : QGroupBox(parent)
{
    m_pPostProcessing = new CPostProcessing();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(8);

    m_pLabel = new _QPresetPreviewLabel(this);
    m_pLabel->setFixedSize(kLabelWidth, kLabelHeight);
    m_pLabel->m_bStaysChecked = true;
    m_pLabel->m_iBorderWidth = 3;
    // The empty qOverload picks the slot without arguments, which emits the signal of the same
    // name with this tile as its argument.
    connect(m_pLabel, &_QPresetPreviewLabel::clicked, this, qOverload<>(&HDRPresetGroupBox::labelClicked));
    layout->addWidget(m_pLabel, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(15);
    auto gap = [column] { column->addSpacerItem(new QSpacerItem(1, 8, QSizePolicy::Fixed, QSizePolicy::Fixed)); };

    m_pFavouriteButton = MakeButton("PresetFavouriteUnselected", QT_TR_NOOP("Favourit"));
    m_pFavouriteButton->setCheckable(true);
    column->addWidget(m_pFavouriteButton);
    gap();
    m_pCopyButton = MakeButton("PresetCopy", QT_TR_NOOP("Duplizieren"));
    column->addWidget(m_pCopyButton);
    m_pReloadButton = MakeButton("PresetToDefault", QT_TR_NOOP("Zurücksetzen"));
    column->addWidget(m_pReloadButton);
    m_pSaveButton = MakeButton("PresetSave", QT_TR_NOOP("Einstellungen speichern"));
    column->addWidget(m_pSaveButton);
    m_pRenameButton = MakeButton("PresetEdit", QT_TR_NOOP("Umbenennen"));
    column->addWidget(m_pRenameButton);
    m_pDeleteButton = MakeButton("PresetDelete", QT_TR_NOOP("Löschen"));
    column->addWidget(m_pDeleteButton);
    gap();
    m_pTagButton = MakeButton("PresetSearchTag", QT_TR_NOOP("Suchfilter setzen"));
    column->addWidget(m_pTagButton);
    auto* empty = new QLabel(this);
    empty->setFixedSize(8, 5);
    column->addWidget(empty);
    m_pMoveUpButton = MakeButton("PresetUp", QT_TR_NOOP("Nach oben schieben"));
    column->addWidget(m_pMoveUpButton);
    m_pMoveDownButton = MakeButton("PresetDown", QT_TR_NOOP("Nach unten schieben"));
    column->addWidget(m_pMoveDownButton);
    layout->addLayout(column);

    connect(m_pFavouriteButton, &QPushButton::clicked, this, &HDRPresetGroupBox::favouriteClicked);
    connect(m_pCopyButton, &QPushButton::clicked, this, &HDRPresetGroupBox::copyClicked);
    connect(m_pReloadButton, &QPushButton::clicked, this, &HDRPresetGroupBox::reloadButtonClicked);
    connect(m_pSaveButton, &QPushButton::clicked, this, &HDRPresetGroupBox::saveClicked);
    connect(m_pRenameButton, &QPushButton::clicked, this, &HDRPresetGroupBox::renameClicked);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRPresetGroupBox::deleteClicked);
    connect(m_pTagButton, &QPushButton::clicked, this, &HDRPresetGroupBox::tagClicked);
    connect(m_pMoveUpButton, &QPushButton::clicked, this, &HDRPresetGroupBox::moveUpClicked);
    connect(m_pMoveDownButton, &QPushButton::clicked, this, &HDRPresetGroupBox::moveDownClicked);
    // Every tile takes the size of its full button column (the move buttons
    // never show), so tiles of every kind are alike and nothing is cut off
    // when a kind hides some of its buttons.
    m_pMoveUpButton->hide();
    m_pMoveDownButton->hide();
    adjustSize();
    setFixedSize(size());
}

HDRPresetGroupBox::~HDRPresetGroupBox() { delete m_pPostProcessing; }

// The tooltip arrives as an untranslated literal marked with QT_TR_NOOP and is translated here,
// once, when the button is made. A later language change does not reach it.
QPushButton* HDRPresetGroupBox::MakeButton(const char* icon, const char* tooltip)
{
    auto* button = new QPushButton(this);
    button->setIcon(QIcon::fromTheme(icon));
    button->setMaximumSize(18, 18);
    button->setToolTip(RichTooltip(tr(tooltip)));
    return button;
}

// Statistics are optional: without them the use is simply not counted and the command goes on as
// usual.
void HDRPresetGroupBox::CountUse(const char* key)
{
    IPostProcessingMainWindowService& main = PostProcessingServices::MainWindow();
    if (main.HasStatistics()) main.HandleStatisticValue(key, 1);
}

void HDRPresetGroupBox::SetSettingsPath(const QString& path)
{
    // The kind is read from the path alone: "pp_vu_x.ini" contains the marker and gets rename,
    // tag, save and delete, while "pp_v3_x.ini" does not and keeps them hidden.
    m_bUserPreset = path.contains("_vu_");
    m_pFavouriteButton->show();
    for (QPushButton* b : {m_pRenameButton, m_pTagButton, m_pSaveButton, m_pDeleteButton})
        b->setVisible(m_bUserPreset);
    // Nothing has been edited since the file is about to be read, so there is nothing to reset or
    // save yet. Whoever changes the preset later enables both through the setters below.
    m_pReloadButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    m_pMoveUpButton->hide();
    m_pMoveDownButton->hide();
    m_pPostProcessing->SetSettingsPath(path);
    // The path has to be set before the read, and the title is taken only afterwards so that it
    // shows the name just loaded. A failed read is kept as a flag and does not stop the binding.
    m_bLoadFailed = !m_pPostProcessing->FromSettings();
    m_pFavouriteButton->setChecked(IsInFavouritesList(path));
    SetFavouriteIcon();
    setTitle(m_pPostProcessing->GetDisplayNameWithCategory());
}

// Call this after SetSettingsPath, which shows the favourite button and, for a user preset, four
// others again. Only the frame is redrawn plain; IsLabelHighlighted still reports the state it had
// before.
void HDRPresetGroupBox::HideAllButtons()
{
    for (QPushButton* b : {m_pFavouriteButton, m_pRenameButton, m_pReloadButton, m_pSaveButton, m_pTagButton,
                           m_pCopyButton, m_pDeleteButton, m_pMoveUpButton, m_pMoveDownButton})
        b->hide();
    m_pLabel->UpdateStyle(false);
}

void HDRPresetGroupBox::UpdateMoveButtons(bool up, bool down)
{
    m_pMoveUpButton->setEnabled(up);
    m_pMoveDownButton->setEnabled(down);
}

void HDRPresetGroupBox::SetReloadButtonEnabledState(bool enabled) { m_pReloadButton->setEnabled(enabled); }
void HDRPresetGroupBox::SetSaveButtonEnabledState(bool enabled) { m_pSaveButton->setEnabled(enabled); }
bool HDRPresetGroupBox::IsReloadButtonEnabled() const { return m_pReloadButton->isEnabled(); }
void HDRPresetGroupBox::SetLabelHighlight(bool highlighted) { m_pLabel->SetChecked(highlighted); }
bool HDRPresetGroupBox::IsLabelHighlighted() const { return m_pLabel->IsChecked(); }

// The picture comes from a static call that knows nothing of this tile, so it shows whichever
// preset was processed last. Call it before another tile renders.
void HDRPresetGroupBox::UpdateLabelPixmap() { m_pLabel->setPixmap(CPostProcessing::CreatePixmap(false, true)); }

void HDRPresetGroupBox::UpdatePostProcessingInternal()
{
    CExposureSeries* series = g_pExposureSeries;
    // The thumbnail needs a preview image with a real size. Without one the label keeps the
    // picture it has; ClearLabel is what empties it.
    if (!series || !series->m_pusBufferPrev || series->m_uiWidthPrev == 0 || series->m_uiHeightPrev == 0) return;
    m_pPostProcessing->SetAccordingExposureSeries(series);
    // The source is the reduced preview image and the target the label's size. Any result other
    // than 0 means there are no usable buffers, so processing is skipped.
    if (CPostProcessing::InitBuffer(series->m_pusBufferPrev, QSize(int(series->m_uiWidthPrev), int(series->m_uiHeightPrev)),
                                    m_pLabel->size(), true) != 0)
        return;
    // Process is given the width and height of the full image, not those of the preview that
    // InitBuffer received just above.
    m_pPostProcessing->Process(series->m_uiWidth, series->m_uiHeight, true);
    UpdateLabelPixmap();
}

void HDRPresetGroupBox::ClearLabel() { m_pLabel->clear(); }

// ---- favourites ------------------------------------------------------------------------------------------

QString HDRPresetGroupBox::FavouritesFilePath() { return PresetsDockEnvironment::Get().UserPath() + "favourites.ini"; }

// Paths are compared without regard to case, so the same file spelled "C:/A.ini" and "c:/a.ini"
// counts as one entry.
bool HDRPresetGroupBox::IsInFavouritesList(const QString& path)
{
    for (const QString& line : ReadFavourites())
        if (line.compare(path, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Adding a path that is already listed changes nothing in the list, so repeated calls leave no
// duplicates. The order of the other entries is kept, and a new one goes to the end.
void HDRPresetGroupBox::HandleFavouritesList(bool add, const QString& path)
{
    QStringList lines = ReadFavourites();
    if (add) {
        bool present = false;
        for (const QString& line : lines) present = present || line.compare(path, Qt::CaseInsensitive) == 0;
        if (!present) lines << path;
    } else {
        lines.removeAll(path);
    }
    // Written beside the list and renamed into place, so a failed write
    // keeps the old list whole.
    QSaveFile file(FavouritesFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QByteArray data;
    // Each path ends with a newline, the last one too, which is the form ReadFavourites splits
    // again.
    for (const QString& line : lines) data += line.toUtf8() + '\n';
    file.write(data);
    // Only the commit replaces the old list; a QSaveFile destroyed without it throws the new data
    // away.
    file.commit();
}

// The icon follows the button's checked state, so that state has to be set before this call.
void HDRPresetGroupBox::SetFavouriteIcon()
{
    m_pFavouriteButton->setIcon(
        QIcon::fromTheme(m_pFavouriteButton->isChecked() ? "PresetFavourite" : "PresetFavouriteUnselected"));
}

void HDRPresetGroupBox::favouriteClicked()
{
    // A checkable button has already toggled when clicked is emitted, so isChecked gives the new
    // state: true adds the path, false removes it.
    HandleFavouritesList(m_pFavouriteButton->isChecked(), m_pPostProcessing->m_sSettingsPath);
    SetFavouriteIcon();
    emit favouritePresetClicked(this);
}

// ---- commands --------------------------------------------------------------------------------------------

void HDRPresetGroupBox::labelClicked() { emit labelClicked(this); }

void HDRPresetGroupBox::reloadButtonClicked() { reloadClicked(true, true); }

// Throws away unsaved edits by reading the file again, then selects the tile as a click would. The
// question appears only if the caller asks for it and the user's settings want confirmations;
// answering no leaves everything as it was. The dock passes false for a preset it has just
// created.
void HDRPresetGroupBox::reloadClicked(bool forceCurrent, bool ask)
{
    if (ask && PresetsDockEnvironment::Get().AskForConfirmation()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Voreinstellung zurücksetzen"),
                          tr("Soll die Voreinstellung \"%1\" wirklich zurückgesetzt werden?")
                              .arg(m_pPostProcessing->GetDisplayName()),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet(kDialogButtonStyle);
        box.exec();
        if (!box.YesClicked()) return;
    }
    m_bLoadFailed = !m_pPostProcessing->FromSettings();
    // Set after the read and before the signal, so receivers of the signal already see the flag.
    m_pPostProcessing->m_bForceCurrent = forceCurrent;
    m_pReloadButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    emit labelClicked(this);
    // As with a mouse click, the dock clears all highlights while handling the signal, so the
    // frame is set last.
    m_pLabel->SetChecked(true);
}

void HDRPresetGroupBox::saveClicked()
{
    m_pPostProcessing->ToSettings(false);
    m_pReloadButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
}

void HDRPresetGroupBox::renameClicked()
{
    HDRInputDialog dialog(this, tr("Voreinstellung umbenennen"), tr("Vergeben sie einen neuen Namen:"),
                          m_pPostProcessing->GetDisplayName(), tr("OK"), tr("Abbrechen"));
    dialog.setStyleSheet(kDialogButtonStyle);
    dialog.exec();
    // 1 is the result of an accepted dialog. Cancelling or closing it leaves the name and the file
    // untouched.
    if (dialog.result() != 1) return;
    CountUse("m_iPresetRenamed");
    m_pPostProcessing->SetDisplayName(dialog.textValue());
    m_pPostProcessing->ToSettings(false);
    setTitle(m_pPostProcessing->GetDisplayNameWithCategory());
    saveClicked();
}

void HDRPresetGroupBox::tagClicked()
{
    HDRInputDialog dialog(this, tr("Suchfilter setzen"), tr("Vergeben Sie einen Suchfilter für diese Voreinstellung."),
                          m_pPostProcessing->m_sSearchTagDisplay, tr("OK"), tr("Abbrechen"));
    dialog.setStyleSheet(kDialogButtonStyle);
    dialog.exec();
    if (dialog.result() != 1) return;
    // Both texts are set to the same input, since the dialog starts from the display text the next
    // time it opens.
    m_pPostProcessing->m_sSearchTag = dialog.textValue();
    m_pPostProcessing->m_sSearchTagDisplay = dialog.textValue();
    m_pPostProcessing->ToSettings(false);
    saveClicked();
    // The dock's filter box is built from the tags of the presets, so it is filled again after a
    // change. The pointer is null when no dock exists.
    if (g_pHDRPresetsDockWidget) g_pHDRPresetsDockWidget->FillFilterTagComboBoxFromPresets();
}

// The tile only asks for the name, suggesting the current one with a suffix, and passes it on. Its
// own preset stays unchanged.
void HDRPresetGroupBox::copyClicked()
{
    HDRInputDialog dialog(this, tr("Voreinstellung kopieren"), tr("Vergeben sie einen Namen:"),
                          m_pPostProcessing->GetDisplayName() + " (" + tr("Kopie") + ")", tr("OK"), tr("Abbrechen"));
    dialog.setStyleSheet(kDialogButtonStyle);
    dialog.exec();
    if (dialog.result() != 1) return;
    CountUse("m_iPresetCreated");
    emit copyPresetClicked(this, dialog.textValue());
}

void HDRPresetGroupBox::deleteClicked()
{
    if (PresetsDockEnvironment::Get().AskForConfirmation()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Voreinstellung löschen"),
                          tr("Soll die Voreinstellung \"%1\" wirklich gelöscht werden?")
                              .arg(m_pPostProcessing->GetDisplayName()),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet(kDialogButtonStyle);
        box.exec();
        if (!box.YesClicked()) return;
    }
    // The favourites entry goes first, while the path is still at hand. The signal comes last and
    // nothing here uses the tile after it, so keep it the final statement.
    HandleFavouritesList(false, m_pPostProcessing->m_sSettingsPath);
    CountUse("m_iPresetDeleted");
    emit deletePresetClicked(this);
}

void HDRPresetGroupBox::moveUpClicked()
{
    CountUse("m_iPresetResorted");
    emit movePresetUpClicked(this);
}

void HDRPresetGroupBox::moveDownClicked()
{
    CountUse("m_iPresetResorted");
    emit movePresetDownClicked(this);
}
