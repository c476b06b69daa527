/*
 * Copies an exposure's metadata tables into collapsible HTML sections and sizes the dock by hand
 * to fit them. UpdateExif fills the sections and then calls resizeContent, which also runs when a
 * section is toggled, when the dock floats or docks, and on show. Heights are computed from the
 * copied tables, so these must be set first. The map button takes another path: it reads the
 * master exposure's position and opens a web address.
 */
#include "hdrexifdockwidget.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "InstallPaths.h"
#include "QZ_Global.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrcollapsible.h"
#include "hdrimagepreview.h"  // PreviewTooltip

HDRExifDockwidget::HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setMinimumSize(312, 312);
    setMaximumSize(16777215, 16777215);
    m_pContentLayout->setContentsMargins(1, 1, 1, 1);
    m_pContentLayout->setSpacing(1);
    m_pContentLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(this, &QDockWidget::topLevelChanged, this, [this] { UpdateTitle(); });

    for (int k = 0; k < kSections; ++k) {
        auto* section = new HDRCollapsible(m_pContentWidget);
        section->setStyleSheet("padding-top: 0px;");
        m_pContentLayout->addWidget(section);
        auto* browser = new QTextBrowser(section);
        browser->setStyleSheet("padding-top: 6px;");
        section->AddWidget(browser, true, true);
        // The first two sections are treated differently, as in ShowDefaultCategories. The state
        // is set before the signal is connected below, so building the panel triggers no resize.
        section->Collapse(k < 2);
        m_pCategorySections[k] = section;
        m_pCategoryBrowsers[k] = browser;
        connect(section, &HDRCollapsible::collapse, this, &HDRExifDockwidget::resizeContent);
    }
    // A picture without metadata says so instead of leaving an empty panel.
    m_pNoExifLabel = new QLabel(tr("Dieses Bild enthält keine EXIF-Daten."), m_pContentWidget);
    m_pNoExifLabel->setWordWrap(true);
    m_pNoExifLabel->setMargin(8);
    m_pNoExifLabel->hide();
    m_pContentLayout->addWidget(m_pNoExifLabel);
    auto* spacer = new QLabel(m_pContentWidget);
    spacer->setFixedHeight(10);
    m_pContentLayout->addWidget(spacer);
    m_pGpsButton = new QPushButton(tr("GPS-Position auf Karte öffnen"), m_pContentWidget);
    m_pGpsButton->setToolTip(PreviewTooltip(tr("tooltip GPS-Position auf Karte öffnen")));
    m_pGpsButton->setFixedHeight(30);
    m_pContentLayout->addWidget(m_pGpsButton);
    connect(m_pGpsButton, &QPushButton::clicked, this, &HDRExifDockwidget::gpsButtonClicked);
    ShowDefaultCategories();
    // Docking fixes the width at 312, which sets both limits, so floating must lift the maximum
    // before resizeContent narrows it to the content again.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating) {
            setMinimumWidth(312);
            setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            setFixedWidth(312);
        }
        resizeContent();
    });
}

void HDRExifDockwidget::ShowDefaultCategories()
{
    for (int k = 0; k < kSections; ++k) {
        // The collapse signal drives resizeContent, so it is muted here; the earlier blocking
        // state is put back rather than simply cleared.
        const bool blocked = m_pCategorySections[k]->blockSignals(true);
        m_pCategorySections[k]->Collapse(k < 2);
        m_pCategorySections[k]->blockSignals(blocked);
    }
}

void HDRExifDockwidget::UpdateTitle()
{
    // Docked, the title is a tab among four in the left column: with the
    // picture's name (let alone its path) the other tabs' names were cut.
    setWindowTitle(isFloating() && !m_sPictureName.isEmpty() ? m_sTitle + ": " + m_sPictureName : m_sTitle);
}

void HDRExifDockwidget::UpdateExif(CExposure* exposure)
{
    if (!exposure) {
        // Nothing to show (the exposure went): no section, no stale copy.
        m_ExifTitles.clear();
        m_ExifTables.clear();
        for (HDRCollapsible* section : m_pCategorySections) section->hide();
        m_pNoExifLabel->hide();
        m_sPictureName.clear();
        UpdateTitle();
        return;
    }
    m_sPictureName = QFileInfo(exposure->m_sFilePath).fileName();
    UpdateTitle();
    const CExposure::SExifRecord record = exposure->GetExif();
    m_ExifTitles = record.pTitles ? *record.pTitles : QMap<unsigned int, QString>();
    m_ExifTables = record.pTables ? *record.pTables : QMap<unsigned int, QString>();
    m_bHasExif = true;
    int shown = 0;
    // The maps are keyed 1 to 8 while the arrays start at 0, so the table with key 3 goes to the
    // section at index 2.
    for (int k = 1; k <= kSections; ++k) {
        HDRCollapsible* section = m_pCategorySections[k - 1];
        // XMP (7) is never filled by the exposure; its section stays hidden.
        if (m_ExifTitles.contains(unsigned(k)) && k != 7) {
            section->SetHeader(m_ExifTitles.value(unsigned(k)));
            m_pCategoryBrowsers[k - 1]->setHtml(m_ExifTables.value(unsigned(k)));
            section->show();
            ++shown;
        } else {
            section->hide();
        }
    }
    m_pNoExifLabel->setVisible(shown == 0);
    resizeContent();
}

