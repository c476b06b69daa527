// The HDR operator dock's project state without the dock: a struct written
// and read back is the same struct, the file is the one earlier versions
// wrote key for key, and their files read into the state they describe.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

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

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OperatorDockStateTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(OperatorDockStateTest, RoundTripGivesTheSameStruct)
{
    {
        QSettings s(Path("p.ini"), QSettings::IniFormat);
        OperatorDockState::Write(s, Changed());
    }
    QSettings s(Path("p.ini"), QSettings::IniFormat);
    SOperatorDockState read = Shape();
    OperatorDockState::Read(s, read);
    EXPECT_EQ(read, Changed());
}

TEST_F(OperatorDockStateTest, WritesTheFileEarlierVersionsWrote)
{
    {
        QSettings s(Path("new.ini"), QSettings::IniFormat);
        OperatorDockState::Write(s, Changed());
    }
    {
        QSettings s(Path("old.ini"), QSettings::IniFormat);
        WriteAsEarlierVersions(s);
    }
    EXPECT_FALSE(Bytes(Path("old.ini")).isEmpty());
    EXPECT_EQ(Bytes(Path("new.ini")), Bytes(Path("old.ini")));
}

TEST_F(OperatorDockStateTest, FileOfEarlierVersionsReadsAsItsState)
{
    {
        QSettings s(Path("old.ini"), QSettings::IniFormat);
        WriteAsEarlierVersions(s);
    }
    QSettings s(Path("old.ini"), QSettings::IniFormat);
    SOperatorDockState read = Shape();
    OperatorDockState::Read(s, read);
    EXPECT_EQ(read, Changed());
}

TEST_F(OperatorDockStateTest, MissingAndUnreadableKeysKeepTheStartingState)
{
    QFile f(Path("bad.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[OperatorDock]\nPreset=viele\nIntegralMetricIndex=7\nIntegralFusion=2\nm_pDeGhostLocalComboBox=-1\n"
            "Sigmoid=nan\nBWMode=vielleicht\nOperator0001\\Parameter0001=inf\nOperator0000\\Parameter0001=0.5\n");
    f.close();
    QSettings s(Path("bad.ini"), QSettings::IniFormat);
    SOperatorDockState read = Changed();
    OperatorDockState::Read(s, read);
    // A key for a slot without a slider is not read either.
    EXPECT_EQ(read, Changed());
}
