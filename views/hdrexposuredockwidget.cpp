/*
 * Builds a preset selector above a fixed set of exposure rows and forwards the rows' signals. Row
 * i shows exposure i of the series, so UpdateDisplay has to run again when the series changes; it
 * rebinds the existing rows and creates none. The weight colours are stored in the rows and found
 * by scanning them. A preset change recalculates the series' weights, passes the first one through
 * row 0 and then updates the whole display.
 */
#include "hdrexposuredockwidget.h"

#include <QGroupBox>

#include <algorithm>

#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

#include "GUI_ComboBox.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrexposuredockhost.h"
#include "hdrslider.h"

namespace {

// The weight presets in selector order; the index is the method number of
// the series' global weight computation.
constexpr const char* kPresetKeys[HDRExposureDockWidget::kNumPresets] = {
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset custom"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset equal"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Luminance"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Congruence"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset LuminanceCongruence"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Master dominant"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Hell dominant"),
    QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Dunkel dominant"),
};

// Projects store the bare index under this key, so reordering kPresetKeys would change what saved
// projects mean.
const char* const kPresetKey = "ExposureDock/Preset";

// The tags make Qt treat the tooltip as rich text, which it wraps; plain text would stay on one
// line.
QString Tip(const QString& text)
{
    return "<H3><p>" + text + "</p></H3><p></p>";
}

int NumExposures(const CExposureSeries* series)
{
    return series ? int(series->m_vExposures.size()) : 0;
}

}  // namespace

HDRExposureDockWidget::HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    QVBoxLayout* list = m_pContentLayout;
    list->setSizeConstraint(QLayout::SetFixedSize);
    list->setSpacing(14);
    list->setContentsMargins(9, 11, 7, 11);
    list->addSpacing(15);
    const int rowWidth = m_pContentWidget->width() - 20;

    auto* presetBox = new QGroupBox(tr("HDR WeightPresets"), m_pContentWidget);
    presetBox->setToolTip(Tip(tr("tooltip HDRWeightPreset Groupbox")));
    presetBox->setFixedHeight(60);
    presetBox->setFixedWidth(rowWidth);
    auto* presetLayout = new QVBoxLayout(presetBox);
    presetLayout->setContentsMargins(4, 1, 4, 5);
    m_pPresetComboBox = new GUI::CComboBox(presetBox);
    m_pPresetComboBox->setMaximumWidth(270);
    for (const char* key : kPresetKeys) m_pPresetComboBox->addItem(tr(key));
    m_pPresetComboBox->setMaxVisibleItems(10);
    presetLayout->addWidget(m_pPresetComboBox);
    list->addWidget(presetBox);
    // The start index is set before the signal is connected: comboBoxIndexChanged uses row 0 when
    // a series with exposures exists, and the rows are created only in the loop below.
    ResetPresetToIndex(1);
    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &HDRExposureDockWidget::comboBoxIndexChanged);

    for (int i = 0; i < kRows; ++i) {
        auto* row = new HDRExposureGroupBox(m_pContentWidget);
        list->addWidget(row);
        row->setFixedWidth(rowWidth);
        // The main window's slots run before the highlights are reset.
        connect(row, &HDRExposureGroupBox::activateExposure, this, &HDRExposureDockWidget::activateExposure);
        connect(row, &HDRExposureGroupBox::syntheticExposure, this, &HDRExposureDockWidget::syntheticExposure);
        connect(row, &HDRExposureGroupBox::deleteExposure, this, &HDRExposureDockWidget::deleteExposure);
        connect(row, &HDRExposureGroupBox::displayExposureColour, this,
                &HDRExposureDockWidget::displayExposureColour);
        connect(row, &HDRExposureGroupBox::displayExposureWeightmap, this,
                &HDRExposureDockWidget::displayExposureWeightmap);
        connect(row, &HDRExposureGroupBox::globalWeightChanged, this, &HDRExposureDockWidget::globalWeightChanged);
        connect(row, &HDRExposureGroupBox::synExposureValueChanged, this,
                &HDRExposureDockWidget::synExposureValueChanged);
        connect(row, &HDRExposureGroupBox::displayExposureColour, this, &HDRExposureDockWidget::resetLabelHighlights);
        connect(row, &HDRExposureGroupBox::displayExposureWeightmap, this,
                &HDRExposureDockWidget::resetLabelHighlights);
        connect(row, &HDRExposureGroupBox::selectWeightColor, this, &HDRExposureDockWidget::selectWeightColor);
        m_pGroupBoxes[i] = row;
        row->setToolTip(Tip(tr("tooltip Belichtungsreihenbild an/aus")));
    }

    auto* closing = new QWidget(m_pContentWidget);
    closing->setFixedHeight(200);
    closing->setStyleSheet("QWidget { background: transparent; }");
    list->addWidget(closing);
}

