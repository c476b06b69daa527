// The web animation: frame sizes, the page line by line, escaping of the
// user's texts and the credit link, and a whole run with its frames.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

#include "core/MP_settings.h"
#include "exportsupport.h"
#include "webanimation.h"

namespace {

// Source width and height, the requested size a, and the expected frame. A request of 0 leaves the
// size to the limits for large pictures.
struct SSizeCase {
    int w, h, a, fw, fh;
};

class FrameSizeTest : public ::testing::TestWithParam<SSizeCase> {};

// The scaled side is cut and not rounded: 2000 by 3000 is held at a height of 1024, and 2000 *
// 1024 / 3000 = 682.67 becomes 682. Wide and square pictures are held at a width of 1280. A
// request other than 0 may also enlarge, as 1000 by 800 with 2000 shows.
TEST_P(FrameSizeTest, SourceReducedOnlyWhenLarge)
{
    const SSizeCase& c = GetParam();
    EXPECT_EQ(WebAnimation::FrameSize(c.w, c.h, c.a), QSize(c.fw, c.fh));
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameSizeTest,
                         ::testing::Values(SSizeCase{2000, 3000, 0, 682, 1024}, SSizeCase{3000, 2000, 0, 1280, 853},
                                           SSizeCase{1500, 1500, 0, 1280, 1280}, SSizeCase{1000, 800, 0, 1000, 800},
                                           SSizeCase{1000, 800, 2000, 2000, 1600}, SSizeCase{600, 1000, 0, 600, 1000}));

TEST(WebAnimationText, EscapingAndLinks)
{
    // Characters outside ASCII become decimal references. The last input is one character beyond
    // sixteen bits, which QString keeps as two units, and it must come out as a single reference
    // and not as two.
    const struct {
        const char* in;
        const char* out;
    } texts[] = {{"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
                 {"Müller & Söhne", "M&#252;ller &amp; S&#246;hne"},
                 {"\"quoted\" 'x'", "&quot;quoted&quot; &#39;x&#39;"},
                 {"plain", "plain"},
                 {"\xF0\x9F\x98\x80", "&#128512;"}};
    for (const auto& t : texts) EXPECT_EQ(WebAnimation::EscapeHtml(QString::fromUtf8(t.in)).toStdString(), t.out);

    // An address without a scheme gets http in front, and another scheme gives no link. An address
    // with a quotation mark is refused as well, since the link is placed inside a quoted
    // attribute.
    const struct {
        const char* address;
        const char* link;
    } links[] = {{"www.example.org", "http://www.example.org"},
                 {"https://www.example.org/a", "https://www.example.org/a"},
                 {"http://x.org", "http://x.org"},
                 {"", ""},
                 {"javascript:alert(1)", ""},
                 {"x.org\" onmouseover=\"alert(1)", ""}};
    for (const auto& l : links) EXPECT_EQ(WebAnimation::HomepageLink(l.address).toStdString(), l.link) << l.address;
}

// Builds page data in which nothing depends on the clock or the machine, so the tests can compare
// whole lines, the date line included.
WebAnimation::SPage Page(const QString& title, const QString& author, int frames)
{
    WebAnimation::SPage p;
    p.programTitle = "HDR Quorbel Pro - V4.41.02511";
    p.title = title;
    p.author = author;
    p.homepageAddress = "www.example.org";
    p.frames = frames;
    p.when = QDateTime(QDate(2026, 12, 14), QTime(1, 2, 3));
    return p;
}

TEST(WebAnimationPage, ScriptFramesAndPreloads)
{
    const QStringList lines = QString::fromUtf8(WebAnimation::PageText(Page("T", "A", 7))).split('\n');
    // The fixed line numbers below are read without further tests, so a page that is too short has
    // to end the test here.
    ASSERT_GE(lines.size(), 60);
    EXPECT_TRUE(lines[0].startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
    EXPECT_EQ(lines[2], "<head>");
    EXPECT_EQ(lines[3], " <title>HDR Quorbel Pro - V4.41.02511</title>");
    EXPECT_EQ(lines[4], "<SCRIPT language=\"JavaScript\">;");
    EXPECT_EQ(lines[5], "var DelayMs = 1000;");
    // The script holds the number of frames, which must agree with the preloaded pictures counted
    // further down.
    EXPECT_EQ(lines[8], "    AnimationArr[0][1] = 7;");
    EXPECT_TRUE(lines.contains("    AnimationArr[idx][3] = window.setTimeout('Next('+idx+')', DelayMs);"));
    EXPECT_TRUE(lines.contains("    window.onload = function() \t{"));
    EXPECT_TRUE(lines.contains(" <font size=\"6\" color=\"#cfcfcf\"> T - A</br>"));
    EXPECT_TRUE(lines.contains(
        "    <div id='ImageStart'><img src=\"ImageSequence/0000.jpg\" id=\"Animation\" align=\"left\" valign=\"top\" /></div>"));
    // All preloads stand in one line. Seven frames are numbered from 0, so FP6 is the last one and
    // FP7 must not appear.
    QString preload;
    for (const QString& l : lines)
        if (l.startsWith("<div id=\"LoadAllImages\">")) preload = l;
    EXPECT_EQ(preload.count("<img "), 7);
    EXPECT_TRUE(preload.contains(" <img src=\"ImageSequence/0003.jpg\" id=\"FP3\"/>"));
    EXPECT_TRUE(preload.contains("id=\"FP6\"/></div>"));
    EXPECT_FALSE(preload.contains("FP7"));
    EXPECT_TRUE(lines.contains(" <font size=\"4\" color=\"#cfcfcf\">Mon Dec 14 2026, 01:02:03</font></br></br>"));
    EXPECT_TRUE(lines.contains(" <font size=\"5\" color=\"#cfcfcf\">Erstellt mit <a href=\"http://www.example.org\">"
                               "HDR Quorbel Pro - V4.41.02511</a></font></br>"));
    // The page ends with a newline, so the split leaves an empty last entry and the closing tag is
    // the one before it.
    EXPECT_EQ(lines[lines.size() - 2], "</html>");
    EXPECT_EQ(lines.last(), "");
}

TEST(WebAnimationPage, HeadlineCases)
{
    // The dash stands between title and author when both are given; with neither of them the whole
    // line is left out. The last case shows that the title is escaped before it gets into the
    // line.
    const struct {
        const char* title;
        const char* author;
        const char* headline;  // null: no headline line
    } cases[] = {{"T", "A", " <font size=\"6\" color=\"#cfcfcf\"> T - A</br>"},
                 {"", "A", " <font size=\"6\" color=\"#cfcfcf\"> A</br>"},
                 {"T", "", " <font size=\"6\" color=\"#cfcfcf\"> T</br>"},
                 {"", "", nullptr},
                 {"<script>x</script>", "", " <font size=\"6\" color=\"#cfcfcf\"> &lt;script&gt;x&lt;/script&gt;</br>"}};
    for (const auto& c : cases) {
        const QString page = QString::fromUtf8(WebAnimation::PageText(Page(c.title, c.author, 2)));
        if (c.headline)
            EXPECT_TRUE(page.split('\n').contains(c.headline)) << c.title << "/" << c.author;
        else
            EXPECT_FALSE(page.contains("<font size=\"6\""));
        // The search heeds case: the page's own script tag is written in capitals, so a lower-case
        // one could come from the title alone.
        EXPECT_FALSE(page.contains("<script>"));
    }
    // A homepage that is no plain web address gives no link.
    WebAnimation::SPage p = Page("", "", 2);
    // The credit itself stays when the address is refused, as plain text without a link around it.
    p.homepageAddress = "javascript:alert(1)";
    const QString page = QString::fromUtf8(WebAnimation::PageText(p));
    EXPECT_FALSE(page.contains("<a href"));
    EXPECT_TRUE(page.contains("Erstellt mit HDR Quorbel Pro - V4.41.02511</font></br>"));
}

TEST(WebAnimationRun, FramesAndPage)
{
    MP_UI_SetIdealThreadCount(2);
    QTemporaryDir dir;
    const int w = 60, h = 40;
    // Two exposures and the result, each with 60 * 40 * 3 = 7200 samples. The highest value is
    // 40000 + 7199, so nothing wraps.
    std::vector<std::vector<unsigned short>> pictures(3, std::vector<unsigned short>(size_t(w) * h * 3));
    for (size_t k = 0; k < pictures.size(); ++k)
        for (size_t i = 0; i < pictures[k].size(); ++i) pictures[k][i] = static_cast<unsigned short>(20000 * k + i);
    WebAnimation::SWebRequest req;
    // The request holds bare pointers into pictures, so these vectors must live and keep their
    // storage until the last run that uses the request or its copy.
    req.source.exposures = {pictures[0].data(), pictures[1].data()};
    req.source.result = pictures[2].data();
    req.source.width = w;
    req.source.height = h;
    req.exportFolder = dir.path() + "/" + WebAnimation::ExportName("HDR Quorbel", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(req.exportFolder.endsWith("/HDR Quorbel_html_20260102_030405"));
    // The frame count is passed as 0; the run puts in the number of frames it rendered, as the 7
    // in the written page shows.
    req.page = Page("T", "A", 0);
    req.crop.strText = "Untertitel";
    ASSERT_EQ(WebAnimation::RenderWebAnimation(req), WebAnimation::ePageWritten);
    const QStringList frames = QDir(req.exportFolder + "/ImageSequence").entryList(QDir::Files, QDir::Name);
    // The names run without gaps from 0000, the same scheme the page uses in its picture links.
    EXPECT_EQ(frames, QStringList({"0000.jpg", "0001.jpg", "0002.jpg", "0003.jpg", "0004.jpg", "0005.jpg", "0006.jpg"}));
    const QImage frame(req.exportFolder + "/ImageSequence/0006.jpg");
    // The source is below the size limits, so the frames keep its 60 by 40 pixels.
    EXPECT_EQ(frame.size(), QSize(w, h));
    QFile page(WebAnimation::PagePath(req.exportFolder));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("    AnimationArr[0][1] = 7;"));

    // A page that cannot be written leaves the frames in place.
    WebAnimation::SWebRequest blocked = req;
    blocked.exportFolder = dir.path() + "/blocked";
    // A folder with the name of the page makes it impossible to open that file for writing, while
    // the frames can still be written. The call also creates the export folder, so the run has to
    // accept one that exists.
    QDir().mkpath(blocked.exportFolder + "/Web.html");
    std::vector<std::pair<unsigned, QString>> reports;
    // The sink writes into a local vector, so it must be taken out again before that vector goes.
    // Reports of other levels are left out, since the count below is about the failure alone.
    ExportSupport::SetReportSink([&](unsigned c, const QString& t, unsigned l) {
        if (l == 2) reports.emplace_back(c, t);
    });
    EXPECT_EQ(WebAnimation::RenderWebAnimation(blocked), WebAnimation::ePageNotWritten);
    ExportSupport::SetReportSink({});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, 14u);
    EXPECT_TRUE(reports[0].second.startsWith("Dateifehler: "));
    EXPECT_EQ(QDir(blocked.exportFolder + "/ImageSequence").entryList(QDir::Files).size(), 7);

    // Without pictures the run ends before it creates its folder.
    WebAnimation::SWebRequest none;
    none.exportFolder = dir.path() + "/none";
    EXPECT_EQ(WebAnimation::RenderWebAnimation(none), WebAnimation::eNoSeries);
    EXPECT_FALSE(QFileInfo::exists(none.exportFolder));
}

}  // namespace
