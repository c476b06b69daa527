// The usage counters: the counter table, the kinds, the statistics file and
// counting from two threads at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <thread>

#include "IniFiles.h"
#include "hdrstatistic.h"

namespace {

class StatisticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        m_folder = m_home.path() + "/HDR Quorbel 4 Pro/";
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    void TearDown() override { qputenv("HOME", m_savedHome); }

    QString File() const { return m_folder + "statistic.ini"; }
    QVariant FileValue(const QString& key) const { return fixtures::iniValue(File(), key); }
    QStringList FileKeys() const { return fixtures::iniKeys(File()); }
    void WriteFile(const QList<QPair<QString, QVariant>>& values) const
    {
        ASSERT_TRUE(fixtures::iniSetValues(File(), values));
    }

    QTemporaryDir m_home;
    QByteArray m_savedHome;
    QString m_folder;
};

}  // namespace

TEST(StatisticCounterTable, SeventyFiveDistinctCountersOfWhichThreeKeepTheMaximum)
{
    QSet<QString> keys;
    QStringList maxima;
    SStatisticCounters values;
    int i = 1;
    for (const SStatisticCounter& c : kStatisticCounters) {
        keys.insert(QLatin1String(c.key));
        if (c.kind == EStatisticKind::eMaximum) maxima << QLatin1String(c.key);
        values.*(c.member) = i++;
        EXPECT_EQ(FindStatisticCounter(QLatin1String(c.key)), &c);
    }
    EXPECT_EQ(keys.size(), 75);
    EXPECT_EQ(maxima, QStringList({"m_iLargestImageLoaded", "m_iSeriesHighestImageAmount", "m_iHighestPPCalcTime"}));
    // Every entry has a member of its own: the values written read back.
    i = 1;
    for (const SStatisticCounter& c : kStatisticCounters) EXPECT_EQ(values.*(c.member), i++) << c.key;
    EXPECT_STREQ(kStatisticCounters.front().key, "m_iProgramStarted");
    EXPECT_STREQ(kStatisticCounters[1].key, "m_iKVBImports");
    EXPECT_STREQ(kStatisticCounters.back().key, "m_iOriginalImageCropOpened");
    EXPECT_EQ(FindStatisticCounter("M_IPROGRAMSTARTED"), nullptr);
    EXPECT_EQ(FindStatisticCounter("m_iSequencePlayerOpened"), nullptr);
}

