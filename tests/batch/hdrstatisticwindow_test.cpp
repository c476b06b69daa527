// The statistics window: a fixed 600 x 600 read-only page without context
// menu, rebuilt from the counters at every opening, closed by its exit button
// or Escape without touching the statistics file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

#include "hdrstatistic.h"
#include "hdrstatisticwindow.h"

namespace {

// Points HOME at a temporary folder for the length of a test, so the statistics file lives there
// and vanishes with m_home.
class StatisticWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // The trailing slash is needed, because the file name is appended directly.
        m_folder = m_home.path() + "/HDR Quorbel 4 Pro/";
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    void TearDown() override { qputenv("HOME", m_savedHome); }

    // A file that is missing or cannot be opened reads as empty bytes, so a comparison before and
    // after also works when nothing has been written yet.
    QByteArray FileBytes() const
    {
        QFile f(m_folder + "statistic.ini");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_home;
    QByteArray m_savedHome;
    QString m_folder;
};

}  // namespace

TEST_F(StatisticWindowTest, FixedReadOnlyPageAndExitButton)
{
    HDRStatistic statistic(m_folder);
    QWidget parent;
    // Declared after parent and statistic and therefore destroyed first. The parent then no longer
    // owns it and does not try to delete an object on the stack.
    HDRStatisticWindow window(&parent, &statistic);
    EXPECT_EQ(window.parentWidget(), &parent);
    EXPECT_EQ(window.windowTitle(), "Statistic Window Title");
    QTextBrowser* browser = window.TextBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->parentWidget(), &window);
    EXPECT_TRUE(browser->isReadOnly());
    // Equal minimum and maximum sizes are what keep the layout from stretching the page.
    EXPECT_EQ(browser->minimumSize(), QSize(600, 600));
    EXPECT_EQ(browser->maximumSize(), QSize(600, 600));
    EXPECT_EQ(browser->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(browser->openExternalLinks());
    QPushButton* exit = window.ExitButton();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), "Statistic Exit");
    EXPECT_EQ(exit->size(), QSize(106, 34));
    EXPECT_EQ(exit->toolTip(), "<H3><p>tooltip StatistikWindow verlassen</p></H3><p></p>");
    // Nothing is built before the first opening.
    EXPECT_TRUE(browser->toPlainText().isEmpty());

    window.show();
    // Sizes are read only once the window is really on screen and its layout has been applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The dialog is just as large as the page and the button row ask.
    EXPECT_GE(window.width(), 600);
    // The page and the 34 pixel high button stand one above the other; margins may add to that,
    // hence no exact size.
    EXPECT_GE(window.height(), 600 + 34);
    EXPECT_TRUE(browser->toPlainText().contains("Programmstarts: 0"));
    exit->click();
    EXPECT_FALSE(window.isVisible());
}

// Opens the same window three times and closes it in a different way each time.
TEST_F(StatisticWindowTest, EveryOpeningShowsTheCountersOfThatMomentAndWritesNothing)
{
    HDRStatistic statistic(m_folder);
    statistic.HandleValue("m_iImagesSaved", 1);
    HDRStatisticWindow window(nullptr, &statistic);

    struct Opening {
        int countsBefore;  // images saved between the openings
        const char* expected;
        std::function<void()> close;
    };
    // The counts add up over the openings: 1 from the start, 1 + 2 = 3 at the second, and still 3
    // at the third, where nothing was counted in between.
    const Opening openings[] = {
        {0, "Ergebnisbilder gespeichert: 1", [&] { window.ExitButton()->click(); }},
        {2, "Ergebnisbilder gespeichert: 3", [&] { QTest::keyClick(&window, Qt::Key_Escape); }},
        {0, "Ergebnisbilder gespeichert: 3", [&] { window.close(); }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.expected);
        for (int i = 0; i < o.countsBefore; ++i) statistic.HandleValue("m_iImagesSaved", 1);
        // Taken after the counting, so that whatever HandleValue does to the file stays out of the
        // comparison.
        const QByteArray before = FileBytes();
        // The time would also reveal a rewrite with the same bytes.
        const QDateTime modified = QFileInfo(m_folder + "statistic.ini").lastModified();
        QString page;
        // Has to be queued before exec(), which blocks until the dialog closes. The timer fires
        // inside its event loop, copies the page while it is shown and then closes the window;
        // otherwise exec() would not return.
        QTimer::singleShot(0, &window, [&] {
            page = window.TextBrowser()->toPlainText();
            o.close();
        });
        window.exec();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(page.contains(o.expected)) << page.toStdString();
        EXPECT_EQ(FileBytes(), before);
        EXPECT_EQ(QFileInfo(m_folder + "statistic.ini").lastModified(), modified);
    }
}

TEST_F(StatisticWindowTest, CountingWhileOpenChangesThePageOnlyAtTheNextOpening)
{
    HDRStatistic statistic(m_folder);
    HDRStatisticWindow window(nullptr, &statistic);
    window.show();
    const QString page = window.TextBrowser()->toHtml();
    statistic.HandleValue("m_iProgramStarted", 5);
    // Gives a queued update the chance to arrive, so the unchanged page is not just a matter of
    // timing.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.TextBrowser()->toHtml(), page);
    window.close();
    // Showing the window again is enough to rebuild the page; no new window is needed.
    window.show();
    EXPECT_TRUE(window.TextBrowser()->toPlainText().contains("Programmstarts: 5"));
    window.close();
}
