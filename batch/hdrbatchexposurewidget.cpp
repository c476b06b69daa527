/*
 * Shows one exposure series as a group box with a thumbnail per image, a merged preview and a
 * context menu, and owns the series behind them. Adding or removing an image changes the series
 * and then runs a refresh, which either redraws and merges everything or only renews the title.
 * Menu choices that reach beyond the widget leave it as signals. Hover, cut and paste go through
 * static members of HDRBatchWindow that all these widgets share. Thumbnail i stands for exposure i
 * throughout, which is how a label is traced back to its image.
 */
#include "hdrbatchexposurewidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "batchgrouping.h"
#include "batchnames.h"
#include "exposurebatch.h"
#include "hdrbatchwindow.h"
#include "hdrframe.h"
#include "hdroperatordockstate.h"
#include "options.h"
#include "postprocessing.h"

namespace {

// A free function has no tr() of its own, so the class context is named here. Qt returns the key
// itself when no translation is found.
QString Tip(const char* key)
{
    return "<H3><p>" + QCoreApplication::translate("HDRBatchExposureWidget", key) + "</p></H3><p></p>";
}

QString Themed(const QString& sheet)
{
    // Without a main window frame the STYLE_ codes stay in the sheet unreplaced.
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    return frame ? frame->ReplaceStyleSheetCodes(sheet, 0x7fffffff) : sheet;
}

// The three place markers take the red, green and blue of the background through arg(); the STYLE_
// codes are left for Themed.
const char* const kThumbnailSheet =
    "QLabel { border: 2px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: rgb(%1, %2, %3); } "
    "QLabel:hover { border-color: #STYLE_MAINCOLOR+1;  background: #STYLE_MAINCOLOR-2; } "
    "QLabel:disabled { border-color: #STYLE_BORDERCOLOR+3; }";

}  // namespace

// ---- labels ------------------------------------------------------------------------------------------------

_HDRExposureLabel::_HDRExposureLabel(QWidget* parent, Qt::WindowFlags flags) : HDRExposureLabel(parent, flags)
{
    setScaledContents(true);
}

// Fits the picture into the label less one pixel on each side, keeps its proportions and centres
// it. In a 44 x 34 label a 300 x 200 picture is scaled to 42 x 28 and drawn at (1, 3). The stored
// pixmap keeps its full size, which the hover preview relies on.
void _HDRExposureLabel::paintEvent(QPaintEvent*)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    const QPixmap scaled =
        picture.scaled(width() - 2, height() - 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(this);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

HDRPreviewLabel::HDRPreviewLabel(QWidget* parent, Qt::WindowFlags flags) : _HDRExposureLabel(parent, flags) {}

void HDRPreviewLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Directly connected receivers run before the base class handles the event, so they must not
    // delete this label at once.
    emit SigDoubleClicked();
    HDRExposureLabel::mouseDoubleClickEvent(event);
}

// ---- construction ------------------------------------------------------------------------------------------

