// The main window's links: the installation's caption, the homepage and
// update page from the translations, the local help document and the maker
// logo's news or web site.
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

#include <iostream>

#include "InstallPaths.h"
#include "QZ_Global.h"
#include "hdrdialogs.h"
#include "hdrmainwindow.h"
#include "hdrwelcomewindow.h"
#include "options.h"
#include "updateserver.h"

namespace {

// Only web pages leave the program this way: a translation or installation
// file decides the address, never a command or a local file.
void OpenWebPage(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty())
        GUI::OpenExternalUrl(url);
}

}  // namespace

void HDRMainWindow::LoadAllLinkIniInformation()
{
    m_sCaptionSuffix.clear();
    const QString file = InstallPaths::folder("settings") + "/link_hdr.ini";
    if (QFileInfo::exists(file)) {
        const QString caption = QSettings(file, QSettings::IniFormat).value("captiontext").toString();
        if (!caption.isEmpty()) m_sCaptionSuffix = " - " + caption;
    }
    m_sHomepageLink = tr("HomepageURL HDR PRO");
    m_sUpdatePageLink = tr("UpdatepageURL HDR PRO");
}

void HDRMainWindow::homepage()
{
    HandleStatisticValue("m_iHomepageOpened", 1);
    QString text = tr("Homepage URL");
    text.replace("CODE_HOMEPAGEURL", m_sHomepageLink, Qt::CaseInsensitive);
    OpenWebPage(text);
}

void HDRMainWindow::OpenHomepage() { homepage(); }

void HDRMainWindow::updatePage()
{
    HandleStatisticValue("m_iUpdatepageOpened", 1);
    QString text = tr("UpdatePage URL");
    text.replace("CODE_UPDATEPAGEURL", m_sUpdatePageLink, Qt::CaseInsensitive);
    OpenWebPage(text);
}

void HDRMainWindow::help()
{
    HandleStatisticValue("m_iHelpOpened", 1);
    const QString path =
        InstallPaths::appDir() + "/help/" + QString("help%1_").arg(3) + COptions::getInstance()->m_sLocale + ".pdf";
    std::cout << QString("Öffne: ").toStdString() << path.toStdString() << std::endl;
    GUI::OpenExternalUrl(QUrl::fromLocalFile(path));
}

void HDRMainWindow::tarnwoldLogo()
{
    if (m_sNewsText.isEmpty()) {
        OpenWebPage(UpdateServer::MakerPage());
        return;
    }
    HDRMessageBox box(this, QMessageBox::Information, tr("Neuigkeiten"), m_sNewsText, QString(), tr("Ok"));
    box.setTextFormat(Qt::RichText);
    RouteMessageBoxLinks(&box);
    box.setStyleSheet("QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}");
    box.exec();
}
