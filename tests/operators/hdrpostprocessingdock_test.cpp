// The dock as a whole: modes, a user's filter stack that recomputes the
// picture, the project keys, and presets naming unknown kernels.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>
#include <vector>

#include "DockTestUtil.h"
#include "GUI_LineEdit.h"
#include "core/MP_settings.h"
#include "hdrcollapsible.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessinglists.h"
#include "hdrslider.h"
#include "stencilpainter.h"

namespace {

// Which areas a mode shows.
TEST_F(DockTest, ModesShowTheirAreas)
{
    // Nothing is clicked before the first loop below, so that loop checks the mode in which a new
    // dock starts.
    HDRPostProcessingDockWidget* d = MakeDock();
    // One widget with the visibility expected of it in expert mode and in finish mode. Both loops
    // walk the same rows, so an area added here is checked in both modes.
    struct Row {
        QWidget* w;
        bool expert, finish;
    };
    // Rows with false twice are areas that neither mode opens by itself. The parameter pages are
    // such a row and appear only once an operator is added further down.
    const Row rows[] = {{d->m_pTonemappingSection, true, false},   {d->m_pPostProcessSection, true, false},
                        {d->m_pChosenFilterBox, true, false},      {d->m_pPOIArea, true, true},
                        {d->m_pHDRAlgorithmArea, true, true},      {d->m_pExpertInfoArea, true, false},
                        {d->m_pSCAArea, false, true},              {d->m_pGreyConversionArea, false, false},
                        {d->m_pFilmtypeArea, false, false},        {d->m_pMultipleTonemappingArea, false, true},
                        {d->m_pStructureArea, false, false},       {d->m_pOptimizerArea, false, true},
                        {d->m_pStencilArea, false, true},          {d->m_pSelectivePainterArea, false, true},
                        {d->m_pWebAnimArea, false, false},         {d->m_pParameterPages, false, false}};
    EXPECT_TRUE(d->m_pFinishButton->isChecked());
    // isHidden() reads the widget's own flag. isVisible() would also need every ancestor to be
    // shown, and this test never calls show().
    for (const Row& r : rows) EXPECT_EQ(!r.w->isHidden(), r.finish) << r.w->metaObject()->className();
    d->m_pExpertButton->click();
    // The second click hits a button that is already checked. It must neither uncheck it nor lead
    // back to finish mode.
    d->m_pExpertButton->click();
    EXPECT_TRUE(d->m_pExpertButton->isChecked());
    EXPECT_FALSE(d->m_pFinishButton->isChecked());
    for (const Row& r : rows) EXPECT_EQ(!r.w->isHidden(), r.expert) << r.w->metaObject()->className();
    CPostProcessing preset;
    d->SetCurrentPostProcessing(&preset);
    // Adding an operator needs a bound preset, hence the order. The first entry of the dock's own
    // item list will do, since only the opening of the parameter pages matters here.
    d->addNewOperator(d->m_aOperatorItems[0]);
    EXPECT_FALSE(d->m_pParameterPages->isHidden());
    // The slot is called directly, without a click on the finish button. The pages close, while
    // the title expected afterwards still carries the expert prefix and the preset's name.
    d->finishModeButtonClicked();
    EXPECT_TRUE(d->m_pParameterPages->isHidden());
    EXPECT_EQ(d->windowTitle(), "Expertenmodus: " + preset.GetDisplayName());
}

// Stands in for the main window's update: runs the bound preset on a small
// picture whenever it is marked for recalculation.
class Recalculator : public QObject {
public:
    // Must be set before the first run(), which dereferences it without a null check.
    CPostProcessing* preset = nullptr;
    // Counts computed pictures, not received signals: a signal that finds the preset unmodified
    // leaves it as it is.
    int runs = 0;
    std::vector<unsigned short> source;
    void run()
    {
        if (!preset->m_bModified) return;
        // InitBuffer comes before Process in every run, so each result starts from the same source
        // and two results differ only through the preset. The size must match source, which holds
        // 32 * 32 * 3 = 3072 values.
        CPostProcessing::InitBuffer(source.data(), QSize(32, 32), QSize(32, 32), false);
        preset->Process(32, 32, false);
        ++runs;
    }
};

// Returns a copy because the buffer is shared by all runs: a kept pointer would show the later
// result, and the comparison before and after the drag would say nothing. There are three values
// per pixel, so a 32 x 32 picture gives 3072.
std::vector<unsigned short> bufferCopy()
{
    const QSize size = CPostProcessing::GetBufferSize();
    const unsigned short* b = CPostProcessing::GetBuffer();
    return std::vector<unsigned short>(b, b + size.width() * size.height() * 3);
}

TEST_F(DockTest, UserBuildsAStackAndTheCurveRecomputes)
{
    HDRPostProcessingDockWidget* d = MakeDock();
    // The dock gets a size and is shown because the drag below is computed from the curve label's
    // width and height.
    d->resize(312, 900);
    d->show();
    d->m_pExpertButton->click();
    CPostProcessing preset;
    preset.SetDisplayName("Test");
    d->SetCurrentPostProcessing(&preset);
    Recalculator recalc;
    recalc.preset = &preset;
    recalc.source.resize(32 * 32 * 3);
    // A fixed pattern spread over the 16-bit range, so that a bent curve changes some values. It
    // wraps at 65536: i = 65 gives 64805, and i = 66 gives 65802 - 65536 = 266.
    for (size_t i = 0; i < recalc.source.size(); ++i) recalc.source[i] = (unsigned short)((i * 997) % 65536);
    // recalc is also the context object, so the connection ends with it and the lambda never runs
    // on a dead reference. Being declared after preset, it is destroyed first, while the preset it
    // points to still exists.
    QObject::connect(d, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, &recalc, [&] { recalc.run(); });

    // The user finds "Gradationskurve" in the post-processing list and double-clicks it.
    d->m_pFilterSearchEdit->setText("gradation");
    QListWidgetItem* item = nullptr;
    // Only a row that the search text left visible counts, so the lookup tests the search as well
    // as the entry. A hidden row with the same text leaves item null, and the ASSERT stops the
    // test before it is used.
    for (int r = 0; r < d->m_pPostProcessList->count(); ++r)
        if (!d->m_pPostProcessList->item(r)->isHidden() && d->m_pPostProcessList->item(r)->text() == "Gradationskurve")
            item = d->m_pPostProcessList->item(r);
    ASSERT_NE(item, nullptr);
    emit d->m_pPostProcessList->itemDoubleClicked(item);
    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(preset.m_vOperators.size(), 1);
    EXPECT_EQ(preset.m_vOperators[0].sKernel, "MP_calcPixelGradationLagrange");
    EXPECT_EQ(recalc.runs, 1);
    // The result with the curve's starting values, kept as the reference for the comparison after
    // the drag.
    const std::vector<unsigned short> linear = bufferCopy();

    // It drags the curve's middle knot upwards with the mouse.
    const int c = d->FindOperatorListItemIdxByRow(0);
    // The picker belongs to the parameter set of the operator in row 0, and that set is looked up
    // through the row's list item index.
    HDRPositionPicker* curve = d->ParameterSet(c).aSplines[0];
    ASSERT_FALSE(curve->isHidden());
    QWidget* label = curve->PictureLabel();
    float x, y;
    curve->GetPos(&x, &y, 2);
    // Knot positions run from 0 to 1 with y pointing up, while widget pixels count downwards,
    // hence 1 - y. On a label 200 pixels high, y = 0.5 lies at pixel 100; moving 60 pixels up
    // gives pixel 40, which is y = 0.8.
    const QPoint from(int(x * label->width()), int((1.0f - y) * label->height()));
    const QPoint to(from.x(), from.y() - 60);
    // Both moves are built by hand to control the held buttons. This one has none and brings the
    // pointer over the knot before the press; the later one holds the left button and so counts as
    // a drag. In a move event the button argument itself is always NoButton.
    QMouseEvent move(QEvent::MouseMove, from, label->mapToGlobal(from), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent drag(QEvent::MouseMove, to, label->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &drag);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, to);
    // Values are stored as x, y pairs, so knot 2 has its y at 2 * 2 + 1 = 5. The 60 pixels exceed
    // 0.1 of the range as long as the label is less than 600 pixels high.
    EXPECT_GT(preset.m_vOperators[0].vParameters[0].pfValues[5], y + 0.1f);
    // The whole gesture of hover, press, drag and release may cost one recalculation only.
    EXPECT_EQ(recalc.runs, 2);
    EXPECT_NE(bufferCopy(), linear);
    EXPECT_EQ(d->m_pChosenFilterBox->title(), "gewählte Filter (1/1)");
}

TEST_F(DockTest, ProjectKeysRoundTrip)
{
    HDRPostProcessingDockWidget* d = MakeDock();
    // Leaves this section closed and tone mapping untouched, so the reopened dock must show one
    // closed and one open section.
    d->m_pPostProcessSection->Collapse(false);
    // The clicks toggle: smooth goes off and panorama goes on. The enhance button is not touched
    // and must come back checked.
    d->m_pFilterSmoothButton->click();
    d->m_pFilterPanoramaButton->click();
    d->m_pPanoramaCheckBox->setChecked(true);
    d->m_pGreyHueSlider->SetValueF(0.3f);
    d->m_pGreyIntensitySlider->SetValueF(0.6f);
    d->m_pPOIPicker->SetPos(0.125f, 0.75f, 0);
    d->m_pPOIActiveButton->setChecked(true);
    d->m_apOptimizerButtons[2]->setChecked(true);
    d->m_afOptimizerOffset[3] = 0.375f;
    CStencilPainter stencils(nullptr);
    // The painter is owned by the test and only lent to the environment, so it outlives the
    // exchange of docks in SaveAndReopen.
    m_env.stencils = &stencils;
    // Each stencil gets its own values, so mixed-up indices would show. For i = 1 that is no best
    // match, radius 0.02 and srcx 0.2.
    for (unsigned i = 0; i < 3; ++i) {
        SStencilData s;
        s.findbestmatch = i != 1;
        s.radius = 0.01f * float(i + 1);
        s.srcx = 0.1 * (i + 1);
        stencils.SetStencilData(i, s);
    }
    const QString path = m_home.path() + "/project.ini";
    // d now points to the reopened dock. Widgets must be fetched through it again from here on.
    d = SaveAndReopen(path);
    EXPECT_TRUE(d->m_pTonemappingSection->IsOpened());
    EXPECT_FALSE(d->m_pPostProcessSection->IsOpened());
    EXPECT_FALSE(d->m_pFilterSmoothButton->isChecked());
    EXPECT_TRUE(d->m_pFilterEnhanceButton->isChecked());
    EXPECT_TRUE(d->m_pFilterPanoramaButton->isChecked());
    EXPECT_TRUE(d->m_pPanoramaCheckBox->isChecked());
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    // The panorama mode is global and not part of the dock, so it is put back for the tests that
    // follow.
    MP_UI_SetPanoramaMode(0);
    // Sliders hold steps, so their values return only to within about one step. The picker
    // position and the optimizer offset are compared as floats.
    EXPECT_NEAR(d->m_pGreyHueSlider->GetValueF(), 0.3f, 0.011f);
    EXPECT_NEAR(d->m_pGreyIntensitySlider->GetValueF(), 0.6f, 0.011f);
    float x, y;
    d->m_pPOIPicker->GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.125f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_TRUE(d->m_pPOIActiveButton->isChecked());
    EXPECT_TRUE(d->m_apOptimizerButtons[2]->isChecked());
    EXPECT_FLOAT_EQ(d->m_afOptimizerOffset[3], 0.375f);
    ASSERT_EQ(stencils.GetNumStencils(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        const SStencilData s = stencils.GetStencilData(i);
        EXPECT_EQ(s.findbestmatch, i != 1);
        EXPECT_FLOAT_EQ(s.radius, 0.01f * float(i + 1));
        EXPECT_EQ(s.srcx, 0.1 * (i + 1));
    }
    QSettings check(path, QSettings::IniFormat);
    // The spelling of this key is part of the file format. Projects already written with it depend
    // on it.
    EXPECT_TRUE(check.contains("PostProcessingDock/ParnoramaMode"));
    EXPECT_EQ(check.value("PostProcessingDock/StencilAmount").toInt(), 3);
    // The painter is a local variable, so the environment must let go of it before the test ends.
    m_env.stencils = nullptr;
}

// Every saved control away from its start, saved and opened in a fresh dock:
// the state comes back whole, apart from what a project never restores (the
// magnifier, the film type and the structure assistant, which start afresh).
TEST_F(DockTest, EveryControlRoundTripsAsTheWholeState)
{
    CStencilPainter stencils(nullptr);
    m_env.stencils = &stencils;
    HDRPostProcessingDockWidget* d = MakeDock();
    const SPostProcessingDockState start = d->State();
    // Starting from the dock's own state and changing fields relative to it keeps them different
    // from the start, whatever the defaults are.
    SPostProcessingDockState changed = start;
    changed.bToneMapping = !start.bToneMapping;
    changed.bPostProcess = !start.bPostProcess;
    changed.abCategory = {true, false, true, false, false, true};
    changed.bPanoramaButton = !start.bPanoramaButton;
    changed.bPanoramaMode = !start.bPanoramaMode;
    changed.bRadiusDisplay = !start.bRadiusDisplay;
    changed.fGreyHue = 0.25f;
    changed.fGreySaturation = 0.75f;
    // Picks a value other than the starting one: 0 becomes 1, and anything else becomes 0. The
    // other mode fields below work the same way.
    changed.iFilmPrePost = start.iFilmPrePost == 0 ? 1 : 0;
    changed.iTonemappingMultipleMode = start.iTonemappingMultipleMode == 2 ? 1 : 2;
    changed.fEdgeProtect = 0.125f;
    changed.abOptimizerChecked = {false, true, true, false, true};
    changed.afOptimizerTrend = {0.1f, -0.2f, 0.3f, -0.4f, 0.5f};
    changed.iOptimizeType = start.iOptimizeType == 1 ? 2 : 1;
    changed.bPOIActive = !start.bPOIActive;
    changed.fPOIX = 0.125f;
    changed.fPOIY = 0.875f;
    changed.fPOISize = 0.25f;
    changed.bPOIOnSave = !start.bPOIOnSave;
    // The optional is filled with two default stencils, and each then differs in other fields. The
    // nine decimals of srcx would not survive a detour through float.
    changed.stencils.emplace(2);
    (*changed.stencils)[0].srcx = 0.123456789;
    (*changed.stencils)[1].findbestmatch = false;
    (*changed.stencils)[1].radius = 0.04f;
    changed.bStencilActive = !start.bStencilActive;
    changed.bSelectivePainterActive = !start.bSelectivePainterActive;
    changed.bSelectivePainterOptimize = !start.bSelectivePainterOptimize;
    changed.iScaSelectIndex = start.iScaSelectIndex == 1 ? 2 : 1;
    d->ApplyState(changed);
    // Slider values land on the sliders' steps.
    const SPostProcessingDockState saved = d->State();
    // Categories, stencils and the selection index do not pass through a slider and must match
    // exactly; the edge protection may be off by a step.
    EXPECT_EQ(saved.abCategory, changed.abCategory);
    EXPECT_EQ(saved.stencils, changed.stencils);
    EXPECT_EQ(saved.iScaSelectIndex, changed.iScaSelectIndex);
    EXPECT_NEAR(saved.fEdgeProtect, changed.fEdgeProtect, 0.01f);
    d = SaveAndReopen(m_home.path() + "/whole.ini");
    // Compared with saved, not changed: saved already holds the values after the sliders rounded
    // them, so the file must bring them back exactly.
    EXPECT_EQ(d->State(), saved);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetFilmTypeAfterPPMode(0);
    MP_UI_SetTonemappingMultipleMode(0);
    m_env.stencils = nullptr;
}

// A project without the dock's keys (as the example projects are written)
// collapses the sections but leaves every category of the effect list shown.
TEST_F(DockTest, ProjectWithoutKeysCollapsesAndKeepsEveryCategoryShown)
{
    CStencilPainter stencils(nullptr);
    m_env.stencils = &stencils;
    HDRPostProcessingDockWidget* d = MakeDock();
    // As before every project: the new-project reset shows all categories.
    d->ResetAllFilterButtons();
    // With an empty list, the later comparison of shown rows with all rows would hold as 0 == 0
    // and prove nothing.
    ASSERT_GT(d->m_pPostProcessList->count(), 0);
    const QString path = m_home.path() + "/empty.ini";
    {
        // The inner block ends the writer's life, which flushes the file before it is opened again
        // for loading.
        QSettings s(path, QSettings::IniFormat);
        s.setValue("Other/Key", 1);
        // An amount far above the limit, with values given for the first stencil only. The others
        // have to be filled from defaults.
        s.setValue("PostProcessingDock/StencilAmount", 100000);
        s.setValue("PostProcessingDock/Stencil0/srcx", 0.25);
        s.setValue("PostProcessingDock/Stencil0/findbestmatch", false);
    }
    QSettings s(path, QSettings::IniFormat);
    d->LoadProject(s, m_home.path());
    EXPECT_FALSE(d->m_pTonemappingSection->IsOpened());
    EXPECT_FALSE(d->m_pPostProcessSection->IsOpened());
    const int rows = d->m_pPostProcessList->count();
    int shown = 0;
    for (int r = 0; r < rows; ++r)
        if (!d->m_pPostProcessList->item(r)->isHidden()) ++shown;
    EXPECT_EQ(shown, rows);
    int toggle = 0;
    for (QPushButton* b : {d->m_pFilterEnhanceButton, d->m_pFilterGeometryButton, d->m_pFilterExposureButton,
                           d->m_pFilterColorizeButton, d->m_pFilterSmoothButton, d->m_pFilterArtisticButton})
        EXPECT_TRUE(b->isChecked()) << "category " << toggle++;
    EXPECT_FALSE(d->m_pFilterPanoramaButton->isChecked());
    float x, y;
    d->m_pPOIPicker->GetPos(&x, &y, 0);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
    // Without its key, this global mode comes out as 1, which is why it is set to 0 again below.
    EXPECT_EQ(MP_UI_GetFilmTypeAfterPPMode(), 1);
    // The amount is held to the painter's 200 slots; a stencil without
    // "radius" keeps the default radius.
    EXPECT_EQ(stencils.GetNumStencils(), 200u);
    const SStencilData first = stencils.GetStencilData(0);
    EXPECT_FLOAT_EQ(first.radius, 0.025f);
    EXPECT_FALSE(first.findbestmatch);
    EXPECT_EQ(first.srcx, 0.25);
    // Stencil 1 has no keys at all and gets the default true, so the false of stencil 0 really
    // comes from the file.
    EXPECT_TRUE(stencils.GetStencilData(1).findbestmatch);
    MP_UI_SetFilmTypeAfterPPMode(0);
    m_env.stencils = nullptr;
}

TEST_F(DockTest, PresetWithAnUnknownKernelIsRefused)
{
    MakeDock();
    const QString path = m_home.path() + "/preset.ini";
    {
        CPostProcessing preset;
        preset.m_vOperators.resize(1);
        preset.m_vOperators[0].sKernel = "MP_calcPixelNotInCatalogue";
        preset.ToSettings(path, false);
    }
    CPostProcessing back;
    back.SetSettingsPath(path);
    // The refused kernel is reported on standard output, so capturing has to start before
    // FromSettings() and end right after it.
    testing::internal::CaptureStdout();
    const bool complete = back.FromSettings();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(complete);
    EXPECT_NE(out.find("Missing Effect: MP_calcPixelNotInCatalogue"), std::string::npos);
    // The unknown operator is dropped altogether; no blank entry stays in the list.
    EXPECT_TRUE(back.m_vOperators.isEmpty());
}

TEST_F(DockTest, SectionStatesFile)
{
    HDRPostProcessingDockWidget* d = MakeDock();
    d->SetInitialUserPath(m_env.user);
    {
        // The file name is appended directly, so the user path has to end with a separator. The
        // block flushes the file before the dock reads it.
        QSettings s(m_env.user + "collapsibles.ini", QSettings::IniFormat);
        s.setValue("PostProcessingDock/Radar", false);
    }
    const bool tm = d->m_pTonemappingSection->IsOpened();
    d->CollapsiblesFromSettings();
    EXPECT_FALSE(d->m_pRadarSection->IsOpened());
    // The file names only the radar section. A section without a key keeps the state it had
    // before.
    EXPECT_EQ(d->m_pTonemappingSection->IsOpened(), tm);
    d->CollapsiblesToSettings();
    QSettings s(m_env.user + "collapsibles.ini", QSettings::IniFormat);
    EXPECT_EQ(s.value("PostProcessingDock/ToneMapping").toBool(), tm);
}

}  // namespace

// The correction window opens on the picture without stencils at preview
// size; afterwards the stencils are on, and only a window the user closed
// makes the result compute again.
TEST_F(DockTest, TheCorrectionWindowButtonOpensThePainterAndSwitchesTheStencilsOn)
{
    struct Case {
        bool preview, result;
        int toggles, recalculations;
    };
    // With the preview already on, the dock asks for one update for the picture without stencils
    // and for a second if the window returns true. With it off, switching takes the place of these
    // updates: once on before the window, and once off again after a true result.
    const Case cases[] = {{true, true, 0, 2}, {false, true, 2, 0}, {true, false, 0, 1}, {false, false, 1, 0}};
    for (const Case& c : cases) {
        // Names the failing case in the output, for example "truefalse" for preview on and result
        // false.
        SCOPED_TRACE(testing::Message() << c.preview << c.result);
        HDRPostProcessingDockWidget* d = MakeDock();
        CPostProcessing preset;
        d->SetCurrentPostProcessing(&preset);
        m_env.preview = c.preview;
        // The environment is shared by all four cases, so its counter and list start empty in
        // each.
        m_env.previewToggles = 0;
        m_env.stencilEdits.clear();
        m_env.stencilEditResult = c.result;
        MP_UI_SetPPStencilCopyMode(1);
        d->m_pStencilActiveButton->setChecked(false);
        // Created after the button is reset, so only the signals caused by the click are counted.
        QSignalSpy recalculations(d, &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
        d->m_pStencilOpenButton->click();
        ASSERT_EQ(m_env.stencilEdits.size(), 1u);
        EXPECT_EQ(m_env.stencilEdits[0].first, 1);  // the mode is back when the window opens
        EXPECT_TRUE(m_env.stencilEdits[0].second);  // at preview size
        EXPECT_EQ(m_env.previewToggles, c.toggles);
        EXPECT_EQ(recalculations.count(), c.recalculations);
        EXPECT_TRUE(d->m_pStencilActiveButton->isChecked());
        EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
        // The preset dies at the end of each pass, so the dock must not stay bound to it.
        d->SetCurrentPostProcessing(nullptr);
    }
}
