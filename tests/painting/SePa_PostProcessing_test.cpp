#include <gtest/gtest.h>

#include "SePaFixture.h"
#include "SePa_PostProcessing.h"
#include "core/MP_math.h"
#include "postprocessing.h"

namespace {

struct HdrWindow : IPostProcessingMainWindowService {
    unsigned short* hdr = nullptr;
    int w = 0, h = 0;
    unsigned short* GetActualHDRBuffer(int* width, int* height) override
    {
        *width = w;
        *height = h;
        return hdr;
    }
};

// Enables the standard sub-type that blends the HDR picture in while it
// lives (the only standard effects that read the HDR picture are not in the
// enabled set).
struct OriginalBlendEnabled {
    OriginalBlendEnabled()
    {
        CSePa_MaskDescription::sInitEnable();
        CSePa_MaskDescription::sm_vSubTypeStandard.prepend(CSePa_MaskDescription::OriginalBlend);
        CSePa_MaskDescription::sm_bEnableInitialised = false;
        CSePa_MaskDescription::sInitEnable();
    }
    ~OriginalBlendEnabled()
    {
        CSePa_MaskDescription::sm_vSubTypeStandard.removeAll(CSePa_MaskDescription::OriginalBlend);
        CSePa_MaskDescription::sm_bEnableInitialised = false;
        CSePa_MaskDescription::sInitEnable();
    }
};

// The pass of a layer applies the painted masks to the whole picture in
// place, with the HDR picture only when it has the picture's size.
TEST(SePaPostProcessing, TheLayerPassAppliesThePaintedMasks)
{
    MP_InitLookupTables();
    OriginalBlendEnabled blend;
    PaintDoc d(40, 30);
    ASSERT_TRUE(d.doc.Open());
    // Blend in the HDR picture (standard mask 0), then brighten (standard
    // mask 2), both fully over the left half.
    for (unsigned index : {0u, 2u}) {
        TSePa_MaskBuffer& m = d.masks().AccessMask(PaintDoc::Std(index));
        ASSERT_TRUE(m.HasStorage()) << index;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x) m.Data()[y * 40 + x] = 65535;
        m.Param()->bOccupied = true;
        d.masks().GetParam(PaintDoc::Std(index))->bActive = true;
    }
    d.doc.Close();  // prepares the block for the pass

    CSePa_PostProcessingPaint paint(&d.doc);
    HdrWindow window;
    IPostProcessingPaintService* oldPaint = PostProcessingServices::SetPaint(&paint);
    IPostProcessingMainWindowService* oldWindow = PostProcessingServices::SetMainWindow(&window);
    struct Case {
        int hdrW, hdrH;
        bool hdrUsed;
    };
    const size_t top = (size_t(2) * 40 + 5) * 3, bottom = (size_t(25) * 40 + 5) * 3, right = (size_t(10) * 40 + 30) * 3;
    ASSERT_NE(d.source[top], d.source[bottom]);
    std::vector<unsigned short> brightenedAlone;
    for (const Case& c : {Case{40, 30, true}, Case{10, 10, false}, Case{0, 0, false}}) {
        std::vector<unsigned short> hdr(size_t(std::max(c.hdrW * c.hdrH, 1)) * 3, 20000);
        window.hdr = c.hdrW ? hdr.data() : nullptr;
        window.w = c.hdrW;
        window.h = c.hdrH;
        std::vector<unsigned short> picture(d.source);
        CPostProcessing layer;
        layer.ProcessSelectivePainter(picture.data(), QSize(40, 30));
        EXPECT_EQ(paint.LastResult(), 0) << c.hdrW;
        EXPECT_GT(picture[top], d.source[top]) << c.hdrW;
        EXPECT_EQ(picture[right], d.source[right]) << c.hdrW;
        if (c.hdrUsed) {
            // The left half became the (uniform) HDR picture, brightened.
            EXPECT_EQ(picture[top], picture[bottom]);
            EXPECT_GT(picture[top], 20000);
        } else {
            // The picture stood in for the HDR picture: blending it into
            // itself changes nothing, and both other sizes agree.
            EXPECT_NE(picture[top], picture[bottom]) << c.hdrW;
            if (brightenedAlone.empty())
                brightenedAlone = picture;
            else
                EXPECT_EQ(picture, brightenedAlone) << c.hdrW;
        }
    }
    // Nothing painted: the picture stays as it is.
    d.doc.Clear();
    d.doc.GetPainter()->PrepareData(false);
    std::vector<unsigned short> picture(d.source);
    paint.CalcSPEffects(picture.data(), QSize(40, 30), nullptr, 0, 0);
    EXPECT_EQ(picture, d.source);
    paint.CalcSPEffects(nullptr, QSize(40, 30), nullptr, 0, 0);
    EXPECT_EQ(paint.LastResult(), -2);
    PostProcessingServices::SetPaint(oldPaint);
    PostProcessingServices::SetMainWindow(oldWindow);
}

}  // namespace
