// A preset file's header without a preset: a header written and read back is
// the same header, a file written before the header had its own table reads
// into the header it describes and is written again byte for byte, and
// version numbers beyond the int range keep their value.
#include <gtest/gtest.h>

#include <QSettings>

#include "StateFiles.h"
#include "presetheader.h"

namespace {

void WriteHeader(QSettings& s, const SPresetHeader& h) { KeyTable::Write(s, kPresetHeaderKeys, h); }
void ReadHeader(const QSettings& s, SPresetHeader& h) { KeyTable::Read(s, kPresetHeaderKeys, h); }

// A user preset's header as the program wrote it before.
const QByteArray kEarlierFile = "[General]\n"
                                "Category=user\n"
                                "DisplayName=\"Sonnenuntergang, Meer\"\n"
                                "SearchTag=Landschaft\n"
                                "TimeStamp=1700000000\n"
                                "VersionBuild=2511\n"
                                "VersionFamily=0\n"
                                "VersionMajor=4\n"
                                "VersionMinor=41\n";

SPresetHeader EarlierHeader()
{
    SPresetHeader h;
    h.uTimeStamp = 1700000000u;
    h.sDisplayName = "Sonnenuntergang, Meer";
    h.sCategory = "user";
    h.sSearchTag = "Landschaft";
    return h;
}

class PresetHeaderTest : public ::testing::Test, public fixtures::StateFiles {};

}  // namespace

TEST_F(PresetHeaderTest, RoundTripGivesTheSameHeader)
{
    SPresetHeader h;
    h.uTimeStamp = 4000000000u;
    h.sDisplayName = "Ä/b";
    h.sCategory = "natural";
    h.sSearchTag = "Architektur";
    h.iVersionMajor = 922337203685477580;
    h.iVersionMinor = -3;
    h.iVersionBuild = 7;
    h.iVersionFamily = 2;
    EXPECT_EQ(SaveAndReopen(h, SPresetHeader(), WriteHeader, ReadHeader), h);
}

TEST_F(PresetHeaderTest, EarlierFileReadsAsItsHeaderAndIsWrittenTheSame)
{
    const QString earlier = WithText("old.ini", kEarlierFile);
    EXPECT_EQ(ReadBack(earlier, SPresetHeader(), ReadHeader), EarlierHeader());
    Written("new.ini", [](QSettings& s) { WriteHeader(s, EarlierHeader()); });
    EXPECT_EQ(Bytes("new.ini"), kEarlierFile);
}

TEST_F(PresetHeaderTest, UnreadableValuesKeepTheStartingHeader)
{
    const QString path = WithText("bad.ini", "[General]\nTimeStamp=-1\nVersionMajor=99999999999999999999\n"
                                             "VersionMinor=4.5\nVersionFamily=eins\n");
    EXPECT_EQ(ReadBack(path, EarlierHeader(), ReadHeader), EarlierHeader());
}
