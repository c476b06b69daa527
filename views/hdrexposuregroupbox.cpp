/*
 * Builds a row's controls once and then switches the row between three states: SetExposure ties it
 * to an exposure or empties it, and MakeSyntheticClickable turns it into the add row. The slots
 * share m_pExposure and read it to know which exposure a click or slider move concerns.
 * Activation, deletion, display and slider changes leave as signals, whereas choosing a master and
 * moving a row change the series directly and then force an HDR update. Presses on the labels
 * clear the selection states through the dock host before their signal goes out.
 */
#include "hdrexposuregroupbox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exposure.h"
#include "exposureseries.h"
#include "hdrexposuredockhost.h"
#include "hdrexposuredockwidget.h"
#include "hdrexposurelabel.h"
#include "hdrframe.h"
#include "hdrslider.h"

namespace {

constexpr int kAllStyleGroups = 2147483647;

// Without a main window frame the text comes back with its STYLE_ codes unreplaced.
QString Styled(const QString& text)
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    return frame ? frame->ReplaceStyleSheetCodes(text, kAllStyleGroups) : text;
}

QString Tip(const QString& text)
{
    return "<H3><p>" + text + "</p></H3><p></p>";
}

const char* const kColourSheet =
    "QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; "
    "border-color: #STYLE_BORDERCOLOR; background: %2; }";

}  // namespace

HDRExposureGroupBox::HDRExposureGroupBox(QWidget* parent) : QGroupBox(parent)
{
    // QGroupBox emits clicked only for user action, not for setChecked, so filling the row in
    // SetExposure does not come back as activateExposure.
    connect(this, &QGroupBox::clicked, this, &HDRExposureGroupBox::activateClicked);
    setMaximumWidth(260);

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(4, 5, 4, 5);
    layout->setSpacing(5);

    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 1, 0, 1);
    first->setSpacing(2);
    m_pImageLabel = new HDRExposureLabel(this);
    m_pWeightmapLabel = new HDRExposureLabel(this);
    m_pWeightColorLabel = new HDRExposureLabelWeightColor(this);
    m_pImageLabel->setToolTip(Tip(tr("tooltip Belichtungsreihenbild")));
    m_pWeightmapLabel->setToolTip(Tip(tr("tooltip Gewichtungsbild")));
    m_pWeightColorLabel->setToolTip(Tip(tr("tooltip Gewichtungsfarbe")));
    // The cast gives the braced list one element type, which the loop needs to compile. The three
    // labels share one slot, which tells them apart by sender().
    for (HDRExposureLabel* l : {m_pImageLabel, m_pWeightmapLabel, static_cast<HDRExposureLabel*>(m_pWeightColorLabel)}) {
        first->addWidget(l);
        connect(l, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    }
    m_pWeightColorLabel->setStyleSheet(
        Styled(QString("border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; "
                       "border-color: black; background: #STYLE_BACKGROUND;")
                   .arg(1)));
    layout->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    m_pMasterButton = new QPushButton(this);
    m_pMasterButton->setIcon(QIcon::fromTheme("ExposureSetMaster", QIcon()));
    m_pMasterButton->setMaximumSize(18, 18);
    m_pMasterButton->setToolTip(Tip(tr("Tooltip Als Master setzen")));
    connect(m_pMasterButton, &QPushButton::clicked, this, &HDRExposureGroupBox::setMasterClicked);
    second->addWidget(m_pMasterButton, 0, Qt::AlignLeft);
    second->addSpacing(4);
    m_pMasterLabel = new QLabel(tr("Master"), this);
    m_pMasterLabel->setStyleSheet(Styled("font-weight: bold; color: #STYLE_TEXTCOLOR+2;"));
    m_pMasterLabel->hide();
    second->addWidget(m_pMasterLabel);
    m_pSyntheticCheckBox = new QCheckBox(tr("Synthetisch"), this);
    m_pSyntheticCheckBox->setToolTip(Tip(tr("tooltip Synthetisch checkbox")));
    connect(m_pSyntheticCheckBox, &QCheckBox::clicked, this, &HDRExposureGroupBox::syntheticClicked);
    second->addWidget(m_pSyntheticCheckBox);
    second->addStretch(1);
    m_pDeleteButton = new QPushButton(this);
    m_pDeleteButton->setIcon(QIcon::fromTheme("ExposureDelete", QIcon()));
    m_pDeleteButton->setMaximumSize(18, 18);
    m_pDeleteButton->setToolTip(Tip(tr("Bild entfernen")));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRExposureGroupBox::deleteClicked);
    second->addWidget(m_pDeleteButton, 0, Qt::AlignRight);
    layout->addLayout(second);

    m_pGlobalWeightSlider = new HDRSlider(this, tr("Globales Gewicht"), tr("schwach"), tr("stark"), "%", 0, 100, 5, 1,
                                          false, "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
    m_pGlobalWeightSlider->setToolTip(Tip(tr("tooltip Global weight slider")));
    // m_pExposure is still null here, so a valueUpdated raised while the slider is being set up is
    // dropped by the slot.
    connect(m_pGlobalWeightSlider, &HDRSlider::valueUpdated, this, &HDRExposureGroupBox::sliderWeightValueChanged);
    m_pGlobalWeightSlider->SetCenterValueInt(50);
    layout->addWidget(m_pGlobalWeightSlider);

    m_pExposureValueSlider = new HDRSlider(this, tr("Belichtungswert"), tr("dunkel"), tr("hell"), "%", -100, 100, 10,
                                           1, false, "stop:0 #0f0f0f, stop:1 #efefef", false);
    m_pExposureValueSlider->setToolTip(Tip(tr("tooltip EV slider")));
    m_pExposureValueSlider->SetCenterValueInt(0);
    connect(m_pExposureValueSlider, &HDRSlider::valueUpdated, this,
            &HDRExposureGroupBox::sliderSynExposureValueChanged);
    layout->addWidget(m_pExposureValueSlider);

    // Keeps 80 pixels of height in the add row, where the thumbnails and sliders are hidden. Its
    // hidden flag also marks that state for IsSyntheticClickable.
    m_pSyntheticSpacer = new QWidget(this);
    m_pSyntheticSpacer->setFixedHeight(80);
    m_pSyntheticSpacer->setStyleSheet("QWidget { background: transparent; }");
    m_pSyntheticSpacer->hide();
    layout->addWidget(m_pSyntheticSpacer);

    setCheckable(false);
    setChecked(false);
    setEnabled(false);
    adjustSize();
}

