// The stencil painter, the sequence player and the texture selector as the
// main window holds them: their records travel with the project, a new
// project closes them as a controlled close and clears them, and the
// post-processing dock's texture buttons reach the selector.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include <vector>

#include "BracketFiles.h"
#include "EngineFixture.h"
#include "MainWindowTestUtil.h"
#include "core/MP_settings.h"
#include "hdrslider.h"
#include "options.h"
#include "ppdockenvironment.h"
#include "rawsettings.h"
#include "sequenceplayer.h"
#include "stencilpainter.h"
#include "textureselector.h"

namespace {

// Runs the tool-window tests on a main window, with the bracket loaded where a test asks for it,
// and hands modal dialogs to the running test. A test sets m_answer before it opens a dialog,
// because the answer is called inside the blocking modal call.
class MainWindowToolWindowsTest : public BracketWindowFixture {
protected:
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        // Message boxes are declined; tool windows get the test's answer.
        GUI::SetModalAnswer([this](QDialog* d) {
            // Returning here keeps message boxes away from m_answer. Other dialogs go on to
            // m_answer, and get no input from this hook while it is empty.
            if (qobject_cast<QMessageBox*>(d)) {
                d->reject();
                return;
            }
            if (m_answer) m_answer(d);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, and m_answer may still hold references to locals of the
        // finished test, so the hook goes before the base fixture takes anything down.
        GUI::SetModalAnswer({});
        BracketWindowFixture::TearDown();
    }
    // Joins the bracket's file paths with spaces into the one string that MakeWindow takes to
    // start with a loaded series.
    static QString Message() { return s_bracket.join(' '); }

    std::function<void(QDialog*)> m_answer;
};

}  // namespace

TEST_F(MainWindowToolWindowsTest, StencilsAndPlayParametersTravelWithTheProjectAndANewProjectClearsThem)
{
    const QString path = m_home.path() + "/tools.hdrQuorbel";
    SStencilData d;
    d.dstx = 0.3;
    d.dsty = 0.6;
    d.srcx = 0.7;
    d.srcy = 0.2;
    d.radius = 0.03f;
    d.findbestmatch = false;
    SPlayParam play;
    // The test sets only the mode; the direction that belongs to it, fDir of -1, is checked after
    // loading.
    play.SetPlayMode(SPlayParam::ePM_BACKWARD);
    play.fSpeed = 1.5f;
    play.fSequencePosRel = 0.25f;
    play.bImageBlend = false;
    {
        auto w = MakeWindow(Message());
        ASSERT_NE(w->Series(), nullptr);
        EXPECT_TRUE(w->sequencePlayerAct->isEnabled());
        w->m_pStencilPainter->SetStencilData(0, d);
        w->m_pSequencePlayer->SetPlayParam(play);
        // Saving has to come before newProject, which clears both records. After that the file is
        // what the second window must get the values from.
        ASSERT_TRUE(w->SaveProjectFromFilePath(path));
        ASSERT_TRUE(w->newProject());
        EXPECT_EQ(w->m_pStencilPainter->GetNumStencils(), 0u);
        EXPECT_TRUE(w->m_pSequencePlayer->GetPlayParam().IsDefault());
        EXPECT_FALSE(w->sequencePlayerAct->isEnabled());
    }
    auto w = MakeWindow();
    w->openProject(path);
    ASSERT_NE(w->Series(), nullptr);
    ASSERT_EQ(w->m_pStencilPainter->GetNumStencils(), 1u);
    const SStencilData back = w->m_pStencilPainter->GetStencilData(0);
    // These are exact comparisons, so the project file must keep the numbers without rounding
    // them.
    EXPECT_EQ(back.dstx, d.dstx);
    EXPECT_EQ(back.srcy, d.srcy);
    EXPECT_EQ(back.radius, d.radius);
    EXPECT_FALSE(back.findbestmatch);
    const SPlayParam p = w->m_pSequencePlayer->GetPlayParam();
    EXPECT_EQ(p.ePlayMode, SPlayParam::ePM_BACKWARD);
    EXPECT_EQ(p.fDir, -1.0f);
    EXPECT_EQ(p.fSpeed, 1.5f);
    EXPECT_EQ(p.fSequencePosRel, 0.25f);
    EXPECT_FALSE(p.bImageBlend);
}

TEST_F(MainWindowToolWindowsTest, ANewProjectClosesTheOpenWindowsAsAControlledClose)
{
    auto w = MakeWindow(Message());
    ASSERT_NE(w->Series(), nullptr);
    std::vector<uint16_t> picture = fixtures::texturedRGB(160, 128, 1);
    w->m_pStencilPainter->SetStencilData(0, SStencilData());
    int newProjects = 0;
    // Called while Show is still blocking: newProject has to close the same dialog whose modal
    // call it runs in.
    m_answer = [&](QDialog* d) {
        if (d == w->m_pStencilPainter || d == w->m_pSequencePlayer) {
            ++newProjects;
            EXPECT_TRUE(w->newProject());
            EXPECT_FALSE(d->isVisible());
        }
    };
    // The painter's Show reports the program's close as false: the dock then
    // computes nothing again.
    EXPECT_FALSE(w->m_pStencilPainter->Show(picture.data(), 160, 128));
    EXPECT_EQ(w->m_pStencilPainter->GetNumStencils(), 0u);

    auto w2 = MakeWindow(Message());
    ASSERT_NE(w2->Series(), nullptr);
    m_answer = [&](QDialog* d) {
        if (d == w2->m_pSequencePlayer) {
            ++newProjects;
            EXPECT_TRUE(w2->newProject());
        }
    };
    EXPECT_EQ(w2->m_pSequencePlayer->Show(), GUI::CDialog::eCONTROLLED_CLOSED);
    // One call from the painter and one from the player make 2. A window that did not open would
    // leave the count short.
    EXPECT_EQ(newProjects, 2);
}

TEST_F(MainWindowToolWindowsTest, TheDocksTextureButtonsPickThroughTheSelector)
{
    auto w = MakeWindow();
    HDRSlider slider(nullptr, QString(), "-", "+", QString(), 4, 10, false);
    slider.SetValueInt(6);
    QDialog* seen = nullptr;
    m_answer = [&](QDialog* d) {
        seen = d;
        // Escape leaves the selector without a pick, so ChooseTexture must hand back the slider's
        // present value, 6.
        QTest::keyClick(d, Qt::Key_Escape);
    };
    EXPECT_EQ(PostProcessingDockEnvironment::Get().ChooseTexture(&slider), 6);
    EXPECT_EQ(seen, w->m_pTextureSelector);
    EXPECT_EQ(seen->objectName(), "texture_selector_window");
}
