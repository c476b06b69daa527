// The stencil painter's table reaches the post-processing run through the
// selective painter's paint service, and the project file through the
// post-processing dock: a stencil over a dark dust spot removes it from the
// result, also after the stencils went through a project and back.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "SePa_PostProcessing.h"
#include "core/MP_settings.h"
#include "hdrpostprocessingdock.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "ppdockenvironment.h"
#include "stencilpainter.h"

namespace {

// The dock's environment with the stencil table of a real painter.
struct PainterEnvironment : IPostProcessingDockEnvironment {
    // Null until a test points it at a painter. SetUp leaves it alone, so each test has to set it
    // before it lets a dock save or load.
    IStencilStore* store = nullptr;
    IStencilStore* StencilPainter() override { return store; }
};

// The stencil's radius counts as a fraction of the shorter side, here the height of 120; its
// positions count as fractions of width and height.
constexpr int kW = 160, kH = 120;
// The disc covers 49 pixels, so the tests' limit of more than 40 dark pixels leaves a little room.
constexpr int kDustX = 40, kDustY = 60, kDustR = 4;

// A light, slightly graded picture with one dark disc of dust.
std::vector<uint16_t> DustyPicture()
{
    std::vector<uint16_t> p((size_t)kW * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The rim belongs to the dust: (44, 60) has the squared distance 16 and is dark, (43,
            // 63) has 18 and stays light.
            const bool dust = (x - kDustX) * (x - kDustX) + (y - kDustY) * (y - kDustY) <= kDustR * kDustR;
            // The light part runs from 40000 in the top row to 42380 in the bottom one. Dust and
            // background therefore lie far on either side of the 20000 that DarkPixels uses as its
            // limit.
            for (int c = 0; c < 3; ++c) p[((size_t)y * kW + x) * 3 + c] = dust ? 1500 : uint16_t(40000 + 20 * y);
        }
    return p;
}

// Joins one painter to both ways out of it: directly to the paint service that the run asks, and
// through m_env to the dock, once a test has filled in the store.
class StencilPassTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        m_paint.SetStencilStore(&m_painter);
        PostProcessingServices::SetPaint(&m_paint);
        // Set hands back the environment that was in place, kept so that TearDown can put it back.
        m_pPrevious = PostProcessingDockEnvironment::Set(&m_env);
        // The copy mode outlives a single test and some tests switch it off, so it is set to a
        // known value here and again in TearDown.
        MP_UI_SetPPStencilCopyMode(1);
    }
    void TearDown() override
    {
        // The environment and the paint service are members of this fixture, known outside only by
        // their addresses. Both registrations have to end here, before the members are destroyed.
        PostProcessingDockEnvironment::Set(m_pPrevious);
        PostProcessingServices::SetPaint(nullptr);
        CPostProcessing::DeleteBuffer();
        MP_UI_SetPPStencilCopyMode(1);
        EngineTest::TearDown();
    }
    // The picture through the post-processing run with an empty preset.
    std::vector<uint16_t> Run(const std::vector<uint16_t>& picture, int w, int h)
    {
        // InitBuffer gets a copy, so the caller's picture stays as it was and can go through
        // several runs.
        std::vector<uint16_t> in = picture;
        // EXPECT rather than ASSERT, since gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_EQ(CPostProcessing::InitBuffer(in.data(), QSize(w, h), QSize(w, h), false), 0);
        CPostProcessing preset;
        preset.Process(w, h, false);
        const uint16_t* b = CPostProcessing::GetBuffer();
        // The buffer belongs to CPostProcessing and is set up again by the next Run. Copying it
        // out lets a test hold two results side by side.
        return std::vector<uint16_t>(b, b + (size_t)w * h * 3);
    }
    static SStencilData Stencil(double dx, double dy, double sx, double sy, float r)
    {
        SStencilData d;
        // With the search off, the source given here is the one that is used, so a test can say
        // which pixels must appear.
        d.findbestmatch = false;
        d.dstx = dx;
        d.dsty = dy;
        d.srcx = sx;
        d.srcy = sy;
        d.radius = r;
        return d;
    }
    static int DarkPixels(const std::vector<uint16_t>& p)
    {
        int n = 0;
        // Looks at the first channel alone, which is enough for DustyPicture, where the three
        // channels are equal.
        for (size_t i = 0; i < p.size(); i += 3) n += p[i] < 20000;
        return n;
    }

    QTemporaryDir m_home;
    // Declared before m_paint, which holds its address: members are destroyed in reverse order, so
    // the painter goes last of the two.
    CStencilPainter m_painter{nullptr};
    CSePa_PostProcessingPaint m_paint{nullptr};
    PainterEnvironment m_env;
    IPostProcessingDockEnvironment* m_pPrevious = nullptr;
};

}  // namespace

