// The usage report page: built from the counters alone, in a fixed order,
// with "." as the decimal point and the derived rows' own formats.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>

#include "TranslationFiles.h"
#include "hdrstatistic.h"

namespace {

int Count(const QString& text, const QString& part) { return text.count(part); }

// Lines of the page: a label, ": " and a value, ended by "<br/>".
int CountLines(const QString& page)
{
    // A label cannot cross a ">", so each match starts right behind the previous tag. The pattern
    // lets padding spaces and a minus sign stand before the number. The average row has no colon
    // and the headings end in "</b>", so neither is counted.
    static const QRegularExpression line(QStringLiteral("[^>]+: *-?[0-9.]+<br/>"));
    int n = 0;
    for (auto it = line.globalMatch(page); it.hasNext(); it.next()) ++n;
    return n;
}

// Compared with the key of each entry in kStatisticCounters by qstrcmp, so the spelling has to
// match exactly.
const char* const kLeftOut[] = {
    "m_iLIFImports",          "m_iLIFImagesLoaded",        "m_iKVBImports",         "m_iKVBImagesLoaded",
    "m_iAlignDetailClicked",  "m_iHDRDynamicHighUsed",     "m_iHDRDynamicOptimalUsed",
    "m_iHDRDynamicCompressedUsed", "m_iPresetResorted",    "m_iRawDevMotiv0",       "m_iRawDevMotiv1",
    "m_iRawDevMotiv2",        "m_iRawDevMotiv3",           "m_iRawDevMotiv4",       "m_iRawDevMotiv5",
    "m_iRawDevMotiv6",        "m_iRawDevMotiv7",           "m_iRawDevMotiv8",       "m_iRawDevMotiv9",
    "m_iWebAnimCreated",      "m_iVideoCreated",           "m_iVrmlCreated",
};

}  // namespace

// Pins the skeleton of the page. With no series there is nothing to divide by, so the average row
// is missing, and the 53 lines are 51 whole numbers plus the megapixels and the seconds.
TEST(StatisticReport, AllZerosGiveTitleFourHeadingsAndFiftyThreeLines)
{
    const QString page = BuildStatisticReport(SStatisticCounters());
    // No translator is installed here, so the title shows the bare source texts such as
    // VERSION_NAME. Matching from the very start also fixes the order of title, program starts and
    // first heading.
    EXPECT_TRUE(page.startsWith("<center><font size=\"5\">VERSION_NAME VERSION_PRO - V4.41.02511 - Statistik"
                                "<br/><br/></font><font size=\"4\">Programmstarts: 0<br/><br/>"
                                "<b>Laden & Speichern</b><br/><br/>Einzelbilder eingeladen: 0<br/>"))
        << page.left(300).toStdString();
    EXPECT_TRUE(page.endsWith("Mikrodetails nachträglich ausgerichtet: 0<br/></font></center>"));
    EXPECT_FALSE(page.contains('\n'));
    // The first heading is covered by the start of the page above; the loop below looks for the
    // other three.
    EXPECT_EQ(Count(page, "<b>"), 4);
    for (const char* heading : {"<br/><br/><br/><b>Post-Processing & Voreinstellungen</b><br/><br/>",
                                "<br/><br/><br/><b>Modulnutzung</b><br/><br/>",
                                "<br/><br/><br/><b>Zusatzfunktionen</b><br/><br/>"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(heading))) << heading;
    EXPECT_EQ(CountLines(page), 53);
    EXPECT_FALSE(page.contains("Durchschnittliche"));
    EXPECT_TRUE(page.contains(QString::fromUtf8(
        "In Belichtungsreihen geladene Bilddateien: 0<br/>Höchste Anzahl von Bilddateien in einer Belichtungsreihe: 0<br/>")));
    // The megapixels are padded to six characters: "  0.00" behind ": " gives three spaces. The
    // seconds in the next check have no padding and so only one.
    EXPECT_TRUE(page.contains(QString::fromUtf8("Größte geladene Bilddatei (in Megapixel):   0.00<br/>")));
    EXPECT_TRUE(page.contains("Aufwendigste Berechnung (in Sekunden): 0.00<br/>"));
}

