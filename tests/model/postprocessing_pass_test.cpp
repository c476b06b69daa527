// The processing pass of a preset: result buffers, the operator chain with its
// extra kernels and progress, the frame around it, and the cancel picture.
// Kernels are replaced by recorders where the test looks at what runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "core/MP_catalogue.h"
#include "core/MP_dispatch.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrprogress.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

// ---- recording kernels ------------------------------------------------------------------------

const char* const kRecorded[] = {
    "MP_calcPixelLocalContrast",   "MP_calcPixelbwpoint",        "MP_calcPixelSharpen",
    "MP_calcPixelSubSharpen",      "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelDeNoiseLumHD",
    "MP_calcPixelDeNoiseLumClassHD", "MP_calcPixelDeNoiseLumUHD", "MP_calcPixelDeNoiseLumIterHD",
    "MP_calcPixelOriginalBlend",   "MP_calcPixelTMmeanlog",
};
// Taken from the table, so a name added to kRecorded gets its recorder and its override without
// further changes.
constexpr int kRecordedCount = (int)(sizeof(kRecorded) / sizeof(kRecorded[0]));

// What one kernel call looked like. The parameters are copied, since the driver just gets a
// pointer to them.
struct SRun {
    std::string kernel;
    int category;
    float start;
    float range;
    MP_Params params;
    bool inPlace;
    std::vector<uint16_t> source;  // OriginalBlend only
};

// Kernel drivers are plain function pointers without a place for context, so the recorders write
// to globals. PassTest::SetUp empties them before each test.
std::vector<SRun> g_runs;
std::vector<std::string> g_log;  // kernels and progress messages in call order
// The count includes the run in progress, so 1 raises the request within the first kernel; -1
// never does.
int g_cancelAfterRuns = -1;      // raise the cancel request after that many runs

// A driver is not told its own name. One instance per index in kRecorded carries the name as a
// template argument instead.
template <int I>
int recorder(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned, unsigned, MP_Params* p)
{
    // The category and progress share are the engine's current values at the time of the call,
    // which is how the tests see the part of the scale given to this run.
    SRun run{kRecorded[I], _category, _progressstart, _progressdelta, *p, src == dst, {}};
    if (std::strcmp(kRecorded[I], "MP_calcPixelOriginalBlend") == 0 && src)
        run.source.assign(src, src + (size_t)w * h * 3);
    g_runs.push_back(std::move(run));
    g_log.push_back(std::string("K:") + kRecorded[I]);
    // Leave a mark so that the effect of a run is visible.
    dst[0] = (unsigned short)(dst[0] + 1);
    if (g_cancelAfterRuns >= 0 && (int)g_runs.size() >= g_cancelAfterRuns) MP_UI_SetIsCalculatingCancelRequest(1);
    return 0;
}

// Expands the index sequence into an array of drivers, in which entry i belongs to kRecorded[i].
// The fixture relies on the two having the same order.
template <int... I>
constexpr std::array<MP_KernelDriver, sizeof...(I)> recorders(std::integer_sequence<int, I...>)
{
    return {&recorder<I>...};
}
const auto kRecorders = recorders(std::make_integer_sequence<int, kRecordedCount>());

// The pointers lead into g_runs and become invalid as soon as another run is recorded or the list
// is cleared.
std::vector<const SRun*> runsOf(const char* kernel)
{
    std::vector<const SRun*> out;
    for (const SRun& r : g_runs)
        if (r.kernel == kernel) out.push_back(&r);
    return out;
}

// ---- services ---------------------------------------------------------------------------------

struct FakeMainWindow : IPostProcessingMainWindowService {
    int fitted = 0, changed = 0, refreshEnabled = 0, ignore = 0;
    std::vector<std::pair<QString, int>> statistics;
    std::vector<uint16_t> hdr;
    void FitToScreenOnFirstCalculation() override { ++fitted; }
    void MarkProjectChanged() override { ++changed; }
    // Counts just the calls that switch something on, as does the ignore setter below; a call with
    // false leaves no trace.
    void SetRefreshButtonEnabled(bool enabled) override { refreshEnabled += enabled ? 1 : 0; }
    void SetNextRefreshButtonEnabledIgnore(bool value) override { ignore += value ? 1 : 0; }
    // Hands out a small buffer owned by the fake. Tests compare its address to see that the same
    // pointer reaches the paint service.
    unsigned short* GetActualHDRBuffer(int* width, int* height) override
    {
        *width = 4;
        *height = 2;
        hdr.assign(4 * 2 * 3, 7);
        return hdr.data();
    }
    bool HasStatistics() const override { return true; }
    void HandleStatisticValue(const QString& key, int value) override { statistics.push_back({key, value}); }
};

struct FakeDock : IPostProcessingDockService {
    bool showColorSpace = false;
    bool picker = false;
    int pickerUpdates = 0;
    bool Exists() const override { return true; }
    bool ShowColorSpaceAdaption() const override { return showColorSpace; }
    bool HasPositionPicker() const override { return picker; }
    void UpdatePositionPicker() override { ++pickerUpdates; }
};

// Notes how the pass calls the painter. The painted effect is a fixed value in the first sample,
// and the stencil copy just keeps its arguments.
struct FakePaint : IPostProcessingPaintService {
    int spCalls = 0;
    QSize spSize;
    const unsigned short* spHdr = nullptr;
    float arrays[5][200] = {};
    std::vector<const float*> stencilArgs;
    int stencilCount = -1;
    void CalcSPEffects(unsigned short* buffer, QSize size, unsigned short* hdr, int, int) override
    {
        ++spCalls;
        spSize = size;
        spHdr = hdr;
        buffer[0] = 1234;
    }
    // Gives out the addresses of five separate arrays, so a test can tell by pointer in which
    // order they are passed on.
    int GetStencilRawData(const float* out[5]) const override
    {
        for (int i = 0; i < 5; ++i) out[i] = arrays[i];
        return 3;
    }
    void StencilCopyAll(int count, const float* a1, const float* a2, const float* a3, const float* a4,
                        const float* a5, int, int, unsigned short* source, unsigned short* destination) override
    {
        stencilCount = count;
        stencilArgs = {a1, a2, a3, a4, a5};
        EXPECT_EQ(source, destination);
    }
};

