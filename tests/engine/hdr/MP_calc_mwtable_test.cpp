// The manual-weight table: the response curve of painted manual weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FreshProcess.h"
#include "hdr/MP_calc_fusion.h"
#include "core/MP_math.h"

namespace {

class ManualWeightTable : public EngineTest {};

std::vector<int16_t> snapshot()
{
    return std::vector<int16_t>(MP_mwtemp_table, MP_mwtemp_table + 65536);
}

// Entry of a manual value (index = value + 32768).
int entry(int manual) { return MP_mwtemp_table[manual + 32768]; }

struct EntryCase {
    float x;
    int manual;
    int expected;
};

// Values from the curve: below strength 0.5 a root-shaped curve scaled by 2x,
// from 0.5 on a straight line amplified by 2x and clipped at 32767.
const EntryCase kEntryCases[] = {
    {0.0f, -32768, 0},     {0.0f, 12345, 0},       {0.0f, 32767, 0},
    {0.5f, -32768, -32767}, {0.5f, 0, 0},          {0.5f, 32767, 32766},
    {0.5f, 16384, 16383},   {0.5f, -16384, -16383}, {0.5f, 1, 0},
    {1.0f, 16384, 32767},   {1.0f, 20000, 32767},   {1.0f, -20000, -32767},
    {1.0f, 8192, 16383},    {1.0f, -8192, -16383},  {1.0f, 0, 0},
    // x = 0.25: c = 0.5, entry = 0.5 * |v|^0.75 * 32767 with the sign of v.
    {0.25f, 8192, 5792},    {0.25f, -8192, -5792},  {0.25f, 32767, 16383},
    {0.25f, 0, 0},
};

}  // namespace

// Until the series builds it, manual weights have no effect. Other tests of
// this process build it, so the program's own start is checked.
TEST_F(ManualWeightTable, EveryEntryIsZeroBeforeTheFirstBuild)
{
    expectAtProgramLoad([]() -> std::string {
        for (int i = 0; i < 65536; ++i)
            if (MP_mwtemp_table[i] != 0)
                return "entry " + std::to_string(i) + " is " + std::to_string(MP_mwtemp_table[i]);
        return std::string();
    });
}

TEST_F(ManualWeightTable, EntriesFollowTheResponseCurve)
{
    MP_InitLookupTables();
    for (const EntryCase& c : kEntryCases) {
        MP_Pre_calcPixelMWtable(c.x);
        EXPECT_EQ(entry(c.manual), c.expected) << "x=" << c.x << " manual=" << c.manual;
    }
}

TEST_F(ManualWeightTable, EveryEntryHasTheSignOfItsValueAndStaysInRange)
{
    for (float x : {0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        MP_Pre_calcPixelMWtable(x);
        int previous = -32768;
        for (int manual = -32768; manual <= 32767; ++manual) {
            const int e = entry(manual);
            ASSERT_GE(e, -32767);
            ASSERT_LE(e, 32767);
            if (manual < 0)
                ASSERT_LE(e, 0) << manual;
            else if (manual > 0)
                ASSERT_GE(e, 0) << manual;
            else
                ASSERT_EQ(e, 0);
            ASSERT_GE(e, previous) << "not monotonic at " << manual << " x=" << x;
            previous = e;
        }
    }
}

TEST_F(ManualWeightTable, SpareEntriesAreNotTouched)
{
    MP_mwtemp_table[65536] = 77;
    MP_mwtemp_table[65663] = -5;
    MP_Pre_calcPixelMWtable(1.0f);
    EXPECT_EQ(MP_mwtemp_table[65536], 77);
    EXPECT_EQ(MP_mwtemp_table[65663], -5);
    MP_mwtemp_table[65536] = 0;
    MP_mwtemp_table[65663] = 0;
}

TEST_F(ManualWeightTable, RebuildReplacesTheWholeTable)
{
    MP_Pre_calcPixelMWtable(1.0f);
    MP_Pre_calcPixelMWtable(0.0f);
    for (int i = 0; i < 65536; ++i)
        ASSERT_EQ(MP_mwtemp_table[i], 0) << i;
}

// A strength outside 0..1 (or no number at all) must not reach an undefined
// float-to-int conversion: it is taken as the nearest end of the range.
TEST_F(ManualWeightTable, StrengthOutsideTheSliderRangeIsClamped)
{
    MP_Pre_calcPixelMWtable(0.0f);
    const auto off = snapshot();
    MP_Pre_calcPixelMWtable(1.0f);
    const auto full = snapshot();

    MP_Pre_calcPixelMWtable(-3.0f);
    EXPECT_EQ(snapshot(), off);
    MP_Pre_calcPixelMWtable(std::nanf(""));
    EXPECT_EQ(snapshot(), off);
    MP_Pre_calcPixelMWtable(7.0f);
    EXPECT_EQ(snapshot(), full);
    MP_Pre_calcPixelMWtable(INFINITY);
    EXPECT_EQ(snapshot(), full);
}

TEST_F(ManualWeightTable, SameTableForEveryBandCount)
{
    for (float x : {0.2f, 0.5f, 0.9f}) {
        std::vector<int16_t> reference;
        for (int threads : {1, 2, 3, 7, 8}) {
            ThreadCountScope scope(threads);
            MP_Pre_calcPixelMWtable(0.0f);
            MP_Pre_calcPixelMWtable(x);
            if (reference.empty())
                reference = snapshot();
            else
                EXPECT_EQ(snapshot(), reference) << threads << " threads, x=" << x;
        }
    }
}
