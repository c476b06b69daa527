// The mask and buffer settings without the painter: each owner kind written
// and read back gives the same settings where its group holds them, a file
// written before the settings had key tables reads into the settings it
// describes and is written again byte for byte, and values a file cannot
// mean keep the reset values.
#include <gtest/gtest.h>

#include <QSettings>

#include "SePa_Param.h"
#include "StateFiles.h"

namespace {

using EType = SSePa_ParamBase::EType;

// Every field away from its reset value.
SSePa_MaskParam AllChanged(EType type, unsigned index)
{
    SSePa_MaskParam p(type, index);
    p.bActive = true;
    p.fIntensityRel = 0.25f;
    p.strCOM_ImagePath = "/bilder/ä b, c.tif";
    p.bCOM_Tiling = true;
    p.bCOM_AutoAspect = true;
    p.iCOM_OriginalWidth = 4000;
    p.iCOM_OriginalHeight = 3000;
    p.fCOM_ZoomRel = 0.125f;
    p.fCOM_ScrollHRel = 0.375f;
    p.fCOM_ScrollVRel = 0.625f;
    p.fCOM_LuminanceRel = 0.75f;
    p.fCOM_AspectRel = 0.6f;
    p.iTXT_TextureIdx = 7;
    p.fTXT_ScaleRel = 0.875f;
    p.fTXT_SpecularityRel = 0.0625f;
    p.fTXT_LuminanceRel = 0.1875f;
    p.fTXT_ImageStructureRel = 0.3125f;
    p.fTXT_DistortHRel = 0.4375f;
    p.fTXT_DistortVRel = 1.25f;  // outside 0..1: kept as stored
    p.fTXT_ColorSourceRel = 0.5625f;
    return p;
}

// Copies the named fields.
template <class... Fields>
void Take(SSePa_MaskParam& to, const SSePa_MaskParam& from, Fields... fields)
{
    ((to.*fields = from.*fields), ...);
}

// What a group of the kind restores of AllChanged(): the common keys and
// those of its own kind; the rest keeps the reset values.
SSePa_MaskParam Restored(EType type, unsigned index)
{
    using M = SSePa_MaskParam;
    const M all = AllChanged(type, index);
    M p(type, index);
    Take(p, all, &M::bActive, &M::fIntensityRel);
    if (type == SSePa_ParamBase::TypeComposite)
        Take(p, all, &M::strCOM_ImagePath, &M::bCOM_Tiling, &M::bCOM_AutoAspect, &M::iCOM_OriginalWidth,
             &M::iCOM_OriginalHeight, &M::fCOM_ZoomRel, &M::fCOM_ScrollHRel, &M::fCOM_ScrollVRel, &M::fCOM_LuminanceRel,
             &M::fCOM_AspectRel);
    if (type == SSePa_ParamBase::TypeTexture)
        Take(p, all, &M::iTXT_TextureIdx, &M::fTXT_ScaleRel, &M::fTXT_SpecularityRel, &M::fTXT_LuminanceRel,
             &M::fTXT_ImageStructureRel, &M::fTXT_DistortHRel, &M::fTXT_DistortVRel, &M::fTXT_ColorSourceRel);
    return p;
}

template <class P>
void Save(QSettings& s, const P& p)
{
    p.Save(s);
}
template <class P>
void Load(QSettings& s, P& p)
{
    p.Load(s);
}

// A composite mask, a texture mask and an occupied buffer as the program
// wrote them before: floats as the decimals of their double value, text
// in UTF-8.
const QByteArray kEarlierFile = "[Mask_Standard_01]\n"
                                "bOccupied=true\n"
                                "\n"
                                "[Type_Composite_02]\n"
                                "bActive=true\n"
                                "bCOM_AutoAspect=true\n"
                                "bCOM_Tiling=true\n"
                                "fCOM_AspectRel=0.6000000238418579\n"
                                "fCOM_LuminanceRel=0.75\n"
                                "fCOM_ScrollHRel=0.375\n"
                                "fCOM_ScrollVRel=0.625\n"
                                "fCOM_ZoomRel=0.125\n"
                                "fIntensityRel=0.25\n"
                                "iCOM_OriginalHeight=3000\n"
                                "iCOM_OriginalWidth=4000\n"
                                "strCOM_ImagePath=\"/bilder/\xc3\xa4 b, c.tif\"\n"
                                "\n"
                                "[Type_Texture_03]\n"
                                "bActive=true\n"
                                "fIntensityRel=0.25\n"
                                "fTXT_ColorSourceRel=0.5625\n"
                                "fTXT_DistortHRel=0.4375\n"
                                "fTXT_DistortVRel=1.25\n"
                                "fTXT_ImageStructureRel=0.3125\n"
                                "fTXT_LuminanceRel=0.1875\n"
                                "fTXT_ScaleRel=0.875\n"
                                "fTXT_SpecularityRel=0.0625\n"
                                "iTXT_TextureIdx=7\n";

class ParamIOTest : public ::testing::Test, public fixtures::StateFiles {};

struct SKindCase {
    const char* name;
    EType type;
};

class MaskParamRoundTrip : public ParamIOTest, public ::testing::WithParamInterface<SKindCase> {};

}  // namespace