HDRBatchExposureWidget::HDRBatchExposureWidget(int windowMode) : QGroupBox(nullptr), m_iWindowMode(windowMode)
{
    // In mode 0 the group box itself can be checked, which is how a series is deactivated. In the
    // other modes the thumbnails become checkable instead, once a full refresh has filled them.
    setCheckable(windowMode == 0);
    setChecked(true);
    setToolTip(Tip(windowMode == 0 ? "gefundene Belichtungsreihe" : "gefundene Belichtungsreihe Browser"));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    outer->addLayout(rows, 0);
    // The rows add up to 33 labels, equal to BatchGrouping::kMaxExposures. The refresh indexes
    // labels by exposure without a further check, so both numbers must change together.
    const int perRow[3] = {15, 15, 3};
    for (int r = 0; r < 3; ++r) {
        auto* row = new QHBoxLayout;
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->setSpacing(-2);
        rows->addLayout(row, 0);
        for (int k = 0; k < perRow[r]; ++k) {
            auto* label = new _HDRExposureLabel(this);
            row->addWidget(label, 0);
            label->setFixedSize(44, 34);
            label->setLineWidth(0);
            label->m_bCheckable = false;
            // The label is appended only afterwards, so size() is still its own index: the first
            // row starts visible, the other two hidden.
            label->setVisible(m_arrExposureLabels.size() < 15);
            m_arrExposureLabels.append(label);
            connect(label, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered,
                    Qt::DirectConnection);
            connect(label, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft, Qt::DirectConnection);
        }
    }
    outer->addSpacing(40);
    m_pSeriesPreviewLabel = new HDRPreviewLabel(this);
    outer->addWidget(m_pSeriesPreviewLabel, 0);
    m_pSeriesPreviewLabel->setFixedSize(84, 68);
    m_pSeriesPreviewLabel->m_bCheckable = false;
    m_pSeriesPreviewLabel->setStyleSheet(
        Themed("QLabel { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: "
               "#STYLE_BACKGROUND; } QLabel:hover { border-color: #STYLE_MAINCOLOR+1; background: "
               "#STYLE_MAINCOLOR-2; }"));
    connect(m_pSeriesPreviewLabel, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
    connect(m_pSeriesPreviewLabel, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    connect(m_pSeriesPreviewLabel, &HDRPreviewLabel::SigDoubleClicked, this,
            &HDRBatchExposureWidget::OnPreviewDoubleClicked);

    // Holds the address of the member pointer, so that one loop can create and connect all the
    // actions. The text stays untranslated in the table and goes through tr() when the action is
    // made.
    struct SActionRow {
        QAction** member;
        const char* icon;
        const char* text;
    };
    const SActionRow actions[] = {
        {&m_pLoadAction, "BatchSeriesLoad", QT_TRANSLATE_NOOP("HDRBatchExposureWidget", "Als Projekt öffnen")},
        {&m_pDeactivateAction, "BatchSeriesDeactivate",
         QT_TRANSLATE_NOOP("HDRBatchExposureWidget", "Belichtungsreihe deaktivieren")},
        {&m_pRemoveSeriesAction, "BatchSeriesDelete",
         QT_TRANSLATE_NOOP("HDRBatchExposureWidget", "Belichtungsreihe entfernen")},
        {&m_pNewSeriesAction, "BatchSeriesNew",
         QT_TRANSLATE_NOOP("HDRBatchExposureWidget", "Bild in neue Reihe verschieben")},
        {&m_pCutAction, "BatchImageCut", QT_TRANSLATE_NOOP("HDRBatchExposureWidget", "Bild ausschneiden")},
        {&m_pPasteAction, "BatchImagePaste", QT_TRANSLATE_NOOP("HDRBatchExposureWidget", "Bild einfügen")},
        {&m_pRemoveImageAction, "BatchImageDelete", QT_TRANSLATE_NOOP("HDRBatchExposureWidget", "Bild entfernen")},
    };
    for (const SActionRow& a : actions) {
        *a.member = new QAction(QIcon::fromTheme(a.icon), tr(a.text), this);
        connect(*a.member, &QAction::triggered, this, &HDRBatchExposureWidget::contextMenuClicked);
    }
    // The widget starts with an empty series and owns it until DeleteExposureSeries.
    m_pExposureSeries = new CExposureSeries;
}

HDRBatchExposureWidget::~HDRBatchExposureWidget()
{
    // The lookup depends on the exposure count, so it must come before the series is deleted.
    // Without the reset the shared hover pointer would outlive the label, which is destroyed with
    // this widget.
    if (HDRBatchWindow::s_pCurrentExposureLabel && FindExposureLabel(HDRBatchWindow::s_pCurrentExposureLabel))
        HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
    DeleteExposureSeries();
}

// The index follows the order of the table in the constructor, from 0 for opening as a project to
// 6 for removing an image. Any other index gives null.
QAction* HDRBatchExposureWidget::Action(int i) const
{
    QAction* const all[] = {m_pLoadAction, m_pDeactivateAction, m_pRemoveSeriesAction, m_pNewSeriesAction,
                            m_pCutAction, m_pPasteAction, m_pRemoveImageAction};
    return i >= 0 && i < 7 ? all[i] : nullptr;
}

// ---- series ------------------------------------------------------------------------------------------------

void HDRBatchExposureWidget::DeleteExposureSeries()
{
    delete m_pExposureSeries;
    // Null marks a series that is gone; the other methods test for it, and a second call then does
    // nothing.
    m_pExposureSeries = nullptr;
}

// Returns the label only while it stands for something: a thumbnail below the exposure count, or
// the series preview. Unused thumbnails, labels of other widgets and null all give null. The
// pointer is compared but not dereferenced.
HDRExposureLabel* HDRBatchExposureWidget::FindExposureLabel(HDRExposureLabel* label) const
{
    const int n = NumExposures();
    for (int i = 0; i < n && i < m_arrExposureLabels.size(); ++i)
        if (m_arrExposureLabels[i] == label) return label;
    if (label && label == m_pSeriesPreviewLabel) return m_pSeriesPreviewLabel;
    return nullptr;
}

bool HDRBatchExposureWidget::ExposureLabelIsChecked(int index) const
{
    if (index < 0 || index >= BatchGrouping::kMaxExposures || index >= m_arrExposureLabels.size()) return false;
    return m_arrExposureLabels[index]->m_bChecked;
}

float HDRBatchExposureWidget::CalculateMatch(CExposureBatch* candidate)
{
    return m_pExposureSeries ? m_pExposureSeries->CalcCongruence(candidate) : 0.0f;
}

// False means the image was not taken in: there is no series, it already holds 33 images, or
// AddExposure left the count unchanged. The exposure is not deleted here in any of these cases.
bool HDRBatchExposureWidget::AddExposureBatch(CExposureBatch* exposure)
{
    if (!m_pExposureSeries || NumExposures() >= BatchGrouping::kMaxExposures) return false;
    const int before = NumExposures();
    m_pExposureSeries->AddExposure(exposure);
    if (NumExposures() == before) return false;
    RefreshExposureSeries(false);
    return true;
}

// Finds the image by the position of its label. Null has two meanings: the label stands for no
// image, or the image was removed and deleted as asked. Otherwise the caller receives the detached
// exposure.
CExposureBatch* HDRBatchExposureWidget::RemoveExposureBatch(HDRExposureLabel* label, bool deleteExposure)
{
    const int n = NumExposures();
    int index = -1;
    for (int i = 0; i < n; ++i)
        if (m_arrExposureLabels[i] == label) index = i;
    if (index < 0) return nullptr;
    CExposure* exposure = m_pExposureSeries->m_vExposures[index];
    m_pExposureSeries->Remove(exposure, deleteExposure, true);
    RefreshExposureSeries(false);
    // The downcast relies on the series holding only CExposureBatch objects, the type
    // AddExposureBatch accepts.
    return deleteExposure ? nullptr : static_cast<CExposureBatch*>(exposure);
}

void HDRBatchExposureWidget::RefreshExposureSeries(bool force)
{
    const int n = NumExposures();
    // Between full refreshes the thumbnails and the merged preview lag behind the series. Growing
    // from 9 images, 10 and 11 renew only the title and 12 redraws everything. A caller that needs
    // current pictures passes force.
    if (!BatchGrouping::IsFullRefresh(n, force)) {
        if (n >= 1) GenerateFileName();
        return;
    }
    ++m_iFullRefreshes;
    // All labels are emptied first; otherwise a series that has shrunk would keep old thumbnails
    // beyond its new count. The first 17 stay visible even without a picture.
    for (int i = 0; i < m_arrExposureLabels.size(); ++i) {
        HDRExposureLabel* label = m_arrExposureLabels[i];
        label->setStyleSheet(QString());
        label->clear();
        label->setLineWidth(0);
        label->setVisible(i < 17);
        label->m_bCheckable = false;
    }
    const QString sheet = Themed(QString::fromLatin1(kThumbnailSheet).arg(46).arg(46).arg(46));
    for (int i = 0; i < n; ++i) {
        CExposure* exposure = m_pExposureSeries->m_vExposures[i];
        HDRExposureLabel* label = m_arrExposureLabels[i];
        label->setStyleSheet(sheet);
        label->setPixmap(exposure->CreatePixmap(int(exposure->m_uiWidthPrev), int(exposure->m_uiHeightPrev)));
        label->setLineWidth(2);
        label->setVisible(true);
        // A full refresh also drops the check marks set before it.
        if (m_iWindowMode != 0) {
            label->m_bCheckable = true;
            label->SetChecked(false);
        }
    }
    if (n >= 1) {
        // The merge has to precede the pixmap, or the preview would show the series as it was
        // before the change.
        CalculateHDR();
        const bool preview = COptions::getInstance()->m_bPreviewMode;
        // The buffer tested is the one that belongs to the current preview mode. When it is
        // missing, or the pixmap comes out null, the label keeps its former picture.
        if (preview ? m_pExposureSeries->m_pusBufferPrev : m_pExposureSeries->m_pusBuffer) {
            const QPixmap merged = m_pExposureSeries->CreatePixmap(int(m_pExposureSeries->m_uiWidthPrev),
                                                                   int(m_pExposureSeries->m_uiHeightPrev));
            if (!merged.isNull()) m_pSeriesPreviewLabel->setPixmap(merged);
        }
        GenerateFileName();
    }
}

void HDRBatchExposureWidget::GenerateFileName()
{
    if (NumExposures() < 1) return;
    const QString first = m_pExposureSeries->GetFileName(0);
    // A setting of 0 images per series means automatic grouping. A merged name "a" with first file
    // "a1.CR2" then becomes "a_CR2"; with a fixed count it stays "a".
    setTitle(BatchNames::SeriesTitle(m_pExposureSeries->GetMergedFilename(80), first,
                                     HDRBatchWindow::s_uiNumExposuresPerSeries == 0));
}

void HDRBatchExposureWidget::RememberFilePaths()
{
    // Returning before the clear keeps the remembered paths when the series has already been
    // deleted.
    if (!m_pExposureSeries) return;
    m_vecFilePaths.clear();
    for (CExposure* e : m_pExposureSeries->m_vExposures) m_vecFilePaths.append(SExposure{e->m_sFilePath, nullptr, -1.0f});
}

void HDRBatchExposureWidget::CalculateHDR()
{
    if (!m_pExposureSeries) return;
    // The current operator name and parameters go into the series before each merge; otherwise it
    // would run with those of an earlier one. The parameter table is handed over by the address of
    // its first element.
    OperatorDockState::CurrentSnapshot().CopyTo(m_pExposureSeries->m_sKernelName, &m_pExposureSeries->m_afParams[0][0]);
    m_pExposureSeries->HDR(false, true);
}

// Runs the current preset over the merged buffer of this series. Size and buffer must come from
// the same mode, preview or full. It gives up silently without a series, preset, buffer or valid
// size, or when InitBuffer reports a value other than 0.
void HDRBatchExposureWidget::CalculatePP()
{
    CPostProcessing* preset = HDRBatchWindow::CurrentPreset();
    if (!m_pExposureSeries || !preset) return;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const QSize size = preview ? QSize(int(m_pExposureSeries->m_uiWidthPrev), int(m_pExposureSeries->m_uiHeightPrev))
                               : QSize(int(m_pExposureSeries->m_uiWidth), int(m_pExposureSeries->m_uiHeight));
    unsigned short* source = preview ? m_pExposureSeries->m_pusBufferPrev : m_pExposureSeries->m_pusBuffer;
    if (!source || size.isEmpty()) return;
    // The preset belongs to the window and serves all series, so it is told which one it works on
    // before processing.
    preset->SetAccordingExposureSeries(m_pExposureSeries);
    if (CPostProcessing::InitBuffer(source, size, size, preview) != 0) return;
    preset->Process(unsigned(size.width()), unsigned(size.height()), preview);
}

// Renews the preview picture with post-processing applied. Passing false for withHDR reuses the
// last merge, which is enough when only the post-processing has changed. A hidden widget or an
// empty series is skipped.
void HDRBatchExposureWidget::CalculatePreview(bool withHDR)
{
    if (!m_pExposureSeries || NumExposures() == 0 || !isVisible()) return;
    if (withHDR) CalculateHDR();
    CalculatePP();
    if (HDRBatchWindow::CurrentPreset()) {
        // The result is fetched through a static function and not from this series, so it has to
        // be read before another series is processed.
        const QPixmap picture = CPostProcessing::CreatePixmap(false, COptions::getInstance()->m_bPreviewMode);
        if (!picture.isNull()) m_pSeriesPreviewLabel->setPixmap(picture);
    }
}

// ---- context menu, hover -------------------------------------------------------------------------------

void HDRBatchExposureWidget::FillContextMenu(QMenu* menu, const QPoint& globalPosition)
{
    // While images are still loading only deactivation is offered, and that only in mode 0. In
    // other modes the menu stays empty and contextMenuEvent does not open it.
    if (!m_bLoadingFinished) {
        if (m_iWindowMode == 0) menu->addAction(m_pDeactivateAction);
        return;
    }
    // The label under the pointer is kept for contextMenuClicked. Resetting it first stops a click
    // beside the thumbnails from acting on the image of an earlier menu.
    m_pContextLabel = nullptr;
    const int n = NumExposures();
    for (int i = 0; i < n; ++i) {
        HDRExposureLabel* label = m_arrExposureLabels[i];
        if (label->isVisible() && label->rect().contains(label->mapFromGlobal(globalPosition))) {
            m_pContextLabel = label;
            break;
        }
    }
    const HDRBatchExposureWidget* cutFrom = HDRBatchWindow::s_pCurrentlyCutBatchExposure;
    // Pasting needs a cut image from another widget, room in this series and the same full width
    // and height. An image of 6000 x 4000 does not go into a series of 4000 x 6000.
    bool paste = cutFrom && HDRBatchWindow::s_pCurrentlyCutExposureLabel && cutFrom != this &&
                 n != BatchGrouping::kMaxExposures && m_pExposureSeries && cutFrom->m_pExposureSeries &&
                 cutFrom->m_pExposureSeries->m_uiWidth == m_pExposureSeries->m_uiWidth &&
                 cutFrom->m_pExposureSeries->m_uiHeight == m_pExposureSeries->m_uiHeight;
    menu->addAction(m_pLoadAction);
    menu->addSeparator();
    if (m_iWindowMode == 0) {
        menu->addAction(m_pDeactivateAction);
        menu->addAction(m_pRemoveSeriesAction);
    }
    menu->addSeparator();
    menu->addAction(m_pNewSeriesAction);
    // Moving the only image out would leave this series empty.
    m_pNewSeriesAction->setEnabled(m_pContextLabel && n > 1);
    menu->addSeparator();
    menu->addAction(m_pCutAction);
    m_pCutAction->setEnabled(m_pContextLabel != nullptr);
    menu->addAction(m_pPasteAction);
    m_pPasteAction->setEnabled(paste);
    menu->addAction(m_pRemoveImageAction);
    m_pRemoveImageAction->setEnabled(m_pContextLabel != nullptr);
}

void HDRBatchExposureWidget::contextMenuEvent(QContextMenuEvent* event)
{
    HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
    // While this is set, labelEntered and labelLeft return at once, so the hover preview does not
    // change under the open menu.
    HDRBatchWindow::s_bContextMenuOpen = true;
    // Opening the menu activates a deactivated series again; the deactivate action then clears the
    // check mark.
    if (isCheckable()) setChecked(true);
    QMenu menu(this);
    FillContextMenu(&menu, event->globalPos());
    // The menu lives on the stack and the flag is cleared right after this call, so RunMenu must
    // not return before the menu has closed.
    if (!menu.isEmpty()) HDRBatchWindow::RunMenu(&menu, event->globalPos());
    HDRBatchWindow::s_bContextMenuOpen = false;
    // The widget is still in use here. Receivers of the menu's signals can run inside RunMenu and
    // therefore must not delete it directly.
    QGroupBox::contextMenuEvent(event);
}

// All actions share this slot and are told apart by sender(), so it works only when called through
// a signal. The context label may be null, but the actions that pass it on are disabled in that
// case.
void HDRBatchExposureWidget::contextMenuClicked()
{
    QObject* s = sender();
    if (s == m_pLoadAction) emit openSeriesAsProject();
    else if (s == m_pDeactivateAction) setChecked(false);
    else if (s == m_pRemoveSeriesAction) emit removeSeries();
    else if (s == m_pNewSeriesAction) emit createNewSeries(m_pContextLabel);
    else if (s == m_pCutAction) emit cutExposure(m_pContextLabel);
    else if (s == m_pPasteAction) emit pasteExposure();
    else if (s == m_pRemoveImageAction) emit removeExposure(m_pContextLabel);
}

void HDRBatchExposureWidget::labelEntered()
{
    if (!m_bLoadingFinished || HDRBatchWindow::s_bContextMenuOpen) return;
    HDRExposureLabel* label = FindExposureLabel(qobject_cast<HDRExposureLabel*>(sender()));
    if (!label || label == HDRBatchWindow::s_pCurrentExposureLabel || !HDRBatchWindow::s_pPreviewLabel) return;
    // This is the thumbnail's pixmap in its stored size, not the reduced one drawn in the label,
    // and the shared preview label is resized to match it.
    const QPixmap picture = label->pixmap();
    HDRBatchWindow::s_pPreviewLabel->setPixmap(picture);
    if (!picture.isNull()) HDRBatchWindow::s_pPreviewLabel->setFixedSize(picture.size());
    HDRBatchWindow::s_pCurrentExposureLabel = label;
}

void HDRBatchExposureWidget::labelLeft()
{
    if (!m_bLoadingFinished || HDRBatchWindow::s_bContextMenuOpen) return;
    HDRExposureLabel* label = FindExposureLabel(qobject_cast<HDRExposureLabel*>(sender()));
    // Only the label whose picture is showing may clear it. A late leave signal from a previous
    // label would otherwise wipe the picture of the one entered since.
    if (!label || label != HDRBatchWindow::s_pCurrentExposureLabel) return;
    if (HDRBatchWindow::s_pPreviewLabel) {
        HDRBatchWindow::s_pPreviewLabel->clear();
        HDRBatchWindow::s_pPreviewLabel->setFixedSize(1, 1);
    }
    HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
}

void HDRBatchExposureWidget::OnPreviewDoubleClicked()
{
    if (m_bLoadingFinished) emit openSeriesAsProject();
}
