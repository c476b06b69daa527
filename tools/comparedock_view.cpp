/*
 * Renders the compare picture and the luminance bar into pixel buffers, shows them as label
 * pixmaps and paints the divider or the threshold handles over them. The picture buffers come from
 * one exchangeable source shared by the whole process, which also tells which workflow step is
 * current. Mouse events go to the divider or the handles, which only change their own state; the
 * label then emits SigUpdate and leaves it to the receiver to call Update() on it again. Without a
 * picture, mouse input is not forwarded and nothing is painted.
 */
#include "comparedock_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "core/MP_settings.h"
#include "hdrpixmapcreator.h"
#include "views/MP_calc_compare.h"
#include "views/MP_calc_letterbox.h"

// ---- source -----------------------------------------------------------------------------------------------

namespace {

// Sets the sizes to 0 along with the null result, so a caller that looks only at the sizes finds
// nothing to read either. Either pointer may be null.
unsigned short* NoBuffer(int* width, int* height)
{
    if (width) *width = 0;
    if (height) *height = 0;
    return nullptr;
}

ICompareSource s_neutralSource;
// Null means that the neutral source answers. The pointer is not owned: nothing here deletes the
// source, so it has to stay alive until another one is set.
ICompareSource* s_pSource = nullptr;

// Forces the alpha byte to 0xFF so the colour is opaque.
QColor LineColor(int variant) { return QColor(QRgb(0xFF000000u | unsigned(MP_UI_GetLineColor(variant)))); }

// Wraps an ARGB buffer as a picture and sets it on the label.
void SetPicture(QLabel* label, unsigned int* buffer, int width, int height)
{
    // QImage uses this memory without copying it, so the buffer has to stay valid while the image
    // is in use. The rows are packed with no padding, width * 4 bytes apart.
    QImage image(reinterpret_cast<uchar*>(buffer), width, height, width * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    label->setPixmap(creator.m_Pixmap);
}

}  // namespace

// The base class offers no buffers, so with the neutral source CCompareLabel::Update() returns
// before it renders.
unsigned short* ICompareSource::MasterBuffer(int* width, int* height) { return NoBuffer(width, height); }
unsigned short* ICompareSource::HDRBuffer(int* width, int* height) { return NoBuffer(width, height); }
unsigned short* ICompareSource::PPBuffer(int* width, int* height) { return NoBuffer(width, height); }

ICompareSource& ICompareSource::Get() { return s_pSource ? *s_pSource : s_neutralSource; }

// Returns the earlier source so that a caller can put it back later; null brings back the neutral
// one.
ICompareSource* ICompareSource::Set(ICompareSource* source)
{
    ICompareSource* previous = s_pSource;
    s_pSource = source;
    return previous;
}

// ---- compare view -----------------------------------------------------------------------------------------

CCompareLabel::CCompareLabel(QWidget* parent) : GUI::CBaseLabel(parent), m_pDivider(new CCompareDivider)
{
    // Without tracking, Qt sends moves only while a button is held, and the hover state that a
    // drag depends on would not follow the pointer.
    setMouseTracking(true);
    setMinimumSize(100, 100);
    // A label's size hint follows its pixmap. Ignoring it keeps the rendered picture from driving
    // the layout that decides the picture's size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Reset();
}

CCompareLabel::~CCompareLabel() { delete m_pDivider; }

void CCompareLabel::Reset() { m_pDivider->Reset(); }

void CCompareLabel::SetOrientation(CCompareDivider::EOrientation orientation)
{
    m_pDivider->SetOrientation(orientation);
}

bool CCompareLabel::IsCompareAvailable() const { return m_pDivider->IsAvailable(); }

std::pair<Helper::SRangedPointRel, Helper::SRangedPointRel> CCompareLabel::GetDividerPointsRel() const
{
    return m_pDivider->GetDividerPointsRel();
}

// The two sides are neighbouring stages of the workflow: master and HDR in the exposure series
// step, HDR and post-processed otherwise. The HDR buffer therefore changes sides between the
// steps.
unsigned short* CCompareLabel::GetLeftBuffer(int& width, int& height) const
{
    ICompareSource& source = ICompareSource::Get();
    return source.IsExposureSeriesStep() ? source.MasterBuffer(&width, &height) : source.HDRBuffer(&width, &height);
}

unsigned short* CCompareLabel::GetRightBuffer(int& width, int& height) const
{
    ICompareSource& source = ICompareSource::Get();
    return source.IsExposureSeriesStep() ? source.HDRBuffer(&width, &height) : source.PPBuffer(&width, &height);
}

bool CCompareLabel::GetLeftShowGamma() const { return ICompareSource::Get().GammaView(); }

bool CCompareLabel::GetRightShowGamma() const
{
    // The post-processed picture carries its own tone curve.
    const ICompareSource& source = ICompareSource::Get();
    return source.IsExposureSeriesStep() && source.GammaView();
}

// Renders both buffers into one picture of the view's size, split along the divider. A missing
// buffer, differing sizes or an empty view end it early, and the last picture and frame then stay.
void CCompareLabel::Update(unsigned int lumMode, bool flip, bool grey, const CLuminanceLabel* lum)
{
    int lw = 0, lh = 0, rw = 0, rh = 0;
    const unsigned short* left = GetLeftBuffer(lw, lh);
    const unsigned short* right = GetRightBuffer(rw, rh);
    if (!left || !right || lw != rw || lh != rh || lw < 1 || lh < 1) return;

    const QRect contents = contentsRect();
    const int vw = contents.width(), vh = contents.height();
    if (vw < 1 || vh < 1) return;
    float l = 0, t = 0, r = 0, b = 0;
    // Yields the edges of the letterboxed picture as fractions of the view, which are then
    // combined with the full view into a pixel frame.
    MP_UI_previewCompareViewCalcValues(vw, vh, lw, lh, &l, &t, &r, &b);
    Helper::SRangedRect<int> view;
    view.SetRange(Helper::SRange<int>(0, vw), Helper::SRange<int>(0, vh));
    view.Maximise();
    Helper::SRangedRectRel rel;
    rel.Set(l, t, r, b);
    // The frame has to be set before the divider's points are asked for, because they are computed
    // from it.
    m_pDivider->SetImageFrame(Helper::CombineRects(view, rel));

    unsigned int* buffer = m_Picture.Grow(uint32_t(vw) * uint32_t(vh));
    if (!buffer) return;
    const auto points = m_pDivider->GetDividerPointsRel();
    // Without a bar the thresholds span the full range from 0 to 1.
    const float lo = lum ? float(lum->GetPosRel(0)) : 0.0f;
    const float hi = lum ? float(lum->GetPosRel(1)) : 1.0f;
    MP_UI_previewCompareViewLumMode(vw, vh, buffer, lw, lh, left, points.first.X(), points.first.Y(),
                                    points.second.X(), points.second.Y(), lo, hi, right, GetLeftShowGamma(),
                                    GetRightShowGamma(), flip, int(lumMode), !grey);
    SetPicture(this, buffer, vw, vh);
}

// Tests the pixmap on the label and not the buffers of the source, so it stays true after an
// Update() that returned early.
bool CCompareLabel::HasPicture() const
{
    const QPixmap pm = pixmap();
    return GUI::IsPixmapValid(&pm);
}

void CCompareLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = pixmap();
    if (!GUI::IsPixmapValid(&pm)) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Drawn unscaled from the corner. After a resize the old size shows until the next Update().
    painter.drawPixmap(0, 0, pm.width(), pm.height(), pm);
    // The divider is painted over the pixmap and is not part of it.
    m_pDivider->OnPaint(painter);
}

