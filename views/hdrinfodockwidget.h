// The info dock: an HTML help or information text in a read-only browser.
// The main window owns two: "Informationen", which every highlighted dock
// and several windows fill, and the start screen shown when it opens.
#pragma once

#include <QString>

#include "hdrdockwidget.h"

class QTextBrowser;

class HDRInfoDockWidget : public HDRDockWidget {
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void GetInfoText(QString& text) override { (void)text; }
    void SetIsTitleScreen(bool titleScreen) { m_bIsTitleScreen = titleScreen; }
    bool IsTitleScreen() const { return m_bIsTitleScreen; }
    // true: the sizing of the show handler applies now and at every show;
    // false frees the dock's size.
    void EnableFixedSize(bool on);
    void UpdateText(const QString& html);
    QString Text() const { return m_strText; }

    QSize sizeHint() const override { return QSize(1, 1); }

    QTextBrowser* m_pTextBrowser = nullptr;
    QString m_strText;
    // Kept for windows that replace the text while they are open.
    QString m_strSavedText;
    bool m_bFixedSize = false;
    bool m_bIsTitleScreen = false;

signals:
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ApplySizing();
    void CentreTitleScreen();
};

// The one "Informationen" dock (null while the main window does not exist).
extern HDRInfoDockWidget* g_pInfoDockWidget;