// Collects the progress reports of a scope in call order, next to the runs.
struct ProgressCapture {
    HDRProgressThread scope{1, 1000000};
    std::vector<SMessage> messages;
    ProgressCapture()
    {
        // The direct connection runs the lambda at the moment of sending. A queued one would wait
        // for an event loop, and the messages in g_log would no longer stand in their true order
        // between the kernels.
        QObject::connect(
            &scope, &HDRProgressThread::sendMessage, &scope,
            [this](SMessage m, f32) {
                messages.push_back(m);
                g_log.push_back("M:" + std::to_string(m.category) + ":" + m.text.toStdString());
            },
            Qt::DirectConnection);
    }
    // The chain reports under category 5; the filter keeps messages of other categories out of the
    // counts.
    std::vector<SMessage> of(unsigned category) const
    {
        std::vector<SMessage> out;
        for (const SMessage& m : messages)
            if (m.category == category) out.push_back(m);
        return out;
    }
};

// ---- presets ----------------------------------------------------------------------------------

SParameter slider(float v)
{
    // The value ends up in column 0 of the matrix row that matches the parameter's position in
    // vParameters, which is why the tests read p[row][0].
    SParameter p;
    p.eType = ePARAM_SLIDER;
    p.pfValues[0] = v;
    return p;
}
SParameter flatSpline()
{
    SParameter p;
    p.eType = ePARAM_SPLINE;
    // Six x, y pairs with y = 1 throughout: a mask without effect.
    const float pts[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    std::memcpy(p.pfValues, pts, sizeof(pts));
    return p;
}
SParameter layer(float mode, float opacity)
{
    // Mode goes to column 0 and opacity in percent to column 1. The operators below use 40, 70 and
    // 100, so a test can tell whose layer arrived.
    SParameter p;
    p.eType = ePARAM_LAYER;
    p.pfValues[0] = mode;
    p.pfValues[1] = opacity;
    return p;
}
SParameter geometry(float kind = 0)
{
    // The kind serves as a marker: 1 for sharpen, 2 for the tone mapping, so the shapes row can be
    // found again in another kernel's matrix.
    SParameter p;
    p.eType = ePARAM_GEO;
    p.pfValues[0] = kind;
    return p;
}

// Sharpen: strength, mask, layer, shapes (its shapes are row 3).
SOperator sharpen(float strength, const char* name = "Schärfen")
{
    SOperator op;
    op.sKernel = "MP_calcPixelSharpen";
    op.sName = QString::fromUtf8(name);
    op.vParameters.append(slider(strength));
    op.vParameters.append(flatSpline());
    op.vParameters.append(layer(0, 40));
    op.vParameters.append(geometry(1));
    return op;
}

// A tone mapping: five sliders, mask, layer, shapes.
SOperator toneMapping(float s0, float s1, float s2, float s3, float s4, const char* kernel = "MP_calcPixelTMmeanlog")
{
    // The order of the appends fixes the rows: sliders 0 to 4, mask 5, layer 6 and shapes 7.
    SOperator op;
    op.sKernel = kernel;
    op.sName = "Tonemapping";
    for (float v : {s0, s1, s2, s3, s4}) op.vParameters.append(slider(v));
    op.vParameters.append(flatSpline());
    op.vParameters.append(layer(0, 100));
    op.vParameters.append(geometry(2));
    return op;
}

// Rows are strength 0, size 1, iterations 2, mask 3, layer 4 and shapes 5, the same for each
// DeNoise kernel the tests pass in.
SOperator denoise(const char* kernel, float strength, float size, float iterations = 0)
{
    SOperator op;
    op.sKernel = kernel;
    op.sName = kernel;
    op.vParameters.append(slider(strength));
    op.vParameters.append(slider(size));
    op.vParameters.append(slider(iterations));
    op.vParameters.append(flatSpline());
    op.vParameters.append(layer(0, 70));
    op.vParameters.append(geometry());
    return op;
}

// Replaces the listed kernels with recorders for the length of a test. The buffers of
// CPostProcessing and the services are static, so what one test leaves there would be seen by the
// next.
class PassTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (int i = 0; i < kRecordedCount; ++i) MP_OverrideKernelDriverForTest(kRecorded[i], kRecorders[i]);
        MP_UI_SetShowExexcuteKernelOutput(0);
        g_runs.clear();
        g_log.clear();
        g_cancelAfterRuns = -1;
    }
    void TearDown() override
    {
        // A null override gives the name back to its regular driver; the factory preset tests use
        // the same call to run the real kernels.
        for (int i = 0; i < kRecordedCount; ++i) MP_OverrideKernelDriverForTest(kRecorded[i], nullptr);
        CPostProcessing::DeleteBuffer();
        // The fakes are local to the test bodies and already destroyed at this point, so the
        // services must not keep their addresses.
        PostProcessingServices::SetDock(nullptr);
        PostProcessingServices::SetMainWindow(nullptr);
        PostProcessingServices::SetPaint(nullptr);
        EngineTest::TearDown();
    }
    // The main (or preview) buffer filled with a textured picture.
    std::vector<uint16_t> init(int w, int h, bool preview = false)
    {
        std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 3);
        // Source and target size are equal, so the buffer holds the picture unscaled and the
        // returned copy can be compared with it directly. EXPECT is used because ASSERT needs a
        // function without a return value.
        EXPECT_EQ(CPostProcessing::InitBuffer(picture.data(), QSize(w, h), QSize(w, h), preview), 0);
        return picture;
    }
    // A copy of the main buffer, so it stays valid when a later pass or init overwrites it. The
    // buffer has to exist.
    static std::vector<uint16_t> mainBuffer()
    {
        const QSize s = CPostProcessing::GetBufferSize();
        const uint16_t* b = CPostProcessing::GetBuffer();
        return std::vector<uint16_t>(b, b + (size_t)s.width() * s.height() * 3);
    }
};

}  // namespace

// ---- result buffers ---------------------------------------------------------------------------

struct SizeCase {
    // Source, target and expected size, each as width and height.
    int sw, sh, tw, th, ew, eh;
};
void PrintTo(const SizeCase& c, std::ostream* os) { printFields(os, c.sw, c.sh, c.tw, c.th, c.ew, c.eh); }

