/*
 * Checks the lookups that answer questions about a kernel by its name: its size, its geometry and
 * spline rows, whether it must run on the CPU, whether it can be skipped, and how far its work is
 * split up. The early tests compare the name lists with the dispatcher and with one another; the
 * later ones check the answers against case tables. Some answers also depend on global flags, the
 * adaptive mode, the pixel pack or a parameter block, so tests set these first, and the fixture
 * clears the flags afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_catalogue.h"
#include "core/MP_dispatch.h"

namespace {

// Case tables hold short names; the lookups compare full ones, so a short name passed without this
// prefix would just get the default answer.
std::string K(const std::string& op) { return "MP_calcPixel" + op; }

// Catalogue kernels without a driver: the hidden 3D operators and the
// detail-removal kernels.
const char* const k3dOps[] = {"3dshowz",       "3dlight", "3draytrace", "3dstereo",    "3dfocallength", "3ddof",
                              "3ddepthfog",    "3dstructure", "3dsnowcover", "3drotation", "3dsmooth"};
const char* const kDetailOps[] = {"DetailMedian", "DetailRGBMedian", "DetailMultiMedian", "DetailCreateLUM"};
// These ten, together with Retinex and LumRetinex, make up the twelve names of the tonemapping
// list.
const char* const kTMOps[] = {"TMmeandiff", "TMmeanlog",      "TMmeanlin", "TMmeanexp",     "TMfattal",
                              "TMgradlum",  "TMconstgradlum", "TMsigmoid", "TMlummeangrad", "TMintense"};

// Addresses, so that a test can switch on or clear the whole group in a loop. A new flag has to be
// added here too, or TearDown leaves it set for the tests that follow.
int* const kAllFlags[] = {
    &forceCPU_MP_calcPixelDeNoiseMedian,
    &forceCPU_MP_calcPixelReExposePicture,
    &forceCPU_MP_calcPixelSyntheticExposePicture,
    &forceCPU_MP_calcPixelmanualbwpoint,
    &forceCPU_MP_calcPixelBasicTools,
    &forceCPU_MP_calcPixelColorTint,
    &forceCPU_MP_calcPixelNegative,
    &forceCPU_MP_calcPixelGreyscale,
    &forceCPU_MP_calcPixelColorSolarize,
    &forceCPU_MP_calcPixelGammaColor,
    &forceCPU_MP_calcPixelColorIntensity,
    &forceCPU_MP_calcPixelColorTemperature,
    &forceCPU_MP_calcPixelColorBalance,
    &forceCPU_MP_calcPixelWhitebalance,
    &forceCPU_MP_calcPixelGradationLagrange,
    &forceCPU_MP_calcPixelUnderWater,
    &forceCPU_MP_calcPixelDeNoiseAverage,
    &forceCPU_MP_calcPixelSepia,
    &forceCPU_MP_calcPixelPosterize,
    &forceCPU_MP_calcPixelSharpen,
    &forceCPU_MP_calcPixelLocalWhiteBalance,
    &forceCPU_MP_calcPixelLightShadow,
    &forceCPU_MP_calcPixelColorLightShadow,
    &forceCPU_MP_calcPixelHSL,
    &forceCPU_MP_calcPixelVignette,
    &forceCPU_MP_calcPixelLensCorrection,
    &forceCPU_MP_calcPixelAirbag,
    &forceCPU_MP_calcPixelWaveDistort,
    &forceCPU_MP_calcPixelColorPalette,
    &forceCPU_MP_calcPixelBleachBypass,
    &forceCPU_MP_calcPixelColorSpaceConversion,
    &forceCPU_MP_calcPixelDeNoiseHD,
    &forceCPU_MP_calcPixelDeNoiseLumHD,
    &forceCPU_MP_calcPixelHDSharpen,
    &forceCPU_MP_calcPixelHDLumSharpen,
    &forceCPU_MP_calcPixelHDRaverage,
    &forceCPU_MP_calcPixelFastHDRentropy,
    &forceCPU_MP_calcPixelFastHDRrgrbgb,
    &forceCPU_MP_calcPixelFastHDRdistance,
    &forceCPU_MP_calcPixelHDRlumentropy,
    &forceCPU_MP_calcPixelHDRlumrgb,
    &forceCPU_MP_calcPixelHDRlinear,
    &forceCPU_MP_calcPixelHDRloglinear,
    &forceCPU_MP_calcPixelHDRquadriclinear,
    &forceCPU_MP_calcPixelHDRsatlig,
    &forceCPU_MP_calcPixelFastHDRabsdist,
    &forceCPU_MP_calcPixelFastHDRrgbabsdist,
    &forceCPU_MP_calcPixelFastHDRmaxentropy

};

// Reads a list through its public count and index access, in list order and with duplicates kept,
// so that callers can still detect a name listed twice.
std::vector<std::string> lookupNames(MP_KernelLookup lookup)
{
    std::vector<std::string> names;
    for (int i = 0; i < MP_KernelLookupCount(lookup); ++i)
        names.push_back(MP_KernelLookupName(lookup, i));
    return names;
}

// As a set, for membership tests and for comparing whole lists without regard to order.
std::set<std::string> dispatcherNames()
{
    std::set<std::string> names;
    for (int i = 0; i < MP_KernelTableSize(); ++i)
        names.insert(MP_KernelTableName(i));
    return names;
}

// Names that resemble a listed name but are not it: every proper beginning
// (the empty name among them) and the name with further characters.
std::vector<std::string> nearMisses(const std::string& name)
{
    std::vector<std::string> out;
    // Starts at length 0 and stops one short of the full name, which must not be among the misses.
    for (size_t n = 0; n < name.size(); ++n)
        out.push_back(name.substr(0, n));
    out.push_back(name + "x");
    out.push_back(name + " ");
    out.push_back(name + "0");
    out.push_back(" " + name);
    return out;
}

// Sets the two inputs that the size rules scale by: the first value of row 0, called S0 in the
// cases, and the preview factor.
MP_Params paramsWith(float s0, float psf)
{
    MP_Params p = fixtures::neutralParams(16, 16);
    p.p[0][0] = s0;
    p.previewscalingfactor = psf;
    return p;
}

class Catalogue : public EngineTest {
protected:
    void TearDown() override
    {
        // The flags are globals that the CPU lookup reads directly, so one left set would change
        // the answers in a later test.
        for (int* flag : kAllFlags)
            *flag = 0;
        EngineTest::TearDown();
    }
};

struct IntCase {
    const char* op;  // without the "MP_calcPixel" prefix
    int expected;
};

// Runs one lookup over a list of short names. The trace gives the label and the kernel, because
// one test often checks several lookups and the bare numbers would not tell which one failed.
void expectCases(const char* what, const std::function<int(const char*)>& lookup, const std::vector<IntCase>& cases)
{
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string(what) + " " + c.op);
        EXPECT_EQ(lookup(K(c.op).c_str()), c.expected);
    }
}

}  // namespace

// ---- the tables themselves -------------------------------------------------------------

TEST_F(Catalogue, TablesHoldTheirNumberOfEntries)
{
    // The counts are fixed on purpose: adding or dropping a name in a list fails here until its
    // number is changed as well.
    const struct {
        MP_KernelLookup lookup;
        int count;
    } cases[] = {
        {MP_KernelLookup::SpecificKernelMultiplier, 8}, {MP_KernelLookup::KernelGeometryIndex, 226},
        {MP_KernelLookup::KernelSplineIndex, 74},       {MP_KernelLookup::KernelSize, 247},
        {MP_KernelLookup::AllowsScaling, 21},           {MP_KernelLookup::IsDetailRemove, 4},
        {MP_KernelLookup::IsFocusStacking, 8},          {MP_KernelLookup::IsOriginalBlend, 2},
        {MP_KernelLookup::IsTonemapping, 12},           {MP_KernelLookup::ForcesCPUAlways, 123},
        {MP_KernelLookup::ForcesCPUByFlag, 49},         {MP_KernelLookup::ForcesCPUAdaptive, 17},
        {MP_KernelLookup::NeedFullSize, 44},            {MP_KernelLookup::ExecutionNeeded, 33},
        {MP_KernelLookup::ForcesSlowGPUExecution, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((int)c.lookup);
        EXPECT_EQ(MP_KernelLookupCount(c.lookup), c.count);
        // The count itself is the first index past the end. It and -1 must both give null, so a
        // loop that runs too far gets no stray name.
        EXPECT_EQ(MP_KernelLookupName(c.lookup, c.count), nullptr);
        EXPECT_EQ(MP_KernelLookupName(c.lookup, -1), nullptr);
    }
    // One fewer than the 49 names that are listed by flag, because DeNoiseLumIterHD has no flag of
    // its own and reads the one of DeNoiseLumHD.
    EXPECT_EQ(sizeof(kAllFlags) / sizeof(kAllFlags[0]), 48u);
}

TEST_F(Catalogue, EveryListedNameIsAKernelOfTheCatalogueAndListedOnce)
{
    // The dispatcher does not know the 3D and detail-removal kernels, yet the lists may name them,
    // so they are added by hand.
    std::set<std::string> known = dispatcherNames();
    for (const char* op : k3dOps)
        known.insert(K(op));
    for (const char* op : kDetailOps)
        known.insert(K(op));
    // Walks the enumeration by number. This relies on the values following one another and on
    // these two being the first and the last; a lookup added behind the last one would not be
    // visited.
    for (int l = (int)MP_KernelLookup::SpecificKernelMultiplier; l <= (int)MP_KernelLookup::ForcesSlowGPUExecution;
         ++l) {
        std::set<std::string> seen;
        for (const std::string& name : lookupNames((MP_KernelLookup)l)) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(known.count(name)) << "lookup " << l;
            // insert reports false for a name that is already in the set, which is how a duplicate
            // within one list shows up. The same name in two different lists is fine.
            EXPECT_TRUE(seen.insert(name).second) << "lookup " << l;
        }
    }
}

TEST_F(Catalogue, KernelSizeListsExactlyTheDispatcherKernels)
{
    const std::vector<std::string> listed = lookupNames(MP_KernelLookup::KernelSize);
    // Equality works both ways: a dispatcher kernel without a size entry fails, and so does a size
    // entry for a name the dispatcher does not know. Sets hide duplicates, but the test above
    // covers those.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), dispatcherNames());
}

// Every lookup answers a listed name only for the whole name: beginnings, the
// empty name, longer names and null get the default.
TEST_F(Catalogue, ListedNamesMatchOnlyAsWholeNames)
{
    // With the flags at 0 the kernels listed by flag would answer 0, the same as an unknown name,
    // and the test could not tell a match from a miss.
    for (int* flag : kAllFlags)
        *flag = 1;
    // The adaptive list is consulted only while this mode is above 0; without it, names that are
    // on that list alone would look unlisted.
    MP_UI_SetAdaptiveLumPerPixelMode(1);
    // Both values are 0.5 to keep every listed size away from the default 500. With a factor of 1,
    // StyleCross would give exactly 500 and look like an unknown name.
    const MP_Params sized = paramsWith(0.5f, 0.5f);
    MP_Params slow = fixtures::neutralParams(16, 16);
    // At 0 the kernels of the slow-execution list answer 64 or 2, which differ from the default 0.
    slow.p[1][0] = 0.0f;

    // ExecutionNeeded has no entry here because its answer depends on a neutral setting that
    // differs from kernel to kernel. NeutralSettingsSkipAndEveryTestedValueCounts makes the same
    // check of whole names for it.
    const struct {
        MP_KernelLookup lookup;
        // Returns double so that lookups with int and float results fit into one table; the values
        // involved convert exactly, so comparing with != is sound.
        std::function<double(const char*)> eval;
        // What an unlisted name gets. For AllowsScaling this is 1, since that list names the
        // kernels which must not be scaled and answers 0 for them.
        double fallback;
    } probes[] = {
        {MP_KernelLookup::SpecificKernelMultiplier, [](const char* n) { return MP_UI_getSpecificKernelMultiplier(n); },
         1.0},
        {MP_KernelLookup::KernelGeometryIndex, [](const char* n) { return MP_UI_getKernelGeometryIndex(n); }, -1},
        {MP_KernelLookup::KernelSplineIndex, [](const char* n) { return MP_UI_getKernelSplineIndex(n); }, -1},
        {MP_KernelLookup::KernelSize, [&](const char* n) { return MP_UI_getKernelSize(n, &sized); }, 500},
        {MP_KernelLookup::AllowsScaling, [](const char* n) { return MP_UI_checkKernelAllowsScaling(n); }, 1},
        {MP_KernelLookup::IsDetailRemove, [](const char* n) { return MP_UI_checkKernelIsDetailRemove(n); }, 0},
        {MP_KernelLookup::IsFocusStacking, [](const char* n) { return MP_UI_checkKernelIsFocusStacking(n); }, 0},
        {MP_KernelLookup::IsOriginalBlend, [](const char* n) { return MP_UI_checkKernelIsOriginalBlend(n); }, 0},
        {MP_KernelLookup::IsTonemapping, [](const char* n) { return MP_UI_checkKernelIsTonemapping(n); }, 0},
        {MP_KernelLookup::ForcesCPUAlways, [](const char* n) { return MP_UI_checkKernelForcesCPU(n); }, 0},
        {MP_KernelLookup::ForcesCPUByFlag, [](const char* n) { return MP_UI_checkKernelForcesCPU(n); }, 0},
        {MP_KernelLookup::ForcesCPUAdaptive, [](const char* n) { return MP_UI_checkKernelForcesCPU(n); }, 0},
        {MP_KernelLookup::NeedFullSize, [](const char* n) { return MP_UI_checkKernelNeedFullSize(n); }, 0},
        {MP_KernelLookup::ForcesSlowGPUExecution,
         [&](const char* n) { return MP_UI_checkKernelForcesSlowGPUExecution(n, &slow); }, 0},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE((int)probe.lookup);
        EXPECT_EQ(probe.eval(nullptr), probe.fallback);
        for (const std::string& name : lookupNames(probe.lookup)) {
            SCOPED_TRACE(name);
            // A listed name has to differ from the default, otherwise the misses below would prove
            // nothing.
            EXPECT_NE(probe.eval(name.c_str()), probe.fallback);
            // This needs lists in which no name is the beginning of another one: the shorter name
            // would be found as a whole name and answer with its own value instead of the default.
            for (const std::string& miss : nearMisses(name))
                ASSERT_EQ(probe.eval(miss.c_str()), probe.fallback) << "'" << miss << "'";
        }
    }
}

// ---- values ----------------------------------------------------------------------------------

TEST_F(Catalogue, SpecificKernelMultiplier)
{
    // Eight of the ten TM kernels get 0.9. TMsigmoid and TMintense do not, so the answer cannot be
    // derived from the prefix or from the tonemapping list.
    const struct {
        const char* op;
        float expected;
    } cases[] = {
        {"TMfattal", 0.9f},   {"TMgradlum", 0.9f}, {"TMconstgradlum", 0.9f}, {"TMmeanlog", 0.9f},
        {"TMmeanexp", 0.9f},  {"TMlummeangrad", 0.9f}, {"TMmeanlin", 0.9f}, {"TMmeandiff", 0.9f},
        {"TMsigmoid", 1.0f},  {"TMintense", 1.0f},  {"Retinex", 1.0f},      {"Negative", 1.0f},
        {"3dshowz", 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MP_UI_getSpecificKernelMultiplier(K(c.op).c_str()), c.expected) << c.op;
    EXPECT_EQ(MP_UI_getSpecificKernelMultiplier(""), 1.0f);
    // One letter too few and one too many must both miss, so the comparison covers the whole name
    // and not a common beginning.
    EXPECT_EQ(MP_UI_getSpecificKernelMultiplier("MP_calcPixelTMfatta"), 1.0f);
    EXPECT_EQ(MP_UI_getSpecificKernelMultiplier("MP_calcPixelTMfattalX"), 1.0f);
}

TEST_F(Catalogue, GeometryIndex)
{
    // The answer is a row number from 1 to 9, or -1 for a kernel without geometry masks. 3D and
    // other kernels share rows, and a detail-removal kernel such as DetailMedian gets -1 although
    // it is in the catalogue.
    expectCases("geometry", MP_UI_getKernelGeometryIndex,
                {{"automaticbwpoint", 1}, {"Negative", 1},          {"DitherFS", 2},        {"3dshowz", 2},
                 {"UnderWater", 2},       {"Sharpen", 3},           {"3dstereo", 3},        {"3dsmooth", 3},
                 {"Sepia", 3},            {"DeNoiseVariance", 4},   {"3dfocallength", 4},   {"3ddepthfog", 4},
                 {"Enhance", 5},          {"Psycho", 5},            {"GradientHDSharpen", 6}, {"3dlight", 6},
                 {"3dsnowcover", 6},      {"Retinex", 7},           {"3dstructure", 7},     {"StructureSpot", 8},
                 {"LensGlow", 8},         {"Polygonize", 9},        {"3draytrace", 9},      {"3ddof", 9},
                 {"3drotation", 9},       {"HDRaverage", -1},       {"CombinedPrePass", -1}, {"bwpoint", -1},
                 {"HDRlinBlurHorVer", -1}, {"DetailMedian", -1}});
    for (const char* op : kTMOps)
        EXPECT_EQ(MP_UI_getKernelGeometryIndex(K(op).c_str()), 7) << op;
    // The dispatcher kernels without geometry masks: these nine and every HDR
    // weight or focus-stacking kernel.
    const std::set<std::string> without = {K("CombinedPrePass"),   K("RAWGeometry"),      K("SubDeNoiseAverage"),
                                           K("SyntheticExposePicture"), K("ReExposePicture"), K("bwpoint"),
                                           K("SubSharpen"),        K("ColorSpaceConversion"), K("HDRlinBlurHorVer")};
    // Goes through every dispatcher kernel, so a newly added one fails here until it has a row or
    // is entered among the exceptions.
    for (const std::string& name : dispatcherNames()) {
        // rfind with position 0 can match at the beginning only, so this asks whether the name
        // starts with HDR or FastHDR. HDSharpen does not, and must therefore have a row.
        const bool hdr = name.rfind(K("HDR"), 0) == 0 || name.rfind(K("FastHDR"), 0) == 0;
        const int row = MP_UI_getKernelGeometryIndex(name.c_str());
        if (hdr || without.count(name))
            EXPECT_EQ(row, -1) << name;
        else
            EXPECT_TRUE(row >= 1 && row <= 9) << name << " " << row;
    }
}

TEST_F(Catalogue, SplineIndex)
{
    // Rows start at 0 here, so 0 is a real answer and -1 alone means that a kernel has no spline.
    // Code that tests the result for being true would go wrong for Sepia.
    expectCases("spline", MP_UI_getKernelSplineIndex,
                {{"GradationLagrange", 0}, {"ColorGradation", 0}, {"Sepia", 0},         {"Daytime", 1},
                 {"ColorTint", 1},         {"OriginalBlend", 1},  {"PencilPaint", 2},   {"SoftBorderlight", 2},
                 {"DeNoiseLumClassHD", 2}, {"Psycho", 3},         {"Warp", 3},          {"GradientSoften", 4},
                 {"GradientHDSharpen", 4}, {"WaveDistort", 5},    {"TMintense", 5},     {"LumRetinex", 5},
                 {"StructureTone", 7},     {"LightBorder", 7},    {"Negative", -1},     {"3dshowz", -1},
                 {"HDRlinear", -1},        {"ColorPalette", -1}});
    for (const std::string& name : lookupNames(MP_KernelLookup::KernelSplineIndex)) {
        const int row = MP_UI_getKernelSplineIndex(name.c_str());
        // Row 6 is not used by any listed kernel; 5 is followed by 7.
        EXPECT_TRUE(row >= 0 && row <= 7 && row != 6) << name << " " << row;
    }
}

TEST_F(Catalogue, KernelSizeFollowsItsRule)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sizes are cut to whole numbers at the end: TMfattal with S0 0.37 and factor 0.61 gives 500 x
    // 0.37 x 0.61 = 112.85, so 112. Negative results pass through as well, as BlackWhite shows
    // with -250. Rules differ in what they read: HDRlinBlurHorVer takes S0 without the factor, so
    // 2.7 stays 2 at 0.3 and at 5, while DirBlur follows the factor alone.
    const struct {
        const char* op;
        // Kernels of fixed size are mostly given S0 0.9 and factor 3, so a rule that scaled by
        // either one by mistake would miss its number.
        float s0, psf;
        int expected;
    } cases[] = {
        {"TMfattal", 0.37f, 0.61f, 112},
        {"TMfattal", 2.0f, 1.0f, 1000},  // no upper clamp
        {"TMfattal", 0.19f, 3.6f, 342},  // (500 × S0) × psf, not 500 × (S0 × psf) = 341
        {"BlackWhite", -0.5f, 1.0f, -250},
        {"DeNoiseColor", 1.0f, 2.0f, 33},
        {"DeNoiseColor", 1.0f, 0.9f, 14},  // ((50 × S0) / 3) × psf, not 50 × S0 × psf / 3 = 15
        {"HDRlinBlurHorVer", 2.7f, 0.3f, 2},
        {"HDRlinBlurHorVer", 2.7f, 5.0f, 2},
        {"RadialBlur", 0.5f, 1.0f, 100},
        {"ChromaticAberration", 1.0f, 1.0f, 30},
        {"HDRfocusstackpyramidmce", 0.5f, 2.0f, 50},
        {"Plastics", 0.1f, 1.0f, 5},
        {"DirBlur", 0.3f, 0.5f, 250},
        {"StyleCross", 0.0f, 1.0f, 500},
        {"StyleOrton", 0.9f, 0.5f, 50},
        {"StyleHolga", 0.9f, 0.5f, 40},
        {"StyleButtercream", 0.9f, 1.0f, 50},
        {"AddReflector", 0.9f, 2.0f, 50},
        {"Paintbrush", 0.9f, 3.0f, 15},
        {"BokehLight", 0.9f, 3.0f, 256},
        {"UHDLumSharpen", 0.9f, 3.0f, 80},
        {"KernelSharpen", 0.9f, 3.0f, 25},
        {"Doppler", 0.9f, 3.0f, 10},
        {"SubDeNoiseAverage", 0.9f, 3.0f, 2},
        {"SubSharpen", 0.9f, 3.0f, 1},
        {"ManualRGBpoint", 0.9f, 3.0f, 0},
        {"HDRaverage", 0.9f, 3.0f, 0},
        {"FastHDRmaxentropy", 0.9f, 3.0f, 0},
        {"3dshowz", 0.9f, 3.0f, 500},
        {"DetailCreateLUM", 0.9f, 3.0f, 500},
        // Values from outside stay defined: saturated, NaN gives 0.
        {"TMfattal", 1e30f, 1.0f, INT_MAX},
        {"TMfattal", -1e30f, 1.0f, INT_MIN},
        {"TMfattal", nan, 1.0f, 0},
        {"HDRlinBlurHorVer", 3e9f, 1.0f, INT_MAX},
    };
    for (const auto& c : cases) {
        const MP_Params p = paramsWith(c.s0, c.psf);
        EXPECT_EQ(MP_UI_getKernelSize(K(c.op).c_str(), &p), c.expected) << c.op << " " << c.s0 << " " << c.psf;
    }
}

TEST_F(Catalogue, KernelSizeWithoutParameterBlock)
{
    // A fixed size needs no parameters and is still returned without them.
    EXPECT_EQ(MP_UI_getKernelSize(K("Erode").c_str(), nullptr), 10);
    EXPECT_EQ(MP_UI_getKernelSize(K("Negative").c_str(), nullptr), 0);
    // This rule would have to read S0, so it falls back to 500, the same answer as for an unknown
    // name.
    EXPECT_EQ(MP_UI_getKernelSize(K("TMfattal").c_str(), nullptr), 500);
    EXPECT_EQ(MP_UI_getKernelSize(nullptr, nullptr), 500);
}

TEST_F(Catalogue, KernelFlags)
{
    // The list works in reverse: being listed means 0, and any other kernel may be scaled.
    expectCases("scaling", MP_UI_checkKernelAllowsScaling,
                {{"RAWGeometry", 0}, {"DeNoiseAverage", 0}, {"Rotate", 0},  {"Airbag", 0},   {"RadialBlur", 0},
                 {"Warp", 0},        {"KernelSharpen", 0},  {"Negative", 1}, {"DeNoiseHD", 1}, {"3dshowz", 1}});
    // HDRdetail shows that the word in a name does not decide; the list does.
    expectCases("detail", MP_UI_checkKernelIsDetailRemove,
                {{"DetailMedian", 1}, {"DetailRGBMedian", 1}, {"DetailMultiMedian", 1}, {"DetailCreateLUM", 1},
                 {"HDRdetail", 0},    {"Negative", 0}});
    // Focus and HDRlinear resemble the listed names but must answer 0.
    expectCases("focus", MP_UI_checkKernelIsFocusStacking,
                {{"HDRfocusstacklin", 1}, {"HDRfocusstacklum", 1}, {"HDRfocusstackrgb", 1},
                 {"HDRfocusstackvar", 1}, {"HDRfocusstackmse", 1}, {"HDRfocusstackmce", 1},
                 {"HDRfocusstackpyramidmse", 1}, {"HDRfocusstackpyramidmce", 1}, {"HDRlinear", 0}, {"Focus", 0}});
    expectCases("original", MP_UI_checkKernelIsOriginalBlend,
                {{"OriginalBlend", 1}, {"DeNoiseRecover", 1}, {"DeNoiseAverage", 0}, {"Negative", 0}});
    expectCases("tonemapping", MP_UI_checkKernelIsTonemapping,
                {{"Retinex", 1}, {"LumRetinex", 1}, {"HDRlinear", 0}, {"Negative", 0}, {"3dshowz", 0}});
    for (const char* op : kTMOps)
        EXPECT_EQ(MP_UI_checkKernelIsTonemapping(K(op).c_str()), 1) << op;
    // RAWGeometry, Rotate and the others answering 1 are listed; an unlisted kernel gets 0 and may
    // work on a reduced image.
    expectCases("fullsize", MP_UI_checkKernelNeedFullSize,
                {{"RAWGeometry", 1}, {"Rotate", 1},    {"Vignette", 1},  {"GaussSmooth", 1}, {"LightPaint", 1},
                 {"TiltShift", 1},   {"Negative", 0},  {"DeNoiseMedian", 0}, {"Airbag", 1}, {"3dshowz", 0}});
}

TEST_F(Catalogue, ForcesCPUReadsItsListsInOrder)
{
    const auto cpu = [](const char* op) { return MP_UI_checkKernelForcesCPU(K(op).c_str()); };
    // The flags are still 0 and the adaptive mode is off, so a 1 can come only from the list of
    // kernels that always run on the CPU. TMfattal and LightShadow, which the adaptive mode would
    // force, answer 0 here.
    expectCases("cpu-only", MP_UI_checkKernelForcesCPU,
                {{"Stars", 1},     {"RAWGeometry", 1}, {"HDRfocusstackpyramidmce", 1}, {"SoftContrast", 1},
                 {"Negative", 0},  {"TMfattal", 0},    {"LightShadow", 0}, {"3dshowz", 0}, {"DetailMedian", 0}});

    // The flag's value is the answer, whatever it is.
    forceCPU_MP_calcPixelNegative = 5;
    // The flag comes back unchanged and is not reduced to 0 or 1, so callers should test for
    // nonzero and not compare with 1.
    EXPECT_EQ(cpu("Negative"), 5);
    forceCPU_MP_calcPixelFastHDRabsdist = 1;
    EXPECT_EQ(cpu("FastHDRabsdist"), 1);
    // Two kernels read a flag of another spelling or another kernel.
    forceCPU_MP_calcPixelLocalWhiteBalance = 1;
    // The kernel is spelled with a small b and its flag with a capital B, so the flag's name
    // cannot be built from the kernel's.
    EXPECT_EQ(cpu("LocalWhitebalance"), 1);
    forceCPU_MP_calcPixelDeNoiseLumHD = 3;
    // One flag governs both kernels: setting it to 3 answers 3 for the iterating kernel and for
    // DeNoiseLumHD itself.
    EXPECT_EQ(cpu("DeNoiseLumIterHD"), 3);
    EXPECT_EQ(cpu("DeNoiseLumHD"), 3);

    forceCPU_MP_calcPixelLightShadow = 7;
    EXPECT_EQ(cpu("LightShadow"), 7);
    MP_UI_SetAdaptiveLumPerPixelMode(-1);  // only a mode above 0 counts
    EXPECT_EQ(cpu("TMfattal"), 0);
    // With the mode not in effect, a kernel that is on both lists still answers with its flag.
    EXPECT_EQ(cpu("LightShadow"), 7);

    // The adaptive list comes last and replaces the flag.
    MP_UI_SetAdaptiveLumPerPixelMode(1);
    // Cleared so that a 1 for these two can come only from the adaptive list and not from a flag
    // that happens to be set.
    forceCPU_MP_calcPixelLightShadow = 0;
    forceCPU_MP_calcPixelGradationLagrange = 0;
    // Negative keeps the 5 set earlier, since the adaptive list does not contain it; Sepia stays
    // at 0 for the same reason.
    expectCases("adaptive", MP_UI_checkKernelForcesCPU,
                {{"TMfattal", 1},     {"TMintense", 1},        {"LocalContrast", 1}, {"SoftDetail", 1},
                 {"LightShadow", 1},  {"GradationLagrange", 1}, {"AdjustLuminance", 1}, {"ImageBloom", 1},
                 {"Negative", 5},     {"Retinex", 1},          {"Sepia", 0},         {"3dshowz", 0}});
}

// ---- execution needed ----------------------------------------------------------------------------

namespace {
// One value and its place in the parameter block, row first and then column.
struct Set {
    int row, col;
    float value;
};
struct SkipCase {
    const char* op;
    std::vector<Set> neutral;  // every value the condition tests, at a neutral setting
};
// Short form for column 0, where most of the tested values are. A kernel that tests several
// columns of one row, such as Whitebalance, writes them out in full.
Set S(int k, float v) { return {k, 0, v}; }

const std::vector<SkipCase>& skipCases()
{
    // The last value of an entry is the blend mode at 0. Other neutral values vary: an amount
    // rests at 0, a balance at 0.5. Whitebalance is neutral when its three columns nearly agree,
    // whatever their level, hence 0.7, 0.7004 and 0.6997. The columns of GradationLagrange come in
    // equal pairs, 0.2 with 0.2 and 0.4 with 0.4, which describe a curve that changes nothing.
    static const std::vector<SkipCase> cases = {
        {"Sharpen", {S(0, 0), S(2, 0)}},
        {"DeNoiseAverage", {S(0, 0), S(2, 0)}},
        {"DeNoiseMedian", {S(0, 0), S(2, 0)}},
        {"DeNoiseMinMax", {S(0, 0), S(2, 0)}},
        {"ColorTint", {S(0, 0.0005f), S(2, 0)}},
        {"AddGrain", {S(0, 0), S(3, 0)}},
        {"LightShadow", {S(0, 1.0f), S(1, 0), S(2, 0.5f), S(3, 0.5f), S(4, 0)}},
        {"manualbwpoint", {S(0, 0), S(1, 1.0f), S(2, 0)}},
        {"RedEyes", {S(0, 0), S(1, 0)}},
        {"LocalWhitebalance", {S(1, 0), S(2, 0)}},
        {"ColorBalance", {S(0, 0.5f), S(1, 0.5f), S(2, 0.5f), S(3, 0)}},
        {"ColorIntensity", {S(0, 0.5f), S(2, 0)}},
        {"ColorMix", {S(0, 0), S(2, 0)}},
        {"ColorPalette",
         {S(0, .5f), S(1, .5f), S(2, .5f), S(3, .5f), S(4, .5f), S(5, .5f), S(6, .5f), S(7, .5f), S(8, 0)}},
        {"ColorSpectrum",
         {S(0, .5f), S(1, .5f), S(2, .5f), S(3, .5f), S(4, .5f), S(5, .5f), S(6, .5f), S(7, .5f), S(8, 0)}},
        {"HSL", {S(0, .5f), S(1, .5f), S(2, .5f), S(4, 0)}},
        {"HueShift", {S(0, .5f), S(1, .5f), S(2, .5f), S(3, .5f), S(4, .5f), S(5, .5f), S(6, 0)}},
        {"HueExpose", {S(0, .5f), S(1, .5f), S(2, .5f), S(3, .5f), S(4, .5f), S(5, .5f), S(6, 0)}},
        {"ColorLightShadow", {S(0, .5f), S(1, .5f), S(2, 0)}},
        {"Whitebalance", {{0, 2, 0.7f}, {0, 3, 0.7004f}, {0, 4, 0.6997f}, S(1, 0)}},
        {"ImageBloom", {S(1, 0), S(4, 0)}},
        {"RadialBlur", {S(0, 0), S(1, .5f), S(2, 0)}},
        {"BasicTools", {S(0, .5f), S(1, .5f), S(2, .5f), S(4, 0)}},
        {"ColorTemperature", {S(0, 0.353851855f), S(2, 0)}},
        {"ImageSmooth", {S(1, 0), S(3, 0)}},
        {"GradationLagrange",
         {{0, 0, 0.0f}, {0, 1, 0.0f}, {0, 2, 0.2f}, {0, 3, 0.2f}, {0, 4, 0.4f}, {0, 5, 0.4f}, {0, 6, 0.6f},
          {0, 7, 0.6f}, {0, 8, 0.8f}, {0, 9, 0.8f}, {0, 10, 1.0f}, {0, 11, 1.0f}, S(1, 0)}},
        {"BWcorrection",
         {S(0, .5f), S(1, .5f), S(2, .5f), S(3, .5f), S(4, .5f), S(5, .5f), S(6, .5f), S(7, .5f), S(8, 0)}},
        {"SoftContrast", {S(1, 0.5f), S(3, 0)}},
        {"SoftDetail", {S(1, 0.5f), S(3, 0)}},
        {"LocalContour", {S(1, 0.5f), S(3, 0)}},
        {"SoftRGBContrast", {S(1, 0.0f), S(3, 0)}},
        {"LocalContrast", {S(1, 0.25f), S(3, 0)}},
        {"ColorContrast", {S(1, 0.25f), S(3, 0)}},
    };
    return cases;
}

MP_Params paramsFrom(const std::vector<Set>& sets)
{
    MP_Params p = fixtures::neutralParams(16, 16);
    // Clears the whole block first, so that the values under test are the only ones that can
    // differ from 0 and no preset of the fixture affects the result.
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        for (int c = 0; c < MP_MAX_PARAMETERSETS; ++c)
            p.p[r][c] = 0.0f;
    for (const Set& s : sets)
        p.p[s.row][s.col] = s.value;
    return p;
}
}  // namespace

TEST_F(Catalogue, EverySkipConditionHasACase)
{
    std::set<std::string> covered;
    for (const SkipCase& c : skipCases())
        covered.insert(K(c.op));
    const std::vector<std::string> listed = lookupNames(MP_KernelLookup::ExecutionNeeded);
    // Compares both ways, so a kernel gaining a skip condition fails here until it has a neutral
    // setting above, and a case for a kernel without a condition fails too.
    EXPECT_EQ(covered, std::set<std::string>(listed.begin(), listed.end()));
}

// At its neutral setting a kernel is skipped; moving any tested value (the
// layer row's blend mode among them) makes it run again.
TEST_F(Catalogue, NeutralSettingsSkipAndEveryTestedValueCounts)
{
    for (const SkipCase& c : skipCases()) {
        SCOPED_TRACE(c.op);
        const std::string name = K(c.op);
        const MP_Params neutral = paramsFrom(c.neutral);
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(name.c_str(), &neutral), 0);
        // Moves one value at a time and leaves the others neutral, so a value that the condition
        // forgot to test shows up by its index.
        for (size_t i = 0; i < c.neutral.size(); ++i) {
            std::vector<Set> moved = c.neutral;
            // The step of 0.01 is larger than the tolerances of the conditions. Its direction
            // matters because some are open to one side: Sharpen skips for anything up to 0.001,
            // so 0 must go up, while LightShadow skips from 0.999 on, so 1.0 must go down to 0.99.
            moved[i].value += moved[i].value >= 0.9f ? -0.01f : 0.01f;
            const MP_Params p = paramsFrom(moved);
            EXPECT_EQ(MP_UI_isKernelExecutionNeeded(name.c_str(), &p), 1) << "value " << i;
        }
        // Names are whole names only.
        for (const std::string& miss : nearMisses(name))
            ASSERT_EQ(MP_UI_isKernelExecutionNeeded(miss.c_str(), &neutral), 1) << "'" << miss << "'";
        // Without a name or without parameters the answer is to run, so a kernel is never dropped
        // for want of information.
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(nullptr, &neutral), 1);
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(name.c_str(), nullptr), 1);
    }
}

TEST_F(Catalogue, SkipConditionBoundaries)
{
    // The cases sit just inside and just outside a limit. ColorIntensity skips at 0.499 and 0.501
    // but runs at 0.4985. BWcorrection is stricter: 0.49991 is still neutral and 0.4998 is not.
    // ColorTemperature is neutral around 0.35385, so 0.3530 skips and 0.3527 runs.
    const struct {
        const char* op;
        // Values not mentioned are 0. An empty list is enough for Negative and 3dshowz, which have
        // no skip condition and therefore run at any setting.
        std::vector<Set> sets;
        int expected;
    } cases[] = {
        {"Sharpen", {S(0, 0.001f), S(2, 0.001f)}, 0},  // zero is <= 0.001
        {"Sharpen", {S(0, -4.0f), S(2, 0)}, 0},
        {"Sharpen", {S(0, 0.0011f), S(2, 0)}, 1},
        {"Sharpen", {S(0, 0), S(2, 3.0f)}, 1},  // a blend mode
        {"ColorMix", {S(0, 0.0005f), S(2, 0)}, 1},  // S0 <= 0, not <= 0.001
        {"ColorMix", {S(0, -0.5f), S(2, 0)}, 0},
        {"ColorIntensity", {S(0, 0.499f), S(2, 0)}, 0},
        {"ColorIntensity", {S(0, 0.501f), S(2, 0)}, 0},
        {"ColorIntensity", {S(0, 0.4985f), S(2, 0)}, 1},
        {"LightShadow", {S(0, 0.999f), S(1, 0), S(2, .5f), S(3, .5f), S(4, 0)}, 0},
        {"LightShadow", {S(0, 0.998f), S(1, 0), S(2, .5f), S(3, .5f), S(4, 0)}, 1},
        {"HSL", {S(0, .5f), S(1, .5f), S(2, .5f), S(3, 0.9f), S(4, 0)}, 0},  // S3 is not looked at
        {"ColorTemperature", {S(0, 0.3547f), S(2, 0)}, 0},
        {"ColorTemperature", {S(0, 0.3530f), S(2, 0)}, 0},
        {"ColorTemperature", {S(0, 0.3527f), S(2, 0)}, 1},
        {"SoftRGBContrast", {S(1, -0.0009f), S(3, 0)}, 0},  // near 0 reaches below 0
        {"SoftRGBContrast", {S(1, -0.0011f), S(3, 0)}, 1},
        {"LocalContrast", {S(1, 0.2509f), S(3, 0)}, 0},
        {"BWcorrection", {S(0, .49991f), S(1, .5f), S(2, .5f), S(3, .5f), S(4, .5f), S(5, .5f), S(6, .5f),
                          S(7, .50009f), S(8, 0)}, 0},
        {"BWcorrection", {S(0, .4998f), S(1, .5f), S(2, .5f), S(3, .5f), S(4, .5f), S(5, .5f), S(6, .5f),
                          S(7, .5f), S(8, 0)}, 1},
        {"Whitebalance", {{0, 2, 0.3f}, {0, 3, 0.3f}, {0, 4, 0.302f}, S(1, 0)}, 1},
        {"Negative", {}, 1},
        {"3dshowz", {}, 1},
    };
    for (const auto& c : cases) {
        const MP_Params p = paramsFrom(c.sets);
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(K(c.op).c_str(), &p), c.expected) << c.op;
    }
}

// ---- OpenCL partition --------------------------------------------------------------------------

TEST_F(Catalogue, ForcesSlowGPUExecution)
{
    // Two rules are covered. For DeNoiseHD and its relatives the answer falls as S1 rises: 64 at
    // 0.2, 32 from 0.25, 16 at 0.5, 8 at 0.7 and 4 at 0.9. The two UHD kernels multiply S1 by 7
    // and cut it to a whole number: -0.5 gives -3 and so 4, -0.6 gives -4 and so 6, -0.95 gives -6
    // and so 8.
    const struct {
        const char* op;
        float s1;
        int expected;
    } cases[] = {
        {"DeNoiseHD", -1.0f, 64}, {"DeNoiseHD", 0.0f, 64},     {"DeNoiseHD", 0.2f, 64},
        {"DeNoiseLumHD", 0.25f, 32}, {"DeNoiseLumIterHD", 0.4f, 32}, {"HDSharpen", 0.5f, 16},
        {"HDLumSharpen", 0.6f, 16}, {"DeNoiseHD", 0.7f, 8},     {"DeNoiseHD", 0.8f, 8},
        {"DeNoiseHD", 0.9f, 4},   {"DeNoiseHD", 5.0f, 4},
        {"DeNoiseLumUHD", 0.0f, 2}, {"UHDLumSharpen", 0.5f, 2}, {"DeNoiseLumUHD", -0.05f, 2},  // a = (int)-0.35 = 0
        {"DeNoiseLumUHD", -0.2f, 4}, {"DeNoiseLumUHD", -0.5f, 4}, {"DeNoiseLumUHD", -0.6f, 6},
        {"DeNoiseLumUHD", -0.8f, 6}, {"DeNoiseLumUHD", -0.95f, 8}, {"UHDLumSharpen", -5.0f, 8},
        {"DeNoiseLumClassHD", 0.0f, 0}, {"Negative", 0.0f, 0}, {"3dshowz", 0.0f, 0},
    };
    for (const auto& c : cases) {
        MP_Params p = fixtures::neutralParams(16, 16);
        p.p[1][0] = c.s1;
        EXPECT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(K(c.op).c_str(), &p), c.expected) << c.op << " " << c.s1;
    }
    // Without parameters there is no S1 to judge by, and the answer is 0, as for a kernel that is
    // not listed.
    EXPECT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(K("DeNoiseHD").c_str(), nullptr), 0);
    MP_Params p = fixtures::neutralParams(16, 16);
    p.p[1][0] = std::numeric_limits<float>::quiet_NaN();
    // NaN belongs to no range; the answer is the 64 that a small S1 gets.
    EXPECT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(K("DeNoiseHD").c_str(), &p), 64);
}

TEST_F(Catalogue, MaxPixelPerKernel)
{
    // The kernel size times the unit multiplier selects a base value, which is then scaled by (1 +
    // exponent) x 0.5. Erode has size 10: a multiplier of 2 gives 20 and base 96, and exponent 4
    // makes it 96 x 2.5 = 240. Exponent 1 scales by 1, which leaves the base values visible for
    // the border cases. An exponent of -1 gives 0, which the lower limit raises to 2.
    const struct {
        const char* op;
        float s0, unitMultiplier, exponent, s1;
        int expected;  // before the pack multiplier
    } cases[] = {
        {"Erode", 0, 2.0f, 4.0f, 0, 240},  // k = 20: 96 × (1 + 4) × 0.5
        {"Erode", 0, 4.0f, 4.0f, 0, 200},  // k = 40: 80 × 2.5
        {"SubSharpen", 0, 1.0f, 100.0f, 0, 128},  // k <= 2 is not scaled
        {"Negative", 0, 1.0f, 100.0f, 0, 128},
        {"CombinedPrePass", 0, 1.5f, 1.0f, 0, 112},
        // Base values at each border (radius = S0 for this kernel, exponent 1 keeps the base).
        {"HDRlinBlurHorVer", 2, 1, 1, 0, 128},    {"HDRlinBlurHorVer", 3, 1, 1, 0, 112},
        {"HDRlinBlurHorVer", 10, 1, 1, 0, 112},   {"HDRlinBlurHorVer", 11, 1, 1, 0, 96},
        {"HDRlinBlurHorVer", 20, 1, 1, 0, 96},    {"HDRlinBlurHorVer", 21, 1, 1, 0, 88},
        {"HDRlinBlurHorVer", 30, 1, 1, 0, 88},    {"HDRlinBlurHorVer", 31, 1, 1, 0, 80},
        {"HDRlinBlurHorVer", 50, 1, 1, 0, 80},    {"HDRlinBlurHorVer", 51, 1, 1, 0, 72},
        {"HDRlinBlurHorVer", 70, 1, 1, 0, 72},    {"HDRlinBlurHorVer", 71, 1, 1, 0, 64},
        {"HDRlinBlurHorVer", 110, 1, 1, 0, 64},   {"HDRlinBlurHorVer", 111, 1, 1, 0, 56},
        {"HDRlinBlurHorVer", 150, 1, 1, 0, 56},   {"HDRlinBlurHorVer", 151, 1, 1, 0, 48},
        {"HDRlinBlurHorVer", 250, 1, 1, 0, 48},   {"HDRlinBlurHorVer", 251, 1, 1, 0, 40},
        {"HDRlinBlurHorVer", 350, 1, 1, 0, 40},   {"HDRlinBlurHorVer", 351, 1, 1, 0, 36},
        {"HDRlinBlurHorVer", 450, 1, 1, 0, 36},   {"HDRlinBlurHorVer", 451, 1, 1, 0, 32},
        {"HDRlinBlurHorVer", -7, 1, 1, 0, 128},   {"3dshowz", 0, 1, 1, 0, 32},
        {"BokehBlur", 0, 1, 1, 0, 40},
        // Clamped to 2 ... 256.
        {"Erode", 0, 1.0f, 1000.0f, 0, 256},      {"Erode", 0, 1.0f, -1.0f, 0, 2},
        {"Erode", 0, 1.0f, -3.0f, 0, 2},
        // A slow-execution value replaces the computed one.
        {"DeNoiseHD", 0, 1.0f, 1.0f, 0.9f, 4},    {"DeNoiseLumUHD", 0, 1.0f, 1.0f, 0, 2},
        {"DeNoiseHD", 0, 1.0f, 3.0f, 0.25f, 32},
    };
    // A pack of 1 leaves the result as computed, so the table can list plain values.
    MP_UI_SetPixelPerKernelPack(1);
    for (const auto& c : cases) {
        MP_Params p = paramsWith(c.s0, 1.0f);
        p.unit_kernel_multiplier = c.unitMultiplier;
        p.kernel_exponent = c.exponent;
        // Matters only to the slow-execution kernels, whose answer takes the place of the computed
        // one; the others ignore it.
        p.p[1][0] = c.s1;
        EXPECT_EQ(MP_UI_getMaxPixelPerKernel(K(c.op).c_str(), &p), c.expected) << c.op << " " << c.s0;
    }
    MP_Params p = paramsWith(0, 1.0f);
    p.unit_kernel_multiplier = 2.0f;
    p.kernel_exponent = 4.0f;
    MP_UI_SetPixelPerKernelPack(8192);
    // The pack multiplies after the limit of 256 has been applied, so results far above 256 are
    // correct here.
    EXPECT_EQ(MP_UI_getMaxPixelPerKernel(K("Erode").c_str(), &p), 240 * 8192);
    // Without parameters the count is the lower limit 2, still multiplied by the pack.
    EXPECT_EQ(MP_UI_getMaxPixelPerKernel(K("Erode").c_str(), nullptr), 2 * 8192);
    MP_UI_SetPixelPerKernelPack(INT_MAX);
    // 240 times the largest int does not fit into an int, so the product has to stop at INT_MAX
    // instead of wrapping to a wrong or negative count.
    EXPECT_EQ(MP_UI_getMaxPixelPerKernel(K("Erode").c_str(), &p), INT_MAX);
}
