// The crop dialog: the current result picture rendered by the engine, the
// crop selection with nine handles (four corners, four sides, one that moves
// it), an aspect ratio from 71 presets or a typed A:B pair, help lines at the
// golden section, the thirds or along a golden spiral, and (mode 0) the
// caption burnt into the saved picture. Mode 0 crops the result while it is
// saved; mode 1 crops the loaded exposure series. The window keeps its
// selection and settings between runs until Reset.
#pragma once

#include <QFont>

#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>

#include "GUI_BaseLabel.h"
#include "QZ_Global.h"
#include "cropdata.h"

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPainter;
class QPushButton;
class CCropSelection;
class CCropWindow;
namespace GUI {
class CComboBox;
}

class CCropHandle {
public:
    enum EAlignment : unsigned { eLeft = 1, eTop = 2, eRight = 4, eBottom = 8, eMove = 16 };

    CCropHandle(CCropSelection* owner, unsigned alignment);

    void Reset();
    void SetEnable(bool on) { m_bEnabled = on; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetAlignment(unsigned a) { m_uiAlignment = a; }
    unsigned GetAlignment() const { return m_uiAlignment; }
    void SetPos(const QPoint& p) { m_Pos = p; }
    QPoint GetPos() const { return m_Pos; }
    QPoint GetOffset() const { return m_Offset; }
    bool IsActive() const { return m_bEnabled && m_bActive; }
    bool IsHovered() const { return m_bHover; }
    // Within 9 pixels of the handle (enabled handles only).
    bool IsHitting(const QPoint& p) const;

    void OnMousePressEvent(const QPoint& p, Qt::MouseButton button);
    void OnMouseMoveEvent(const QPoint& p, Qt::MouseButtons buttons);
    void OnMouseReleaseEvent(const QPoint& p, Qt::MouseButton button);
    void OnLeaveEvent();
    void OnPaint(QPainter& painter) const;

private:
    void DrawCorner(QPainter& painter, int sx, int sy) const;
    void DrawSide(QPainter& painter, bool horizontal) const;
    void UpdateHover(const QPoint& p);

    CCropSelection* m_pOwner;
    bool m_bEnabled = true;
    bool m_bHover = false;
    bool m_bActive = false;
    unsigned m_uiAlignment;
    QPoint m_Pos;
    QPoint m_Offset;
};

// The frame (where the picture lies in the label), the default and the current
// selection, in label pixels, and the nine handles. It reads the crop
// settings it is given (aspect ratio, help lines) and never changes them.
class CCropSelection {
public:
    static constexpr int kHandles = 9;
    // The least selection size a drag leaves, in label pixels.
    static constexpr int kMinSize = 40;

    explicit CCropSelection(const SCropData* settings);
    CCropSelection(const CCropSelection&) = delete;
    CCropSelection& operator=(const CCropSelection&) = delete;

    void Reset();
    // Fixes the frame; only while the frame is empty.
    void SetFrame(const Helper::SRangedRect<int>& r);
    Helper::SRangedRect<int> GetDefaultSelection(const Helper::SRangedRect<int>& frame) const;
    Helper::SRangedRectRel GetRel() const;
    bool HasSelection() const;
    bool HasDefaultSelection() const;
    bool IsKeepAspectPossible() const;
    bool KeepAspect() const;
    bool IsHitting(const QPoint& p) const;
    unsigned GetActiveHandle() const;
    bool IsHandleActive() const { return GetActiveHandle() < unsigned(kHandles); }
    // Places and enables the handles.
    void Update();
    void AdjustAspect(unsigned edge, const QPoint& centre, QRect& r) const;

    void OnMousePressEvent(const QPoint& p, Qt::MouseButton button);
    void OnMouseMoveEvent(const QPoint& p, Qt::MouseButtons buttons);
    void OnMouseReleaseEvent(const QPoint& p, Qt::MouseButton button);
    void OnLeaveEvent();
    void OnPaint(QPainter& painter);

    // Help lines and the golden spiral over the selection.
    void DrawHelper(QPainter& painter);
    void DrawHelpLines(QPainter& painter, const SCropData& settings) const;
    void DrawHelpSpiral(QPainter& painter, const SCropData& settings);
    void DrawSpiralSegment(int type, QPainter& painter, const QRect& r, const SCropData& settings, unsigned depth);
    static void DrawSpiralArc(QPainter& painter, const QRect& a, int kind);
    void DrawSegmentFrame(QPainter& painter, const QRect& r);
    static QRect GetHorizontalPortion(const QRect& r, float p, bool first);
    static QRect GetVerticalPortion(const QRect& r, float p, bool first);

    const Helper::SRangedRect<int>& Frame() const { return m_Frame; }
    const Helper::SRangedRect<int>& Selection() const { return m_Selection; }
    const Helper::SRangedRect<int>& DefaultSelection() const { return m_DefaultSelection; }
    // Sets the selection's edges (clamped into the frame).
    void SetSelection(int left, int top, int right, int bottom);
    CCropHandle& Handle(unsigned i) { return m_Handles[i]; }
    float LowestRatio() const { return m_fLowestRatio; }
    float HighestRatio() const { return m_fHighestRatio; }
    // -1 undecided, 0 landscape, 1 portrait.
    int SpiralOrientation() const { return m_iOrientation; }
    // Arcs of the last spiral drawn.
    int SpiralArcs() const { return m_iArcs; }

private:
    const SCropData* m_pSettings;
    Helper::SRangedRect<int> m_Frame;
    Helper::SRangedRect<int> m_DefaultSelection;
    Helper::SRangedRect<int> m_Selection;
    CCropHandle m_Handles[kHandles];
    float m_fLowestRatio = 1.0f;
    float m_fHighestRatio = 1.0f;
    int m_iOrientation = -1;
    int m_iArcs = 0;
    QVector<int> m_XPositions;
    QVector<int> m_YPositions;
};

class CCropLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    // Where the caption goes inside an area and in which size.
    struct SCaptionLayout {
        bool valid = false;
        float pointSize = 0.0f;
        int margin = 0;
        QRect textRect;
        int flags = 0;
    };

