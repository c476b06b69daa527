// The stencil painter: clone stencils that copy a disc of picture content
// from a source centre onto a destination centre, over dust and scratches of
// the post-processed picture. The editing view holds the table of 200 slots
// (kept compact and ordered by radius), the overview shows the visible part,
// and the window offers the switches, sizes and the variation view. The
// table outlives the window: the post-processing run applies it to every
// result and the project file keeps it.
#pragma once

#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include "GUI_BaseLabel.h"
#include "QZ_Global.h"
#include "stencildata.h"
#include "zoomview.h"

class CShortcutHelper;
class CStencil;
class CStencilLabel;
class CStencilPainter;
class HDRPixmapCreator;
class HDRSlider;
class QPushButton;
class QShortcut;

namespace GUI {
class COpacityGroupBox;
class COpacityLabel;
class COpacityPushButton;
class CSlider;
}  // namespace GUI

// A pointer position relative to the image (0..1 on it).
struct CImagePosRel {
    double x = 0.0;
    double y = 0.0;
    // Zero is the top left corner and counts as a hit, so a reset position alone does not mean
    // that the pointer is off the picture.
    void Reset() { x = y = 0.0; }
    // The ranges are half-open: 0.0 hits and 1.0 misses, as does the (-1, -1) that GetImagePosRel
    // returns while there is no geometry.
    bool IsHittingImage() const { return x >= 0.0 && x < 1.0 && y >= 0.0 && y < 1.0; }
    CImagePosRel& operator=(const QPointF& p)
    {
        x = p.x();
        y = p.y();
        return *this;
    }
};

// One marker of a stencil: its destination (1) or its source (2).
class CStencilElement {
public:
    enum EType { eDESTINATION = 1, eSOURCE = 2 };
    static constexpr float fCROSS_SIZE = 6.0f;

    // Runs inside the CStencil constructor, so it may store the owner but must not call it: the
    // owner's marker array is not complete yet.
    CStencilElement(CStencil* owner, EType type) : m_eType(type), m_pOwner(owner) {}
    void Reset();
    // The marker holds no position of its own; reading and writing go to the owner's data, so the
    // two cannot drift apart.
    QPointF PosRel() const;
    void SetPosRel(const QPointF& p);
    QPointF Pos() const;
    float Radius() const;
    void OnMousePress(const CImagePosRel& q, bool action);
    void OnMouseMove(const QPoint& p, const CImagePosRel& q, bool dragging);
    QPen Pen() const;
    void OnPaint(QPainter& painter);

    EType m_eType;
    bool m_bMouseOver = false;
    bool m_bSelected = false;
    // Offset from the marker's centre to the pointer at the press, in image fractions. Grabbed at
    // 0.52 with the centre at 0.50 it is 0.02, and a move to 0.62 puts the centre at 0.60, so the
    // disc does not jump to the pointer.
    double m_dGrabX = 0.0;
    double m_dGrabY = 0.0;

private:
    // Back pointer only; the owner creates and deletes its markers.
    CStencil* m_pOwner;
};

// One slot of the stencil table.
class CStencil {
public:
    // LinePen tries selected first, then mouse over, and falls back to idle; with editing off it
    // returns the idle colour whatever the state.
    static constexpr unsigned RGB_IDLE = 0xA0A0A0;
    static constexpr unsigned RGB_MOUSE_OVER = 0xE0E064;
    static constexpr unsigned RGB_SELECTED = 0xFFFFFF;
    static constexpr unsigned RGB_NEW = 0xFFFFFF;

    explicit CStencil(CStencilLabel* owner);
    ~CStencil();
    // Copying is barred because the destructor deletes two raw marker pointers, and a member-wise
    // copy would delete them twice. CopyData takes over the contents instead.
    CStencil(const CStencil&) = delete;
    CStencil& operator=(const CStencil&) = delete;

    void Reset();
    // Also marks the slot as in use; only Reset and CopyData can free it again.
    void SetData(const SStencilData& data);
    const SStencilData& GetData() const { return m_Data; }
    // Writing through this reference passes by the limits and the best-match search, so Update and
    // UpdateStencilData have to follow a change.
    SStencilData& Data() { return m_Data; }
    void CopyData(const CStencil& other);
    void Update();
    void Move(const QPoint& deltaPixels);
    bool DetectCollision(const CStencil& other) const;
    bool Select(bool on);
    bool IsSelected() const;
    // Returns 0 for none, 1 for the destination or 2 for the source: the values of EType, not the
    // indices that Element takes.
    int MouseOverElement() const;
    bool IsMouseOver() const { return m_bInUse && MouseOverElement() != 0; }
    void ClrMouseOver();
    void SetDstPosRel(const QPointF& p);
    void SetSrcPosRel(const QPointF& p);
    bool InUse() const { return m_bInUse; }

