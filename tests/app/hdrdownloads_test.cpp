// The main window's two background downloads against a local update server:
// the versions file with its kept copy, update notice, news text and logo
// icon; the welcome page's hash under its time and hash rules; and the start
// screen's text.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "LocalHttpServer.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "filedownloader.h"
#include "hdrwelcomewindow.h"
#include "updatetexts.h"

namespace {

using Answer = LocalHttpServer::SAnswer;

// The key prefix without translations.
const QString kPrefix = "VERSION_NAME VERSION_PRO";

// The five-argument arg call fills the markers in one pass, so a percent sign inside a link is not
// taken for a marker. The extra lines go in raw at the end and must bring their own line breaks.
// The default link holds an ampersand, so a notice has to show it escaped.
QByteArray VersionsFile(const QString& major, const QString& minor, const QString& build,
                        const QString& link = "https://www.example.com/dl?a=1&b=2", const QString& extra = QString())
{
    return QString("%1_major=%2\n%1_minor=%3\n%1_build=%4\n%1_mac_url=\"%5\"\n%6")
        .arg(kPrefix, major, minor, build, link, extra)
        .toUtf8();
}

// SetUp only prepares the server address and the user folder. Each test builds its window itself,
// after it has set the server's answers and the files on disk, because the downloads start while
// the window is constructed.
class DownloadsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_savedServer = qgetenv("HDRQ_UPDATE_SERVER");
        // qgetenv gives an empty array for an unset variable as well as for an empty one. This
        // flag lets TearDown tell the two apart and remove the variable instead of leaving it set
        // to nothing.
        m_bHadServer = qEnvironmentVariableIsSet("HDRQ_UPDATE_SERVER");
        ASSERT_TRUE(m_server.IsListening());
        qputenv("HDRQ_UPDATE_SERVER", m_server.Base().toUtf8());
        // WriteCopy and the tests' settings files need this folder before a window exists, and
        // QFile does not create missing folders.
        QDir().mkpath(UserFolder());
    }
    void TearDown() override
    {
        if (m_bHadServer)
            qputenv("HDRQ_UPDATE_SERVER", m_savedServer);
        else
            qunsetenv("HDRQ_UPDATE_SERVER");
        MainWindowFixture::TearDown();
    }
    // The locale is read at each call, so the path changes with the options. It starts with a
    // slash, the form in which the server lists its requests.
    QString WelcomePath() const { return "/quorbel/int/welcome__" + COptions::getInstance()->m_sLocale + ".html"; }
    // Builds the window, optionally moves its time stamp into the past, and
    // waits until the downloads arrived; boxes are recorded and closed.
    std::unique_ptr<HDRMainWindow> RunWindow(double ageMs = 0.0, const QString& locale = QString())
    {
        // Without an answer a modal box would wait for a user. Titles are kept for every dialog
        // but texts only for message boxes, so the two lists need not have the same length. Both
        // grow over several windows until a test clears them.
        GUI::SetModalAnswer([this](QDialog* dialog) {
            m_boxTitles << dialog->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) m_boxTexts << box->text();
            dialog->reject();
        });
        auto w = MakeWindow();
        // The window is already built here, so the address of the welcome page still follows the
        // earlier locale. The new one reaches what runs later, such as the choice of the news text
        // when the reply is handled.
        if (!locale.isEmpty()) COptions::getInstance()->m_sLocale = locale;
        // The limit counts from the end of construction to the handling of
        // the reply. A reply meant to be in time gets a minute of headroom,
        // so a busy machine cannot make it late; a late one is moved past
        // the limit.
        w->m_dInitTime = ageMs > 0.0 ? MP_UI_GetActualTime() - ageMs : MP_UI_GetActualTime() + 60000.0;
        ::testing::internal::CaptureStdout();
        // The spy is made before Finished is asked, so no signal can slip in between. Waiting for
        // the first download also runs the events of the second, which may then be done already;
        // waiting for its signal would run into the 10 seconds. Failed replies pass through here
        // too and must also end in the signal.
        for (FileDownloader* d : {w->m_pWelcomeDownloader, w->m_pVersionsDownloader}) {
            if (!d) continue;
            QSignalSpy spy(d, &FileDownloader::downloaded);
            if (!d->Finished()) {
                EXPECT_TRUE(spy.wait(10000));
            }
        }
        // Work queued behind the signal gets a last turn of the event loop, so that its output
        // still falls into the capture.
        QTest::qWait(10);
        m_sOutput = QString::fromStdString(::testing::internal::GetCapturedStdout());
        return w;
    }
    QByteArray ReadCopy() const
    {
        // A missing file and an empty one both read as an empty array.
        QFile f(UserFolder() + "versiondownload.ini");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteCopy(const QByteArray& text) const
    {
        QFile f(UserFolder() + "versiondownload.ini");
        // A failed assertion leaves only this helper, not the calling test. Opening for writing
        // empties the old file, and the text is on disk once the QFile goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString Act(qint64 downloaded) const
    {
        // The numbers are major * 100000000 + minor * 100000 + build: version 4.41.2511 gives
        // 400000000 + 4100000 + 2511 = 404102511, the running program's own number.
        return "|" + kPrefix + "| act: 404102511 - dwn: " + QString::number(downloaded);
    }

    LocalHttpServer m_server;
    QByteArray m_savedServer;
    bool m_bHadServer = false;
    QStringList m_boxTitles;
    QStringList m_boxTexts;
    // Holds only what was printed after construction; the constructor's output is in
    // m_sConstructionOutput.
    QString m_sOutput;
};

TEST_F(DownloadsTest, BothFilesAreRequestedUnderTheServersBaseFolder)
{
    auto w = RunWindow();
    ASSERT_NE(w->m_pWelcomeDownloader, nullptr);
    ASSERT_NE(w->m_pVersionsDownloader, nullptr);
    const QString versions = m_server.Base() + "quorbel/int/versions.ini";
    // The server's base ends in a slash, so the leading one of the path is cut off to avoid a
    // double slash.
    EXPECT_EQ(w->m_pWelcomeDownloader->Address(), QUrl(m_server.Base() + WelcomePath().mid(1)));
    EXPECT_EQ(w->m_pVersionsDownloader->Address(), QUrl(versions));
    EXPECT_TRUE(m_sConstructionOutput.contains("Starting Download: " + versions + "\n"));
    EXPECT_TRUE(m_server.Requests().contains(WelcomePath()));
    EXPECT_TRUE(m_server.Requests().contains("/quorbel/int/versions.ini"));
}

TEST_F(DownloadsTest, AnUnusableServerAddressSendsNothing)
{
    // The http scheme that works for the local server is refused here for another host, and ftp is
    // refused even for this machine. MakeWindow is enough, as there is no download to wait for.
    for (const char* server : {"", "http://updates.example.com/", "ftp://127.0.0.1/", "not an address"}) {
        qputenv("HDRQ_UPDATE_SERVER", server);
        auto w = MakeWindow();
        EXPECT_EQ(w->m_pWelcomeDownloader, nullptr) << server;
        EXPECT_EQ(w->m_pVersionsDownloader, nullptr) << server;
        EXPECT_FALSE(m_sConstructionOutput.contains("Starting Download")) << server;
    }
    // A request sent by mistake gets time to reach the server before the list is checked.
    QTest::qWait(20);
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

struct SVersionCase {
    const char* name;
    QByteArray file;
    // Needs 64 bits: major 25 gives 2500000000, above the 2147483647 of a signed 32-bit integer.
    qint64 number;
    bool notice;
    const char* link;  // expected anchor target (escaped), or null for none
};

TEST_F(DownloadsTest, NewerVersionsAreAnnouncedWithASafeLink)
{
    // One build more is enough for a notice, an equal number is not. The older version has the
    // larger minor and build, yet 309999999 stays below 404102511 because the major weighs most. A
    // link that is refused costs only the anchor; the notice itself still appears.
    const SVersionCase cases[] = {
        {"same version", VersionsFile("4", "41", "2511"), 404102511, false, nullptr},
        {"next build", VersionsFile("4", "41", "2512"), 404102512, true, "https://www.example.com/dl?a=1&amp;b=2"},
        {"next minor", VersionsFile("4", "42", "0"), 404200000, true, "https://www.example.com/dl?a=1&amp;b=2"},
        {"older", VersionsFile("3", "99", "99999"), 309999999, false, nullptr},
        {"major 25", VersionsFile("25", "0", "0"), 2500000000LL, true, "https://www.example.com/dl?a=1&amp;b=2"},
        {"script link", VersionsFile("4", "50", "0", "javascript:alert(1)"), 405000000, true, nullptr},
        {"file link", VersionsFile("4", "50", "0", "file:///etc/passwd"), 405000000, true, nullptr},
        {"markup in link", VersionsFile("4", "50", "0", "https://x.example/\\\"><b>x"), 405000000, true, nullptr},
        {"no keys", "[other]\nx=1\n", 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxTitles.clear();
        m_boxTexts.clear();
        // Must come before RunWindow, whose window asks for the file at once.
        m_server.Set("/quorbel/int/versions.ini", 200, c.file);
        auto w = RunWindow();
        // The line break closes the number, so a longer one starting with the same digits does not
        // match.
        EXPECT_TRUE(m_sOutput.contains(Act(c.number) + "\n")) << m_sOutput.toStdString();
        EXPECT_TRUE(m_sOutput.contains("Writing File: " + UserFolder() + "versiondownload.ini"));
        // The copy is compared with the filtered form of the reply, not with its raw bytes.
        EXPECT_EQ(ReadCopy(), UpdateTexts::VersionsCopy(c.file));
        if (!c.notice) {
            EXPECT_TRUE(m_boxTitles.isEmpty());
            EXPECT_TRUE(w->m_sUpdateText.isEmpty());
            continue;
        }
        // An assertion, because the checks below read the text of this one box.
        ASSERT_EQ(m_boxTitles, QStringList{"Update-Information"});
        const QString text = m_boxTexts.value(0);
        EXPECT_EQ(text, w->m_sUpdateText);
        EXPECT_TRUE(text.contains("Eine neue Version ist verf")) << text.toStdString();
        if (c.link) {
            // The escaped link must appear twice, as the target and as the visible text.
            EXPECT_TRUE(text.contains(QString("<a href=\"") + c.link + "\">" + c.link + "</a>")) << text.toStdString();
        } else {
            EXPECT_FALSE(text.contains("<a ", Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_FALSE(text.contains("<b>x")) << text.toStdString();
        }
    }
    // The version line of the notice carries the prefix and the padded number.
    m_server.Set("/quorbel/int/versions.ini", 200, VersionsFile("4", "42", "2600"));
    auto w = RunWindow();
    EXPECT_TRUE(w->m_sUpdateText.contains(kPrefix + " V4.42.02600<br/><br/>")) << w->m_sUpdateText.toStdString();
}

TEST_F(DownloadsTest, ALateOrFailedArrivalKeepsTheOldCopy)
{
    // Version 5.0.0 is newer than the program, while the late reply carries the program's own
    // version. A notice can therefore come only from the old copy.
    const QByteArray old = VersionsFile("5", "0", "0");
    const struct {
        const char* name;
        Answer answer;
        double ageMs;
        bool late;
    } cases[] = {
        {"late", Answer{200, VersionsFile("4", "41", "2511")}, 5000.0, true},
        {"not found", Answer{404, "gone"}, 0.0, false},
        {"server error", Answer{500, ""}, 0.0, false},
        {"oversize", Answer{200, QByteArray(70 * 1024, 'x')}, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxTitles.clear();
        WriteCopy(old);
        m_server.Set("/quorbel/int/versions.ini", c.answer);
        auto w = RunWindow(c.ageMs);
        // The line about the elapsed time belongs to the late row alone; failed and oversized
        // replies must not print it.
        EXPECT_EQ(m_sOutput.contains("VersionText skipped (2000ms elapsed)\n"), c.late) << m_sOutput.toStdString();
        EXPECT_FALSE(m_sOutput.contains("Writing File: "));
        EXPECT_EQ(ReadCopy(), old);
        // The notice comes from the copy of the earlier run.
        EXPECT_TRUE(m_sOutput.contains(Act(500000000)));
        EXPECT_EQ(m_boxTitles, QStringList{"Update-Information"});
    }
}

TEST_F(DownloadsTest, ARefusedConnectionKeepsTheOldCopy)
{
    quint16 port = 0;
    {
        // The system picks a free port, and the end of the block closes the listener, so that a
        // connection to this port is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    qputenv("HDRQ_UPDATE_SERVER", QString("http://127.0.0.1:%1").arg(port).toUtf8());
    const QByteArray old = VersionsFile("4", "41", "2511");
    WriteCopy(old);
    auto w = RunWindow();
    EXPECT_EQ(ReadCopy(), old);
    // The kept copy has the program's own version, so it is read and logged but raises no notice.
    EXPECT_TRUE(m_sOutput.contains(Act(404102511)));
    EXPECT_TRUE(m_boxTitles.isEmpty());
}

TEST_F(DownloadsTest, AShorterFileReplacesTheCopyExactlyAndTypedValuesAreDropped)
{
    // The old copy is over 5000 characters longer than the new one, so any tail left behind would
    // break the exact comparison below.
    WriteCopy(VersionsFile("4", "41", "2511", "https://a.example/", QString(5000, 'z')));
    // The doubled backslashes put the escape sequences into the file as text, in the form
    // QSettings uses for stored variants. The last line has no line break; the copy gets one.
    const QByteArray shorter = kPrefix.toUtf8() + "_major=3\n" + kPrefix.toUtf8() +
                               "_minor=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x11QVariant)\nplain=1";
    m_server.Set("/quorbel/int/versions.ini", 200, shorter);
    auto w = RunWindow();
    EXPECT_EQ(ReadCopy(), kPrefix.toUtf8() + "_major=3\nplain=1\n");
    // With the minor line dropped and no build given, both count as zero: 3 * 100000000 =
    // 300000000.
    EXPECT_TRUE(m_sOutput.contains(Act(300000000)));
}

TEST_F(DownloadsTest, NewsFollowTheInterfaceLanguageAndMarkTheLogo)
{
    const QString news = QString("%1_de_DE=\"<b>Neu</b>\"\n%1_fr_FR=\"<b>Nouveau</b>\"\n%1_en_GB=\"<b>New</b> "
                                 "<a href='https://www.example.com/n'>more</a> <a href='javascript:x()'>bad</a> "
                                 "<img src='file:///etc/passwd'>\"\n")
                             .arg(kPrefix);
    const struct {
        const char* locale;
        // German and French have their own text; en_US and it_IT have no key of their own here and
        // get the en_GB one.
        const char* text;
    } cases[] = {{"de_DE", "<b>Neu</b>"}, {"fr_FR", "<b>Nouveau</b>"}, {"en_US", "<b>New</b>"}, {"it_IT", "<b>New</b>"}};
    m_server.Set("/quorbel/int/versions.ini", 200, VersionsFile("4", "41", "2511", "", news));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        auto w = RunWindow(0.0, c.locale);
        EXPECT_TRUE(w->m_sNewsText.startsWith(c.text)) << w->m_sNewsText.toStdString();
        EXPECT_EQ(w->logoButton->icon().name(), "TarnwoldNews");
        // Only the English text carries links and an image. The good link stays, rewritten with
        // double quotes, while the script target and the image are gone.
        if (QString(c.locale) == "en_US") {
            EXPECT_TRUE(w->m_sNewsText.contains("<a href=\"https://www.example.com/n\">more</a>"));
            EXPECT_FALSE(w->m_sNewsText.contains("javascript"));
            EXPECT_FALSE(w->m_sNewsText.contains("img", Qt::CaseInsensitive));
            EXPECT_FALSE(w->m_sNewsText.contains("passwd"));
        }
        // A click on the logo shows the news and opens nothing.
        int opened = 0;
        GUI::SetUrlOpener([&](const QUrl&) { return ++opened > 0; });
        m_boxTitles.clear();
        w->logoButton->click();
        // The opener refers to the local counter and must be removed before that goes out of
        // scope.
        GUI::SetUrlOpener({});
        EXPECT_EQ(m_boxTitles, QStringList{"Neuigkeiten"});
        // The texts are not cleared between the rounds, so the last one belongs to this click.
        EXPECT_EQ(m_boxTexts.last(), w->m_sNewsText);
        EXPECT_EQ(opened, 0);
    }
}

TEST_F(DownloadsTest, WithoutNewsTheLogoOpensTheMakersSite)
{
    QDir().mkpath(m_app.path() + "/settings");
    // The temporary QSettings writes the file when it is destroyed at the end of the statement,
    // before the window is built.
    QSettings(m_app.path() + "/settings/update.ini", QSettings::IniFormat)
        .setValue("makerpage", "https://www.maker.example/");
    m_server.Set("/quorbel/int/versions.ini", 200, VersionsFile("4", "41", "2511"));
    auto w = RunWindow();
    EXPECT_TRUE(w->m_sNewsText.isEmpty());
    EXPECT_EQ(w->logoButton->icon().name(), "Tarnwold");
    QList<QUrl> opened;
    GUI::SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    m_boxTitles.clear();
    w->logoButton->click();
    // A maker page that is not a web page opens nothing.
    QSettings(m_app.path() + "/settings/update.ini", QSettings::IniFormat).setValue("makerpage", "file:///etc/passwd");
    // The same window must notice the changed setting at this click; with the earlier address the
    // list below would hold two entries.
    w->logoButton->click();
    GUI::SetUrlOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://www.maker.example/")});
    EXPECT_TRUE(m_boxTitles.isEmpty());
}

// ---- the welcome page ---------------------------------------------------------------------------------

QString Md5(const QByteArray& bytes)
{
    // Lower-case hex digits, the form in which the window records the hash in welcome.ini.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

TEST_F(DownloadsTest, TheWelcomePageHashFollowsTheTimeAndHashRules)
{
    const QByteArray page = "<html>Willkommen</html>";
    // Without a stored hash the time limit does not count, so even a late first page is recorded.
    // With one, an identical page or a late one is skipped and the file stays as it was, unless
    // ShowAlways is set. The page text ends at a zero byte: of the seven bytes only "abc" is
    // hashed. The oversized page has 1048577 bytes, one more than a mebibyte.
    const struct {
        const char* name;
        const char* showAlways;  // null: no welcome.ini
        const char* storedHash;
        Answer answer;
        double ageMs;
        const char* log;         // expected line, or null
        QString recorded;        // the hash afterwards (empty: none)
        bool untouched;
    } cases[] = {
        {"first start", nullptr, nullptr, Answer{200, page}, 0.0, nullptr, Md5(page), false},
        {"first start, late", nullptr, nullptr, Answer{200, page}, 5000.0, nullptr, Md5(page), false},
        {"unchanged page", "false", "same", Answer{200, page}, 0.0, "Welcome Window skipped (hash identical)",
         Md5(page), true},
        {"late", "false", "old", Answer{200, page}, 5000.0, "Welcome Window skipped (2000ms elapsed)", "old", true},
        {"changed page", "false", "old", Answer{200, page}, 0.0, nullptr, Md5(page), false},
        {"always shown, same page", "true", "same", Answer{200, page}, 0.0, nullptr, Md5(page), false},
        {"zero byte", nullptr, nullptr, Answer{200, QByteArray("abc\0def", 7)}, 0.0, nullptr, Md5("abc"), false},
        {"failed reply", nullptr, nullptr, Answer{404, "gone"}, 0.0, nullptr, QString(), true},
        {"oversize", nullptr, nullptr, Answer{200, QByteArray(1024 * 1024 + 1, 'x')}, 0.0, nullptr, QString(),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ini = UserFolder() + "welcome.ini";
        QFile::remove(ini);
        if (c.showAlways) {
            // The inner block ends the life of this QSettings, which writes the file before its
            // bytes are read below.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("ShowAlways", QString(c.showAlways) == "true");
            // "same" stands for the real hash of the page; any other word is stored as it is and
            // matches no page.
            s.setValue("Hash", QString(c.storedHash) == "same" ? Md5(page) : QString(c.storedHash));
        }
        QFile before(ini);
        // Rows without welcome.ini give an empty array here, so for them untouched means that
        // nothing was written afterwards either.
        const QByteArray beforeBytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        m_server.Set(WelcomePath(), c.answer);
        auto w = RunWindow(c.ageMs);
        if (c.log) {
            EXPECT_TRUE(m_sOutput.contains(QString(c.log) + "\n")) << m_sOutput.toStdString();
        }
        EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("Hash").toString(), c.recorded);
        if (c.untouched) {
            QFile after(ini);
            EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), beforeBytes);
        }
    }
}

TEST_F(DownloadsTest, ResettingTheWindowsChecksTheWelcomeBox)
{
    // Stored before the window is built, so that it starts with the box unchecked and the reset
    // has something to change.
    QSettings(UserFolder() + "welcome.ini", QSettings::IniFormat).setValue("ShowAlways", false);
    auto w = MakeWindow();
    EXPECT_TRUE(m_sConstructionOutput.contains("WelcomeShowAlways 0\n"));
    EXPECT_FALSE(w->m_pWelcomeWindow->IsShowAlwaysChecked());
    w->restoreDefaultWindowStateAct->trigger();
    EXPECT_TRUE(w->m_pWelcomeWindow->IsShowAlwaysChecked());
    // The reset must also reach the file, or the next start would read the old false again.
    EXPECT_TRUE(QSettings(UserFolder() + "welcome.ini", QSettings::IniFormat).value("ShowAlways").toBool());
}

}  // namespace
