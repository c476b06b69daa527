/*
 * Checks the engine's numeric groundwork against worked values: the precomputed tables, the scalar
 * and vector helpers, the random generator, and the clock, disk and memory queries. Tests on the
 * MathTables fixture get the base fixture's set-up and freshly built tables before their body
 * runs; the others call the helpers directly. Tables, scratch arrays, luminance weights and the
 * random seed are global engine state, so what one test writes there is visible to later code in
 * the same process. Many expectations are exact float comparisons, so a change of precision or of
 * operation order in the engine can fail them.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstring>

#include "EngineFixture.h"
#include "core/MP_math.h"

// The random number and luminance tests use this fixture too, although their bodies read no table.
class MathTables : public EngineTest {
protected:
    // Overriding SetUp replaces the inherited one, so the base version has to be called by name or
    // its preparation is skipped.
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
};

// ---- lookup tables ------------------------------------------------------------

struct TableCase {
    const char* name;
    const float* table;
    int index;
    double expected;  // mathematical value
    // Zero demands an exact match, as at the table ends; elsewhere 1e-7 or 1e-6 leaves room for
    // float entries compared with a double value.
    double tolerance;
};

// The exp, sqrt, qurt and log2 tables map index i to the argument i / 65535, with exp taking it
// negated. The sine and cosine tables divide one full turn into 16384 steps, so index 4096 is a
// quarter turn (sine 1) and 8192 a half turn (cosine -1). Entry 0 of log2 holds 0.001 instead of
// the mathematical 0; the expected value is written as a float literal because the tolerance is
// zero.
TEST_F(MathTables, EntriesAtChosenIndices)
{
    const TableCase cases[] = {
        {"exp 0", MP_exp_table, 0, 1.0, 0.0},
        {"exp 65535", MP_exp_table, 65535, std::exp(-1.0), 1e-7},
        {"exp 32768", MP_exp_table, 32768, std::exp(-32768.0 / 65535.0), 1e-7},
        {"sqrt 0", MP_sqrt_table, 0, 0.0, 0.0},
        {"sqrt 16384", MP_sqrt_table, 16384, std::sqrt(16384.0 / 65535.0), 1e-7},
        {"sqrt 65535", MP_sqrt_table, 65535, 1.0, 0.0},
        {"qurt 0", MP_qurt_table, 0, 0.0, 0.0},
        {"qurt 4096", MP_qurt_table, 4096, std::pow(4096.0 / 65535.0, 0.25), 1e-7},
        {"qurt 65535", MP_qurt_table, 65535, 1.0, 0.0},
        {"log2 0 (not above 0)", MP_log2_table, 0, 0.001f, 0.0},
        {"log2 1", MP_log2_table, 1, std::log2(1.0 + 1.0 / 65535.0), 1e-6},
        {"log2 32768", MP_log2_table, 32768, std::log2(1.0 + 32768.0 / 65535.0), 1e-6},
        {"log2 65535", MP_log2_table, 65535, 1.0, 0.0},
        {"sin 0", MP_sin_table, 0, 0.0, 0.0},
        {"sin quarter", MP_sin_table, 4096, 1.0, 1e-6},
        {"sin 1", MP_sin_table, 1, std::sin(2.0 * M_PI / 16384.0), 1e-7},
        {"sin last", MP_sin_table, 16383, std::sin(2.0 * M_PI * 16383.0 / 16384.0), 1e-6},
        {"cos 0", MP_cos_table, 0, 1.0, 0.0},
        {"cos half", MP_cos_table, 8192, -1.0, 1e-6},
        {"cos last", MP_cos_table, 16383, std::cos(2.0 * M_PI * 16383.0 / 16384.0), 1e-6},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.table[c.index], c.expected, c.tolerance) << c.name;
}

TEST_F(MathTables, EntriesFollowTheSinglePrecisionArguments)
{
    // The tables are computed from float arguments with float functions; the
    // bits must match that arithmetic, not a double computation.
    for (int i : {1, 7, 1000, 12345, 40000, 65534}) {
        EXPECT_EQ(MP_exp_table[i], expf((float)i / -65535.0f)) << i;
        const float x = (float)i / 65535.0f;
        EXPECT_EQ(MP_sqrt_table[i], sqrtf(x)) << i;
        // The fourth root is two nested square roots, and the logarithm below is a quotient of two
        // logf calls; powf or log2f could differ in the last bit and fail these comparisons.
        EXPECT_EQ(MP_qurt_table[i], sqrtf(sqrtf(x))) << i;
        EXPECT_EQ(MP_log2_table[i], logf(1.0f + x) / logf(2.0f)) << i;
    }
    for (int i : {1, 100, 5000, 16383}) {
        // Scaling by 1/16384 and by 2 is exact in binary, so only the product with the float value
        // of pi rounds. Index 100 gives an angle of about 0.03835.
        const float angle = ((float)i * (1.0f / 16384.0f)) * 2.0f * 3.1415927f;
        EXPECT_EQ(MP_sin_table[i], sinf(angle)) << i;
        EXPECT_EQ(MP_cos_table[i], cosf(angle)) << i;
    }
}

// The entries from MP_TABLE_SIZE up to MP_TABLE_ROOM are padding that the build must not fill. The
// order checks allow equal neighbours, since close values may round to the same float. ASSERT ends
// the test at the first bad entry instead of reporting thousands.
TEST_F(MathTables, SpareEntriesStayZeroAndTablesAreMonotone)
{
    for (int i = MP_TABLE_SIZE; i < MP_TABLE_ROOM; ++i) {
        ASSERT_EQ(MP_exp_table[i], 0.0f);
        ASSERT_EQ(MP_sqrt_table[i], 0.0f);
        ASSERT_EQ(MP_qurt_table[i], 0.0f);
        ASSERT_EQ(MP_log2_table[i], 0.0f);
    }
    for (int i = 1; i < MP_TABLE_SIZE; ++i) {
        ASSERT_LE(MP_exp_table[i], MP_exp_table[i - 1]) << i;
        ASSERT_GE(MP_sqrt_table[i], MP_sqrt_table[i - 1]) << i;
    }
}

// Each expected value is index - 65536 limited to -32767..32767. Index 65637 gives 101; index
// 32768 would give -32768 and is raised to -32767, so the range is symmetric; index 98304 would
// give 32768 and is cut to 32767.
TEST_F(MathTables, SignedClampTable)
{
    const struct {
        int index;
        int value;
    } cases[] = {{0, -32767}, {32768, -32767}, {32769, -32767}, {32770, -32766},
                 {65535, -1}, {65536, 0},      {65637, 101},    {98303, 32767},
                 {98304, 32767}, {131071, 32767}};
    for (const auto& c : cases)
        EXPECT_EQ(MP_brtemp_table[c.index], c.value) << c.index;
}

TEST_F(MathTables, SecondBuildGivesTheSameTables)
{
    std::vector<float> exp(MP_exp_table, MP_exp_table + MP_TABLE_ROOM);
    std::vector<float> sin(MP_sin_table, MP_sin_table + MP_SINCOS_SIZE);
    MP_InitLookupTables();
    // A byte comparison also covers the padding, which is why the copy was taken with
    // MP_TABLE_ROOM entries and not MP_TABLE_SIZE.
    EXPECT_EQ(0, std::memcmp(exp.data(), MP_exp_table, sizeof MP_exp_table));
    EXPECT_EQ(0, std::memcmp(sin.data(), MP_sin_table, sizeof MP_sin_table));
}

// The lengths are 65536 + 128 and 131072 + 128 entries. Dividing by the size of the expected
// element type makes a change to a type of another width fail as well.
TEST(ScratchTables, SizesAndTypes)
{
    EXPECT_EQ(sizeof MP_temp_table / sizeof MP_temp_table[0], 131200u);
    EXPECT_EQ(sizeof MP_temp2_table / sizeof(float), 65664u);
    EXPECT_EQ(sizeof MP_temp3_table / sizeof(float), 65664u);
    EXPECT_EQ(sizeof MP_temp4_table / sizeof(float), 131200u);
    EXPECT_EQ(sizeof MP_temp5_table / sizeof(float), 65664u);
    EXPECT_EQ(sizeof MP_itemp_table / sizeof(int32_t), 131200u);
    EXPECT_EQ(sizeof MP_itemp2_table / sizeof(int32_t), 65664u);
    EXPECT_EQ(sizeof MP_eptemp_table / sizeof(float), 65664u);
    EXPECT_EQ(sizeof MP_litemp_table / sizeof(float), 65664u);
    EXPECT_EQ(sizeof MP_mwtemp_table / sizeof(int16_t), 65664u);
    // Table build leaves the scratch tables alone.
    MP_mwtemp_table[5] = 77;
    MP_InitLookupTables();
    EXPECT_EQ(MP_mwtemp_table[5], 77);
    // The array is global, so the marker is cleared again for whatever runs next.
    MP_mwtemp_table[5] = 0;
}

// ---- scalar helpers ---------------------------------------------------------------

TEST(ScalarMath, RoundingAndSign)
{
    const struct {
        float x;
        int rounded;
        float sign;
    } cases[] = {{2.5f, 3, 1.0f},    {-2.5f, -3, -1.0f}, {-0.4f, 0, -1.0f}, {0.49f, 0, 1.0f},
                 {0.0f, 0, 0.0f},    {-0.0f, 0, 0.0f},   {1e6f, 1000000, 1.0f}, {-7.5f, -8, -1.0f}};
    for (const auto& c : cases) {
        // Halves round away from zero: 2.5 gives 3 and -7.5 gives -8, where a plain cast would
        // give 2 and -7.
        EXPECT_EQ(MP_f2int(c.x), c.rounded) << c.x;
        EXPECT_EQ(MP_sign(c.x), c.sign) << c.x;
    }
    // EXPECT_EQ treats -0 and 0 as equal, so only the sign bit shows that the minus was removed.
    EXPECT_EQ(std::signbit(MP_fabs(-0.0f)), false);
    EXPECT_EQ(MP_fabs(-3.25f), 3.25f);
}

// Converting an out-of-range float or a NaN to int is undefined in C++, so the helper must settle
// those inputs itself: too large gives INT32_MAX, too small INT32_MIN, NaN gives 0. 2147483520 is
// the largest float below 2^31 and must still pass through unchanged.
TEST(ScalarMath, SaturatingTruncation)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float in; int32_t out; } cases[] = {
        {0.0f, 0}, {1.9f, 1}, {-1.9f, -1}, {65535.7f, 65535}, {2147483520.0f, 2147483520},
        {2147483648.0f, INT32_MAX}, {1e30f, INT32_MAX}, {inf, INT32_MAX},
        {-2147483648.0f, INT32_MIN}, {-1e30f, INT32_MIN}, {-inf, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, MP_truncSat(c.in)) << c.in;
}

TEST(ScalarMath, MinMaxClamp)
{
    const struct {
        float x, lo, hi, clamped;
    } fcases[] = {{5.0f, 0.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 1.0f, 0.0f}, {0.25f, 0.0f, 1.0f, 0.25f},
                  {1.0f, 0.0f, 1.0f, 1.0f}};
    for (const auto& c : fcases)
        EXPECT_EQ(MP_clamp(c.x, c.lo, c.hi), c.clamped) << c.x;

    // The upper bound is inclusive: with limits 0 and 7, 7 stays and 8 becomes 7. A caller
    // clamping an array index has to pass size - 1.
    const struct {
        int x, lo, hi, clamped;
    } icases[] = {{7, 0, 7, 7}, {-3, 0, 7, 0}, {3, 0, 7, 3}, {8, 0, 7, 7}, {0, 0, 7, 0}};
    for (const auto& c : icases)
        EXPECT_EQ(MP_iclamp(c.x, c.lo, c.hi), c.clamped) << c.x;

    EXPECT_EQ(MP_min(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(MP_max(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(MP_imin(-4, 3), -4);
    EXPECT_EQ(MP_imax(-4, 3), 3);
    // The comparisons as written: a NaN first argument loses to the second.
    EXPECT_EQ(MP_max(NAN, 2.0f), 2.0f);
    EXPECT_EQ(MP_min(NAN, 2.0f), 2.0f);

    float a = 1.0f, b = 2.0f;
    MP_swapf(&a, &b);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST(ScalarMath, ElementaryFunctionsAreSinglePrecision)
{
    EXPECT_EQ(MP_pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(MP_log2(8.0f), logf(8.0f) / logf(2.0f));
    EXPECT_NEAR(MP_logb(1000.0f, 10.0f), 3.0f, 1e-6f);
    EXPECT_EQ(MP_floor(-1.5f), -2.0f);
    EXPECT_EQ(MP_ceil(-1.5f), -1.0f);
    EXPECT_EQ(MP_exp(0.3f), expf(0.3f));
    EXPECT_EQ(MP_tanh(0.5f), tanhf(0.5f));
}

TEST(VectorMath, LengthNormalizeDot)
{
    EXPECT_EQ(MP_length(MP_float3{3.0f, 4.0f, 0.0f}), 5.0f);
    // A zero vector has no direction, and dividing by its length would give NaN. The result is
    // instead the diagonal with 0.57735, about 1 / sqrt(3), in each component, which still has a
    // length of about 1.
    MP_float3 n = MP_normalize(MP_float3{0.0f, 0.0f, 0.0f});
    EXPECT_EQ(n.x, 0.57735f);
    EXPECT_EQ(n.y, 0.57735f);
    EXPECT_EQ(n.z, 0.57735f);
    n = MP_normalize(MP_float3{0.0f, 2.0f, 0.0f});
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 1.0f);
    EXPECT_EQ(MP_dot(MP_float3{1, 2, 3}, MP_float3{4, 5, 6}), 32.0f);
}

TEST_F(MathTables, DotLumUsesTheCurrentWeights)
{
    // The sum is 0.25 * 1 + 0.5 * 0.5 + 0.25 * 0 = 0.5. All the terms are exact in binary, so an
    // exact comparison holds.
    MP_UI_SetLuminanzConvRGB(0.25f, 0.5f, 0.25f);
    EXPECT_EQ(MP_dotLum(MP_float3{1.0f, 0.5f, 0.0f}), 0.5f);
}

// Coordinates are in texels, limited to the picture and then truncated, without blending between
// neighbours. (4.9, 2.2) reads column 4 of row 2, texel 24; (-3.7, 1000) reads column 0 of row 9,
// texel 90. The fractions .25 and .5 tell the three channels apart.
TEST(VectorMath, TextureAddressingClampsToTheEdges)
{
    std::vector<float> tex(10 * 10 * 3), map(10 * 10);
    for (int i = 0; i < 100; ++i) {
        tex[i * 3] = (float)i;
        tex[i * 3 + 1] = (float)i + 0.25f;
        tex[i * 3 + 2] = (float)i + 0.5f;
        map[i] = (float)i * 2.0f;
    }
    const struct {
        float x, y;
        int col, row;
    } cases[] = {{-3.7f, 1000.0f, 0, 9}, {4.9f, 2.2f, 4, 2}, {99.0f, -1.0f, 9, 0}, {9.99f, 9.99f, 9, 9}};
    for (const auto& c : cases) {
        const int i = c.row * 10 + c.col;
        MP_float3 t = MP_tex2D(tex.data(), c.x, c.y, 10.0f, 10.0f);
        EXPECT_EQ(t.x, (float)i);
        EXPECT_EQ(t.y, (float)i + 0.25f);
        EXPECT_EQ(t.z, (float)i + 0.5f);
        EXPECT_EQ(MP_val2D(map.data(), c.x, c.y, 10.0f, 10.0f), (float)i * 2.0f);
    }
}

// ---- random numbers -----------------------------------------------------------------

TEST_F(MathTables, RandomSequenceFromTheLoadSeed)
{
    // The whole sequence follows from this seed, so a different starting value stops the test
    // here.
    ASSERT_EQ(MP_UI_GetRandomSeed(), 2134756169);
    const struct {
        // The seed column is the state after the draw. The value is bits 16 to 30 of that state:
        // 1313317096 / 65536 is 20039 after truncation, and results therefore stay within
        // 0..32767.
        int seed, value;
    } seq[] = {{1313317096, 20039}, {-20620277, 32453}, {-2073397598, 1130}, {508576477, 7760},
               {-1081112020, 16271}};
    for (const auto& s : seq) {
        EXPECT_EQ(MP_rand(), s.value);
        EXPECT_EQ(MP_UI_GetRandomSeed(), s.seed);
    }
}

// The drawn value itself becomes the seed, not the generator's advanced state 1313317096. The test
// needs the load seed on entry; setting it again shows that 20039 is the ordinary next draw.
TEST_F(MathTables, NewSeedIsTheNextRandomValue)
{
    MP_UI_SetNewRandomSeed();
    EXPECT_EQ(MP_UI_GetRandomSeed(), 20039);
    MP_UI_SetRandomSeed(2134756169);
    EXPECT_EQ(MP_rand(), 20039);
}

// Unlike MP_rand, the hash takes the seed as an input and does not advance it, so using it leaves
// the MP_rand sequence where it was. Negative coordinates are accepted.
TEST_F(MathTables, PositionHash)
{
    const struct {
        int x, y, seed, value;
    } cases[] = {{0, 0, 2134756169, 8705}, {123, 456, 2134756169, 28617}, {-5, 7, 42, 23794}, {4000, 3000, 1, 9625}};
    for (const auto& c : cases) {
        MP_UI_SetRandomSeed(c.seed);
        EXPECT_EQ(MP_randXY(c.x, c.y), c.value) << c.x << "," << c.y;
        EXPECT_EQ(MP_UI_GetRandomSeed(), c.seed);  // unchanged
    }
}

// ---- timing and machine queries --------------------------------------------------------

TEST(Stopwatch, DifferencesAreNonNegative)
{
    MP_UI_SetTime();
    EXPECT_GE(MP_UI_GetTimeDifference(), 0.0);
    const double t0 = MP_UI_GetActualTime();
    EXPECT_GT(t0, 1.5e12);  // milliseconds since the epoch
    // Zero is allowed because both readings may fall on the same clock tick.
    EXPECT_GE(MP_UI_CalcTimeDifference(t0), 0.0);
}

TEST(MachineQueries, DiskSpace)
{
    // Starting from 0 makes the -1 results proof that a failed query writes both outputs.
    double total = 0, free = 0;
    MP_UI_GetDiskSpaceInformationInGB("/this/path/does/not/exist", &total, &free);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(free, -1.0);
    MP_UI_GetDiskSpaceInformationInGB("/", &total, &free);
    EXPECT_GT(total, 0.0);
    EXPECT_GE(free, 0.0);
    EXPECT_LE(free, total);
}

// The usable share grows with the total: half at 4096 MB, 65% from 8192, then 75% at 16384, 85% at
// 32768 and 92% at 65536. The pair 8191 and 8192 pins the first step. At 1024 MB the whole amount
// is usable, where half would be only 512.
TEST(MachineQueries, MemoryShares)
{
    const struct {
        double mb;
        float total, usable;
    } cases[] = {{1024, 1024, 1024},    {4096, 4096, 2048},          {8191, 8191, 4095.5f},
                 {8192, 8192, 8192 * 0.65f}, {16384, 16384, 12288}, {32768, 32768, 32768 * 0.85f},
                 {65536, 65536, 65536 * 0.92f}};
    for (const auto& c : cases) {
        float total = 0, usable = 0;
        MP_MemoryInformationFromBytes(c.mb * 1048576.0, &total, &usable);
        EXPECT_EQ(total, c.total) << c.mb;
        EXPECT_EQ(usable, c.usable) << c.mb;
    }
    float usable = 0;
    // Either output can be left out by passing null; here only the usable share is requested.
    MP_MemoryInformationFromBytes(16384.0 * 1048576.0, nullptr, &usable);
    EXPECT_EQ(usable, 12288.0f);

    float total = 0;
    usable = 0;
    // The real amounts depend on the machine, so only lower bounds are checked.
    EXPECT_EQ(MP_UI_GetMemoryInformation(&total, &usable), 0);
    EXPECT_GT(total, 0.0f);
    EXPECT_GE(usable, 1024.0f);
    EXPECT_EQ(MP_UI_GetMemoryInformation(nullptr, nullptr), 0);
}
