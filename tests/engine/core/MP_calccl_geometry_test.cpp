/*
 * Checks the mask opacity that up to several shape sets give to a pixel, and how an effect is
 * mixed in by that opacity. A test writes raw sets into one row of the parameter block, runs
 * MP_calcPrepareGeometry, then samples pixels. Preparing rewrites the sets in place and fills
 * global tables which the sampling depends on, so a set has to be written again before a second
 * prepare. The tables outlive a test, which is why the fixture frees them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calccl.h"

namespace {

constexpr int kRow = 6;

// Direction 1 adds to the mask, 2 cuts out of it, and 3 is counted but changes no pixel. Extents
// and centres are fractions of the image, so a centre x of 0.5 on 64 columns is pixel 32.
struct GeoSet {
    float direction, xext, yext, sharpness, exponent, opacity, cx, cy;
};

class GeometryMasks : public EngineTest {
protected:
    // Unequal sides expose a mix-up of the axes, and both halve to whole pixels, so the centre
    // 0.5, 0.5 falls exactly on (32, 24).
    static constexpr int W = 64, H = 48;
    MP_Params params = fixtures::neutralParams(W, H);

    void TearDown() override
    {
        // Value tables survive from one prepare to the next, so they are released here instead of
        // being left to the following test.
        MP_geometryFreeBuffers();
        MP_SetAllocationLimit(16ull << 30);
        EngineTest::TearDown();
    }

    // Writes a set in raw form. A set takes eight consecutive values, so set 2 starts at 16 and
    // set 5 at 40. The index is not checked.
    void put(int index, const GeoSet& s)
    {
        float* v = &params.p[kRow][index * 8];
        v[0] = s.direction;
        v[1] = s.xext;
        v[2] = s.yext;
        v[3] = s.sharpness;
        v[4] = s.exponent;
        v[5] = s.opacity;
        v[6] = s.cx;
        v[7] = s.cy;
    }

    // Valid after a successful prepare with the same size and row, since the tables were built for
    // those.
    float at(int x, int y) { return MP_calcGeometryMethodOpacity(x, y, W, H, kRow, &params); }

    std::vector<float> map()
    {
        std::vector<float> m;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                m.push_back(at(x, y));
        return m;
    }
};

// A hard-edged (sharpness 1), elliptic (exponent 0.5) set of full opacity.
GeoSet hard(float direction, float cx, float cy, float ext, float opacity = 1.0f)
{
    // One extent serves both axes as a fraction of each: 0.25 reaches about 16 pixels sideways but
    // about 12 up and down.
    return GeoSet{direction, ext, ext, 1.0f, 0.5f, opacity, cx, cy};
}

}  // namespace

TEST_F(GeometryMasks, NoSetsMeansFullOpacityEverywhere)
{
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(params.geometry_needed, 0);
    EXPECT_EQ(params.geometry_addam, 0);
    EXPECT_EQ(params.geometry_subam, 0);
    // The per-row counts must be reset as well as the totals, or a row could still point at sets
    // of an earlier prepare.
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(MP_geo_lineaddam[y] + MP_geo_linesubam[y], 0);
    for (float v : map())
        ASSERT_EQ(v, 1.0f);
}

TEST_F(GeometryMasks, SetsAreNormalisedInPlace)
{
    // Slots 2, 5 and 9 leave gaps, so the index lists must hold slot numbers and not running
    // positions.
    put(2, GeoSet{1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0.8f, 0.5f, 0.25f});
    put(5, GeoSet{2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.4f, 0.0f, 1.0f});
    put(9, GeoSet{3.0f, 0.1f, 0.1f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f});
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(params.geometry_needed, 3);  // direction 3 counts
    ASSERT_EQ(params.geometry_addam, 1);
    EXPECT_EQ(params.geometry_addidx[0], 2);
    ASSERT_EQ(params.geometry_subam, 1);
    EXPECT_EQ(params.geometry_subidx[0], 5);

    const float* a = &params.p[kRow][16];
    // Extents become reciprocals in pixels: 0.5 gives 0.5005 x 64 = 32.032, stored as 1 / 32.032.
    // The added 0.001 keeps an extent of 0 from dividing by zero.
    EXPECT_EQ(a[1], 1.0f / ((0.999f * 0.5f + 0.001f) * (float)W));
    EXPECT_EQ(a[2], 1.0f / ((0.999f * 0.25f + 0.001f) * (float)H));
    EXPECT_FLOAT_EQ(a[3], 2.0f);    // soft: power 1.999 + 0.001
    EXPECT_FLOAT_EQ(a[4], 1.002f);  // exponent 0: 2u + 1 with u = 0.001
    EXPECT_EQ(a[5], 0.8f);
    EXPECT_EQ(a[6], 32.0f);
    EXPECT_EQ(a[7], 12.0f);
    const float* s = &params.p[kRow][40];
    EXPECT_FLOAT_EQ(s[3], 0.001f);  // hard
    EXPECT_FLOAT_EQ(s[4], 18.0f);   // exponent 1: (8 x 0.5)^2 + 2
    EXPECT_EQ(s[6], 0.0f);
    // Centre y 1 becomes 48, one past the last row 47, and is not pulled back into the image.
    EXPECT_EQ(s[7], 48.0f);

    // Value tables: the set's opacity at the centre, 0 on the outline.
    EXPECT_FLOAT_EQ(MP_geo_exponent2[2][0], 0.8f);
    EXPECT_EQ(MP_geo_exponent2[2][MP_GEO_VALUES - 1], 0.0f);
    EXPECT_FLOAT_EQ(MP_geo_exponent2[5][0], 0.4f);
}

TEST_F(GeometryMasks, AdditiveSetInsideAndOutside)
{
    put(0, hard(1.0f, 0.5f, 0.5f, 0.25f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(at(32, 24), 1.0f);  // centre: the set's opacity
    EXPECT_GT(at(40, 24), 0.99f);
    EXPECT_GT(at(32, 32), 0.99f);
    EXPECT_EQ(at(0, 0), 0.0f);
    // Row 24 does have the set in its list, so this zero comes from the distance of 31 columns,
    // not from an empty row.
    EXPECT_EQ(at(63, 24), 0.0f);
    EXPECT_EQ(at(32, 47), 0.0f);
    // Rows no set reaches have empty lists.
    EXPECT_EQ(MP_geo_lineaddam[0], 0);
    EXPECT_EQ(MP_geo_lineaddam[24], 1);
}

TEST_F(GeometryMasks, SubtractiveOnlyCutsOutOfFullOpacity)
{
    put(3, hard(2.0f, 0.5f, 0.5f, 0.25f, 0.6f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(at(0, 0), 1.0f);
    // With no additive set the start value is 1, so a cut of 0.6 leaves 0.4.
    EXPECT_FLOAT_EQ(at(32, 24), 0.4f);
}

TEST_F(GeometryMasks, StrongestAdditiveMinusStrongestSubtractive)
{
    // The stronger additive set comes second and the stronger subtractive one first, so taking
    // simply the first or the last set would fail. Adding them up would fail too: 1.6 - 0.8 is not
    // 0.4.
    put(0, hard(1.0f, 0.5f, 0.5f, 1.0f, 0.7f));
    put(1, hard(1.0f, 0.5f, 0.5f, 1.0f, 0.9f));
    put(7, hard(2.0f, 0.5f, 0.5f, 0.2f, 0.5f));
    put(8, hard(2.0f, 0.5f, 0.5f, 0.2f, 0.3f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_FLOAT_EQ(at(32, 24), 0.9f - 0.5f);
    // Outside the subtractive sets only the stronger additive one counts.
    EXPECT_GT(at(5, 24), 0.85f);
    EXPECT_LE(at(5, 24), 0.9f);
}

TEST_F(GeometryMasks, OpacityZeroSetLeavesEveryPixelOut)
{
    // A set of opacity 0 still counts as additive, so the start value is 0 and not the 1 of an
    // image without sets.
    put(0, hard(1.0f, 0.5f, 0.5f, 1.0f, 0.0f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    for (float v : map())
        ASSERT_EQ(v, 0.0f);
}

TEST_F(GeometryMasks, DirectionThreeChangesNoPixel)
{
    put(4, hard(3.0f, 0.5f, 0.5f, 0.25f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(params.geometry_needed, 1);
    for (float v : map())
        ASSERT_EQ(v, 1.0f);
}

TEST_F(GeometryMasks, ExactExtentIsOutside)
{
    // Extent 1 and centre x 1: d = |x - 64| / 64, which is exactly 1 at x = 0.
    put(0, hard(1.0f, 1.0f, 0.5f, 1.0f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(MP_geo_table[0][0], MP_GEO_FIXED_ONE);
    // The outline itself belongs to the outside; one column further in, 63 / 64 is already inside.
    EXPECT_EQ(at(0, 24), 0.0f);
    EXPECT_GT(at(1, 24), 0.0f);
}

TEST_F(GeometryMasks, PanoramaWrapsAroundTheSideEdges)
{
    put(0, hard(1.0f, 0.0f, 0.5f, 0.2f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_GT(at(0, 24), 0.9f);
    EXPECT_EQ(at(W - 2, 24), 0.0f);

    MP_UI_SetPanoramaMode(1);
    // Written again because the first prepare replaced the fractions with pixel values.
    put(0, hard(1.0f, 0.0f, 0.5f, 0.2f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_GT(at(0, 24), 0.9f);
    // Column 62 is 62 columns from the centre directly but 2 across the edge, well within the
    // reach of about 13. Column 32 is equally far both ways and stays out.
    EXPECT_GT(at(W - 2, 24), 0.9f);
    EXPECT_EQ(at(W / 2, 24), 0.0f);
}

TEST_F(GeometryMasks, ValueTablesAreKeptUntilTheShapeChanges)
{
    const GeoSet s = hard(1.0f, 0.5f, 0.5f, 0.25f, 0.75f);
    put(0, s);
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    MP_geo_exponent2[0][100] = -42.0f;  // a marker a value pass would overwrite

    put(0, s);  // refill with the same values
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(MP_geo_exponent2[0][100], -42.0f);

    GeoSet moved = s;
    moved.cx = 0.25f;  // only the centre: new column table, same value table
    put(0, moved);
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    EXPECT_EQ(MP_geo_exponent2[0][100], -42.0f);
    EXPECT_GT(at(16, 24), 0.7f);
    // Column 48 was just inside the outline around the old centre 32. A zero here shows that the
    // column table followed the move to 16.
    EXPECT_EQ(at(48, 24), 0.0f);

    GeoSet fainter = moved;
    fainter.opacity = 0.5f;
    put(0, fainter);
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    // Opacity is built into the value table, so changing it must rebuild the table and wipe out
    // the marker.
    EXPECT_NE(MP_geo_exponent2[0][100], -42.0f);
    EXPECT_FLOAT_EQ(at(16, 24), 0.5f);
}

TEST_F(GeometryMasks, IdenticalForOneTwoAndEightThreads)
{
    auto prepareAndMap = [&](int threads) {
        ThreadCountScope scope(threads);
        params = fixtures::neutralParams(W, H);
        put(0, GeoSet{1.0f, 0.4f, 0.3f, 0.2f, 0.7f, 0.9f, 0.4f, 0.45f});
        put(1, GeoSet{1.0f, 0.2f, 0.6f, 0.6f, 0.1f, 0.6f, 0.8f, 0.3f});
        put(2, GeoSet{2.0f, 0.15f, 0.15f, 0.3f, 0.5f, 0.8f, 0.5f, 0.5f});
        // Force the value passes to run again for this thread count.
        MP_geo_exponent2_par[0][0] = MP_geo_exponent2_par[1][0] = MP_geo_exponent2_par[2][0] = -1.0f;
        // EXPECT, since ASSERT returns without a value and cannot be used in a lambda that returns
        // one.
        EXPECT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
        return map();
    };
    const auto one = prepareAndMap(1);
    // Compared bit for bit, so the split into threads must not alter even the last digit.
    EXPECT_EQ(prepareAndMap(2), one);
    EXPECT_EQ(prepareAndMap(8), one);
    // The mask is neither empty nor full.
    float lo = 1.0f, hi = 0.0f;
    for (float v : one) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0.0f);
    EXPECT_GT(hi, 0.5f);
}

TEST_F(GeometryMasks, BuffersGrowOnly)
{
    ASSERT_EQ(MP_geometryAllocBuffers(100, 50), 0);
    EXPECT_EQ(MP_geo_size[0], 100);
    EXPECT_EQ(MP_geo_lineaddsize, 50);
    // A smaller request succeeds and leaves the larger sizes in place.
    ASSERT_EQ(MP_geometryAllocBuffers(30, 20), 0);
    EXPECT_EQ(MP_geo_size[31], 100);
    EXPECT_EQ(MP_geo_lineaddsize, 50);
    MP_geometryFreeBuffers();
    EXPECT_EQ(MP_geo_size[0], 0);
    EXPECT_EQ(MP_geo_table[0], nullptr);
    EXPECT_EQ(MP_geo_lineaddidx, nullptr);
    EXPECT_EQ(MP_geo_lineaddsize, 0);
    MP_geometryFreeBuffers();  // twice is harmless
}

TEST_F(GeometryMasks, AllocationFailureIsReportedAndNoMaskApplies)
{
    put(0, hard(1.0f, 0.5f, 0.5f, 0.25f));
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), -1);
    EXPECT_EQ(params.geometry_needed, 0);
    EXPECT_EQ(params.geometry_addam, 0);
    EXPECT_EQ(MP_geo_lineaddidx, nullptr);
    // Lifted before the next cases, so that they fail because of their arguments and not for lack
    // of memory.
    MP_SetAllocationLimit(16ull << 30);

    // MP_MAX_PARAMETER is one past the last row, the smallest row number that is too large.
    struct {
        int w, h, row;
    } invalid[] = {{-1, 10, kRow}, {10, -5, kRow}, {10, 10, -1}, {10, 10, MP_MAX_PARAMETER}};
    for (const auto& c : invalid) {
        EXPECT_EQ(MP_calcPrepareGeometry(c.w, c.h, c.row, &params), -1);
        EXPECT_EQ(params.geometry_needed, 0);
    }
}

TEST_F(GeometryMasks, BlendMixesByOpacity)
{
    const MP_float3 o{0.2f, 0.4f, 0.6f}, e{1.0f, 0.0f, 0.5f};
    const MP_float3 r = MP_calcGeometryMethodBlend(o, e, 0.25f);
    EXPECT_FLOAT_EQ(r.x, 0.25f * 1.0f + 0.75f * 0.2f);
    EXPECT_FLOAT_EQ(r.y, 0.75f * 0.4f);
    EXPECT_FLOAT_EQ(r.z, 0.25f * 0.5f + 0.75f * 0.6f);
    // Unclamped.
    const MP_float3 u = MP_calcGeometryMethodBlend(o, MP_float3{3.0f, -2.0f, 0.0f}, 1.0f);
    EXPECT_EQ(u.x, 3.0f);
    EXPECT_EQ(u.y, -2.0f);

    put(0, hard(1.0f, 0.5f, 0.5f, 0.25f));
    ASSERT_EQ(MP_calcPrepareGeometry(W, H, kRow, &params), 0);
    const MP_float3 in = MP_calcGeometryMethod(o, e, 32, 24, W, H, kRow, &params);
    const MP_float3 out = MP_calcGeometryMethod(o, e, 0, 0, W, H, kRow, &params);
    EXPECT_EQ(in.x, e.x);
    EXPECT_EQ(out.x, o.x);
}
