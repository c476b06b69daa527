// A preset with a tone mapping, white correction and the season effect runs
// through the processing pass with the real drivers: the result equals the
// three drivers run in turn with the blocks the pass handed them; and the RAW
// adjustment chain runs white correction in place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ExposureTestUtil.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "effects/styles/MP_styles_drivers.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "exposureseries.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "rawadjustdata.h"

namespace {

// One recorded driver call. params is a copy of the block, so it can be fed to the real driver
// again later, and inPlace notes whether source and destination were the same buffer.
struct DriverRun {
    std::string name;
    MP_Params params;
    bool inPlace;
};
// The drivers are plain function pointers and carry no state, so the wrappers reach the fixture's
// list through this pointer. While it is null they still run the real driver but record nothing.
std::vector<DriverRun>* s_runs = nullptr;

// The real driver is a template argument rather than a parameter, so every wrapper built on this
// keeps the plain MP_KernelDriver signature that the override call takes.
template <MP_KernelDriver Real>
int forward(const char* name, unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned sb,
            unsigned db, MP_Params* p)
{
    // The block is copied before the driver runs, so the record shows what the caller handed over
    // even if the driver writes to it.
    if (s_runs)
        s_runs->push_back(DriverRun{name, *p, src == dst});
    return Real(w, h, src, dst, sb, db, p);
}
int toneMapping(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelTMmeanlog>("MP_calcPixelTMmeanlog", w, h, s, d, sb, db, p);
}
int white(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelBWcorrection>("MP_calcPixelBWcorrection", w, h, s, d, sb, db, p);
}
int season(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelYeartime>("MP_calcPixelYeartime", w, h, s, d, sb, db, p);
}

// Fills pfValues from the front; entries beyond the list keep what SParameter starts with. The
// length isn't checked, so a list must not be longer than pfValues.
SParameter param(EParameterType type, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float v : values)
        p.pfValues[i++] = v;
    return p;
}

// Puts the three recording wrappers in front of the real drivers for the length of one test.
class CompositePass : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        s_runs = &runs;
        MP_OverrideKernelDriverForTest("MP_calcPixelTMmeanlog", toneMapping);
        MP_OverrideKernelDriverForTest("MP_calcPixelBWcorrection", white);
        MP_OverrideKernelDriverForTest("MP_calcPixelYeartime", season);
        MP_UI_SetShowExexcuteKernelOutput(0);
    }
    void TearDown() override
    {
        // The overrides are registered by name outside this object, so each name set in SetUp has
        // to be reset here, or later tests would still go through the wrappers.
        for (const char* n : {"MP_calcPixelTMmeanlog", "MP_calcPixelBWcorrection", "MP_calcPixelYeartime"})
            MP_OverrideKernelDriverForTest(n, nullptr);
        // runs is a member and dies with the fixture, so the pointer must not outlive it.
        s_runs = nullptr;
        CPostProcessing::DeleteBuffer();
        MP_geometryFreeBuffers();
        ExposureTest::TearDown();
    }
    std::vector<DriverRun> runs;
};

// Any name other than the first two yields the season driver. That is enough because the wrappers
// record just these three names.
MP_KernelDriver realDriver(const std::string& name)
{
    return name == "MP_calcPixelTMmeanlog"      ? MP_calcPixelTMmeanlog
           : name == "MP_calcPixelBWcorrection" ? MP_calcPixelBWcorrection
                                                : MP_calcPixelYeartime;
}

