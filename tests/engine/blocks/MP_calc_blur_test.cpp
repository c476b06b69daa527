/*
 * Checks the blur drivers for 16-bit and float pictures against a slow reference that sums every
 * window directly, then against small rows worked out by hand. In the parameterised tests a
 * picture is held as doubles: testPicture makes it, reference computes the expected result,
 * runInPlace converts it to the driver's sample type, calls the driver and converts it back, and
 * expectMatches compares the two. The reference has to be taken before the driver runs, because
 * the driver's result replaces the picture. The later tests call the drivers directly for limits,
 * refusals, scratch memory and the in-place blur. Tests that lower the allocation limit put it
 * back before they check anything, so a failed check cannot leave it low for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

// ---- pixel layouts and an independent reference ---------------------------------------

enum class Lay { U16, S16, RGB, RB, F3A, F1B, F3B };

int channelsOf(Lay l) { return (l == Lay::U16 || l == Lay::S16 || l == Lay::F1B) ? 1 : 3; }
bool isFloat(Lay l) { return l == Lay::F3A || l == Lay::F1B || l == Lay::F3B; }
// The RB layout has three channels but blurs only the first and third; channel 1 must come through
// unchanged.
bool blurs(Lay l, int c) { return l != Lay::RB || c != 1; }

// The 16-bit normalisation, written from its definition.
double norm16(int64_t S, int K)
{
    // The low 8 bits of the sum are dropped before the multiplication and 8 more after it, so flat
    // areas lose a little. For K = 3 and six samples of 65535: m = 10922, S = 393210, S >> 8 =
    // 1535, and 10922 * 1535 >> 8 = 65489. Negative sums shift towards minus infinity, not towards
    // zero. K must be at least 1, or the line below divides by zero.
    const int32_t s = (int32_t)S;
    const int32_t m = 65536 / (2 * K);
    return (double)((m * (s >> 8)) >> 8);
}

// Positions outside the picture repeat its edge sample.
int clampIndex(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }
// The remainder of a negative number is negative or zero in C++, hence the added n and the second
// remainder: i = -1 with n = 4 gives 3. It also holds for positions several lengths outside, which
// happen when K is larger than the height.
int wrapIndex(int i, int n) { return ((i % n) + n) % n; }

// One direction of one pass as a direct window sum over positions
// x - K + 1 .. x + K (no running sums), then the layout's normalisation.
std::vector<double> pass1D(Lay l, bool wrap, bool vertical, int K, int W, int H, const std::vector<double>& in)
{
    const int C = channelsOf(l);
    // Starting from a copy of the input lets channels that are not blurred pass through as they
    // are.
    std::vector<double> out = in;
    const int len = vertical ? H : W;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < C; ++c) {
                if (!blurs(l, c))
                    continue;
                const int pos = vertical ? y : x;
                // Two sums run side by side: the double one serves the float layouts, the integer
                // one the 16-bit layouts, whose normalisation depends on exact integer shifts.
                double S = 0.0;
                int64_t Si = 0;
                // The window holds 2K samples, K - 1 before the position and K after it, so it is
                // not centred and the picture moves half a sample left and up. With K = 1,
                // position 2 averages samples 2 and 3.
                for (int j = pos - K + 1; j <= pos + K; ++j) {
                    const int q = wrap ? wrapIndex(j, len) : clampIndex(j, len);
                    const double v = vertical ? in[((size_t)q * W + x) * C + c] : in[((size_t)y * W + q) * C + c];
                    S += v;
                    Si += (int64_t)v;
                }
                double r;
                switch (l) {
                case Lay::F3A:
                    // The horizontal step of this layout leaves raw sums; the vertical step
                    // divides by 2K twice to make up for both. With K = 2 a flat 1 becomes 4
                    // across, and 16 * 0.0625 = 1 down.
                    r = vertical ? S * ((1.0 / (2 * K)) / (2 * K)) : S;
                    break;
                case Lay::F1B:
                case Lay::F3B:
                    r = S / (2.0 * K);
                    // Only the vertical step clamps, so negative values still count in full in the
                    // horizontal averages that feed it.
                    if (vertical && r < 0)
                        r = 0;
                    break;
                default:
                    r = norm16(Si, K);
                }
                out[((size_t)y * W + x) * C + c] = r;
            }
    return out;
}

// The expected picture after all passes. K is raised to at least 1 here, so this cannot stand for
// a blur with K = 0, where the drivers write nothing; a test of its own covers that case.
std::vector<double> reference(Lay l, bool wrap, int K, int passes, int W, int H, std::vector<double> img)
{
    for (int p = 0; p < passes; ++p) {
        // The width limits K for the vertical step too, whatever the height. Size 50 on a 10 x 12
        // picture gives K = 9, and a picture one pixel wide gets K = 1.
        K = std::max(1, std::min(K, W - 1));
        // At K = 16383 the largest sum is 32766 * 65535 = 2147319810, which still fits the signed
        // 32-bit value in norm16. Float layouts have no such cap.
        if (!isFloat(l))
            K = std::min(K, 16383);
        // The inner call runs first: across, then down on its result. The order matters, since the
        // rounding, the raw float sums and the clamp differ between the two steps.
        img = pass1D(l, wrap, true, K, W, H, pass1D(l, wrap, false, K, W, H, img));
    }
    return img;
}

// ---- the drivers under test, type-erased over doubles -----------------------------------

enum class Mode { Threaded, NoAlloc, Colmap, Single, Params, ParamsWrapped, InPlace };

// The layout fixes the sample type and channel count, the mode picks among the functions for that
// layout. A new pair also needs its branch in runInPlace.
struct Driver {
    const char* name;
    Lay lay;
    Mode mode;
};

// A double holds every 16-bit integer and every float exactly, so converting a picture there and
// back changes nothing and the tests can compare for equality.
template <class T>
std::vector<T> toType(const std::vector<double>& v)
{
    return std::vector<T>(v.begin(), v.end());
}
template <class T>
std::vector<double> toDouble(const std::vector<T>& v)
{
    return std::vector<double>(v.begin(), v.end());
}

// Builds the parameter block that the Params and ParamsWrapped modes read: size in p[0][0], pass
// count in p[1][0], both as floats, the rest zero.
MP_Params blockFor(int size, int passes)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.p[0][0] = (float)size;
    p.p[1][0] = (float)passes;
    return p;
}

// Runs the driver in place, as every caller does; returns its result code.
int runInPlace(const Driver& d, int size, int passes, int W, int H, std::vector<double>& img)
{
    const int C = channelsOf(d.lay);
    MP_Params p = blockFor(size, passes);
    // A U16 mode without a case in the switch below leaves this value, so the test fails instead
    // of passing on a picture that was never blurred.
    int rc = -99;
    if (isFloat(d.lay)) {
        auto buf = toType<float>(img);
        float* b = buf.data();
        // Bytes per pixel, given for source and destination alike: 4 for one float channel, 12 for
        // three.
        const int tb = 4 * C;
        if (d.lay == Lay::F3A)
            rc = MP_MT_BlurFloat3BufferKernelSize(size, passes, W, H, b, b, tb, tb);
        else if (d.lay == Lay::F1B)
            rc = MP_BlurFloatBufferKernelSize(size, passes, W, H, b, b, tb, tb);
        else
            rc = MP_BlurFloat3BufferKernelSize(size, passes, W, H, b, b, tb, tb);
        // The picture is taken back even when the driver fails, which lets the refusal tests see
        // whether anything was written.
        img = toDouble(buf);
    } else if (d.lay == Lay::S16) {
        auto buf = toType<int16_t>(img);
        int16_t* b = buf.data();
        if (d.mode == Mode::Threaded)
            rc = MP_MT_BlurSignedShortBufferKernelSize(size, passes, W, H, b, b, 2, 2);
        else if (d.mode == Mode::Params)
            rc = MP_BlurSignedShortBuffer(W, H, b, b, 2, 2, &p);
        else
            rc = MP_BlurSignedShortBufferNoClip(W, H, b, b, 2, 2, &p);
        img = toDouble(buf);
    } else {
        auto buf = toType<uint16_t>(img);
        uint16_t* b = buf.data();
        const int tb = 2 * C;
        switch (d.lay) {
        case Lay::U16:
            switch (d.mode) {
            case Mode::Threaded: rc = MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, W, H, b, b, tb, tb); break;
            case Mode::NoAlloc:
                rc = MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(size, passes, W, H, b, b, tb, tb);
                break;
            case Mode::Single: rc = MP_BlurUnsignedShortBufferKernelSize(size, passes, W, H, b, b, tb, tb); break;
            case Mode::Params: rc = MP_BlurUnsignedShortBuffer(W, H, b, b, tb, tb, &p); break;
            case Mode::ParamsWrapped: rc = MP_BlurUnsignedShortBufferNoClip(W, H, b, b, tb, tb, &p); break;
            default: break;
            }
            break;
        case Lay::RGB:
            if (d.mode == Mode::Threaded)
                rc = MP_MT_BlurUnsignedShort3BufferKernelSize(size, passes, W, H, b, b, tb, tb);
            else if (d.mode == Mode::Colmap)
                rc = MP_MT_BlurColmap(size, passes, W, H, b, b, tb, tb);
            else if (d.mode == Mode::InPlace)
                rc = MP_MT_BlurUnsignedShort3InPlace(size, passes, W, H, b);
            else
                rc = MP_BlurUnsignedShort3BufferKernelSize(size, passes, W, H, b, b, tb, tb);
            break;
        case Lay::RB: rc = MP_MT_BlurUnsignedShort3RBBufferKernelSize(size, passes, W, H, b, b, tb, tb); break;
        default: break;
        }
        img = toDouble(buf);
    }
    return rc;
}

// Builds the input in the layout's value range from one textured RGB picture; single-channel
// layouts use the first sample of each triple. Signed pictures are shifted by 32768 to cover both
// signs. Float values are rounded to float here, so the reference and the driver start from
// identical numbers.
std::vector<double> testPicture(Lay l, int W, int H, uint32_t seed)
{
    const int C = channelsOf(l);
    std::vector<uint16_t> rgb = fixtures::texturedRGB(W, H, seed);
    std::vector<double> img((size_t)W * H * C);
    for (size_t i = 0; i < (size_t)W * H; ++i)
        for (int c = 0; c < C; ++c) {
            const double v = rgb[i * 3 + c];
            // Float pictures hold float values, negatives too (no clamping
            // in the threaded float blur).
            switch (l) {
            case Lay::S16: img[i * C + c] = v - 32768.0; break;
            case Lay::F3A: img[i * C + c] = (float)(v / 65535.0 - 0.2); break;
            case Lay::F1B:
            case Lay::F3B: img[i * C + c] = (float)(v / 65535.0 - 0.1); break;
            default: img[i * C + c] = v;
            }
        }
    return img;
}

// The wrapped mode belongs to the NoClip functions: their windows continue at the opposite edge,
// and the tests choose the matching reference from the mode alone.
const Driver kDrivers[] = {
    {"MT_U16", Lay::U16, Mode::Threaded},       {"MT_U16_NoAlloc", Lay::U16, Mode::NoAlloc},
    {"MT_S16", Lay::S16, Mode::Threaded},       {"MT_RGB", Lay::RGB, Mode::Threaded},
    {"MT_RB", Lay::RB, Mode::Threaded},         {"MT_Colmap", Lay::RGB, Mode::Colmap},
    {"MT_Float3", Lay::F3A, Mode::Threaded},    {"U16", Lay::U16, Mode::Single},
    {"RGB", Lay::RGB, Mode::Single},            {"Float", Lay::F1B, Mode::Single},
    {"Float3", Lay::F3B, Mode::Single},         {"U16_Params", Lay::U16, Mode::Params},
    {"S16_Params", Lay::S16, Mode::Params},     {"U16_NoClip", Lay::U16, Mode::ParamsWrapped},
    {"S16_NoClip", Lay::S16, Mode::ParamsWrapped}, {"MT_RGB_InPlace", Lay::RGB, Mode::InPlace},
};

// These drivers also stand in kDrivers. One listed only here would be tested for equal results
// across thread counts, but never against the reference.
const Driver kThreadedDrivers[] = {
    {"MT_U16", Lay::U16, Mode::Threaded},    {"MT_U16_NoAlloc", Lay::U16, Mode::NoAlloc},
    {"MT_S16", Lay::S16, Mode::Threaded},    {"MT_RGB", Lay::RGB, Mode::Threaded},
    {"MT_RB", Lay::RB, Mode::Threaded},      {"MT_Colmap", Lay::RGB, Mode::Colmap},
    {"MT_Float3", Lay::F3A, Mode::Threaded}, {"MT_RGB_InPlace", Lay::RGB, Mode::InPlace},
};

// GoogleTest finds this by argument lookup and prints the driver's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Driver& d, std::ostream* os) { *os << d.name; }

struct Shape {
    int size, passes, W, H;
};
// The shapes include a size that does not divide evenly (5 over 2 passes gives K = 2), K cut by
// the width (7 on width 4 becomes 3) and windows longer than the height (K = 20 on 5 rows). Sizes
// must not be below the pass count, as reference has no K = 0.
const Shape kShapes[] = {
    {1, 1, 13, 9},  {2, 1, 13, 9},   {5, 2, 13, 9},  {9, 3, 31, 5},  {7, 1, 4, 17},
    {40, 2, 31, 5}, {50, 1, 10, 12}, {3, 1, 2, 30},  {60, 1, 9, 3},
};

class BlurDrivers : public EngineTest, public ::testing::WithParamInterface<Driver> {};
// A suite of its own with its own driver list; the tests written for BlurDrivers are not run again
// through it.
class ThreadedBlurDrivers : public BlurDrivers {};

// Integer samples must match exactly; floats may differ by 1e-4, relative to the expected value
// once that exceeds 1. The first wrong sample ends this function but not the calling test, which
// goes on with its next shape.
void expectMatches(const std::vector<double>& got, const std::vector<double>& want, bool floating,
                   const std::string& what)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (floating)
            ASSERT_NEAR(got[i], want[i], 1e-4 * std::max(1.0, std::fabs(want[i]))) << what << " sample " << i;
        else
            ASSERT_EQ(got[i], want[i]) << what << " sample " << i;
    }
}

}  // namespace

TEST_P(BlurDrivers, MatchTheDirectWindowSumsForSeveralKernelSizes)
{
    const Driver& d = GetParam();
    const bool wrap = d.mode == Mode::ParamsWrapped;
    for (const Shape& s : kShapes) {
        const std::string what = std::string(d.name) + " size " + std::to_string(s.size) + " passes " +
                                 std::to_string(s.passes) + " " + std::to_string(s.W) + "x" + std::to_string(s.H);
        std::vector<double> img = testPicture(d.lay, s.W, s.H, (uint32_t)(s.size * 7 + s.W));
        // The parameter-block members take K = size / passes in float.
        const int K = (d.mode == Mode::Params || d.mode == Mode::ParamsWrapped)
                          ? (int)((float)s.size / (float)s.passes)
                          : s.size / s.passes;
        // Computed while img still holds the input; the call below overwrites it.
        const std::vector<double> want = reference(d.lay, wrap, K, s.passes, s.W, s.H, img);
        ASSERT_EQ(runInPlace(d, s.size, s.passes, s.W, s.H, img), 0) << what;
        expectMatches(img, want, isFloat(d.lay), what);
    }
}

// K = 0 counts as nothing to do and not as an error: the result is 0 and the picture stays as it
// was, with neither the rounding loss nor the float clamp applied.
TEST_P(BlurDrivers, NothingIsWrittenWhenTheHalfWidthIsZero)
{
    const Driver& d = GetParam();
    std::vector<double> img = testPicture(d.lay, 6, 5, 3);
    const std::vector<double> before = img;
    // size 1 over 2 passes: K = 0.
    EXPECT_EQ(runInPlace(d, 1, 2, 6, 5, img), 0);
    EXPECT_EQ(img, before);
}

TEST_P(BlurDrivers, OnePixelWideImagesBlurTheirColumns)
{
    const Driver& d = GetParam();
    std::vector<double> img = testPicture(d.lay, 1, 11, 5);
    // Size 4 would give K = 4, but the width of 1 cuts it to 1 even though the column has 11 rows,
    // so the reference is asked for K = 1 directly.
    const std::vector<double> want = reference(d.lay, d.mode == Mode::ParamsWrapped, 1, 1, 1, 11, img);
    ASSERT_EQ(runInPlace(d, 4, 1, 1, 11, img), 0);
    expectMatches(img, want, isFloat(d.lay), d.name);
}

TEST_P(ThreadedBlurDrivers, SameResultOnOneTwoAndEightThreads)
{
    const Driver& d = GetParam();
    std::vector<double> results[3];
    const int threads[3] = {1, 2, 8};
    for (int t = 0; t < 3; ++t) {
        ThreadCountScope scope(threads[t]);
        results[t] = testPicture(d.lay, 37, 23, 11);
        ASSERT_EQ(runInPlace(d, 12, 2, 37, 23, results[t]), 0);
    }
    // Bit-identical, floats included.
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST_P(BlurDrivers, RefusesBuffersAboveTheAllocationLimit)
{
    const Driver& d = GetParam();
    std::vector<double> img = testPicture(d.lay, 16, 16, 9);
    const std::vector<double> before = img;
    const uint64_t saved = MP_GetAllocationLimit();
    // 64 bytes are less than any intermediate of a 16 x 16 picture needs; even one 16-bit channel
    // takes 512. The drivers must refuse before they write to the picture.
    MP_SetAllocationLimit(64);
    const int rc = runInPlace(d, 4, 1, 16, 16, img);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(img, before);
}

INSTANTIATE_TEST_SUITE_P(All, BlurDrivers, ::testing::ValuesIn(kDrivers),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(All, ThreadedBlurDrivers, ::testing::ValuesIn(kThreadedDrivers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the worked rows ---------------------------------------------------------------------

namespace {

// Runs one horizontal band task over a single row.
template <class T>
std::vector<T> horizontalRow(void (*task)(TaskFuncParams), std::vector<T> row, int K)
{
    // The fill value marks samples the task did not write; they would show up in the comparison.
    std::vector<T> out(row.size(), (T)0x5A5A);
    // The task gets K as given, without the limit by the width that reference applies, so the rows
    // below are chosen longer than K. The band is row 0 with an exclusive end of 1, and v stays
    // alive because the task runs directly in this call.
    MP_BlurVars v{(int)row.size(), 1, K, row.data(), out.data(), nullptr};
    TaskFuncParams tp{};
    tp.first = 0;
    tp.end = 1;
    tp.vars = &v;
    task(tp);
    return out;
}

using U16Row = std::vector<uint16_t>;

class BlurRows : public EngineTest {};

}  // namespace

TEST_F(BlurRows, UnsignedRowsOfTheNormalisation)
{
    // The last row traced with K = 1 and m = 32768: the sums are 300, 500, 700 and 800 (the edge
    // sample counted twice), shifted by 8 they are 1, 1, 2 and 3, and each unit is worth 128.
    const struct {
        U16Row row;
        int K;
        U16Row expected;
    } cases[] = {
        {U16Row(6, 65535), 1, U16Row(6, 65408)},  // the sum loses its low 8 bits
        {U16Row(7, 65535), 3, U16Row(7, 65489)},
        {{0, 0, 0, 65535, 65535, 65535}, 1, {0, 0, 32640, 65408, 65408, 65408}},  // half a sample to the left
        {{100, 200, 300, 400}, 1, {128, 128, 256, 384}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(horizontalRow(MP_hor_BlurUnsignedShortBufferKernelSize, c.row, c.K), c.expected);
}

TEST_F(BlurRows, SignedRowsRoundDown)
{
    // S = -2 shifts to -1, and -32768 >> 8 = -128. With K = 10 below, S = -20 also shifts to -1, m
    // = 3276, and -3276 >> 8 rounds down to -13.
    EXPECT_EQ(horizontalRow(MP_hor_BlurSignedShortBufferKernelSize, std::vector<int16_t>(4, -1), 1),
              std::vector<int16_t>(4, -128));
    EXPECT_EQ(horizontalRow(MP_hor_BlurSignedShortBufferKernelSize, std::vector<int16_t>(12, -1), 10),
              std::vector<int16_t>(12, -13));
}

TEST_F(BlurRows, FlatWhiteAfterBothPasses)
{
    std::vector<uint16_t> img(8 * 8, 65535);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(3, 1, 8, 8, img.data(), img.data(), 2, 2), 0);
    // Across gives 65489 for K = 3; down, 6 * 65489 >> 8 = 1534 and 10922 * 1534 >> 8 = 65446.
    // White darkens a little with every step.
    EXPECT_EQ(img, std::vector<uint16_t>(64, 65446));
}

TEST_F(BlurRows, SinglePixelSpreadsUpAndLeft)
{
    std::vector<uint16_t> img(16, 0);
    img[1 * 4 + 1] = 65535;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, 4, 4, img.data(), img.data(), 2, 2), 0);
    // Across, columns 0 and 1 of row 1 see the pixel: 255 * 128 = 32640. Down, rows 0 and 1 see
    // that value: 32640 >> 8 = 127, and 127 * 128 = 16256.
    const std::vector<uint16_t> expected = {16256, 16256, 0, 0, 16256, 16256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(img, expected);
}

TEST_F(BlurRows, WrappedRowMeetsItsOtherEnd)
{
    std::vector<uint16_t> row = {65535, 0, 0, 0};
    MP_Params p = blockFor(1, 1);
    ASSERT_EQ(MP_BlurUnsignedShortBufferNoClip(4, 1, row.data(), row.data(), 2, 2, &p), 0);
    // The window of sample 3 covers samples 3 and 0, so the bright first sample appears at both
    // ends. The step down adds the single row to itself: 65280 >> 8 = 255, which gives 32640
    // again.
    EXPECT_EQ(row, (std::vector<uint16_t>{32640, 0, 0, 32640}));
}

TEST_F(BlurRows, HalfWidthIsLimitedByTheWidth)
{
    // Width 10, size 50, one pass: K = 9, the same as asking for 9.
    std::vector<uint16_t> a = fixtures::texturedRGB(10, 6, 2), b = a;
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(50, 1, 10, 6, a.data(), a.data(), 6, 6), 0);
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(9, 1, 10, 6, b.data(), b.data(), 6, 6), 0);
    EXPECT_EQ(a, b);
    std::vector<uint16_t> c = fixtures::texturedRGB(10, 6, 2);
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(8, 1, 10, 6, c.data(), c.data(), 6, 6), 0);
    // A size just below the limit must differ, or the equality above would prove nothing about
    // where the limit lies.
    EXPECT_NE(a, c);
}

TEST_F(BlurRows, VeryWideHalfWidthsStayInsideTheSums)
{
    // K is capped at 16383 so that 2K * 65535 fits the 32-bit sums.
    std::vector<uint16_t> row(20000, 65535);
    ASSERT_EQ(MP_BlurUnsignedShortBufferKernelSize(19999, 1, 20000, 1, row.data(), row.data(), 2, 2), 0);
    // m = 65536 / 32766 = 2. Across: S = 32766 * 65535 -> (2 * (S >> 8)) >> 8
    // = 65531; down the single row: S = 32766 * 65531 -> 65527.
    EXPECT_EQ(row.front(), 65527);
    EXPECT_EQ(row.back(), 65527);
}

TEST_F(BlurRows, RedBlueVariantKeepsTheSecondChannel)
{
    std::vector<uint16_t> img = fixtures::texturedRGB(9, 7, 4);
    const std::vector<uint16_t> before = img;
    ASSERT_EQ(MP_MT_BlurUnsignedShort3RBBufferKernelSize(6, 2, 9, 7, img.data(), img.data(), 6, 6), 0);
    // Guards against a driver that leaves the whole picture alone, which would also keep the
    // second channel.
    bool changed = false;
    for (size_t i = 0; i < img.size(); i += 3) {
        EXPECT_EQ(img[i + 1], before[i + 1]);
        changed |= img[i] != before[i] || img[i + 2] != before[i + 2];
    }
    EXPECT_TRUE(changed);
}

TEST_F(BlurRows, DistinctBuffersRepeatTheSamePass)
{
    std::vector<uint16_t> src = fixtures::texturedRGB(12, 8, 6);
    const std::vector<uint16_t> keep = src;
    std::vector<uint16_t> three(src.size()), one(src.size());
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(6, 3, 12, 8, src.data(), three.data(), 6, 6), 0);
    // With separate buffers every pass reads the untouched source again, so three passes with K =
    // 2 end as one pass with K = 2. Passes build on each other only when source and destination
    // are the same buffer.
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(2, 1, 12, 8, src.data(), one.data(), 6, 6), 0);
    EXPECT_EQ(three, one);
    EXPECT_EQ(src, keep);
}

TEST_F(BlurRows, FloatNormalisations)
{
    // Threaded float RGB: raw sums across, (1 / 2K) / 2K down: flat 1 stays 1.
    std::vector<float> flat(5 * 4 * 3, 1.0f);
    ASSERT_EQ(MP_MT_BlurFloat3BufferKernelSize(2, 1, 5, 4, flat.data(), flat.data(), 12, 12), 0);
    EXPECT_EQ(flat, std::vector<float>(60, 1.0f));
    // Single-threaded float: a negative vertical result becomes 0; the
    // threaded one does not clamp.
    std::vector<float> neg(5 * 4, -0.5f), neg3(5 * 4 * 3, -0.5f);
    ASSERT_EQ(MP_BlurFloatBufferKernelSize(2, 1, 5, 4, neg.data(), neg.data(), 4, 4), 0);
    EXPECT_EQ(neg, std::vector<float>(20, 0.0f));
    ASSERT_EQ(MP_MT_BlurFloat3BufferKernelSize(2, 1, 5, 4, neg3.data(), neg3.data(), 12, 12), 0);
    EXPECT_EQ(neg3, std::vector<float>(60, -0.5f));
}

TEST_F(BlurRows, ParameterBlockPassCountBelowOneWritesNothing)
{
    std::vector<int16_t> img(20, -300);
    // A pass count of 0.7 counts as no pass, the same as zero and negative counts.
    for (float passes : {0.0f, 0.7f, -2.0f}) {
        MP_Params p = blockFor(5, 1);
        p.p[1][0] = passes;
        EXPECT_EQ(MP_BlurSignedShortBuffer(5, 4, img.data(), img.data(), 2, 2, &p), 0);
        EXPECT_EQ(MP_BlurSignedShortBufferNoClip(5, 4, img.data(), img.data(), 2, 2, &p), 0);
    }
    EXPECT_EQ(img, std::vector<int16_t>(20, -300));
    // A missing parameter block gives 0, unlike the missing picture buffers below, which give -2.
    EXPECT_EQ(MP_BlurSignedShortBuffer(5, 4, img.data(), img.data(), 2, 2, nullptr), 0);
}

TEST_F(BlurRows, ParameterBlockAndThreadedDriverShareTheirHalfWidth)
{
    std::vector<uint16_t> a = fixtures::texturedRGB(7, 9, 8);
    // Keeps the first 63 of the 189 samples as a single-channel picture. Size 11 over 3 passes
    // gives K = 3 both by integer division and by cutting 3.67.
    a.resize(7 * 9);
    std::vector<uint16_t> b = a;
    MP_Params p = blockFor(11, 3);
    ASSERT_EQ(MP_BlurUnsignedShortBuffer(7, 9, a.data(), a.data(), 2, 2, &p), 0);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(11, 3, 7, 9, b.data(), b.data(), 2, 2), 0);
    EXPECT_EQ(a, b);
}

TEST_F(BlurRows, NullBuffersAreRefused)
{
    std::vector<uint16_t> img(12);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(2, 1, 4, 3, nullptr, img.data(), 2, 2), -2);
    EXPECT_EQ(MP_BlurUnsignedShort3BufferKernelSize(2, 1, 2, 2, img.data(), nullptr, 6, 6), -2);
}

TEST_F(BlurRows, EmptyImagesAndZeroPassesDoNothing)
{
    std::vector<uint16_t> img(12, 9);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(2, 0, 4, 3, img.data(), img.data(), 2, 2), 0);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(2, 1, 0, 3, img.data(), img.data(), 2, 2), 0);
    EXPECT_EQ(MP_BlurUnsignedShortBufferKernelSize(2, -1, 4, 3, img.data(), img.data(), 2, 2), 0);
    EXPECT_EQ(img, std::vector<uint16_t>(12, 9));
}

TEST_F(BlurRows, RowSumsThatCannotBeAllocatedFailBeforeAnyBand)
{
    // One row of 100 pixels: the intermediate needs 200 bytes, the row sums
    // 400; the limit admits the first but not the second.
    std::vector<uint16_t> row(100, 1000);
    row[50] = 60000;
    const std::vector<uint16_t> before = row;
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(300);
    const int rc = MP_MT_BlurUnsignedShortBufferKernelSize(4, 1, 100, 1, row.data(), row.data(), 2, 2);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(row, before);
}

TEST_F(BlurRows, NoAllocLeavesTheScratchBufferAllocated)
{
    // Emptied first so that the size checked below comes from this call and not from an earlier
    // test. The bound of 1200 bytes is one whole 16-bit intermediate picture.
    MP_ClearBuffer();
    std::vector<uint16_t> a(30 * 20, 100), b;
    a[77] = 50000;
    b = a;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(6, 2, 30, 20, a.data(), a.data(), 2, 2), 0);
    EXPECT_GE(MP_buffer_size, 30u * 20u * 2u);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(6, 2, 30, 20, b.data(), b.data(), 2, 2), 0);
    EXPECT_EQ(a, b);
    MP_ClearBuffer();
}

// The in-place blur against the buffered one on the same picture: shapes
// where the ring is shorter than, as long as and longer than the picture,
// column bands narrower than a vector block, row bands with copies of their
// neighbours' rows, several passes, 1..8 threads.
TEST_F(BlurRows, InPlaceEqualsTheBufferedBlur)
{
    struct Case {
        int size, passes, W, H, threads;
    };
    // The ring holds K + 1 rows. Size 40 over 4 passes gives 11 rows, exactly the height of 11;
    // size 44 gives 12 rows for a height of 10; size 16 gives 5 rows for a height of 61.
    const Case cases[] = {
        {16, 4, 97, 61, 8},  {40, 4, 97, 11, 8}, {44, 4, 97, 10, 3}, {48, 4, 97, 12, 2}, {9, 1, 5, 40, 8},
        {200, 2, 300, 7, 8}, {7, 7, 64, 64, 1},  {30, 3, 1, 25, 4},  {12, 2, 33, 1, 8},  {3000, 1, 40, 30, 8},
        {60, 3, 97, 41, 8},  {63, 3, 97, 43, 5}, {80, 4, 120, 90, 8}, {5, 5, 9, 200, 8},
        // tall pictures: whole-row bands that take the next pass across on the way
        {12, 3, 40, 300, 8}, {40, 2, 30, 1000, 8}, {6, 2, 17, 101, 3}, {33, 3, 20, 700, 5}, {4, 4, 9, 50, 1},
        {100, 4, 64, 2000, 8}, {3, 3, 2, 90, 7},
    };
    for (const Case& c : cases) {
        ThreadCountScope scope(c.threads);
        const std::string what = "size " + std::to_string(c.size) + " passes " + std::to_string(c.passes) + " " +
                                 std::to_string(c.W) + "x" + std::to_string(c.H) + " on " +
                                 std::to_string(c.threads);
        std::vector<uint16_t> a = fixtures::texturedRGB(c.W, c.H, (uint32_t)(c.size + c.W * 3));
        std::vector<uint16_t> b = a;
        const std::vector<uint16_t> source = a;
        ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(c.size, c.passes, c.W, c.H, a.data(), a.data(), 6, 6), 0)
            << what;
        ASSERT_EQ(MP_MT_BlurUnsignedShort3InPlace(c.size, c.passes, c.W, c.H, b.data()), 0) << what;
        ASSERT_EQ(a, b) << what;
        // From a separate source into a picture of other content: the first
        // pass across reads the source, and the source stays as it was.
        std::vector<uint16_t> into(source.size(), 12345);
        ASSERT_EQ(MP_MT_BlurUnsignedShort3InPlaceFrom(c.size, c.passes, c.W, c.H, source.data(), into.data()), 0)
            << what;
        ASSERT_EQ(a, into) << what;
    }
}

// Where there is nothing to blur (size below the pass count, no passes) the
// picture still receives the source; a missing picture is refused.
TEST_F(BlurRows, InPlaceFromCopiesWhereNothingIsBlurred)
{
    for (int threads : {1, 3, 8}) {
        ThreadCountScope scope(threads);
        const std::vector<uint16_t> source = fixtures::texturedRGB(37, 23, 9);
        // All four combinations leave nothing to blur: 3 over 4 passes gives K = 0, and with zero
        // passes the size does not matter. The pass count of zero must be caught before the size
        // is divided by it.
        for (int size : {0, 3}) {
            for (int passes : {0, 4}) {
                std::vector<uint16_t> into(source.size(), 7);
                ASSERT_EQ(MP_MT_BlurUnsignedShort3InPlaceFrom(size, passes, 37, 23, source.data(), into.data()), 0);
                EXPECT_EQ(into, source) << "size " << size << " passes " << passes << " on " << threads;
            }
        }
        std::vector<uint16_t> into(source.size(), 7);
        EXPECT_EQ(MP_MT_BlurUnsignedShort3InPlaceFrom(8, 1, 37, 23, nullptr, into.data()), -2);
        EXPECT_EQ(MP_MT_BlurUnsignedShort3InPlaceFrom(8, 1, 37, 23, source.data(), nullptr), -2);
        // A refused call must leave the destination alone, without even the plain copy made when
        // there is nothing to blur.
        EXPECT_EQ(into, std::vector<uint16_t>(source.size(), 7));
    }
}

TEST_F(BlurRows, InPlaceRefusesWhatItCannotHoldAndLeavesThePicture)
{
    ThreadCountScope scope(4);
    std::vector<uint16_t> pic = fixtures::texturedRGB(40, 30, 5);
    const std::vector<uint16_t> before = pic;
    EXPECT_EQ(MP_MT_BlurUnsignedShort3InPlace(8, 1, 40, 30, nullptr), -2);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3InPlace(0, 1, 40, 30, pic.data()), 0);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3InPlace(8, 0, 40, 30, pic.data()), 0);
    EXPECT_EQ(pic, before);
    const uint64_t saved = MP_GetAllocationLimit();
    // Row copies (4 x 240 bytes) and sums fit; the ring of nine rows (2160) does not.
    MP_SetAllocationLimit(2000);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3InPlace(8, 1, 40, 30, pic.data()), -1);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(pic, before);
}