    QPointF DstPos() const;
    QPointF SrcPos() const;
    float Radius() const;
    void OnMousePress(const CImagePosRel& q, bool action);
    void OnMouseMove(const QPoint& p, const CImagePosRel& q, bool dragging);
    QPen LinePen() const;
    void OnPaint(QPainter& painter);

    CStencilLabel* Owner() const { return m_pOwner; }
    // i is 0 for the destination or 1 for the source and is not checked.
    CStencilElement* Element(int i) const { return m_apElements[i]; }

private:
    CStencilLabel* m_pOwner;
    // A free slot keeps its two markers but is not drawn, hit, selected or counted.
    bool m_bInUse = false;
    // Centres are fractions of the image width and height, the radius is a fraction of its shorter
    // side.
    SStencilData m_Data;
    CStencilElement* m_apElements[2];
};

// The editing view with the stencil table.
class CStencilLabel : public GUI::CBaseLabel, public CZoomView {
    Q_OBJECT
public:
    static constexpr unsigned kSlots = SStencilRawData::kMaxStencils;
    // Lies above each slot index, so a plain idx < kSlots test rejects it without a special case.
    static constexpr unsigned kNone = 0xFFFFFFFF;
    static constexpr float fBORDER_SIZE = 3.0f;
    // Compared with the on-screen radius of a stencil of minimum size to decide whether editing is
    // on.
    static constexpr float fRADIUS_MIN = 6.0f;

    explicit CStencilLabel(CStencilPainter* owner);
    ~CStencilLabel() override;

    // ---- the slot table --------------------------------------------------------------------------
    unsigned GetNumStencils() const;
    bool IsStencilValid(unsigned idx) const;
    // For a free or bad index this returns a shared scratch entry that is reset on each such call,
    // so writes to it never reach the table.
    SStencilData& GetStencilData(unsigned idx);
    void SetStencilData(unsigned idx, const SStencilData& data);
    // Returns the slot where the new stencil ends up after sorting, or kSlots when the table is
    // full.
    unsigned AddStencil(const QPointF& dstRel);
    // Pass sort as true when the radius may have changed. Sorting moves slots, so an index held by
    // the caller may then name another stencil.
    bool UpdateStencilData(unsigned idx, bool sort);
    void FindBestMatch(unsigned idx);
    void DetectCollisions(unsigned idx);
    void SortStencils();
    void DeleteSelected();
    void MoveSelected(const QPoint& deltaPixels);
    bool Select(unsigned idx);
    void Deselect();
    unsigned SelectedIdx() const;
    bool IsSelected() const { return SelectedIdx() < kSlots; }
    // Wraps round at both ends and skips free slots; with an empty table nothing is selected
    // afterwards.
    void SelectOther(unsigned from, bool forward);
    unsigned MouseOverIdx() const;
    bool IsMouseOver() const { return MouseOverIdx() < kSlots; }
    void Clear();
    // The result points into this object and is rebuilt by the next call, including the one in
    // FindBestMatch, so use or copy it before touching the table.
    SStencilRawData* GetStencilRawData();
    CStencil* Stencil(unsigned idx) const { return idx < kSlots ? m_apStencils[idx] : nullptr; }