class InitBufferSize : public PassTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(InitBufferSize, FitsTheTargetIntoTheSourceWithoutEnlarging)
{
    const SizeCase c = GetParam();
    std::vector<uint16_t> source = fixtures::uniformRGB(c.sw, c.sh, 100, 200, 300);
    for (bool preview : {false, true}) {
        ASSERT_EQ(CPostProcessing::InitBuffer(source.data(), QSize(c.sw, c.sh), QSize(c.tw, c.th), preview), 0);
        const QSize size = preview ? CPostProcessing::GetPreviewBufferSize() : CPostProcessing::GetBufferSize();
        EXPECT_EQ(size, QSize(c.ew, c.eh));
        const uint16_t* b = preview ? CPostProcessing::GetPreviewBuffer() : CPostProcessing::GetBuffer();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b[0], 100);
        // The third channel of the last pixel: shows that the scaled picture fills the buffer to
        // its very end.
        EXPECT_EQ(b[((size_t)c.ew * c.eh - 1) * 3 + 2], 300);
    }
}

// 3000 x 2000 in 800 x 800 gives 800 x 533, and 300 x 200 in 100 x 200 gives 100 x 66, so
// fractions are cut off. A larger target does not enlarge, a target of 0 x 0 means the source
// size, and 3000 x 20 in 10 x 10 keeps at least one line.
INSTANTIATE_TEST_SUITE_P(Sizes, InitBufferSize,
                         ::testing::Values(SizeCase{3000, 2000, 800, 800, 800, 533},
                                           SizeCase{3000, 2000, 4000, 4000, 3000, 2000},
                                           SizeCase{300, 200, 0, 0, 300, 200}, SizeCase{300, 200, 100, 200, 100, 66},
                                           SizeCase{300, 200, 300, 200, 300, 200},
                                           SizeCase{3000, 20, 10, 10, 10, 1}));

TEST_F(PassTest, AnUnchangedSizeReusesTheBuffer)
{
    std::vector<uint16_t> a = fixtures::uniformRGB(64, 48, 1, 2, 3);
    std::vector<uint16_t> b = fixtures::uniformRGB(64, 48, 4, 5, 6);
    ASSERT_EQ(CPostProcessing::InitBuffer(a.data(), QSize(64, 48), QSize(32, 32), false), 0);
    const uint16_t* first = CPostProcessing::GetBuffer();
    ASSERT_EQ(CPostProcessing::InitBuffer(b.data(), QSize(64, 48), QSize(32, 32), false), 0);
    // The address stays while the content is new: reuse must not skip the copying. Both pictures
    // fit 32 x 32 as 32 x 24.
    EXPECT_EQ(CPostProcessing::GetBuffer(), first);
    EXPECT_EQ(CPostProcessing::GetBuffer()[0], 4);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(32, 24));
    EXPECT_EQ(CPostProcessing::GetPreviewBuffer(), nullptr);

    CPostProcessing::DeleteBuffer();
    EXPECT_EQ(CPostProcessing::GetBuffer(), nullptr);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(32, 24));  // sizes stay
    // The remembered size still matches here, so a check of the size alone would wrongly keep the
    // deleted buffer; a new one has to be allocated.
    ASSERT_EQ(CPostProcessing::InitBuffer(b.data(), QSize(64, 48), QSize(32, 32), false), 0);
    EXPECT_NE(CPostProcessing::GetBuffer(), nullptr);
}

// A failed allocation is reported and returned; the process goes on.
TEST_F(PassTest, AFailedAllocationIsReportedAndReturned)
{
    ProgressCapture progress;
    std::vector<uint16_t> source = fixtures::uniformRGB(64, 48, 1, 2, 3);
    const uint64_t limit = MP_GetAllocationLimit();
    // The picture needs 64 * 48 * 3 = 9216 samples, far more than this limit allows.
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(CPostProcessing::InitBuffer(source.data(), QSize(64, 48), QSize(64, 48), false), -1);
    // The limit is global and has to be back before the first ASSERT, which could leave the test
    // and starve the ones after it.
    MP_SetAllocationLimit(limit);
    EXPECT_EQ(CPostProcessing::GetBuffer(), nullptr);
    ASSERT_FALSE(progress.messages.empty());
    EXPECT_EQ(progress.messages.back().level, 2u);
    EXPECT_EQ(progress.messages.back().text, QString::fromUtf8("Es steht nicht genug Arbeitsspeicher zur Verfügung."));
    CPostProcessing preset;
    // Without a buffer the pass itself refuses with -1 as well, as does InitBuffer without a
    // source.
    EXPECT_EQ(preset.Process(64, 48, false), -1);
    EXPECT_EQ(CPostProcessing::InitBuffer(nullptr, QSize(64, 48), QSize(64, 48), false), -1);
}

TEST_F(PassTest, PixmapAndHistogramOfTheBuffers)
{
    // Before a buffer exists the result is a null pixmap, not an error.
    EXPECT_TRUE(CPostProcessing::CreatePixmap(false, false).isNull());
    init(40, 30);
    init(20, 10, true);
    const QPixmap main = CPostProcessing::CreatePixmap(false, false);
    EXPECT_EQ(main.size(), QSize(40, 30));
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[0], 46);
    EXPECT_EQ(CPostProcessing::CreatePixmap(true, true).size(), QSize(20, 10));
    CPostProcessing::CreateHistogram(30, 20, true, true, true, true, true);  // must not touch the buffers
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(40, 30));
}

// ---- the chain --------------------------------------------------------------------------------

