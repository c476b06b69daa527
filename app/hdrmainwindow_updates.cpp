// What the main window does with the two background downloads (the welcome
// page and the versions file) and the start screen's text.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>

#include <iostream>

#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "filedownloader.h"
#include "hdrdialogs.h"
#include "hdrmainwindow.h"
#include "hdrwelcomewindow.h"
#include "options.h"
#include "updatetexts.h"

namespace UpdateTexts {

// Cuts at the first zero byte: ab, zero, cd becomes ab, and data without a zero comes back whole.
// WelcomeHash and VersionsCopy both start here, so bytes behind a zero affect neither the hash nor
// the stored copy.
QByteArray UpToZero(const QByteArray& data)
{
    const qsizetype zero = data.indexOf('\0');
    return zero < 0 ? data : data.left(zero);
}

// Decoding and encoding again before hashing turns malformed UTF-8 into replacement characters.
// The result is compared with the hash kept in welcome.ini, so changing a step here can make an
// unchanged page look new.
QString WelcomeHash(const QByteArray& data)
{
    const QString text = QString::fromUtf8(UpToZero(data));
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Filters line by line. A line goes when the text after its first '=' starts with '@', not
// counting blanks and one opening quote: a= "@x" is dropped, a=x@y stays. Lines without '=', such
// as section headers, are kept.
QByteArray VersionsCopy(const QByteArray& data)
{
    const QString text = QString::fromUtf8(UpToZero(data));
    QStringList kept;
    for (const QString& line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0) {
            QString value = line.mid(equals + 1).trimmed();
            if (value.startsWith('"')) value = value.mid(1);
            if (value.startsWith('@')) continue;
        }
        kept << line;
    }
    return (kept.join('\n') + "\n").toUtf8();
}

// Packs the parts into one comparable number: 4, 2, 3 gives 400000000 + 200000 + 3 = 400200003.
// The order holds only while minor stays below 1000 and build below 100000. kOwnVersion has to use
// the same scale.
qint64 VersionNumber(qint64 major, qint64 minor, qint64 build)
{
    // Bounding the parts keeps the largest product at 10^17, well inside qint64. Being static, the
    // limit can go to qBound by reference without a lambda capture.
    static constexpr qint64 kLimit = 1000000000;
    auto clamp = [](qint64 v) { return qBound(-kLimit, v, kLimit); };
    return clamp(major) * 100000000 + clamp(minor) * 100000 + clamp(build);
}

// Accepts http and https with a host; a mailto link or a relative path fails. The test uses the
// trimmed text, so callers must use the trimmed link too.
bool IsWebLink(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

QString SafeNewsHtml(QString html)
{
    const auto ci = QRegularExpression::CaseInsensitiveOption;
    // Pictures and style sheets would be fetched from wherever they point.
    html.remove(QRegularExpression("<\\s*(img|link)\\b[^>]*>", ci));
    html.remove(QRegularExpression("\\s(src|background)\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)", ci));
    html.remove(QRegularExpression("\\sstyle\\s*=\\s*(\"[^\"]*url\\s*\\([^\"]*\"|'[^']*url\\s*\\([^']*')", ci));
    // Links stay only when they lead to a web page.
    static const QRegularExpression anchor("<\\s*a\\b([^>]*)>", ci);
    // Group 2 holds a double-quoted target, 3 a single-quoted one and 4 a bare one; group 1 would
    // still include the quotes.
    static const QRegularExpression href("\\bhref\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))", ci);
    QString out;
    // End of the text already copied. Each match adds the gap before it and a rebuilt tag; the
    // tail follows after the loop, so text without anchors passes through whole.
    qsizetype last = 0;
    auto it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        const QRegularExpressionMatch h = href.match(m.captured(1));
        QString target;
        if (h.hasMatch())
            target = !h.captured(2).isNull() ? h.captured(2) : !h.captured(3).isNull() ? h.captured(3) : h.captured(4);
        // The tag is rebuilt from its target alone, so other attributes are lost. A refused target
        // leaves a bare anchor, which still pairs with its closing tag.
        if (IsWebLink(target))
            out += "<a href=\"" + QUrl(target.trimmed()).toString(QUrl::FullyEncoded).toHtmlEscaped() + "\">";
        else
            out += "<a>";
        last = m.capturedEnd();
    }
    out += html.mid(last);
    return out;
}

}  // namespace UpdateTexts

namespace {

constexpr double kDownloadLimitMs = 2000.0;

// The prefix starts the keys in the versions file and is also shown in the update message. A
// translation of VERSION_PRO therefore has to match the keys.
QString KeyPrefix()
{
    return ProductName() + " " + QCoreApplication::translate("Program", "VERSION_PRO");
}

}  // namespace

void HDRMainWindow::setDefaultWelcomeTextWithBackground()
{
    // The mask drops the top byte, so the colour fits six hex digits; 0xFF is padded to 0000ff.
    const unsigned colour = static_cast<unsigned>(MP_UI_GetBackgroundColor()) & 0xFFFFFFu;
    m_sStartText = QString("<html><body bgcolor=\"#") + QString("%1").arg(colour, 6, 16, QChar('0')) + "\">" +
                   "<center> <p><img src=\"images\\" + "back" + "pro" + ".png\" ></p></center>";
    m_sStartText.replace("<img src=\"images\\", "<img src=\"../images/", Qt::CaseInsensitive);
}

