// The shapes of a geometry parameter and the view that edits them: one shape
// (`SGeometryData`) and its exchange with the position picker (8 floats per
// shape, 32 shapes), the shape object `CGeometry` with its view pixels, state
// and mouse handling, the eight size handles of a selected shape
// (`CSizeControl`, `CSizeHandle`), and the picture label `CGeometryLabel`
// that owns the table of 32 shapes, renders the result with the shapes' mask
// through the engine and draws outlines, markers and handles on top.
#pragma once

#include <QObject>
#include <QPainter>
#include <QPoint>

#include <functional>

#include "GUI_BaseLabel.h"
#include "QZ_Global.h"

class CGeometry;
class CGeometryLabel;
class HDRPositionPicker;
class QEvent;
class QMouseEvent;

// One shape; every value is a fraction 0..1 (assignments clamp).
struct SGeometryData {
    enum EKind { eFree = 0, ePositive = 1, eNegative = 2 };
    static constexpr int kFloats = 8;

    int m_iKind = eFree;
    Helper::SRangedValueRel m_RadiusX;
    Helper::SRangedValueRel m_RadiusY;
    Helper::SRangedValueRel m_Sharpness;
    Helper::SRangedValueRel m_Exponent;
    Helper::SRangedValueRel m_Intensity;
    Helper::SRangedValueRel m_CenterX;
    Helper::SRangedValueRel m_CenterY;

    SGeometryData() { Reset(); }
    void Reset();
    // The picker's 8 floats: kind, radius x, radius y, sharpness, exponent,
    // intensity, centre x, centre y.
    void ToFloats(float* values) const;
    // A kind that does not round to 1 or 2 (or is not finite) gives a free
    // slot; so does a radius or centre that is not finite.
    void FromFloats(const float* values);
};

// A size handle at a corner or a side of a selected shape.
class CSizeControl;
class CSizeHandle {
public:
    enum EAlignment : unsigned int { eLeft = 1, eTop = 2, eRight = 4, eBottom = 8 };
    // Shortest arm from the centre that shows a handle (at the picture's
    // edge: kMinArmAtEdge); the reach across a side that shows its handle.
    static constexpr int kMinArm = 10;
    static constexpr int kMinArmAtEdge = 22;
    static constexpr int kSideReach = 42;
    static constexpr int kMinRadius = 11;

    CSizeHandle(CSizeControl* control, unsigned int alignment);

    void Reset();
    bool IsActive() const { return m_bVisible && m_bActive; }
    bool IsMouseOver() const { return m_bVisible && m_bMouseOver; }
    bool IsVisible() const { return m_bVisible; }
    unsigned int GetAlignment() const { return m_bVisible ? m_uiAlignment : 0u; }
    QPoint GetPos() const { return m_bVisible ? m_Position : QPoint(0, 0); }

    void Update();
    int GetHitDistance() const;
    bool IsHitting(const QPoint& p) const;
    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    void Draw(QPainter& painter) const;
    void DrawCorner(QPainter& painter, int sx, int sy) const;
    void DrawSide(QPainter& painter, bool horizontal) const;

private:
    CSizeControl* m_pControl;
    unsigned int m_uiAlignment;
    bool m_bVisible = false;
    bool m_bMouseOver = false;
    bool m_bActive = false;
    QPoint m_Position;
    QPoint m_GrabOffset;
};

class CSizeControl {
public:
    static constexpr int kHandles = 8;

    explicit CSizeControl(CGeometry* geometry);
    ~CSizeControl();
    CSizeControl(const CSizeControl&) = delete;
    CSizeControl& operator=(const CSizeControl&) = delete;

    CGeometry* Geometry() const { return m_pGeometry; }
    const CSizeHandle* Handle(int slot) const { return m_apHandles[slot]; }

    void Reset();
    void Update();
    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    void Draw(QPainter& painter) const;
    bool IsActive() const;
    bool IsMouseOver() const;
    int GetMinHandleDistance(unsigned int alignment) const;
    int DetermineMinDistane(int distance, unsigned int a, unsigned int b, const QPoint& p, const QPoint& q) const;

private:
    CGeometry* m_pGeometry;
    CSizeHandle* m_apHandles[kHandles] = {};
};

class CGeometry : public QObject {
    Q_OBJECT
public:
    enum EState { eIdle = 0, eHover = 1, eSelected = 2, eMoving = 3, eResizing = 4 };
    // A centre marker is hit up to this distance.
    static constexpr int kCenterHitDistance = 30;

    CGeometry(CGeometryLabel* label, unsigned int index);
    ~CGeometry() override;

    unsigned int Index() const { return m_uiIndex; }
    int State() const { return m_iState; }
    const CSizeControl* SizeControl() const { return m_pSizeControl; }

    void Reset();
    void SetDefaults(bool positive);
    void SetDefaultPosition();
    void CopyData(const CGeometry& other);
    void SetData(const SGeometryData& data);
    const SGeometryData& GetData() const { return m_Data; }
    void GetData(HDRPositionPicker* picker) const;
    void SetData(const HDRPositionPicker* picker);
    void GetData(float* values) const;

    bool IsInUse() const { return m_Data.m_iKind != SGeometryData::eFree; }
    bool IsSelected() const { return m_iState > eHover; }
    bool IsCenterHitEnabled() const { return m_iState < eSelected; }
    void Select(bool select);
    void Select();
    void Deselect();
    void Drag(bool start, const QPoint& pos);
    void Resizing(bool start);

