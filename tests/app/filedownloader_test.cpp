// The background downloader against a local server: what counts as an
// arrival, what is a failed one, and that waiting never blocks the event
// loop.
#include "filedownloader.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "LocalHttpServer.h"

namespace {

using Answer = LocalHttpServer::SAnswer;

struct SDownloadCase {
    const char* name;
    Answer answer;
    qint64 maxBytes;
    int timeoutMs;
    bool failed;
};

class FileDownloaderTest : public ::testing::TestWithParam<SDownloadCase> {};

TEST_P(FileDownloaderTest, ArrivesOrFailsAsTheTransportRulesSay)
{
    const SDownloadCase& c = GetParam();
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.Set("/file", c.answer);
    server.Set("/target", 200, "redirected body");
    FileDownloader d(QUrl(server.Base() + "file"), nullptr, c.maxBytes, c.timeoutMs);
    QSignalSpy spy(&d, &FileDownloader::downloaded);
    ASSERT_TRUE(spy.wait(10000)) << c.name;
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(d.Finished());
    EXPECT_EQ(d.Failed(), c.failed) << c.name << ": " << d.ErrorText().toStdString();
    if (c.failed) {
        EXPECT_TRUE(d.downloadedData().isEmpty()) << c.name;
    } else if (c.answer.location.isEmpty()) {
        EXPECT_EQ(d.downloadedData(), c.answer.body) << c.name;
    } else {
        EXPECT_EQ(d.downloadedData(), QByteArray("redirected body")) << c.name;
    }
    // No second signal follows.
    QTest::qWait(50);
    EXPECT_EQ(spy.count(), 1);
}

const QByteArray kBody = "[General]\nkey=value\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDownloaderTest,
    ::testing::Values(
        SDownloadCase{"ok", Answer{200, kBody}, 1024, 5000, false},
        SDownloadCase{"empty body", Answer{200, ""}, 1024, 5000, false},
        SDownloadCase{"exactly the cap", Answer{200, QByteArray(1024, 'x')}, 1024, 5000, false},
        SDownloadCase{"not found", Answer{404, "missing"}, 1024, 5000, true},
        SDownloadCase{"server error", Answer{500, "broken"}, 1024, 5000, true},
        SDownloadCase{"no content", Answer{204, ""}, 1024, 5000, true},
        SDownloadCase{"announced above the cap", Answer{200, QByteArray(4096, 'x')}, 1024, 5000, true},
        SDownloadCase{"unannounced above the cap", Answer{200, QByteArray(300000, 'x'), 0, false}, 1024, 5000,
                      true},
        SDownloadCase{"too slow", Answer{200, kBody, 3000}, 1024, 300, true},
        SDownloadCase{"redirect on this machine", Answer{302, "", 0, true, "/target"}, 1024, 5000, false},
        SDownloadCase{"redirect to plain http elsewhere", Answer{302, "", 0, true, "http://example.invalid/x"},
                      1024, 5000, true},
        SDownloadCase{"redirect to another scheme", Answer{302, "", 0, true, "file:///etc/passwd"}, 1024, 5000,
                      true}),
    [](const ::testing::TestParamInfo<SDownloadCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(FileDownloader, RefusedConnectionIsAFailedArrival)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    FileDownloader d(QUrl(QString("http://127.0.0.1:%1/file").arg(port)), nullptr);
    QSignalSpy spy(&d, &FileDownloader::downloaded);
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_TRUE(d.Failed());
    EXPECT_TRUE(d.downloadedData().isEmpty());
}

TEST(FileDownloader, OnlyHttpsOrLoopbackAddressesAreFetched)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://updates.example.com/quorbel/int/versions.ini", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://[::1]/x", true},
        {"http://updates.example.com/x", false},
        {"http://10.0.0.1/x", false},
        {"ftp://updates.example.com/x", false},
        {"file:///etc/passwd", false},
        {"https:///nohost", false},
        {"https://user:secret@updates.example.com/x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileDownloader::IsAllowedAddress(QUrl(c.url)), c.allowed) << c.url;
}

TEST(FileDownloader, PlainHttpToAnotherHostSendsNothingAndReportsFailure)
{
    // The refusal happens before any connection: the signal arrives at once
    // from the event loop, not after a network timeout.
    QElapsedTimer clock;
    clock.start();
    FileDownloader d(QUrl("http://192.0.2.1/quorbel/int/versions.ini"), nullptr);
    QSignalSpy spy(&d, &FileDownloader::downloaded);
    EXPECT_EQ(spy.count(), 0);  // never from inside the constructor
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_TRUE(d.Failed());
    EXPECT_EQ(d.ErrorText(), "address refused");
}

TEST(FileDownloader, AHeldAnswerDoesNotBlockTheEventLoop)
{
    LocalHttpServer server;
    server.Set("/slow", Answer{200, kBody, 5000});
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    auto d = std::make_unique<FileDownloader>(QUrl(server.Base() + "slow"), nullptr);
    QSignalSpy spy(d.get(), &FileDownloader::downloaded);
    QTest::qWait(500);
    EXPECT_GE(ticks, 20);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(d->Finished());
    EXPECT_EQ(server.Requests(), QStringList{"/slow"});
    // Destroying a downloader in flight is safe and silent.
    d.reset();
    QTest::qWait(20);
}

}  // namespace
