// The selective painter window in the running main window: opened from the
// post-processing dock on the full-size result, a stroke that changes the
// result only along its path and travels with the project, a new project
// closing the window from its selector page, and a mask file that cannot be
// read.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "GUI_PushButton.h"
#include "SePa_Document.h"
#include "SePa_MaskPanel.h"
#include "SePa_Owner.h"
#include "SePa_Painter.h"
#include "SePa_Panels.h"
#include "SePa_View.h"
#include "SePa_Window.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrpostprocessingdock.h"
#include "hdroptionswindow.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"

namespace {

class SelectivePainterInMainWindowTest : public BracketWindowFixture {
protected:
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        // The installation's factory preset: the loaded series gets a bound
        // post-processing result.
        QDir().mkpath(m_app.path() + "/settings");
        ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini",
                                m_app.path() + "/settings/pp_v3_000001_natuerlich.ini"));
        GUI::SetModalAnswer([this](QDialog* d) {
            if (auto* painter = qobject_cast<CSelectivePainter*>(d)) {
                QCoreApplication::processEvents();
                if (m_scenario) m_scenario(painter);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(d)) m_boxes << box->windowTitle() + ": " + box->text();
            d->reject();
        });
    }
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        SePa::SetImageFiles(SePa::SImageFiles{});
        COptions::getInstance()->m_bPreviewMode = true;
        CPostProcessing::DeleteBuffer();
        BracketWindowFixture::TearDown();
    }
    std::unique_ptr<HDRMainWindow> Loaded()
    {
        auto w = MakeWindow();
        w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(1);
        w->loadExposureLatitude(s_bracket, true);
        return w;
    }
    static QPushButton* OpenButton(HDRMainWindow* w)
    {
        return w->m_pPostProcessingDockWidget->m_pSelectivePainterOpenButton;
    }
    static std::vector<unsigned short> Result(HDRMainWindow* w, int* width, int* height)
    {
        const unsigned short* b = w->GetActualPPBuffer(width, height);
        if (!b) return {};
        return std::vector<unsigned short>(b, b + size_t(*width) * *height * 3);
    }
    // A stroke of the Add tool through picture pixels (y fixed).
    static void Stroke(CSelectivePainter* p, int x0, int x1, int y)
    {
        QTest::mouseClick(p->PaintControls()->Button(0), Qt::LeftButton);
        CSePa_Image* view = p->CentralControls()->View();
        const QRect r = view->iPaintingRect();
        const Helper::SImageMetric src = p->GetSourceImage();
        auto pos = [&](int x) {
            return QPoint(r.left() + int(double(x) * r.width() / src.m_Size.width() + 0.5),
                          r.top() + int(double(y) * r.height() / src.m_Size.height() + 0.5));
        };
        QTest::mouseMove(view, pos(x0));
        QTest::mousePress(view, Qt::LeftButton, {}, pos(x0));
        for (int x = x0; x <= x1; x += 4) QTest::mouseMove(view, pos(x));
        QTest::mouseRelease(view, Qt::LeftButton, {}, pos(x1));
    }

    QStringList m_boxes;
    std::function<void(CSelectivePainter*)> m_scenario;
};

