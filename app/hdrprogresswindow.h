// The window of a progress scope: a coloured log, a progress bar, and the
// continue and cancel buttons. It stays above the other windows, is modal for
// the whole application and ignores close requests. All progress windows of
// the process open where the user last dragged one; until then each is
// centred on the screen.
#pragma once

#include <QRect>
#include <QPushButton>
#include <QWidget>

#include "hdrprogress.h"

class QLabel;
class QProgressBar;
class QTextEdit;

class HDRProgressWindow : public QWidget, public IHDRProgressWindow {
    Q_OBJECT
public:
    HDRProgressWindow();
    ~HDRProgressWindow() override;

    // Makes HDRProgressThread create its windows as HDRProgressWindow.
    static void Install();

    // IHDRProgressWindow
    QObject* Receiver() override { return this; }
    QObject* ContinueButton() override;
    void SetWindowTitle(QString const& title) override;
    void SetThemedStyleSheet(QString const& styleSheet) override;
    uint32_t HighestLevel() const override { return m_uiHighestLevel; }
    void EnableContinueButton() override;

    // Hides the wait label and the continue button, enables and shows the
    // cancel button (and the log when asked) and returns the cancel button.
    QPushButton* EnableCancelButton(bool showLog) override;
    void MoveToScreenPosition();
    // A disabled, centred, boxed 48 x 48 label with the named theme icon.
    QLabel* CreateLabel(QString const& iconName);

    // The style codes of the text replaced by the current theme.
    static QString ResolveStyleCodes(QString const& text);

    // Shared by every progress window of the process.
    static QRect ProgressInitialPosition;
    static QRect ProgressScreenPosition;

    // The parts, for the window's owner and for tests.
    QTextEdit* Log() const { return m_pLog; }
    QProgressBar* ProgressBar() const { return m_pProgressBar; }
    QLabel* WaitLabel() const { return m_pWaitLabel; }
    QPushButton* ContinuePushButton() const { return m_pContinueButton; }
    QPushButton* CancelPushButton() const { return m_pCancelButton; }
    QString BaseTitle() const { return m_sBaseTitle; }

public slots:
    void receiveMessage(SMessage sMessage, f32 fOverallProgress);
    void updateWindowTitle(QString WindowTitle);

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* m_pLog = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QLabel* m_pWaitLabel = nullptr;
    QPushButton* m_pContinueButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    uint32_t m_uiHighestLevel = 0;
    QString m_sBaseTitle;
};
