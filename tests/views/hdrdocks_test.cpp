// The info, histogram and EXIF docks.
#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

#include "QZ_Global.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrcollapsible.h"
#include "hdrexifdockwidget.h"
#include "hdrhistogramdockwidget.h"
#include "hdrinfodockwidget.h"

namespace {

// Feeds the three docks with prepared data and checks the sizes, titles, visibility and signals
// that result. For the EXIF dock, small HTML tables are put into an exposure marked as already
// loaded, handed over with UpdateExif, and the collapsible sections are then measured. The GPS
// tests swap the URL opener for a recorder, so the map address can be examined without starting a
// web browser. The histogram and info docks are operated directly, through their boxes, mouse
// presses and size switches.
QString Table(int rows)
{
    QString t = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">";
    for (int i = 0; i < rows; ++i) t += QString("<TR><td>tag %1</td><td>%1</td></TR>").arg(i);
    return t + "</table>";
}

// An exposure whose metadata are already read (no file behind it).
std::unique_ptr<CExposure> ExposureWith(const QMap<unsigned, int>& rowsByCategory)
{
    auto e = std::make_unique<CExposure>();
    e->m_sFilePath = "/pictures/a.jpg";
    e->m_bExifLoaded = true;
    const char* titles[] = {"Comments", "Exif - main info", "Exif - advanced info", "Exif GPS", "Maker Makernote",
                            "Exif interoperability", "IPTC/NAA", "XMP", "GEOTIFF"};
    for (auto it = rowsByCategory.begin(); it != rowsByCategory.end(); ++it) {
        // The category number indexes titles directly, so keys must stay within 0 to 8.
        e->m_mapExifTitles[it.key()] = titles[it.key()];
        e->m_mapExifTables[it.key()] = Table(it.value());
    }
    return e;
}

// The window owns the dock. It is not shown here, so the tests ask isHidden(), which reports
// explicit hiding; isVisible() would be false for any section as long as the window is closed.
struct ExifDockFixture {
    ExifDockFixture()
    {
        window.resize(1200, 900);
        dock = new HDRExifDockwidget("Exif-Informationen", &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    }
    QMainWindow window;
    HDRExifDockwidget* dock = nullptr;
};

TEST(ExifDock, SectionHeightsFollowTheirRowsAndState)
{
    ExifDockFixture f;
    auto e = ExposureWith({{1, 10}, {2, 10}, {3, 4}, {4, 2}, {5, 1}});
    f.dock->UpdateExif(e.get());
    HDRCollapsible** s = f.dock->m_pCategorySections;
    // An open section is 15 pixels per row plus 65: 15 x 10 + 65 = 215. Section k shows category k
    // + 1, so category 1 is found at index 0.
    EXPECT_EQ(s[0]->height(), 215);
    EXPECT_EQ(s[1]->height(), 215);
    // These sections have rows but start closed, and a closed section is 50 high whatever its row
    // count.
    for (int k = 2; k < 5; ++k) EXPECT_EQ(s[k]->height(), 50) << k;
    for (int k = 5; k < 8; ++k) EXPECT_TRUE(s[k]->isHidden()) << k;
    // Docked, the title is the dock's name alone (a tab beside the other
    // docks'); floating, it names the picture, never its whole path.
    EXPECT_FALSE(f.dock->isFloating());
    EXPECT_EQ(f.dock->windowTitle(), "Exif-Informationen");
    f.dock->setFloating(true);
    EXPECT_EQ(f.dock->windowTitle(), "Exif-Informationen: a.jpg");
    f.dock->setFloating(false);
    EXPECT_EQ(f.dock->windowTitle(), "Exif-Informationen");
    // Content: (215 + 215 + 3 x 50) + 50.
    f.dock->resizeContent();
    EXPECT_EQ(f.dock->widget()->findChild<QWidget*>() != nullptr, true);
    QWidget* content = s[0]->parentWidget();
    EXPECT_EQ(content->height(), 630);
    // Docked, the tables wrap inside the dock; floating, they take their width.
    EXPECT_EQ(s[0]->width(), 270);
    EXPECT_LE(content->width(), f.dock->width());
    f.dock->setFloating(true);
    EXPECT_EQ(s[0]->width(), 580);
    f.dock->setFloating(false);
    EXPECT_EQ(s[0]->width(), 270);
    EXPECT_EQ(f.dock->width(), 312);
}

// A picture without metadata says so; one with metadata and none at all do not.
TEST(ExifDock, APictureWithoutMetadataSaysSo)
{
    ExifDockFixture f;
    const struct {
        const char* name;
        QMap<unsigned, int> rows;
        bool exposure;
        bool said;
    } cases[] = {{"no metadata", {}, true, true},
                 {"metadata", {{1, 3}}, true, false},
                 {"only XMP, which is never shown", {{7, 2}}, true, true},
                 {"no picture", {}, false, false}};
    // One dock goes through all the cases, so the label has to disappear again as well as appear.
    // For the last case an exposure exists, but null is passed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = ExposureWith(c.rows);
        f.dock->UpdateExif(c.exposure ? e.get() : nullptr);
        EXPECT_EQ(!f.dock->m_pNoExifLabel->isHidden(), c.said);
    }
    EXPECT_FALSE(f.dock->m_pNoExifLabel->text().isEmpty());
}

TEST(ExifDock, ClosingASectionResizesAtOnceDefaultCategoriesDoNot)
{
    ExifDockFixture f;
    auto e = ExposureWith({{1, 10}, {2, 10}});
    f.dock->UpdateExif(e.get());
    QWidget* content = f.dock->m_pCategorySections[0]->parentWidget();
    EXPECT_EQ(content->height(), 215 + 215 + 50);
    f.dock->m_pCategorySections[0]->collapseClicked();
    // Closing the first section takes the content from 480 to 315 at once. ShowDefaultCategories
    // then reopens that section, yet the content keeps its 315.
    EXPECT_EQ(content->height(), 50 + 215 + 50);
    f.dock->ShowDefaultCategories();
    EXPECT_TRUE(f.dock->m_pCategorySections[0]->IsOpened());
    EXPECT_EQ(content->height(), 50 + 215 + 50) << "no resize follows the default categories";
}

TEST(ExifDock, NoGpsNoSectionThreeXmpNeverAndNullHidesAll)
{
    ExifDockFixture f;
    // Categories 1 and 8 appear as sections 0 and 7. Category 3 is absent, so section 2 hides;
    // category 7 has rows, but section 6 stays hidden all the same.
    auto e = ExposureWith({{0, 3}, {1, 2}, {7, 2}, {8, 1}});
    f.dock->UpdateExif(e.get());
    HDRCollapsible** s = f.dock->m_pCategorySections;
    EXPECT_FALSE(s[0]->isHidden());
    EXPECT_TRUE(s[2]->isHidden());
    EXPECT_TRUE(s[6]->isHidden()) << "XMP";
    EXPECT_FALSE(s[7]->isHidden()) << "GeoTIFF";
    f.dock->UpdateExif(nullptr);
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(s[k]->isHidden()) << k;
}

TEST(ExifDock, KeepsItsOwnCopyAfterTheExposureIsGone)
{
    ExifDockFixture f;
    auto e = ExposureWith({{1, 10}, {2, 3}});
    f.dock->UpdateExif(e.get());
    e.reset();
    // A section click after the exposure was deleted reads the dock's copy.
    f.dock->m_pCategorySections[1]->collapseClicked();
    f.dock->m_pCategorySections[1]->collapseClicked();
    // Two clicks close and reopen the section, so its height is worked out again from the row
    // count: 15 x 3 + 65 = 110.
    EXPECT_EQ(f.dock->m_pCategorySections[1]->height(), 15 * 3 + 65);
}

// The first character of each value is the hemisphere letter and the rest is the number; an empty
// string stands for a missing value.
struct GpsCase {
    const char* name;
    const char* latitude;
    const char* longitude;
    bool opens;
};

class ExifDockGps : public ::testing::TestWithParam<GpsCase> {};

TEST_P(ExifDockGps, OpensTheMapOnlyForAPosition)
{
    ExifDockFixture f;
    CExposureSeries series;
    auto* master = new CExposure();
    // "N48.1375" is split into "N" and "48.1375". The check of the first character makes the
    // letter a null string when there is no value.
    master->SetGPSData(GetParam().latitude[0] ? QString(GetParam().latitude).left(1) : QString(),
                       GetParam().longitude[0] ? QString(GetParam().longitude).left(1) : QString(),
                       QString(GetParam().latitude).mid(1), QString(GetParam().longitude).mid(1));
    series.m_vExposures.push_back(master);
    series.m_pMaster = master;
    QList<QUrl> opened;
    // Takes the place of the real opener, so nothing is launched. Returning true reports success
    // to the caller.
    GUI::SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    f.dock->gpsButtonClicked();
    // The opener refers to the local list, so it must be removed before the function ends. It is
    // done ahead of the ASSERT, because a failing ASSERT returns immediately.
    GUI::SetUrlOpener({});
    ASSERT_EQ(opened.size(), GetParam().opens ? 1 : 0);
    if (!GetParam().opens) return;
    const QUrl url = opened[0];
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.host(), HDRExifDockwidget::MapHost());
    EXPECT_EQ(url.path(), "/maps");
    const QString q = QUrlQuery(url).queryItemValue("q", QUrl::FullyDecoded);
    EXPECT_EQ(q, master->GetGPSNSvalue() + "," + master->GetGPSWEvalue());
    EXPECT_FALSE(url.toString(QUrl::FullyEncoded).contains(' '));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExifDockGps,
                         ::testing::Values(GpsCase{"Position", "N48.1375", "E11.575", true},
                                           GpsCase{"South", "S33.8688", "E151.2093", true},
                                           GpsCase{"NoData", "", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExifDock, MapUrlNeedsANumberInBothValuesAndKeepsTheQueryInOneItem)
{
    EXPECT_FALSE(HDRExifDockwidget::MapUrl("N", "E 11.5").isValid());
    EXPECT_FALSE(HDRExifDockwidget::MapUrl("N 48.1", "").isValid());
    // Unencoded, the & would start a second query item and the # a fragment. Both have to come
    // back inside the single item q.
    const QUrl url = HDRExifDockwidget::MapUrl("N 48.1&x=1", "E 11#5");
    ASSERT_TRUE(url.isValid());
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue("q", QUrl::FullyDecoded), "N 48.1&x=1,E 11#5");
    EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(ExifDock, ShowHidesTheGpsButton)
{
    ExifDockFixture f;
    f.window.show();
    f.dock->show();
    // Lets the pending show and layout events be handled before the button is examined.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.dock->m_pGpsButton->isHidden());
}

TEST(HistogramDock, EachToggleAsksOnceAndAnyPressShowsIt)
{
    HDRHistogramDockWidget dock("HDR-Histogramm", nullptr);
    // The spies are attached after construction, so signals from setting the initial check states
    // are not counted.
    QSignalSpy update(&dock, &HDRHistogramDockWidget::updateHistogram);
    QSignalSpy show(&dock, &HDRHistogramDockWidget::showHistogram);
    EXPECT_TRUE(dock.m_pLuminanceCheckBox->isChecked());
    EXPECT_TRUE(dock.m_pBlueCheckBox->isChecked());
    EXPECT_FALSE(dock.m_pCumulativeCheckBox->isChecked());
    int expected = 0;
    for (QCheckBox* box : {dock.m_pLuminanceCheckBox, dock.m_pRedCheckBox, dock.m_pGreenCheckBox,
                           dock.m_pBlueCheckBox, dock.m_pCumulativeCheckBox}) {
        box->toggle();
        EXPECT_EQ(update.count(), ++expected) << box->text().toStdString();
    }
    QTest::mousePress(dock.m_pHistogramLabel, Qt::LeftButton);
    QTest::mousePress(dock.m_pHistogramLabel, Qt::RightButton);
    QTest::mousePress(dock.m_pHistogramLabel, Qt::MiddleButton);
    EXPECT_EQ(show.count(), 3);
    EXPECT_EQ(dock.m_pHistogramLabel->size(), QSize(270, 160));
    // The channel letters stand out from the dark dock background.
    const auto luminance = [](const QColor& c) {
        // This is the WCAG relative luminance: the sRGB channels are made linear first and then
        // weighted. Blue weighs just 0.0722, so pure blue would reach a contrast of only about 1.6
        // against this background.
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double background = luminance(QColor("#2e2e2e"));
    for (QCheckBox* box : {dock.m_pRedCheckBox, dock.m_pGreenCheckBox, dock.m_pBlueCheckBox}) {
        const QString sheet = box->styleSheet();
        // Takes the text between the first "color:" and the next semicolon. The text colour must
        // therefore come before any "background-color:", which contains the same characters.
        const QColor text(sheet.section("color:", 1).section(';', 0, 0).trimmed());
        ASSERT_TRUE(text.isValid()) << sheet.toStdString();
        // The background has a luminance of about 0.027, so a ratio of 4.5 asks for at least 4.5 x
        // 0.077 - 0.05, about 0.30, from the letters.
        EXPECT_GE((luminance(text) + 0.05) / (background + 0.05), 4.5) << box->text().toStdString();
    }
    EXPECT_TRUE(dock.m_pRedCheckBox->toolTip().startsWith("<H3><p>"));
}

TEST(InfoDock, FixedSizingByPlaceAndTitleScreen)
{
    QMainWindow window;
    window.resize(1200, 900);
    auto* dock = new HDRInfoDockWidget("Informationen", &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.show();
    QCoreApplication::processEvents();
    dock->EnableFixedSize(true);
    // Docked at the bottom, the height is pinned by an equal minimum and maximum, while the width
    // stays free for the layout.
    EXPECT_EQ(dock->minimumHeight(), 193);
    EXPECT_EQ(dock->maximumHeight(), 193);
    EXPECT_EQ(dock->minimumWidth(), 1);
    dock->setFloating(true);
    // Called again after the change of place, since the floating dock has other limits: at least
    // 312 wide and 200 high.
    dock->EnableFixedSize(true);
    EXPECT_EQ(dock->minimumWidth(), 312);
    EXPECT_EQ(dock->minimumHeight(), 200);
    dock->EnableFixedSize(false);
    EXPECT_EQ(dock->minimumWidth(), 1);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so the pinned height is really released.
    EXPECT_EQ(dock->maximumHeight(), QWIDGETSIZE_MAX);
    dock->UpdateText("<p>Hallo</p>");
    EXPECT_EQ(dock->Text(), "<p>Hallo</p>");
    // The hint stays at 1 x 1 even with text set, so the content does not dictate the size of the
    // dock.
    EXPECT_EQ(dock->sizeHint(), QSize(1, 1));
    QSignalSpy closed(dock, &HDRInfoDockWidget::closeClicked);
    dock->close();
    EXPECT_EQ(closed.count(), 1);

    auto* start = new HDRInfoDockWidget(QString(), &window);
    // Title screen mode is set before the dock is first shown; both scroll bars must then stay
    // hidden after the resize.
    start->SetIsTitleScreen(true);
    window.addDockWidget(Qt::TopDockWidgetArea, start);
    start->show();
    start->resize(600, 400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(start->m_pTextBrowser->verticalScrollBar()->isHidden());
    EXPECT_TRUE(start->m_pTextBrowser->horizontalScrollBar()->isHidden());
}

}  // namespace
