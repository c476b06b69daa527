// Parameter editing: thresholds, inactive rows, opacity, playback, geometry
// clipboard.
#include <QApplication>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <vector>

#include "DockTestUtil.h"
#include "GUI_ComboBox.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessinglists.h"
#include "hdrslider.h"

namespace {

// One operator sits on the stack, and its three controls give the parameter numbers used by the
// tests: 0 the slider, 1 the blend combo with its opacity, 2 the geometry. Edits made through the
// page widgets of Set() must arrive in m_preset, where Param() reads them.
class EditTest : public DockTest {
protected:
    void SetUp() override
    {
        DockTest::SetUp();
        MakeDock();
        QDomDocument doc;
        const QString controls =
            "<slider visible=\"1\" version=\"0\" name=\"Stärke\" unit=\"%\" min=\"0\" max=\"100\" default=\"0.25\"/>"
            "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\" name=\"\"/>";
        ASSERT_TRUE(doc.setContent(
            FixtureCatalogue(FixtureOperator("MP_test_edit", "Bearbeiten", "enhance", "visible=\"1\" version=\"0\"",
                                             controls))));
        m_dock->AddToStackedWidgetFromDoc(doc);
        m_index = IndexOf("MP_test_edit");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // valid m_index.
        ASSERT_GE(m_index, 0);
        // The preset must be current before the operator is added, because addNewOperator appends
        // to the current preset and Param() reads entry 0 of this one.
        m_dock->SetCurrentPostProcessing(&m_preset);
        m_dock->addNewOperator(m_dock->m_aOperatorItems[m_index]);
        // Clears what the set-up may have left in the flag, so a set flag in a test comes from the
        // test's own edit.
        m_preset.m_bModified = false;
    }
    const HDRPostProcessingDockWidget::SParameterSet& Set() const { return m_dock->ParameterSet(m_index); }
    // Returns a reference into the preset, so a test can also write a stored value without the
    // widgets noticing. It needs an operator at position 0.
    SParameter& Param(int k) { return m_preset.m_vOperators[0].vParameters[k]; }