    // ---- the view ----------------------------------------------------------------------------------------
    void Reset();
    void Update();
    void CalcParam();
    using CZoomView::SetZoomFactor;
    float CalcEnableZoomFactor() const;
    void SetInitialZoom();
    void Zoom(float f);
    void SetZoomStrengthRel(float s);
    QRectF GetZoomRect() const;
    bool IsStencilEditEnabled() const;
    bool ShowSources() const;
    QPointF GetImagePosRel(const QPoint& p) const;
    QPointF GetImagePos(const QPointF& q) const;
    float RadiusRelToRadius(float r) const;
    void OnMouseMove(const QPoint& p, const CImagePosRel& q, bool dragging);
    void DrawStencils(QPainter& painter);
    void DrawNewStencilCursor(QPainter& painter);
    // Image size as last computed (zero until the first computation).
    float ImageWidth() const { return float(m_rectImage.width()); }
    float ImageHeight() const { return float(m_rectImage.height()); }
    // The whole zoomed picture in label coordinates; when zoomed in it can reach past the label's
    // edges.
    QRectF ViewRect() const { return m_rectView; }
    const Helper::SImageMetric& Image() const;

signals:
    void SigUpdate();
    // Sent with false when a press uses up the new stencil mode or when wheel zooming leaves
    // editing disabled.
    void SigSetNewStencil(bool state);
    void SigToggleBestMatch();
    // Sent when the stencils may have changed: after a search, a deletion, and a release that ends
    // no pan.
    void SigCreatePixmap();

public slots:
    void OnSetZoomCenter(const QPointF& rfPosRel);
    void OnWheel(int iDelta, const QPoint& rPos);
    void OnZoomIn();
    void OnZoomOut();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QSizeF ZoomPictureSize() const override;
    QSizeF ZoomViewSize() const override;
    void SetPointer(const QPoint& p);

    CStencilPainter* m_pOwner;
    // Owned by the label. Sorting swaps the pointers while deletion copies the contents, so
    // neither a pointer nor an index names the same stencil for good.
    CStencil* m_apStencils[kSlots];
    SStencilData m_Scratch;
    // Kept as a member because the pointer handed out by GetStencilRawData has to outlive the
    // call.
    SStencilRawData m_RawData;

    // Set while a press on bare picture drags the view; mouse moves then pan instead of editing,
    // and the release asks for no new picture.
    bool m_bPanDrag = false;
    // Concerns this label only and serves the new stencil cursor; the drawing of markers depends
    // on the window's PointerInside.
    bool m_bPointerInside = false;
    // Pointer relative to the contents rectangle, as BeginPan and PannedCenter are fed, unlike
    // m_PointerImagePos, which is relative to the picture.
    double m_dPointerX = 0.0, m_dPointerY = 0.0;
    QRectF m_rectImage;
    QRectF m_rectView;
    // Lowest allowed zoom centre and the length of the allowed range for each axis; a span of 0
    // means that the axis cannot be panned.
    double m_dCenterXFrom = 0.0, m_dCenterXSpan = 0.0, m_dCenterYFrom = 0.0, m_dCenterYSpan = 0.0;
    CImagePosRel m_PointerImagePos;
};

// The overview of the whole picture with the editing view's visible part.
class CStencilPainterRadarLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    static constexpr float fBORDER = 3.0f;
    static constexpr float fCROSS_SIZE = 6.0f;
    static constexpr float fZOOM_RECT_MIN_SIZE = 5.0f;

    explicit CStencilPainterRadarLabel(CStencilPainter* owner);
    void Reset();
    void CalcParam();
    void Update();
    QPointF GetImagePosRel(const QPoint& p) const;
    QPointF MapToImageAera(const QPointF& q) const;
    QRectF MapToImageAera(const QRectF& r) const;

signals:
    void SigSetZoomCenter(const QPointF& p);
    void SigWheel(int delta, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CStencilPainter* m_pOwner;
    bool m_bDrag = false;
    double m_dX = 0, m_dY = 0, m_dW = 0, m_dH = 0;
    QRectF m_rectImage;
    // Offset and size of the fitted picture inside the label; a fit size of 0 means that there is
    // no geometry yet.
    double m_dOffX = 0, m_dOffY = 0, m_dFitW = 0, m_dFitH = 0;
};

// The window.
class CStencilPainter : public GUI::CDialog, public IStencilStore {
    Q_OBJECT
public:
    static constexpr float fWINDOW_SCALE = 0.7f;
    static constexpr float fDEFAULT_VARIATION_INTENSITY = 0.5f;

    explicit CStencilPainter(QWidget* parent);
    ~CStencilPainter() override;

    bool Show(unsigned short* image, unsigned int width, unsigned int height);
    void Clear() override;
    void Reset();
    void Update();
    void UpdateControls();
    void UpdateShortcuts();
    void CreateShortcuts(CShortcutHelper* shortcuts);
    // Index 0 is the picture drawn by the editing view, index 1 the one drawn by the overview.
    QPixmap* GetPixmap(unsigned int index);
    QRectF GetZoomRect() const;

