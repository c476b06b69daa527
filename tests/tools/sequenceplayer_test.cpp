// The sequence player on a generated series: its position metric, play,
// pause and scrubbing, reopening, and the one play-parameter record that the
// project file keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QZ_Global.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrslider.h"
#include "options.h"
#include "sequenceplayer.h"

namespace {

// A series of n flat exposures, each brighter than the one before.
std::unique_ptr<CExposureSeries> MakeSeries(int n, unsigned w = 64, unsigned h = 40)
{
    auto s = std::make_unique<CExposureSeries>();
    // The preview size equals the full size, so both buffers of an exposure have the same length
    // and can be filled in one loop.
    s->m_uiWidth = w;
    s->m_uiHeight = h;
    s->m_uiWidthPrev = w;
    s->m_uiHeightPrev = h;
    for (int i = 0; i < n; ++i) {
        auto* e = new CExposure();
        e->m_uiWidth = e->m_uiWidthPrev = w;
        e->m_uiHeight = e->m_uiHeightPrev = h;
        EXPECT_TRUE(e->CreateBuffer());
        // The brightness rises by 8000 per exposure, from 4000 to 36000 for five. It fits 16 bits
        // up to i = 7 with 60000; i = 8 would give 68000 and wrap to 2464, breaking the rising
        // order.
        const unsigned short v = (unsigned short)(4000 + 8000 * i);
        // There are three values per pixel, so the default size of 64 by 40 fills 7680 values in
        // each buffer.
        for (size_t k = 0; k < size_t(w) * h * 3; ++k) e->m_pusBuffer[k] = e->m_pusBufferPrev[k] = v;
        e->m_sFileName = QString("frame%1.tif").arg(i);
        s->m_vExposures.append(e);
    }
    // An empty series has no first exposure to serve as master, so this step is skipped for n = 0.
    if (n > 0) s->SetMaster(s->m_vExposures[0]);
    return s;
}

// Gives each test a fresh play-parameter record and a way to act on the open player. The player is
// built on m_Params and edits it in place, so the tests read the effect of a control directly from
// the record.
class SequencePlayerTest : public ::testing::Test {
protected:
    // The options are a singleton that outlives a single test, so the preview mode is set
    // explicitly before each one.
    void SetUp() override { COptions::getInstance()->m_bPreviewMode = false; }
    // Runs body while the player is shown; the player then closes.
    int ShowWith(CSequencePlayer& p, const std::function<void(CSequencePlayer&)>& body)
    {
        GUI::SetModalAnswer([&](QDialog*) {
            body(p);
            // The body may already have closed the window with a result of its own. Calling accept
            // then could replace that result, so it is limited to a player that is still visible.
            if (p.isVisible()) p.accept();
        });
        const int r = p.Show();
        // The handler holds references to body and p, which are valid only during this call.
        GUI::SetModalAnswer({});
        return r;
    }
    SPlayParam m_Params;
};

}  // namespace

// ---- the metric --------------------------------------------------------------------------------------------

TEST(SequenceMetric, PairAndFadeForAPosition)
{
    struct Case {
        int n;
        float pos;
        unsigned a, b;
        float blend;
    };
    // Three exposures have 255 * 3 - 254 = 511 steps, two have 256. At 0.5 of three the pair moves
    // on to 1 and 2 with blend 0, while at 1.0 it stays there with blend 1, since no further
    // exposure exists. A position that is not a number falls back to the start.
    const Case cases[] = {{3, 0.0f, 0, 1, 0.0f},   {3, 0.25f, 0, 1, 0.49609375f}, {3, 0.5f, 1, 2, 0.0f},
                          {3, 1.0f, 1, 2, 1.0f},   {2, 0.5f, 0, 1, 0.5f},         {2, 0.999f, 0, 1, 1.0f},
                          {3, std::nanf(""), 0, 1, 0.0f}};
    for (const Case& c : cases) {
        SSequenceMetric m;
        m.Init(c.n);
        EXPECT_EQ(m.uiSteps, 255u * unsigned(c.n) - 254u);
        m.Update(c.pos);
        EXPECT_EQ(m.uiImageIdx1, c.a) << c.n << " " << c.pos;
        EXPECT_EQ(m.uiImageIdx2, c.b) << c.n << " " << c.pos;
        EXPECT_FLOAT_EQ(m.fBlend, c.blend) << c.n << " " << c.pos;
        EXPECT_TRUE(m.IsValid());
    }
    // A single exposure has no partner to fade to, so the metric is invalid. Its speed factor of 0
    // keeps the position from moving.
    SSequenceMetric one;
    one.Init(1);
    one.Update(0.5f);
    EXPECT_FALSE(one.IsValid());
    EXPECT_EQ(one.fSpeedFactor, 0.0f);
}

// ---- the window --------------------------------------------------------------------------------------------

