// The dock's keys in a project file ("PostProcessingDock/...").
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>

#include "GUI_ComboBox.h"
#include "core/MP_settings.h"
#include "hdrcollapsible.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessingdock.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"
#include "stencildata.h"
#include "views/MP_calc_draw.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kOptimizerChecked[5] = {
    "PostProcessingDock/OptimizerDeNoiseChecked", "PostProcessingDock/OptimizerGammaChecked",
    "PostProcessingDock/OptimizerContrastChecked", "PostProcessingDock/OptimizerColorChecked",
    "PostProcessingDock/OptimizerSharpenChecked"};
const char* const kOptimizerTrend[5] = {
    "PostProcessingDock/OptimizerDeNoiseTrend", "PostProcessingDock/OptimizerGammaTrend",
    "PostProcessingDock/OptimizerContrastTrend", "PostProcessingDock/OptimizerColorTrend",
    "PostProcessingDock/OptimizerSharpenTrend"};
const char* const kCategoryKeys[6] = {"PostProcessingDock/EnhanceButton", "PostProcessingDock/GeometryButton",
                                      "PostProcessingDock/ExposureButton", "PostProcessingDock/ColorizeButton",
                                      "PostProcessingDock/SmoothButton", "PostProcessingDock/ArtisticButton"};
// A stored row outside the combo box would leave it blank and hand -1 on;
// such a value keeps the row the box has.
void setStoredRow(QComboBox* combo, const QVariant& stored)
{
    bool ok = false;
    const int row = stored.toInt(&ok);
    if (ok && row >= 0 && row < combo->count()) combo->setCurrentIndex(row);
}
QString stencilKey(unsigned i, const char* field)
{
    return QString("PostProcessingDock/Stencil%1/").arg(i) + field;
}
}  // namespace

