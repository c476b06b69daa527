// The stencil table: slots kept compact (in use are slots 0 to n - 1) and
// ordered by descending radius, so a smaller stencil is applied over a larger
// one; every stencil that asks for it gets its source from the engine's
// best-match search, again whenever a destination comes to cover its source.
#include "stencilpainter.h"

#include <algorithm>
#include <cmath>

#include "painting/MP_calc_sepa_stencil.h"

// ---- markers -------------------------------------------------------------------------------------------

void CStencilElement::Reset()
{
    m_bMouseOver = false;
    m_bSelected = false;
    m_dGrabX = m_dGrabY = 0.0;
}

QPointF CStencilElement::PosRel() const
{
    const SStencilData& d = m_pOwner->GetData();
    return m_eType == eDESTINATION ? QPointF(d.dstx, d.dsty) : QPointF(d.srcx, d.srcy);
}

void CStencilElement::SetPosRel(const QPointF& p)
{
    if (m_eType == eDESTINATION)
        m_pOwner->SetDstPosRel(p);
    else
        m_pOwner->SetSrcPosRel(p);
}

// ---- one stencil -----------------------------------------------------------------------------------------

CStencil::CStencil(CStencilLabel* owner) : m_pOwner(owner)
{
    // Both markers must exist before Reset, which clears them through the array.
    m_apElements[0] = new CStencilElement(this, CStencilElement::eDESTINATION);
    m_apElements[1] = new CStencilElement(this, CStencilElement::eSOURCE);
    Reset();
}

CStencil::~CStencil()
{
    delete m_apElements[0];
    delete m_apElements[1];
}

void CStencil::Reset()
{
    m_bInUse = false;
    m_Data.Reset();
    m_apElements[0]->Reset();
    m_apElements[1]->Reset();
}

void CStencil::SetData(const SStencilData& data)
{
    m_Data = data;
    m_bInUse = true;
}

void CStencil::CopyData(const CStencil& other)
{
    // Reset comes first, so hover, selection and grab offset of the slot's old stencil do not pass
    // to the data that moves in. They are not taken from other either.
    Reset();
    m_Data = other.m_Data;
    m_bInUse = other.m_bInUse;
}

// Keeps the radius within its limits, the destination centre on the image
// and the whole source disc inside it.
void CStencil::Update()
{
    if (!m_bInUse) return;
    // The floor of 1 keeps the divisions below defined while no image size is known.
    const float W = std::max(m_pOwner->ImageWidth(), 1.0f);
    const float H = std::max(m_pOwner->ImageHeight(), 1.0f);
    m_Data.radius = std::clamp(m_Data.radius, SStencilData::fRADIUS_REL_MIN, SStencilData::fRADIUS_REL_MAX);
    const float r = m_Data.radius;
    // The upper limit is the start of the last pixel: 0.999 for a width of 1000.
    m_Data.dstx = std::clamp(float(m_Data.dstx), 0.0f, (W - 1.0f) / W);
    m_Data.dsty = std::clamp(float(m_Data.dsty), 0.0f, (H - 1.0f) / H);
    // The longer side needs a smaller fraction for the same number of pixels. For 1000 by 500 and
    // r = 0.05 the disc's radius is 25 pixels: rx becomes 0.05 * 500 / 1000 = 0.025 and ry stays
    // 0.05, so srcx is held between 0.025 and 0.975.
    float rx = r, ry = r;
    if (H > W)
        ry = r * W / H;
    else
        rx = r * H / W;
    m_Data.srcx = std::clamp(float(m_Data.srcx), rx, 1.0f - rx);
    m_Data.srcy = std::clamp(float(m_Data.srcy), ry, 1.0f - ry);
}

// Takes image pixels, not view pixels: 10 on a width of 1000 adds 0.01. The result may leave the
// image until Update limits it.
void CStencil::Move(const QPoint& d)
{
    const float W = m_pOwner->ImageWidth(), H = m_pOwner->ImageHeight();
    if (W <= 0.0f || H <= 0.0f) return;
    m_Data.dstx += double(d.x()) / W;
    m_Data.dsty += double(d.y()) / H;
}

// This stencil's source disc touches the other's destination disc.
bool CStencil::DetectCollision(const CStencil& other) const
{
    if (!m_bInUse || !other.m_bInUse) return false;
    const double W = m_pOwner->ImageWidth(), H = m_pOwner->ImageHeight();
    // The distance is taken in pixels because x and y fractions have different scales. On a 2000
    // by 1000 image, radii of 0.02 and 0.03 collide up to 50 pixels apart, touching included.
    const double dx = (m_Data.srcx - other.m_Data.dstx) * W;
    const double dy = (m_Data.srcy - other.m_Data.dsty) * H;
    return std::sqrt(dx * dx + dy * dy) <= double(m_Data.radius + other.m_Data.radius) * std::min(W, H);
}