// The width is filled in before the style codes are replaced. The master row gets a dotted border
// of 2 pixels, the plain row one of 0, which draws no border.
QString HDRExposureGroupBox::MasterStyleSheet()
{
    return Styled(QString("QGroupBox { border-radius: 0px; border-style: dotted; border-width: %1px; "
                          "border-color: #STYLE_BACKGROUND+9; }")
                      .arg(2));
}

QString HDRExposureGroupBox::PlainStyleSheet()
{
    return Styled(QString("QGroupBox { border-radius: STYLE_BORDERRADIUS-2; border-style: dotted; "
                          "border-width: %1px; border-color: #STYLE_BACKGROUND+9; }")
                      .arg(0));
}

// isHidden() tests a widget's own hide flag, not whether it is on screen, so the answer does not
// change while the dock around the row is hidden.
bool HDRExposureGroupBox::IsSyntheticClickable() const
{
    return !m_pExposure && !m_pSyntheticSpacer->isHidden() && !isHidden();
}

// The master button, master marker and synthetic check are left out, so callers must set those
// themselves.
void HDRExposureGroupBox::showControls(bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(m_pDeleteButton), static_cast<QWidget*>(m_pImageLabel),
                       static_cast<QWidget*>(m_pWeightmapLabel), static_cast<QWidget*>(m_pWeightColorLabel),
                       static_cast<QWidget*>(m_pGlobalWeightSlider), static_cast<QWidget*>(m_pExposureValueSlider)})
        w->setVisible(shown);
}

