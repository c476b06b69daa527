/*
 * Shows an HTML text in a browser widget and keeps one check-box state in an INI file. The
 * constructor stores the settings folder before it reads that state, because the INI path is built
 * from the folder on every access. A click on the box writes straight through, so closing has
 * nothing left to save. Links from the text and from message boxes pass through one filter before
 * the system browser is asked.
 */
#include "hdrwelcomewindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <iostream>

#include "InstallPaths.h"
#include "QZ_Global.h"

namespace {
QString RichToolTip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }
}  // namespace

bool OpenWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme != "http" && scheme != "https") || url.host().isEmpty()) return false;
    return GUI::OpenExternalUrl(url);
}

void RouteMessageBoxLinks(QMessageBox* box)
{
    // Only labels that exist now are connected. QMessageBox creates the label of its informative
    // text when that text is set, so call this after the texts are in place.
    for (QLabel* label : box->findChildren<QLabel*>()) {
        // While this property is on, QLabel opens the link itself and does not emit linkActivated,
        // so the filter would be bypassed.
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, box, [](const QString& link) { OpenWebLink(QUrl(link)); });
    }
}

HDRWelcomeWindow::HDRWelcomeWindow(const QString& text, const QString& settingsFolder, bool withCheckBox,
                                   QWidget* parent)
    : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Willkommen"));
    SetIniPath(settingsFolder);
    m_bWithCheckBox = withCheckBox;

    auto* column = new QVBoxLayout;
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_sText = text;
    m_pBrowser = new QTextBrowser(this);
    column->addWidget(m_pBrowser);
    m_pBrowser->setReadOnly(true);
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // The text's pictures are given relative to the executable's folder.
    m_pBrowser->setSearchPaths({InstallPaths::folder("bin")});
    m_pBrowser->setHtml(m_sText);
    m_pBrowser->setFixedSize(640, 670);
    // Otherwise QTextBrowser would load the clicked address into itself and replace the welcome
    // text.
    m_pBrowser->setOpenLinks(false);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { OpenWebLink(url); });

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    m_pCheckBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pCheckBox->setToolTip(RichToolTip(tr("tooltip Checkbox immer anzeigen")));
    row->addWidget(m_pCheckBox);
    ShowAlwaysFromSettings();
    // clicked is not emitted by setChecked(), so loading the state never writes it back; this is
    // also why Reset() has to store it explicitly.
    connect(m_pCheckBox, &QCheckBox::clicked, this, &HDRWelcomeWindow::showAlwaysClicked);
    // The hidden box keeps its loaded state, so IsShowAlwaysChecked() still answers.
    if (!m_bWithCheckBox) m_pCheckBox->hide();

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(RichToolTip(tr("Welcome verlassen")));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRWelcomeWindow::confirmClicked);
}

void HDRWelcomeWindow::showEvent(QShowEvent* e) { QDialog::showEvent(e); }

void HDRWelcomeWindow::done(int r) { QDialog::done(r); }

void HDRWelcomeWindow::AppendText(const QString& text)
{
    // The whole source is kept and rendered again, so a tag opened in an earlier piece can be
    // closed by a later one.
    m_sText += text;
    m_pBrowser->setHtml(m_sText);
}

void HDRWelcomeWindow::ShowAlwaysFromSettings()
{
    QSettings ini(WelcomeIni(), QSettings::IniFormat);
    if (ini.contains("ShowAlways")) {
        const bool on = ini.value("ShowAlways").toBool();
        std::cout << "WelcomeShowAlways " << (on ? 1 : 0) << std::endl;
        m_pCheckBox->setChecked(on);
    } else {
        // Without a stored choice the box starts checked; nothing is written until a click or
        // Reset().
        m_pCheckBox->setChecked(true);
    }
}

void HDRWelcomeWindow::ShowAlwaysToSettings()
{
    QSettings ini(WelcomeIni(), QSettings::IniFormat);
    ini.setValue("ShowAlways", m_pCheckBox->isChecked());
}

bool HDRWelcomeWindow::IsShowAlwaysChecked() const { return m_pCheckBox->isChecked(); }

void HDRWelcomeWindow::Reset()
{
    m_pCheckBox->setChecked(true);
    ShowAlwaysToSettings();
}

void HDRWelcomeWindow::showAlwaysClicked() { ShowAlwaysToSettings(); }

void HDRWelcomeWindow::confirmClicked() { close(); }
