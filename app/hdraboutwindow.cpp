/*
 * Builds a fixed-size about dialog from one table of three text groups. The version text is put
 * together first, because the table takes its copy of it; a loop then turns each row into a group
 * box with a text browser. Clicked links go to OpenWebLink, and the button closes the dialog.
 */
#include "hdraboutwindow.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "hdrwelcomewindow.h"

HDRAboutWindow::HDRAboutWindow(QWidget* parent, const QString& homepageLink) : HDRInfoDialog(parent)
{
    setWindowIcon(QIcon::fromTheme("About", QIcon()));
    setWindowTitle(tr("Über HDR Quorbel"));

    auto* column = new QVBoxLayout;
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // The version line: the heading it opens is closed by the translated
    // text that follows, if at all.
    QString version = QString("<H4>%1 %2 - %3")
                          .arg(ProductName(), QCoreApplication::translate("Program", "VERSION_PRO"), "V4.41.02511");
    version += tr("About copyright text & links");
    // Has to happen before the table below copies the text, or the placeholder would stay visible.
    version.replace("CODE_HOMEPAGEURL", homepageLink, Qt::CaseInsensitive);

    const struct {
        const char* title;
        int height;
        QString text;
    } groups[3] = {
        {QT_TR_NOOP("About Groupbox Version"), 80, version},
        {QT_TR_NOOP("About Groupbox Credits"), 120, tr("About credits Liste")},
        {QT_TR_NOOP("About Groupbox License"), 80, tr("About License Liste")},
    };
    for (int i = 0; i < 3; ++i) {
        auto* group = new QGroupBox(tr(groups[i].title), this);
        group->setFixedWidth(520);
        auto* layout = new QVBoxLayout(group);
        auto* browser = new QTextBrowser(group);
        browser->setReadOnly(true);
        browser->setContextMenuPolicy(Qt::NoContextMenu);
        browser->setFixedHeight(groups[i].height);
        // With open links on, the browser would load the target itself and replace the text;
        // anchorClicked is emitted either way.
        browser->setOpenLinks(false);
        connect(browser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { OpenWebLink(url); });
        browser->setHtml(groups[i].text);
        layout->addWidget(browser);
        column->addWidget(group);
        m_pBrowsers[i] = browser;
    }

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    m_pOkButton = new QPushButton(tr("OK"), this);
    row->addWidget(m_pOkButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_pOkButton->setFixedSize(106, 34);
    m_pOkButton->setToolTip("<H3><p>" + tr("About verlassen") + "</p></H3><p></p>");
    connect(m_pOkButton, &QPushButton::clicked, this, &HDRAboutWindow::confirmClicked);
}

// Calls QDialog directly, so the show handling of HDRInfoDialog is bypassed.
void HDRAboutWindow::showEvent(QShowEvent* e) { QDialog::showEvent(e); }

// Goes past HDRInfoDialog to QDialog in the same way as showEvent.
void HDRAboutWindow::done(int r) { QDialog::done(r); }

// QDialog answers a close with reject(), so even "OK" ends with the result Rejected.
void HDRAboutWindow::confirmClicked() { close(); }
