/*
 * Checks numeric, geometry, range, buffer, file and GUI helpers against fixed expected values,
 * often from a table whose input is printed when a case fails. Tests that depend on a main window
 * put a FakeFrame on the stack; while it lives, batch IO and style codes go through it, so where
 * it is declared decides what a test sees. Drawing code runs on a painter over a RecordingDevice,
 * and the recorded calls are compared instead of pixels. Modal dialogs and URL opening are steered
 * by replaceable functions that outlast a test, so each is reset afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <limits>

#include "FakeFrame.h"
#include "QZ_Global.h"
#include "RecordingDevice.h"

using namespace Helper;

// ---- rounding and comparison ------------------------------------------------------------

TEST(HelperMath, RoundsHalvesAwayFromZeroAndStaysInRange)
{
    // Values beyond the int range saturate at INT_MAX or INT_MIN, and NaN gives 0, since a plain
    // cast of any of these would be undefined behaviour.
    const struct {
        float x;
        int expected;
    } cases[] = {{2.5f, 3},   {-2.5f, -3},      {2.49f, 2},         {-2.49f, -2},
                 {0.0f, 0},   {1e10f, INT_MAX}, {-1e10f, INT_MIN},  {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(MathRound(c.x), c.expected) << c.x;
}

TEST(HelperMath, RoundsToDigits)
{
    // 1.25 is exact in binary, so this is a true tie at one digit. The result 1.3 has no exact
    // float form, hence the tolerance.
    EXPECT_NEAR(MathRound(1.25f, 1), 1.3f, 1e-6f);
    EXPECT_NEAR(MathRound(-1.25f, 1), -1.3f, 1e-6f);
    EXPECT_EQ(MathRound(2.5f, 0), 3.0f);
    // With nine digits requested the float must come back bit for bit, so this comparison is
    // exact.
    EXPECT_EQ(MathRound(1.23456789f, 9), 1.23456789f);
    EXPECT_NEAR(MathRound(3.14159f, 3), 3.142f, 1e-6f);
}

TEST(HelperMath, EqualWithinTenEpsilons)
{
    // Ten float epsilons are about 1.19e-6. The first pair differs by roughly 0.95e-6 and counts
    // as equal; the second differs by about 1e-5 and does not.
    EXPECT_TRUE(MathIsEqualFlt(1.0f, 1.000001f));
    EXPECT_FALSE(MathIsEqualFlt(1.0f, 1.00001f));
    EXPECT_TRUE(MathIsInRange(5, 0, 5));
    EXPECT_FALSE(MathIsInRange(6, 0, 5));
    // The two-argument form has an implied lower bound of 0, so -1 falls outside.
    EXPECT_TRUE(MathIsInRange(0, 3));
    EXPECT_FALSE(MathIsInRange(-1, 3));
}

TEST(HelperMath, ClampMaxMinMeanAbsSwap)
{
    EXPECT_EQ(MathClamp(7, 0, 5), 5);
    EXPECT_EQ(MathClamp(-1, 0, 5), 0);
    EXPECT_EQ(MathClamp(9, 5, 4), 4);  // lo > hi: every v >= lo gives hi
    // Below lo the result is lo, even with reversed bounds, so the lower bound has to be tested
    // first.
    EXPECT_EQ(MathClamp(1, 5, 4), 5);
    // Points are clamped per axis: x goes from -3 up to 0 and y from 12 down to 10.
    EXPECT_EQ(MathClamp(QPoint(-3, 12), QPoint(0, 0), QPoint(10, 10)), QPoint(0, 10));
    EXPECT_EQ(MathClamp(QPointF(0.5, 2.0), QPointF(0, 0), QPointF(1, 1)), QPointF(0.5, 1.0));
    // The maximum is taken per component, so the result can be a size that equals neither
    // argument.
    EXPECT_EQ(MathMax(CSize(3, 9), CSize(5, 2)), CSize(5, 9));
    EXPECT_EQ(MathMax(1.0f, 3.0f, 2.0f), 3.0f);
    EXPECT_EQ(MathMin(2.0, -1.0), -1.0);
    // The exact mean is -1.5; integer means drop the fraction towards zero and do not round to -2.
    EXPECT_EQ(MathMean(-3, 0), -1);
    // Adding the two values as int would overflow, so the mean must be formed without an int sum.
    EXPECT_EQ(MathMean(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(MathAbs(-4), 4);
    int a = 1, b = 2;
    Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(HelperMath, LerpExchangesEndsAndClamps)
{
    // A descending range still starts at its first argument: 10 - 10 * 0.25 = 7.5, rounded to 8.
    // Exchanging the ends without also mirroring the position would give 2.5 and so 3.
    EXPECT_EQ(MathLerp<int>(10, 0, 0.25f), 8);
    EXPECT_EQ(MathLerp<int>(0, 10, 1.5f), 10);
    EXPECT_EQ(MathLerp<int>(0, 10, -1.0f), 0);
    EXPECT_EQ(MathLerp<int>(0, 100, 0.5f), 50);
    // The top of the unsigned short range must be reached exactly, with no wrap to 0.
    EXPECT_EQ(MathLerp<unsigned short>(0, 65535, 1.0f), 65535);
    EXPECT_FLOAT_EQ(MathLerp<float>(4.0f, 2.0f, 0.25f), 3.5f);
    EXPECT_FLOAT_EQ(MathLerp<float>(0.0f, 1.0f, 2.0f), 1.0f);
    // Each channel is interpolated separately, alpha included: 127.5 rounds to 128.
    EXPECT_EQ(MathLerp<QColor>(QColor(0, 0, 0, 0), QColor(200, 100, 50, 255), 0.5f), QColor(100, 50, 25, 128));
}

TEST(HelperMath, CycleGoesThereAndBack)
{
    // The value climbs until t = 0.5 and then returns, so 0.25 and 0.75 both give 50 and both ends
    // give the start value. Positions outside 0..1 give the start value too.
    const struct {
        float t;
        int expected;
    } cases[] = {{0.25f, 50}, {0.75f, 50}, {0.5f, 100}, {-1.0f, 0}, {2.0f, 0}, {0.0f, 0}, {1.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(MathCycle(0, 100, c.t), c.expected) << c.t;
    EXPECT_EQ(MathCycle(QColor(0, 0, 0, 255), QColor(100, 200, 50, 255), 0.5f), QColor(100, 200, 50, 255));
}

TEST(HelperMath, PositionQuantiseLogAndLimit)
{
    // An empty interval gives 0 and must not divide by its zero length.
    EXPECT_EQ(MathPos<int>(5, 5, 7), 0.0f);
    // 15 would be at 1.5, but the position is capped at 1.
    EXPECT_EQ(MathPos<int>(0, 10, 15), 1.0f);
    EXPECT_FLOAT_EQ(MathPos<float>(0.0f, 4.0f, 1.0f), 0.25f);
    // The value goes to the nearest multiple of q: 8 / 5 = 1.6 becomes 2 * 5 = 10, while 7 / 5 =
    // 1.4 becomes 5. A step of zero or less returns the value unchanged.
    const struct {
        int v, q, expected;
    } quantise[] = {{8, 5, 10}, {7, 5, 5}, {-8, 5, -10}, {8, 0, 8}, {8, -3, 8}};
    for (const auto& c : quantise) EXPECT_EQ(MathQuantise<int>(c.v, c.q), c.expected) << c.v << "/" << c.q;
    // The base comes first: 2 to the power 3 is 8.
    EXPECT_FLOAT_EQ(MathLogB(2.0f, 8.0f), 3.0f);
    // Base 1 has a logarithm of 0, which would be the divisor, so the result is defined as 0.
    EXPECT_EQ(MathLogB(1.0f, 8.0f), 0.0f);
    // The true logarithm is about -0.3; here a value below 1 yields 0 and not a negative number.
    EXPECT_EQ(MathLogB(10.0f, 0.5f), 0.0f);
    // The ratio v / max is held within 0..1, so 15 of 10 gives 1 and a negative value gives 0. A
    // maximum of 0 gives 0 in place of a division by zero.
    const struct {
        float v, max, offset, expected;
    } limit[] = {{5, 10, 0, 0.5f}, {5, 10, 0.75f, 0.25f}, {15, 10, 0, 1.0f}, {-1, 10, 0.5f, 0.0f}, {5, 0, 0, 0.0f}};
    for (const auto& c : limit) EXPECT_FLOAT_EQ(MathLimitToMax(c.v, c.max, c.offset), c.expected) << c.v;
}

TEST(HelperMath, LoopWrapsIntoTheInterval)
{
    // Both bounds belong to the interval, so 0..9 has a period of 10: 12 becomes 2 and -11 becomes
    // -11 + 20 = 9. The cases 19, 20, -10 and -11 sit on the edges of a second turn, where an
    // off-by-one would show. With reversed bounds 5..4 nothing wraps: 3 gives lo and 9 gives hi,
    // as in MathClamp.
    const struct {
        int v, lo, hi, expected;
    } cases[] = {{12, 0, 9, 2},  {10, 0, 9, 0}, {20, 0, 9, 0}, {19, 0, 9, 9}, {-1, 0, 9, 9},
                 {-10, 0, 9, 0}, {-11, 0, 9, 9}, {5, 0, 9, 5},  {3, 5, 4, 5},  {9, 5, 4, 4}};
    for (const auto& c : cases) EXPECT_EQ(MathLoop(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
}

TEST(HelperMath, AdjustAspectFitsTheLargestSize)
{
    // The result is the largest size of the wanted ratio that fits inside the first one, here
    // limited by the height of 300.
    EXPECT_EQ(MathAdjustAspect(QSizeF(400, 300), QSizeF(1, 1)), QSizeF(300, 300));
    const QSizeF wide = MathAdjustAspect(QSizeF(300, 400), QSizeF(16, 9));
    EXPECT_EQ(wide.width(), 300);
    EXPECT_NEAR(wide.height(), 168.75, 1e-4);
    // 300 * 9 / 16 = 168.75; the integer form rounds this to 169 and does not cut it to 168.
    EXPECT_EQ(MathAdjustAspect(QSize(300, 400), QSize(16, 9)), QSize(300, 169));
    // A ratio with a zero side cannot be applied, so the size comes back unchanged. The same holds
    // for the negative size below.
    EXPECT_EQ(MathAdjustAspect(QSize(300, 400), QSize(0, 9)), QSize(300, 400));
    EXPECT_EQ(MathAdjustAspect(QSize(-1, 400), QSize(1, 1)), QSize(-1, 400));
    EXPECT_EQ(MathAdjustAspect(QSize(200, 100), QSize(4, 2)), QSize(200, 100));
}

TEST(HelperMath, FillsArrays)
{
    int flat[4] = {};
    ArrFill(flat, 7);
    EXPECT_EQ(flat[3], 7);
    float grid[2][3] = {};
    ArrFill(grid, 1.5f);
    // The last element of the last row shows that the fill covers the whole nested array and not
    // just its first row.
    EXPECT_EQ(grid[1][2], 1.5f);
    short count[5] = {};
    // The count is in elements, not bytes: three shorts are written and the fourth stays 0.
    MemFill(count, 3, short(9));
    EXPECT_EQ(count[2], 9);
    EXPECT_EQ(count[3], 0);
    MemFill<short>(nullptr, 3, 1);  // nothing for a null array
}

// ---- sizes and rectangles ------------------------------------------------------------------

TEST(HelperGeometry, RectComparesOnlyWhenValid)
{
    // QRect corners are inclusive, so this rectangle is 10 by 10: greater than 9 by 9, but only
    // equal to 10 by 10.
    const CRect r(QPoint(0, 0), QPoint(9, 9));
    EXPECT_TRUE(r.IsGreater(CSize(9, 9)));
    EXPECT_FALSE(r.IsGreater(CSize(10, 10)));
    EXPECT_TRUE(r.IsGreaterOrEqual(CSize(10, 10)));
    // The right edge lies left of the left edge, which makes the rectangle invalid. It then loses
    // each comparison, even against a zero size.
    const CRect invalid(QPoint(5, 5), QPoint(4, 9));
    EXPECT_FALSE(invalid.IsGreaterOrEqual(CSize(0, 0)));
    EXPECT_FALSE(invalid.IsGreater(CSize(0, 0)));
}

TEST(HelperGeometry, RectClampsEachEdge)
{
    CRect r(QPoint(-5, 3), QPoint(50, 120));
    // Edges are clamped one by one and the size is not kept: left -5 becomes 0, right 50 becomes
    // 39, bottom 120 becomes 99, and top 3 already fits.
    r.Clamp(QRect(QPoint(0, 0), QPoint(39, 99)));
    EXPECT_EQ(r, QRect(QPoint(0, 3), QPoint(39, 99)));
}

TEST(HelperGeometry, FloatSizeToWholePixels)
{
    // With true, halves round away from zero; with false, the fraction is dropped towards zero, so
    // -2.7 gives -2 and not -3.
    EXPECT_EQ(CSizeF(2.5, -2.5).ToCSize(true), CSize(3, -3));
    EXPECT_EQ(CSizeF(2.7, -2.7).ToCSize(false), CSize(2, -2));
    EXPECT_TRUE(CSizeF(3, 3).IsGreater(CSizeF(2, 2)));
    // Both dimensions must be strictly larger. The equal height makes this false, while the
    // or-equal form below accepts it.
    EXPECT_FALSE(CSizeF(3, 2).IsGreater(CSizeF(2, 2)));
    EXPECT_TRUE(CSizeF(3, 2).IsGreaterOrEqual(CSizeF(2, 2)));
}

TEST(HelperGeometry, RectFIsAMetaType)
{
    // The lookup by name finds a type only if it has been registered under exactly this name.
    EXPECT_TRUE(QMetaType::fromName("CRectF").isValid());
}

// ---- ranged values ---------------------------------------------------------------------------

TEST(HelperRanged, ValueIsClampedAfterEveryChange)
{
    SRangedValue<int> v;
    EXPECT_EQ(v.Get(), 0);
    v.SetRange(SRange<int>(0, 5));
    v = 7;
    EXPECT_EQ(v.Get(), 5);
    // Narrowing the range clamps the stored value at once, not at the next assignment.
    v.SetRange(SRange<int>(0, 3));
    EXPECT_EQ(v.Get(), 3);
    v.SetRange(SRange<int>(0, 10));
    EXPECT_EQ(v.Get(), 3);  // widening does not restore 5
    v.SetRange(SRange<int>(4, 10));
    v.Clr();
    EXPECT_EQ(static_cast<int>(v), 4);  // 0 clamped
}

TEST(HelperRanged, RelativeFormsStayWithinZeroToOne)
{
    const SRangedPointRel p(1.5f, -0.2f);
    // The relative types carry a 0..1 range from construction, so even constructor arguments are
    // clamped without a SetRange call.
    EXPECT_EQ(p.X(), 1.0f);
    EXPECT_EQ(p.Y(), 0.0f);
    SRangedValueRel v(0.25f);
    EXPECT_EQ(v.Get(), 0.25f);
    v = 3.0f;
    EXPECT_EQ(v.Get(), 1.0f);
    SRangedRectRel r;
    r.Set(-1.0f, 0.5f, 2.0f, 0.75f);
    EXPECT_EQ(r.Left(), 0.0f);
    EXPECT_EQ(r.Right(), 1.0f);
    EXPECT_EQ(r.Bottom(), 0.75f);
}

TEST(HelperRanged, RectWidthHasNoPlusOne)
{
    SRangedRect<int> r;
    r.SetRange(SRange<int>(0, 100), SRange<int>(0, 100));
    // The arguments are left, top, right, bottom. The width is right - left = 0, whereas the
    // converted QRect counts both edge pixels and reports 1. Code that moves between the two types
    // must allow for this difference.
    r.Set(10, 10, 10, 40);
    EXPECT_EQ(r.Width(), 0);
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(static_cast<QRect>(r).width(), 1);
    r.Set(50, 0, 10, 0);  // not reordered
    EXPECT_EQ(r.Left(), 50);
    EXPECT_EQ(r.Right(), 10);
    // With the edges reversed the width is 0, not 10 - 50 = -40.
    EXPECT_EQ(r.Width(), 0);
    r.Set(-5, 20, 150, 60);
    EXPECT_EQ(r.Left(), 0);
    EXPECT_EQ(r.Right(), 100);
    // The height is 60 - 20 = 40, taken from edges that were already in range.
    EXPECT_EQ(r.Height(), 40);
}

TEST(HelperRanged, RectRangesInheritCopyAndMaximise)
{
    SRangedRect<int> r;
    r.SetRange(SRange<int>(0, 100), SRange<int>(0, 50));
    r.Set(10, 5, 60, 45);
    // The current edges become the new limits, so the rectangle can shrink afterwards but no
    // longer grow. That is why SetLeft(0) below stops at 10.
    r.InheritRange();
    EXPECT_EQ(r.GetXRange(), SRange<int>(10, 60));
    EXPECT_EQ(r.GetYRange(), SRange<int>(5, 45));
    r.SetLeft(0);
    EXPECT_EQ(r.Left(), 10);
    SRangedRect<int> other;
    other.CopyRange(r);
    // Maximise moves the edges out to the copied range, which equals r's own edges here, so both
    // rectangles compare equal.
    other.Maximise();
    EXPECT_EQ(static_cast<QRect>(other), QRect(QPoint(10, 5), QPoint(60, 45)));
    EXPECT_TRUE(other == r);
    other.SetRange(SRange<int>(0, 1), SRange<int>(0, 1));
    EXPECT_TRUE(other != r);
}

TEST(HelperRanged, CombinePlacesARelativeRectangle)
{
    SRangedRect<int> rect;
    rect.SetRange(SRange<int>(0, 200), SRange<int>(0, 200));
    rect.Set(10, 20, 110, 70);
    SRangedRectRel rel;
    rel.Set(0.1f, 0.2f, 0.5f, 1.0f);
    // Relative edges are fractions of the outer width of 100 and height of 50, added to its top
    // left corner: left 10 + 0.1 * 100 = 20, top 20 + 0.2 * 50 = 30, right 10 + 0.5 * 100 = 60,
    // bottom 20 + 50 = 70. The result keeps the outer rectangle's range.
    const SRangedRect<int> c = CombineRects<int>(rect, rel);
    EXPECT_EQ(c.Left(), 20);
    EXPECT_EQ(c.Top(), 30);
    EXPECT_EQ(c.Right(), 60);
    EXPECT_EQ(c.Bottom(), 70);
    EXPECT_EQ(c.GetXRange(), SRange<int>(0, 200));
}

// ---- image metric and buffers ----------------------------------------------------------------

TEST(HelperBuffers, MetricValidityAndEquality)
{
    unsigned short pixels[12] = {};
    SImageMetric m;
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.m_Size, CSize(0, 0));
    // A buffer alone is not enough: a zero width keeps the metric invalid.
    m.Set(pixels, CSize(0, 4));
    EXPECT_FALSE(m.IsValid());
    // Both metrics share the buffer and cover four pixels, so only their dimensions tell them
    // apart.
    const SImageMetric a(pixels, CSize(2, 2)), b(pixels, CSize(4, 1));
    EXPECT_TRUE(a.IsValid());
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == SImageMetric(pixels, CSize(2, 2)));
    m.Reset();
    EXPECT_EQ(m.m_pBuffer, nullptr);
}

TEST(HelperBuffers, GrowingBufferReusesAndZeroFillsOnlyFreshArrays)
{
    CGrowingBuffer<unsigned int> buffer;
    EXPECT_EQ(buffer.Data(), nullptr);
    unsigned int* a = buffer.Grow(8);
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a[i], 0u);
    a[3] = 42;
    EXPECT_EQ(buffer.Grow(4), a);  // reused, not cleared
    EXPECT_EQ(a[3], 42u);
    // Going past the capacity of 8 brings a new array, so the pointer a must not be used from here
    // on. The old contents are not carried over: element 3 is 0 again, not 42.
    unsigned int* b = buffer.Grow(16);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(buffer.Capacity(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b[i], 0u);
    buffer.Destroy();
    EXPECT_EQ(buffer.Capacity(), 0u);
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Grow(0), nullptr);
}

TEST(HelperBuffers, ImageBufferChecksItsSizeAndClearsItOnDestroy)
{
    CRGB48Buffer rgb;
    ASSERT_NE(rgb.Ensure(4, 3), nullptr);
    // Capacity counts samples, not pixels: 4 * 3 pixels with 3 samples each make 36.
    EXPECT_EQ(rgb.Capacity(), 36u);
    rgb.SetSize(4, 3);
    EXPECT_EQ(rgb.Size(), CSize(4, 3));
    EXPECT_EQ(rgb.Ensure(0, 3), nullptr);
    EXPECT_EQ(rgb.Ensure(100000, 100000), nullptr);  // more samples than the storage can count
    // The size is set again after the rejected requests, so that the zeros checked below can only
    // come from Destroy.
    rgb.SetSize(4, 3);
    rgb.Destroy();
    EXPECT_EQ(rgb.Width(), 0);
    EXPECT_EQ(rgb.Height(), 0);
    EXPECT_FALSE(rgb.HasStorage());
    CARGB32Buffer argb;
    // An ARGB32 pixel is a single sample, so 2 by 2 pixels need a capacity of 4 and not 16.
    EXPECT_EQ(CARGB32Buffer::kSamplesPerPixel, 1u);
    ASSERT_NE(argb.Ensure(2, 2), nullptr);
    EXPECT_EQ(argb.Capacity(), 4u);
}

TEST(HelperExceptions, FixedMessages)
{
    EXPECT_STREQ(CExceptionIOFailure().what(), "System error: Failure during IO process detected.");
    EXPECT_STREQ(CExceptionInvalidParameter().what(), "System error: Invalid parameter detected.");
}

// ---- IO batch ------------------------------------------------------------------------------------

namespace {
// The batch keeps its entries as parallel columns. Deriving from it gives access to m_Heights, so
// a test can leave one column shorter than the others.
struct Batch : CImageBufferIOBase {
    void DropLastHeight() { m_Heights.removeLast(); }
};
}  // namespace

TEST(HelperIOBatch, EmptyOrRaggedBatchesThrowBeforeAnythingIsWritten)
{
    // With a frame present, the exceptions must come from the batch's own checks, and ioCalls can
    // prove that nothing was passed on.
    FakeFrame frame;
    Batch batch;
    EXPECT_THROW(batch.tSaveIOBuffer(), CExceptionIOFailure);
    unsigned char pixels[8] = {};
    batch.AddIOBuffer("/tmp/a.dat", pixels, 2, 2, 2);
    batch.AddIOBuffer("/tmp/b.dat", pixels, 2, 2, 2);
    batch.DropLastHeight();
    EXPECT_THROW(batch.tSaveIOBuffer(), CExceptionIOFailure);
    EXPECT_THROW(batch.tLoadIOBuffer(), CExceptionIOFailure);
    EXPECT_TRUE(frame.ioCalls.isEmpty());
}

TEST(HelperIOBatch, HandsTheColumnsToTheParallelSaveAndLoad)
{
    FakeFrame frame;
    Batch batch;
    unsigned char pixels[6] = {};
    for (int i = 0; i < 300; ++i)  // beyond the preallocated room
        batch.AddIOBuffer(QString("/tmp/%1.dat").arg(i), i == 7 ? nullptr : pixels, i + 1, 2, 6);
    EXPECT_NO_THROW(batch.tSaveIOBuffer());
    EXPECT_NO_THROW(batch.tLoadIOBuffer());
    ASSERT_EQ(frame.ioCalls.size(), 2);
    EXPECT_TRUE(frame.ioCalls[0].save);
    EXPECT_FALSE(frame.ioCalls[1].save);
    const auto& call = frame.ioCalls[0];
    EXPECT_EQ(call.n, 300);
    EXPECT_EQ(call.paths[299], "/tmp/299.dat");
    EXPECT_EQ(call.buffers[7], nullptr);  // a null buffer does not reject the batch
    // Widths were added as i + 1, so entry 10 holding 11 shows that the columns stay aligned by
    // index.
    EXPECT_EQ(call.widths[10], 11);
    EXPECT_EQ(call.bytesPerPixel[0], 6);
    EXPECT_EQ(batch.IOBufferCount(), 300);  // left filled
    // Neither save nor load empties the batch, so it must be cleared before reuse or new entries
    // join the old ones.
    batch.ClrIOBuffer();
    EXPECT_EQ(batch.IOBufferCount(), 0);
}

TEST(HelperIOBatch, FailureOrMissingMainWindowThrows)
{
    unsigned char pixels[2] = {};
    Batch batch;
    batch.AddIOBuffer("/tmp/a.dat", pixels, 1, 1, 2);
    EXPECT_THROW(batch.tSaveIOBuffer(), CExceptionIOFailure);  // no main window
    // The frame is created only now because the save above has to run without one.
    FakeFrame frame;
    // A negative result from the frame turns into an exception; 0 means success.
    frame.ioResult = -2;
    EXPECT_THROW(batch.tSaveIOBuffer(), CExceptionIOFailure);
    frame.ioResult = 0;
    EXPECT_NO_THROW(batch.tLoadIOBuffer());
}

// ---- utilities -------------------------------------------------------------------------------------

TEST(HelperUtilities, PrintFTruncatesAndReportsTheFullLength)
{
    char buffer[8];
    // The full text has 5 + 1 + 6 = 12 characters. Only seven and the terminating zero fit, so a
    // result not below the buffer size signals truncation.
    EXPECT_EQ(StrPrintF(buffer, sizeof(buffer), "%d-%s", 12345, "abcdef"), 12);
    EXPECT_STREQ(buffer, "12345-a");
    EXPECT_EQ(StrPrintF(buffer, sizeof(buffer), "%03d", 7), 3);
    EXPECT_STREQ(buffer, "007");
    EXPECT_TRUE(GetAppDataPath().isEmpty());
}

TEST(HelperUtilities, CopyPathCopiesTreesAndHonoursOverwrite)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir root(tmp.path());
    ASSERT_TRUE(root.mkpath("src/sub"));
    // The ASSERT macros need a function that returns void, which this lambda does. The file is
    // closed when f goes out of scope, so its data is on disk before the copy starts.
    auto write = [](const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    // The marker text keeps a file that could not be opened apart from one that is empty.
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    write(root.filePath("src/a.txt"), "A");
    // QDir leaves dot files out of its listings unless asked for hidden entries, so this file
    // catches a copy that forgets them.
    write(root.filePath("src/.hidden"), "H");
    write(root.filePath("src/sub/b.txt"), "B");
    ASSERT_TRUE(root.mkpath("outside"));
    write(root.filePath("outside/secret.txt"), "S");
    ASSERT_TRUE(QFile::link(root.filePath("outside"), root.filePath("src/link")));

    EXPECT_TRUE(CopyPath(root.filePath("src"), root.filePath("dst"), false));
    EXPECT_EQ(read(root.filePath("dst/a.txt")), "A");
    EXPECT_EQ(read(root.filePath("dst/.hidden")), "H");
    EXPECT_EQ(read(root.filePath("dst/sub/b.txt")), "B");
    EXPECT_FALSE(QFileInfo::exists(root.filePath("dst/link/secret.txt")));  // linked folder not followed

    // The source now differs from the copy, so the target's content reveals whether it was
    // overwritten.
    write(root.filePath("src/a.txt"), "A2");
    // An existing target with overwrite off counts as success and is left as it was; callers
    // cannot tell from the result that nothing was copied.
    EXPECT_TRUE(CopyPath(root.filePath("src/a.txt"), root.filePath("dst/a.txt"), false));
    EXPECT_EQ(read(root.filePath("dst/a.txt")), "A");
    EXPECT_TRUE(CopyPath(root.filePath("src/a.txt"), root.filePath("dst/a.txt"), true));
    EXPECT_EQ(read(root.filePath("dst/a.txt")), "A2");
    // The copy creates the target folder itself, as with dst above, but fails when that folder's
    // parents do not exist.
    EXPECT_FALSE(CopyPath(root.filePath("src"), root.filePath("missing/deeper/dst"), false));
}

// ---- GUI: buttons, layouts, sizes ----------------------------------------------------------------

TEST(GuiHelpers, MouseButtonRolesAndPixmaps)
{
    EXPECT_TRUE(GUI::IsActionButton(Qt::LeftButton));
    EXPECT_FALSE(GUI::IsActionButton(Qt::RightButton));
    EXPECT_TRUE(GUI::IsContextButton(Qt::RightButton));
    EXPECT_TRUE(GUI::IsActionButtonPressed(Qt::LeftButton | Qt::MiddleButton));
    EXPECT_FALSE(GUI::IsContextButtonPressed(Qt::LeftButton));
    // A default QPixmap is null and so invalid, just like a null pointer. QPixmap needs a running
    // GUI application object, so the test program must create one first.
    const QPixmap empty, filled(4, 4);
    EXPECT_FALSE(GUI::IsPixmapValid(nullptr));
    EXPECT_FALSE(GUI::IsPixmapValid(&empty));
    EXPECT_TRUE(GUI::IsPixmapValid(&filled));
}

TEST(GuiHelpers, LayoutSpacingAndScaledSizes)
{
    QGridLayout grid;
    QHBoxLayout row;
    QVBoxLayout column;
    GUI::AdjustLayout(&grid);
    GUI::AdjustLayout(&row);
    GUI::AdjustLayout(&column);
    EXPECT_EQ(grid.spacing(), 20);
    EXPECT_EQ(row.spacing(), 20);
    EXPECT_EQ(column.spacing(), 4);
    // Heights follow 1.3 times the input, rounded, and widths add 6 to that. For 45 the exact
    // product 58.5 would round to 59; the expected 58 fits a single-precision factor, which lies
    // slightly below 1.3. Computing in another precision can therefore change results at such
    // ties.
    const struct {
        int in, height, width;
    } cases[] = {{100, 130, 136}, {5, 7, 13}, {45, 58, 64}, {15, 20, 26}, {0, 0, 6}, {10, 13, 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(GUI::AdjustHeight(c.in), c.height) << c.in;
        EXPECT_EQ(GUI::AdjustWidth(c.in), c.width) << c.in;
    }
}

// ---- GUI: texts -------------------------------------------------------------------------------------

TEST(GuiTexts, SplitStringKeepsBothEnds)
{
    // n counts the characters kept, without the separator. The front gets n / 2 and the back the
    // rest, so 5 keeps "ab" and "fgh". Below 2 there is nothing for both ends and the result is
    // empty; from the full length on, the text is unchanged.
    const struct {
        int n;
        const char* expected;
    } cases[] = {{5, "ab...fgh"}, {8, "abcdefgh"}, {20, "abcdefgh"}, {1, ""}, {0, ""}, {-3, ""}, {2, "a...h"}};
    for (const auto& c : cases) EXPECT_EQ(GUI::SplitString("abcdefgh", "...", c.n), c.expected) << c.n;
}

TEST(GuiTexts, TruncateStringFitsTheWidth)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const QString text = "The quick brown fox jumps over the lazy dog";
    // Two average character widths are held back as a margin, so this is just the width at which
    // the whole text still fits.
    const int roomy = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
    EXPECT_EQ(GUI::TruncateString(text, "...", font, roomy), text);
    // The room is measured for a short front plus the dots, but the text kept is shared between
    // both ends, hence the checks for "The" and "dog".
    const int narrow = metrics.horizontalAdvance("The quick...") + 2 * metrics.averageCharWidth();
    const QString shortened = GUI::TruncateString(text, "...", font, narrow);
    EXPECT_TRUE(shortened.contains("..."));
    EXPECT_TRUE(shortened.startsWith("The"));
    EXPECT_TRUE(shortened.endsWith("dog"));
    EXPECT_LE(metrics.horizontalAdvance(shortened), narrow - 2 * metrics.averageCharWidth());
    // The width is smaller than the margin, so the room left is negative; the next case leaves
    // exactly 0. Both give an empty string.
    EXPECT_EQ(GUI::TruncateString("W", "...", font, 2 * metrics.averageCharWidth() - 1), "");
    EXPECT_EQ(GUI::TruncateString("W", "...", font, 2 * metrics.averageCharWidth()), "");
}

TEST(GuiTexts, MemorySizeInMegabytesOrGigabytes)
{
    // Units are powers of 1024, but the switch to GB comes at 1000 MB: that is 0.977 GB, shown as
    // "1 GB". One decimal is kept and a zero decimal dropped, so 102400 bytes (0.098 MB) give "0.1
    // MB" and 10240 give "0 MB". The 5 GB entry relies on a 64-bit unsigned long.
    const struct {
        unsigned long bytes;
        const char* expected;
    } cases[] = {{536870912ul, "512 MB"},         {1610612736ul, "1.5 GB"}, {999ul << 20, "999 MB"},
                 {1000ul << 20, "1 GB"},          {102400ul, "0.1 MB"},     {10240ul, "0 MB"},
                 {0ul, "0 MB"},                   {5ul << 30, "5 GB"}};
    for (const auto& c : cases) EXPECT_EQ(GUI::CreateMemorySizeString(c.bytes), c.expected) << c.bytes;
}

// ---- GUI: drawing --------------------------------------------------------------------------------------

namespace {
// Runs the drawing code with a white pen of width 3 and a red brush, so that pens or colours set
// by the code under test stand out. The painter is ended before the records are read, and they are
// returned by value because the device dies with this function.
QVector<DrawRecord> Record(const std::function<void(QPainter&)>& draw, const QPen& pen = QPen(Qt::white, 3))
{
    RecordingDevice device;
    QPainter painter(&device);
    painter.setPen(pen);
    painter.setBrush(Qt::red);
    draw(painter);
    painter.end();
    return device.records();
}
const QColor kShadow(0x2E, 0x2E, 0x2E);
}  // namespace

TEST(GuiDrawing, CrossIsCentredOnTheRoundedPoint)
{
    // The point rounds to (10, 11) first; half the size, 3, is then taken to each side, giving
    // 7..13 and 8..14.
    const auto records = Record([](QPainter& p) { GUI::DrawCross(p, QPointF(10.4, 10.6), 6.0f); });
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].line, QLineF(7, 8, 13, 14));
    EXPECT_EQ(records[1].line, QLineF(13, 8, 7, 14));
}

TEST(GuiDrawing, EllipseAndArcNeedARadius)
{
    EXPECT_TRUE(Record([](QPainter& p) { GUI::DrawEllipse(p, QPoint(5, 5), 0); }).isEmpty());
    EXPECT_TRUE(Record([](QPainter& p) { GUI::DrawArc(p, QPoint(5, 5), 0, 0, 90); }).isEmpty());
    const auto ellipse = Record([](QPainter& p) { GUI::DrawEllipse(p, QPoint(20, 30), 4); });
    ASSERT_EQ(ellipse.size(), 1);
    // The box is 2 * 4 + 1 = 9 wide, from 20 - 4 = 16, so the centre pixel has four pixels on each
    // side.
    EXPECT_EQ(ellipse[0].rect, QRectF(16, 26, 9, 9));
    // A full turn is used because only then does the bounding box of the path cover the whole
    // square.
    const auto arc = Record([](QPainter& p) { GUI::DrawArc(p, QPoint(20, 30), 4, 0, 360); });
    ASSERT_EQ(arc.size(), 1);
    EXPECT_EQ(arc[0].path.boundingRect(), QRectF(16, 26, 9, 9));
}

TEST(GuiDrawing, PolygonFillStaysInsideTheOutline)
{
    const QPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto records = Record([&](QPainter& p) { GUI::DrawPolygon(p, square, 4); });
    ASSERT_EQ(records.size(), 2);
    // The fill comes first and without a pen. In its polygon (0, 0) moves to (1, 1) while the
    // other three corners stay.
    EXPECT_EQ(records[0].polygon, QPolygonF(QList<QPointF>{{1, 1}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(records[0].pen.style(), Qt::NoPen);
    EXPECT_EQ(records[0].brush.color(), QColor(Qt::red));
    EXPECT_EQ(records[1].polygon, QPolygonF(QList<QPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // The outline pass uses the untouched points and no brush, so it cannot paint over the fill,
    // and it draws with the caller's pen.
    EXPECT_EQ(records[1].brush.style(), Qt::NoBrush);
    EXPECT_EQ(records[1].pen.color(), QColor(Qt::white));
    EXPECT_TRUE(Record([&](QPainter& p) { GUI::DrawPolygon(p, square, 0); }).isEmpty());
}

TEST(GuiDrawing, ShadowsGoFirstInTheShadowColour)
{
    const auto line = Record([](QPainter& p) { GUI::DrawShadowedLine(p, QLine(0, 0, 10, 5), 2); });
    ASSERT_EQ(line.size(), 2);
    // The shadow is the same line moved by one pixel to the right and down.
    EXPECT_EQ(line[0].line, QLineF(1, 1, 11, 6));
    EXPECT_EQ(line[0].pen.color(), kShadow);
    EXPECT_EQ(line[0].pen.width(), 2);
    EXPECT_EQ(line[1].line, QLineF(0, 0, 10, 5));
    EXPECT_EQ(line[1].pen.color(), QColor(Qt::white));
    EXPECT_EQ(line[1].pen.width(), 3);  // the width affects the shadow only

    // A shadow width of 0 means the painter's own pen width, 3 here, and not Qt's cosmetic
    // zero-width pen.
    const auto ownWidth = Record([](QPainter& p) { GUI::DrawShadowedLine(p, QLine(0, 0, 10, 5), 0); });
    ASSERT_EQ(ownWidth.size(), 2);
    EXPECT_EQ(ownWidth[0].pen.width(), 3);

    const auto cross = Record([](QPainter& p) { GUI::DrawShadowedCross(p, QPointF(10, 10), 4, 1); });
    ASSERT_EQ(cross.size(), 4);
    // Both shadow strokes come before both real ones, so record 0 is the shadow of record 2.
    EXPECT_EQ(cross[0].line, QLineF(9, 9, 13, 13));
    EXPECT_EQ(cross[2].line, QLineF(8, 8, 12, 12));

    const auto ellipse = Record([](QPainter& p) { GUI::DrawShadowedEllipse(p, QPoint(10, 10), 3, 1); });
    ASSERT_EQ(ellipse.size(), 2);
    EXPECT_EQ(ellipse[0].rect, QRectF(8, 8, 7, 7));
    EXPECT_EQ(ellipse[1].rect, QRectF(7, 7, 7, 7));

    const auto arc = Record([](QPainter& p) { GUI::DrawShadowedArc(p, QPoint(10, 10), 3, 0, 360, 1); });
    ASSERT_EQ(arc.size(), 2);
    EXPECT_EQ(arc[0].path.boundingRect(), QRectF(8, 8, 7, 7));

    // The rectangle form has no size check.
    const auto rectArc = Record([](QPainter& p) { GUI::DrawShadowedArc(p, QRect(QPoint(0, 0), QPoint(9, 9)), 0, 360, 1); });
    ASSERT_EQ(rectArc.size(), 2);
    EXPECT_EQ(rectArc[0].path.boundingRect(), QRectF(1, 1, 10, 10));
    EXPECT_EQ(rectArc[1].path.boundingRect(), QRectF(0, 0, 10, 10));

    const auto text = Record([](QPainter& p) { GUI::DrawShadowedText(p, 20, 30, "Hi"); });
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text[0].position, QPointF(21, 31));
    EXPECT_EQ(text[0].pen.color(), kShadow);
    EXPECT_EQ(text[1].position, QPointF(20, 30));
    EXPECT_EQ(text[1].text, "Hi");
}

// ---- GUI: style codes ------------------------------------------------------------------------------------

TEST(GuiStyleCodes, ResolvedThroughTheMainWindowOrLeftAlone)
{
    QColor colour;
    // Without a main window there is nothing to resolve the code, so the text passes through
    // unchanged and the colour lookup reports failure.
    EXPECT_EQ(GUI::ReplaceStyleCodes("#STYLE_BACKGROUND"), "#STYLE_BACKGROUND");
    EXPECT_FALSE(GUI::StyleCodeColor("STYLE_BACKGROUND", &colour));
    FakeFrame frame;
    EXPECT_EQ(GUI::ReplaceStyleCodes("#STYLE_BACKGROUND"), "#2e2e2e");
    // This function takes the name without the leading #, whereas ReplaceStyleCodes expects the #
    // and replaces it together with the name.
    ASSERT_TRUE(GUI::StyleCodeColor("STYLE_BACKGROUND", &colour));
    EXPECT_EQ(colour, QColor(0x2e, 0x2e, 0x2e));
    // This code does not stand for a colour, so the lookup fails even with a main window.
    EXPECT_FALSE(GUI::StyleCodeColor("STYLE_BORDERRADIUS", &colour));
}

// ---- GUI: dialog base and seams ----------------------------------------------------------------------------

class DialogBase : public ::testing::Test {
protected:
    // The answer outlives the test that set it. An empty one restores the real modal run, which
    // the timer test below depends on.
    void TearDown() override { GUI::SetModalAnswer({}); }

    // Runs Show() with the answer and returns the code and the log.
    std::pair<int, std::string> ShowWith(GUI::CDialog& dialog, GUI::ModalAnswer answer)
    {
        // The answer must be in place before Show, which would otherwise wait for a user.
        GUI::SetModalAnswer(std::move(answer));
        testing::internal::CaptureStdout();
        const int code = dialog.Show();
        return {code, testing::internal::GetCapturedStdout()};
    }
};

TEST_F(DialogBase, ReturnCodesAndLogLines)
{
    GUI::CDialog dialog(nullptr);
    // Besides accept and reject, a foreign result such as done(5) also counts as a controlled
    // close. The log must match exactly, so CloseControlled's own line has to come before the one
    // from Show.
    const struct {
        GUI::ModalAnswer answer;
        int code;
        const char* log;
    } cases[] = {
        {[](QDialog* d) { d->accept(); }, GUI::CDialog::eACCEPTED,
         "GUI::CDialog::Show() -> Return value: eACCEPTED\n"},
        {[](QDialog* d) { d->reject(); }, GUI::CDialog::eREJECTED,
         "GUI::CDialog::Show() -> Return value: eREJECTED\n"},
        {[](QDialog* d) { d->done(5); }, GUI::CDialog::eCONTROLLED_CLOSED,
         "GUI::CDialog::Show() -> Return value: eCONTROLLED_CLOSED\n"},
        {[](QDialog* d) { static_cast<GUI::CDialog*>(d)->CloseControlled(); }, GUI::CDialog::eCONTROLLED_CLOSED,
         "GUI::CDialog::CloseControlled() -> Window closed.\nGUI::CDialog::Show() -> Return value: "
         "eCONTROLLED_CLOSED\n"},
    };
    // One dialog serves all cases, so state left behind by an earlier run would show up in a later
    // one.
    for (const auto& c : cases) {
        const auto [code, log] = ShowWith(dialog, c.answer);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Each Show starts with the controlled-close flag cleared.
    EXPECT_EQ(ShowWith(dialog, [](QDialog* d) { d->reject(); }).first, GUI::CDialog::eREJECTED);
}

TEST_F(DialogBase, ControlledCloseOfAHiddenDialogDoesNothing)
{
    GUI::CDialog dialog(nullptr);
    int rejected = 0;
    // CloseControlled on a dialog that was never shown must neither log nor emit the rejected
    // signal, or listeners would react to a close that did not happen.
    QObject::connect(&dialog, &QDialog::rejected, [&] { ++rejected; });
    testing::internal::CaptureStdout();
    dialog.CloseControlled();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rejected, 0);
}

TEST_F(DialogBase, ControlledCloseFromATimerEndsARealModalRun)
{
    GUI::CDialog dialog(nullptr);
    // The timer fires only once an event loop runs, which here is the one inside Show. It
    // therefore closes the dialog while it is really open.
    QTimer::singleShot(0, &dialog, [&] { dialog.CloseControlled(); });
    testing::internal::CaptureStdout();
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eCONTROLLED_CLOSED);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("eCONTROLLED_CLOSED"), std::string::npos);
}

TEST(GuiUrlOpener, OnlyWebAndFileUrlsAreOpened)
{
    QList<QUrl> opened;
    // Replaces the real opener, so no browser starts and each URL passed on is recorded.
    GUI::SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(GUI::OpenExternalUrl(QUrl("https://example.org/help")));
    // QUrl converts the scheme to lower case, so capitals do not get in the way of the scheme
    // check.
    EXPECT_TRUE(GUI::OpenExternalUrl(QUrl("HTTP://example.org")));
    EXPECT_TRUE(GUI::OpenExternalUrl(QUrl::fromLocalFile("/tmp/readme.html")));
    EXPECT_FALSE(GUI::OpenExternalUrl(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(GUI::OpenExternalUrl(QUrl("ftp://example.org/x")));
    // Only the accepted URLs reached the opener; the two refused ones were stopped before it.
    EXPECT_EQ(opened.size(), 3);
    // The opener holds a reference to the local list, so it must be removed before the list goes
    // out of scope.
    GUI::SetUrlOpener({});
}
