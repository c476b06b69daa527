// Row bands of the alignment: the searches' per-pixel passes and their
// scoring, on the engine's band threads when the calling thread may queue
// them, else on the calling thread in one piece.
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"

#include <algorithm>

#include "core/MP_settings.h"
#include "core/kernelthreads.h"

namespace {

thread_local bool s_bands = false;

// Rows per band at least: a band's work should outweigh taking it.
constexpr int kMinRows = 8;

struct Body {
    void (*fn)(void*, int, int);
    void* ctx;
};

}  // namespace

MP_AlignBandScope::MP_AlignBandScope() : m_previous(s_bands) { s_bands = true; }

MP_AlignBandScope::~MP_AlignBandScope() { s_bands = m_previous; }

bool MP_AlignUsesBands() { return s_bands; }

namespace mp_align::detail {

void runBands(int rows, void (*fn)(void*, int, int), void* ctx)
{
    if (rows <= 0)
        return;
    const int threads = MP_UI_GetIdealThreadCount();
    // Two bands per thread even out bands that take longer than others.
    const int n = std::min(2 * threads, rows / kMinRows);
    if (!s_bands || threads <= 1 || n <= 1) {
        fn(ctx, 0, rows);
        return;
    }
    Body body{fn, ctx};
    for (int i = 0; i < n; ++i) {
        TaskFuncParams tp{};
        tp.first = (int)((int64_t)rows * i / n);
        tp.end = (int)((int64_t)rows * (i + 1) / n);
        tp.ptr1 = &body;
        // Every band runs, also under a cancel request: a search works on
        // whole pictures or leaves the exposure as it was.
        CKernelThreads::AddTask(
            [](TaskFuncParams p) {
                const Body& b = *static_cast<const Body*>(p.ptr1);
                b.fn(b.ctx, p.first, p.end);
            },
            tp);
    }
    CKernelThreads::WaitTasks();
}

}  // namespace mp_align::detail