// E is deduced from the handler alone; std::type_identity_t keeps the event argument out of the
// deduction. SigUpdate is emitted even if the handler changed nothing, so a plain hover move asks
// for a new rendering as well.
template <class E>
void CCompareLabel::ForwardToDivider(void (CCompareDivider::*handler)(const E*), std::type_identity_t<const E*> e)
{
    if (!HasPicture()) return;
    (m_pDivider->*handler)(e);
    emit SigUpdate();
}

void CCompareLabel::mousePressEvent(QMouseEvent* e)
{
    ForwardToDivider(&CCompareDivider::OnMousePressEvent, e);
    QLabel::mousePressEvent(e);
}

void CCompareLabel::mouseReleaseEvent(QMouseEvent* e)
{
    ForwardToDivider(&CCompareDivider::OnMouseReleaseEvent, e);
    QLabel::mouseReleaseEvent(e);
}

void CCompareLabel::mouseMoveEvent(QMouseEvent* e)
{
    ForwardToDivider(&CCompareDivider::OnMouseMoveEvent, e);
    QLabel::mouseMoveEvent(e);
}

void CCompareLabel::leaveEvent(QEvent* e)
{
    ForwardToDivider(&CCompareDivider::OnLeaveEvent, e);
    QWidget::leaveEvent(e);
}

