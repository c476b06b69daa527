// The exposure series' project keys: a struct written and read back is the
// same struct, the file is the one earlier versions wrote, and missing or
// unreadable values read as the defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "seriesprojectkeys.h"

using namespace SeriesProjectKeys;

namespace {

// The six numbers all differ, so two swapped keys would be noticed. The fractions here and in
// kExposure are exact in binary, which lets the structs be compared with ==.
const SSeries kSeries{3u, 640u, 480u, 160u, 120u, 0.25f};
const SExposure kExposure{"b.tif", "/bilder/ä b.tif", true, true, false, true, true, 1.5f, 0.75f, 0.125f};

// The calls with which earlier versions wrote kSeries and kExposure (index 2).
void WriteAsEarlierVersions(QSettings& s)
{
    // The variant types are spelled out because the text in an ini file can depend on them, and
    // the test compares bytes.
    s.setValue("ExposureSeries/Size", QVariant::fromValue<unsigned>(3u));
    s.setValue("ExposureSeries/Width", QVariant::fromValue<unsigned>(640u));
    s.setValue("ExposureSeries/Height", QVariant::fromValue<unsigned>(480u));
    s.setValue("ExposureSeries/WidthPrev", QVariant::fromValue<unsigned>(160u));
    s.setValue("ExposureSeries/HeightPrev", QVariant::fromValue<unsigned>(120u));
    s.setValue("ExposureSeries/ScalingFactor", QVariant::fromValue<float>(0.25f));
    // The index is padded to four digits, so 2 gives Exposure0002.
    const QString g = "Exposure0002/";
    s.setValue(g + "FileName", QString("b.tif"));
    s.setValue(g + "FilePath", QString("/bilder/ä b.tif"));
    s.setValue(g + "Active", true);
    s.setValue(g + "Master", true);
    s.setValue(g + "Dark", false);
    s.setValue(g + "Flat", true);
    s.setValue(g + "Synthetic", true);
    s.setValue(g + "GlobalWeight", QVariant::fromValue<float>(1.5f));
    s.setValue(g + "ExposureValue", QVariant::fromValue<float>(0.75f));
    s.setValue(g + "AvgLuminance", QVariant::fromValue<float>(0.125f));
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SeriesProjectKeys, WrittenAsEarlierVersionsAndReadBack)
{
    QTemporaryDir dir;
    {
        // Each writer has its own scope, so both files are complete on disk before their bytes are
        // read.
        QSettings s(dir.filePath("new.ini"), QSettings::IniFormat);
        WriteSeries(s, kSeries);
        WriteExposure(s, 2, kExposure);
    }
    {
        QSettings s(dir.filePath("old.ini"), QSettings::IniFormat);
        WriteAsEarlierVersions(s);
    }
    EXPECT_EQ(Bytes(dir.filePath("new.ini")), Bytes(dir.filePath("old.ini")));
    // Reads the file made by the plain setValue calls, not the one from WriteSeries and
    // WriteExposure, so reading is checked independently of the new writer.
    QSettings s(dir.filePath("old.ini"), QSettings::IniFormat);
    EXPECT_EQ(ReadSeries(s), kSeries);
    EXPECT_EQ(ReadExposure(s, 2), kExposure);
    // No group was written for index 1, so every field has to come from the default.
    EXPECT_EQ(ReadExposure(s, 1), SExposure());
}

TEST(SeriesProjectKeys, UnreadableValuesReadAsTheDefaults)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("bad.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The values fail in different ways: -2 does not fit an unsigned, "breit" is no number, and
    // nan parses as a float but is not accepted.
    f.write("[ExposureSeries]\nSize=-2\nWidth=breit\nScalingFactor=nan\n"
            "[Exposure0000]\nActive=vielleicht\nExposureValue=5.5\nGlobalWeight=inf\n"
            "[Exposure0001]\nExposureValue=nan\n");
    // Closing flushes the buffered text, which QSettings would otherwise not find in the file.
    f.close();
    QSettings s(dir.filePath("bad.ini"), QSettings::IniFormat);
    EXPECT_EQ(ReadSeries(s), SSeries());
    const SExposure first = ReadExposure(s, 0);
    EXPECT_FALSE(first.bActive);
    // 5.5 is readable and is brought down to 1, whereas the nan of the second exposure gives 0.5.
    EXPECT_EQ(first.fExposureValue, 1.0f);
    EXPECT_EQ(first.fGlobalWeight, 0.0f);
    EXPECT_EQ(ReadExposure(s, 1).fExposureValue, 0.5f);
}

TEST(SeriesProjectFiles, DataFilesKeepTheirNames)
{
    // The expected path is converted as well, because the separator differs between platforms.
    EXPECT_EQ(ColourFile("/projekt/data", 3), QDir::toNativeSeparators("/projekt/data/CMap0003.dat"));
    EXPECT_EQ(WeightFile("/projekt/data", 12), QDir::toNativeSeparators("/projekt/data/MWMap0012.dat"));
}
