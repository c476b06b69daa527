// The compare dock and the geometry painter in the main window: the compare
// dock follows every recalculation while shown, a filter's geometry edit
// button runs the painter on the real filter, and a new project closes the
// painter as the program's own close.
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "HDRStepFixture.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessinglists.h"
#include "hdrpresetgroupbox.h"
#include "hdrslider.h"

namespace {

// Counts the compare view's buffer requests, forwarding them to the window's.
struct SCountingSource : ICompareSource {
    ICompareSource* inner = nullptr;
    int requests = 0;
    unsigned short* MasterBuffer(int* w, int* h) override { return ++requests, inner->MasterBuffer(w, h); }
    unsigned short* HDRBuffer(int* w, int* h) override { return ++requests, inner->HDRBuffer(w, h); }
    unsigned short* PPBuffer(int* w, int* h) override { return ++requests, inner->PPBuffer(w, h); }
    bool IsExposureSeriesStep() const override { return inner->IsExposureSeriesStep(); }
    bool IsPostProcessingStep() const override { return inner->IsPostProcessingStep(); }
    bool GammaView() const override { return inner->GammaView(); }
};

class CompareGeometryTest : public HDRStepFixture {
protected:
    // The window in the post-processing step with a preset bound and the
    // filter "Helligkeit Kontrast Gamma" added; its parameter set's index.
    int AddBrightnessFilter(HDRMainWindow* w)
    {
        w->postProcessingAct->trigger();
        HDRPresetsDockWidget* presets = w->m_pPresetsDockWidget;
        if (presets->PresetCount() < 1) return -1;
        presets->LabelClicked(presets->GetPresetGroupBox(0));
        HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
        int index = -1;
        for (int i = 0; i < dock->m_vOperators.size(); ++i)
            if (dock->m_vOperators[i].sKernel == "MP_calcPixelBasicTools") index = i;
        if (index < 0) return -1;
        dock->addNewOperator(dock->m_aOperatorItems[index]);
        dock->m_pChosenFilterList->setCurrentRow(dock->m_pChosenFilterList->count() - 1);
        return index;
    }
    static std::vector<unsigned short> Result(HDRMainWindow* w, int* width, int* height)
    {
        const unsigned short* b = w->GetActualResultBuffer(width, height);
        if (!b) return {};
        return std::vector<unsigned short>(b, b + size_t(*width) * size_t(*height) * 3);
    }
};

}  // namespace