// Selecting marks the destination and leaves the source unselected. SelectOther relies on the
// false returned for a free slot to skip it.
bool CStencil::Select(bool on)
{
    if (!m_bInUse) return false;
    m_apElements[0]->m_bSelected = on;
    m_apElements[1]->m_bSelected = false;
    return true;
}

bool CStencil::IsSelected() const
{
    return m_bInUse && (m_apElements[0]->m_bSelected || m_apElements[1]->m_bSelected);
}

int CStencil::MouseOverElement() const
{
    if (!m_bInUse) return 0;
    // The source wins when both discs lie under the pointer.
    if (m_apElements[1]->m_bMouseOver) return 2;
    if (m_apElements[0]->m_bMouseOver) return 1;
    return 0;
}

void CStencil::ClrMouseOver()
{
    if (!m_bInUse) return;
    m_apElements[0]->m_bMouseOver = false;
    m_apElements[1]->m_bMouseOver = false;
}

void CStencil::SetDstPosRel(const QPointF& p)
{
    // findbestmatch is left alone, so a moved destination can get a new source at the next
    // UpdateStencilData.
    m_Data.dstx = p.x();
    m_Data.dsty = p.y();
}

void CStencil::SetSrcPosRel(const QPointF& p)
{
    m_Data.srcx = p.x();
    m_Data.srcy = p.y();
    // A source placed by hand must stay; with the flag still set the next search would overwrite
    // it.
    m_Data.findbestmatch = false;
}

// ---- the table ---------------------------------------------------------------------------------------------

unsigned CStencilLabel::GetNumStencils() const
{
    unsigned n = 0;
    for (unsigned i = 0; i < kSlots; ++i)
        if (m_apStencils[i]->InUse()) ++n;
    return n;
}

bool CStencilLabel::IsStencilValid(unsigned idx) const { return idx < kSlots && m_apStencils[idx]->InUse(); }

SStencilData& CStencilLabel::GetStencilData(unsigned idx)
{
    if (IsStencilValid(idx)) return m_apStencils[idx]->Data();
    m_Scratch.Reset();
    return m_Scratch;
}

void CStencilLabel::SetStencilData(unsigned idx, const SStencilData& data)
{
    // This neither sorts nor searches, and it accepts a slot beyond the first free one, so the
    // caller has to fill slots without gaps.
    if (idx < kSlots) m_apStencils[idx]->SetData(data);
}

unsigned CStencilLabel::AddStencil(const QPointF& dstRel)
{
    const unsigned n = GetNumStencils();
    if (n >= kSlots) return n;
    SStencilData d = m_pOwner->Template();
    d.dstx = dstRel.x();
    d.dsty = dstRel.y();
    // With no gaps in the table, the count is also the index of the first free slot.
    m_apStencils[n]->SetData(d);
    // Sorting swaps pointers, so the new stencil is found again by its address; slot n may hold
    // another one by then.
    const CStencil* added = m_apStencils[n];
    UpdateStencilData(n, true);
    for (unsigned i = 0; i < kSlots; ++i)
        if (m_apStencils[i] == added) return i;
    return n;
}

bool CStencilLabel::UpdateStencilData(unsigned idx, bool sort)
{
    if (!IsStencilValid(idx)) return false;
    // Sorting comes last because it may give idx to another stencil while the two steps before it
    // still work on that index.
    FindBestMatch(idx);
    DetectCollisions(idx);
    if (sort) SortStencils();
    return true;
}

void CStencilLabel::FindBestMatch(unsigned idx)
{
    const Helper::SImageMetric& image = m_pOwner->Image();
    if (!IsStencilValid(idx) || !image.IsValid() || !m_apStencils[idx]->GetData().findbestmatch) return;
    const SStencilRawData* raw = GetStencilRawData();
    // idx is handed to the search as an index into the packed arrays, which matches the slot index
    // only while the table has no gaps.
    if (idx >= raw->count) return;
    const int W = image.m_Size.width(), H = image.m_Size.height();
    float x = 0.0f, y = 0.0f;
    SStencilData d = m_apStencils[idx]->GetData();
    const int result = MP_MT_StencilFindBestMatch(int(raw->count), int(idx), raw->dstX, raw->dstY, raw->radius, W, H,
                                                  image.m_pBuffer, &x, &y, 1.0f);
    if (result == 0) {
        d.srcx = x;
        d.srcy = y;
    } else {
        // After a failed search the old source stays and the flag goes off, so later updates do
        // not search again.
        d.findbestmatch = false;
    }
    SetStencilData(idx, d);
    emit SigCreatePixmap();
}

