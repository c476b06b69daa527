// The preview bar, the run's fraction per slot and the count line with the
// remaining time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVector>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "batchprogress.h"

using namespace BatchProgress;

namespace {

// Checks the numbers and the text that report how far a run has come. The preview takes up the
// last fifth of the bar: with 3 slots, 80 plus 20 times 1/3 truncates to 86, then come 93 and 100,
// and a count of 0 gives the full 100. CountLine is tested first with its German source text and
// then through the translation files, which RunProgram compiles with lrelease before they are
// loaded. The time it prints agrees with RemainingMilliseconds.
TEST(PreviewProgress, LastTwentyPercentOverAllSlots)
{
    struct {
        int count;
        QVector<int> values;
    } const cases[] = {{3, {86, 93, 100}}, {4, {85, 90, 95, 100}}, {1, {100}}, {5, {84, 88, 92, 96, 100}}};
    for (const auto& c : cases) {
        QVector<int> values;
        for (int i = 0; i < c.count; ++i)
            values << PreviewProgressValue(100, i, c.count);
        EXPECT_EQ(values, c.values) << c.count;
    }
    EXPECT_EQ(PreviewProgressValue(100, 0, 0), 100);
}

// Slots are worked from the highest index down, so index 2 of 3 reports one third and index 0
// reports completion.
TEST(ProcessProgress, SlotsFromLastToFirst)
{
    EXPECT_FLOAT_EQ(ProcessProgress(2, 3), 1.0f - 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(ProcessProgress(1, 3), 1.0f - 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(ProcessProgress(0, 3), 1.0f);
}

struct SCountCase {
    int done;
    int active;
    // Total time spent on the finished items, not the time per item.
    double totalMs;
    const char* line;
};

class CountLineTable : public ::testing::TestWithParam<SCountCase> {};

TEST_P(CountLineTable, Text)
{
    const SCountCase& c = GetParam();
    // The expected text contains an umlaut and has to be read as UTF-8.
    EXPECT_EQ(CountLine(c.done, c.active, c.totalMs), QString::fromUtf8(c.line));
}

// In the first row 90000 ms for 3 items is 30000 each, and 7 remain: 210000 ms, or 3 minutes 30
// seconds. Under one second the time is dropped, as with 999 ms. Minutes do not roll over into
// hours, and a whole number of minutes keeps a trailing space.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountLineTable,
    ::testing::Values(
        SCountCase{3, 10, 90000.0, "3/10 abgeschlossen - geschätze Restzeit: 3 Minuten 30 Sekunden"},
        SCountCase{1, 2, 60000.0, "1/2 abgeschlossen - geschätze Restzeit: 1 Minute "},
        SCountCase{1, 2, 61000.0, "1/2 abgeschlossen - geschätze Restzeit: 1 Minute 1 Sekunde"},
        SCountCase{1, 2, 999.0, "1/2 abgeschlossen"},
        SCountCase{1, 2, 40000.0, "1/2 abgeschlossen - geschätze Restzeit: 40 Sekunden"},
        SCountCase{2, 2, 80000.0, "2/2 abgeschlossen"},
        SCountCase{1, 3, 3600000.0, "1/3 abgeschlossen - geschätze Restzeit: 120 Minuten "},
        SCountCase{1, 2, 1000.0, "1/2 abgeschlossen - geschätze Restzeit: 1 Sekunde"}));

// With nothing done there is no mean to divide by, and the result is 0.
TEST(RemainingTime, ActiveMinusDoneTimesMeanDuration)
{
    EXPECT_DOUBLE_EQ(RemainingMilliseconds(3, 10, 90000.0), 210000.0);
    EXPECT_DOUBLE_EQ(RemainingMilliseconds(2, 2, 80000.0), 0.0);
    EXPECT_DOUBLE_EQ(RemainingMilliseconds(0, 2, 0.0), 0.0);
}

// The words of the line come from both installation translation files.
// Runs a program with its arguments (no shell) and returns its exit code, or
// -1. Started with fork and exec from here rather than through QProcess,
// whose child starts inside the Qt library: in a thread-sanitizer build the
// sanitizer then loses track of this thread's locks for the rest of the run.
int RunProgram(const QStringList& arguments)
{
    // Owns the encoded strings that argv points into, so it must stay alive and unchanged until
    // the exec.
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments) bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // The argument list is complete before the fork, so the child has nothing to allocate and
    // calls just execv and _exit.
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, and 127 reaches the caller as an ordinary non-zero code.
        _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit code and counts as -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(CountLineTranslations, BothFilesTranslateTheLine)
{
    // A full path is needed because execv does not search PATH.
    const QString lrelease = "/usr/lib/qt6/bin/lrelease";
    ASSERT_TRUE(QFileInfo::exists(lrelease));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* locale;
        const char* line;
    } cases[] = {{"en_GB", "3/10 completed - estimated time remaining: 3 minutes 30 seconds"},
                 {"de_DE", "3/10 abgeschlossen - geschätze Restzeit: 3 Minuten 30 Sekunden"}};
    for (const auto& c : cases) {
        const QString base = QString("hdrquorbel_") + c.locale;
        const QString qm = dir.path() + "/" + base + ".qm";
        const QString ts = QString(HDRQ_SOURCE_DIR) + "/installation/translations/" + base + ".ts";
        ASSERT_EQ(RunProgram({lrelease, "-silent", ts, "-qm", qm}), 0) << c.locale;
        QTranslator translator;
        ASSERT_TRUE(translator.load(qm)) << c.locale;
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(CountLine(3, 10, 90000.0), QString::fromUtf8(c.line)) << c.locale;
        // Covers the singular forms: one item remains at 61000 ms, which is 1 minute 1 second.
        EXPECT_TRUE(CountLine(1, 2, 61000.0).endsWith(c.locale[0] == 'e' ? "1 minute 1 second" : "1 Minute 1 Sekunde"))
            << c.locale;
        // Puts the source text back, so the next locale and other tests in this process do not see
        // this translation.
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