TEST_F(StencilPassTest, AStencilOverDustRemovesItFromTheResultAlsoAfterAProjectRoundTrip)
{
    const std::vector<uint16_t> dusty = DustyPicture();
    // The run without a stencil has to keep the dust; otherwise the zero further down would prove
    // nothing.
    ASSERT_GT(DarkPixels(Run(dusty, kW, kH)), 40);

    // Radius 0.05 of 120 pixels: 6 pixels over the dust's 4.
    m_painter.SetStencilData(0, Stencil(double(kDustX) / kW, double(kDustY) / kH, 120.0 / kW, double(kDustY) / kH,
                                        0.05f));
    // The source centre at 120/160 lies 80 pixels to the right of the dust in the same row, so the
    // copied pixels are light and of the same grade.
    EXPECT_EQ(DarkPixels(Run(dusty, kW, kH)), 0);

    // Switched off, the dust stays.
    MP_UI_SetPPStencilCopyMode(0);
    EXPECT_GT(DarkPixels(Run(dusty, kW, kH)), 40);
    MP_UI_SetPPStencilCopyMode(1);

    // Through the project keys into a fresh painter.
    const QString path = m_home.path() + "/project.ini";
    {
        m_env.store = &m_painter;
        HDRPostProcessingDockWidget dock("Expertenmodus", nullptr);
        dock.m_pStencilActiveButton->setChecked(true);
        // Declared after the dock and so destroyed first; its destructor writes the pending keys
        // to the file before the next block opens it.
        QSettings s(path, QSettings::IniFormat);
        dock.SaveProject(s, m_home.path());
    }
    // Switched off so that the 1 expected after the load can't be a leftover of the lines above.
    MP_UI_SetPPStencilCopyMode(0);
    CStencilPainter loaded(nullptr);
    {
        m_env.store = &loaded;
        HDRPostProcessingDockWidget dock("Expertenmodus", nullptr);
        QSettings s(path, QSettings::IniFormat);
        dock.LoadProject(s, m_home.path());
    }
    ASSERT_EQ(loaded.GetNumStencils(), 1u);
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
    // Up to here the service still reads m_painter, which holds the same stencil. Without this
    // switch the last check would pass even if the loaded table were useless.
    m_paint.SetStencilStore(&loaded);
    EXPECT_EQ(DarkPixels(Run(dusty, kW, kH)), 0);
}