TEST_F(CompositePass, ToneMappingWhiteCorrectionAndSeasonRunInTurn)
{
    const int w = 64, h = 48;
    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 6);
    ASSERT_EQ(CPostProcessing::InitBuffer(const_cast<uint16_t*>(picture.data()), QSize(w, h), QSize(w, h), false), 0);

    CPostProcessing preset;
    SOperator tm;
    tm.sKernel = "MP_calcPixelTMmeanlog";
    tm.sName = "Tonemapping";
    // Operator parameters become rows of the block in the order they are appended: the five
    // sliders take rows 0 to 4, the spline row 5, the layer row 6 and the geometry row 7.
    for (float v : {0.5f, 0.4f, 0.6f, 0.5f, 0.5f})
        tm.vParameters.append(param(ePARAM_SLIDER, {v}));
    tm.vParameters.append(param(ePARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}));
    tm.vParameters.append(param(ePARAM_LAYER, {0, 100}));
    tm.vParameters.append(param(ePARAM_GEO, {0}));
    SOperator wc;
    wc.sKernel = "MP_calcPixelBWcorrection";
    wc.sName = QString::fromUtf8("Weißkorrektur");
    // Eight sliders fill rows 0 to 7, so the layer {0, 80} lands in row 8; the check of p[8][1]
    // against 80 below relies on this count.
    for (float v : {0.7f, 0.45f, 0.5f, 0.6f, 0.4f, 0.5f, 0.55f, 0.5f})
        wc.vParameters.append(param(ePARAM_SLIDER, {v}));
    wc.vParameters.append(param(ePARAM_LAYER, {0, 80}));
    wc.vParameters.append(param(ePARAM_GEO, {0}));
    SOperator ys;
    ys.sKernel = "MP_calcPixelYeartime";
    ys.sName = "Jahreszeit";
    ys.vParameters.append(param(ePARAM_SLIDER, {0.8f}));
    ys.vParameters.append(param(ePARAM_LAYER, {0, 100}));
    ys.vParameters.append(param(ePARAM_GEO, {0}));
    preset.m_vOperators = {tm, wc, ys};
    preset.m_bModified = true;
    ASSERT_EQ(preset.Process(w, h, false), 0);

    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].name, "MP_calcPixelTMmeanlog");
    EXPECT_EQ(runs[1].name, "MP_calcPixelBWcorrection");
    EXPECT_EQ(runs[2].name, "MP_calcPixelYeartime");
    EXPECT_FLOAT_EQ(runs[1].params.p[0][0], 0.7f);
    EXPECT_FLOAT_EQ(runs[1].params.p[8][1], 80.0f);
    EXPECT_FLOAT_EQ(runs[2].params.p[0][0], 0.8f);

    // The same drivers by hand on the picture, with the blocks the pass handed over.
    s_runs = nullptr;
    // The drivers read one buffer and write the other. After each swap expected holds the newest
    // picture, so the next driver starts from the previous one's output.
    std::vector<uint16_t> expected = picture, scratch(picture.size());
    for (DriverRun& r : runs) {
        ASSERT_EQ(realDriver(r.name)(w, h, expected.data(), scratch.data(), 6, 6, &r.params), 0) << r.name;
        expected.swap(scratch);
    }
    const QSize size = CPostProcessing::GetBufferSize();
    ASSERT_EQ(size, QSize(w, h));
    const uint16_t* result = CPostProcessing::GetBuffer();
    EXPECT_EQ(std::memcmp(result, expected.data(), expected.size() * 2), 0);
    // Without this check a pass that changed nothing would also agree with drivers that changed
    // nothing.
    EXPECT_NE(std::memcmp(result, picture.data(), picture.size() * 2), 0);
}

TEST_F(CompositePass, TheRawChainRunsWhiteCorrectionInPlace)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 12);
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    // Only two colour balance values leave neutral, so of the three wrapped drivers just the white
    // correction should be recorded.
    d[eCOLORBALANCE_WHITE] = 0.65f;
    d[eCOLORBALANCE_BLACK_YB] = 0.3f;
    std::vector<uint16_t> result = picture;
    CExposureSeries series;
    // Source and destination are the same pointer here, and inPlace below shows that this reaches
    // the driver.
    series.CalcRAWAdjustOnBuffer(d, w, h, result.data(), result.data(), 22, 0.0f, 1.0f, 1.0f);

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, "MP_calcPixelBWcorrection");
    EXPECT_TRUE(runs[0].inPlace);
    s_runs = nullptr;
    std::vector<uint16_t> expected = picture;
    // Repeated in place as well, with the recorded block; 6 is the bytes per pixel, three channels
    // of 16 bits.
    ASSERT_EQ(MP_calcPixelBWcorrection(w, h, expected.data(), expected.data(), 6, 6, &runs[0].params), 0);
    EXPECT_TRUE(result == expected);
    EXPECT_FALSE(result == picture);
}

}  // namespace