// ---- luminance handle ---------------------------------------------------------------------------------------

CLuminanceHandle::CLuminanceHandle(CLuminanceLabel* label) : m_pLabel(label) { Reset(); }

void CLuminanceHandle::Reset()
{
    m_bMouseOver = false;
    m_bActive = false;
    m_iDragOffset = 0;
    m_Position = 0.0f;
}

// Only the relative position is stored. The pixel is worked out from the bar's present size, so
// the handles keep their values when the bar is resized.
int CLuminanceHandle::GetPos() const { return m_pLabel->GetPos(m_Position); }

bool CLuminanceHandle::IsHitting(int x) const { return std::abs(x - GetPos()) <= kHitDistance; }

// Handles only the hover. Dragging is left to the label, because the minimum distance involves
// both handles.
void CLuminanceHandle::OnMouseMove(int x, bool hover)
{
    if (!m_bActive && hover) m_bMouseOver = IsHitting(x);
}

void CLuminanceHandle::OnMouseMoveEvent(const QMouseEvent* e)
{
    OnMouseMove(e->position().toPoint().x(), e->buttons() == Qt::NoButton);
}

void CLuminanceHandle::OnMousePressEvent(const QMouseEvent* e)
{
    if (!m_bMouseOver || !GUI::IsActionButton(e->button())) return;
    // The label adds this offset to the pointer while dragging. With the handle at 50 and a press
    // at 53 it is -3, so a pointer at 63 puts the handle at 60.
    m_iDragOffset = GetPos() - e->position().toPoint().x();
    m_bActive = true;
}

void CLuminanceHandle::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!GUI::IsActionButton(e->button())) return;
    m_bMouseOver = false;
    m_bActive = false;
    m_iDragOffset = 0;
    // Tests the hover at the release point. It has no effect on an active handle, so the flag is
    // cleared first.
    OnMouseMove(e->position().toPoint().x(), true);
}

// Leaving the bar also ends a drag; the position reached so far is kept.
void CLuminanceHandle::OnLeaveEvent(const QEvent*)
{
    m_bMouseOver = false;
    m_bActive = false;
    m_iDragOffset = 0;
}

void CLuminanceHandle::OnPaint(QPainter& painter) const
{
    const QRect ramp = m_pLabel->GetGradientRect();
    const int x = GetPos();
    painter.setPen(QPen(m_bMouseOver ? QColor(255, 0, 0) : QColor(192, 0, 0), 1));
    painter.drawLine(x, ramp.top(), x, ramp.bottom());
    // The grip hangs below the ramp with its tip on the ramp's last row, at the foot of the
    // handle's line.
    DrawGrip(painter, QPoint(x, ramp.bottom()));
}

void CLuminanceHandle::DrawGrip(QPainter& painter, const QPoint& q) const
{
    painter.save();
    painter.setPen(QPen(LineColor(m_bMouseOver ? 1 : 0), 1, Qt::SolidLine));
    painter.setBrush(QBrush(LineColor(m_bMouseOver ? 2 : 1), Qt::SolidPattern));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPoint left(q.x() - 4, q.y() + 8), right(q.x() + 4, q.y() + 8);
    const QPoint triangle[3] = {q, left, right};
    {
        // The inside is filled without a pen, and the three edges are drawn over it afterwards.
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(triangle, 3, Qt::OddEvenFill);
        painter.restore();
    }
    painter.drawLine(q, left);
    painter.drawLine(q, right);
    painter.drawLine(right, left);
    painter.restore();
}

// ---- luminance bar -------------------------------------------------------------------------------------------

CLuminanceLabel::CLuminanceLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    m_apHandles[0] = new CLuminanceHandle(this);
    m_apHandles[1] = new CLuminanceHandle(this);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMouseTracking(true);
    Reset();
}

CLuminanceLabel::~CLuminanceLabel()
{
    delete m_apHandles[0];
    delete m_apHandles[1];
}