void HDRPostProcessingDockWidget::SaveProject(QSettings& s, QString const& dataFolder) const
{
    (void)dataFolder;
    s.setValue("PostProcessingDock/ToneMapping", m_pTonemappingSection->IsOpened());
    s.setValue("PostProcessingDock/PostProcess", m_pPostProcessSection->IsOpened());
    s.setValue("PostProcessingDock/Radar", m_pRadarSection->IsOpened());
    QPushButton* toggles[6] = {m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                               m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton};
    for (int i = 0; i < 6; ++i) s.setValue(kCategoryKeys[i], toggles[i]->isChecked());
    s.setValue("PostProcessingDock/PanoramaButton", m_pFilterPanoramaButton->isChecked());
    s.setValue("PostProcessingDock/ParnoramaMode", m_pPanoramaCheckBox->isChecked());
    s.setValue("PostProcessingDock/RadiusDisplay", m_pRadiusDisplayButton->isChecked());
    s.setValue("PostProcessingDock/GreyScaleColor", m_pGreyHueSlider->GetValueF());
    s.setValue("PostProcessingDock/GreyScaleSaturation", m_pGreyIntensitySlider->GetValueF());
    s.setValue("PostProcessingDock/FilmTyp", m_pFilmTypeComboBox->currentIndex());
    s.setValue("PostProcessingDock/FilmTypPrePost", MP_UI_GetFilmTypeAfterPPMode());
    s.setValue("PostProcessingDock/FilmTypIntensitySlider", m_pFilmTypeIntensitySlider->GetValueF());
    s.setValue("PostProcessingDock/FilmTypGrainingSlider", m_pFilmTypeGrainSlider->GetValueF());
    s.setValue("PostProcessingDock/TonemappingMultipleMode", MP_UI_GetTonemappingMultipleMode());
    s.setValue("PostProcessingDock/TonemappingEdgeProtectExponent", m_pEdgeProtectSlider->GetValueF());
    s.setValue("PostProcessingDock/StructureDetectionTyp", getStructureType());
    s.setValue("PostProcessingDock/StructureDetectionValueSmooth", m_pStructureSmoothSlider->GetValueF());
    for (int i = 0; i < 4; ++i)
        s.setValue(QString("PostProcessingDock/StructureDetectionValue%1").arg(i + 1),
                   m_apStructureSliders[i]->GetValueF());
    for (int d = 0; d <= 10; ++d)
        for (int i = 0; i < 4; ++i)
            s.setValue(QString("PostProcessingDock/StructureDetectionRecoverTyp%1/Value%2").arg(d).arg(i + 1),
                       m_afStructureValues[d][i]);
    for (int i = 0; i < 5; ++i) s.setValue(kOptimizerChecked[i], m_apOptimizerButtons[i]->isChecked());
    for (int i = 0; i < 5; ++i) s.setValue(kOptimizerTrend[i], m_afOptimizerOffset[i]);
    s.setValue("PostProcessingDock/OptimizeType", m_pOptimizerTypeComboBox->currentIndex());
    s.setValue("PostProcessingDock/POIActive", m_pPOIActiveButton->isChecked());
    float x = 0.5f, y = 0.5f;
    m_pPOIPicker->GetPos(&x, &y, 0);
    s.setValue("PostProcessingDock/POIPositionX", x);
    s.setValue("PostProcessingDock/POIPositionY", y);
    s.setValue("PostProcessingDock/POISize", m_pPOISizeSlider->GetValueF());
    s.setValue("PostProcessingDock/POIOnSaveActive", m_pPOIOnSaveButton->isChecked());
    if (IStencilStore* stencils = PostProcessingDockEnvironment::Get().StencilPainter()) {
        const unsigned n = stencils->GetNumStencils();
        s.setValue("PostProcessingDock/StencilAmount", n);
        for (unsigned i = 0; i < n; ++i) {
            const SStencilData d = stencils->GetStencilData(i);
            s.setValue(stencilKey(i, "srcx"), d.srcx);
            s.setValue(stencilKey(i, "srcy"), d.srcy);
            s.setValue(stencilKey(i, "radius"), d.radius);
            s.setValue(stencilKey(i, "opacity"), d.opacity);
            s.setValue(stencilKey(i, "dstx"), d.dstx);
            s.setValue(stencilKey(i, "dsty"), d.dsty);
            s.setValue(stencilKey(i, "findbestmatch"), d.findbestmatch);
        }
    }
    s.setValue("PostProcessingDock/StencilActive", m_pStencilActiveButton->isChecked());
    s.setValue("PostProcessingDock/SelectivePainterActive", m_pSelectivePainterActiveButton->isChecked());
    s.setValue("PostProcessingDock/SelectivePainterOptimize", m_pSelectivePainterOptimizeButton->isChecked());
    s.setValue("PostProcessingDock/RadarActualX", m_afRadarActual[0]);
    s.setValue("PostProcessingDock/RadarActualY", m_afRadarActual[1]);
    s.setValue("PostProcessingDock/RadarLastX", m_afRadarLast[0]);
    s.setValue("PostProcessingDock/RadarLastY", m_afRadarLast[1]);
    s.setValue("PostProcessingDock/RadarLocked", m_bRadarLocked);
    s.setValue("PostProcessingDock/ScaSelectIndex", m_pSCAComboBox->currentIndex());
}

