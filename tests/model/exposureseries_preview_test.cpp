// The preview size of the series and its geometric edits on every exposure.
#include "ExposureTestUtil.h"

#include "exposureseries.h"

#include "blocks/MP_calc_zoom.h"
#include "core/MP_settings.h"

#include <memory>
#include <vector>

namespace {

// Checks preview sizing, rotation, mirroring and cropping on series made of computed gradients,
// where each pixel's value tells where it came from. Exposures get their dimensions first, then
// their buffers, then their pixels; makeSeries adds them and picks the master. Tests copy the
// pictures before an edit and look up the expected source pixel in that copy afterwards. Preview
// size, scale mode and view size are global settings, so each test sets the preview size it needs
// and the fixture resets the view.
CExposure* gradientExposure(unsigned w, unsigned h, unsigned seed)
{
    auto* e = new CExposure();
    e->m_uiWidth = w;
    e->m_uiHeight = h;
    float pw = 0, ph = 0, f = 0;
    MP_UI_calcPreviewResolution(&pw, &ph, &f, float(w), float(h), MP_UI_GetPreviewSize());
    e->m_uiWidthPrev = unsigned(pw);
    e->m_uiHeightPrev = unsigned(ph);
    // CreateBuffer takes no arguments, so both sizes must already be in the fields.
    EXPECT_TRUE(e->CreateBuffer());
    // A column adds 100 and a row 7. In a 60 x 40 picture no two pixels share a value in the same
    // channel, so a misplaced pixel shows. The largest case, 600 x 400 with seed 1, peaks at 59900
    // + 2793 + 2 + 1000 = 63695 and still fits 16 bits.
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            for (unsigned c = 0; c < 3; ++c)
                e->m_pusBuffer[(size_t(y) * w + x) * 3 + c] = (unsigned short)(x * 100 + y * 7 + c + seed * 1000);
    for (size_t i = 0; i < size_t(w) * h; ++i)
        e->m_psMWeight[i] = short(i % 300);
    // Gives 0.2, 0.4 and 0.6 for seeds 0 to 2, so no two exposures tie in brightness.
    e->m_fAvgLuminance = 0.2f * float(seed + 1);
    return e;
}

class SeriesPreviewTest : public ExposureTest {
protected:
    void TearDown() override
    {
        // The view size is static and would otherwise carry over into later tests.
        CExposureSeries::SetPreviewViewSize(0, 0);
        ExposureTest::TearDown();
    }
    std::unique_ptr<CExposureSeries> makeSeries(unsigned w, unsigned h, int count)
    {
        auto s = std::make_unique<CExposureSeries>();
        for (int i = 0; i < count; ++i)
            s->AddExposure(gradientExposure(w, h, unsigned(i)));
        s->UpdateMaster();
        return s;
    }
    // Returns a copy, which stays valid when an edit replaces the exposure's buffer.
    static std::vector<unsigned short> picture(const CExposure* e)
    {
        return {e->m_pusBuffer, e->m_pusBuffer + size_t(e->m_uiWidth) * e->m_uiHeight * 3};
    }
};

TEST_F(SeriesPreviewTest, PreviewBudgetFollowsTheViewWithinItsLimits)
{
    struct Case {
        int viewW, viewH, mode;
        float budget; // < 0: unchanged
    };
    const Case cases[] = {
        {150, 900, 1, -1.0f},   // a view of 150 pixels or less in one direction
        {900, 900, 0, -1.0f},   // scale mode off
        {200, 200, 1, 0.3f},    // tiny view: at least 0.3 megapixels
        {3000, 3000, 1, 2.5f},  // huge view: at most 2.5 megapixels
        {2010, 2010, 2, -2.0f}, // in between: computed from the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewW);
        // Set anew in each round, since the previous one may have changed it. 0.7 differs from
        // every expected budget, so an unwanted change or a missing one is noticed.
        MP_UI_SetPreviewSize(0.7f);
        MP_UI_SetPreviewScaleMode(c.mode);
        CExposureSeries s;
        s.m_uiWidth = 4000;
        s.m_uiHeight = 3000;
        CExposureSeries::SetPreviewViewSize(c.viewW, c.viewH);
        s.RecalcPreviewSeries();
        // -1 marks an unchanged budget and -2 a computed one. The computed value is about 0.748,
        // further from the initial 0.7 than the tolerance of 0.01.
        if (c.budget == -1.0f) {
            EXPECT_FLOAT_EQ(MP_UI_GetPreviewSize(), 0.7f);
        } else if (c.budget > 0.0f) {
            EXPECT_FLOAT_EQ(MP_UI_GetPreviewSize(), c.budget);
        } else {
            // Shrunk below 2000 x 2000 at 4:3: about 1999 x 1499, halved.
            EXPECT_NEAR(MP_UI_GetPreviewSize(), 999.0f * 749.0f / 1e6f, 0.01f);
        }
    }
}

TEST_F(SeriesPreviewTest, PreviewsAreRebuiltOnlyWhenTheirSizeChanges)
{
    MP_UI_SetPreviewSize(0.1f);
    auto s = makeSeries(600, 400, 2);
    s->RecalcPreview();
    // Six bytes per pixel are three 16-bit channels. The size comes from the series' preview
    // fields, so this has to follow RecalcPreview.
    s->m_pusBufferPrev = static_cast<unsigned short*>(std::malloc(size_t(s->m_uiWidthPrev) * s->m_uiHeightPrev * 6));
    unsigned short* before = s->m_vExposures[0]->m_pusBufferPrev;
    s->RecalcPreviewSeries();
    EXPECT_EQ(s->m_vExposures[0]->m_pusBufferPrev, before); // same size: nothing rebuilt

    const unsigned oldW = s->m_uiWidthPrev;
    MP_UI_SetPreviewSize(0.2f);
    s->RecalcPreviewSeries();
    CExposure* e = s->m_vExposures[0];
    EXPECT_GT(s->m_uiWidthPrev, oldW);
    EXPECT_EQ(e->m_uiWidthPrev, s->m_uiWidthPrev);
    EXPECT_EQ(e->m_uiHeightPrev, s->m_uiHeightPrev);
    // The preview shows the full picture reduced: its first pixel is near the
    // full picture's top-left corner, its last near the bottom-right one.
    ASSERT_NE(e->m_pusBufferPrev, nullptr);
    // 800 equals eight columns of the gradient, while the picture's first and last pixels lie
    // 59900 + 2793 = 62693 apart, so a wrong corner cannot pass.
    EXPECT_NEAR(e->m_pusBufferPrev[0], e->m_pusBuffer[0], 800);
    const size_t lastPrev = (size_t(e->m_uiWidthPrev) * e->m_uiHeightPrev - 1) * 3;
    const size_t lastFull = (size_t(e->m_uiWidth) * e->m_uiHeight - 1) * 3;
    EXPECT_NEAR(e->m_pusBufferPrev[lastPrev], e->m_pusBuffer[lastFull], 800);
}

TEST_F(SeriesPreviewTest, RotationsAndMirrorsTurnEveryExposure)
{
    MP_UI_SetPreviewSize(0.1f);
    auto s = makeSeries(60, 40, 3);
    std::vector<std::vector<unsigned short>> before;
    for (CExposure* e : s->m_vExposures)
        before.push_back(picture(e));
    const unsigned pw = s->m_uiWidthPrev, ph = s->m_uiHeightPrev;

    EXPECT_EQ(s->RotateRight(), 0);
    EXPECT_EQ(s->m_uiWidth, 40u);
    EXPECT_EQ(s->m_uiHeight, 60u);
    // The preview turns along with the picture: its new width is the old height.
    EXPECT_EQ(s->m_uiWidthPrev, ph);
    for (int i = 0; i < 3; ++i) {
        const CExposure* e = s->m_vExposures[i];
        EXPECT_EQ(e->m_uiWidth, 40u);
        // The old bottom-left pixel is the new top-left one.
        EXPECT_EQ(e->m_pusBuffer[0], before[size_t(i)][size_t(39) * 60 * 3]);
    }
    // Undoes the right turn, so the complete pictures can be compared with the copies and not just
    // a corner.
    EXPECT_EQ(s->RotateLeft(), 0);
    EXPECT_EQ(s->m_uiWidth, 60u);
    EXPECT_EQ(s->m_uiWidthPrev, pw);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(picture(s->m_vExposures[i]), before[size_t(i)]);

    s->Mirror();
    EXPECT_EQ(s->m_uiWidth, 60u);
    // Index 59 is the end of the first row: the old top-right pixel moves to the top left.
    EXPECT_EQ(s->m_vExposures[0]->m_pusBuffer[0], before[0][59 * 3]);
    // Restores the picture first, so that the flip is checked on its own.
    s->Mirror();
    s->Flip();
    // Row 39 is the last one, so the old bottom-left pixel is now at the top left.
    EXPECT_EQ(s->m_vExposures[1]->m_pusBuffer[0], before[1][size_t(39) * 60 * 3]);
    s->Flip();
    EXPECT_EQ(picture(s->m_vExposures[2]), before[2]);
}

TEST_F(SeriesPreviewTest, ResizeCropsEveryExposureAndTheSeriesBuffers)
{
    MP_UI_SetPreviewSize(0.1f);
    auto s = makeSeries(60, 40, 2);
    std::vector<unsigned short> first = picture(s->m_vExposures[0]);
    s->m_pusBuffer = static_cast<unsigned short*>(std::malloc(60 * 40 * 6));
    s->m_pusBufferPrev = static_cast<unsigned short*>(std::malloc(size_t(s->m_uiWidthPrev) * s->m_uiHeightPrev * 6));

    // The arguments are left, top, right and bottom, with the last two exclusive: 50 - 10 = 40
    // columns and 35 - 5 = 30 rows.
    EXPECT_EQ(s->Resize(10, 5, 50, 35, true), 0);
    EXPECT_EQ(s->m_uiWidth, 40u);
    EXPECT_EQ(s->m_uiHeight, 30u);
    EXPECT_NE(s->m_pusBuffer, nullptr);
    EXPECT_NE(s->m_pusBufferPrev, nullptr);
    EXPECT_GE(IExposure::RGBASize(), uint64_t(40) * 30 * 4);
    for (CExposure* e : s->m_vExposures) {
        EXPECT_EQ(e->m_uiWidth, 40u);
        EXPECT_EQ(e->m_uiHeight, 30u);
    }
    const CExposure* e = s->m_vExposures[0];
    // Spot checks every seventh row and ninth column. New pixel (0, 0) must be old pixel (10, 5),
    // found with the old row length of 60.
    for (unsigned y = 0; y < 30; y += 7)
        for (unsigned x = 0; x < 40; x += 9)
            EXPECT_EQ(e->m_pusBuffer[(size_t(y) * 40 + x) * 3], first[(size_t(y + 5) * 60 + x + 10) * 3]);

    // Outside the picture: nothing changes.
    s->Resize(0, 0, 41, 30, false);
    // The right edge of 41 was one column beyond the cropped width of 40.
    EXPECT_EQ(s->m_uiWidth, 40u);
    EXPECT_EQ(s->m_vExposures[1]->m_uiWidth, 40u);
}

} // namespace
