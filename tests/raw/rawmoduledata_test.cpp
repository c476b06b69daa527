// The RAW adjust parameter set, the control descriptions and the camera
// profiles: the 240-byte block, identifier to slot, clamps and equality; the
// 55 slider rows against the value table; profile files created, skipped,
// recreated, moved aside and saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstring>
#include <map>
#include <vector>

#include "AddonFixture.h"
#include "TranslationFiles.h"
#include "rawmoduledata.h"
#include "rawmoduledesc.h"
#include "rawmoduleprofile.h"
#include "exposureseries.h"

namespace {

using Id = SRawModuleData::EValueFloat;
using Flag = SRawModuleData::EValueBool;

// ---- the parameter set ------------------------------------------------------------------------

TEST(RawModuleData, BlockIsTheValuesInSlotOrderAndTheTwoFlags)
{
    // 58 floats take 232 bytes and the two 32-bit flags the last 8, which gives the offsets 232
    // and 236 read below.
    static_assert(sizeof(MP_RAWADJUST_DATA) == 240);
    SRawModuleData d;
    // Written straight into the array and read back by identifier, so the check covers the mapping
    // and not just a matching pair of setter and getter.
    d.fValues[4] = 0.7f;
    d.SetValue(Flag::eDISTORTION_AUTOFIT, true);
    d.SetValue(Flag::ePANORAMA_MODE, false);
    EXPECT_FLOAT_EQ(d.GetValue(Id::eDENOISE_NOISE), 0.7f);
    EXPECT_FLOAT_EQ(d.GetValue(Id::eDENOISE_QUALITY), 0.0f);
    const MP_RAWADJUST_DATA block = d.ToBlock();
    unsigned char bytes[240];
    // The block is looked at as raw bytes, because its layout is what counts here: slot 4 lies at
    // byte 4 * 4 = 16.
    std::memcpy(bytes, &block, sizeof bytes);
    float at16;
    int32_t at232, at236;
    std::memcpy(&at16, bytes + 16, 4);
    std::memcpy(&at232, bytes + 232, 4);
    std::memcpy(&at236, bytes + 236, 4);
    EXPECT_FLOAT_EQ(at16, 0.7f);
    EXPECT_EQ(at232, 1);
    EXPECT_EQ(at236, 0);
}

TEST(RawModuleData, IdentifiersReachTheirSlots)
{
    // The denoise identifiers are the ones to watch: eDENOISE_NOISE goes to slot 4 and
    // eDENOISE_QUALITY to slot 8, so a slot can't be read off the order in which the sliders
    // appear.
    const struct {
        Id id;
        int slot;
    } cases[] = {{Id::eWHITEBALANCE_TEMPERATURE, 0}, {Id::eWHITEBALANCE_BLUE, 3}, {Id::eDENOISE_QUALITY, 8},
                 {Id::eDENOISE_NOISE, 4},           {Id::eDENOISE_COLORCLOUDS, 9}, {Id::eDENOISE_BANDING, 10},
                 {Id::eDENOISE_SMOOTH, 5},          {Id::eDENOISE_HOTPIXEL, 6},   {Id::eDENOISE_SHARPEN, 7},
                 {Id::eCOLORBALANCE_CR, 11},        {Id::eDISTORTION_SCROLLV, 57}};
    for (const auto& c : cases) {
        SRawModuleData d;
        d.SetValue(c.id, 0.25f);
        // Compares addresses, not values: the pointer must lead into the object's own array, so
        // that writing through it changes the set itself.
        EXPECT_EQ(d.GetValuePtr(c.id), &d.fValues[c.slot]) << d.GetValueName(c.id).toStdString();
        EXPECT_FLOAT_EQ(d.ToBlock().value[c.slot], 0.25f);
    }
    // Every slot is reached by exactly one identifier.
    std::map<int, int> hits;
    for (int i = 0; i < SRawModuleData::kValueCount; ++i)
        ++hits[MP_RawValueSlot(Id(i))];
    // 58 different whole numbers with 0 as the smallest and 57 as the largest leave no gap, so the
    // size and the two ends are enough to prove that every slot is reached.
    EXPECT_EQ((int)hits.size(), 58);
    EXPECT_EQ(hits.begin()->first, 0);
    EXPECT_EQ(hits.rbegin()->first, 57);
}

TEST(RawModuleData, ValuesAreClampedAndUnknownIdsChangeNothing)
{
    // The identifiers are plain ints so that values outside the enumeration can be cast in. 58 is
    // the first one past the last slot and -1 the one before the first; both are ignored on
    // writing and read as 0.
    const struct {
        int id;
        float set, read;
    } cases[] = {{0, 1.7f, 1.0f}, {0, -0.2f, 0.0f}, {29, 0.3f, 0.3f}, {57, 1.0f, 1.0f}, {58, 0.5f, 0.0f},
                 {-1, 0.5f, 0.0f}};
    for (const auto& c : cases) {
        SRawModuleData d;
        const SRawModuleData before = d;
        d.SetValue(Id(c.id), c.set);
        EXPECT_FLOAT_EQ(d.GetValue(Id(c.id)), c.read) << c.id;
        if (c.id < 0 || c.id > 57) {
            EXPECT_EQ(d.GetValuePtr(Id(c.id)), nullptr);
            EXPECT_EQ(d.GetValueName(Id(c.id)), "___UNKNOWN___");
            // Compares the complete array, so a write that landed in some other slot would be
            // found too.
            EXPECT_EQ(std::memcmp(d.fValues, before.fValues, sizeof d.fValues), 0);
        }
    }
    SRawModuleData d;
    // The value 2 names neither of the two flags and has to behave like an unknown float
    // identifier: ignored, read as false, no pointer.
    d.SetValue(Flag(2), true);
    EXPECT_FALSE(d.GetValue(Flag(2)));
    EXPECT_EQ(d.GetValuePtr(Flag(2)), nullptr);
    EXPECT_EQ(d.GetValueName(Flag(2)), "___UNKNOWN___");
    EXPECT_EQ(d.GetValueName(Flag::ePANORAMA_MODE), "ePANORAMA_MODE");
    EXPECT_EQ(d.GetValueName(Id::eDENOISE_QUALITY), "eDENOISE_QUALITY");
}

TEST(RawModuleData, EqualityAllowsOneMillionthAndIgnoresTheHeader)
{
    // Clarity's neutral value is 100 / 400 = 0.25. Adding 1e-6 there rounds to a float about
    // 1.01e-6 away, so a strict limit of 1e-6 in IsEqual would already refuse the second case,
    // while about 2e-6 must be refused.
    const struct {
        const char* name;
        float delta;
        bool flag, rename;
        bool equal;
    } cases[] = {{"Same", 0.0f, false, false, true},         {"OneMillionth", 1e-6f, false, false, true},
                 {"TwoMillionths", 2e-6f, false, false, false}, {"Flag", 0.0f, true, false, false},
                 {"Renamed", 0.0f, false, true, true}};
    for (const auto& c : cases) {
        SRawModuleData a = RawModuleDefaultData();
        SRawModuleData b = a;
        b.SetValue(Id::eDETAIL_CLARITY, a.GetValue(Id::eDETAIL_CLARITY) + c.delta);
        // The default has panorama off, so switching it on in one of the two sets is a real
        // difference, and a flag has no tolerance.
        if (c.flag)
            b.SetValue(Flag::ePANORAMA_MODE, true);
        // Name, digest and version say where a set comes from; two sets with the same values stay
        // equal whatever these hold.
        if (c.rename) {
            b.strName = "other";
            b.strHash = "0123";
            b.iVersionMinor = 4;
        }
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.name;
    }
}

TEST(RawModuleData, CopyTakesTheBlockAndKeepsNameDigestAndVersion)
{
    SRawModuleData source;
    source.SetValue(Id::eDISTORTION_LENS, 0.8f);
    source.SetValue(Flag::eDISTORTION_AUTOFIT, true);
    source.strName = "source";
    source.strHash = "aaaa";
    source.iVersionMajor = 3;
    SRawModuleData target;
    target.strName = "target";
    target.strHash = "bbbb";
    // Moves the values and flags only. The target keeps its identity, so a working set can take
    // over another set's values without passing for that profile.
    target.Copy(source);
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_EQ(target.strName, "target");
    EXPECT_EQ(target.strHash, "bbbb");
    // 1 is the version a new set starts with; the source's 3 must not come across.
    EXPECT_EQ(target.iVersionMajor, 1);
    // Cleared is not the same as default: the lens value ends at 0.0 where its neutral value is
    // 0.5, and autofit ends off where the default set has it on.
    target.Clr();
    EXPECT_EQ(target.strName, "___EMPTY___");
    EXPECT_EQ(target.strHash, "___EMPTY___");
    EXPECT_FLOAT_EQ(target.GetValue(Id::eDISTORTION_LENS), 0.0f);
    EXPECT_FALSE(target.GetValue(Flag::eDISTORTION_AUTOFIT));
}

// ---- the descriptions -------------------------------------------------------------------------

// The value table: group, display range and default of every identifier.
struct ValueRow {
    // All in the units shown to the user, not as fractions. The stored value between 0 and 1 is
    // (shown - min) / (max - min).
    int group, min, max, def;
};
// The index is the identifier, not the slider row. Entry 0 reads 1000 to 14500 with default 5700,
// which is stored as 4700 / 13500 = 0.348148. Entries 1 to 3 belong to the spin boxes, so they
// have no slider row.
const ValueRow kValues[58] = {
    {0, 1000, 14500, 5700}, {0, 0, 255, 255},  {0, 0, 255, 255},      {0, 0, 255, 255},   {1, 1, 10, 3},
    {1, 0, 1000, 0},        {1, 0, 100, 0},    {1, 0, 100, 0},        {1, 0, 1000, 0},    {1, 0, 1000, 0},
    {1, 0, 1000, 0},        {2, -100, 100, 0}, {2, -100, 100, 0},     {2, -100, 100, 0},  {2, -100, 100, 0},
    {2, -100, 100, 0},      {2, -100, 100, 0}, {2, -100, 100, 0},     {2, -100, 100, 0},  {2, -100, 100, 0},
    {2, -100, 100, 0},      {2, -100, 100, 0}, {3, 0, 100, 0},        {3, -100, 100, 0},  {3, -100, 100, 0},
    {3, -100, 100, 0},      {3, -100, 100, 0}, {3, 0, 50, 0},         {3, 50, 100, 100},  {4, -100, 300, 0},
    {4, 0, 200, 100},       {4, 0, 200, 100},  {4, 0, 200, 100},      {4, -100, 300, 0},  {4, 0, 200, 100},
    {4, 0, 200, 100},       {4, 0, 200, 100},  {5, 0, 100, 0},        {5, -100, 300, 100}, {5, -100, 100, 0},
    {5, -100, 100, 0},      {6, -100, 100, 0}, {6, -100, 100, 0},     {6, -100, 100, 0},  {6, -100, 100, 0},
    {6, -100, 100, 0},      {6, -100, 100, 0}, {6, -100, 100, 0},     {6, -100, 100, 0},  {7, -1000, 1000, 0},
    {7, -1000, 1000, 0},    {7, -600, 600, 0}, {7, -1000, 1000, 0},   {7, -1000, 1000, 0}, {7, 500, 1500, 1000},
    {7, -1000, 1000, 0},    {7, -1000, 1000, 0}, {7, -1000, 1000, 0},
};
// Gaps above the sliders, by identifier.
const std::map<int, int> kSpacings = {{5, 15},  {6, 15},  {10, 15}, {14, 15}, {18, 15}, {25, 15}, {27, 15},
                                      {38, 15}, {50, 15}, {55, 15}, {56, 15}, {30, 5},  {34, 5},  {33, 20}};

TEST(RawModuleDesc, SliderRowsFollowTheValueTable)
{
    const CRawModuleSliderDescContainer sliders;
    ASSERT_EQ(sliders.Count(), 55);
    for (int row = 0; row < 55; ++row) {
        const SRawModuleSliderDesc& d = sliders[row];
        // Skips the three identifiers of the spin boxes: row 0 is identifier 0, row 1 is 4 and row
        // 54 is 57.
        const int id = row == 0 ? 0 : row + 3;
        // An assert, because the comparisons after it look up the table by this identifier and
        // would only add misleading failures if the row were a different one.
        ASSERT_EQ((int)d.eValue, id) << row;
        const ValueRow& v = kValues[id];
        EXPECT_EQ(d.iMin, v.min) << row;
        EXPECT_EQ(d.iMax, v.max) << row;
        EXPECT_EQ(d.iDefault, v.def) << row;
        EXPECT_EQ((int)d.uiGroup, v.group) << row;
        // An identifier missing from the map must have no gap. Row 27 is identifier 30, for
        // example, and needs 5.
        const auto gap = kSpacings.find(id);
        EXPECT_EQ(d.iSpacing, gap == kSpacings.end() ? 0 : gap->second) << row;
        EXPECT_FALSE(d.strCaption.isEmpty()) << row;
        // No translator is installed here, so the text is still its key, and the common prefix can
        // be tested.
        EXPECT_TRUE(d.strToolTip.startsWith("tooltip Raw Adjust Window ")) << row;
        EXPECT_TRUE(d.strStyle.startsWith("stop:0 ")) << row;
        // The per mille sign has to stand alone as the unit, without a blank or any other
        // character.
        if (d.strUnit.contains(QChar(0x2030)))
            EXPECT_EQ(d.strUnit.size(), 1) << row;
    }
    const CRawModuleSpinBoxDescContainer spinBoxes;
    ASSERT_EQ(spinBoxes.Count(), 3);
    for (int row = 0; row < 3; ++row) {
        // Together with the slider rows these complete the identifiers: 0 and 4 to 57 there, 1 to
        // 3 here.
        EXPECT_EQ((int)spinBoxes[row].eValue, row + 1);
        EXPECT_EQ(spinBoxes[row].iMax, 255);
        EXPECT_EQ(spinBoxes[row].iDefault, 255);
        EXPECT_EQ(spinBoxes[row].uiGroup, 0u);
    }
}

TEST(RawModuleDesc, TextsKeepTheirExactForm)
{
    const CRawModuleSliderDescContainer s;
    // The blanks at the end of "hoch " and "rechts " are meant: the comparison is exact, and the
    // blank is part of the translation key.
    const struct {
        int row;
        QString caption, left, right, unit;
    } cases[] = {{0, "Temperatur", "kalt", "warm", "K"},
                 {1, "Qualität", "gering", "hoch ", ""},
                 {26, "Klarheit", "weich", "klar", "%"},
                 {46, "Randlicht", "dunkel", "hell", QString(QChar(0x2030))},
                 {48, "Drehung", "links", "rechts", "'"},
                 {53, "Verschiebung L-R", "links", "rechts ", QString(QChar(0x2030))}};
    for (const auto& c : cases) {
        EXPECT_EQ(s[c.row].strCaption, c.caption) << c.row;
        EXPECT_EQ(s[c.row].strLeft, c.left) << c.row;
        EXPECT_EQ(s[c.row].strRight, c.right) << c.row;
        EXPECT_EQ(s[c.row].strUnit, c.unit) << c.row;
    }
}

TEST(RawModuleDesc, TrailingBlanksAreTranslationKeysOfTheirOwn)
{
    QTemporaryDir dir;
    const QString qm = dir.path() + "/raw.qm";
    const QString ctx = "CRawModuleSliderDescContainer";
    // Each word is entered with and without the blank and gets a different translation, so
    // trimming a key anywhere would fetch the wrong one of the two.
    ASSERT_TRUE(fixtures::WriteTranslationFile(qm, "en_GB",
                                               {{ctx, "hoch ", "high end "},
                                                {ctx, "hoch", "high"},
                                                {ctx, "rechts ", "right end "},
                                                {ctx, "rechts", "right"},
                                                {ctx, "tooltip Raw Adjust Window Verzeichnung Drehung",
                                                 "Rotates the picture."}}));
    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    // The texts are fetched while the container is built. The translator is needed around this
    // line only, and the expectations hold after it has been removed.
    const CRawModuleSliderDescContainer s;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(s[1].strRight, "high end ");
    EXPECT_EQ(s[2].strRight, "high");
    EXPECT_EQ(s[53].strRight, "right end ");
    EXPECT_EQ(s[48].strRight, "right");
    EXPECT_EQ(s[48].strToolTip, "Rotates the picture.");
    // The file has no entry for this unit, so the source text comes through unchanged.
    EXPECT_EQ(s[48].strUnit, "'");
}

TEST(RawModuleDesc, DefaultFractions)
{
    const CRawModuleSliderDescContainer s;
    // Each is (default - min) / (max - min). Row 1 runs from 1 to 10 with default 3, giving 2 / 9
    // = 0.222222; row 25 has its default at the upper end, 50 / 50 = 1; row 35 runs from -100 to
    // 300 with default 100, giving 200 / 400 = 0.5. Row -1 reads a record without a range and must
    // give 0.
    const struct {
        int row;
        float rel;
    } cases[] = {{0, 0.348148f}, {1, 0.222222f}, {25, 1.0f}, {26, 0.25f}, {35, 0.5f}, {2, 0.0f}, {51, 0.5f}, {-1, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(s[c.row].GetDefaultRel(), c.rel, 1e-6f) << c.row;
    EXPECT_EQ(SRawModuleValueFloatDesc().GetDefaultRel(), 0.0f);
}

TEST(RawModuleDesc, PositionsOutsideTheRowsReadTheDefaultRecord)
{
    const CRawModuleSliderDescContainer s;
    // One before the first row, one past the last and one far outside. Reading them is allowed and
    // returns an empty record whose identifier -1 and group 0xFFFFFFFF match no real entry.
    for (int pos : {-1, 55, 1000}) {
        EXPECT_EQ((int)s[pos].eValue, -1) << pos;
        EXPECT_EQ(s[pos].uiGroup, 0xFFFFFFFFu) << pos;
        EXPECT_TRUE(s[pos].strCaption.isEmpty()) << pos;
        EXPECT_EQ(s[pos].iSpacing, 0) << pos;
    }
}

TEST(RawModuleDesc, DefaultSetHoldsEveryNeutralValueWithFitOn)
{
    const SRawModuleData d = RawModuleDefaultData();
    for (int id = 0; id < 58; ++id) {
        const ValueRow& v = kValues[id];
        // The casts keep this from being an integer division, which would turn 4700 / 13500 into
        // 0.
        const float neutral = (float)(v.def - v.min) / (float)(v.max - v.min);
        EXPECT_NEAR(d.GetValue(Id(id)), neutral, 1e-6f) << id;
    }
    // The flags are not part of the value table, so they are checked on their own.
    EXPECT_TRUE(d.GetValue(Flag::eDISTORTION_AUTOFIT));
    EXPECT_FALSE(d.GetValue(Flag::ePANORAMA_MODE));
    EXPECT_EQ(d.strName, "___EMPTY___");
    EXPECT_EQ(d.iVersionMajor, 1);
    EXPECT_EQ(d.iVersionMinor, 0);
}

// ---- camera profiles ---------------------------------------------------------------------------

class RawModuleProfiles : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so every test has its own scope. The profile
    // folder is expected below its Home().
    AddonFixture::HomeScope m_Home;
    const SRawModuleData m_Defaults = RawModuleDefaultData();

    // Callers append the file name directly, so the returned path has to end with a separator.
    QString dir() const { return CRawModuleProfile::GetDirName(); }
    // A valid profile file `file` named `name`, with an optional value.
    void writeProfile(const QString& file, const QString& name, const char* valueKey = nullptr,
                      const QVariant& value = {}, bool withParams = true)
    {
        QDir().mkpath(dir());
        // QSettings writes its file at the latest when it is destroyed at the end of this
        // function, so the profile is on disk before the caller opens a list.
        QSettings s(dir() + file, QSettings::IniFormat);
        s.setValue("Header/iVersionMajor", 1);
        s.setValue("Header/iVersionMinor", 0);
        s.setValue("Header/strName", name);
        // The digest is taken from the file name, not from the profile's name, so two files may
        // carry the same name and both be valid.
        s.setValue("Header/strHash", CRawModuleProfileList::HashFilename(file));
        if (withParams)
            s.setValue("Param/eEXPOSE_GAMMA", 0.6);
        if (valueKey)
            s.setValue(QString("Param/") + valueKey, value);
    }
    // Returns an empty array if the file can't be opened, so a missing file fails a comparison
    // with real content instead of ending the test.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(RawModuleProfiles, DigestIsTheSaltedMd5OfTheFileName)
{
    // Pins the digest to a fixed result. Stored profiles carry it in their header, so a change of
    // the salt or of the way it is mixed in would make existing files invalid.
    EXPECT_EQ(CRawModuleProfileList::HashFilename("Quorbel TestCam.prf"), "bab999d3c4bbe6b9a27d5908b64efd7b");
    EXPECT_EQ(QString(CRawModuleProfileList::pcFILENAME_SALT).size(), 8);
}

TEST_F(RawModuleProfiles, FirstOpeningWritesTheSeriesProfile)
{
    CRawModuleProfileList list;
    // The folder holds no profile yet, so Init has to create the one it was asked for, write it
    // with the defaults and list it as the series profile.
    list.Init("X", m_Defaults);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.SeriesProfile(), 0);
    ASSERT_TRUE(QFile::exists(dir() + "X.prf"));
    const QSettings s(dir() + "X.prf", QSettings::IniFormat);
    EXPECT_EQ(s.value("Header/iVersionMajor").toInt(), 1);
    EXPECT_EQ(s.value("Header/iVersionMinor").toInt(), 0);
    EXPECT_EQ(s.value("Header/strName").toString(), "X");
    EXPECT_EQ(s.value("Header/strHash").toString(), CRawModuleProfileList::HashFilename("X.prf"));
    // Compared as text, because this is the form the flags have in the file.
    EXPECT_EQ(s.value("Param/eDISTORTION_AUTOFIT").toString(), "true");
    EXPECT_EQ(s.value("Param/ePANORAMA_MODE").toString(), "false");
    EXPECT_NEAR(s.value("Param/eWHITEBALANCE_TEMPERATURE").toFloat(), 0.348148f, 1e-6f);
    EXPECT_FALSE(QFile::exists(dir() + "X.prf.tmp"));

    // Opening again finds it and writes nothing.
    const QByteArray before = read(dir() + "X.prf");
    CRawModuleProfileList again;
    again.Init("X", m_Defaults);
    ASSERT_EQ(again.Count(), 1);
    EXPECT_TRUE(again.At(0).Data.IsEqual(m_Defaults));
    // Compares the bytes of the file, so even a change in order or number format would be noticed.
    EXPECT_EQ(read(dir() + "X.prf"), before);
}

TEST_F(RawModuleProfiles, RenamedFileIsSkippedAndTheProfileRecreated)
{
    CRawModuleProfileList list;
    list.Init("X", m_Defaults);
    CRawModuleProfile p = list.At(0);
    SRawModuleData changed = p.Data;
    // Moves clarity away from its default, so the recreated profile can be told from the saved
    // one.
    changed.SetValue(Id::eDETAIL_CLARITY, 0.9f);
    ASSERT_TRUE(list.SaveProfile(p, changed));
    // The content stays as it was, with the digest of "X.prf", which no longer fits the new file
    // name.
    ASSERT_TRUE(QFile::rename(dir() + "X.prf", dir() + "Y.prf"));
    CRawModuleProfileList again;
    again.Init("X", m_Defaults);
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.At(0).strFileName, "X.prf");
    EXPECT_TRUE(again.At(0).Data.IsEqual(m_Defaults));
    EXPECT_TRUE(QFile::exists(dir() + "Y.prf"));
    // A file of another name that isn't valid is only skipped. Moving aside is for a file that
    // stands where the series' own profile has to be written.
    EXPECT_FALSE(QFile::exists(dir() + "Y.prf.bak"));
}

TEST_F(RawModuleProfiles, FilesAreReadWithDefaultsAndClamps)
{
    // Covers a missing key, which takes the default, numbers outside 0 to 1, which are clamped, a
    // number stored as text, and "nan", which must fall back to the default 0.5 instead of
    // spreading through the calculations.
    const struct {
        const char* name;
        const char* key;
        QVariant value;
        bool withParams;
        Id id;
        float expected;
    } cases[] = {{"NoParams", nullptr, {}, false, Id::eEXPOSE_GAMMA, 0.5f},
                 {"Params", nullptr, {}, true, Id::eEXPOSE_GAMMA, 0.6f},
                 {"Above", "eDISTORTION_LENS", QVariant(1.5f), true, Id::eDISTORTION_LENS, 1.0f},
                 {"Below", "eDISTORTION_LENS", QVariant(-0.5), true, Id::eDISTORTION_LENS, 0.0f},
                 {"Text", "eDISTORTION_LENS", QVariant("0.75"), true, Id::eDISTORTION_LENS, 0.75f},
                 {"NotANumber", "eDISTORTION_LENS", QVariant("nan"), true, Id::eDISTORTION_LENS, 0.5f}};
    for (const auto& c : cases) {
        const QString file = QString(c.name) + ".prf";
        writeProfile(file, c.name, c.key, c.value, c.withParams);
        CRawModuleProfileList list;
        list.Init("X", m_Defaults);
        const int i = list.FindProfile(c.name);
        ASSERT_GE(i, 0) << c.name;
        EXPECT_NEAR(list.At(i).Data.GetValue(c.id), c.expected, 1e-6f) << c.name;
        // None of these files holds the flag, so it must come from the defaults.
        EXPECT_TRUE(list.At(i).Data.GetValue(Flag::eDISTORTION_AUTOFIT)) << c.name;
        // Leaves only the X.prf that the first round created, so the rounds don't see each other's
        // files.
        QFile::remove(dir() + file);
    }
}

TEST_F(RawModuleProfiles, DuplicateNamesSelectTheFirstListed)
{
    writeProfile("A.prf", "Dup", "eDETAIL_CLARITY", 0.1);
    writeProfile("B.prf", "Dup", "eDETAIL_CLARITY", 0.9);
    CRawModuleProfileList list;
    list.Init("X", m_Defaults);
    // The two files written above and the X profile that Init adds.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.SortedNames(), QStringList({"Dup", "Dup", "X"}));
    const int first = list.FindProfile("Dup");
    // Finds the lowest matching position by itself, so the test doesn't depend on the order in
    // which the files are listed.
    for (int i = 0; i < list.Count(); ++i)
        if (list.At(i).Data.strName == "Dup") {
            EXPECT_EQ(first, i);
            break;
        }
}

TEST_F(RawModuleProfiles, InvalidOwnFileIsMovedAsideBeforeItIsReplaced)
{
    // A digest that doesn't fit, a header without version and digest, and content that is no INI
    // file. The length 14 takes in the zero that ends the literal, so the last file holds a zero
    // byte as well.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {{"WrongDigest", "[Header]\niVersionMajor=1\nstrName=X\nstrHash=0123\n"},
                 {"NoVersion", "[Header]\nstrName=X\n"},
                 {"NotIni", QByteArray("\x01\x02garbage\n[[[", 14)}};
    for (const auto& c : cases) {
        QDir().mkpath(dir());
        QFile f(dir() + "X.prf");
        // Truncating replaces the valid X.prf that the previous round left behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        testing::internal::CaptureStdout();
        CRawModuleProfileList list;
        list.Init("X", m_Defaults);
        const std::string log = testing::internal::GetCapturedStdout();
        // Nothing removes the backup between the rounds, so from the second one on an older
        // X.prf.bak is in the way and has to be replaced by the new content.
        EXPECT_EQ(read(dir() + "X.prf.bak"), c.content) << c.name;
        EXPECT_NE(log.find("Profile isn't valid: X.prf"), std::string::npos) << c.name;
        EXPECT_NE(log.find("X.prf.bak"), std::string::npos) << c.name;
        ASSERT_EQ(list.Count(), 1) << c.name;
        EXPECT_TRUE(list.At(0).Data.IsEqual(m_Defaults));
        const QSettings s(dir() + "X.prf", QSettings::IniFormat);
        EXPECT_EQ(s.value("Header/strHash").toString(), CRawModuleProfileList::HashFilename("X.prf")) << c.name;
    }
}

