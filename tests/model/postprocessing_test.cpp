// The preset object: names, layer icons and the preset file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>

#include <cmath>
#include "operatorid.h"
#include <limits>
#include <memory>

#include "TranslationFiles.h"
#include "options.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

SParameter makeParameter(int type, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float v : values) p.pfValues[i++] = v;
    return p;
}

SOperator makeOperator(const QString& kernel, std::initializer_list<SParameter> parameters)
{
    SOperator op;
    op.sKernel = kernel;
    for (const SParameter& p : parameters) op.vParameters.append(p);
    return op;
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream(&file) << text;
}

// A dock whose catalogue lists a fixed set of kernels.
struct CatalogueDock : IPostProcessingDockService {
    QStringList kernels;
    bool Exists() const override { return true; }
    bool IsKernelInWidgetList(const QString& kernel) const override { return kernels.contains(kernel); }
};

struct DockScope {
    explicit DockScope(IPostProcessingDockService* dock) : previous(PostProcessingServices::SetDock(dock)) {}
    ~DockScope() { PostProcessingServices::SetDock(previous); }
    IPostProcessingDockService* previous;
};

class PresetFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

}  // namespace

TEST(PostProcessingPreset, StartsWithTheDocumentedValues)
{
    CPostProcessing preset;
    EXPECT_TRUE(preset.m_vOperators.isEmpty());
    EXPECT_FALSE(preset.m_bAppendMode);
    EXPECT_FALSE(preset.m_bModified);
    EXPECT_EQ(preset.m_uiTimeStamp, 0u);
    EXPECT_EQ(preset.m_fStructureValues[0], 0.0f);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(preset.m_fStructureValues[i], 1.0f);
    for (int c : preset.m_iStructureColors) EXPECT_EQ(c, 0xFFFFFF);
    EXPECT_EQ(preset.m_iFilmTyp, 0);
    EXPECT_EQ(preset.m_pAccordingExposureSeries, nullptr);
}

TEST(PostProcessingPreset, StructureDataLandsInItsMembers)
{
    CPostProcessing preset;
    preset.SetStructureData(3, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, true, 1, 2, 3, 4);
    EXPECT_EQ(preset.m_iStructureType, 3);
    EXPECT_EQ(preset.m_fStructureValues[4], 0.5f);
    EXPECT_TRUE(preset.m_bShowStructure);
    EXPECT_EQ(preset.m_iStructureColors[3], 4);
}

TEST(PostProcessingPreset, ProcessDataComesFromTheDockOnlyWhenItExists)
{
    struct FilmDock : IPostProcessingDockService {
        bool Exists() const override { return true; }
        int FilmTyp() const override { return 5; }
        float FilmIntensity() const override { return 0.25f; }
        float FilmGrain() const override { return 0.75f; }
    };
    CPostProcessing preset;
    preset.SetFilmTyp(2);
    preset.SetProcessData();  // no dock: unchanged
    EXPECT_EQ(preset.m_iFilmTyp, 2);
    FilmDock dock;
    DockScope scope(&dock);
    preset.SetProcessData();
    EXPECT_EQ(preset.m_iFilmTyp, 5);
    EXPECT_EQ(preset.m_fFilmIntensity, 0.25f);
    EXPECT_EQ(preset.m_fFilmGrain, 0.75f);
}

struct LayerIconCase {
    const char* name;
    std::vector<SParameter> parameters;
    int expected;
};

class LayerIcon : public ::testing::TestWithParam<LayerIconCase> {};

TEST_P(LayerIcon, FollowsLayerAndShapes)
{
    CPostProcessing preset;
    SOperator op;
    op.sKernel = "MP_calcPixelTMmeanlog";
    for (const SParameter& p : GetParam().parameters) op.vParameters.append(p);
    preset.m_vOperators.append(op);
    EXPECT_EQ(preset.GetLayerIconIndex(0), GetParam().expected);
}