TEST_F(SelectivePainterInMainWindowTest, AStrokeChangesTheFullSizeResultOnlyAlongItsPathAndTravelsWithTheProject)
{
    const QString path = m_home.path() + "/painted.hdrQuorbel";
    std::vector<unsigned short> unpainted, painted;
    int w0 = 0, h0 = 0, radius = 0;
    {
        auto w = Loaded();
        ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
        ASSERT_NE(OpenButton(w.get()), nullptr);
        // The optimisers measure the whole picture, so a stroke would move
        // their optima everywhere: they stay off here.
        w->m_pPostProcessingDockWidget->SetAllOptimizerButtonsInActive();
        bool opened = false;
        m_scenario = [&](CSelectivePainter* p) {
            opened = true;
            // The window works on the full-size result without local adjustments.
            EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
            // The mode is the dock's again (on from the start) while the
            // window runs; the picture it got was computed without.
            EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
            const Helper::SImageMetric src = p->GetSourceImage();
            ASSERT_TRUE(src.IsValid());
            w0 = src.m_Size.width();
            h0 = src.m_Size.height();
            EXPECT_EQ(w0, int(w->Series()->m_uiWidth));
            unpainted.assign(src.m_pBuffer, src.m_pBuffer + size_t(w0) * h0 * 3);
            Stroke(p, w0 / 4, w0 / 2, h0 / 2);
            // Each dab lies on the stroke (to the view's pixel, about two picture
            // pixels here) and reaches half the brush's diameter around it.
            const float perViewPixel = float(w0) / float(p->CentralControls()->View()->iPaintingRect().width());
            radius = p->PaintParam().GetBrushSize() / 2 + 2 + int(std::ceil(2.0f * perViewPixel));
            QTest::mouseClick(p->PageControls()->CloseButton(), Qt::LeftButton);
        };
        OpenButton(w.get())->click();
        ASSERT_TRUE(opened);
        // Back in preview mode with the local adjustments on.
        EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
        EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
        EXPECT_TRUE(w->m_pPostProcessingDockWidget->m_pSelectivePainterActiveButton->isChecked());
        // At full size the result differs from the unpainted one only along the stroke.
        w->TogglePreviewMode();
        int pw = 0, ph = 0;
        painted = Result(w.get(), &pw, &ph);
        ASSERT_EQ(pw, w0);
        ASSERT_EQ(ph, h0);
        int changed = 0, outside = 0;
        for (int y = 0; y < h0; ++y)
            for (int x = 0; x < w0; ++x) {
                const size_t i = (size_t(y) * w0 + x) * 3;
                if (painted[i] == unpainted[i] && painted[i + 1] == unpainted[i + 1] && painted[i + 2] == unpainted[i + 2])
                    continue;
                ++changed;
                const int dx = x < w0 / 4 ? w0 / 4 - x : (x > w0 / 2 ? x - w0 / 2 : 0), dy = y - h0 / 2;
                if (dx * dx + dy * dy > radius * radius) ++outside;
            }
        EXPECT_GT(changed, 10);
        EXPECT_EQ(outside, 0);
        ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    }
    auto w = MakeWindow();
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    if (COptions::getInstance()->m_bPreviewMode) w->TogglePreviewMode();
    int pw = 0, ph = 0;
    EXPECT_EQ(Result(w.get(), &pw, &ph), painted);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join('\n').toStdString();
}

TEST_F(SelectivePainterInMainWindowTest, ANewProjectClosesTheWindowFromItsSelectorPageThenClearsTheMasks)
{
    auto w = Loaded();
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    CSelectivePainter* painter = w->SelectivePainterWindow();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->objectName(), QStringLiteral("selective_painter_window"));
    bool closed = false;
    m_scenario = [&](CSelectivePainter* p) {
        Stroke(p, 20, 60, 40);
        p->CentralControls()->OnOpenSelector(801);
        ASSERT_FALSE(p->CentralControls()->IsImageActive());
        EXPECT_TRUE(w->newProject());
        closed = !p->isVisible();
    };
    EXPECT_FALSE(w->RunSelectivePainter());
    EXPECT_TRUE(closed);
    EXPECT_EQ(w->Series(), nullptr);
    EXPECT_FALSE(w->SelectivePainterDocument()->GetMaskContainer()->IsCreated());
}

TEST_F(SelectivePainterInMainWindowTest, AMaskFileThatCannotBeReadIsReportedAndChangesNothing)
{
    auto w = Loaded();
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    const QString bad = m_home.path() + "/not_a_picture.png";
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture in here");
    }
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return bad; });
    std::vector<unsigned short> before, after;
    m_scenario = [&](CSelectivePainter* p) {
        const TSePa_MaskBuffer& m = p->Masks()->AccessSelectedMask();
        before.assign(m.Data(), m.Data() + m.SampleCount());
        QTest::mouseClick(p->MaskControls()->EditButton(CSePa_MaskControls::eLoad), Qt::LeftButton);
        after.assign(m.Data(), m.Data() + m.SampleCount());
        p->OnClose();
    };
    EXPECT_TRUE(w->RunSelectivePainter());
    GUI::SetFileDialogAnswer({});
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(after, before);
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes.first().contains(bad)) << m_boxes.first().toStdString();
    EXPECT_TRUE(m_boxes.first().startsWith("Maske laden: ")) << m_boxes.first().toStdString();
}

}  // namespace
