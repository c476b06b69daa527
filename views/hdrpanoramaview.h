// The panorama viewer: a modal dialog in which the user looks around inside
// the image in work as if it were a 360 x 180 degree panorama. The engine
// renders a perspective view for a yaw, a pitch and a zoom; speeds die
// away, a drag steers them, the wheel zooms, and an automatic tour swings
// the view about by itself. Frames are drawn into the engine's shared
// scratch buffer at an interval measured when the dialog opens.
#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QSize>

#include <functional>

#include "hdrdialogs.h"

class QPushButton;
class QTimer;

class panoviewQScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit panoviewQScrollArea(QWidget* parent = nullptr) : QScrollArea(parent) {}
    QPoint m_PressPoint;

signals:
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class panoviewQLabel : public QLabel {
    Q_OBJECT
public:
    explicit panoviewQLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    float m_fLastRenderTime = 1000.0f;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class HDRPanoramaView : public HDRInfoDialog {
    Q_OBJECT
public:
    // The image in work: a 16-bit RGB buffer and its size (null when none).
    using ResultSource = std::function<unsigned short*(int& width, int& height)>;

    explicit HDRPanoramaView(QWidget* parent);
    ~HDRPanoramaView() override;

    void SetResultSource(ResultSource source) { m_ResultSource = std::move(source); }
    void CloseControlled() { reject(); }

    // The rendered picture's size for a screen: both multiples of 32, the
    // height about half the width and below the screen's height.
    static QSize ViewSize(const QSize& screen);
    // The zoom target a wheel turn gives from the current zoom (0.5 to 5).
    static float WheelZoomTarget(float zoom, int delta);
    // "panorama.ini" in the per-user folder.
    static QString SettingsPath();

    void MouseInvertFromSettings();
    void MouseInvertToSettings() const;

    panoviewQScrollArea* m_pView = nullptr;
    panoviewQLabel* m_pLabel = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pVerticalInvertButton = nullptr;
    QPushButton* m_pHorizontalInvertButton = nullptr;
    QPushButton* m_pAutoButton = nullptr;
    QPushButton* m_pExitButton = nullptr;
    QTimer* m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    float m_fHorizontalAngle = -1.57f;
    float m_fVerticalAngle = 0.0f;
    float m_fHorizontalSpeed = 0.003f;
    float m_fVerticalSpeed = 0.0f;
    float m_fZoom = 1.3f;
    float m_fZoomTarget = 1.0f;
    bool m_bRedraw = true;
    bool m_bAutomatic = false;
    int m_iAutomaticCounter = 0;
    bool m_bVerticalInvert = false;
    bool m_bHorizontalInvert = false;
    float m_fSyncInterval = 1.0f;
    // Frames that reached the renderer (skipped frames do not count).
    int m_iFrames = 0;

public slots:
    void calcView();
    void resetClicked();
    void mouseVertikalInvertClicked();
    void mouseHorizontalInvertClicked();
    void autoClicked();
    void exitClicked();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void stopTimer();

    ResultSource m_ResultSource;
    // Between an opening and the following done: frames are drawn only then.
    bool m_bOpen = false;
};