void CLuminanceLabel::Reset()
{
    for (unsigned int i = 0; i < 2; ++i) m_apHandles[i]->Reset();
    // A handle's own reset leaves it at 0, so the default positions have to follow. They are set
    // directly, without the distance rule of SetHandlePos().
    for (unsigned int i = 0; i < 2; ++i) m_apHandles[i]->SetPosRel(pfHANDLE_DEFAULT_POS[i]);
}

// The margins make room for the grips, which reach 4 pixels to either side and 8 below the ramp.
// With a height of 29 the ramp covers rows 1 to 17 and a grip ends at row 25.
QRect CLuminanceLabel::GetGradientRect() const { return QRect(QPoint(4, 1), QPoint(width() - 5, height() - 12)); }

// Turns a pixel into a fraction of the ramp. With a width of 108 the ramp runs from 4 to 103, so n
// is 100: x = 54 gives 0.5, and the last pixel gives 0.99 rather than 1. A bar no wider than 8
// pixels has no ramp and gives 0.
Helper::SRangedValueRel CLuminanceLabel::GetXPosRel(int x) const
{
    const QRect r = GetGradientRect();
    const int n = r.right() - r.left() + 1;
    if (n <= 0) return Helper::SRangedValueRel(0.0f);
    return Helper::SRangedValueRel(float(Helper::MathClamp(x, r.left(), r.right()) - r.left()) / float(n));
}

// The reverse of GetXPosRel(). On the same ramp 0.5 gives 54, while 1.0 would give 104 and is held
// at the last pixel, 103.
int CLuminanceLabel::GetPos(const Helper::SRangedValueRel& value) const
{
    const QRect r = GetGradientRect();
    const int n = r.right() - r.left() + 1;
    return Helper::MathClamp(Helper::MathRound(float(r.left()) + float(n) * float(value)), r.left(), r.right());
}

// An index other than 0 or 1 gives 0 and does not touch the handle array.
Helper::SRangedValueRel CLuminanceLabel::GetPosRel(unsigned int i) const
{
    if (i < 2) return m_apHandles[i]->GetPosRel();
    return Helper::SRangedValueRel(0.0f);
}

// Moves one handle and pushes the other ahead of it when they come too close. If the minimum
// distance were 0.05, setting the lower to 0.60 with the upper at 0.62 would move the upper to
// 0.65. The value has to leave that distance to the far end, or the bounds of the second clamp
// would cross; mouseMoveEvent() limits it beforehand for this reason.
void CLuminanceLabel::SetHandlePos(unsigned int i, float value)
{
    if (!m_apHandles[0] || !m_apHandles[1] || i > 1) return;
    const float v = Helper::MathClamp(value, 0.0f, 1.0f);
    if (i == 0) {
        m_apHandles[0]->SetPosRel(v);
        const float upper = m_apHandles[1]->GetPosRel();
        m_apHandles[1]->SetPosRel(Helper::MathClamp(upper, v + fHANDLE_MIN_DIST_REL, 1.0f));
    } else {
        m_apHandles[1]->SetPosRel(v);
        const float lower = m_apHandles[0]->GetPosRel();
        m_apHandles[0]->SetPosRel(Helper::MathClamp(lower, 0.0f, v - fHANDLE_MIN_DIST_REL));
    }
}

// When both handles are under the pointer, the lower one wins. Callers test the result against 2,
// so kNoHandle must not be 0 or 1.
unsigned int CLuminanceLabel::GetMouseOverHandle() const
{
    for (unsigned int i = 0; i < 2; ++i)
        if (m_apHandles[i]->IsMouseOver()) return i;
    return kNoHandle;
}

// A press where the handles overlap activates both, and the lower one is then the one dragged.
unsigned int CLuminanceLabel::GetActiveHandle() const
{
    for (unsigned int i = 0; i < 2; ++i)
        if (m_apHandles[i]->IsActive()) return i;
    return kNoHandle;
}

// A factor of 255 divides the colour's brightness by 2.55, which dims the border of a disabled
// bar.
QColor CLuminanceLabel::AdjustColor(const QColor& color) const { return isEnabled() ? color : color.darker(255); }

// Renders only the ramp's area and not the whole label. If there is no room, no buffer or the
// renderer returns 0, the previous picture stays.
void CLuminanceLabel::Update(unsigned int lumMode)
{
    const QRect r = GetGradientRect();
    const int w = r.width(), h = r.height();
    if (w < 1 || h < 1) return;
    unsigned int* buffer = m_Picture.Grow(uint32_t(w) * uint32_t(h));
    if (!buffer) return;
    if (MP_UI_previewCompareViewBarLumMode(w, h, buffer, int(lumMode), 2, GetPosRel(0), GetPosRel(1)) == 0) return;
    SetPicture(this, buffer, w, h);
}