TEST_F(PassTest, PrePassKernelAndBlackWhitePointRunInOrder)
{
    // An operator can bring two more kernels: a smoothing run before it and the black and white
    // point after it.
    ProgressCapture progress;
    init(64, 48);
    CPostProcessing preset;
    SOperator op = sharpen(0.5f);
    op.iprecalcSmooth = 1;
    op.bCalcBW = true;
    preset.m_vOperators.append(op);
    preset.m_bModified = true;
    ASSERT_EQ(preset.Process(64, 48, false), 0);

    const std::vector<std::string> expected = {"K:MP_calcPixelLocalContrast", "M:5:Schärfen", "K:MP_calcPixelSharpen",
                                               "K:MP_calcPixelbwpoint"};
    std::vector<std::string> order;
    // Keeps the kernels and the one message with the operator's name; the reports without a name
    // would only blur the order.
    for (const std::string& e : g_log)
        if (e.rfind("K:", 0) == 0 || e == "M:5:Schärfen") order.push_back(e);
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(preset.m_bModified);

    ASSERT_EQ(g_runs.size(), 3u);
    const MP_Params& pre = g_runs[0].params;
    EXPECT_EQ(pre.p[0][0], 0.05f);
    EXPECT_EQ(pre.p[1][0], 0.0f);
    // Like the flat mask except for 0.8 at x = 0.8. The smoothing kernel has its own two values
    // and mask in front, so the operator's layer moves from row 2 to row 3 and its shapes from row
    // 3 to row 4.
    const float mask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 1};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(pre.p[2][i], mask[i]) << i;
    EXPECT_EQ(pre.p[3][0], 0.0f);
    EXPECT_EQ(pre.p[3][1], 40.0f);  // the operator's layer opacity
    EXPECT_EQ(pre.p[4][0], 1.0f);   // the operator's shapes
    EXPECT_EQ(g_runs[0].category, 5);
    EXPECT_EQ(g_runs[0].start, 0.0f);
    // The smoothing run takes the first half of the operator's share and the kernel the second.
    // That is why the operator's name is reported at 0.5 and not at 0.
    EXPECT_EQ(g_runs[0].range, 0.5f);

    const MP_Params& main = g_runs[1].params;
    EXPECT_EQ(main.p[0][0], 0.5f);
    EXPECT_EQ(main.p[2][1], 40.0f);
    EXPECT_EQ(g_runs[1].start, 0.5f);
    EXPECT_EQ(g_runs[1].range, 0.5f);
    // Without an exposure series the kernels get a depth map size of 1 x 1 rather than 0.
    EXPECT_EQ(main.depthmapwidth, 1);
    EXPECT_EQ(main.depthmapheight, 1);

    const MP_Params& bw = g_runs[2].params;
    for (int k = 0; k < MP_MAX_PARAMETER; ++k) EXPECT_EQ(bw.p[k][0], 0.0f);
    // The black and white point stays out of the progress scale; its matrix is empty and it works
    // from the luminance limits instead.
    EXPECT_EQ(g_runs[2].category, -1);
    EXPECT_GT(bw.lummax, bw.lummin);

    const std::vector<SMessage> chain = progress.of(5);
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain[0].text, QString::fromUtf8("Schärfen"));
    EXPECT_EQ(chain[0].progress, 0.5f);
    EXPECT_EQ(chain.back().progress, 1.0f);
}

TEST_F(PassTest, ActiveOperatorsShareTheProgressScale)
{
    ProgressCapture progress;
    init(64, 48);
    CPostProcessing preset;
    SOperator inactive = sharpen(0.7f, "aus");
    inactive.bActive = false;
    preset.m_vOperators = {sharpen(0.1f, "eins"), inactive, sharpen(0.2f, "zwei")};
    preset.Process(64, 48, false);
    ASSERT_EQ(g_runs.size(), 2u);
    EXPECT_EQ(g_runs[0].params.p[0][0], 0.1f);
    EXPECT_EQ(g_runs[0].start, 0.0f);
    EXPECT_EQ(g_runs[0].range, 0.5f);
    EXPECT_EQ(g_runs[1].params.p[0][0], 0.2f);
    EXPECT_EQ(g_runs[1].start, 0.5f);
    EXPECT_EQ(g_runs[1].range, 0.5f);
    std::vector<float> steps;
    std::vector<QString> names;
    for (const SMessage& m : progress.of(5)) {
        if (!m.text.isEmpty()) names.push_back(m.text);
        steps.push_back(m.progress);
    }
    EXPECT_EQ(names, (std::vector<QString>{"eins", "zwei"}));
    // A start and an end per active operator, then the end of the chain: 0 and 0.5, 0.5 and 1, and
    // 1 once more. The inactive operator takes no share, or the steps would be thirds.
    EXPECT_EQ(steps, (std::vector<float>{0.0f, 0.5f, 0.5f, 1.0f, 1.0f}));
}

// The chain has to report 1 even with nothing to do, so that a progress display can finish.
TEST_F(PassTest, WithoutActiveOperatorsTheChainReportsItsEnd)
{
    ProgressCapture progress;
    const std::vector<uint16_t> picture = init(64, 48);
    CPostProcessing preset;
    SOperator op = sharpen(0.5f);
    op.bActive = false;
    preset.m_vOperators = {op};
    preset.Process(64, 48, false);
    EXPECT_TRUE(g_runs.empty());
    EXPECT_EQ(mainBuffer(), picture);
    const std::vector<SMessage> chain = progress.of(5);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].progress, 1.0f);
}

// Four parameters of sharpen and eight more make twelve for ten rows. The last two must be
// dropped, as writing them would run past the matrix.
TEST_F(PassTest, ParametersBeyondTheMatrixAreDropped)
{
    init(32, 24);
    CPostProcessing preset;
    SOperator op = sharpen(0.5f);
    for (int k = 0; k < 8; ++k) op.vParameters.append(slider(0.9f));  // twelve parameters
    preset.m_vOperators = {op};
    EXPECT_TRUE(preset.IsMainKernelNeeded(op));
    preset.Process(32, 24, false);
    ASSERT_EQ(g_runs.size(), 1u);
    EXPECT_EQ(g_runs[0].params.p[9][0], 0.9f);  // parameter 9 is the last row
    EXPECT_EQ(g_runs[0].params.p[0][0], 0.5f);
}

// The multiple mode adds that many repeats of the tone mapping; n detail iterations add 2n + 1
// runs, sharpening and averaging in turn and ending with sharpening.
struct ToneMappingCase {
    const char* name;
    int multiple;
    int iterations;
    std::vector<const char*> kernels;
};

class ToneMappingRuns : public PassTest, public ::testing::WithParamInterface<ToneMappingCase> {};