TEST_F(StatisticTest, FirstConstructionWritesTheHeaderAndEveryCounterAtZero)
{
    ASSERT_FALSE(QFile::exists(File()));
    HDRStatistic statistic(m_folder);
    EXPECT_EQ(statistic.IniFilePath(), File());
    ASSERT_TRUE(QFile::exists(File()));
    EXPECT_EQ(FileKeys().size(), 81);
    EXPECT_EQ(FileValue("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(FileValue("VERSION_FAMILY").toString(), "HDR quorbel");
    EXPECT_EQ(FileValue("VERSION").toInt(), 300);
    EXPECT_EQ(FileValue("VERSION_MAJOR").toInt(), 4);
    EXPECT_EQ(FileValue("VERSION_MINOR").toInt(), 41);
    EXPECT_EQ(FileValue("VERSION_BUILD").toInt(), 2511);
    for (const SStatisticCounter& c : kStatisticCounters) {
        EXPECT_EQ(FileValue(c.key).toString(), "0") << c.key;
        EXPECT_EQ(statistic.Value(c.key), 0);
    }
    // Nothing but the file is left in the folder (no temporary or lock file).
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList({"statistic.ini"}));
}

TEST_F(StatisticTest, HandleValueFoldsByKindAndAlwaysRewritesTheFile)
{
    struct Case {
        const char* key;
        int start;  // the counter before the call (of m_iProgramStarted for a key that names none)
        int value;
        int expected;
    };
    const Case cases[] = {
        {"m_iLargestImageLoaded", 24000000, 12000000, 24000000},
        {"m_iLargestImageLoaded", 24000000, 30000000, 30000000},
        {"m_iLargestImageLoaded", 0, -5, 0},
        {"m_iHighestPPCalcTime", 30, 10, 30},
        {"m_iSeriesHighestImageAmount", 3, 7, 7},
        {"m_iUndoSaved", 5, -1, 4},
        {"m_iUndoSaved", 5, 0, 5},
        {"m_iWindowsResetted", 1, -1, 0},
        {"m_iSequencePlayerOpened", 5, 1, 5},
        {"M_IPROGRAMSTARTED", 5, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        QFile::remove(File());
        const QString counterKey = FindStatisticCounter(c.key) ? c.key : "m_iProgramStarted";
        WriteFile({{counterKey, c.start}});
        HDRStatistic statistic(m_folder);
        ASSERT_EQ(statistic.Value(counterKey), c.start);
        // The call rewrites the file even when nothing changes: a removed file
        // comes back whole.
        ASSERT_TRUE(QFile::remove(File()));
        statistic.HandleValue(c.key, c.value);
        EXPECT_EQ(statistic.Value(counterKey), c.expected);
        ASSERT_TRUE(QFile::exists(File()));
        EXPECT_EQ(FileKeys().size(), 81);
        EXPECT_EQ(FileValue(counterKey).toInt(), c.expected);
    }
}

TEST_F(StatisticTest, ReadingTakesCountersIgnoresTheHeaderAndKeepsForeignKeys)
{
    WriteFile({{"m_iProgramStarted", "abc"},
               {"m_iUndoLoaded", 12},
               {"m_iVrmlCreated", 4},
               {"VERSION", 17},
               {"Title", "edited"},
               {"support_note", "kept"},
               {"notes/who", "support desk"}});
    HDRStatistic statistic(m_folder);
    EXPECT_EQ(statistic.Value("m_iProgramStarted"), 0);
    EXPECT_EQ(statistic.Value("m_iUndoLoaded"), 12);
    EXPECT_EQ(statistic.Value("m_iVrmlCreated"), 4);
    EXPECT_EQ(statistic.Value("m_iKVBImports"), 0);
    // The construction wrote at once.
    EXPECT_EQ(FileValue("m_iProgramStarted").toString(), "0");
    EXPECT_EQ(FileValue("VERSION").toInt(), 300);
    EXPECT_EQ(FileValue("Title").toString(), "This values are generated for support and debug purposes.");
    statistic.HandleValue("m_iProgramStarted", 1);
    EXPECT_EQ(FileValue("support_note").toString(), "kept");
    EXPECT_EQ(FileValue("notes/who").toString(), "support desk");
    EXPECT_EQ(FileKeys().size(), 83);
    EXPECT_EQ(FileValue("m_iProgramStarted").toInt(), 1);

    // A second start reads what the first left.
    HDRStatistic second(m_folder);
    EXPECT_EQ(second.Counters().m_iProgramStarted, 1);
    EXPECT_EQ(second.Counters().m_iUndoLoaded, 12);
}

TEST_F(StatisticTest, UnwritableFolderCountsInMemoryAndTheNextCallWritesAgain)
{
    // A folder below a plain file can be neither created nor written, also
    // for the superuser.
    const QString blocker = m_home.path() + "/blocker";
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString folder = blocker + "/HDR Quorbel 4 Pro/";
    HDRStatistic statistic(folder);
    statistic.HandleValue("m_iProgramStarted", 1);
    statistic.HandleValue("m_iLargestImageLoaded", 500);
    statistic.HandleValue("m_iProgramStarted", 1);
    EXPECT_EQ(statistic.Value("m_iProgramStarted"), 2);
    EXPECT_EQ(statistic.Value("m_iLargestImageLoaded"), 500);
    EXPECT_FALSE(QFile::exists(folder + "statistic.ini"));

    // Once the folder can be written, the next call writes every counter.
    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir().mkpath(folder));
    statistic.HandleValue("m_iUndoSaved", 1);
    const QString file = folder + "statistic.ini";
    EXPECT_EQ(fixtures::iniValue(file, "m_iProgramStarted").toInt(), 2);
    EXPECT_EQ(fixtures::iniValue(file, "m_iLargestImageLoaded").toInt(), 500);
    EXPECT_EQ(fixtures::iniValue(file, "m_iUndoSaved").toInt(), 1);
}

TEST_F(StatisticTest, TwoThreadsCountExactlyAndLeaveAValidFile)
{
    HDRStatistic statistic(m_folder);
    // Each thread makes 10000 calls, every other one a sum and a maximum.
    constexpr int kCalls = 10000;
    auto worker = [&statistic](int offset) {
        for (int i = 0; i < kCalls; ++i) {
            if (i % 2 == 0)
                statistic.HandleValue("m_iProgramStarted", 1);
            else
                statistic.HandleValue("m_iHighestPPCalcTime", offset + i);
        }
    };
    std::thread a(worker, 0), b(worker, 100000);
    // The GUI thread reads meanwhile.
    for (int i = 0; i < 100; ++i) (void)statistic.Counters();
    a.join();
    b.join();
    EXPECT_EQ(statistic.Value("m_iProgramStarted"), kCalls);
    EXPECT_EQ(statistic.Value("m_iHighestPPCalcTime"), 100000 + kCalls - 1);
    EXPECT_EQ(FileKeys().size(), 81);
    EXPECT_EQ(FileValue("m_iProgramStarted").toInt(), kCalls);
    EXPECT_EQ(FileValue("m_iHighestPPCalcTime").toInt(), 100000 + kCalls - 1);
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList({"statistic.ini"}));
}

