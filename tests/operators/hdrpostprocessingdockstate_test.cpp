// The post-processing dock's project state without the dock: a struct
// written and read back is the same struct where the file restores it, the
// file is the one earlier versions wrote, and stencils are held to the
// painter's 200.
#include <gtest/gtest.h>

#include <QSettings>

#include "StateFiles.h"
#include "hdrpostprocessingdockstate.h"

namespace {

// The common sample for the tests below. The round trip writes and reads all of it, while the
// stencil tests take only its stencils, so a value changed here changes what both expect.
SPostProcessingDockState Changed()
{
    SPostProcessingDockState s;
    s.bToneMapping = true;
    s.abCategory = {true, false, true, true, false, true};
    s.bPanoramaButton = s.bPanoramaMode = s.bRadiusDisplay = true;
    s.fGreyHue = 0.3f;
    s.fGreySaturation = 0.6f;
    s.iFilmPrePost = 0;
    s.iTonemappingMultipleMode = 3;
    s.fEdgeProtect = 0.7f;
    s.abOptimizerChecked = {true, false, false, true, true};
    s.afOptimizerTrend = {0.5f, -0.25f, 0, 0.125f, 1};
    s.iOptimizeType = 2;
    s.bPOIActive = s.bPOIOnSave = true;
    s.fPOIX = 0.2f;
    s.fPOIY = 0.9f;
    s.fPOISize = 0.1f;
    // Two stencils that differ from the defaults in different fields. srcx has twelve decimals,
    // more than a float can hold, so storing it in single precision would break the round trip.
    s.stencils.emplace(2);
    (*s.stencils)[0].srcx = 0.123456789012;
    (*s.stencils)[0].dsty = 0.75;
    (*s.stencils)[1].findbestmatch = false;
    (*s.stencils)[1].opacity = 0.5f;
    s.bStencilActive = s.bSelectivePainterActive = s.bSelectivePainterOptimize = true;
    s.iScaSelectIndex = 4;
    // The fields from here on are written but not read back. The round-trip test resets exactly
    // these to their defaults, so a further field of this kind needs a line there too.
    s.bRadar = true;
    s.iFilmType = 5;
    s.fFilmIntensity = 0.4f;
    s.fFilmGrain = 0.2f;
    s.iStructureType = 3;
    s.fStructureSmooth = 0.5f;
    s.afStructure = {0.1f, 0.2f, 0.3f, 0.4f};
    // Index 10 appears unchanged in the key, while the four values are counted from 1: element 3,
    // here 0.8, is stored as RecoverTyp10/Value4.
    s.aafStructureRecover[10] = {0.5f, 0.6f, 0.7f, 0.8f};
    s.afRadarActual = {0.1f, 0.2f};
    s.afRadarLast = {0.3f, 0.4f};
    s.bRadarLocked = true;
    return s;
}

// The calls with which earlier versions wrote the keys of Changed() that
// differ in form from the others: the uint amount, the double positions.
void WriteStencilsAsEarlierVersions(QSettings& s)
{
    s.setValue("PostProcessingDock/StencilAmount", 2u);
    const SPostProcessingDockState c = Changed();
    // The bound and the amount above must both equal the number of stencils in Changed(), which is
    // two.
    for (unsigned i = 0; i < 2; ++i) {
        const SStencilData& d = (*c.stencils)[i];
        const QString p = QString("PostProcessingDock/Stencil%1/").arg(i);
        s.setValue(p + "srcx", d.srcx);
        s.setValue(p + "srcy", d.srcy);
        s.setValue(p + "radius", d.radius);
        s.setValue(p + "opacity", d.opacity);
        s.setValue(p + "dstx", d.dstx);
        s.setValue(p + "dsty", d.dsty);
        s.setValue(p + "findbestmatch", d.findbestmatch);
    }
}

// Adds the helpers for writing and reading state files to the plain test fixture.
class PostProcessingDockStateTest : public ::testing::Test, public fixtures::StateFiles {};

// A state that reads the stencils.
SPostProcessingDockState WithStencilPainter()
{
    SPostProcessingDockState s;
    // The optional is set but empty, which tells Read that a painter exists. Left unset, the
    // stencils in the file are skipped.
    s.stencils.emplace();
    return s;
}

}  // namespace