TEST_P(ToneMappingRuns, FollowTheMultipleModeAndTheDetailIterations)
{
    const ToneMappingCase& c = GetParam();
    init(64, 48);
    MP_UI_SetTonemappingMultipleMode(c.multiple);
    MP_UI_SetTM3dIterations(c.iterations);
    CPostProcessing preset;
    preset.m_vOperators = {toneMapping(0.3f, 0.6f, 0.2f, 0.4f, 0.7f)};
    preset.Process(64, 48, false);
    std::vector<std::string> kernels;
    for (const SRun& r : g_runs) kernels.push_back(r.kernel);
    EXPECT_EQ(kernels, std::vector<std::string>(c.kernels.begin(), c.kernels.end()));

    // The operator's share is cut into 20 parts for the tone mapping and 2n + 1 for the detail
    // runs. With multiple = 2 and no iterations the first run gets 18 of 21 parts, which leaves
    // one part for each repeat.
    const int N = 2 * c.iterations + 21;
    const float t = 1.0f / (float)N;
    ASSERT_FALSE(g_runs.empty());
    EXPECT_EQ(g_runs[0].start, 0.0f);
    EXPECT_FLOAT_EQ(g_runs[0].range, (float)(20 - c.multiple) * t);
    const float q = 0.6f;
    // Repeats add to the effect, so the first run is weakened: for q = 0.6 it is 0.24 + 0.6 *
    // 0.25, about 0.39. Without repeats q goes through unchanged.
    EXPECT_FLOAT_EQ(g_runs[0].params.p[1][0], c.multiple > 0 ? q * (1 - q) + q * std::pow(q, 2.71f) : q);
    float last = 0.0f;
    for (const SRun& r : g_runs) {
        EXPECT_GE(r.start, last);  // the runs walk up the operator's share
        last = r.start;
    }
    if (c.multiple > 0) {
        // The repeats run with sliders 0 and 3 at zero but keep the operator's shapes in row 7, so
        // they stay inside the same area.
        EXPECT_EQ(g_runs[1].params.p[0][0], 0.0f);
        EXPECT_EQ(g_runs[1].params.p[3][0], 0.0f);
        EXPECT_EQ(g_runs[1].params.p[7][0], 2.0f);
    }
    if (c.iterations > 0) {
        const SRun& detail = *runsOf("MP_calcPixelSubSharpen").front();
        EXPECT_EQ(detail.params.p[0][0], 0.7f);  // the larger of rows 3 and 4
        // Spreads the effect over the iterations. For 2 iterations D = 2 * 1.7 = 3.4 and each run
        // gets about 0.29; for 1 iteration D is about 1.76 and the value about 0.57.
        const float D = (float)c.iterations * ((float)(c.iterations - 2) / -18.0f + 1.7f);
        EXPECT_FLOAT_EQ(detail.params.p[1][0], 1.0f / D);
        EXPECT_EQ(detail.params.p[2][0], 2.0f);  // the shapes
        EXPECT_FLOAT_EQ(g_runs.back().start, (float)N * t);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ToneMappingRuns,
    ::testing::Values(
        ToneMappingCase{"Plain", 0, 0, {"MP_calcPixelTMmeanlog"}},
        ToneMappingCase{"Multiple", 2, 0, {"MP_calcPixelTMmeanlog", "MP_calcPixelTMmeanlog", "MP_calcPixelTMmeanlog"}},
        ToneMappingCase{"Detail",
                        0,
                        2,
                        {"MP_calcPixelTMmeanlog", "MP_calcPixelSubSharpen", "MP_calcPixelSubDeNoiseAverage",
                         "MP_calcPixelSubSharpen", "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen"}},
        ToneMappingCase{"Both",
                        1,
                        1,
                        {"MP_calcPixelTMmeanlog", "MP_calcPixelTMmeanlog", "MP_calcPixelSubSharpen",
                         "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen"}}),
    [](const ::testing::TestParamInfo<ToneMappingCase>& info) { return std::string(info.param.name); });

// Whatever the runs set in between, the user's global mode has to be back when the pass ends.
TEST_F(PassTest, ToneMappingRestoresTheAdaptiveLuminanceMode)
{
    init(64, 48);
    MP_UI_SetAdaptiveLumPerPixelMode(2);
    MP_UI_SetTonemappingMultipleMode(1);
    CPostProcessing preset;
    preset.m_vOperators = {toneMapping(0.3f, 0.6f, 0.2f, 0.4f, 0.7f)};
    preset.Process(64, 48, false);
    EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 2);
}

TEST_F(PassTest, HighQualityDeNoiseRunsTwice)
{
    init(64, 48);
    CPostProcessing preset;
    preset.m_vOperators = {denoise("MP_calcPixelDeNoiseLumHD", 0.6f, 0.4f)};
    preset.Process(64, 48, false);
    ASSERT_EQ(g_runs.size(), 2u);
    EXPECT_EQ(g_runs[0].params.p[0][0], 0.6f);
    // The helper puts the mask in row 3, whose second value is 1. The 100 is thus written by the
    // chain: the layer is at full opacity for the first of the two runs.
    EXPECT_EQ(g_runs[0].params.p[3][1], 100.0f);
    EXPECT_FLOAT_EQ(g_runs[0].range, 0.75f);
    EXPECT_EQ(g_runs[1].kernel, "MP_calcPixelDeNoiseLumHD");
    // A third of the strength and half the size for the second run. The factor has five threes
    // here and four in the optimiser passes, so the two expectations cannot share a constant.
    EXPECT_EQ(g_runs[1].params.p[0][0], 0.6f * 0.33333f);
    EXPECT_EQ(g_runs[1].params.p[1][0], 0.2f);
    EXPECT_FLOAT_EQ(g_runs[1].start, 0.75f);
    EXPECT_FLOAT_EQ(g_runs[1].range, 0.25f);

    g_runs.clear();
    preset.m_vOperators = {denoise("MP_calcPixelDeNoiseLumUHD", 0.6f, 0.4f)};
    preset.Process(64, 48, false);
    ASSERT_EQ(g_runs.size(), 2u);
    EXPECT_EQ(g_runs[0].kernel, "MP_calcPixelDeNoiseLumUHD");
    EXPECT_EQ(g_runs[1].kernel, "MP_calcPixelDeNoiseLumHD");
    // After the UHD kernel the second run uses the HD kernel, with a size of 0.75 * 0.4 + 0.25 =
    // 0.55 instead of the half.
    EXPECT_EQ(g_runs[1].params.p[1][0], 0.75f * 0.4f + 0.25f);
}

