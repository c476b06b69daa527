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

// The pass of a layer applies the painted masks to the whole picture in
// place, with the HDR picture only when it has the picture's size.
TEST(SePaPostProcessing, TheLayerPassAppliesThePaintedMasks)
{
    MP_InitLookupTables();
    PaintDoc d(40, 30);
    ASSERT_TRUE(d.doc.Open());
    // Brighten (standard mask 2) the left half fully.
    TSePa_MaskBuffer& m = d.masks().AccessMask(PaintDoc::Std(2));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x) m.Data()[y * 40 + x] = 65535;
    m.Param()->bOccupied = true;
    d.masks().GetParam(PaintDoc::Std(2))->bActive = true;
    d.doc.Close();  // prepares the block for the pass

    CSePa_PostProcessingPaint paint(&d.doc);
    HdrWindow window;
    IPostProcessingPaintService* oldPaint = PostProcessingServices::SetPaint(&paint);
    IPostProcessingMainWindowService* oldWindow = PostProcessingServices::SetMainWindow(&window);
    struct Case {
        int hdrW, hdrH;
    };
    for (const Case& c : {Case{40, 30}, Case{10, 10}, Case{0, 0}}) {
        std::vector<unsigned short> hdr(size_t(std::max(c.hdrW * c.hdrH, 1)) * 3, 20000);
        window.hdr = c.hdrW ? hdr.data() : nullptr;
        window.w = c.hdrW;
        window.h = c.hdrH;
        std::vector<unsigned short> picture(d.source);
        CPostProcessing layer;
        layer.ProcessSelectivePainter(picture.data(), QSize(40, 30));
        EXPECT_EQ(paint.LastResult(), 0) << c.hdrW;
        const size_t left = (size_t(10) * 40 + 5) * 3, right = (size_t(10) * 40 + 30) * 3;
        EXPECT_GT(picture[left], d.source[left]) << c.hdrW;
        EXPECT_EQ(picture[right], d.source[right]) << c.hdrW;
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