TEST_F(PostProcessingDockStateTest, RoundTripRestoresWhatTheFileRestores)
{
    // The second argument is the state that reading starts from. Whatever Read does not restore
    // keeps the value it has there.
    const SPostProcessingDockState read = SaveAndReopen(Changed(), WithStencilPainter(), PostProcessingDockState::Write,
                                                        PostProcessingDockState::Read, "p.ini");
    // The only-written part keeps the starting state.
    SPostProcessingDockState expected = Changed();
    // Supplies the defaults for the fields that are only written. Everything else in expected
    // stays as in Changed(), so a field that Read forgets makes the comparison fail.
    const SPostProcessingDockState fresh;
    expected.bRadar = fresh.bRadar;
    expected.iFilmType = fresh.iFilmType;
    expected.fFilmIntensity = fresh.fFilmIntensity;
    expected.fFilmGrain = fresh.fFilmGrain;
    expected.iStructureType = fresh.iStructureType;
    expected.fStructureSmooth = fresh.fStructureSmooth;
    expected.afStructure = fresh.afStructure;
    expected.aafStructureRecover = fresh.aafStructureRecover;
    expected.afRadarActual = fresh.afRadarActual;
    expected.afRadarLast = fresh.afRadarLast;
    expected.bRadarLocked = fresh.bRadarLocked;
    EXPECT_EQ(read, expected);
    // Every written key is in the file, the recovery values included.
    const QSettings s(Path("p.ini"), QSettings::IniFormat);
    // These keys are checked in the file itself because the state read back cannot show them.
    EXPECT_EQ(s.value("PostProcessingDock/StructureDetectionRecoverTyp10/Value4").toFloat(), 0.8f);
    EXPECT_EQ(s.value("PostProcessingDock/FilmTyp").toInt(), 5);
    EXPECT_FALSE(s.contains("PostProcessingDock/SplittedModeExpertChecked"));
}

TEST_F(PostProcessingDockStateTest, StencilsAreWrittenAsEarlierVersionsWroteThem)
{
    // All other fields keep their defaults, since only the stencil keys are compared.
    SPostProcessingDockState onlyStencils;
    onlyStencils.stencils = Changed().stencils;
    const QSettings oldFile(Written("old.ini", WriteStencilsAsEarlierVersions), QSettings::IniFormat);
    const QSettings newFile(Written("new.ini", [&](QSettings& s) { PostProcessingDockState::Write(s, onlyStencils); }),
                            QSettings::IniFormat);
    // Runs over the old file's keys only, because the new file also holds keys for the rest of the
    // state. A key absent from the new file yields an empty text and fails against the old value.
    for (const QString& key : oldFile.allKeys())
        EXPECT_EQ(newFile.value(key).toString(), oldFile.value(key).toString()) << key.toStdString();
}

struct SGreyCase {
    // name becomes the test's suffix, text holds the raw lines below the group header, and the two
    // floats are the expected result.
    const char* name;
    const char* text;
    float hue, saturation;
};

// WithParamInterface adds only the parameter, because the test base already comes from the first
// class.
class PostProcessingGrey : public PostProcessingDockStateTest, public ::testing::WithParamInterface<SGreyCase> {};

// The grey conversion is read only as a pair; one value alone is not read.
TEST_P(PostProcessingGrey, IsReadOnlyAsAPair)
{
    // Starting with a QByteArray makes the plus a concatenation; two plain char pointers could not
    // be added.
    const SPostProcessingDockState read = ReadBack(WithText("g.ini", QByteArray("[PostProcessingDock]\n") + GetParam().text),
                                                   SPostProcessingDockState(), PostProcessingDockState::Read);
    EXPECT_EQ(read.fGreyHue, GetParam().hue);
    EXPECT_EQ(read.fGreySaturation, GetParam().saturation);
}

// In the two single cases, the value in the file is ignored and the defaults 0.5 and 0 remain:
// HueAlone gives 0.25 but still expects 0.5.
INSTANTIATE_TEST_SUITE_P(Values, PostProcessingGrey,
                         ::testing::Values(SGreyCase{"Both", "GreyScaleColor=0.25\nGreyScaleSaturation=0.75\n", 0.25f, 0.75f},
                                           SGreyCase{"HueAlone", "GreyScaleColor=0.25\n", 0.5f, 0.0f},
                                           SGreyCase{"SaturationAlone", "GreyScaleSaturation=0.75\n", 0.5f, 0.0f}),
                         [](const ::testing::TestParamInfo<SGreyCase>& i) { return std::string(i.param.name); });

TEST_F(PostProcessingDockStateTest, StencilAmountIsHeldToThePainter)
{
    // Qt converts the text "nan" to a number successfully, so a check for failed conversion alone
    // would let it through as a radius.
    const QString path = Written("many.ini", [](QSettings& s) {
        s.setValue("PostProcessingDock/StencilAmount", 100000);
        s.setValue("PostProcessingDock/Stencil0/srcx", 0.25);
        s.setValue("PostProcessingDock/Stencil0/radius", "nan");
    });
    const SPostProcessingDockState read = ReadBack(path, WithStencilPainter(), PostProcessingDockState::Read);
    // ASSERT, because element 0 is read next. The 100000 from the file must have been cut to the
    // limit.
    ASSERT_EQ(read.stencils->size(), SStencilRawData::kMaxStencils);
    EXPECT_EQ((*read.stencils)[0].srcx, 0.25);
    // A NaN equals nothing, itself included, so this passes only if the default radius was kept.
    EXPECT_EQ((*read.stencils)[0].radius, SStencilData().radius);
    // Without the stencil painter nothing is read.
    EXPECT_FALSE(ReadBack(path, SPostProcessingDockState(), PostProcessingDockState::Read).stencils.has_value());
}