TEST_F(CompareGeometryTest, TheCompareDockFollowsRecalculationsOnlyWhileShown)
{
    auto w = Loaded(0);
    ASSERT_NE(w->Series(), nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    CCompareDockWidget* dock = w->m_pCompareDockWidget;
    EXPECT_EQ(dock->objectName(), "compare_window");
    SCountingSource counting;
    counting.inner = ICompareSource::Set(&counting);
    w->compareWindowAct->setEnabled(true);
    w->compareWindowAct->trigger();
    ASSERT_TRUE(dock->isVisible());
    counting.requests = 0;
    w->UpdateCompareWindow();
    EXPECT_GT(counting.requests, 0);
    EXPECT_TRUE(dock->m_pCompareLabel->IsCompareAvailable());
    // The HDR step: the title names it as far as the width allows.
    EXPECT_TRUE(dock->windowTitle().contains("Compare Window")) << dock->windowTitle().toStdString();
    EXPECT_NE(dock->windowTitle(), "HDR Compare Window Post Processing");
    // A recalculation of the post-processing refreshes the dock.
    ASSERT_GE(AddBrightnessFilter(w.get()), 0);
    counting.requests = 0;
    w->refreshClicked();
    EXPECT_GT(counting.requests, 0);
    // Closing the dock unchecks the action; a hidden dock costs nothing.
    dock->close();
    EXPECT_FALSE(w->compareWindowAct->isChecked());
    counting.requests = 0;
    w->refreshClicked();
    w->UpdateCompareWindow();
    EXPECT_EQ(counting.requests, 0);
    ICompareSource::Set(counting.inner);
}

TEST_F(CompareGeometryTest, ANewProjectRestoresTheCompareDefaults)
{
    auto w = Loaded(0);
    ASSERT_NE(w->Series(), nullptr);
    CCompareDockWidget* dock = w->m_pCompareDockWidget;
    dock->m_pFlipButton->setChecked(true);
    dock->m_pLuminanceButton->setChecked(true);
    dock->OnLuminanceMode();
    ASSERT_TRUE(dock->IsFlipped());
    AnswerBoxes("Nein");
    EXPECT_TRUE(w->newProject());
    EXPECT_FALSE(dock->IsFlipped());
    EXPECT_FALSE(dock->IsLuminanceOn());
    EXPECT_EQ(dock->LuminanceModeIndex(), 0);
    EXPECT_TRUE(dock->m_apOrientationButtons[0]->isChecked());
}

TEST_F(CompareGeometryTest, ThePainterEditsTheFilterOnlyInsideTheShape)
{
    auto w = Loaded(0);
    ASSERT_NE(w->Series(), nullptr);
    int width = 0, height = 0;
    // The optimisers measure the whole picture, so a brighter shape would
    // move their optima everywhere: they stay off here.
    w->m_pPostProcessingDockWidget->SetAllOptimizerButtonsInActive();
    const int index = AddBrightnessFilter(w.get());
    ASSERT_GE(index, 0);
    const std::vector<unsigned short> before = Result(w.get(), &width, &height);
    ASSERT_FALSE(before.empty());
    HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
    const auto& set = dock->ParameterSet(index);
    ASSERT_FALSE(set.aGeometries.isEmpty());
    HDRPositionPicker* picker = set.aGeometries[0];
    int reports = 0;
    QObject::connect(picker, &HDRPositionPicker::valueUpdated, [&] { ++reports; });

    bool ran = false;
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* painter = qobject_cast<CGeometryPainter*>(d);
        if (!painter) {
            d->reject();
            return;
        }
        ran = true;
        EXPECT_EQ(painter->m_pTitleLabel->text(), "Helligkeit Kontrast Gamma");
        painter->m_pAddPosButton->click();
        EXPECT_EQ(reports, 1);
        // A brighter filter, with the shape in place.
        set.aSliders[0]->SetValueF(1.0f);
        emit set.aSliders[0]->valueUpdated();
        // One move is one change: one write, one report.
        reports = 0;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), painter->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(painter, &enter);
        painter->OnMoveGeometry(9);
        EXPECT_EQ(reports, 1);
        painter->m_pFinishButton->click();
    });
    set.aGeometryEdit[0]->click();
    GUI::SetModalAnswer({});
    ASSERT_TRUE(ran);
    float v[8];
    picker->GetGeometry(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, 0);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_GT(v[6], 0.5f);

    const std::vector<unsigned short> after = Result(w.get(), &width, &height);
    ASSERT_EQ(after.size(), before.size());
    auto at = [&](const std::vector<unsigned short>& b, float fx, float fy) {
        const size_t i = (size_t(fy * float(height)) * size_t(width) + size_t(fx * float(width))) * 3;
        return int(b[i]) + int(b[i + 1]) + int(b[i + 2]);
    };
    // Inside the shape (centred a little right of the middle) the filter
    // brightens; far outside the result is as without the filter.
    EXPECT_GT(at(after, v[6], v[7]), at(before, v[6], v[7]));
    for (auto p : {std::pair{0.05f, 0.05f}, std::pair{0.95f, 0.95f}, std::pair{0.05f, 0.9f}})
        EXPECT_EQ(at(after, p.first, p.second), at(before, p.first, p.second)) << p.first << "," << p.second;
}

TEST_F(CompareGeometryTest, ANewProjectClosesThePainterWithoutWritingThePicker)
{
    auto w = Loaded(0);
    ASSERT_NE(w->Series(), nullptr);
    const int index = AddBrightnessFilter(w.get());
    ASSERT_GE(index, 0);
    const auto& set = w->m_pPostProcessingDockWidget->ParameterSet(index);
    HDRPositionPicker* picker = set.aGeometries[0];
    int reports = 0;
    QObject::connect(picker, &HDRPositionPicker::valueUpdated, [&] { ++reports; });
    COptions::getInstance()->m_bPreviewMode = false;
    bool previewWhileOpen = false;
    bool ran = false;
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* painter = qobject_cast<CGeometryPainter*>(d);
        if (!painter) {
            d->reject();
            return;
        }
        ran = true;
        previewWhileOpen = COptions::getInstance()->m_bPreviewMode;
        w->CloseToolWindows();
        EXPECT_FALSE(painter->isVisible());
    });
    set.aGeometryEdit[0]->click();
    GUI::SetModalAnswer({});
    ASSERT_TRUE(ran);
    EXPECT_TRUE(previewWhileOpen);
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode) << "the preview mode comes back";
    EXPECT_EQ(reports, 0);
}
