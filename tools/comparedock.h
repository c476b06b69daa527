// The floating "Compare Window" dock: the compare view between a row of four
// orientation buttons with a buffer-flip toggle and a row with the luminance
// marking toggle, its mode button and the luminance bar. It keeps the user's
// choices, renders both labels again whenever anything changes and titles
// itself after the workflow step the main window shows.
#pragma once

#include <QDockWidget>
#include <QString>

#include "comparedock_view.h"

class QButtonGroup;
class QPushButton;
class QVBoxLayout;

class CCompareDockWidget : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kDockedSize = 312;
    static constexpr int kButtonSize = 30;
    static constexpr int kBarHeight = 29;

    CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Renders both labels, the title and the controls' states.
    void Update();
    // Update() while the dock is visible; false (and nothing) while hidden.
    bool Refresh();
    // The state after construction: vertical, unflipped, no marking.
    void Reset();
    void SetDefaultSizing(bool adjust);
    void SetFixedSize();
    void SetDynamicSize();

    bool IsFlipped() const { return m_bFlip; }
    bool IsLuminanceOn() const { return m_bLuminance; }
    bool IsGrey() const { return m_bGrey; }
    int LuminanceModeIndex() const { return m_iLuminanceMode; }
    // The mode the labels render with: 0 while marking is off.
    unsigned int LuminanceMode() const { return m_bLuminance ? unsigned(m_iLuminanceMode + 1) : 0u; }

    CCompareLabel* m_pCompareLabel = nullptr;
    CLuminanceLabel* m_pLuminanceLabel = nullptr;
    QPushButton* m_apOrientationButtons[4] = {};
    QPushButton* m_pFlipButton = nullptr;
    QPushButton* m_pLuminanceButton = nullptr;
    QPushButton* m_pLuminanceModeButton = nullptr;
    QButtonGroup* m_pOrientationGroup = nullptr;

signals:
    void SigClosed();

public slots:
    void OnUpdate();
    void OnOrientationChanged(int iOrientationId);
    void OnFlipSide(bool bChecked);
    void OnGreyEnable(bool bChecked);
    void OnLuminanceEnable(bool bChecked);
    void OnLuminanceMode();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void UpdateTitle();
    void EnableControls();
    void SetOrientationModeIcon();
    void SetLuminanceModeIcon();
    void CreateUpperControls(QVBoxLayout* layout);
    void CreateImage(QVBoxLayout* layout);
    void CreateLowerControls(QVBoxLayout* layout);

    bool m_bFlip = false;
    bool m_bLuminance = false;
    bool m_bGrey = false;
    int m_iLuminanceMode = 0;
    QString m_sBaseTitle;
};