void CStencilLabel::DetectCollisions(unsigned idx)
{
    if (!IsStencilValid(idx)) return;
    // One pass is enough: a search started here moves a source and no destination, so it does not
    // cover any further source. FindBestMatch itself leaves hand-placed sources alone.
    for (unsigned i = 0; i < kSlots; ++i)
        if (i != idx && m_apStencils[i]->DetectCollision(*m_apStencils[idx])) FindBestMatch(i);
}

void CStencilLabel::SortStencils()
{
    // Swapping pointers carries selection and hover along with the data. Radii 0.02, 0.05, 0.03
    // become 0.05, 0.02, 0.03 in the first round and 0.05, 0.03, 0.02 in the second.
    for (unsigned i = 0; i + 1 < kSlots; ++i) {
        if (!m_apStencils[i]->InUse()) continue;
        for (unsigned j = i + 1; j < kSlots; ++j) {
            if (!m_apStencils[j]->InUse()) continue;
            if (m_apStencils[j]->GetData().radius > m_apStencils[i]->GetData().radius)
                std::swap(m_apStencils[i], m_apStencils[j]);
        }
    }
}

void CStencilLabel::DeleteSelected()
{
    const unsigned a = SelectedIdx();
    if (a >= kSlots) return;
    // Closes the gap and keeps the order by radius, so no sort is needed. In a full table the last
    // slot would remain as a duplicate without the reset that follows.
    for (unsigned i = a + 1; i < kSlots; ++i) m_apStencils[i - 1]->CopyData(*m_apStencils[i]);
    m_apStencils[kSlots - 1]->Reset();
    // Selects the stencil before the deleted one; for slot 0 the step wraps to 199 and runs down
    // to the last slot in use.
    SelectOther(a, false);
    emit SigCreatePixmap();
}

void CStencilLabel::MoveSelected(const QPoint& delta)
{
    const unsigned s = SelectedIdx();
    if (s >= kSlots) return;
    m_apStencils[s]->Move(delta);
    UpdateStencilData(s, false);
}

bool CStencilLabel::Select(unsigned idx)
{
    // Runs even when idx is out of range, so a failed call still ends the old selection.
    Deselect();
    if (idx >= kSlots) return false;
    return m_apStencils[idx]->Select(true);
}

void CStencilLabel::Deselect()
{
    for (CStencil* s : m_apStencils) {
        s->Element(0)->m_bSelected = false;
        s->Element(1)->m_bSelected = false;
    }
}

unsigned CStencilLabel::SelectedIdx() const
{
    for (unsigned i = 0; i < kSlots; ++i)
        if (m_apStencils[i]->IsSelected()) return i;
    return kNone;
}

void CStencilLabel::SelectOther(unsigned from, bool forward)
{
    // One try for each slot ends the loop when the table is empty, and lets it come back to the
    // start slot if that is the only one in use.
    for (unsigned tries = 0; tries < kSlots; ++tries) {
        // Going back from 0, the unsigned value wraps to 0xFFFFFFFF, which the check below turns
        // into 199. Starting from kNone gives slot 0 forward and slot 199 backward.
        unsigned next = forward ? from + 1 : from - 1;
        if (next > kSlots - 1) next = forward ? 0 : kSlots - 1;
        if (Select(next)) return;
        from = next;
    }
}

unsigned CStencilLabel::MouseOverIdx() const
{
    for (unsigned i = 0; i < kSlots; ++i)
        if (m_apStencils[i]->IsMouseOver()) return i;
    return kNone;
}

void CStencilLabel::Clear()
{
    // Empties the table itself, selection included, which CStencilLabel::Reset leaves alone.
    for (CStencil* s : m_apStencils) s->Reset();
}

SStencilRawData* CStencilLabel::GetStencilRawData()
{
    m_RawData.Reset();
    for (unsigned i = 0; i < kSlots; ++i) {
        if (!m_apStencils[i]->InUse()) continue;
        const SStencilData& d = m_apStencils[i]->GetData();
        const unsigned k = m_RawData.count;
        m_RawData.dstX[k] = float(d.dstx);
        m_RawData.dstY[k] = float(d.dsty);
        m_RawData.srcX[k] = float(d.srcx);
        m_RawData.srcY[k] = float(d.srcy);
        m_RawData.radius[k] = d.radius;
        m_RawData.count = k + 1;
    }
    return &m_RawData;
}