void HDRExposureDockWidget::UpdateDisplay(CExposureSeries* series, bool refreshOnly)
{
    const int n = NumExposures(series);
    // A refresh rebinds only the rows that have an exposure; title, height and the synthetic row
    // stay as the last full update left them.
    if (refreshOnly) {
        for (int i = 0; i < std::min(n, kRows); ++i) m_pGroupBoxes[i]->SetExposure(series->m_vExposures[i], true);
        return;
    }
    if (n >= 1) {
        const int h = m_pGroupBoxes[0]->height();
        m_iNumShownGroupBoxes = 0;
        // With 3 exposures, rows 0 to 2 show them, row 3 offers a synthetic exposure and the rest
        // are emptied, so 4 rows count and the content becomes (h + 20) * 4 high. The last row is
        // never the synthetic one; it is either filled or emptied.
        for (int i = 0; i < kRows; ++i) {
            if (i < n) {
                m_pGroupBoxes[i]->SetExposure(series->m_vExposures[i], false);
                ++m_iNumShownGroupBoxes;
            } else if (i == n && i < kRows - 1) {
                m_pGroupBoxes[i]->MakeSyntheticClickable();
                ++m_iNumShownGroupBoxes;
            } else {
                m_pGroupBoxes[i]->SetExposure(nullptr, false);
            }
        }
        m_sTitle = tr("Belichtungsreihe mit %n Bild(ern)", nullptr, n);
        m_pContentWidget->setFixedHeight((h + 20) * m_iNumShownGroupBoxes);
        return;
    }
    for (HDRExposureGroupBox* row : m_pGroupBoxes) row->SetExposure(nullptr, false);
    m_sTitle = tr("Belichtungsreihe");
}

// Green goes to the first active exposure from the master on, red to the nearest active one before
// it and blue to the nearest one after it. With master 2 inactive and 0, 1, 3 and 4 active, green
// is 3, red 1 and blue 4.
void HDRExposureDockWidget::AutoSelectWeightColors()
{
    ClearAllWeightColors();
    CExposureSeries* series = g_pExposureSeries;
    const int n = std::min(NumExposures(series), kRows);
    if (n == 0) return;
    auto active = [&](int i) { return series->m_vExposures[i]->m_bActive; };
    int master = -1;
    for (int i = 0; i < n && master < 0; ++i)
        if (series->m_vExposures[i]->m_bMaster) master = i;
    // Without a master, just the last active exposure gets a colour, red.
    if (master < 0) {
        for (int i = n - 1; i >= 0; --i)
            if (active(i)) {
                m_pGroupBoxes[i]->SetWeightColor(eWC_RED);
                return;
            }
        return;
    }
    int green = -1;
    for (int i = master; i < n && green < 0; ++i)
        if (active(i)) green = i;
    // With nothing active from the master on, all rows stay uncoloured, even if earlier exposures
    // are active.
    if (green < 0) return;
    m_pGroupBoxes[green]->SetWeightColor(eWC_GREEN);
    for (int i = green - 1; i >= 0; --i)
        if (active(i)) {
            m_pGroupBoxes[i]->SetWeightColor(eWC_RED);
            break;
        }
    for (int i = green + 1; i < n; ++i)
        if (active(i)) {
            m_pGroupBoxes[i]->SetWeightColor(eWC_BLUE);
            break;
        }
}

void HDRExposureDockWidget::ClearAllWeightColors()
{
    for (HDRExposureGroupBox* row : m_pGroupBoxes) row->SetWeightColor(eWC_NONE);
}

// The first matching row wins. Null can mean that no row holds the colour or that the row holding
// it has no exposure, so callers can't tell the two apart.
CExposure* HDRExposureDockWidget::GetExposureByWeightColor(int color) const
{
    for (HDRExposureGroupBox* row : m_pGroupBoxes)
        if (row->GetWeightColor() == color) return row->m_pExposure;
    return nullptr;
}