void HDRMainWindow::getDownloadedWelcomeText()
{
    const bool showAlways = m_pWelcomeWindow->IsShowAlwaysChecked();
    // Leaving here does not record the hash, so a late page still counts as new at the next start.
    if (!showAlways && MP_UI_CalcTimeDifference(m_dInitTime) > kDownloadLimitMs) {
        std::cout << "Welcome Window skipped (2000ms elapsed)" << std::endl;
        return;
    }
    auto* downloader = qobject_cast<FileDownloader*>(sender());
    if (!downloader) downloader = m_pWelcomeDownloader;
    if (!downloader || downloader->Failed()) {
        // Nothing arrived: the recorded page stays the last one seen.
        std::cout << "Welcome page not received" << std::endl;
        return;
    }
    const QString hash = UpdateTexts::WelcomeHash(downloader->downloadedData());
    QSettings ini(m_sUserFolder + "welcome.ini", QSettings::IniFormat);
    if (!showAlways && ini.value("Hash").toString() == hash)
        std::cout << "Welcome Window skipped (hash identical)" << std::endl;
    else
        ini.setValue("Hash", hash);
}

// Stores the download if it came in time, then reads the values back from the copy on disk in
// every case. A late or failed download can therefore still announce an update from an earlier
// run's copy.
void HDRMainWindow::getDownloadedVersionText()
{
    const QString prefix = KeyPrefix();
    // The file name is appended directly, so m_sUserFolder must end with a separator.
    const QString copyPath = m_sUserFolder + "versiondownload.ini";
    auto* downloader = qobject_cast<FileDownloader*>(sender());
    if (!downloader) downloader = m_pVersionsDownloader;

    if (MP_UI_CalcTimeDifference(m_dInitTime) > kDownloadLimitMs) {
        std::cout << "VersionText skipped (2000ms elapsed)" << std::endl;
    } else if (!downloader || downloader->Failed()) {
        // A failed download keeps the copy of an earlier run.
        std::cout << "VersionText not received" << std::endl;
    } else {
        std::cout << "Writing File: " << copyPath.toStdString() << std::endl;
        QDir().mkpath(m_sUserFolder);
        // QSaveFile replaces the target only in commit(), so a failed write leaves the earlier
        // copy for the reading below.
        QSaveFile file(copyPath);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(UpdateTexts::VersionsCopy(downloader->downloadedData()));
            file.commit();
        }
    }

    m_sUpdateText.clear();
    m_sNewsText.clear();
    QSettings copy(copyPath, QSettings::IniFormat);
    // A missing file, a missing key or text that is no number gives 0.
    const qint64 major = copy.value(prefix + "_major").toString().trimmed().toLongLong();
    const qint64 minor = copy.value(prefix + "_minor").toString().trimmed().toLongLong();
    const qint64 build = copy.value(prefix + "_build").toString().trimmed().toLongLong();
    const QString link = copy.value(prefix + "_mac_url").toString().trimmed();
    const QString locale = COptions::getInstance()->m_sLocale;
    const QString newsKey = locale == "de_DE" || locale == "fr_FR" ? locale : QString("en_GB");
    m_sNewsText = UpdateTexts::SafeNewsHtml(copy.value(prefix + "_" + newsKey).toString());

    const qint64 number = UpdateTexts::VersionNumber(major, minor, build);
    std::cout << "|" << prefix.toStdString() << "| act: " << UpdateTexts::kOwnVersion << " - dwn: " << number
              << std::endl;
    // Strictly greater, so the running version itself raises no notice.
    if (number > UpdateTexts::kOwnVersion) {
        m_sUpdateText = QString("<center>") + "<p>" + "<font size=\"4\" color=\"#001f00\">" + "<b>" +
                        tr("Eine neue Version ist verfügbar") + "</b>" + "<br/>" + prefix.toHtmlEscaped() +
                        QString::asprintf(" V%lld.%02lld.%05lld", static_cast<long long>(major),
                                          static_cast<long long>(minor), static_cast<long long>(build)) +
                        "<br/><br/>";
        // Both branches close the font tag opened above.
        if (UpdateTexts::IsWebLink(link)) {
            const QString escaped = link.toHtmlEscaped();
            m_sUpdateText += tr("Zum Download bitte den Link anklicken") + "</font><br/>" +
                             "<font size=\"4\" color=\"#1f0000\">" + "<a href=\"" + escaped + "\">" + escaped +
                             "</a></font><br/>";
        } else {
            m_sUpdateText += "</font><br/>";
        }
        m_sUpdateText += QString("</p>") + "</center>";
    }
    if (!m_sUpdateText.isEmpty()) {
        HDRMessageBox box(this, QMessageBox::Information, tr("Update-Information"), m_sUpdateText, QString(),
                          tr("Ok"));
        box.setTextFormat(Qt::RichText);
        RouteMessageBoxLinks(&box);
        box.setStyleSheet(
            "QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}");
        // exec() blocks, so the logo icon changes only after the box is closed.
        box.exec();
    }
    if (logoButton)
        logoButton->setIcon(QIcon::fromTheme(m_sNewsText.isEmpty() ? "Tarnwold" : "TarnwoldNews", QIcon()));
}
