// The HDR operator dock's project state without the dock: a struct written
// and read back is the same struct, the file is the one earlier versions
// wrote key for key, and their files read into the state they describe.
#include <gtest/gtest.h>

#include <QSettings>

#include "StateFiles.h"
#include "hdroperatordockstate.h"

namespace {

// Two listed operators: the first with sliders in slots 0 and 2, the second
// in slot 1.
SOperatorDockState Shape()
{
    SOperatorDockState s;
    s.aafParameters.resize(2);
    s.aafParameters[0][0] = 0.0f;
    s.aafParameters[0][2] = 0.0f;
    s.aafParameters[1][1] = 0.0f;
    return s;
}

SOperatorDockState Changed()
{
    SOperatorDockState s = Shape();
    s.iPreset = 21;
    s.iOperator = 1;
    s.aafParameters[0][0] = 0.125f;
    s.aafParameters[0][2] = 0.3f;
    s.aafParameters[1][1] = 0.9f;
    s.fSigmoid = 0.25f;
    s.fDepthSmooth = 0.75f;
    s.bDepthInverted = true;
    s.bBWMode = false;
    s.iIntegralFusion = 0;
    s.iIntegralMetricIndex = 6;
    s.bDeGhostGroup = true;
    s.bDeGhostLocal = false;
    s.iDeGhostLocalMethod = 3;
    s.fDeGhostBlend = 0.1f;
    s.fDeGhostStrength = 0.6f;
    s.bDeGhostPanorama = true;
    return s;
}

// The calls with which earlier versions wrote Changed().
void WriteAsEarlierVersions(QSettings& s)
{
    s.setValue("OperatorDock/Preset", 21);
    s.setValue("OperatorDock/Operator", 1);
    s.setValue("OperatorDock/Operator0000/Parameter0000", 0.125f);
    s.setValue("OperatorDock/Operator0000/Parameter0002", 0.3f);
    s.setValue("OperatorDock/Operator0001/Parameter0001", 0.9f);
    s.setValue("OperatorDock/Sigmoid", 0.25f);
    s.setValue("OperatorDock/DepthSmooth", 0.75f);
    s.setValue("OperatorDock/DepthInverted", true);
    s.setValue("OperatorDock/BWMode", false);
    s.setValue("OperatorDock/IntegralFusion", 0);
    s.setValue("OperatorDock/IntegralMetricIndex", 6);
    s.setValue("OperatorDock/m_pDeGhostGroupBox", true);
    s.setValue("OperatorDock/m_pDeGhostLocalCheckBox", false);
    s.setValue("OperatorDock/m_pDeGhostLocalComboBox", 3);
    s.setValue("OperatorDock/m_pDeGhostBlendSlider", 0.1f);
    s.setValue("OperatorDock/m_pDeGhostSlider", 0.6f);
    s.setValue("OperatorDock/m_pDeGhostPanoramaCheckBox", true);
}

class OperatorDockStateTest : public ::testing::Test, public fixtures::StateFiles {};

}  // namespace

TEST_F(OperatorDockStateTest, RoundTripGivesTheSameStruct)
{
    EXPECT_EQ(SaveAndReopen(Changed(), Shape(), OperatorDockState::Write, OperatorDockState::Read), Changed());
}

TEST_F(OperatorDockStateTest, WritesTheFileEarlierVersionsWrote)
{
    Written("new.ini", [](QSettings& s) { OperatorDockState::Write(s, Changed()); });
    Written("old.ini", WriteAsEarlierVersions);
    EXPECT_FALSE(Bytes("old.ini").isEmpty());
    EXPECT_EQ(Bytes("new.ini"), Bytes("old.ini"));
}

TEST_F(OperatorDockStateTest, FileOfEarlierVersionsReadsAsItsState)
{
    EXPECT_EQ(ReadBack(Written("old.ini", WriteAsEarlierVersions), Shape(), OperatorDockState::Read), Changed());
}

TEST_F(OperatorDockStateTest, MissingAndUnreadableKeysKeepTheStartingState)
{
    const QString path =
        WithText("bad.ini", "[OperatorDock]\nPreset=viele\nIntegralMetricIndex=7\nIntegralFusion=2\n"
                            "m_pDeGhostLocalComboBox=-1\nSigmoid=nan\nBWMode=vielleicht\n"
                            "Operator0001\\Parameter0001=inf\nOperator0000\\Parameter0001=0.5\n");
    // A key for a slot without a slider is not read either.
    EXPECT_EQ(ReadBack(path, Changed(), OperatorDockState::Read), Changed());
}