    const Helper::SRangedRect<int>& GetImageFrame() const;
    const CGeometryLabel* Label() const { return m_pLabel; }
    QPoint GetCenter() const;
    QPoint GetRadius() const;
    Helper::SRangedRect<int> GetDimension() const;
    void SetPos(const QPoint& pos);
    void SetRadius(const QPoint& radius);
    void Move(const QPoint& delta);
    bool IsHittingDimension(const QPoint& p) const;
    int GetMinHandleDistance(unsigned int alignment) const;

    // The view side: mouse, placement and drawing.
    void OnMousePressEvent(const QMouseEvent* e, bool force);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    void Update();
    void OnPaint(QPainter& painter) const;
    void DrawBoundery(QPainter& painter) const;
    void DrawDimension(QPainter& painter) const;
    void DrawCenter(QPainter& painter) const;
    void DrawSizeControls(QPainter& painter) const;
    QColor GetColor() const;
    QColor GetLineColor() const;
    QPainter::CompositionMode GetLineCompositionMode(const QPainter& painter) const;
    bool IsHitting(const QPoint& p) const;
    bool IsHittingCenter(const QPoint& p) const;

signals:
    // A mouse move or resize of the shape has ended.
    void SigUpdateGeometry();
    // The shape became selected.
    void SigSelectionChanged();

private:
    void HoverMove(const QMouseEvent* e);

    unsigned int m_uiIndex;
    CGeometryLabel* m_pLabel;
    int m_iState = eIdle;
    QPoint m_DragOffset;
    CSizeControl* m_pSizeControl = nullptr;
    SGeometryData m_Data;
};

// What the view reads of its window; the neutral settings show every shape.
struct IGeometryDisplay {
    virtual ~IGeometryDisplay() = default;
    virtual bool ShowGeometries() const { return true; }
    virtual int DisplayGeometriesMode() const { return 2; }
    virtual float DisplayGeometriesIntensity() const { return 0.5f; }
    // The current result picture (16-bit RGB) and its size.
    virtual unsigned short* ResultBuffer(int* width, int* height)
    {
        if (width) *width = 0;
        if (height) *height = 0;
        return nullptr;
    }
};

class CGeometryLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    static constexpr unsigned int kShapes = 32;
    static constexpr unsigned int kNone = ~0u;
    static constexpr int kBorder = 5;
    static constexpr int kMinContents = 10;
    static constexpr float fFLASH_TIME = 2000.0f;

    // The parent is the painter window; it also answers the display settings
    // when it implements IGeometryDisplay.
    CGeometryLabel(QWidget* parent, IGeometryDisplay* display);
    ~CGeometryLabel() override;

    void Reset();
    void SetWorkingSize(const QSize& size) { m_WorkingSize = size; }
    QSize WorkingSize() const { return m_WorkingSize; }
    const Helper::SRangedRect<int>& GetImageFrame() const { return m_ImageFrame; }
    const Helper::SRangedRect<int>& GetFrame() const { return m_Frame; }
    float FlashTime() const { return m_fFlashTime; }
    const float* GeometryValues() const { return m_afValues; }
    CGeometry* Geometry(unsigned int index) const { return index < kShapes ? m_apGeometries[index] : nullptr; }

    // Renders the preview; see the implementation for when it keeps the last one.
    void Update();
    void OnTimer(float milliseconds);
    bool IsHittingFrame(const QPoint& p) const;
    bool ShowGeometries() const;
    int DisplayGeometriesMode() const;
    float DisplayGeometriesIntensity() const;

    // The shape table.
    unsigned int GetNumGeometries() const;
    bool IsGeometryInUse() const { return GetNumGeometries() > 0; }
    unsigned int GetUnusedGeometry() const;
    bool IsGeometryUnused() const { return GetUnusedGeometry() < kShapes; }
    unsigned int GetHighestUsedGeometry() const;
    unsigned int GetSelectedGeometry() const;
    bool IsGeometrySelected() const { return GetSelectedGeometry() < kShapes; }
    void DeselectGeometries();
    void SelectGeometry(unsigned int index);
    void SelectOther(bool next);
    void AddGeometry(bool positive);
    void DeleteSelectedGeometry();
    void DuplicateSelectedGeometry();
    void InvertGeometry(unsigned int index);
    void InvertSelectedGeometry();
    void InvertAll();
    const SGeometryData& GetSelectedData() const;
    void SetSelectedData(const SGeometryData& data);
    void MoveSelectedGeometry(const QPoint& delta);
    void GetGeometries(HDRPositionPicker* picker) const;
    void SetGeometries(const HDRPositionPicker* picker);

signals:
    void SigUpdate();
    // Forwarded from the shapes: a move or resize ended; a shape was selected.
    void SigUpdateGeometry();
    void SigSelectionChanged();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool HasPicture() const;
    // Over a picture, hands a pointer event to every shape slot and asks for
    // a refresh.
    void ForwardToGeometries(const std::function<void(CGeometry&)>& handler);

    IGeometryDisplay* m_pDisplay;
    float m_fFlashTime = 0.0f;
    QSize m_WorkingSize = QSize(-1, -1);
    Helper::CGrowingBuffer<unsigned int> m_Picture;
    Helper::SRangedRect<int> m_Frame;
    Helper::SRangedRect<int> m_ImageFrame;
    CGeometry* m_apGeometries[kShapes] = {};
    float m_afValues[kShapes * SGeometryData::kFloats] = {};
};