// The pass fetches destination x, y, source x, y, radius and hands them on as
// destination, radius, source: an off-centre stencil with distinct values
// shows each reaching its place.
TEST_F(StencilPassTest, DestinationRadiusAndSourceReachTheirParameters)
{
    // Unequal sides, so that a mix-up of width and height shows. Within one channel no two pixels
    // of the picture are equal, and the largest value, 300 * 199 + 7 * 99 + 2 = 60395, still fits
    // into 16 bits.
    const int w = 200, h = 100;
    std::vector<uint16_t> picture((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) picture[((size_t)y * w + x) * 3 + c] = uint16_t(300 * x + 7 * y + c);
    // The reference is a run with an empty table, not the picture itself, so whatever else the run
    // does to the values is on both sides of the comparison.
    const std::vector<uint16_t> plain = Run(picture, w, h);
    // Destination (50, 30), source (150, 70), radius 0.1 x 100 = 10 pixels.
    m_painter.SetStencilData(0, Stencil(0.25, 0.3, 0.75, 0.7, 0.1f));
    // The radius 0.1 is above the 0.05 that the painter's Update allows. It gets through because
    // nothing here refreshes the painter before the table is packed.
    const std::vector<uint16_t> out = Run(picture, w, h);
    auto at = [&](const std::vector<uint16_t>& p, int x, int y, int c) { return p[((size_t)y * w + x) * 3 + c]; };
    for (int c = 0; c < 3; ++c) EXPECT_EQ(at(out, 50, 30, c), at(plain, 150, 70, c)) << c;
    // Inside the radius the source shows through; beyond it nothing changed.
    EXPECT_NE(at(out, 57, 30, 0), at(plain, 57, 30, 0));
    // 12 pixels to the right and 12 below are both outside the radius of 10, while the 7 pixels of
    // the check before are inside.
    EXPECT_EQ(at(out, 62, 30, 0), at(plain, 62, 30, 0));
    EXPECT_EQ(at(out, 50, 42, 0), at(plain, 50, 42, 0));
    // The source itself is untouched.
    EXPECT_EQ(at(out, 150, 70, 0), at(plain, 150, 70, 0));
}

// ---- project keys -----------------------------------------------------------------------------------------

class StencilProjectTest : public StencilPassTest {
protected:
    // Writes the keys by the callback into a new file and loads them through a dock into the given
    // painter, so a test can offer values that SaveProject would not write.
    void Load(CStencilPainter& into, const std::function<void(QSettings&)>& write)
    {
        const QString path = m_home.path() + "/keys.ini";
        // A test may call Load several times; keys of the call before must not mix with the new
        // ones.
        QFile::remove(path);
        {
            QSettings s(path, QSettings::IniFormat);
            write(s);
        }
        m_env.store = &into;
        HDRPostProcessingDockWidget dock("Expertenmodus", nullptr);
        QSettings s(path, QSettings::IniFormat);
        dock.LoadProject(s, m_home.path());
    }
};

TEST_F(StencilProjectTest, RoundTripKeepsFloatPrecisionAndTheOrder)
{
    // The radii fall from 0.04 to 0.02, so the slot order is also the order by descending radius.
    for (unsigned i = 0; i < 5; ++i)
        m_painter.SetStencilData(i, Stencil(0.1 + 0.123456789 * i / 5, 0.2 + 0.0101 * i, 0.987654321 - 0.1 * i,
                                            0.5 + 0.01 * i, 0.04f - 0.005f * i));
    const QString path = m_home.path() + "/round.ini";
    {
        m_env.store = &m_painter;
        HDRPostProcessingDockWidget dock("Expertenmodus", nullptr);
        QSettings s(path, QSettings::IniFormat);
        dock.SaveProject(s, m_home.path());
    }
    CStencilPainter back(nullptr);
    // Slot 7 lies above the five that are loaded; a load that merely filled slots 0 to 4 would
    // leave it behind.
    back.SetStencilData(7, SStencilData());  // cleared by the load
    m_env.store = &back;
    {
        HDRPostProcessingDockWidget dock("Expertenmodus", nullptr);
        QSettings s(path, QSettings::IniFormat);
        dock.LoadProject(s, m_home.path());
    }
    ASSERT_EQ(back.GetNumStencils(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        // Compared with what the first painter gives back, not with the literals, so only the way
        // through the file is tested.
        const SStencilData a = m_painter.GetStencilData(i), b = back.GetStencilData(i);
        EXPECT_EQ(b.dstx, a.dstx);
        EXPECT_EQ(b.dsty, a.dsty);
        EXPECT_EQ(b.srcx, a.srcx);
        EXPECT_EQ(b.srcy, a.srcy);
        EXPECT_EQ(b.radius, a.radius);
        EXPECT_EQ(b.opacity, a.opacity);
        EXPECT_EQ(b.findbestmatch, a.findbestmatch);
    }
}

TEST_F(StencilProjectTest, AmountIsHeldToTheSlotsAndNotFiniteValuesCountAsMissing)
{
    struct Case {
        const char* name;
        QVariant amount;
        unsigned expected;
    };
    // The text "1e9" is no integer to Qt, whose toInt would give 0; the expected 200 needs the
    // amount to be read as a floating-point number and then held to the 200 slots.
    const Case cases[] = {{"huge", QVariant(1000000000), 200u},
                          {"huge text", QVariant("1e9"), 200u},
                          {"negative", QVariant(-5), 0u},
                          {"not a number", QVariant("nan"), 0u},
                          {"three", QVariant(3), 3u}};
    for (const Case& c : cases) {
        CStencilPainter p(nullptr);
        // Only the amount is written. Stencils without any keys of their own still count, which is
        // why "three" gives 3.
        Load(p, [&](QSettings& s) { s.setValue("PostProcessingDock/StencilAmount", c.amount); });
        EXPECT_EQ(p.GetNumStencils(), c.expected) << c.name;
    }

    // A stencil whose numbers are not finite gets the defaults of those fields.
    CStencilPainter p(nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Load(p, [&](QSettings& s) {
        s.setValue("PostProcessingDock/StencilAmount", 2);
        // Stencil 0 gets NaN throughout; stencil 1 gets minus infinity for the radius, the one key
        // that begins with r, and plus infinity for the others.
        for (const char* k : {"srcx", "srcy", "radius", "opacity", "dstx", "dsty"}) {
            s.setValue(QString("PostProcessingDock/Stencil0/") + k, nan);
            s.setValue(QString("PostProcessingDock/Stencil1/") + k, k[0] == 'r' ? -inf : inf);
        }
        // Replaces the infinity written in the loop. One usable number among bad ones has to
        // survive, so the fields are judged one by one and not the stencil as a whole.
        s.setValue("PostProcessingDock/Stencil1/dstx", 0.25);
    });
    ASSERT_EQ(p.GetNumStencils(), 2u);
    const SStencilData defaults;
    for (unsigned i = 0; i < 2; ++i) {
        const SStencilData d = p.GetStencilData(i);
        EXPECT_EQ(d.srcx, defaults.srcx) << i;
        EXPECT_EQ(d.srcy, defaults.srcy) << i;
        EXPECT_EQ(d.radius, defaults.radius) << i;
        EXPECT_EQ(d.opacity, defaults.opacity) << i;
        EXPECT_EQ(d.dsty, defaults.dsty) << i;
    }
    // dstx is kept out of the loop because the two stencils differ in it: the default in the
    // first, 0.25 in the second.
    EXPECT_EQ(p.GetStencilData(0).dstx, defaults.dstx);
    EXPECT_EQ(p.GetStencilData(1).dstx, 0.25);
}