// Each case sets only the counters it needs on a fresh SStatisticCounters, so no case depends on
// the one before it.
TEST(StatisticReport, DerivedRowsAndSignedValues)
{
    struct Case {
        const char* name;
        std::function<void(SStatisticCounters&)> set;
        const char* expected;  // a part of the page
        const char* absent;    // null: nothing checked
    };
    // The average is padded to six characters and follows its label without a colon. 7 / 2 gives "
    // 3.50", while 250 / 2 gives "125.00", which fills the width and touches the label. A series
    // count of -1 is still listed but yields no average, so the row needs a positive count. The
    // other derived rows round to two decimals: 12345678 pixels become 12.35 and 999 ms become
    // 1.00.
    const Case cases[] = {
        {"7 images in 2 series",
         [](SStatisticCounters& c) { c.m_iExposureSeriesLoaded = 2, c.m_iExposureSeriesImagesLoaded = 7; },
         "Durchschnittliche Anzahl Bilddateien pro Belichtungsreihe  3.50<br/>", "Belichtungsreihe:  3.50"},
        {"10 images in 3 series",
         [](SStatisticCounters& c) { c.m_iExposureSeriesLoaded = 3, c.m_iExposureSeriesImagesLoaded = 10; },
         "pro Belichtungsreihe  3.33<br/>", nullptr},
        {"250 images in 2 series",
         [](SStatisticCounters& c) { c.m_iExposureSeriesLoaded = 2, c.m_iExposureSeriesImagesLoaded = 250; },
         "pro Belichtungsreihe125.00<br/>", nullptr},
        {"-1 series",
         [](SStatisticCounters& c) { c.m_iExposureSeriesLoaded = -1, c.m_iExposureSeriesImagesLoaded = 7; },
         "Belichtungsreihen eingeladen: -1<br/>", "Durchschnittliche"},
        {"24 megapixels", [](SStatisticCounters& c) { c.m_iLargestImageLoaded = 24000000; },
         "(in Megapixel):  24.00<br/>", nullptr},
        {"12345678 pixels", [](SStatisticCounters& c) { c.m_iLargestImageLoaded = 12345678; },
         "(in Megapixel):  12.35<br/>", nullptr},
        {"1234 ms", [](SStatisticCounters& c) { c.m_iHighestPPCalcTime = 1234; }, "(in Sekunden): 1.23<br/>",
         nullptr},
        {"999 ms", [](SStatisticCounters& c) { c.m_iHighestPPCalcTime = 999; }, "(in Sekunden): 1.00<br/>", nullptr},
        {"-3 starts", [](SStatisticCounters& c) { c.m_iProgramStarted = -3; }, "Programmstarts: -3<br/>", nullptr},
        {"restore points", [](SStatisticCounters& c) { c.m_iUndoSaved = 4, c.m_iUndoLoaded = 9; },
         "Gesicherte Wiederherstellungspunkte: 4<br/>Geladene Wiederherstellungspunkte: 9<br/>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SStatisticCounters counters;
        c.set(counters);
        const QString page = BuildStatisticReport(counters);
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.expected))) << page.toStdString();
        if (c.absent) EXPECT_FALSE(page.contains(QString::fromUtf8(c.absent)));
        // Checked for every case, so a derived row cannot cut the page short.
        EXPECT_TRUE(page.endsWith("</center>"));
    }
}

// Walks kStatisticCounters by member pointer, so a counter added to that table takes part here
// without further code. If it gets a plain line on the page, the expected number below has to grow
// with it.
TEST(StatisticReport, ShowsFiftyThreeCountersAndNeverTheTwentyTwoLeftOut)
{
    // Every counter a value of its own that no other part of the page holds.
    SStatisticCounters counters;
    int i = 0;
    // Gives 700001, 700012, 700023 and so on. While all have six digits, none can be found inside
    // another, so a hit on the page belongs to one counter.
    for (const SStatisticCounter& c : kStatisticCounters) counters.*(c.member) = 700001 + 11 * i++;
    // A positive series count brings the average row onto the page. The counter itself is then
    // looked up as ": 2<br/>".
    counters.m_iExposureSeriesLoaded = 2;
    const QString page = BuildStatisticReport(counters);
    int shown = 0;
    for (const SStatisticCounter& c : kStatisticCounters) {
        // Colon and line break enclose the number, so only a complete row counts as shown.
        const QString value = ": " + QString::number(counters.*(c.member)) + "<br/>";
        bool leftOut = false;
        for (const char* key : kLeftOut) leftOut = leftOut || qstrcmp(key, c.key) == 0;
        if (leftOut) {
            // Searches for the bare number, which is stricter than the row: a left-out counter may
            // not turn up in any other format either.
            EXPECT_FALSE(page.contains(QString::number(counters.*(c.member)))) << c.key;
        } else if (page.contains(value)) {
            // The largest image and the calculation time reach neither branch, because they are
            // printed as decimals. The checks behind the loop look for them.
            ++shown;
        }
    }
    // 51 plain lines, the megapixels and the seconds: 53 counters.
    EXPECT_EQ(shown, 51);
    // Divides in float before widening to double, so that the rounding follows single precision.
    // asprintf ignores the locale and keeps the "." on every system.
    EXPECT_TRUE(page.contains(QString::asprintf(": %6.2f<br/>", double(float(counters.m_iLargestImageLoaded) / 1e6f))));
    EXPECT_TRUE(page.contains(QString::asprintf(": %.2f<br/>", double(float(counters.m_iHighestPPCalcTime) / 1000.f))));
    // With series loaded the average line is the 54th.
    EXPECT_EQ(CountLines(page) + 1, 54);
    EXPECT_TRUE(page.contains("pro Belichtungsreihe"));
}

// Translates only some of the texts, so one page shows both the translated and the untranslated
// case. The texts are looked up in two contexts, "Program" for the name parts and "Statistic" for
// the labels.
TEST(StatisticReport, LabelsAndTitleComeFromTheInstalledTranslation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The .qm file is made with lrelease while the test runs; without that tool the test is
    // skipped, not failed.
    if (fixtures::LReleaseProgram().isEmpty()) GTEST_SKIP() << "no lrelease";
    const QString qm = dir.filePath("statistic_en.qm");
    ASSERT_TRUE(fixtures::WriteTranslationFile(qm, "en_GB",
                                               {{"Program", "VERSION_NAME", "HDR Quorbel"},
                                                {"Program", "VERSION_PRO", "Pro"},
                                                {"Statistic", "Statistik", "Statistics"},
                                                {"Statistic", "Programmstarts", "Program starts"}}));
    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    SStatisticCounters counters;
    counters.m_iProgramStarted = 3;
    const QString page = BuildStatisticReport(counters);
    // The translator acts on the whole application. The page is a finished string by now, so it
    // can be removed before the checks, and later tests see the source texts again.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_TRUE(page.contains("HDR Quorbel Pro - V4.41.02511 - Statistics<br/><br/>"));
    EXPECT_TRUE(page.contains("Program starts: 3<br/>"));
    // A label without a translation shows its German source text.
    EXPECT_TRUE(page.contains("<b>Laden & Speichern</b>"));
}