TEST_F(RawModuleProfiles, UnusableNamesCreateNothing)
{
    // Empty, blank, and names that would lead out of the folder or into another one. None may
    // become a file name; the list stays empty, with -1 as the series profile, and the reason goes
    // to the log.
    for (const char* name : {"", "  ", "../evil", "a/b", ".."}) {
        testing::internal::CaptureStdout();
        CRawModuleProfileList list;
        list.Init(name, m_Defaults);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(list.Count(), 0) << name;
        EXPECT_EQ(list.SeriesProfile(), -1) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
    // "../evil" would end up one level above the profile folder, so that place is checked as well
    // as the folder itself.
    EXPECT_FALSE(QFile::exists(m_Home.Home() + "/Quorbel Series/evil.prf"));
    EXPECT_TRUE(QDir(dir()).entryList(QDir::Files).isEmpty());
}

TEST_F(RawModuleProfiles, SaveWritesTheWorkingSetAndUpdatesTheList)
{
    CRawModuleProfileList list;
    list.Init("X", m_Defaults);
    CRawModuleProfile current = list.At(0);
    SRawModuleData working = current.Data;
    working.SetValue(Id::eDISTORTION_ROTATE, 0.2f);
    working.SetValue(Flag::ePANORAMA_MODE, true);
    // The profile passed in is a copy, so the list has to find and update its own entry; the next
    // line checks that, and the second list checks the file.
    ASSERT_TRUE(list.SaveProfile(current, working));
    EXPECT_TRUE(list.At(0).Data.IsEqual(working));
    CRawModuleProfileList again;
    again.Init("X", m_Defaults);
    ASSERT_EQ(again.Count(), 1);
    EXPECT_TRUE(again.At(0).Data.IsEqual(working));

    // A profile without a name is refused.
    CRawModuleProfile unset;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(list.SaveProfile(unset, working));
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
}

TEST_F(RawModuleProfiles, FailedWriteIsLoggedAndReported)
{
    // A plain file where the profile folder should be.
    QDir().mkpath(m_Home.Home() + "/Quorbel Series");
    // With a plain file of this name the folder can't be created, which makes the write fail
    // without any change of permissions.
    QFile blocker(m_Home.Home() + "/Quorbel Series/Camera Profiles");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CRawModuleProfile p;
    // Set so that the failure comes from the writing and not from a missing file name.
    p.strFileName = "X.prf";
    p.Data = m_Defaults;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(p.Store());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("could not be written"), std::string::npos) << log;
}

}  // namespace