void HDRExposureDockWidget::ClearAllSelectedStates(CExposureSeries* series)
{
    const int n = std::min(NumExposures(series), kRows);
    for (int i = 0; i < n; ++i) m_pGroupBoxes[i]->m_bSelected = false;
}

int HDRExposureDockWidget::GetGroupboxIndexByPointer(const HDRExposureGroupBox* row) const
{
    for (int i = 0; i < kRows; ++i)
        if (m_pGroupBoxes[i] == row) return i;
    return -1;
}

// Despite its name, this scrolls to the top of the list.
void HDRExposureDockWidget::ScrollToCenter()
{
    m_pScrollArea->verticalScrollBar()->setValue(0);
}

void HDRExposureDockWidget::GetInfoText(QString& text)
{
    text = tr("HDRExposureDockWidget");
}

void HDRExposureDockWidget::SaveProject(QSettings& settings, QString const& dataFolder) const
{
    (void)dataFolder;
    settings.setValue(kPresetKey, PresetIndex());
}

void HDRExposureDockWidget::LoadProject(QSettings& settings, QString const& dataFolder)
{
    (void)dataFolder;
    // A project without the key gets index 0, the custom preset, and not the 1 the constructor
    // starts with.
    ResetPresetToIndex(settings.value(kPresetKey, 0).toInt());
}

int HDRExposureDockWidget::PresetIndex() const
{
    return m_pPresetComboBox->currentIndex();
}

void HDRExposureDockWidget::resetLabelHighlights()
{
    CExposureSeries* series = ExposureDockHost::Get().CurrentSeries();
    // One row beyond the exposures is included because UpdateDisplay may have made it the
    // synthetic row; without a series all rows are reset.
    const int rows = series ? std::min(NumExposures(series) + 1, kRows) : kRows;
    for (int i = 0; i < rows; ++i) m_pGroupBoxes[i]->SetLabelHighlights(false, false);
}

// A coloured row loses its colour, an uncoloured one gets one. The row is found through sender(),
// so a direct call returns without emitting anything.
void HDRExposureDockWidget::selectWeightColor()
{
    auto* row = qobject_cast<HDRExposureGroupBox*>(sender());
    if (!row) return;
    if (row->GetWeightColor() != eWC_NONE) {
        row->SetWeightColor(eWC_NONE);
    } else {
        bool assigned = false;
        // Takes the first colour no row holds, which relies on the colours from red to blue being
        // consecutive values.
        for (int colour = eWC_RED; colour <= eWC_BLUE && !assigned; ++colour) {
            bool held = false;
            for (HDRExposureGroupBox* r : m_pGroupBoxes) held = held || r->GetWeightColor() == colour;
            if (!held) {
                row->SetWeightColor(colour);
                assigned = true;
            }
        }
        // All colours are taken, so blue moves: with red on row 0, green on 1 and blue on 2, a
        // click on row 4 clears row 2 and makes row 4 blue.
        if (!assigned) {
            for (HDRExposureGroupBox* r : m_pGroupBoxes)
                if (r->GetWeightColor() == eWC_BLUE) {
                    r->SetWeightColor(eWC_NONE);
                    break;
                }
            row->SetWeightColor(eWC_BLUE);
        }
    }
    emit weightColorSelected();
}

void HDRExposureDockWidget::comboBoxIndexChanged(int index)
{
    CExposureSeries* series = g_pExposureSeries;
    if (!series) return;
    series->CalcGlobalHDRWeights(index);
    if (!series->m_vExposures.isEmpty()) {
        CExposure* first = series->m_vExposures[0];
        HDRExposureGroupBox* row = m_pGroupBoxes[0];
        // The slider must receive the new weight before the marker overwrites it, because the else
        // branch below reads it back from the slider.
        row->m_pGlobalWeightSlider->SetValueF(first->m_fGlobalWeight);
        // The marker tells the main window that this change comes from a
        // preset, so it keeps the selector where it is.
        first->m_fGlobalWeight = -1.0f;
        if (row->m_pExposure == first)
            row->sliderWeightValueChanged();
        else  // row 0 does not show the series yet: nobody would take the marker back
            first->m_fGlobalWeight = row->m_pGlobalWeightSlider->GetValueF();
    }
    // This runs for an empty series too, where it empties the rows; otherwise it hands every row
    // its exposure again after the recalculation.
    UpdateDisplay(series, false);
}

void HDRExposureDockWidget::ResetPresetToIndex(int index)
{
    m_pPresetComboBox->SetCurrentIndex(index, true);
}
