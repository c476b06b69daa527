// The welcome dialog: an HTML text, the setting "Fenster immer anzeigen"
// (kept as "ShowAlways" in "welcome.ini" of the per-user folder) and a close
// button. Links in the text open in the system browser (web pages only).
#pragma once

#include <QString>

#include "hdrdialogs.h"

class QCheckBox;
class QMessageBox;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

class HDRWelcomeWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    // The settings folder must end with "/"; without the check-box flag the
    // box is hidden.
    HDRWelcomeWindow(const QString& text, const QString& settingsFolder, bool withCheckBox, QWidget* parent);

    void SetIniPath(const QString& folder) { m_sIniPath = folder; }
    QString IniPath() const { return m_sIniPath; }
    void AppendText(const QString& text);
    QString Text() const { return m_sText; }

    void ShowAlwaysFromSettings();
    void ShowAlwaysToSettings();
    bool IsShowAlwaysChecked() const;
    // Checks the box and stores it at once.
    void Reset();

    QCheckBox* CheckBox() const { return m_pCheckBox; }
    QPushButton* CloseButton() const { return m_pCloseButton; }
    QTextBrowser* Browser() const { return m_pBrowser; }

public slots:
    void done(int r) override;
    void showAlwaysClicked();
    void confirmClicked();

protected:
    // This window does not mirror the info dock.
    void showEvent(QShowEvent* e) override;

private:
    QString WelcomeIni() const { return m_sIniPath + "welcome.ini"; }

    bool m_bWithCheckBox = true;
    QString m_sText;
    QString m_sIniPath;
    QCheckBox* m_pCheckBox = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QTextBrowser* m_pBrowser = nullptr;
};

// Opens a link clicked in one of the application's text windows: web pages
// only, through the URL seam.
bool OpenWebLink(const QUrl& url);
// Lets the links of a message box's text open through OpenWebLink.
void RouteMessageBoxLinks(QMessageBox* box);