TEST_F(SequencePlayerTest, PlaysPausesWithoutAJumpAndScrubs)
{
    // The series is declared before the player and so is destroyed after it; the source lambda
    // hands out its raw pointer.
    auto series = MakeSeries(5);
    CSequencePlayer p(nullptr, m_Params);
    p.SetSeriesSource([&] { return series.get(); });
    ASSERT_TRUE(p.IsEnabled());
    ShowWith(p, [&](CSequencePlayer& w) {
        // Opening fitted the speed to five exposures and drew the film strip.
        EXPECT_FLOAT_EQ(m_Params.fSpeedMin, 0.4f);
        EXPECT_FLOAT_EQ(m_Params.fSpeed, 2.0f);
        EXPECT_FALSE(w.m_pTimelineLabel->pixmap().isNull());
        EXPECT_FALSE(w.m_pImageLabel->pixmap().isNull());
        EXPECT_FALSE(w.IsPlaying());
        w.m_pPlayButton->click();
        ASSERT_TRUE(w.IsPlaying());
        // The wait runs the event loop, which lets the player's timer advance the position.
        QTest::qWait(120);
        QApplication::processEvents();
        const float played = m_Params.fSequencePosRel;
        EXPECT_GT(played, 0.0f);
        w.m_pPlayButton->click();  // pause
        const float paused = m_Params.fSequencePosRel;
        QTest::qWait(80);
        QApplication::processEvents();
        // The comparison is exact because a paused player must not touch the position at all, not
        // even by rounding.
        EXPECT_EQ(m_Params.fSequencePosRel, paused);
        // Resuming starts from the paused position: the first step covers
        // the time since the resume (a tick, or longer on a busy machine),
        // never the pause before it.
        QElapsedTimer sinceResume;
        sinceResume.start();
        w.m_pPlayButton->click();
        // The timer slot is called directly, so the first step after the resume happens at once
        // and the elapsed time read next covers it.
        w.OnTimer();
        const float resumedMs = float(sinceResume.nsecsElapsed()) / 1.0e6f;
        EXPECT_GE(m_Params.fSequencePosRel, paused);
        // At speed 2 with five exposures the position moves by 2 * 0.001 / 5 = 0.0004 per
        // millisecond. The limit for a short step is 21 ms, or 0.0084, whereas the 80 ms pause
        // alone would add 0.032 and fail the check.
        EXPECT_LT(m_Params.fSequencePosRel - paused, 2.0f * 0.001f / 5.0f * (std::max(resumedMs, 20.0f) + 1.0f));
        w.m_pPlayButton->click();

        // Scrubbing: a press on the strip sets the position; left of it is 0.
        CSequenceTimelineLabel* t = w.m_pTimelineLabel;
        const QPointF mid(t->width() / 2.0, t->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, mid, t->mapToGlobal(mid), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(t, &press);
        EXPECT_NEAR(m_Params.fSequencePosRel, 0.5f, 0.02f);
        const QPointF left(-50, mid.y());
        // A move event names no button of its own; the left button appears among those held down,
        // which marks it as part of the drag.
        QMouseEvent move(QEvent::MouseMove, left, t->mapToGlobal(left), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t, &move);
        // The pointer is 50 pixels left of the label, and the position is held at 0 instead of
        // turning negative.
        EXPECT_EQ(m_Params.fSequencePosRel, 0.0f);
        // While dragging, playing does not move the position.
        w.m_pPlayButton->click();
        w.OnTimer();
        EXPECT_EQ(m_Params.fSequencePosRel, 0.0f);
        QMouseEvent release(QEvent::MouseButtonRelease, left, t->mapToGlobal(left), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // The release ends the drag, which otherwise would keep holding the position against the
        // playback.
        QApplication::sendEvent(t, &release);
        // The last pixel column of the strip starts no drag.
        const QRectF strip = t->fSafeContentsRect();
        // Columns count from the left edge, so a strip at x = 0 with a width of 100 has its last
        // column at 99.
        const QPointF edge(qRound(strip.x()) + qRound(strip.width()) - 1, mid.y());
        EXPECT_FALSE(t->IsHitting(edge.toPoint()));
        // The position is written straight into the record while playing is still on, so the
        // reopening below has both a position to keep and a playback to stop.
        m_Params.fSequencePosRel = 0.3f;
    });
    // Reopening keeps the position and stops playing.
    ShowWith(p, [&](CSequencePlayer& w) {
        EXPECT_FALSE(w.IsPlaying());
        EXPECT_FLOAT_EQ(m_Params.fSequencePosRel, 0.3f);
    });
}

TEST_F(SequencePlayerTest, BothViewsDrawTheirPictureIntoTheirRectangle)
{
    auto series = MakeSeries(3);
    CSequencePlayer p(nullptr, m_Params);
    p.SetSeriesSource([&] { return series.get(); });
    ShowWith(p, [&](CSequencePlayer& w) {
        const struct {
            const char* name;
            GUI::CBaseLabel* label;
            QRectF target;
        } views[] = {{"image", w.m_pImageLabel, w.m_pImageLabel->ImageRect()},
                     {"strip", w.m_pTimelineLabel, w.m_pTimelineLabel->fSafeContentsRect()}};
        for (const auto& v : views) {
            ASSERT_FALSE(v.label->pixmap().isNull()) << v.name;
            // The sample point needs a target of some size; in a rectangle a few pixels wide it
            // could land on the border.
            ASSERT_GT(v.target.width(), 4.0) << v.name;
            ASSERT_GT(v.target.height(), 4.0) << v.name;
            const QImage shown = v.label->grab().toImage();
            const QImage picture = v.label->pixmap().toImage();
            // A point inside the target shows the picture's pixel at the same
            // place, scaled to the target.
            const double fx = 0.6, fy = 0.5;
            // The same fractions pick the point in the target and in the picture. For a picture
            // 100 pixels wide the column is 60, whatever width the target has. The tolerance of 8
            // per channel leaves room for scaling.
            const QPoint at(qRound(v.target.x() + fx * v.target.width()), qRound(v.target.y() + fy * v.target.height()));
            const QColor want = picture.pixelColor(int(fx * picture.width()), int(fy * picture.height()));
            const QColor got = shown.pixelColor(at);
            EXPECT_NEAR(got.red(), want.red(), 8) << v.name;
            EXPECT_NEAR(got.green(), want.green(), 8) << v.name;
            EXPECT_NEAR(got.blue(), want.blue(), 8) << v.name;
        }
    });
}

TEST_F(SequencePlayerTest, ControlsEditTheOneRecordAndDefaultsRestoreIt)
{
    auto series = MakeSeries(3);
    CSequencePlayer p(nullptr, m_Params);
    p.SetSeriesSource([&] { return series.get(); });
    ShowWith(p, [&](CSequencePlayer& w) {
        EXPECT_FALSE(w.m_pDefaultButton->isEnabled());
        // Mode button 1 stands for playing forward, and any departure from the defaults must
        // switch the default button on.
        w.m_apModeButtons[1]->click();
        EXPECT_EQ(m_Params.ePlayMode, SPlayParam::ePM_FORWARD);
        EXPECT_EQ(m_Params.fDir, 1.0f);
        EXPECT_TRUE(w.m_pDefaultButton->isEnabled());
        w.OnModeChanged(7);  // no mode of that index: only a refresh
        EXPECT_EQ(m_Params.ePlayMode, SPlayParam::ePM_FORWARD);
        w.m_pImageBlendButton->click();
        EXPECT_FALSE(m_Params.bImageBlend);
        // The slider runs up to 1, which stands for the highest speed. Setting the value and
        // calling the slot by hand replaces a drag by the user.
        w.m_pSpeedSlider->SetValueFloat(1.0f);
        w.OnSpeedUpdated();
        EXPECT_EQ(m_Params.fSpeed, m_Params.fSpeedMax);
        w.m_pDefaultButton->click();
        EXPECT_TRUE(m_Params.IsDefault());
        EXPECT_FALSE(w.m_pDefaultButton->isEnabled());
        // Restoring the record is not enough: the buttons must show it again too, with blending on
        // and the first mode chosen.
        EXPECT_TRUE(w.m_pImageBlendButton->isChecked());
        EXPECT_TRUE(w.m_apModeButtons[0]->isChecked());
    });
    // A new project resets the record.
    m_Params.fSequencePosRel = 0.7f;
    // Clear is called with the window closed, so the reset must work on the record without the
    // player being shown.
    p.Clear();
    EXPECT_EQ(m_Params.fSequencePosRel, 0.0f);
    EXPECT_EQ(m_Params.fSpeedMax, 500.0f);
}

TEST_F(SequencePlayerTest, OneExposureOrAControlledCloseOpensNothingNew)
{
    auto series = MakeSeries(1);
    CSequencePlayer p(nullptr, m_Params);
    p.SetSeriesSource([&] { return series.get(); });
    EXPECT_FALSE(p.IsEnabled());
    ShowWith(p, [&](CSequencePlayer& w) {
        EXPECT_FALSE(w.Metric().IsValid());
        // The window can still be opened with one exposure, so play and a timer step must cope
        // with an invalid metric and leave the position at 0.
        w.m_pPlayButton->click();
        w.OnTimer();
        EXPECT_EQ(m_Params.fSequencePosRel, 0.0f);
    });
    // An empty source must count as having no series, rather than being called.
    p.SetSeriesSource({});
    EXPECT_FALSE(p.IsEnabled());
    auto two = MakeSeries(2);
    p.SetSeriesSource([&] { return two.get(); });
    // The body closes the player itself, so ShowWith skips accept and the controlled result
    // reaches the caller.
    EXPECT_EQ(ShowWith(p, [](CSequencePlayer& w) { w.CloseControlled(); }), GUI::CDialog::eCONTROLLED_CLOSED);
    // A timer still running after the close would go on advancing the position behind a hidden
    // window.
    EXPECT_FALSE(p.m_pTimer->isActive());
}