    unsigned GetNumStencils() const override;
    const SStencilData& GetStencilData(unsigned idx) override;
    void SetStencilData(unsigned idx, const SStencilData& data) override;
    SStencilRawData* GetStencilRawData() override;

    bool CreateResources(unsigned int width, unsigned int height);
    void FreeResources();
    bool AreResourcesValid() const;
    void SetNewStencil(bool b);
    void SetShowSources(bool b);
    void SetStencilsEnabled(bool b);
    void SetVariationEnabled(bool b);
    void UpdateBestMatch(bool toggle);
    void UpdateSelectedSize(bool finished);

    // What the views read.
    const Helper::SImageMetric& Image() const { return m_Image; }
    // AddStencil copies it for a new stencil and the cursor takes its radius, so the cursor shows
    // the size that will be placed.
    const SStencilData& Template() const { return m_Template; }
    bool NewStencilMode() const { return m_bNewStencil; }
    // Lets the view draw and hit the source of each stencil in use; otherwise only a hovered or
    // selected stencil shows its source.
    bool ShowSourcesOn() const { return m_bShowSources; }
    bool StencilsOn() const { return m_bStencilsOn; }
    bool VariationOn() const { return m_bVariationOn; }
    // While false, the editing view paints the bare picture without markers.
    bool PointerInside() const { return m_bPointerInside; }
    float VariationIntensity() const { return m_fVariationIntensity; }
    CStencilLabel* View() const { return m_pView; }
    CStencilPainterRadarLabel* Overview() const { return m_pRadar; }

    // The controls, for the owner's shortcuts and for tests.
    QPushButton* m_pStencilsOnButton = nullptr;
    QPushButton* m_pShowSourcesButton = nullptr;
    QPushButton* m_pVariationButton = nullptr;
    QPushButton* m_pRecalcAllButton = nullptr;
    QPushButton* m_pDeleteAllButton = nullptr;
    GUI::COpacityPushButton* m_pNewStencilButton = nullptr;
    GUI::COpacityPushButton* m_pBestMatchButton = nullptr;
    GUI::COpacityPushButton* m_pDeleteButton = nullptr;
    QPushButton* m_pFinishButton = nullptr;
    GUI::CSlider* m_pNewSizeSlider = nullptr;
    GUI::CSlider* m_pSizeSlider = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
    HDRSlider* m_pVariationSlider = nullptr;
    GUI::COpacityGroupBox* m_pStencilGroup = nullptr;
    GUI::COpacityLabel* m_pSelectedCaption = nullptr;
    // Shortcuts by name in the order of the shortcut table (null: no key).
    QShortcut* m_apShortcuts[21] = {};

public slots:
    void OnUpdate();
    void OnSetNewStencil(bool bState);
    void OnCreatePixmap();
    void OnZoomUpdated();
    void OnEnableVariation(bool b);
    void OnVariationIntensityUpdated();
    void OnEnableStencils(bool b);
    void OnShowSources(bool b);
    void OnRecalcAll();
    void OnDeleteAll();
    void OnNewStencil(bool b);
    void OnNewSizeUpdated();
    void OnSizeUpdated();
    void OnSizeUpdateFinished();
    void OnBestMatch();
    void OnToggleBestMatch();
    void OnDeleteSelected();
    void OnFinish();
    void OnSelectOther(int iMode);
    void OnMoveStencil(int iIdx);
    void OnSizePlus();
    void OnSizeMinus();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    float m_fVariationIntensity = fDEFAULT_VARIATION_INTENSITY;
    bool m_bShortcutsMade = false;
    bool m_bPicturesDirty = true;
    bool m_bPointerInside = false;
    bool m_bNewStencil = false;
    bool m_bVariationOn = false;
    bool m_bStencilsOn = true;
    bool m_bShowSources = false;
    Helper::SImageMetric m_Image;
    SStencilData m_Template;
    Helper::CGrowingBuffer<unsigned int> m_Display;
    Helper::CGrowingBuffer<unsigned short> m_Working;
    HDRPixmapCreator* m_apCreators[2] = {};
    QImage* m_apImages[2] = {};
    CStencilLabel* m_pView = nullptr;
    CStencilPainterRadarLabel* m_pRadar = nullptr;
};