// A refresh only redraws the two thumbnails and leaves m_pExposure, the checks and the sliders
// alone; with null it does nothing. The full path sets the row up from the exposure, or empties
// and hides it for null. The row's weight colour is kept in both cases.
void HDRExposureGroupBox::SetExposure(CExposure* exposure, bool refreshOnly)
{
    if (refreshOnly) {
        if (!exposure) return;
        m_pImageLabel->setPixmap(exposure->CreatePixmap(m_pImageLabel->width(), m_pImageLabel->height()));
        m_pWeightmapLabel->setPixmap(
            exposure->CreatePixmapFromWeightmap(m_pWeightmapLabel->width(), m_pWeightmapLabel->height()));
        return;
    }
    m_pMasterLabel->show();
    m_pSyntheticCheckBox->show();
    m_pSyntheticCheckBox->setText(tr("Synthetisch"));
    showControls(true);

    if (exposure) {
        show();
        setCheckable(true);
        setChecked(exposure->m_bActive);
        setEnabled(true);
        setStyleSheet(exposure->m_bMaster ? MasterStyleSheet() : PlainStyleSheet());
        setTitle(exposure->m_sFileName);
        m_pMasterLabel->setVisible(exposure->m_bMaster);
        m_pSyntheticCheckBox->setVisible(exposure->m_bSynthetic);
        m_pSyntheticCheckBox->setChecked(exposure->m_bSynthetic);
        m_pDeleteButton->setVisible(!exposure->m_bMaster);
        m_pDeleteButton->setEnabled(isChecked());
        // The set-master button changes only when its shown state on screen
        // differs; the row then takes the focus so that the focus does not
        // stay on a hidden button.
        const bool wantMaster = !exposure->m_bMaster;
        if (m_pMasterButton->isVisible() != wantMaster) {
            m_pMasterButton->setVisible(wantMaster);
            setFocus();
        }
        // A synthetic exposure that is not the master still shows the button, but disabled, so it
        // cannot be made master here.
        m_pMasterButton->setEnabled(!exposure->m_bMaster && !exposure->m_bSynthetic);
        const bool on = isChecked();
        for (QWidget* w : {static_cast<QWidget*>(m_pImageLabel), static_cast<QWidget*>(m_pWeightmapLabel),
                           static_cast<QWidget*>(m_pWeightColorLabel), static_cast<QWidget*>(m_pGlobalWeightSlider),
                           static_cast<QWidget*>(m_pExposureValueSlider)})
            w->setEnabled(on);
        // Calls itself once in refresh mode, which returns before reaching this branch. The labels
        // have a fixed size of 104 by 60, so the pixmaps are requested at that size.
        SetExposure(exposure, true);
        m_pGlobalWeightSlider->SetValueF(exposure->m_fGlobalWeight);
        m_pExposureValueSlider->SetValueF(exposure->m_fExposureValue);
    } else {
        // A row emptied while the dock is hidden keeps its style.
        if (isVisible()) setStyleSheet(PlainStyleSheet());
        hide();
        setCheckable(false);
        setChecked(false);
        setEnabled(false);
        setTitle(QString());
        m_pMasterLabel->hide();
        m_pSyntheticCheckBox->show();
        m_pSyntheticCheckBox->setChecked(false);
        m_pDeleteButton->show();
        m_pDeleteButton->setEnabled(true);
        m_pMasterButton->hide();
        m_pMasterButton->setEnabled(false);
        m_pImageLabel->clear();
        m_pWeightmapLabel->clear();
    }
    m_pSyntheticSpacer->hide();
    m_pExposure = exposure;
}

void HDRExposureGroupBox::MakeSyntheticClickable()
{
    // Emptying the row also sets m_pExposure to null, which syntheticClicked passes on as the
    // request to add. When the spacer is already on screen the row is in this state and the reset
    // is skipped.
    if (!m_pSyntheticSpacer->isVisible()) SetExposure(nullptr, false);
    show();
    setCheckable(false);
    setChecked(true);
    setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(m_pImageLabel), static_cast<QWidget*>(m_pWeightmapLabel),
                       static_cast<QWidget*>(m_pWeightColorLabel), static_cast<QWidget*>(m_pMasterButton),
                       static_cast<QWidget*>(m_pDeleteButton), static_cast<QWidget*>(m_pGlobalWeightSlider),
                       static_cast<QWidget*>(m_pExposureValueSlider)})
        w->setEnabled(false);
    m_pMasterLabel->hide();
    m_pSyntheticCheckBox->setText(tr("synthetisches Bild hinzufügen"));
    m_pSyntheticCheckBox->show();
    m_pMasterButton->hide();
    setStyleSheet(PlainStyleSheet());
    showControls(false);
    m_pSyntheticSpacer->show();
}

// Colour values index the table directly, so 1 gives "rgb(0, 255, 0)". A value outside 0 to 2,
// such as -1 or 3, is stored as eWC_NONE and the field falls back to the background colour. Other
// rows are not touched, so keeping a colour on one row is up to the caller.
void HDRExposureGroupBox::SetWeightColor(int color)
{
    m_eWeightColor = color;
    static const char* const kColours[3] = {"rgb(255, 0, 0)", "rgb(0, 255, 0)", "rgb(0, 0, 255)"};
    if (color >= eWC_RED && color <= eWC_BLUE) {
        m_pWeightColorLabel->setStyleSheet(Styled(QString(kColourSheet).arg(1).arg(kColours[color])));
    } else {
        m_eWeightColor = eWC_NONE;
        m_pWeightColorLabel->setStyleSheet(Styled(QString(kColourSheet).arg(1).arg("#STYLE_BACKGROUND")));
        m_pWeightColorLabel->clear();
    }
}

void HDRExposureGroupBox::SetLabelHighlights(bool image, bool weightmap)
{
    m_pImageLabel->SetChecked(image);
    m_pWeightmapLabel->SetChecked(weightmap);
}

