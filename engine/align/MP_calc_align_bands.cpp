// Row bands of the alignment: the searches' per-pixel passes and their
// scoring, on the engine's band threads when the calling thread may queue
// them, else on the calling thread in one piece.
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"

#include <algorithm>
#include <cstdlib>

#include "core/MP_calc.h"

#include "core/MP_settings.h"
#include "core/kernelthreads.h"

namespace {

thread_local bool s_bands = false;
thread_local bool s_checked = false;  // see MP_AlignCheckedScope

// At most this many bands a pass.
constexpr int kMaxBands = 128;
// From this many rows on, a pass takes two bands per thread.
constexpr int kManyRows = 2048;

struct Body {
    void (*fn)(void*, int, int);
    void* ctx;
};

}  // namespace

MP_AlignBandScope::MP_AlignBandScope() : m_previous(s_bands) { s_bands = true; }

MP_AlignBandScope::~MP_AlignBandScope() { s_bands = m_previous; }

bool MP_AlignUsesBands() { return s_bands; }

MP_AlignCheckedScope::MP_AlignCheckedScope() : m_previous(s_checked) { s_checked = true; }

MP_AlignCheckedScope::~MP_AlignCheckedScope() { s_checked = m_previous; }

bool MP_AlignSearchesChecked() { return s_checked; }

namespace {
thread_local MP_AlignCodeCache* s_cache = nullptr;

unsigned char* grow(unsigned char*& block, size_t& size, int width, int height)
{
    uint64_t bytes = 0;
    if (width < 1 || height < 1 || !MP_CheckedSize(width, height, 1, &bytes))
        return nullptr;
    if (size < bytes) {
        std::free(block);
        block = (unsigned char*)MP_AllocLarge((size_t)bytes);  // in large pages: filled whole right away
        size = block ? (size_t)bytes : 0;
    }
    return block;
}
}  // namespace

MP_AlignCodeCache::~MP_AlignCodeCache()
{
    std::free(m_codes);
    std::free(m_reference);
}

MP_AlignCodeCache::MP_AlignCodeCache(MP_AlignCodeCache&& other) noexcept
    : m_codes(other.m_codes), m_reference(other.m_reference), m_size(other.m_size),
      m_referenceSize(other.m_referenceSize), m_entry(other.m_entry), m_valid(other.m_valid)
{
    other.m_codes = other.m_reference = nullptr;
    other.m_size = other.m_referenceSize = 0;
    other.m_valid = false;
}

bool MP_AlignCodeCache::Holds(const Entry& key) const
{
    return m_valid && m_codes && key.image == m_entry.image && key.referenceImage == m_entry.referenceImage &&
           key.referenceCodes == m_entry.referenceCodes && key.width == m_entry.width &&
           key.height == m_entry.height && (!m_entry.atRanks || m_reference);
}

unsigned char* MP_AlignCodeCache::Codes(int width, int height) { return grow(m_codes, m_size, width, height); }

unsigned char* MP_AlignCodeCache::ReferenceCodes(int width, int height)
{
    return grow(m_reference, m_referenceSize, width, height);
}

MP_AlignCodeScope::MP_AlignCodeScope(MP_AlignCodeCache* cache) : m_previous(s_cache) { s_cache = cache; }

MP_AlignCodeScope::~MP_AlignCodeScope() { s_cache = m_previous; }

MP_AlignCodeCache* MP_AlignCurrentCodeCache() { return s_cache; }

namespace {
struct CurveEntry {
    const unsigned short* image;
    const uint16_t* curve;
};
thread_local CurveEntry s_curves[MP_ALIGN_MAX_CURVES];
thread_local int s_curveCount = 0;
}  // namespace

MP_AlignCurveScope::MP_AlignCurveScope(const unsigned short* image, const uint16_t* curve) : m_slot(-1)
{
    if (s_curveCount < MP_ALIGN_MAX_CURVES) {
        m_slot = s_curveCount++;
        s_curves[m_slot] = CurveEntry{image, curve};
    }
}

MP_AlignCurveScope::~MP_AlignCurveScope()
{
    // Scopes end in the reverse order of their start.
    if (m_slot >= 0)
        s_curveCount = m_slot;
}

void MP_AlignCurveScope::Bind(const unsigned short* image)
{
    if (m_slot >= 0)
        s_curves[m_slot].image = image;
}

const uint16_t* MP_AlignCurveOf(const unsigned short* image)
{
    if (!image)
        return nullptr;
    for (int i = s_curveCount - 1; i >= 0; --i)
        if (s_curves[i].image == image)
            return s_curves[i].curve;
    return nullptr;
}

namespace mp_align::detail {

void runBands(int rows, void (*fn)(void*, int, int), void* ctx, int leastRows)
{
    if (rows <= 0)
        return;
    const int threads = MP_UI_GetIdealThreadCount();
    // Two bands per thread even out bands that take longer than others, on
    // a picture of many rows. A pass of fewer rows runs in one band per
    // thread: its bands are short, and a second band for every thread cost
    // more to hand out than it evened out (the megapixel alignments of 7
    // and 9 frames took 3 and 7 % less time on 15 threads so; with one
    // band a thread throughout, a 24-megapixel one took 7 % more).
    const int perThread = rows < kManyRows ? 1 : 2;
    const int n = std::min({perThread * threads, rows / std::max(1, leastRows), kMaxBands});
    if (!s_bands || threads <= 1 || n <= 1) {
        fn(ctx, 0, rows);
        return;
    }
    Body body{fn, ctx};
    TaskFuncParams params[kMaxBands];
    for (int i = 0; i < n; ++i) {
        params[i] = TaskFuncParams{};
        params[i].first = (int)((int64_t)rows * i / n);
        params[i].end = (int)((int64_t)rows * (i + 1) / n);
        params[i].ptr1 = &body;
    }
    // Every band runs, also under a cancel request: a search works on
    // whole pictures or leaves the exposure as it was. The pass is queued
    // whole, under one hold of the pool's lock with one wake-up: queued band
    // by band, the band threads took the first bands while the rest were
    // still being queued, and most of the alignment's passes at a megapixel
    // took a fifth longer that way. It is handed out on a busy machine too:
    // run on this thread alone as a light pass, most of them took longer
    // there, and side by side with three more alignments on 8 cores a
    // bracket took a tenth longer.
    CKernelThreads::AddTasks(
        [](TaskFuncParams p) {
            const Body& b = *static_cast<const Body*>(p.ptr1);
            b.fn(b.ctx, p.first, p.end);
        },
        params, size_t(n), true);
    CKernelThreads::WaitTasks();
}

}  // namespace mp_align::detail
