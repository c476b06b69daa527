// The variant browser ("Varianten-Browser"): a modal window that shows ready
// rendered 8-bit RGB variants of the current picture side by side in an
// animated, zoomable grid and lets the user pick one by double click. It
// computes nothing itself: a browsing run renders the variants, lends them to
// the slots, opens the window with exec() and reads the chosen index.
#pragma once

#include <QLabel>
#include <QList>
#include <QPoint>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <vector>

#include "hdrdialogs.h"

class CShortcutHelper;
class QPushButton;
class QShortcut;
class QTimer;

// The drawing surface: the pixmap stretched over the whole label, copied
// without blending.
class algorithmviewQLabel : public QLabel {
    Q_OBJECT
public:
    explicit algorithmviewQLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The view: turns mouse input into drag, zoom and double-click signals.
class algorithmviewQScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit algorithmviewQScrollArea(QWidget* parent = nullptr);

    QPoint m_CurrentMousePos;
    QPoint m_LastMousePos;
    int m_iHorizontalScrollAtPress = 0;
    int m_iVerticalScrollAtPress = 0;
    bool m_bDragging = false;

signals:
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

class HDRAlgorithmBrowser : public HDRInfoDialog {
    Q_OBJECT
public:
    static constexpr int kSlotCount = 512;
    // Result of the last opening besides a variant index.
    static constexpr int kClosedWithoutChoice = -1;
    static constexpr int kClosedByProgram = -2;

    struct SGrid {
        int columns;
        int rows;
    };
    // The grid for n variants (never more than 300 tiles).
    static SGrid GridForCount(int n);
    // The measured frame period snapped to a display rate (ms).
    static float SnapFramePeriod(float period);

    explicit HDRAlgorithmBrowser(QWidget* parent);
    ~HDRAlgorithmBrowser() override;

    // Lends slot index an 8-bit RGB picture (null empties the slot); an index
    // outside 0..511 is ignored.
    void SetImageBufferPointer(unsigned char* rgb, int index, int width, int height);
    // Rejects the dialog with the result "closed by the program".
    void CloseControlled();
    // Binds the "HDRAlgorithmBrowser" keys of the shortcut file.
    void CreateShortcuts(CShortcutHelper* shortcuts);

    struct SSlot {
        unsigned char* pImage = nullptr;
        int iWidth = 0;
        int iHeight = 0;
        float fAppearance = 0.05f;
    };

    algorithmviewQScrollArea* m_pView = nullptr;
    algorithmviewQLabel* m_pLabel = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    int m_iColumns = 0;
    int m_iRows = 0;
    float m_fFramePeriod = 1.0f;
    int m_iVariantCount = 0;
    SSlot m_aSlots[kSlotCount];
    int m_iHoveredIndex = -1;
    int m_iChosenVariantIndex = kClosedWithoutChoice;
    QList<QString> m_lLabels;
    float m_fTargetZoom = 1.0f;
    float m_fTargetCenterX = 0.5f;
    float m_fTargetCenterY = 0.5f;
    float m_fShownZoom = 1.0f;
    float m_fShownCenterX = 0.5f;
    float m_fShownCenterY = 0.5f;
    float m_fMaxZoom = 2.2f;
    float m_fCenterMarginX = 0.1f;
    float m_fCenterMarginY = 0.1f;
    QShortcut* m_pZoomInShortcut = nullptr;
    QShortcut* m_pZoomOutShortcut = nullptr;
    QShortcut* m_pMoveLeftShortcut = nullptr;
    QShortcut* m_pMoveRightShortcut = nullptr;
    QShortcut* m_pMoveUpShortcut = nullptr;
    QShortcut* m_pMoveDownShortcut = nullptr;
    QShortcut* m_pToStartShortcut = nullptr;
    QShortcut* m_pToCenterShortcut = nullptr;
    QShortcut* m_pSelectShortcut = nullptr;

public slots:
    void done(int r) override;
    void calcView();
    void doubleClick();
    void exitClicked();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void shortcutZoomIn();
    void shortcutZoomOut();
    void shortcutMoveLeft();
    void shortcutMoveRight();
    void shortcutMoveUp();
    void shortcutMoveDown();
    void shortcutToStart();
    void shortcutToCenter();
    void shortcutSelect();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetTargetZoom(float zoom);
    void SetTargetCenterX(float x);
    void SetTargetCenterY(float y);
};

// One browsing: lends the browser every picture whose size matches
// width x height x 3 (others show as empty cells), at most 512, opens it
// modally and takes the pictures back. The chosen variant, -1 for none, -2
// when the program closed the browser; -1 without a browser.
int RunVariantBrowser(HDRAlgorithmBrowser* browser, const std::vector<std::vector<unsigned char>>& images,
                      int width, int height, const QStringList& names);