// The file is read once, at the start: foreign lines above the limit are
// dropped with a log line, and a count writes the counters and the kept lines
// without reading the file again. So a file grown to 50 MB costs a count what
// a small one costs: the same writing and no reading.
TEST_F(StatisticTest, LargeFileCostsACountNoMoreThanASmallOne)
{
    const struct {
        const char* what;
        qint64 foreignBytes;
        bool dropped;
    } cases[] = {{"small file", 1000, false}, {"50 MB file", qint64(50) << 20, true}};
    qint64 countWrote[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].what);
        QByteArray text = "[General]\nm_iUndoSaved=7\nsupport_note=kept\n\n[support]\n";
        const QByteArray line = "entry=" + QByteArray(90, 'x') + "\n";
        text.reserve(int(cases[i].foreignBytes) + 100);
        while (text.size() < cases[i].foreignBytes) text += line;
        {
            QFile f(File());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(text), text.size());
        }
        testing::internal::CaptureStdout();
        HDRStatistic statistic(m_folder);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(statistic.Value("m_iUndoSaved"), 7);
        EXPECT_EQ(log.find("statistic.ini: ") != std::string::npos &&
                      log.find(" bytes of foreign content above 65536 bytes dropped") != std::string::npos,
                  cases[i].dropped)
            << log;
        // What lands in the file after the start is not read by a count.
        {
            QFile f(File());
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("\n[later]\nadded=1\n");
        }
        statistic.HandleValue("m_iUndoSaved", 1);
        countWrote[i] = QFileInfo(File()).size();
        EXPECT_EQ(FileValue("m_iUndoSaved").toInt(), 8);
        EXPECT_EQ(FileValue("support_note").toString(), "kept");
        EXPECT_FALSE(FileValue("later/added").isValid());
        EXPECT_LE(countWrote[i], 4096 + HDRStatistic::kMaxForeignBytes);
    }
    // The large file's count writes at most the kept limit more than the small one.
    EXPECT_LE(countWrote[1], countWrote[0] + HDRStatistic::kMaxForeignBytes);
}