// A preview keeps to one run per operator, even for the iterated kernel at full iterations. It
// sends no messages and leaves m_bModified set, since the main picture has yet to be calculated.
TEST_F(PassTest, InPreviewDeNoiseRunsOnceAndNothingIsReported)
{
    ProgressCapture progress;
    init(64, 48, true);
    CPostProcessing preset;
    preset.m_bModified = true;
    preset.m_vOperators = {denoise("MP_calcPixelDeNoiseLumUHD", 0.6f, 0.4f),
                           denoise("MP_calcPixelDeNoiseLumIterHD", 1.0f, 0.4f, 1.0f)};
    ASSERT_EQ(preset.Process(64, 48, true), 0);
    ASSERT_EQ(g_runs.size(), 2u);
    EXPECT_EQ(g_runs[0].kernel, "MP_calcPixelDeNoiseLumUHD");
    EXPECT_EQ(g_runs[1].kernel, "MP_calcPixelDeNoiseLumIterHD");
    for (const SRun& r : g_runs) {
        EXPECT_EQ(r.category, -1);
        EXPECT_EQ(r.range, 0.0f);
    }
    EXPECT_TRUE(progress.messages.empty());
    EXPECT_TRUE(preset.m_bModified);
    EXPECT_EQ(MP_UI_GetPOIAllowMode(), 0);
}

struct IterCase {
    const char* name;
    float strength;
    float iterations;
    size_t runs;
};

class IteratedDeNoise : public PassTest, public ::testing::WithParamInterface<IterCase> {};

// Strength falls by the factor 0.9659 and size by half from run to run. The run at position l - 1
// has been weakened l - 1 times, so the first gets the sliders unchanged.
TEST_P(IteratedDeNoise, RunsWhileTheStrengthLasts)
{
    init(32, 24);
    CPostProcessing preset;
    preset.m_vOperators = {denoise("MP_calcPixelDeNoiseLumIterHD", GetParam().strength, 0.4f, GetParam().iterations)};
    preset.Process(32, 24, false);
    ASSERT_EQ(g_runs.size(), GetParam().runs);
    const float x = GetParam().strength;
    for (size_t l = 1; l <= g_runs.size(); ++l) {
        const MP_Params& p = g_runs[l - 1].params;
        EXPECT_EQ(p.p[0][0], x * std::pow(0.9659f, (float)(l - 1)));
        EXPECT_EQ(p.p[1][0], 0.4f * std::pow(0.5f, (float)(l - 1)));
        // The operator's own layer applies to the last pass only.
        EXPECT_EQ(p.p[4][1], l < g_runs.size() ? 100.0f : 70.0f);
        // The starts count from 1 over runs + 1: a single run starts at 0.5, the first of 20 at
        // 1/21.
        EXPECT_FLOAT_EQ(g_runs[l - 1].start, (float)l / (float)(g_runs.size() + 1));
    }
}

// Both long cases fit a strength that lasts down to 0.001. From 1.0 the 200th run still gets about
// 0.001003 and the next would get 0.00097; from 0.002 the 20th gets about 0.00103 and the next
// 0.000999. Zero strength or zero iterations still give one run.
INSTANTIATE_TEST_SUITE_P(Cases, IteratedDeNoise,
                         ::testing::Values(IterCase{"NoIterations", 1.0f, 0.0f, 1},
                                           IterCase{"NoStrength", 0.0f, 1.0f, 1},
                                           IterCase{"Full", 1.0f, 1.0f, 200},
                                           IterCase{"Weak", 0.002f, 1.0f, 20}),
                         [](const ::testing::TestParamInfo<IterCase>& info) { return std::string(info.param.name); });

TEST_F(PassTest, SourceBlendKernelsSeeThePictureBeforeTheChain)
{
    const std::vector<uint16_t> picture = init(32, 24);
    CPostProcessing preset;
    SOperator blend;
    blend.sKernel = "MP_calcPixelOriginalBlend";
    blend.vParameters.append(slider(0.5f));
    blend.vParameters.append(geometry());
    preset.m_vOperators = {sharpen(0.5f), blend};
    preset.Process(32, 24, false);
    ASSERT_EQ(g_runs.size(), 2u);
    EXPECT_FALSE(g_runs[1].inPlace);
    EXPECT_EQ(g_runs[1].source, picture);  // the sharpen mark is not in it
    // One mark from sharpen and one from the blend: the blend reads the saved picture but writes
    // into the main buffer.
    EXPECT_EQ(mainBuffer()[0], picture[0] + 2);
}

TEST_F(PassTest, KernelsGetTheDepthMapOfTheSeries)
{
    init(32, 24);
    CExposureSeries series;
    series.m_iDepthWidth = 4;
    series.m_iDepthHeight = 3;
    series.m_pDepthMap = static_cast<unsigned short*>(std::calloc(4 * 3, sizeof(unsigned short)));
    CPostProcessing preset;
    // The preset is declared after the series and so destroyed before it, which keeps the series
    // alive for as long as it is referred to.
    preset.SetAccordingExposureSeries(&series);
    preset.m_vOperators = {sharpen(0.5f)};
    preset.Process(32, 24, false);
    ASSERT_EQ(g_runs.size(), 1u);
    const MP_Params& p = g_runs[0].params;
    EXPECT_EQ(p.depthmapwidth, 4);
    EXPECT_EQ(p.depthmapheight, 3);
    const unsigned short* depth = nullptr;
    // The field carries the address of the map as bytes, not the map. Copying it into a pointer
    // allows a comparison by address, which shows that the series' own map is used.
    std::memcpy(&depth, p.depthmap, sizeof(depth));
    EXPECT_EQ(depth, series.m_pDepthMap);
}

TEST_F(PassTest, SmallPicturesRunWithoutPanoramaModeWhichIsRestored)
{
    struct Case {
        int w, h, expected;
    };
    // Both sides need at least 500 pixels. The kernel sees the mode switched off for smaller
    // pictures, while the user's global setting is 1 again after the pass.
    for (const Case& c : {Case{499, 600, 0}, Case{600, 499, 0}, Case{500, 500, 1}}) {
        g_runs.clear();
        MP_UI_SetPanoramaMode(1);
        init(c.w, c.h);
        CPostProcessing preset;
        preset.m_vOperators = {sharpen(0.5f)};
        preset.Process(c.w, c.h, false);
        ASSERT_EQ(g_runs.size(), 1u);
        EXPECT_EQ(g_runs[0].params.panoramamode, c.expected) << c.w << " x " << c.h;
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    }
}