    explicit CCropLabel(CCropWindow* window);

    void Reset();
    void Update() { m_Selection.Update(); }
    void SetImageFrameRel(const Helper::SRangedRectRel& rel);
    Helper::SRangedRectRel GetSelectionRel() const { return m_Selection.GetRel(); }
    bool HasSelection() const { return m_Selection.HasSelection(); }
    bool HasDefaultSelection() const { return m_Selection.HasDefaultSelection(); }
    const SCropData* GetCropData() const;
    CCropSelection& Selection() { return m_Selection; }
    const Helper::SRangedRect<int>& ImageRect() const { return m_ImageRect; }
    bool IsMouseInRange(const QMouseEvent*) const { return true; }

    static SCaptionLayout CaptionLayout(const Helper::SRangedRect<int>& area, const SCropData& settings,
                                        int deviceWidth, int deviceHeight);
    // The font the caption is drawn and measured in: the stored family, or
    // the system's sans font where it lacks that family.
    static QFont CaptionFont(const SCropData& settings, float pointSize);
    // The caption as plain text in the area, clipped to it; the preview also
    // draws the background box.
    static void DrawText(QPainter& painter, const Helper::SRangedRect<int>& area, const SCropData& settings,
                         bool preview);

signals:
    void SigUpdate(quint32 flags);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool HasPicture() const;

    CCropWindow* m_pWindow;
    CCropSelection m_Selection;
    Helper::SRangedRect<int> m_ImageRect;
};

class CCropWindow : public GUI::CDialog {
    Q_OBJECT
public:
    enum EMode { eResult = 0, eExposureSeries = 1 };
    // The 16-bit RGB picture the window shows and its size; null or 0 x 0
    // means nothing to show.
    using ResultSource = std::function<unsigned short*(int* width, int* height)>;

    CCropWindow(QWidget* parent, EMode mode);

    EMode Mode() const { return m_eMode; }
    void SetResultSource(ResultSource source) { m_ResultSource = std::move(source); }
    SCropResult Show();
    void Reset();
    const SCropData* GetCropData() const { return &m_CropData; }
    bool HasSelection() const { return m_pLabel->HasSelection(); }
    // A selection as fractions of the picture (left, right, top, bottom), for
    // hosts that crop without the mouse; fixes the frame from the picture when
    // none is yet. False without a picture or for an empty selection.
    bool SetSelectionRel(float left, float right, float top, float bottom);
    // The caption onto the painter's whole device (the image writer's caption).
    static void DrawText(QPainter& painter, const SCropData& settings);
    void Update(unsigned flags);
    QSize PictureSize() const { return QSize(m_iPictureWidth, m_iPictureHeight); }

    CCropLabel* m_pLabel = nullptr;
    QPushButton* m_pAspectResetButton = nullptr;
    GUI::CComboBox* m_pAspectBox = nullptr;
    QDoubleSpinBox* m_pValue[2] = {nullptr, nullptr};
    QLabel* m_pValueColon = nullptr;
    QButtonGroup* m_pHelperGroup = nullptr;
    QPushButton* m_pFlipX = nullptr;
    QPushButton* m_pFlipY = nullptr;
    QWidget* m_pCaptionRow = nullptr;
    QLineEdit* m_pTextEdit = nullptr;
    QPushButton* m_pBackgroundButton = nullptr;
    QButtonGroup* m_pSizeGroup = nullptr;
    QButtonGroup* m_pPositionGroup = nullptr;
    QPushButton* m_pResetButton = nullptr;
    // "Übernehmen" (mode 1) or "Speichern" (mode 0).
    QPushButton* m_pAcceptButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;

public slots:
    void OnUpdate(quint32 uiUpdateFlags);
    void OnAspectSelected(int iIdx);
    void OnAspectValueChanged(int iIdx);
    void OnAspectReset();
    void OnHelperChanged(int iButtonId);
    void OnHelperFlipX(bool bState);
    void OnHelperFlipY(bool bState);
    void OnBackgroundChanged(bool bState);
    void OnSubTitleChanged(QString strSubTitle);
    void OnSizeChanged(int iButtonId);
    void OnPositionChanged(int iButtonId);
    void OnResetClicked();
    void OnAccept();
    void OnReject();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void UpdateTopControls();
    void UpdateDialogControls();
    // Renders the preview (frame placed on the first render); false without
    // a picture or when the engine refuses.
    bool Render();
    bool PlaceFrame(const unsigned short* picture, int w, int h);

    EMode m_eMode;
    int m_iPictureWidth = 0;
    int m_iPictureHeight = 0;
    SCropData m_CropData;
    Helper::CGrowingBuffer<unsigned int> m_Preview;
    CAspectRatio m_AspectRatio;
    ResultSource m_ResultSource;
};
