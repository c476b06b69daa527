// The shared key table: a struct written and read back is the same struct,
// each type keeps its form in the file, and values a file cannot mean keep
// the field.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

#include "keytable.h"

namespace {

// The struct has one field for each value type in kKeys. The defaulted comparison covers every
// field, so a read that changes a neighbouring field fails the test as surely as a wrong value
// does.
struct SState {
    bool bFlag = false;
    int iRow = 0;
    unsigned uCount = 0;
    float fFraction = 0.0f;
    double dScale = 100.0;
    QString sName;
    bool operator==(const SState&) const = default;
};

// The two trailing numbers are a key's limits, and the types treat them differently. An int
// outside them leaves the field alone (Row=6 against 0 to 5 keeps 2), while a float or double is
// moved to the nearer limit (Fraction=1.5 becomes 1.0, Scale=5 becomes 10.0).
constexpr KeyTable::TKey<SState> kKeys[] = {
    {"Group/Flag", KeyTable::eBool, HDRQ_KEY_FIELD(SState, bFlag)},
    {"Group/Row", KeyTable::eInt, HDRQ_KEY_FIELD(SState, iRow), 0, 5},
    {"Group/Count", KeyTable::eUInt, HDRQ_KEY_FIELD(SState, uCount)},
    {"Group/Fraction", KeyTable::eFloat, HDRQ_KEY_FIELD(SState, fFraction), 0.0, 1.0},
    {"Scale", KeyTable::eDouble, HDRQ_KEY_FIELD(SState, dScale), 10.0, 400.0},
    {"Group/Name", KeyTable::eString, HDRQ_KEY_FIELD(SState, sName)},
};

class KeyTableTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& text)
    {
        const QString path = m_dir.filePath("k.ini");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // QFile buffers this write; its destructor flushes and closes the file on return, so the
        // text is complete before a caller opens the path.
        f.write(text);
        return path;
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(KeyTableTest, RoundTripGivesTheSameStruct)
{
    // Each value differs from the field's default, so a key that is not read back shows up in the
    // comparison.
    const SState written{true, 4, 7u, 0.1f, 123.25, "Ä b"};
    const QString path = m_dir.filePath("k.ini");
    {
        // The inner scope ends the writer's life first: the QSettings destructor writes pending
        // changes to the file that is read next.
        QSettings s(path, QSettings::IniFormat);
        KeyTable::Write(s, kKeys, written);
    }
    QSettings s(path, QSettings::IniFormat);
    SState read;
    KeyTable::Read(s, kKeys, read);
    EXPECT_EQ(read, written);
}

TEST_F(KeyTableTest, EachTypeKeepsItsFormInTheFile)
{
    const QString path = m_dir.filePath("k.ini");
    {
        QSettings s(path, QSettings::IniFormat);
        KeyTable::Write(s, kKeys, SState{true, 3, 2u, 0.25f, 12.5, "x"});
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("Flag=true\n"));
    // The line end belongs to the pattern: without it, Row=30 would match as well.
    EXPECT_TRUE(text.contains("Row=3\n"));
    EXPECT_TRUE(text.contains("Count=2\n"));
    EXPECT_TRUE(text.contains("Fraction=0.25\n"));
    EXPECT_TRUE(text.contains("Scale=12.5\n"));
    EXPECT_TRUE(text.contains("Name=x\n"));
}

struct SBadCase {
    const char* name;
    const char* text;
    SState expected;
};

class KeyTableBadValues : public KeyTableTest, public ::testing::WithParamInterface<SBadCase> {};

TEST_P(KeyTableBadValues, KeepOrLimitTheField)
{
    const SBadCase& c = GetParam();
    QSettings s(Write(QByteArray("[Group]\n") + c.text), QSettings::IniFormat);
    // No start value equals an SState default. A rejected text must leave Scale at 50.0, so
    // falling back to the default 100.0 would be noticed.
    SState state{true, 2, 3u, 0.5f, 50.0, "alt"};
    KeyTable::Read(s, kKeys, state);
    EXPECT_EQ(state, c.expected);
}

// The name becomes part of the test name, so it must be unique here and use only letters and
// digits. Scale has no group in its key, which is why its cases open the [General] section
// themselves.
INSTANTIATE_TEST_SUITE_P(
    Values, KeyTableBadValues,
    ::testing::Values(SBadCase{"Missing", "", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"BoolText", "Flag=vielleicht\n", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"BoolZero", "Flag=0\n", {false, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"IntOutside", "Row=6\n", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"IntNegative", "Row=-1\n", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"IntText", "Row=zwei\n", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"UIntNegative", "Count=-3\n", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"FloatNaN", "Fraction=nan\n", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"FloatLimited", "Fraction=1.5\n", {true, 2, 3u, 1.0f, 50.0, "alt"}},
                      SBadCase{"DoubleInf", "[General]\nScale=inf\n", {true, 2, 3u, 0.5f, 50.0, "alt"}},
                      SBadCase{"DoubleLimited", "[General]\nScale=5\n", {true, 2, 3u, 0.5f, 10.0, "alt"}}),
    [](const ::testing::TestParamInfo<SBadCase>& i) { return std::string(i.param.name); });
