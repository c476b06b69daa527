// The modal about dialog: the version line with the legal and link text, the
// credits and the licences, each in its own group, and an "OK" button. Links
// open in the system browser (web pages only).
#pragma once

#include "hdrdialogs.h"

class QPushButton;
class QTextBrowser;

class HDRAboutWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    // The homepage link replaces the placeholder in the version text only.
    HDRAboutWindow(QWidget* parent, const QString& homepageLink);

    // Closes the window as a rejection.
    void CloseControlled() { reject(); }

    QPushButton* OkButton() const { return m_pOkButton; }
    QTextBrowser* VersionBrowser() const { return m_pBrowsers[0]; }
    QTextBrowser* CreditsBrowser() const { return m_pBrowsers[1]; }
    QTextBrowser* LicenseBrowser() const { return m_pBrowsers[2]; }

public slots:
    void done(int r) override;
    void confirmClicked();

protected:
    // This window does not mirror the info dock.
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* m_pOkButton = nullptr;
    QTextBrowser* m_pBrowsers[3] = {nullptr, nullptr, nullptr};
};