// A cancelled main pass replaces the half-finished result with a stop picture. It also takes back
// the request and the calculating mode, so the next pass can start.
TEST_F(PassTest, CancelLeavesTheStopPicture)
{
    const int w = 400, h = 300;
    init(w, h);
    FakeMainWindow mainWindow;
    PostProcessingServices::SetMainWindow(&mainWindow);
    g_cancelAfterRuns = 1;  // the first kernel raises the request
    CPostProcessing preset;
    preset.m_vOperators = {sharpen(0.5f), sharpen(0.6f)};
    preset.Process(w, h, false);
    EXPECT_EQ(g_runs.size(), 1u);  // later runs return at once
    EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 0);
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);
    // The refresh button is switched on so that the user can start again; without a cancel it is
    // not, as TheFrameAroundTheChain checks.
    EXPECT_EQ(mainWindow.refreshEnabled, 1);
    EXPECT_EQ(mainWindow.ignore, 1);

    const std::vector<uint16_t> b = mainBuffer();
    auto at = [&](int x, int y, int c) { return b[((size_t)y * w + x) * 3 + c]; };
    for (int c = 0; c < 3; ++c) {
        // The corners lie outside sign and text and show the plain grey in all channels.
        EXPECT_EQ(at(0, 0, c), 11822);
        EXPECT_EQ(at(w - 1, h - 1, c), 11822);
    }
    // The stop picture's red face, mixed half and half with the grey.
    const int cx = w / 2, cy = h / 2 - 64;
    EXPECT_GT(at(cx, cy - 60, 0), at(cx, cy - 60, 1) + 10000);
    // Its white bar in the middle.
    EXPECT_GT(at(cx, cy, 1), 30000);
    // The text: some light pixels in the band below the middle.
    int light = 0;
    // Counts light pixels instead of comparing shapes, because the exact text pixels depend on the
    // font in use.
    for (int y = h / 2 + 14; y < h / 2 + 114 && y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y, 0) > 40000) ++light;
    EXPECT_GT(light, 100);
}

// Covers what a main pass does besides running operators: notices to the main window, the picker,
// selective painting, the stencil copy and the time statistic.
TEST_F(PassTest, TheFrameAroundTheChain)
{
    FakeMainWindow mainWindow;
    FakeDock dock;
    FakePaint paint;
    dock.picker = true;
    PostProcessingServices::SetMainWindow(&mainWindow);
    PostProcessingServices::SetDock(&dock);
    PostProcessingServices::SetPaint(&paint);
    MP_UI_SetPPSelectiveCalcMode(1);
    MP_UI_SetPPStencilCopyMode(1);
    init(64, 48);
    CPostProcessing preset;
    preset.m_vOperators = {sharpen(0.5f)};
    preset.Process(640, 480, false);

    EXPECT_EQ(mainWindow.fitted, 1);
    EXPECT_EQ(mainWindow.changed, 1);
    EXPECT_EQ(mainWindow.refreshEnabled, 0);
    ASSERT_EQ(mainWindow.statistics.size(), 1u);
    EXPECT_EQ(mainWindow.statistics[0].first, "m_iHighestPPCalcTime");
    EXPECT_EQ(dock.pickerUpdates, 1);
    EXPECT_EQ(paint.spCalls, 1);
    EXPECT_EQ(paint.spSize, QSize(64, 48));
    EXPECT_EQ(paint.spHdr, mainWindow.hdr.data());
    EXPECT_EQ(paint.stencilCount, 3);
    // The painter gives destination x, y, source x, y and radius; the copy takes the radius third,
    // before the source. Mixing up the two orders would compile, since all are float pointers.
    const std::vector<const float*> order = {paint.arrays[0], paint.arrays[1], paint.arrays[4], paint.arrays[2],
                                             paint.arrays[3]};
    EXPECT_EQ(paint.stencilArgs, order);
    EXPECT_EQ(MP_UI_GetPOIAllowMode(), 0);
    ASSERT_EQ(g_runs.size(), 1u);
    // The picture is 64 wide and the reference 640.
    EXPECT_FLOAT_EQ(g_runs[0].params.previewscalingfactor, 0.1f);

    // In batch processing neither the picker nor selective painting runs.
    MP_UI_SetIsBatchMode(1);
    // The counters are not reset, so an unchanged 1 means that this second pass added nothing.
    preset.Process(640, 480, false);
    EXPECT_EQ(dock.pickerUpdates, 1);
    EXPECT_EQ(paint.spCalls, 1);
}

TEST_F(PassTest, LuminanceWeightView)
{
    FakeDock dock;
    dock.showColorSpace = true;
    PostProcessingServices::SetDock(&dock);
    MP_UI_SetLuminanzConvRGB(0.25f, 0.5f, 0.25f);
    init(16, 8);
    CPostProcessing preset;
    preset.Process(16, 8, false);
    float r = 0, g = 0, b = 0;
    // The weights are read back instead of using the three numbers set above, so the test holds
    // whatever form the engine stores them in. The conversion cuts off: 0.25 * 65535 = 16383.75
    // becomes 16383.
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    const std::vector<uint16_t> out = mainBuffer();
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], (uint16_t)(r * 65535.0f));
        ASSERT_EQ(out[i + 1], (uint16_t)(g * 65535.0f));
        ASSERT_EQ(out[i + 2], (uint16_t)(b * 65535.0f));
    }
}

TEST_F(PassTest, OutputLinesOfTheMainPass)
{
    init(16, 8);
    MP_UI_SetShowExexcuteKernelOutput(1);
    CPostProcessing preset;
    testing::internal::CaptureStdout();
    preset.Process(16, 8, false);
    const std::string out = testing::internal::GetCapturedStdout();
    // A result of 0 means that the output begins with this line. The header lines are compared
    // byte for byte, so a change to the printed text has to be made here too.
    EXPECT_EQ(out.rfind("BEGIN\n", 0), 0u) << out;
    EXPECT_NE(out.find("Prcoess Filmtype (Pre) --------------------------------------------\n"), std::string::npos);
    EXPECT_NE(out.find("Post-Processing ---------------------------------------------------\n"), std::string::npos);
    EXPECT_NE(out.find("END\n"), std::string::npos);
    EXPECT_NE(out.find(" ms Process()\n"), std::string::npos);

    // An animation drops the frame of BEGIN and END but keeps the timing line.
    MP_UI_SetAnimMode(1);
    testing::internal::CaptureStdout();
    preset.Process(16, 8, false);
    const std::string animated = testing::internal::GetCapturedStdout();
    EXPECT_EQ(animated.find("BEGIN"), std::string::npos);
    EXPECT_NE(animated.find(" ms Process()\n"), std::string::npos);
}

