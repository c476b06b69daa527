// One background GET of a small file from the update server, kept in memory.
// Only an https address (or http to this machine's loopback, which the tests
// use) is fetched; the answer counts only when the transfer ended without
// error, with status 200, within the size cap and the transfer timeout.
// Everything else is a failed arrival: downloaded() still fires, Failed()
// tells, and the data stays empty.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

class FileDownloader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;
    static constexpr int kDefaultTimeoutMs = 30000;

    // Sends the request at once. A disallowed address sends nothing and
    // reports a failed arrival from the event loop.
    FileDownloader(const QUrl& address, QObject* parent, qint64 maxBytes = kDefaultMaxBytes,
                   int timeoutMs = kDefaultTimeoutMs);
    ~FileDownloader() override;

    // https with a host, or http to a loopback host.
    static bool IsAllowedAddress(const QUrl& url);

    QByteArray downloadedData() const { return m_DownloadedData; }
    QUrl Address() const { return m_Address; }
    bool Finished() const { return m_bFinished; }
    bool Failed() const { return m_bFailed; }
    QString ErrorText() const { return m_sError; }

signals:
    void downloaded();

private slots:
    void fileDownloaded(QNetworkReply* pReply);

private:
    void Fail(const QString& reason);
    void ReadChunk(QNetworkReply* reply);

    QNetworkAccessManager m_Manager;
    QByteArray m_DownloadedData;
    QUrl m_Address;
    qint64 m_iMaxBytes = kDefaultMaxBytes;
    QNetworkReply* m_pReply = nullptr;
    bool m_bFinished = false;
    bool m_bFailed = false;
    QString m_sError;
};