TEST_P(MaskParamRoundTrip, RestoresTheKeysOfItsKind)
{
    const EType type = GetParam().type;
    const SSePa_MaskParam read =
        SaveAndReopen(AllChanged(type, 4), SSePa_MaskParam(type, 4), Save<SSePa_MaskParam>, Load<SSePa_MaskParam>);
    EXPECT_EQ(read, Restored(type, 4));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MaskParamRoundTrip,
                         ::testing::Values(SKindCase{"Standard", SSePa_ParamBase::TypeStandard},
                                           SKindCase{"Composite", SSePa_ParamBase::TypeComposite},
                                           SKindCase{"Texture", SSePa_ParamBase::TypeTexture}),
                         [](const ::testing::TestParamInfo<SKindCase>& i) { return std::string(i.param.name); });

TEST_F(ParamIOTest, BufferRoundTripKeepsOccupied)
{
    SSePa_BufferParam occupied(SSePa_ParamBase::MaskStandard, 1);
    occupied.bOccupied = true;
    EXPECT_EQ(SaveAndReopen(occupied, SSePa_BufferParam(SSePa_ParamBase::MaskStandard, 1), Save<SSePa_BufferParam>,
                            Load<SSePa_BufferParam>),
              occupied);
}

TEST_F(ParamIOTest, EarlierFileReadsAsItsSettingsAndIsWrittenTheSame)
{
    SSePa_BufferParam buffer(SSePa_ParamBase::MaskStandard, 1);
    buffer.bOccupied = true;
    const SSePa_MaskParam composite = Restored(SSePa_ParamBase::TypeComposite, 2);
    const SSePa_MaskParam texture = Restored(SSePa_ParamBase::TypeTexture, 3);

    QSettings earlier(WithText("old.ini", kEarlierFile), QSettings::IniFormat);
    SSePa_BufferParam readBuffer(SSePa_ParamBase::MaskStandard, 1);
    SSePa_MaskParam readComposite(SSePa_ParamBase::TypeComposite, 2), readTexture(SSePa_ParamBase::TypeTexture, 3);
    readBuffer.Load(earlier);
    readComposite.Load(earlier);
    readTexture.Load(earlier);
    EXPECT_EQ(readBuffer, buffer);
    EXPECT_EQ(readComposite, composite);
    EXPECT_EQ(readTexture, texture);

    Written("new.ini", [&](QSettings& s) {
        buffer.Save(s);
        composite.Save(s);
        texture.Save(s);
    });
    EXPECT_EQ(Bytes("new.ini").toStdString(), kEarlierFile.toStdString());
}

TEST_F(ParamIOTest, UnreadableValuesKeepTheResetValues)
{
    const QString path = WithText("bad.ini", "[Type_Texture_03]\nbActive=vielleicht\nfIntensityRel=nan\n"
                                             "iTXT_TextureIdx=sieben\nfTXT_ScaleRel=inf\nfTXT_LuminanceRel=0.5\n");
    SSePa_MaskParam expected(SSePa_ParamBase::TypeTexture, 3);
    expected.fTXT_LuminanceRel = 0.5f;
    // Whatever the settings held before, a load starts from the reset values.
    EXPECT_EQ(ReadBack(path, AllChanged(SSePa_ParamBase::TypeTexture, 3), Load<SSePa_MaskParam>), expected);
}