void HDRExifDockwidget::resizeContent()
{
    if (!m_bHasExif) return;
    // Docked, the tables wrap inside the dock's fixed width; floating, the
    // window is as wide as the tables want.
    const int width = isFloating() ? 580 : 270;
    // isHidden tells whether the widget itself was hidden, so the sum is right even while the dock
    // is off screen; isVisible would then be false for every section.
    int sum = m_pNoExifLabel->isHidden() ? 0 : m_pNoExifLabel->heightForWidth(width);
    for (int k = 0; k < kSections; ++k) {
        HDRCollapsible* section = m_pCategorySections[k];
        if (section->isHidden()) continue;
        int h = 50;
        if (section->IsOpened()) {
            // The height is estimated from the number of tr tags without attributes: an open
            // section with 10 rows gets 15 * 10 + 65 = 215 pixels, a closed one 50.
            const int rows = int(m_ExifTables.value(unsigned(k + 1)).count("<tr>", Qt::CaseInsensitive));
            h = 15 * rows + 65;
        }
        section->setFixedHeight(h);
        section->setFixedWidth(width);
        sum += h;
    }
    m_pNoExifLabel->setFixedWidth(width);
    m_pContentWidget->setFixedWidth(width + 20);
    m_pContentWidget->setFixedHeight(sum + 50);
    // Floating, the content is 580 + 20 = 600 wide and the window may grow to 620.
    if (isFloating()) setMaximumWidth(m_pContentWidget->width() + 20);
}

void HDRExifDockwidget::closeEvent(QCloseEvent* e)
{
    emit closeClicked();
    HDRDockWidget::closeEvent(e);
}

void HDRExifDockwidget::showEvent(QShowEvent* e)
{
    m_pGpsButton->hide();
    HDRDockWidget::showEvent(e);
    resizeContent();
    if (!isVisible()) return;
    // A dock can be shown without a change of its floating state, so the width limits are applied
    // again here, after resizeContent has set the content width they depend on.
    if (isFloating()) {
        setMinimumWidth(312);
        setMaximumWidth(m_pContentWidget->width() + 20);
    } else {
        setFixedWidth(312);
    }
}

QString HDRExifDockwidget::MapHost()
{
    const QString file = InstallPaths::folder("settings") + "/maps.ini";
    if (QFileInfo::exists(file)) {
        const QString host = QSettings(file, QSettings::IniFormat).value("host").toString().trimmed();
        // Only a plain host name: no scheme, path, port, user or query.
        static const QRegularExpression plain("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$");
        // The pattern needs at least two labels joined by a dot, so a bare localhost is refused,
        // as is a label that begins or ends with a hyphen; the default is used then.
        if (plain.match(host).hasMatch()) return host;
    }
    return kDefaultMapHost;
}

// Only the presence of a digit is tested, not the format or range. The texts 48.1 and 11.5 give
// q=48.1,11.5; an empty text gives an invalid address, which gpsButtonClicked does not open.
QUrl HDRExifDockwidget::MapUrl(const QString& latitude, const QString& longitude)
{
    static const QRegularExpression number("[0-9]");
    if (!number.match(latitude).hasMatch() || !number.match(longitude).hasMatch()) return QUrl();
    QUrl url;
    url.setScheme("https");
    url.setHost(MapHost());
    url.setPath("/maps");
    QUrlQuery query;
    query.addQueryItem("q", latitude + "," + longitude);
    url.setQuery(query);
    return url;
}

// The position comes from the series' master exposure, which need not be the one UpdateExif was
// given.
void HDRExifDockwidget::gpsButtonClicked()
{
    CExposureSeries* series = g_pExposureSeries;
    if (!series || !series->m_pMaster) return;
    const QUrl url = MapUrl(series->m_pMaster->GetGPSNSvalue(), series->m_pMaster->GetGPSWEvalue());
    if (url.isValid()) GUI::OpenExternalUrl(url);
}
