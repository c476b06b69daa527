// The EXIF dock: the metadata of the shown exposure in eight collapsible
// category sections (EXIF main, advanced, GPS, maker note, interoperability,
// IPTC, XMP, GeoTIFF), each an HTML table. The dock keeps its own copies of
// the exposure's header and table maps, so it never reads an exposure that
// was deleted meanwhile.
#pragma once

#include <QMap>
#include <QString>

#include "hdrdockwidget.h"

class CExposure;
class HDRCollapsible;
class QLabel;
class QPushButton;
class QTextBrowser;

class HDRExifDockwidget : public HDRDockWidget {
    Q_OBJECT
public:
    static constexpr int kSections = 8;

    HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void GetInfoText(QString& text) override { (void)text; }
    // Shows the exposure's metadata; null hides every section.
    void UpdateExif(CExposure* exposure);
    // Sections 1 and 2 open, the others closed, without a resize.
    void ShowDefaultCategories();

    // The web map address of a position (https, the host of the link
    // setting, path "/maps", query "q" = latitude + "," + longitude); an
    // invalid address when either text holds no number.
    static QUrl MapUrl(const QString& latitude, const QString& longitude);
    // The web map host: "host" of "maps.ini" in the installation's settings
    // folder when it is a plain host name, else the default.
    static QString MapHost();
    static constexpr const char* kDefaultMapHost = "www.google.com";

    HDRCollapsible* m_pCategorySections[kSections] = {};
    QTextBrowser* m_pCategoryBrowsers[kSections] = {};
    QPushButton* m_pGpsButton = nullptr;
    // Shown for a picture without any metadata section.
    QLabel* m_pNoExifLabel = nullptr;
    // Whether an exposure was shown (the sizing needs one).
    bool m_bHasExif = false;
    QMap<unsigned int, QString> m_ExifTitles;
    QMap<unsigned int, QString> m_ExifTables;
    // The file name of the picture shown (empty: none).
    QString m_sPictureName;
    // The dock's name, followed by the picture's file name while floating;
    // docked, the title is a tab in the left column beside the other docks'.
    void UpdateTitle();

signals:
    void closeClicked();

public slots:
    void resizeContent();
    void gpsButtonClicked();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
};
