// The force-CPU file "kernel.ini" and the decision rule of the kernel speed
// comparison.
#include "PrintFields.h"
#include "openclmanager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "InstallPaths.h"
#include "core/MP_catalogue.h"

namespace {

struct SRatioCase {
    double ratio;
    bool cpu;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SRatioCase; a failing case then shows its fields instead of raw bytes.
void PrintTo(const SRatioCase& c, std::ostream* os) { printFields(os, c.ratio, c.cpu); }

class SpeedRatio : public ::testing::TestWithParam<SRatioCase> {};

TEST_P(SpeedRatio, BelowTheSinglePrecisionThresholdKeepsTheKernelOnTheCpu)
{
    EXPECT_EQ(OpenCLManager::RatioForcesCPU(GetParam().ratio), GetParam().cpu) << GetParam().ratio;
}

// The limit is the float 0.98f widened to double, and the test against it is strict: the double
// 0.98 lies just below and gives true, while (double)0.98f is equal and gives false. NaN must give
// false, as it does in a plain less-than test.
INSTANTIATE_TEST_SUITE_P(Ratios, SpeedRatio,
                         ::testing::Values(SRatioCase{0.98, true},  // below 0.9800000190734863
                                           SRatioCase{(double)0.98f, false}, SRatioCase{0.99, false},
                                           SRatioCase{0.5, true}, SRatioCase{3.0, false},
                                           SRatioCase{std::numeric_limits<double>::quiet_NaN(), false},
                                           SRatioCase{std::numeric_limits<double>::infinity(), false}));

// Each test gets its own home folder.
class KernelFileTest : public EngineTest {
protected:
    // The base fixture comes first, then HOME is redirected, so that KernelSpeedFile() resolves
    // inside the temporary folder. The force flags are globals that outlive a manager instance,
    // hence the explicit zeros.
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        forceCPU_MP_loaded = 0;
        forceCPU_MP_calcPixelSepia = 0;
        forceCPU_MP_calcPixelHDRlinear = 0;
    }
    // Runs before m_home is destroyed, so HOME no longer names the temporary folder when that is
    // deleted. The manager goes before the base fixture is torn down.
    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        forceCPU_MP_loaded = 0;
        forceCPU_MP_calcPixelSepia = 0;
        forceCPU_MP_calcPixelHDRlinear = 0;
        OpenCLManager::destroy();
        EngineTest::TearDown();
    }
    // Both flags are stored as 1 while SetUp leaves them 0 in memory, so a load that copies them
    // is visible. Without withCounter the counter key is left out entirely. The QSettings object
    // writes the file when it goes out of scope.
    void Write(int counter, bool withCounter = true)
    {
        QDir().mkpath(InstallPaths::userDir());
        QSettings f(OpenCLManager::KernelSpeedFile(), QSettings::IniFormat);
        if (withCounter)
            f.setValue("forceCPU_MP_loaded", counter);
        f.setValue("forceCPU_MP_calcPixelSepia", 1);
        f.setValue("forceCPU_MP_calcPixelHDRlinear", 1);
    }
    // The default 999 is not a counter used by these tests, so a missing key can't pass for a
    // stored value.
    unsigned Stored()
    {
        QSettings f(OpenCLManager::KernelSpeedFile(), QSettings::IniFormat);
        return f.value("forceCPU_MP_loaded", 999).toUInt();
    }
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

TEST_F(KernelFileTest, LivesInThePerUserFolder)
{
    EXPECT_EQ(OpenCLManager::KernelSpeedFile(), m_home.path() + "/HDR Quorbel 4 Pro/kernel.ini");
}

TEST_F(KernelFileTest, AMissingFileIsNoErrorAndChangesNothing)
{
    // A non-zero start value shows that the failed load does not reset the flags to 0.
    forceCPU_MP_calcPixelSepia = 1;
    EXPECT_FALSE(OpenCLManager::getInstance()->kernelSpeedFromSettings());
    EXPECT_EQ(forceCPU_MP_loaded, 0);
    EXPECT_EQ(forceCPU_MP_calcPixelSepia, 1);
    EXPECT_FALSE(QFile::exists(OpenCLManager::KernelSpeedFile()));
}

// One starting file and the state expected after a load; flag is the value expected in both stored
// flags, 1 if they were copied and 0 if not.
struct SLoadCase {
    const char* what;
    bool withCounter;
    int counter;
    bool loaded;
    int inMemory;
    unsigned inFile;
    int flag;
};
void PrintTo(const SLoadCase& c, std::ostream* os)
{
    printFields(os, c.what, c.withCounter, c.counter, c.loaded, c.inMemory, c.inFile, c.flag);
}

class KernelFileLoad : public KernelFileTest, public ::testing::WithParamInterface<SLoadCase> {};

TEST_P(KernelFileLoad, CountsLoadsAndAsksForANewComparisonAfter19)
{
    const SLoadCase& c = GetParam();
    Write(c.counter, c.withCounter);
    // Counter 18 gives true, 19 in memory and in the file, and flags of 1. Counter 19 gives false
    // and leaves memory at 0 and the file at 19.
    EXPECT_EQ(OpenCLManager::getInstance()->kernelSpeedFromSettings(), c.loaded) << c.what;
    EXPECT_EQ(forceCPU_MP_loaded, c.inMemory) << c.what;
    EXPECT_EQ(Stored(), c.inFile) << c.what;
    EXPECT_EQ(forceCPU_MP_calcPixelSepia, c.flag) << c.what;
    EXPECT_EQ(forceCPU_MP_calcPixelHDRlinear, c.flag) << c.what;
    EXPECT_EQ(forceCPU_MP_calcPixelBasicTools, 0) << c.what;  // a missing key reads as 0
}

INSTANTIATE_TEST_SUITE_P(Counters, KernelFileLoad,
                         ::testing::Values(SLoadCase{"counter 19: due, file unchanged", true, 19, false, 0, 19, 0},
                                           SLoadCase{"counter 18: 19th load", true, 18, true, 19, 19, 1},
                                           SLoadCase{"no counter: first load", false, 0, true, 1, 1, 1},
                                           SLoadCase{"counter 0", true, 0, true, 1, 1, 1}));

TEST_F(KernelFileTest, StoresTheCounterAndEveryFlag)
{
    forceCPU_MP_loaded = 0;
    forceCPU_MP_calcPixelSepia = 1;
    OpenCLManager::getInstance()->kernelSpeedToSettings();
    QSettings f(OpenCLManager::KernelSpeedFile(), QSettings::IniFormat);
    const QStringList keys = f.allKeys();
    // The counter plus 48 flags; a flag added to or dropped from the file changes this number.
    EXPECT_EQ(keys.size(), 49);
    EXPECT_TRUE(keys.contains("forceCPU_MP_loaded"));
    EXPECT_TRUE(keys.contains("forceCPU_MP_calcPixelLocalWhiteBalance"));
    EXPECT_EQ(f.value("forceCPU_MP_loaded").toUInt(), 0u);
    EXPECT_EQ(f.value("forceCPU_MP_calcPixelSepia").toUInt(), 1u);
    EXPECT_EQ(f.value("forceCPU_MP_calcPixelHDRlinear").toUInt(), 0u);
    // Loaded back, the counter continues from what was stored.
    forceCPU_MP_calcPixelSepia = 0;
    EXPECT_TRUE(OpenCLManager::getInstance()->kernelSpeedFromSettings());
    EXPECT_EQ(forceCPU_MP_loaded, 1);
    EXPECT_EQ(forceCPU_MP_calcPixelSepia, 1);
}

TEST_F(KernelFileTest, WithoutADeviceBothRunsUseTheCpu)
{
    // No device limits: the comparison times the CPU twice.
    const int w = 64, h = 48;
    // The source has three 16-bit values per pixel and the destination one, matching the 6 and 2
    // passed below.
    std::vector<uint16_t> src = fixtures::texturedRGB(w, h), dst((size_t)w * h, 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[2][0] = 0.5f;
    testing::internal::CaptureStdout();
    OpenCLManager::getInstance()->checkKernelSpeed("MP_calcPixelHDRaverage", w, h,
                                                   reinterpret_cast<float*>(src.data()),
                                                   reinterpret_cast<float*>(dst.data()), 6, 2, &p, true, true, 0.0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("MP_calcPixelHDRaverage --> "), std::string::npos) << out;
    EXPECT_EQ(out.find("OCL_CPU"), std::string::npos) << out;
    // The comparison changes these settings while it runs; afterwards no mode is forced, the
    // timing output is on and the mode is CPU.
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
    EXPECT_EQ(MP_UI_GetCalcMode(), 1);
    // 0.5 x 65534 + 1 = 32768, which shows that the kernel really ran with the value from row 2.
    const uint16_t expected = (uint16_t)(int)(0.5f * 65534.0f + 1.0f);
    EXPECT_EQ(dst[0], expected);
}

}  // namespace
