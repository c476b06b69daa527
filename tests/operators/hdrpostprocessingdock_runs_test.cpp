// The variant runs of the film type and optimiser type lists: what is
// rendered, the preview mode around the renders, and what a choice applies.
#include <QPushButton>

#include "DockTestUtil.h"
#include "GUI_ComboBox.h"
#include "QZ_Global.h"
#include "hdrdialogs.h"
#include "hdroperatordock.h"

namespace {

// Renders a 4 x 2 "picture" whose first value names the current row of the
// watched list, and answers the browser with a fixed choice.
class RunEnvironment : public TestEnvironment {
public:
    QComboBox* watched = nullptr;
    int recomputes = 0;
    // What the browser returns: the number of the chosen picture, -1 for no choice, -2 for a
    // window closed by the program.
    int answer = -1;
    int browsed = 0;
    bool previewWhileBrowsing = false;
    std::vector<int> variantRows;
    QStringList names;
    // Four by two pixels with three values each make 24. The size stays fixed, so the pointer
    // handed out by GetActualResultBuffer stays valid from one render to the next.
    std::vector<unsigned short> result = std::vector<unsigned short>(4 * 2 * 3, 0);
    void Recompute()
    {
        ++recomputes;
        // The row goes into the high byte because the browser's pictures have 8 bits per value and
        // keep that byte: row 5 is stored as 5 << 8 = 1280 and comes back as 5 in BrowseVariants.
        result[0] = (unsigned short)((watched ? watched->currentIndex() : 0) << 8);
    }
    unsigned short* GetActualResultBuffer(int* width, int* height) override
    {
        *width = 4;
        *height = 2;
        return result.data();
    }
    int BrowseVariants(const std::vector<std::vector<unsigned char>>& images, int, int, const QStringList& n) override
    {
        ++browsed;
        previewWhileBrowsing = preview;
        variantRows.clear();
        for (const auto& image : images) variantRows.push_back(image.empty() ? -1 : int(image[0]));
        names = n;
        return answer;
    }
};

class RunsTest : public DockTest {
protected:
    // The environment is set before MakeDock() so that the dock comes up with it. The connection
    // is made afterwards, so recalculations asked for during construction are not counted.
    void SetUp() override
    {
        DockTest::SetUp();
        PostProcessingDockEnvironment::Set(&m_run);
        MakeDock();
        QObject::connect(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing,
                         [this] { m_run.Recompute(); });
    }
    void TearDown() override
    {
        // The modal answers capture variables of the test body by reference, so the callback must
        // not stay installed once the body has ended.
        GUI::SetModalAnswer(nullptr);
        DockTest::TearDown();
    }
    RunEnvironment m_run;
};

TEST_F(RunsTest, FilmTypeRunSkipsSeparatorsAndSelectsTheFilmsRow)
{
    GUI::CComboBox* combo = m_dock->m_pFilmTypeComboBox;
    // Signals are blocked while the list is rebuilt, as changes of the current row would otherwise
    // reach the dock's handlers.
    combo->blockSignals(true);
    combo->clear();
    combo->addItem("kein Film", 0);
    combo->addItem("Film A", 1);
    // The separators take up rows 2 and 4, which leaves the films in rows 1, 3 and 5 behind "kein
    // Film" in row 0. Picture numbers and row numbers therefore part: picture 2 is row 3, picture
    // 3 is row 5.
    combo->insertSeparator(2);
    combo->addItem("Film B", 2);
    combo->insertSeparator(4);
    combo->addItem("Film C", 3);
    combo->setCurrentIndex(1);
    combo->blockSignals(false);
    m_run.watched = combo;
    const struct {
        const char* what;
        bool previewAtStart;
        int answer;
        int expectedRow;
        int toggles;
    } cases[] = {
        {"third picture: the third film's row", true, 2, 3, 0},
        {"fourth picture, preview off at the start", false, 3, 5, 2},
        {"no choice: the start row", true, -1, 1, 0},
    };
    for (const auto& c : cases) {
        combo->blockSignals(true);
        combo->setCurrentIndex(1);
        combo->blockSignals(false);
        m_run.preview = c.previewAtStart;
        m_run.previewToggles = 0;
        m_run.answer = c.answer;
        m_run.recomputes = 0;
        m_dock->filmTypeTypBrowserButtonClicked();
        EXPECT_EQ(m_run.variantRows, (std::vector<int>{0, 1, 3, 5})) << c.what;
        EXPECT_EQ(m_run.names, (QStringList{"kein Film", "Film A", "Film B", "Film C"})) << c.what;
        // The browser opens with preview on even when the run began with it off. That case costs
        // two toggles, one to switch it on and one to go back.
        EXPECT_TRUE(m_run.previewWhileBrowsing) << c.what;
        EXPECT_EQ(combo->currentIndex(), c.expectedRow) << c.what;
        EXPECT_EQ(m_dock->FilmTyp(), combo->currentData().toInt()) << c.what;
        EXPECT_EQ(m_run.preview, c.previewAtStart) << c.what;
        EXPECT_EQ(m_run.previewToggles, c.toggles) << c.what;
        // Four renders, and the final value recomputed unless the toggle back
        // recomputes it.
        EXPECT_EQ(m_run.recomputes, c.toggles ? 4 : 5) << c.what;
    }
}

TEST_F(RunsTest, ClosedByTheProgramKeepsTheLastRenderedValue)
{
    m_run.watched = m_dock->m_pOptimizerTypeComboBox;
    // Unlike -1, which restores the start row, -2 leaves things as the last render had them: with
    // eight types that is row 7.
    m_run.answer = -2;
    m_run.preview = false;
    m_dock->optimizeTypBrowserButtonClicked();
    EXPECT_EQ(m_run.variantRows.size(), 8u);
    EXPECT_EQ(m_dock->m_pOptimizerTypeComboBox->currentIndex(), 7);
    EXPECT_TRUE(m_run.preview);  // left as the run set it
}

TEST_F(RunsTest, OptimiserTypeRunAsksOnceAndSwitchesOnOnlyWhatIsOff)
{
    m_run.watched = m_dock->m_pOptimizerTypeComboBox;
    QPushButton* gamma = m_dock->m_apOptimizerButtons[eOptimizerTonwert];
    QPushButton* contrast = m_dock->m_apOptimizerButtons[eOptimizerKlarheit];
    const struct {
        const char* what;
        bool gammaOn, contrastOn;
        bool yes;
        int questions;
        bool browsed;
    } cases[] = {
        {"both on: no question", true, true, true, 0, true},
        {"contrast off, yes", true, false, true, 1, true},
        {"gamma off, no", false, true, false, 1, false},
    };
    for (const auto& c : cases) {
        gamma->setChecked(c.gammaOn);
        contrast->setChecked(c.contrastOn);
        // Set after the buttons are switched, so that nothing setChecked() triggers can change it
        // before the run.
        m_dock->m_afOptimizerOffset[eOptimizerTonwert] = 0.2f;  // a manual offset
        int questions = 0;
        GUI::SetModalAnswer([&](QDialog* d) {
            auto* box = qobject_cast<HDRMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            ++questions;
            EXPECT_EQ(box->windowTitle(), "Optimierungen einschalten?");
            (c.yes ? box->YesButton() : box->NoButton())->click();
        });
        m_run.browsed = 0;
        m_run.answer = 4;
        m_run.preview = true;
        // Starting from row 0 makes the outcome visible: row 4 shows that the choice was applied,
        // row 0 that a refusal left the list alone.
        m_dock->m_pOptimizerTypeComboBox->setCurrentIndex(0);
        m_dock->optimizeTypBrowserButtonClicked();
        EXPECT_EQ(questions, c.questions) << c.what;
        EXPECT_EQ(m_run.browsed, c.browsed ? 1 : 0) << c.what;
        EXPECT_EQ(gamma->isChecked(), c.gammaOn || c.yes) << c.what;
        EXPECT_EQ(contrast->isChecked(), c.contrastOn || c.yes) << c.what;
        // Gamma was on: its manual offset stays.
        if (c.gammaOn) EXPECT_FLOAT_EQ(m_dock->OptimizerOffset(eOptimizerTonwert), 0.2f) << c.what;
        EXPECT_EQ(m_dock->m_pOptimizerTypeComboBox->currentIndex(), c.browsed ? 4 : 0) << c.what;
    }
}

}  // namespace