// ---- the block in the series' adjustment chain ---------------------------------------------------

namespace chain {

// Fills the picture with a fixed pattern in which neighbouring samples are far apart: 0, 40503 and
// 15470 for the first three. A shifted or turned picture therefore can't pass for the source, and
// every run gets the same data.
std::vector<uint16_t> picture(int w, int h)
{
    std::vector<uint16_t> p((size_t)w * h * 3);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = (uint16_t)((i * 2654435761u) >> 16);
    return p;
}

}  // namespace chain

TEST(RawModuleChain, DefaultSetLeavesThePictureAndGeometryTurnsIt)
{
    const int w = 64, h = 48;
    const std::vector<uint16_t> source = chain::picture(w, h);
    CExposureSeries series;
    // 0.5 is the neutral value of both identifiers, so the first case is the plain default set. A
    // lens value only 0.00005 away still counts as neutral and must leave the picture alone.
    const struct {
        const char* name;
        Id id;
        float value;
        bool changes;
    } cases[] = {{"Defaults", Id::eDISTORTION_ROTATE, 0.5f, false},
                 {"Rotated", Id::eDISTORTION_ROTATE, 0.2f, true},
                 {"LensBelowTolerance", Id::eDISTORTION_LENS, 0.50005f, false},
                 {"Lens", Id::eDISTORTION_LENS, 0.7f, true}};
    for (const auto& c : cases) {
        SRawModuleData d = RawModuleDefaultData();
        d.SetValue(c.id, c.value);
        // Starts as zeros, so an unchanged picture proves that the samples were copied over and
        // not that nothing was written.
        std::vector<uint16_t> out(source.size());
        // Only keeps the output of the calculation out of the test log; the captured text is
        // dropped.
        testing::internal::CaptureStdout();
        // The cast only satisfies the parameter type. The source serves all cases and is compared
        // with the result, so its samples have to stay as they are.
        series.CalcRAWAdjustOnBuffer(d.ToBlock(), w, h, const_cast<uint16_t*>(source.data()), out.data(), -1, 0.0f,
                                     1.0f, 1.0f);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(out != source, c.changes) << c.name;
    }
}