bool CLuminanceLabel::HasPicture() const
{
    const QPixmap pm = pixmap();
    return GUI::IsPixmapValid(&pm);
}

void CLuminanceLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = pixmap();
    if (!GUI::IsPixmapValid(&pm)) return;
    const QRect r = GetGradientRect();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Drawing into the ramp's rectangle scales the pixmap when the bar was resized after the last
    // rendering.
    painter.drawPixmap(QRect(r.left(), r.top(), r.width(), r.bottom() - r.top() + 1), pm);
    if (isEnabled()) {
        // Marks the default positions, the places to which a double click returns the handles. The
        // handles are painted later and cover these marks while they stand on them.
        const int lower = GetPos(pfHANDLE_DEFAULT_POS[0]), upper = GetPos(pfHANDLE_DEFAULT_POS[1]);
        painter.setPen(QPen(QColor(192, 0, 255), 1));
        painter.drawLine(lower, r.top(), lower, r.bottom());
        painter.setPen(QPen(QColor(255, 192, 0), 1));
        painter.drawLine(upper, r.top(), upper, r.bottom());
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(AdjustColor(LineColor(1)), 1));
    // The corner is drawn in by one pixel because the outline of drawRect() falls one pixel
    // further right and down.
    painter.drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
    if (isEnabled()) {
        m_apHandles[0]->OnPaint(painter);
        m_apHandles[1]->OnPaint(painter);
    }
}

// Both handles get the event and decide by their own hover and drag state whether it concerns
// them. As in the compare view, the type comes from the handler only.
template <class E>
void CLuminanceLabel::ForwardToHandles(void (CLuminanceHandle::*handler)(const E*), std::type_identity_t<const E*> e)
{
    if (!HasPicture()) return;
    (m_apHandles[0]->*handler)(e);
    (m_apHandles[1]->*handler)(e);
    emit SigUpdate();
}

void CLuminanceLabel::mousePressEvent(QMouseEvent* e)
{
    ForwardToHandles(&CLuminanceHandle::OnMousePressEvent, e);
    QLabel::mousePressEvent(e);
}

void CLuminanceLabel::mouseReleaseEvent(QMouseEvent* e)
{
    ForwardToHandles(&CLuminanceHandle::OnMouseReleaseEvent, e);
    QLabel::mouseReleaseEvent(e);
}

void CLuminanceLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (HasPicture()) {
        const unsigned int active = GetActiveHandle();
        if (active < 2) {
            // The drag offset is added to the pointer before the conversion, so the handle does
            // not jump to the pointer when it is grabbed. The clamps below keep room for the other
            // handle at the far end.
            const float v = GetXPosRel(e->position().toPoint().x() + m_apHandles[active]->GetDragOffset());
            if (active == 0)
                SetHandlePos(0, Helper::MathClamp(v, 0.0f, 1.0f - fHANDLE_MIN_DIST_REL));
            else
                SetHandlePos(1, Helper::MathClamp(v, fHANDLE_MIN_DIST_REL, 1.0f));
        } else {
            // With no drag in progress, both handles only update their hover state.
            m_apHandles[0]->OnMouseMoveEvent(e);
            m_apHandles[1]->OnMouseMoveEvent(e);
        }
        emit SigUpdate();
    }
    QLabel::mouseMoveEvent(e);
}

void CLuminanceLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (HasPicture()) {
        const unsigned int over = GetMouseOverHandle();
        // Goes through SetHandlePos(), so the other handle is pushed away if it stands too close
        // to the default.
        if (over < 2) SetHandlePos(over, pfHANDLE_DEFAULT_POS[over]);
        emit SigUpdate();
    }
    // The base implementation calls mousePressEvent(), so a hovered handle is grabbed again. The
    // position is restored before that, and the drag offset is thus measured from the default
    // position.
    QWidget::mouseDoubleClickEvent(e);
}

void CLuminanceLabel::leaveEvent(QEvent* e)
{
    // Clears hover and drag on both handles and has the bar rendered again without the highlight.
    ForwardToHandles(&CLuminanceHandle::OnLeaveEvent, e);
    QWidget::leaveEvent(e);
}