// By the time clicked arrives the box has already changed its check. With two active exposures,
// unchecking one passes the test and is sent on; with one left, the count is 1 and the check is
// put back without a signal.
void HDRExposureGroupBox::activateClicked(bool checked)
{
    CExposureSeries* series = g_pExposureSeries;
    if (!checked && series && series->GetNumActive() == 1) {
        // The last active exposure cannot be switched off.
        const bool blocked = blockSignals(true);
        setChecked(true);
        blockSignals(blocked);
        return;
    }
    emit activateExposure(m_pExposure, checked);
    m_pDeleteButton->setEnabled(checked);
    m_pGlobalWeightSlider->SetEnabled(checked);
    m_pExposureValueSlider->SetEnabled(checked);
}

// Relies on sender(), so it has to run as a slot of one of the labels; a row without an exposure
// ignores presses.
void HDRExposureGroupBox::labelClicked()
{
    if (!m_pExposure) return;
    QObject* s = sender();
    if (s == m_pImageLabel) {
        ExposureDockHost::Get().ClearAllSelectedExposureDockStates();
        // The label reports the press before it stores its new state, hence the negation here and
        // in the weight-map branch.
        m_bSelected = !m_pImageLabel->m_bChecked;
        emit displayExposureColour(m_pExposure);
    } else if (s == m_pWeightmapLabel) {
        ExposureDockHost::Get().ClearAllSelectedExposureDockStates();
        m_bSelected = !m_pWeightmapLabel->m_bChecked;
        emit displayExposureWeightmap(m_pExposure);
    } else if (s == m_pWeightColorLabel) {
        ExposureDockHost::Get().ClearAllSelectedExposureDockStates();
        emit selectWeightColor();
    }
}

namespace {
// Starts at the parent and climbs, since the dock need not be the direct parent; gives null for a
// row outside a dock.
HDRExposureDockWidget* DockOf(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* dock = qobject_cast<HDRExposureDockWidget*>(p)) return dock;
    return nullptr;
}
}  // namespace

// The master is set before the weights are calculated, so the calculation runs with the new one.
// Without a dock there is no preset to read and that calculation is skipped, but the HDR update
// still runs.
void HDRExposureGroupBox::setMasterClicked()
{
    IExposureDockHost& host = ExposureDockHost::Get();
    CExposureSeries* series = host.CurrentSeries();
    if (!series || !m_pExposure) return;
    series->SetMaster(m_pExposure);
    if (HDRExposureDockWidget* dock = DockOf(this)) series->CalcGlobalHDRWeights(dock->PresetIndex());
    host.UpdateHDRForced(true);
}

// A null m_pExposure means the add row: null is sent on after the selection states are cleared.
// For an existing exposure the selection is kept.
void HDRExposureGroupBox::syntheticClicked()
{
    if (!m_pExposure) ExposureDockHost::Get().ClearAllSelectedExposureDockStates();
    emit syntheticExposure(m_pExposure);
}

void HDRExposureGroupBox::deleteClicked()
{
    ExposureDockHost::Get().ClearAllSelectedExposureDockStates();
    emit deleteExposure(m_pExposure);
}

void HDRExposureGroupBox::sliderWeightValueChanged()
{
    if (m_pExposure) emit globalWeightChanged(m_pExposure, m_pGlobalWeightSlider->GetValueF());
}

void HDRExposureGroupBox::sliderSynExposureValueChanged()
{
    if (m_pExposure && sender() == m_pExposureValueSlider)
        emit synExposureValueChanged(m_pExposure, m_pExposureValueSlider->GetValueF());
}

// The row index doubles as the index into the series, so rows must stand in the order of the
// exposures. Row 2 with offset -1 swaps 2 and 1. Row 0 with -1 gives -1, and with five exposures
// row 4 with 1 gives 5; both are refused.
void HDRExposureGroupBox::exchangeWith(int offset)
{
    IExposureDockHost& host = ExposureDockHost::Get();
    CExposureSeries* series = host.CurrentSeries();
    HDRExposureDockWidget* dock = DockOf(this);
    if (!series || !dock || !m_pExposure) return;
    const int i = dock->GetGroupboxIndexByPointer(this);
    const int j = i + offset;
    if (i < 0 || j < 0 || j >= series->m_vExposures.size()) return;
    series->ExchangeExposures(i, j);
    host.UpdateHDRForced(true);
    if (host.IsWeightMapEditing()) host.WeightColorSelected(false);
}

void HDRExposureGroupBox::upButtonClicked()
{
    exchangeWith(-1);
}

void HDRExposureGroupBox::downButtonClicked()
{
    exchangeWith(1);
}
