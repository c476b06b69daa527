// The variant runs of the film type and optimiser type lists: what is
// rendered, the preview mode around the renders, and what a choice applies.
#include <QPushButton>

#include "DockTestUtil.h"
#include "GUI_ComboBox.h"
#include "QZ_Global.h"
#include "hdrdialogs.h"

namespace {

// Renders a 4 x 2 "picture" whose first value names the current row of the
// watched list, and answers the browser with a fixed choice.
class RunEnvironment : public TestEnvironment {
public:
    QComboBox* watched = nullptr;
    int recomputes = 0;
    int answer = -1;
    int browsed = 0;
    bool previewWhileBrowsing = false;
    std::vector<int> variantRows;
    QStringList names;
    std::vector<unsigned short> result = std::vector<unsigned short>(4 * 2 * 3, 0);
    void Recompute()
    {
        ++recomputes;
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
        GUI::SetModalAnswer(nullptr);
        DockTest::TearDown();
    }
    RunEnvironment m_run;
};

TEST_F(RunsTest, FilmTypeRunSkipsSeparatorsAndSelectsTheFilmsRow)
{
    GUI::CComboBox* combo = m_dock->m_pFilmTypeComboBox;
    combo->blockSignals(true);
    combo->clear();
    combo->addItem("kein Film", 0);
    combo->addItem("Film A", 1);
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
