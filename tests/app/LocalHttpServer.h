// A small HTTP server for the download tests: listens on 127.0.0.1 only,
// answers each GET from a table of paths (status, body, delay, optional
// redirect), closes every connection after its answer and shuts itself down
// once no answer was set for a fixed time, whatever the test does (a test
// that sets answers case after case keeps it alive on a slow machine).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// Serves canned answers over real sockets, driven by Qt signals and timers, so a request is
// answered only while an event loop runs. A test fills the table with Set, builds its URL from
// Base and can read the requested paths from Requests. Accept collects the bytes of a connection
// until the header is complete, looks the path up and schedules the answer. Stop, reached from the
// lifetime timer or the destructor, closes the listener and aborts the sockets still there.
class LocalHttpServer : public QObject {
public:
    struct SAnswer {
        SAnswer(int s = 200, const QByteArray& b = QByteArray(), int delay = 0, bool announce = true,
                const QByteArray& target = QByteArray())
            : status(s), body(b), delayMs(delay), announceLength(announce), location(target)
        {
        }
        int status;
        QByteArray body;
        int delayMs;
        // When false, no Content-Length is sent, and the client learns the end of the body only
        // from the closed connection.
        bool announceLength;
        QByteArray location;  // a redirect target (with status 3xx)
    };

    explicit LocalHttpServer(int lifetimeMs = 30000)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) Accept(socket);
        });
        m_lifetime.setSingleShot(true);
        connect(&m_lifetime, &QTimer::timeout, this, [this] { Stop(); });
        m_lifetime.start(lifetimeMs);
    }
    ~LocalHttpServer() override { Stop(); }

    bool IsListening() const { return m_server.isListening(); }
    quint16 Port() const { return m_server.serverPort(); }
    QString Base() const { return QString("http://127.0.0.1:%1/").arg(Port()); }
    void Set(const QString& path, const SAnswer& answer)
    {
        m_answers[path] = answer;
        // start() without an argument restarts the countdown with the interval given in the
        // constructor; a server that has already stopped is not revived.
        if (m_server.isListening()) m_lifetime.start();
    }
    void Set(const QString& path, int status, const QByteArray& body) { Set(path, SAnswer(status, body)); }
    const QStringList& Requests() const { return m_requests; }

    void Stop()
    {
        m_server.close();
        for (const QPointer<QTcpSocket>& s : m_sockets)
            if (s) s->abort();
        m_sockets.clear();
    }

private:
    void Accept(QTcpSocket* socket)
    {
        socket->setParent(this);
        m_sockets << socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray& buffer = m_buffers[socket];
            buffer += socket->readAll();
            if (buffer.size() > 65536) {
                socket->abort();
                return;
            }
            if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
            // Marked before the delay begins, so bytes that arrive meanwhile can't trigger a
            // second answer.
            socket->setProperty("answered", true);
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            // "GET /a.zip HTTP/1.1" splits into three parts and gives "/a.zip", so keys in the
            // table need the leading slash although Base already ends with one.
            const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
            m_requests << path;
            // The answer is copied now: a Set during the delay affects only later requests.
            const SAnswer answer = m_answers.value(path, SAnswer{404, "not here"});
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(answer.delayMs, this, [guarded, answer] {
                if (!guarded) return;
                QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
                if (answer.announceLength) head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
                if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
                head += "Connection: close\r\n\r\n";
                guarded->write(head + answer.body);
                // disconnectFromHost waits until the written bytes are sent, where abort would
                // drop them.
                guarded->disconnectFromHost();
            });
        });
    }

    QTcpServer m_server;
    QTimer m_lifetime;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QString, SAnswer> m_answers;
    QStringList m_requests;
};