    CPostProcessing m_preset;
    int m_index = -1;
};

TEST_F(EditTest, SliderChangesBelowTheThresholdEmitWithoutTheFlag)
{
    QSignalSpy spy(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    HDRSlider* slider = Set().aSliders[0];
    const struct {
        float stored;  // value stored before the edit
        bool flag;
    } cases[] = {{0.25f + 0.0001f, false}, {0.9f, true}};
    for (const auto& c : cases) {
        // The stored value is changed without the widget, then the slider reports 0.25. A
        // difference of 0.0001 leaves the flag alone, 0.9 - 0.25 = 0.65 sets it, and in both cases
        // the signal goes out and the slider's value is stored.
        Param(0).pfValues[0] = c.stored;
        m_preset.m_bModified = false;
        spy.clear();
        slider->SetValueF(0.25f);
        emit slider->valueUpdated();
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(m_preset.m_bModified, c.flag) << c.stored;
        EXPECT_FLOAT_EQ(Param(0).pfValues[0], slider->GetValueF());
    }
}

TEST_F(EditTest, InactiveRowsStoreSilently)
{
    m_dock->m_pChosenFilterList->item(0)->setCheckState(Qt::Unchecked);
    // The spy is created and the flag cleared after the row is switched off, since that switch may
    // itself count as a change. What follows is then caused by the slider and the combo alone.
    QSignalSpy spy(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
    m_preset.m_bModified = false;
    HDRSlider* slider = Set().aSliders[0];
    slider->SetValueF(0.8f);
    emit slider->valueUpdated();
    Set().aBlendCombos[0]->setCurrentIndex(5);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(m_preset.m_bModified);
    EXPECT_FLOAT_EQ(Param(0).pfValues[0], slider->GetValueF());
    // Row 5 of the combo stores the mode value 3, so the row number and the stored value are not
    // the same thing.
    EXPECT_EQ(Param(1).pfValues[0], 3.0f);
}

TEST_F(EditTest, OpacityAndBlendModeChangesSetTheFlag)
{
    QDoubleSpinBox* spin = Set().aOpacitySpinBoxes[0];
    spin->setValue(99);
    EXPECT_TRUE(m_preset.m_bModified);
    // The blend parameter holds the mode in value 0 and the opacity in value 1. The opacity keeps
    // the spin box's own scale: 99 is stored as 99, not as 0.99.
    EXPECT_EQ(Param(1).pfValues[1], 99.0f);
    m_preset.m_bModified = false;
    Set().aBlendCombos[0]->setCurrentIndex(5);
    EXPECT_TRUE(m_preset.m_bModified);
    EXPECT_EQ(Param(1).pfValues[0], 3.0f);
    // While the engine calculates, the spin box is ignored.
    MP_UI_SetIsCalculatingMode(1);
    spin->setValue(50);
    // The calculating mode is engine state outside the dock. It has to be reset, or edits in later
    // tests of the same process would be ignored as well.
    MP_UI_SetIsCalculatingMode(0);
    EXPECT_EQ(Param(1).pfValues[1], 99.0f);
}

TEST_F(EditTest, PlaybackRunsUpDownAndBack)
{
    // The engine's timer runs from start-up on; it must not make every frame look slow.
    MP_UI_SetTime();
    HDRSlider* slider = Set().aSliders[0];
    ASSERT_NEAR(slider->GetValueF(), 0.25f, 1e-6);
    std::vector<float> seen;
    QObject::connect(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing, m_dock.get(),
                     [&] { seen.push_back(Param(0).pfValues[0]); });
    // The click returns when the playback is over, so the whole run can be checked below. From
    // 0.25 the value goes up to about 1, down to about 0 and back to 0.25.
    Set().aSliderButtons[0]->click();
    // The dereferenced iterators and back() below need at least one recorded value.
    ASSERT_FALSE(seen.empty());
    const auto maxIt = std::max_element(seen.begin(), seen.end());
    const auto minIt = std::min_element(seen.begin(), seen.end());
    // A run in steps need not hit the ends exactly, so up to 0.011 may be missing there. The start
    // value, by contrast, must come back to within 1e-6.
    EXPECT_NEAR(*maxIt, 1.0f, 0.011f);
    EXPECT_NEAR(*minIt, 0.0f, 0.011f);
    // Both distances count from the start of the run, so the smaller one for the maximum means
    // that the upper end was reached first.
    EXPECT_LT(maxIt - seen.begin(), minIt - seen.begin());
    EXPECT_NEAR(seen.back(), 0.25f, 1e-6);
    EXPECT_NEAR(slider->GetValueF(), 0.25f, 1e-6);
    EXPECT_EQ(MP_UI_GetAnimMode(), 0);
    EXPECT_TRUE(m_preset.m_bAssistantModified);
}

TEST_F(EditTest, EscapeStopsThePlaybackWhereItIs)
{
    MP_UI_SetTime();  // as after start-up
    HDRSlider* slider = Set().aSliders[0];
    int calls = 0;
    QObject::connect(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing, m_dock.get(), [&] {
        // The key press is posted, not sent, so it waits until the running playback lets Qt
        // deliver events. Qt owns and deletes a posted event, which is why it has to come from
        // new.
        if (++calls == 100)
            QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    Set().aSliderButtons[0]->click();
    // A few more updates may pass between the posting at call 100 and the delivery, hence the
    // limit of 110. A value above 0.3 shows that the slider was not put back to its start of 0.25.
    EXPECT_LT(calls, 110);
    EXPECT_GT(slider->GetValueF(), 0.3f);
    EXPECT_EQ(MP_UI_GetAnimMode(), 0);
}

TEST_F(EditTest, PasteIsDisabledUntilACopy)
{
    const auto& set = Set();
    for (const auto& s : m_dock->m_aParameterSets)
        for (QPushButton* b : s.aGeometryPaste) EXPECT_FALSE(b->isEnabled());
    set.aGeometries[0]->SetGeometry(1, 0.2f, 0.2f, 0.5f, 0.5f, 0, 1, 0.5f, 3);
    set.aGeometryCopy[0]->click();
    // Pages built after the copy offer the paste too.
    for (int i = 0; i < m_dock->m_vOperators.size(); ++i)
        for (QPushButton* b : m_dock->ParameterSet(i).aGeometryPaste) EXPECT_TRUE(b->isEnabled()) << i;
    EXPECT_EQ(m_dock->m_afGeometryClipboard[24], 1.0f);
    // Deleting after the copy clears the parameter but not the clipboard: value 24 goes from 1 to
    // 0 and returns to 1 with the paste, which therefore does not depend on the geometry still
    // being there.
    set.aGeometryDelete[0]->click();
    EXPECT_EQ(Param(2).pfValues[24], 0.0f);
    set.aGeometryPaste[0]->click();
    EXPECT_EQ(Param(2).pfValues[24], 1.0f);
    EXPECT_EQ(Param(2).pfValues[31], 0.5f);
}

}  // namespace

// The geometry editor runs in preview mode; the user's mode comes back after
// it, also when the program closed the editor (a new project).
TEST_F(EditTest, TheGeometryEditorGetsThePreviewModeAndGivesItBack)
{
    // Takes the place of the editor: it notes the preview state, the picker and the title it was
    // called with and returns at once with the chosen answer.
    struct SEditorEnvironment : TestEnvironment {
        bool answer = true;
        int calls = 0;
        bool previewDuringEdit = false;
        HDRPositionPicker* picker = nullptr;
        QString title;
        bool EditGeometry(HDRPositionPicker* p, const QString& t) override
        {
            ++calls;
            previewDuringEdit = preview;
            picker = p;
            title = t;
            return answer;
        }
    } env;
    // Set returns the environment used so far. It has to be put back before the local env goes out
    // of scope, or a pointer to a dead object would stay registered.
    IPostProcessingDockEnvironment* previous = PostProcessingDockEnvironment::Set(&env);
    m_dock->m_pChosenFilterList->setCurrentRow(0);
    for (bool answer : {true, false}) {
        env.answer = answer;
        env.preview = false;
        env.previewToggles = 0;
        Set().aGeometryEdit[0]->click();
        EXPECT_EQ(env.picker, Set().aGeometries[0]);
        EXPECT_TRUE(env.previewDuringEdit) << answer;
        EXPECT_FALSE(env.preview) << answer;
        // Two toggles are one on and one off. The count shows that the mode was really switched
        // and given back, and it must be the same for both answers of the editor.
        EXPECT_EQ(env.previewToggles, 2) << answer;
    }
    EXPECT_EQ(env.calls, 2);
    EXPECT_EQ(env.title, m_preset.m_vOperators[0].sName);
    PostProcessingDockEnvironment::Set(previous);
}

// The blend-mode browsing run against a counting recompute: every
// recompute paints the blend row into the result, so each variant can be
// traced to the row it was rendered with.
namespace {

// Ties a variant image to a combo row. Recompute writes the row number into the high byte of the
// 16-bit samples, and the 8-bit image given to the browser keeps that byte: row 5 becomes 5 << 8 =
// 1280 and arrives as 5.
struct SBrowseEnvironment : TestEnvironment {
    GUI::CComboBox* combo = nullptr;
    int recomputes = 0;
    // 4 x 2 pixels with three samples each make 24 values. The dock gets a pointer into this
    // vector and the next Recompute overwrites it, so a variant has to be copied before the row
    // changes.
    std::vector<unsigned short> result = std::vector<unsigned short>(4 * 2 * 3, 0);
    // What the browser was given, and its answer.
    int answer = -1;
    int browsed = 0;
    bool previewWhileBrowsing = false;
    int recomputesBeforeBrowsing = 0;
    std::vector<int> variantRows;
    QStringList names;
    void Recompute()
    {
        ++recomputes;
        // The cast keeps 16 bits, so rows can be told apart up to 255. Row 299 would read back as
        // 43, which does not matter where the test checks the number of variants and not their
        // rows.
        std::fill(result.begin(), result.end(), (unsigned short)(combo->currentIndex() << 8));
    }
    unsigned short* GetActualResultBuffer(int* width, int* height) override
    {
        *width = 4;
        *height = 2;
        return result.data();
    }
    int BrowseVariants(const std::vector<std::vector<unsigned char>>& images, int width, int height,
                       const QStringList& n) override
    {
        ++browsed;
        previewWhileBrowsing = preview;
        // Splits the count in two: recomputes up to here rendered the variants, later ones come
        // from applying the answer.
        recomputesBeforeBrowsing = recomputes;
        EXPECT_EQ(width, 4);
        EXPECT_EQ(height, 2);
        variantRows.clear();
        // -1 marks a variant without an image, so it cannot be mistaken for row 0.
        for (const auto& image : images) variantRows.push_back(image.empty() ? -1 : int(image[0]));
        names = n;
        return answer;
    }
};

}  // namespace

TEST_F(EditTest, TheBlendModeRunRendersEveryModeAndAppliesTheChoice)
{
    SBrowseEnvironment env;
    IPostProcessingDockEnvironment* previous = PostProcessingDockEnvironment::Set(&env);
    GUI::CComboBox* combo = Set().aBlendCombos[0];
    env.combo = combo;
    QObject::connect(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing, [&] { env.Recompute(); });
    m_dock->m_pChosenFilterList->setCurrentRow(0);
    const int startRow = 1;
    // The rows with a text: the variants, in order.
    std::vector<int> modeRows;
    for (int j = 0; j < combo->count(); ++j)
        if (!combo->itemText(j).isEmpty()) modeRows.push_back(j);
    // One case below picks modeRows[2], so a list that is too short has to end the test here.
    ASSERT_GT(modeRows.size(), 3u);
    // An answer of 0 or more is a place in the variant list, not a combo row; -1 means no choice
    // and -2 that the program closed the browser. With preview off, switching on and off again
    // makes 2 toggles; with preview on none is needed; after -2 it is switched on once and left
    // on.
    const struct {
        const char* what;
        bool previewAtStart;
        int answer;
        int expectedRow;  // -1: the last rendered row
        int expectedToggles;
        bool recomputedAfter;
    } cases[] = {
        {"no choice, preview off", false, -1, startRow, 2, true},
        {"no choice, preview on", true, -1, startRow, 0, true},
        {"third variant", true, 2, modeRows[2], 0, true},
        {"closed by the program", false, -2, -1, 1, false},
    };
    for (const auto& c : cases) {
        // The row is set before the counters are cleared, as the change of row may itself cause a
        // recompute.
        combo->setCurrentIndex(startRow);
        env.preview = c.previewAtStart;
        env.previewToggles = 0;
        env.answer = c.answer;
        env.recomputes = 0;
        env.browsed = 0;
        m_dock->layermodeTypBrowserButtonClicked();
        ASSERT_EQ(env.browsed, 1) << c.what;
        EXPECT_TRUE(env.previewWhileBrowsing) << c.what;
        EXPECT_EQ(env.preview, c.previewAtStart || c.answer == -2) << c.what;
        EXPECT_EQ(env.previewToggles, c.expectedToggles) << c.what;
        // Every variant was taken after its own row was applied.
        ASSERT_EQ(env.variantRows.size(), modeRows.size()) << c.what;
        for (size_t v = 0; v < modeRows.size(); ++v) {
            EXPECT_EQ(env.variantRows[v], modeRows[v]) << c.what << " variant " << v;
            EXPECT_EQ(env.names[int(v)], combo->itemText(modeRows[v])) << c.what;
        }
        // After -2 nothing is restored, so the combo stays on the row rendered last, which is the
        // last one with a text.
        EXPECT_EQ(combo->currentIndex(), c.expectedRow >= 0 ? c.expectedRow : modeRows.back()) << c.what;
        // The chosen (or restored) row is computed once more.
        if (c.recomputedAfter) {
            EXPECT_GT(env.recomputes, env.recomputesBeforeBrowsing) << c.what;
            EXPECT_EQ(int(env.result[0] >> 8), combo->currentIndex()) << c.what;
        } else {
            EXPECT_EQ(env.recomputes, env.recomputesBeforeBrowsing) << c.what;
        }
    }
    PostProcessingDockEnvironment::Set(previous);
}

// More variants than the browser's largest grid (300 tiles) are never
// rendered.
TEST_F(EditTest, TheBlendModeRunStopsRenderingAtThreeHundred)
{
    SBrowseEnvironment env;
    IPostProcessingDockEnvironment* previous = PostProcessingDockEnvironment::Set(&env);
    GUI::CComboBox* combo = Set().aBlendCombos[0];
    env.combo = combo;
    QObject::connect(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing, [&] { env.Recompute(); });
    m_dock->m_pChosenFilterList->setCurrentRow(0);
    // Signals are blocked while the combo is emptied and refilled, so these changes cause no
    // recompute and the count checked below starts at 0.
    combo->blockSignals(true);
    combo->clear();
    // 301 entries are one more than the limit, so exactly one of them, row 300, must be left out.
    for (int j = 0; j < 301; ++j) combo->addItem(QString("Modus %1").arg(j), 0);
    combo->setCurrentIndex(0);
    combo->blockSignals(false);
    // With -2 the dock restores no row, so the combo still shows where the rendering stopped.
    env.answer = -2;
    m_dock->layermodeTypBrowserButtonClicked();
    ASSERT_EQ(env.browsed, 1);
    EXPECT_EQ(env.variantRows.size(), 300u);
    EXPECT_EQ(env.names.size(), 300);
    EXPECT_EQ(env.names.last(), QString("Modus 299"));
    // Row 0 was on screen already; rows 1..299 were computed, row 300 never.
    EXPECT_EQ(env.recomputesBeforeBrowsing, 299);
    EXPECT_EQ(combo->currentIndex(), 299);
    PostProcessingDockEnvironment::Set(previous);
}