void HDRPostProcessingDockWidget::LoadProject(QSettings& s, QString const& dataFolder)
{
    (void)dataFolder;
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    // 1. sections (a missing key collapses the section)
    m_pTonemappingSection->Collapse(s.value("PostProcessingDock/ToneMapping").toBool());
    m_pPostProcessSection->Collapse(s.value("PostProcessingDock/PostProcess").toBool());
    // 2. category toggles: the new-project reset left all six on; false clicks one off
    QPushButton* toggles[6] = {m_pFilterEnhanceButton, m_pFilterGeometryButton, m_pFilterExposureButton,
                               m_pFilterColorizeButton, m_pFilterSmoothButton, m_pFilterArtisticButton};
    for (int i = 0; i < 6; ++i)
        if (!s.value(kCategoryKeys[i]).toBool()) toggles[i]->click();
    // 3. panorama filter; the list is filtered again in either case
    m_pFilterPanoramaButton->setChecked(false);
    if (s.contains("PostProcessingDock/PanoramaButton") && s.value("PostProcessingDock/PanoramaButton").toBool())
        m_pFilterPanoramaButton->click();
    else
        updateFilterList();
    // 4., 5. panorama mode and radius display
    m_pPanoramaCheckBox->setChecked(s.contains("PostProcessingDock/ParnoramaMode") &&
                                    s.value("PostProcessingDock/ParnoramaMode").toBool());
    MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
    m_pRadiusDisplayButton->setChecked(s.contains("PostProcessingDock/RadiusDisplay") &&
                                       s.value("PostProcessingDock/RadiusDisplay").toBool());
    MP_UI_SetRadiusDisplayMode(m_pRadiusDisplayButton->isChecked() ? 1 : 0);
    // 6. grey conversion
    {
        const bool b1 = m_pGreyHueSlider->blockSignals(true);
        const bool b2 = m_pGreyIntensitySlider->blockSignals(true);
        if (s.contains("PostProcessingDock/GreyScaleColor") && s.contains("PostProcessingDock/GreyScaleSaturation")) {
            m_pGreyHueSlider->SetValueF(s.value("PostProcessingDock/GreyScaleColor").toFloat());
            m_pGreyIntensitySlider->SetValueF(s.value("PostProcessingDock/GreyScaleSaturation").toFloat());
        } else {
            m_pGreyHueSlider->SetValueF(0.5f);
            m_pGreyIntensitySlider->SetValueF(0.0f);
        }
        SetGreyScaleResetEnabled();
        env.SetAllGreyScale(m_pGreyHueSlider->GetValueF(), m_pGreyIntensitySlider->GetValueF());
        m_pGreyHueSlider->blockSignals(b1);
        m_pGreyIntensitySlider->blockSignals(b2);
    }
    // 7. film type: always reset
    {
        const bool b = m_pFilmTypeComboBox->blockSignals(true);
        setStoredRow(m_pFilmTypeComboBox, 0);
        const int d = m_pFilmTypeComboBox->itemData(0, Qt::UserRole).toInt();
        env.SetAllFilmTypes(d);
        m_pFilmTypeResetButton->setEnabled(d != 0);
        m_pFilmTypeComboBox->blockSignals(b);
        SFilmTypeValues values{};
        m_pFilmTypeGrainSlider->SetCenterValueF(GetFilmTypeValues(d, values) ? values[6] : 0.0f);
        m_pFilmTypeGrainSlider->SetToCenterValue();
    }
    // 8. light effect
    MP_UI_SetTonemappingMultipleMode(0);
    m_pEdgeProtectSlider->SetToCenterValue();
    if (s.contains("PostProcessingDock/TonemappingMultipleMode"))
        MP_UI_SetTonemappingMultipleMode(s.value("PostProcessingDock/TonemappingMultipleMode").toInt());
    if (s.contains("PostProcessingDock/TonemappingEdgeProtectExponent"))
        m_pEdgeProtectSlider->SetValueF(s.value("PostProcessingDock/TonemappingEdgeProtectExponent").toFloat());
    setTonemappingMultipleButtonStateByMode();
    MP_UI_SetTMEdgeProtectExponentBySliderValue(m_pEdgeProtectSlider->GetValueF());
    // 9. film-type order
    const int prePost =
        s.contains("PostProcessingDock/FilmTypPrePost") ? s.value("PostProcessingDock/FilmTypPrePost").toInt() : 1;
    MP_UI_SetFilmTypeAfterPPMode(prePost);
    {
        const bool b1 = m_pFilmTypePreButton->blockSignals(true);
        const bool b2 = m_pFilmTypePostButton->blockSignals(true);
        m_pFilmTypePreButton->setChecked(prePost == 0);
        m_pFilmTypePostButton->setChecked(prePost != 0);
        m_pFilmTypePreButton->blockSignals(b1);
        m_pFilmTypePostButton->blockSignals(b2);
    }
    // 10. structure: reset
    setStructureType(0);
    setStructureSliderValues(0.25f, 1.0f, 1.0f, 1.0f, 1.0f);
    // 11. optimiser
    for (int i = 0; i < 5; ++i)
        if (s.contains(kOptimizerTrend[i])) m_afOptimizerOffset[i] = s.value(kOptimizerTrend[i]).toFloat();
    for (int i = 0; i < 5; ++i)
        if (s.contains(kOptimizerChecked[i])) m_apOptimizerButtons[i]->setChecked(s.value(kOptimizerChecked[i]).toBool());
    if (s.contains("PostProcessingDock/OptimizeType")) {
        const bool b = m_pOptimizerTypeComboBox->blockSignals(true);
        setStoredRow(m_pOptimizerTypeComboBox, s.value("PostProcessingDock/OptimizeType"));
        m_pOptimizerTypeComboBox->blockSignals(b);
    }
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
    // 12. point of interest
    if (s.contains("PostProcessingDock/POIActive"))
        m_pPOIActiveButton->setChecked(s.value("PostProcessingDock/POIActive").toBool());
    const float x = s.contains("PostProcessingDock/POIPositionX") ? s.value("PostProcessingDock/POIPositionX").toFloat()
                                                                  : 0.5f;
    const float y = s.contains("PostProcessingDock/POIPositionY") ? s.value("PostProcessingDock/POIPositionY").toFloat()
                                                                  : 0.5f;
    m_pPOIPicker->SetPos(x, y, 0);
    if (s.contains("PostProcessingDock/POISize"))
        m_pPOISizeSlider->SetValueF(s.value("PostProcessingDock/POISize").toFloat());
    if (s.contains("PostProcessingDock/POIOnSaveActive"))
        m_pPOIOnSaveButton->setChecked(s.value("PostProcessingDock/POIOnSaveActive").toBool());
    UpdatePOIArea();
    // 13. mode (read only)
    if (s.contains("PostProcessingDock/SplittedModeExpertChecked"))
        m_pExpertButton->setChecked(s.value("PostProcessingDock/SplittedModeExpertChecked").toBool());
    if (s.contains("PostProcessingDock/SplittedModeFinishChecked"))
        m_pFinishButton->setChecked(s.value("PostProcessingDock/SplittedModeFinishChecked").toBool());
    SetupDockWidgetByMode();
    // 14. stencils; the painter holds 200 slots, so more are never read
    if (IStencilStore* stencils = env.StencilPainter()) {
        stencils->Clear();
        if (s.contains("PostProcessingDock/StencilAmount")) {
            // A number that is not finite counts as no stencil at all.
            const double stored = s.value("PostProcessingDock/StencilAmount").toDouble();
            const int amount = std::isfinite(stored)
                                   ? int(std::clamp(stored, 0.0, double(SStencilRawData::kMaxStencils)))
                                   : 0;
            for (int i = 0; i < amount; ++i) {
                SStencilData d;
                const unsigned u = unsigned(i);
                // Positions come back at float precision; a value that is not
                // a finite number keeps its default, as a missing key does.
                auto number = [&](const char* field, auto* out) {
                    if (!s.contains(stencilKey(u, field))) return;
                    bool ok = false;
                    const float v = s.value(stencilKey(u, field)).toFloat(&ok);
                    if (ok && std::isfinite(v)) *out = v;
                };
                number("srcx", &d.srcx);
                number("srcy", &d.srcy);
                number("radius", &d.radius);
                number("opacity", &d.opacity);
                if (s.contains(stencilKey(u, "findbestmatch")))
                    d.findbestmatch = s.value(stencilKey(u, "findbestmatch")).toBool();
                number("dstx", &d.dstx);
                number("dsty", &d.dsty);
                stencils->SetStencilData(u, d);
            }
        }
    }
    // 15., 16. stencil area and selective painting
    if (s.contains("PostProcessingDock/StencilActive"))
        m_pStencilActiveButton->setChecked(s.value("PostProcessingDock/StencilActive").toBool());
    SetStencilActiveModefromButton();
    if (s.contains("PostProcessingDock/SelectivePainterActive"))
        m_pSelectivePainterActiveButton->setChecked(s.value("PostProcessingDock/SelectivePainterActive").toBool());
    if (s.contains("PostProcessingDock/SelectivePainterOptimize"))
        m_pSelectivePainterOptimizeButton->setChecked(s.value("PostProcessingDock/SelectivePainterOptimize").toBool());
    SetSelectiveCalcModefromButton();
    // 17. colour space
    if (s.contains("PostProcessingDock/ScaSelectIndex")) {
        const bool b = m_pSCAComboBox->blockSignals(true);
        setStoredRow(m_pSCAComboBox, s.value("PostProcessingDock/ScaSelectIndex"));
        SetSCAByComboBoxIndex();
        m_pSCAComboBox->blockSignals(b);
    }
    // 18.
    RecalcExpertInfoArea();
}
