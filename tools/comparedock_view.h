// The two picture labels of the compare dock: the compare view, which shows
// two buffers of the current step split by the movable divider and marks the
// pixels of a chosen luminance range, and the luminance bar below it, a grey
// ramp with two draggable threshold handles. Both pictures are rendered by
// the engine into ARGB buffers the labels own; every handled mouse event
// changes handle or divider state and emits SigUpdate(), on which the dock
// renders both labels again.
#pragma once

#include <type_traits>

#include "GUI_BaseLabel.h"
#include "QZ_Global.h"
#include "comparedock_divider.h"

// What the compare view reads of the main window: the buffers of the current
// step, which step the workflow shows and the display-gamma setting. The
// neutral source has no buffers and shows no step.
struct ICompareSource {
    virtual ~ICompareSource() = default;
    // 16-bit RGB buffers with their sizes; null and 0 x 0 when missing.
    virtual unsigned short* MasterBuffer(int* width, int* height);
    virtual unsigned short* HDRBuffer(int* width, int* height);
    virtual unsigned short* PPBuffer(int* width, int* height);
    // The exposure series dock is shown (the HDR step).
    virtual bool IsExposureSeriesStep() const { return false; }
    // The post-processing dock is shown.
    virtual bool IsPostProcessingStep() const { return false; }
    // "HDR-Gamma in der Bildanzeige" of the settings window.
    virtual bool GammaView() const { return false; }

    // The source in use (the neutral one unless one is installed).
    static ICompareSource& Get();
    // Installs a source (null restores the neutral one); returns the previous.
    static ICompareSource* Set(ICompareSource* source);
};

class CLuminanceLabel;

class CCompareLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    explicit CCompareLabel(QWidget* parent);
    ~CCompareLabel() override;

    void Reset();
    void SetOrientation(CCompareDivider::EOrientation orientation);
    bool IsCompareAvailable() const;
    std::pair<Helper::SRangedPointRel, Helper::SRangedPointRel> GetDividerPointsRel() const;
    const CCompareDivider& Divider() const { return *m_pDivider; }

    unsigned short* GetLeftBuffer(int& width, int& height) const;
    unsigned short* GetRightBuffer(int& width, int& height) const;
    bool GetLeftShowGamma() const;
    bool GetRightShowGamma() const;

    // Renders the view; buffers that are missing or differ in size leave
    // picture and frame as they were.
    void Update(unsigned int lumMode, bool flip, bool grey, const CLuminanceLabel* lum);

signals:
    void SigUpdate();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool HasPicture() const;
    // Over a picture, hands the event to the divider and asks for a refresh.
    template <class E>
    void ForwardToDivider(void (CCompareDivider::*handler)(const E*), std::type_identity_t<const E*> e);

    Helper::CGrowingBuffer<unsigned int> m_Picture;
    CCompareDivider* m_pDivider = nullptr;
};

class CLuminanceHandle {
public:
    // Largest distance of the pointer from a handle's line that grabs it.
    static constexpr int kHitDistance = 8;

    explicit CLuminanceHandle(CLuminanceLabel* label);

    void Reset();
    void SetPosRel(const Helper::SRangedValueRel& value) { m_Position = value; }
    const Helper::SRangedValueRel& GetPosRel() const { return m_Position; }
    int GetPos() const;
    bool IsHitting(int x) const;
    bool IsMouseOver() const { return m_bMouseOver; }
    bool IsActive() const { return m_bActive; }
    int GetDragOffset() const { return m_iDragOffset; }

    void OnMouseMove(int x, bool hover);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    void OnPaint(QPainter& painter) const;
    void DrawGrip(QPainter& painter, const QPoint& tip) const;

private:
    CLuminanceLabel* m_pLabel;
    Helper::SRangedValueRel m_Position;
    bool m_bMouseOver = false;
    bool m_bActive = false;
    int m_iDragOffset = 0;
};

class CLuminanceLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    static constexpr float fHANDLE_OFFSET = 0.04545454f;
    static constexpr float fHANDLE_MIN_DIST_REL = 0.05f;
    static constexpr float pfHANDLE_DEFAULT_POS[2] = {0.04545454f, 0.9545454f};
    // No handle (GetMouseOverHandle, GetActiveHandle).
    static constexpr unsigned int kNoHandle = ~0u;

    explicit CLuminanceLabel(QWidget* parent);
    ~CLuminanceLabel() override;

    void Reset();
    QRect GetGradientRect() const;
    Helper::SRangedValueRel GetXPosRel(int x) const;
    int GetPos(const Helper::SRangedValueRel& value) const;
    Helper::SRangedValueRel GetPosRel(unsigned int i) const;
    void SetHandlePos(unsigned int i, float value);
    unsigned int GetMouseOverHandle() const;
    unsigned int GetActiveHandle() const;
    QColor AdjustColor(const QColor& color) const;

    // Renders the ramp; a failed render keeps the previous picture.
    void Update(unsigned int lumMode);

signals:
    void SigUpdate();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool HasPicture() const;
    // Over a picture, hands the event to both handles and asks for a refresh.
    template <class E>
    void ForwardToHandles(void (CLuminanceHandle::*handler)(const E*), std::type_identity_t<const E*> e);

    CLuminanceHandle* m_apHandles[2] = {};
    Helper::CGrowingBuffer<unsigned int> m_Picture;
};