// ---- the factory presets ------------------------------------------------------------------------

namespace {
// Sorted by name, so presets.front() is the same file on each machine. A missing directory gives
// an empty list, which the callers refuse with an ASSERT; their loops would otherwise pass without
// checking anything.
QStringList factoryPresets()
{
    const QDir dir(QStringLiteral(HDRQ_SOURCE_DIR) + "/installation/settings");
    QStringList out;
    for (const QString& name : dir.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name)) out << dir.filePath(name);
    return out;
}
}  // namespace

TEST_F(PassTest, FactoryPresetsUseKernelsWithDriversAndRoundTrip)
{
    for (int i = 0; i < kRecordedCount; ++i) MP_OverrideKernelDriverForTest(kRecorded[i], nullptr);
    const QStringList presets = factoryPresets();
    ASSERT_FALSE(presets.isEmpty());
    QTemporaryDir dir;
    for (const QString& path : presets) {
        SCOPED_TRACE(path.toStdString());
        CPostProcessing preset;
        preset.SetSettingsPath(path);
        // Loading prints something when an operator lacks its geometry, so the empty output is
        // itself a check.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(preset.FromSettings());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // every operator has its geometry
        ASSERT_FALSE(preset.m_vOperators.isEmpty());
        EXPECT_FALSE(preset.m_sDisplayName.isEmpty());
        for (const SOperator& op : preset.m_vOperators)
            EXPECT_NE(MP_KernelTableDriver(op.sKernel.toLatin1().constData()), nullptr) << op.sKernel.toStdString();

        // The copy goes to a temporary directory that is removed with dir, so the shipped presets
        // are never written to.
        const QString copy = dir.filePath(QFileInfo(path).fileName());
        preset.ToSettings(copy, false);
        QSettings original(path, QSettings::IniFormat);
        QSettings written(copy, QSettings::IniFormat);
        QStringList a = original.allKeys(), b = written.allKeys();
        // Sorted on both sides, so just the set of keys counts and not the order in the file.
        // Values are compared as text, which shows a number written with other digits.
        a.sort();
        b.sort();
        EXPECT_EQ(a, b);
        for (const QString& key : a) EXPECT_EQ(original.value(key).toString(), written.value(key).toString()) << key.toStdString();
    }
}

// The factory preset gives the same picture on every band count, and changes it.
TEST_F(PassTest, FactoryPresetIsIndependentOfTheThreadCount)
{
    for (int i = 0; i < kRecordedCount; ++i) MP_OverrideKernelDriverForTest(kRecorded[i], nullptr);
    const QStringList presets = factoryPresets();
    ASSERT_FALSE(presets.isEmpty());
    CPostProcessing preset;
    preset.SetSettingsPath(presets.front());
    preset.FromSettings();
    std::vector<uint16_t> reference;
    std::vector<uint16_t> input;
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        // The pass works in place, so each thread count needs the picture filled in afresh.
        input = init(96, 64);
        preset.Process(960, 640, false);
        const std::vector<uint16_t> out = mainBuffer();
        if (reference.empty())
            reference = out;
        else
            EXPECT_EQ(out, reference) << threads << " threads";
    }
    // Without this check a preset that does nothing would also pass as independent of the threads.
    EXPECT_NE(reference, input);
}

// A paint service that only hands out stencils: the default copy retouches
// the result with them.
struct StandInStencils : IPostProcessingPaintService {
    float arrays[5][200] = {};
    int count = 0;
    int GetStencilRawData(const float* out[5]) const override
    {
        for (int i = 0; i < 5; ++i) out[i] = arrays[i];
        return count;
    }
};

TEST_F(PassTest, StencilsFromAStandInPaintServiceRetouchTheResult)
{
    StandInStencils paint;
    // destination x, y, source x, y, radius (the painter's raw order)
    paint.arrays[0][0] = 0.25f;
    // Positions are fractions of the picture: the destination is 0.25 * 64 = 16 and 0.5 * 48 = 24,
    // the source 0.75 * 64 = 48 and 24. The radius is a fraction of the height, 0.125 * 48 = 6.
    paint.arrays[1][0] = 0.5f;
    paint.arrays[2][0] = 0.75f;
    paint.arrays[3][0] = 0.5f;
    paint.arrays[4][0] = 0.125f;
    PostProcessingServices::SetPaint(&paint);
    MP_UI_SetPPStencilCopyMode(1);
    const int w = 64, h = 48;

    init(w, h);
    CPostProcessing preset;
    // With count still 0 this pass gives the result without retouching, the reference for both
    // comparisons below.
    preset.Process(w, h, false);
    const std::vector<uint16_t> plain = mainBuffer();

    paint.count = 1;
    init(w, h);
    preset.Process(w, h, false);
    const std::vector<uint16_t> retouched = mainBuffer();

    // The destination centre now shows the source centre; only the disc changed.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(retouched[((size_t)24 * w + 16) * 3 + c], plain[((size_t)24 * w + 48) * 3 + c]);
    int outside = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const bool changed = retouched[i] != plain[i] || retouched[i + 1] != plain[i + 1] || retouched[i + 2] != plain[i + 2];
            // The squared radius of 6 is 36. The disc holds 109 pixels; the check below asks for
            // more than 80, since a pixel may change too little or match its source by chance.
            const bool disc = (x - 16) * (x - 16) + (y - 24) * (y - 24) < 36;
            (disc ? inside : outside) += changed;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 80);

    // With the stencil copy mode off the stencils stay out.
    MP_UI_SetPPStencilCopyMode(0);
    init(w, h);
    preset.Process(w, h, false);
    EXPECT_EQ(mainBuffer(), plain);
}
