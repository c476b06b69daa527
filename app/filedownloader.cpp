/*
 * Fetches one small HTTP body into memory and reports once through downloaded(), whether it worked
 * or not. The constructor checks the address and starts the request; the reply's signals then feed
 * ReadChunk, which appends under the size cap, while Fail marks the failure and drops what has
 * arrived. The manager's finished signal leads to fileDownloaded, which drains the rest, judges
 * error and status and emits. A call to abort() ends there too, so an early failure gives the same
 * single report.
 */
#include "filedownloader.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

bool IsLoopbackHost(const QString& host)
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

bool FileDownloader::IsAllowedAddress(const QUrl& url)
{
    // An address that carries a user name or password is refused, even over https.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "https") return true;
    return scheme == "http" && IsLoopbackHost(url.host());
}

FileDownloader::FileDownloader(const QUrl& address, QObject* parent, qint64 maxBytes, int timeoutMs)
    : QObject(parent), m_Address(address), m_iMaxBytes(maxBytes > 0 ? maxBytes : kDefaultMaxBytes)
{
    connect(&m_Manager, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    if (!IsAllowedAddress(address)) {
        // Nothing leaves the machine; the caller still hears of the end.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Fail("address refused");
                m_bFinished = true;
                emit downloaded();
            },
            Qt::QueuedConnection);
        return;
    }
    // A loopback server is reached directly, never through a proxy.
    if (IsLoopbackHost(address.host())) m_Manager.setProxy(QNetworkProxy::NoProxy);

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs);
    m_pReply = m_Manager.get(request);
    QNetworkReply* reply = m_pReply;

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_iMaxBytes) {
            // Fail comes before abort(): abort() raises errorOccurred, whose handler leaves an
            // existing text alone, so the cancel message does not replace the real reason.
            Fail("announced size above the limit");
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { ReadChunk(reply); });
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply](QNetworkReply::NetworkError) {
        if (m_sError.isEmpty()) m_sError = reply->errorString();
    });
    // A redirect is followed only to an address this downloader would fetch
    // itself, and never from https down to http.
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        const QUrl resolved = m_Address.resolved(target);
        const bool downgrade = m_Address.scheme().compare("https", Qt::CaseInsensitive) == 0 &&
                               resolved.scheme().compare("https", Qt::CaseInsensitive) != 0;
        if (IsAllowedAddress(resolved) && !downgrade) {
            emit reply->redirectAllowed();
        } else {
            Fail("redirect refused");
            reply->abort();
        }
    });
}

FileDownloader::~FileDownloader()
{
    // Disconnected before abort(), which would otherwise bring fileDownloaded to an object that is
    // being destroyed.
    m_Manager.disconnect(this);
    if (m_pReply) {
        m_pReply->disconnect(this);
        m_pReply->abort();
    }
}

void FileDownloader::Fail(const QString& reason)
{
    if (!m_bFailed && m_sError.isEmpty()) m_sError = reason;
    m_bFailed = true;
    m_DownloadedData.clear();
}

void FileDownloader::ReadChunk(QNetworkReply* reply)
{
    if (m_bFailed || !reply->isOpen()) return;
    // With a cap of 10 bytes and 8 stored, room is 2 and up to 3 bytes are read: 3 means too
    // large, 2 still fit.
    const qint64 room = m_iMaxBytes - m_DownloadedData.size();
    // One byte more than the room tells an oversized body apart from one
    // that fills the cap exactly.
    const QByteArray chunk = reply->read(room + 1);
    if (chunk.size() > room) {
        Fail("body above the limit");
        reply->abort();
        return;
    }
    m_DownloadedData.append(chunk);
}

void FileDownloader::fileDownloaded(QNetworkReply* pReply)
{
    if (!pReply || pReply != m_pReply) return;
    m_pReply = nullptr;
    // Bytes can still be buffered when the transfer ends; they count against the cap before the
    // status is looked at.
    if (!m_bFailed) ReadChunk(pReply);
    if (!m_bFailed) {
        const int status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (pReply->error() != QNetworkReply::NoError)
            Fail(pReply->errorString());
        else if (status != 200)
            Fail(QString("status %1").arg(status));
    }
    pReply->disconnect(this);
    pReply->deleteLater();
    m_bFinished = true;
    emit downloaded();
}
