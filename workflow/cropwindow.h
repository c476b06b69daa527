// The crop dialog: the current result picture with the crop selection drawn
// over it; dragging on the picture draws a new selection, dragging inside the
// selection moves it. Mode 0 crops the result while it is saved and also
// edits the caption; mode 1 crops the loaded exposure series. The window
// keeps its settings between runs until Reset.
#pragma once

#include <QLabel>
#include <QPixmap>

#include <functional>

#include "QZ_Global.h"
#include "cropdata.h"

class QLineEdit;
class QPainter;
class QPushButton;
class CCropWindow;

// The picture area: draws the picture letterboxed and dims what lies
// outside the selection.
class CCropLabel : public QLabel {
    Q_OBJECT
public:
    explicit CCropLabel(CCropWindow* window);

    // Where the picture lies inside the label (empty without a picture).
    QRectF ImageFrame() const;

signals:
    void SigUpdate(quint32 flags);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPointF ToRelative(QPointF position) const;
    CCropWindow* m_pWindow;
    enum EDrag { eNone, eDraw, eMove };
    EDrag m_eDrag = eNone;
    QPointF m_Start;
    QRectF m_StartSelection;
};

class CCropWindow : public GUI::CDialog {
    Q_OBJECT
public:
    enum EMode { eResult = 0, eExposureSeries = 1 };
    // The picture the window shows (the main window's current result).
    using PictureSource = std::function<QPixmap()>;

    CCropWindow(QWidget* parent, EMode mode);

    EMode Mode() const { return m_eMode; }
    void SetPictureSource(PictureSource source) { m_PictureSource = std::move(source); }
    // Runs the dialog modally; accepted only through the accept button.
    SCropResult Show();
    // Back to the whole picture without caption.
    void Reset();
    const SCropData* GetCropData() const { return &m_CropData; }
    // Sets the relative selection (each side clamped to 0..1, sides ordered);
    // an empty selection is refused.
    bool SetSelectionRel(float left, float right, float top, float bottom);
    // Draws the caption of the settings onto the painter's whole device.
    void DrawText(QPainter& painter, const SCropData& data) const;
    QPixmap Picture() const { return m_Picture; }

    CCropLabel* m_pLabel = nullptr;
    QLineEdit* m_pTextEdit = nullptr;
    QPushButton* m_pBackgroundButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    // "Übernehmen" (mode 1) or "Speichern" (mode 0).
    QPushButton* m_pAcceptButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QWidget* m_pCaptionRow = nullptr;

public slots:
    void OnUpdate(quint32 flags);
    void OnSubTitleChanged(const QString& text);
    void OnBackgroundChanged(bool on);
    void OnResetClicked();
    void OnAccept();
    void OnReject();

protected:
    void showEvent(QShowEvent* e) override;

private:
    EMode m_eMode;
    SCropData m_CropData;
    PictureSource m_PictureSource;
    QPixmap m_Picture;
    bool m_bAccepted = false;
};
