// The dock beside the central preview that lists the exposures of the
// current series during the HDR step: a weight-preset selector that sets the
// global weights of all exposures at once, 33 fixed rows (one per exposure)
// and one clickable row that adds a synthetic exposure. It keeps which rows
// hold the red, green and blue weight-map paint colours, and stores the
// chosen preset in project files.
#pragma once

#include "hdrdockwidget.h"
#include "hdrexposuregroupbox.h"
#include "project.h"

class CExposure;
class CExposureSeries;
namespace GUI {
class CComboBox;
}

class HDRExposureDockWidget : public HDRDockWidget, public IProject {
    Q_OBJECT
public:
    static constexpr int kRows = 33;
    static constexpr int kNumPresets = 8;

    HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void UpdateDisplay(CExposureSeries* series, bool refreshOnly);
    void AutoSelectWeightColors();
    void ClearAllWeightColors();
    CExposure* GetExposureByWeightColor(int color) const;
    void ClearAllSelectedStates(CExposureSeries* series);
    int GetGroupboxIndexByPointer(const HDRExposureGroupBox* row) const;
    void ScrollToCenter();
    void GetInfoText(QString& text) override;
    void SaveProject(QSettings& settings, QString const& dataFolder) const override;
    void LoadProject(QSettings& settings, QString const& dataFolder) override;

    int PresetIndex() const;
    QString StoredTitle() const { return m_sTitle; }
    int NumShownGroupBoxes() const { return m_iNumShownGroupBoxes; }
    QWidget* ListWidget() const { return m_pContentWidget; }

    HDRExposureGroupBox* m_pGroupBoxes[kRows] = {};
    int m_iNumShownGroupBoxes = 0;
    GUI::CComboBox* m_pPresetComboBox = nullptr;

public slots:
    void resetLabelHighlights();
    void selectWeightColor();
    void comboBoxIndexChanged(int index);
    void ResetPresetToIndex(int index);

signals:
    void weightColorSelected();
    // The row signals, handed on to the main window.
    void activateExposure(CExposure* exposure, bool active);
    void syntheticExposure(CExposure* exposure);
    void deleteExposure(CExposure* exposure);
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);
};