namespace {
SParameter geometryWithShape(int slot, float kind)
{
    SParameter p;
    p.eType = ePARAM_GEO;
    p.pfValues[8 * slot] = kind;
    return p;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerIcon,
    ::testing::Values(
        LayerIconCase{"NoParameters", {}, 4},
        LayerIconCase{"OnlySliders", {makeParameter(ePARAM_SLIDER, {0.5f}), makeParameter(ePARAM_SLIDER, {1})}, 4},
        LayerIconCase{"NormalLayer", {makeParameter(ePARAM_LAYER, {0.9f, 100})}, 0},
        LayerIconCase{"OtherBlend", {makeParameter(ePARAM_LAYER, {3, 100})}, 1},
        LayerIconCase{"BlendWithShape", {makeParameter(ePARAM_LAYER, {3, 100}), geometryWithShape(0, 1)}, 3},
        LayerIconCase{"NormalWithShape", {makeParameter(ePARAM_LAYER, {0, 50}), geometryWithShape(31, 2)}, 2},
        LayerIconCase{"ShapeWithoutLayer", {makeParameter(ePARAM_SLIDER, {1}), geometryWithShape(5, 1)}, 6},
        LayerIconCase{"NaNShape", {geometryWithShape(2, std::numeric_limits<float>::quiet_NaN())}, 6},
        LayerIconCase{"EmptyGeometry", {makeParameter(ePARAM_GEO, {})}, 4}),
    [](const ::testing::TestParamInfo<LayerIconCase>& info) { return std::string(info.param.name); });

TEST(PostProcessingPreset, LayerIconOutsideTheChainIsFour)
{
    CPostProcessing preset;
    EXPECT_EQ(preset.GetLayerIconIndex(-1), 4);
    EXPECT_EQ(preset.GetLayerIconIndex(0), 4);
}

TEST(PostProcessingPreset, DisplayNameIsTranslatedOutsideGermanForFactoryPresetsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    if (fixtures::LReleaseProgram().isEmpty()) GTEST_SKIP() << "lrelease missing";
    const QString qm = dir.filePath("pp.qm");
    ASSERT_TRUE(fixtures::WriteTranslationFile(qm, "en_GB",
                                               {{"PPPreset", "Natürlich", "Natural"},
                                                {"PPPresetCategory", "Landschaft", "Landscape"}}));
    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    COptions* options = COptions::getInstance();
    const QString savedLocale = options->m_sLocale;

    CPostProcessing preset;
    preset.SetDisplayName(QString::fromUtf8("Natürlich"));
    preset.SetCategory("Landschaft");
    options->m_sLocale = "en_GB";
    EXPECT_EQ(preset.GetDisplayName(), "Natural");
    EXPECT_EQ(preset.GetDisplayNameWithCategory(), "Landscape Natural");
    options->m_sLocale = "de_DE";
    EXPECT_EQ(preset.GetDisplayName(), QString::fromUtf8("Natürlich"));
    options->m_sLocale = "en_GB";
    preset.SetCategory("user");
    EXPECT_EQ(preset.GetDisplayName(), QString::fromUtf8("Natürlich"));
    preset.SetCategory("");
    EXPECT_EQ(preset.GetDisplayNameWithCategory(), QString::fromUtf8("Natural"));

    options->m_sLocale = savedLocale;
    QCoreApplication::removeTranslator(&translator);
}

// ---- the preset file ------------------------------------------------------------------------

TEST_F(PresetFileTest, WritesExactlyTheKeysOfTheFormat)
{
    CPostProcessing preset;
    preset.SetDisplayName("Klar");
    preset.SetCategory("Natur");
    preset.m_sSearchTag = "Natur";
    preset.m_uiTimeStamp = 1700000000u;
    SOperator first = makeOperator("MP_calcPixelTMmeanlog", {makeParameter(ePARAM_SLIDER, {0.25f}),
                                                             makeParameter(ePARAM_GEO, {})});
    first.iprecalcSmooth = 1;
    first.bCalcBW = true;
    SOperator second = makeOperator("MP_calcPixelRetinex", {makeParameter(ePARAM_SLIDER, {0}),
                                                            makeParameter(ePARAM_SLIDER, {1}),
                                                            makeParameter(ePARAM_SPLINE, {0.5f, 0, 1})});
    second.bActive = false;
    preset.m_vOperators = {first, second};
    preset.SetSettingsPath(path("keys.ini"));
    preset.ToSettings(false);

    QSettings file(path("keys.ini"), QSettings::IniFormat);
    QStringList keys = file.allKeys();
    keys.sort();
    QStringList expected = {"TimeStamp", "DisplayName", "Category", "SearchTag", "VersionMajor", "VersionMinor",
                            "VersionBuild", "VersionFamily"};
    for (const char* op : {"Operator_000000", "Operator_000001"}) {
        for (const char* k : {"Kernel", "eType", "bActive", "iprecalcSmooth", "bReadBWPoint", "bCalcBW",
                              "bCalcGradation"})
            expected << QString("%1/%2").arg(op, k);
    }
    expected << "Operator_000000/Parameter_0/eType"
             << "Operator_000000/Parameter_0/pfValues/size"
             << "Operator_000000/Parameter_0/pfValues/1/uiValue"
             << "Operator_000000/Parameter_1/eType"
             << "Operator_000000/Parameter_1/pfValues/size"
             << "Operator_000001/Parameter_0/eType"
             << "Operator_000001/Parameter_0/pfValues/size"
             << "Operator_000001/Parameter_1/eType"
             << "Operator_000001/Parameter_1/pfValues/size"
             << "Operator_000001/Parameter_1/pfValues/1/uiValue"
             << "Operator_000001/Parameter_2/eType"
             << "Operator_000001/Parameter_2/pfValues/size"
             << "Operator_000001/Parameter_2/pfValues/1/uiValue"
             << "Operator_000001/Parameter_2/pfValues/3/uiValue";
    expected.sort();
    EXPECT_EQ(keys, expected);

    EXPECT_EQ(file.value("TimeStamp").toUInt(), 1700000000u);
    EXPECT_EQ(file.value("VersionMajor").toInt(), 4);
    EXPECT_EQ(file.value("VersionMinor").toInt(), 41);
    EXPECT_EQ(file.value("VersionBuild").toInt(), 2511);
    EXPECT_EQ(file.value("VersionFamily").toInt(), 0);
    EXPECT_EQ(file.value("Operator_000001/Parameter_2/pfValues/size").toInt(), 3);
    EXPECT_EQ(file.value("Operator_000001/Parameter_2/pfValues/1/uiValue").toUInt(), 500u);
    EXPECT_EQ(file.value("Operator_000001/Parameter_2/pfValues/3/uiValue").toUInt(), 1000u);
    EXPECT_EQ(file.value("Operator_000000/Parameter_1/pfValues/size").toInt(), 0);
    EXPECT_FALSE(file.value("Operator_000001/bActive").toBool());
    EXPECT_EQ(file.value("Operator_000000/iprecalcSmooth").toInt(), 1);
}

TEST_F(PresetFileTest, RoundTripKeepsChainFlagsKindsAndThousandths)
{
    CPostProcessing preset;
    preset.SetDisplayName("Weich");
    preset.SetCategory("Portrait");
    preset.m_uiTimeStamp = 1234567u;
    SOperator op = makeOperator("MP_calcPixelTMfattal", {makeParameter(ePARAM_SLIDER, {0.12345f}),
                                                         makeParameter(ePARAM_POSITION, {0.5f, 0.25f}),
                                                         makeParameter(ePARAM_LINE, {0.1f, 0.2f, 0.3f, 0.4f}),
                                                         makeParameter(ePARAM_COLOR, {0, 0, 1, 0.5f, 0.25f}),
                                                         makeParameter(ePARAM_LAYER, {3, 80}),
                                                         geometryWithShape(1, 2)});
    op.eType = 7;
    op.bReadBWPoint = true;
    op.bCalcGradation = true;
    op.sName = "Tonemapping Fattal";
    preset.m_vOperators.append(op);
    preset.SetSettingsPath(path("round.ini"));
    preset.ToSettings(false);

    CPostProcessing back;
    back.SetSettingsPath(path("round.ini"));
    EXPECT_TRUE(back.FromSettings());
    EXPECT_EQ(back.m_sDisplayName, "Weich");
    EXPECT_EQ(back.m_sCategory, "Portrait");
    EXPECT_EQ(back.m_uiTimeStamp, 1234567u);
    ASSERT_EQ(back.m_vOperators.size(), 1);
    const SOperator& r = back.m_vOperators[0];
    EXPECT_EQ(r.sKernel, op.sKernel);
    EXPECT_EQ(r.uiId, OperatorId(op.sKernel));
    EXPECT_TRUE(r.sName.isEmpty());
    EXPECT_EQ(r.eType, 7);
    EXPECT_TRUE(r.bActive);
    EXPECT_TRUE(r.bReadBWPoint);
    EXPECT_FALSE(r.bCalcBW);
    EXPECT_TRUE(r.bCalcGradation);
    ASSERT_EQ(r.vParameters.size(), op.vParameters.size());
    for (int k = 0; k < op.vParameters.size(); ++k) {
        EXPECT_EQ(r.vParameters[k].eType, op.vParameters[k].eType);
        for (int v = 0; v < MP_MAX_PARAMETERSETS; ++v) {
            const float want = (float)(uint32_t)(op.vParameters[k].pfValues[v] * 1000.0f) * 0.001f;
            EXPECT_EQ(r.vParameters[k].pfValues[v], want) << "parameter " << k << " value " << v;
        }
    }
    EXPECT_FLOAT_EQ(r.vParameters[0].pfValues[0], 0.123f);
}

TEST_F(PresetFileTest, StoresOnlyTheValuesUpToTheLastNonZero)
{
    CPostProcessing preset;
    SParameter full;
    full.eType = ePARAM_GEO;
    for (float& v : full.pfValues) v = 0.001f * 7;
    preset.m_vOperators.append(
        makeOperator("MP_calcPixelTMmeanlog", {makeParameter(ePARAM_SPLINE, {0.5f, 0, 1.25f}), full}));
    preset.ToSettings(path("sizes.ini"), false);
    EXPECT_TRUE(preset.m_sSettingsPath.isEmpty());

    QSettings file(path("sizes.ini"), QSettings::IniFormat);
    file.beginGroup("Operator_000000/Parameter_0");
    EXPECT_EQ(file.value("pfValues/size").toInt(), 3);
    EXPECT_EQ(file.value("pfValues/1/uiValue").toUInt(), 500u);
    EXPECT_FALSE(file.contains("pfValues/2/uiValue"));
    EXPECT_EQ(file.value("pfValues/3/uiValue").toUInt(), 1250u);
    file.endGroup();
    file.beginGroup("Operator_000000/Parameter_1/pfValues");
    EXPECT_EQ(file.value("size").toInt(), 256);
    int valueKeys = 0;
    for (const QString& key : file.allKeys())
        if (key.endsWith("/uiValue")) {
            ++valueKeys;
        }
    EXPECT_EQ(valueKeys, 256);
    file.endGroup();

    CPostProcessing back;
    back.SetSettingsPath(path("sizes.ini"));
    back.FromSettings();
    ASSERT_EQ(back.m_vOperators.size(), 1);
    EXPECT_EQ(back.m_vOperators[0].vParameters[0].pfValues[0], 0.5f);
    EXPECT_EQ(back.m_vOperators[0].vParameters[0].pfValues[1], 0.0f);
    EXPECT_EQ(back.m_vOperators[0].vParameters[0].pfValues[2], 1.25f);
}

struct StoredValueCase {
    const char* name;
    float value;
    bool hasKey;
    unsigned expected;
};

class StoredValue : public PresetFileTest, public ::testing::WithParamInterface<StoredValueCase> {};

// Values outside the unsigned thousandths clamp instead of wrapping.
TEST_P(StoredValue, IsClampedToTheUnsignedRange)
{
    CPostProcessing preset;
    preset.m_vOperators.append(makeOperator("MP_calcPixelTMmeanlog", {makeParameter(ePARAM_SLIDER, {GetParam().value})}));
    preset.ToSettings(path("clamp.ini"), false);
    QSettings file(path("clamp.ini"), QSettings::IniFormat);
    const QString key = "Operator_000000/Parameter_0/pfValues/1/uiValue";
    ASSERT_EQ(file.contains(key), GetParam().hasKey);
    if (GetParam().hasKey) {
        EXPECT_EQ(file.value(key).toUInt(), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValue,
    ::testing::Values(StoredValueCase{"Zero", 0.0f, false, 0}, StoredValueCase{"Half", 0.5f, true, 500},
                      StoredValueCase{"Truncated", 0.0019f, true, 1}, StoredValueCase{"Negative", -0.5f, true, 0},
                      StoredValueCase{"NaN", std::numeric_limits<float>::quiet_NaN(), true, 0},
                      StoredValueCase{"Huge", 1e12f, true, 4294967295u},
                      StoredValueCase{"Infinite", std::numeric_limits<float>::infinity(), true, 4294967295u}),
    [](const ::testing::TestParamInfo<StoredValueCase>& info) { return std::string(info.param.name); });

TEST_F(PresetFileTest, ToUserTurnsAFactoryPresetIntoAUserPresetOnce)
{
    CPostProcessing factory;
    factory.SetCategory("Natur");
    factory.m_uiTimeStamp = 42;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    factory.ToSettings(path("user.ini"), true);
    EXPECT_EQ(factory.m_sCategory, "Natur");  // the preset in memory stays as it was
    EXPECT_EQ(factory.m_uiTimeStamp, 42u);

    CPostProcessing user;
    user.SetSettingsPath(path("user.ini"));
    user.FromSettings();
    EXPECT_EQ(user.m_sCategory, "user");
    EXPECT_GE((qint64)user.m_uiTimeStamp, before);
    EXPECT_LE((qint64)user.m_uiTimeStamp, QDateTime::currentSecsSinceEpoch());

    user.m_uiTimeStamp = 777;  // an existing user preset keeps its time stamp
    user.ToSettings(true);
    CPostProcessing again;
    again.SetSettingsPath(path("user.ini"));
    again.FromSettings();
    EXPECT_EQ(again.m_uiTimeStamp, 777u);
    EXPECT_EQ(again.m_sCategory, "user");
}

TEST_F(PresetFileTest, RewritingDropsKeysOfTheEarlierContent)
{
    CPostProcessing preset;
    preset.m_vOperators = {makeOperator("MP_calcPixelTMmeanlog", {}), makeOperator("MP_calcPixelRetinex", {})};
    preset.ToSettings(path("shrink.ini"), false);
    preset.m_vOperators.removeLast();
    preset.ToSettings(path("shrink.ini"), false);
    QSettings file(path("shrink.ini"), QSettings::IniFormat);
    EXPECT_FALSE(file.childGroups().contains("Operator_000001"));
}

TEST_F(PresetFileTest, SearchTagIsRestoredOrCleared)
{
    writeFile(path("tag.ini"), "[General]\nSearchTag=Natur\n");
    writeFile(path("notag.ini"), "[General]\nDisplayName=X\n");
    CPostProcessing preset;
    preset.SetSettingsPath(path("tag.ini"));
    preset.FromSettings();
    EXPECT_EQ(preset.m_sSearchTag, "Natur");
    EXPECT_EQ(preset.m_sSearchTagDisplay, "Natur");
    preset.SetSettingsPath(path("notag.ini"));
    preset.FromSettings();
    EXPECT_TRUE(preset.m_sSearchTag.isEmpty());
    EXPECT_TRUE(preset.m_sSearchTagDisplay.isEmpty());
    EXPECT_EQ(preset.m_sDisplayName, "X");
}

TEST_F(PresetFileTest, AMissingFileIsAnEmptyPreset)
{
    CPostProcessing preset;
    preset.SetDisplayName("old");
    preset.m_vOperators.append(makeOperator("MP_calcPixelTMmeanlog", {}));
    preset.SetSettingsPath(path("missing.ini"));
    EXPECT_TRUE(preset.FromSettings());
    EXPECT_TRUE(preset.m_vOperators.isEmpty());
    EXPECT_TRUE(preset.m_sDisplayName.isEmpty());
    EXPECT_EQ(preset.m_uiTimeStamp, 0u);
}

TEST_F(PresetFileTest, AGapInTheOperatorNumbersEndsTheChain)
{
    writeFile(path("gap.ini"),
              "[Operator_000000]\nKernel=MP_calcPixelTMmeanlog\nbActive=true\n"
              "[Operator_000002]\nKernel=MP_calcPixelRetinex\nbActive=true\n");
    CPostProcessing preset;
    preset.SetSettingsPath(path("gap.ini"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(preset.FromSettings());
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(preset.m_vOperators.size(), 1);
    EXPECT_EQ(preset.m_vOperators[0].sKernel, "MP_calcPixelTMmeanlog");
}

TEST_F(PresetFileTest, MissingKeysReadAsZeroFalseOrEmpty)
{
    writeFile(path("bare.ini"), "[Operator_000000]\nKernel=MP_calcPixelTMmeanlog\n"
                                "[Operator_000000/Parameter_0]\neType=0\n");
    CPostProcessing preset;
    preset.SetSettingsPath(path("bare.ini"));
    testing::internal::CaptureStdout();
    preset.FromSettings();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(preset.m_vOperators.size(), 1);
    const SOperator& op = preset.m_vOperators[0];
    EXPECT_FALSE(op.bActive);
    EXPECT_EQ(op.iprecalcSmooth, 0);
    EXPECT_EQ(op.vParameters[0].eType, ePARAM_SLIDER);
    EXPECT_EQ(op.vParameters[0].pfValues[0], 0.0f);
}

TEST_F(PresetFileTest, AMissingGeometryParameterIsAdded)
{
    writeFile(path("nogeo.ini"), "[Operator_000000]\nKernel=MP_calcPixelTMmeanlog\nbActive=true\n"
                                 "[Operator_000000/Parameter_0]\neType=0\npfValues\\size=1\npfValues\\1\\uiValue=250\n"
                                 "[Operator_000001]\nKernel=MP_calcPixelRetinex\nbActive=true\n"
                                 "[Operator_000001/Parameter_0]\neType=6\npfValues\\size=0\n");
    CPostProcessing preset;
    preset.SetSettingsPath(path("nogeo.ini"));
    testing::internal::CaptureStdout();
    preset.FromSettings();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "MP_calcPixelTMmeanlog - added missing eGEO Param\n");
    ASSERT_EQ(preset.m_vOperators.size(), 2);
    ASSERT_EQ(preset.m_vOperators[0].vParameters.size(), 2);
    EXPECT_EQ(preset.m_vOperators[0].vParameters[0].pfValues[0], 0.25f);
    EXPECT_EQ(preset.m_vOperators[0].vParameters[1].eType, ePARAM_GEO);
    for (float v : preset.m_vOperators[0].vParameters[1].pfValues) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(preset.m_vOperators[1].vParameters.size(), 1);
}

TEST_F(PresetFileTest, ValuesBeyondTheKindsCountAreNotRead)
{
    writeFile(path("caps.ini"),
              "[Operator_000000]\nKernel=MP_calcPixelTMmeanlog\nbActive=true\n"
              "[Operator_000000/Parameter_0]\neType=0\npfValues\\size=5\npfValues\\1\\uiValue=100\n"
              "pfValues\\2\\uiValue=200\npfValues\\5\\uiValue=500\n"
              "[Operator_000000/Parameter_1]\neType=9\npfValues\\size=1\npfValues\\1\\uiValue=100\n"
              "[Operator_000000/Parameter_2]\neType=6\npfValues\\size=300\npfValues\\256\\uiValue=256000\n"
              "pfValues\\257\\uiValue=1000\n");
    CPostProcessing preset;
    preset.SetSettingsPath(path("caps.ini"));
    preset.FromSettings();
    ASSERT_EQ(preset.m_vOperators.size(), 1);
    const SOperator& op = preset.m_vOperators[0];
    ASSERT_EQ(op.vParameters.size(), 2);  // the kind 9 is dropped
    EXPECT_EQ(op.vParameters[0].pfValues[0], 0.1f);
    EXPECT_EQ(op.vParameters[0].pfValues[1], 0.0f);
    EXPECT_EQ(op.vParameters[0].pfValues[4], 0.0f);
    EXPECT_EQ(op.vParameters[1].eType, ePARAM_GEO);
    EXPECT_EQ(op.vParameters[1].pfValues[255], 256.0f);
}

TEST_F(PresetFileTest, KernelsMissingFromTheCatalogueAreDropped)
{
    CPostProcessing writer;
    writer.m_vOperators = {makeOperator("MP_calcPixelTMmeanlog", {makeParameter(ePARAM_GEO, {})}),
                           makeOperator("MP_calcPixelNoSuchEffect", {makeParameter(ePARAM_GEO, {})}),
                           makeOperator("MP_calcPixelRetinex", {makeParameter(ePARAM_GEO, {})})};
    writer.ToSettings(path("missing_effect.ini"), false);

    CatalogueDock dock;
    dock.kernels = {"MP_calcPixelTMmeanlog", "MP_calcPixelRetinex"};
    CPostProcessing preset;
    preset.SetSettingsPath(path("missing_effect.ini"));
    {
        DockScope scope(&dock);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(preset.FromSettings());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Missing Effect: MP_calcPixelNoSuchEffect\n");
    }
    ASSERT_EQ(preset.m_vOperators.size(), 2);
    EXPECT_EQ(preset.m_vOperators[1].sKernel, "MP_calcPixelRetinex");

    // Without the dock nothing is checked.
    EXPECT_TRUE(preset.FromSettings());
    EXPECT_EQ(preset.m_vOperators.size(), 3);
}

TEST_F(PresetFileTest, AppendingKeepsHeaderAndPath)
{
    CPostProcessing other;
    other.SetDisplayName("Other");
    other.m_vOperators = {makeOperator("MP_calcPixelRetinex", {makeParameter(ePARAM_GEO, {})})};
    other.ToSettings(path("other.ini"), false);

    CPostProcessing preset;
    preset.SetDisplayName("Mine");
    preset.SetSettingsPath(path("mine.ini"));
    preset.m_vOperators = {makeOperator("MP_calcPixelTMmeanlog", {makeParameter(ePARAM_GEO, {})})};
    preset.FromSettings(path("other.ini"));
    EXPECT_FALSE(preset.m_bAppendMode);
    EXPECT_EQ(preset.m_sSettingsPath, path("mine.ini"));
    EXPECT_EQ(preset.m_sDisplayName, "Mine");
    ASSERT_EQ(preset.m_vOperators.size(), 2);
    EXPECT_EQ(preset.m_vOperators[1].sKernel, "MP_calcPixelRetinex");
}

// Parameter_10 sorts between Parameter_1 and Parameter_2 as text; the reader
// takes the parameters by number, so an operator with more than ten
// parameters survives a round trip.
TEST_F(PresetFileTest, ElevenParametersSurviveARoundTrip)
{
    SOperator op;
    op.sKernel = "MP_calcPixelTMmeanlog";
    for (int k = 0; k < 10; ++k) op.vParameters.append(makeParameter(ePARAM_SLIDER, {0.0625f * (float)(k + 1)}));
    op.vParameters.append(makeParameter(ePARAM_GEO, {1}));
    CPostProcessing preset;
    preset.m_vOperators = {op};
    preset.ToSettings(path("eleven.ini"), false);
    CPostProcessing back;
    back.SetSettingsPath(path("eleven.ini"));
    back.FromSettings();
    ASSERT_EQ(back.m_vOperators.size(), 1);
    ASSERT_EQ(back.m_vOperators[0].vParameters.size(), 11);
    EXPECT_EQ(back.m_vOperators[0].vParameters[9].pfValues[0], 0.625f);
    EXPECT_EQ(back.m_vOperators[0].vParameters[10].eType, ePARAM_GEO);
}

TEST(PostProcessingHelpers, HeaderLinesAreSixtySevenCharactersWide)
{
    testing::internal::CaptureStdout();
    CPostProcessing::WriteHeaderLine("Post-Processing");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Post-Processing ---------------------------------------------------\n");
}