namespace {

// The algorithm run steps the operator dock through its operators and
// selects the chosen one in both docks; the fusion-metric run steps the
// area's metric list.
class AlgorithmRunsTest : public RunsTest {
protected:
    void SetUp() override
    {
        // The operator dock exists before the post-processing dock is made and goes after the base
        // teardown, since the algorithm run steps it.
        m_op.reset(new HDROperatorDockWidget("HDR Algorithmen", nullptr));
        RunsTest::SetUp();
    }
    void TearDown() override
    {
        RunsTest::TearDown();
        m_op.reset();
    }
    std::unique_ptr<HDROperatorDockWidget> m_op;
};

TEST_F(AlgorithmRunsTest, AlgorithmAndMetricRunsApplyTheChoiceInBothDocks)
{
    const int n = m_op->GetHDRAlgorithmAmount();
    ASSERT_GT(n, 3);
    m_op->SetOperatorByIndex(1);
    m_run.watched = m_dock->m_pHDRAlgorithmCombo;
    // The area's list follows the operator dock while the run steps it.
    QObject::connect(m_dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing, [&] {
        // Qt calls slots in the order of connection, so this one runs after the fixture's
        // Recompute() and replaces its value: operator 2 is stored as 512 and read back as 2.
        m_run.result[0] = (unsigned short)(m_op->GetCurrentHDRAlgorithmIndex() << 8);
    });
    const struct {
        int answer;
        int expected;
    } cases[] = {{3, 3}, {-1, 1}};
    for (const auto& c : cases) {
        m_op->SetOperatorByIndex(1);
        m_run.answer = c.answer;
        m_dock->HDRAlgorithmBrowserButtonClicked();
        ASSERT_EQ(int(m_run.variantRows.size()), n);
        for (int k = 0; k < n; ++k) EXPECT_EQ(m_run.variantRows[size_t(k)], k);
        EXPECT_EQ(m_run.names[2], m_op->GetOperatorName(2));
        EXPECT_EQ(m_op->GetCurrentHDRAlgorithmIndex(), c.expected) << c.answer;
        EXPECT_EQ(m_dock->m_pHDRAlgorithmCombo->currentIndex(), c.expected) << c.answer;
    }

    GUI::CComboBox* metric = m_dock->m_pFusionMetricCombo;
    ASSERT_GT(metric->count(), 1);
    m_run.watched = metric;
    m_run.answer = metric->count() - 1;
    m_dock->HDRFusionMetricBrowserButtonClicked();
    // Here the number of pictures is compared and not their content, as the slot connected above
    // still writes the operator index into them.
    EXPECT_EQ(int(m_run.variantRows.size()), metric->count());
    EXPECT_EQ(metric->currentIndex(), metric->count() - 1);
    EXPECT_EQ(m_op->m_pFusionMetricComboBox->currentIndex(), metric->count() - 1);
}

}  // namespace
