/*
 * Replaces named kernel drivers with recording ones for the lifetime of a KernelRecorder. Drivers
 * are plain functions without a context argument, so each name gets its own template instance,
 * which passes its slot number to the one active recorder. The recorder stores the call, may alter
 * the picture, runs the onRun hook and returns the configured result.
 */
#include "KernelRecorder.h"

#include <array>
#include <cassert>
#include <cstring>
#include <utility>

#include "core/MP_dispatch.h"

namespace fixtures {
namespace {

constexpr int kSlots = 32;
KernelRecorder* s_active = nullptr;

template <int Slot>
int slotDriver(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned bs, unsigned bd,
               MP_Params* p)
{
    return s_active ? s_active->record(Slot, w, h, src, dst, bs, bd, p) : 0;
}

template <int... I>
constexpr std::array<MP_KernelDriver, sizeof...(I)> makeDrivers(std::integer_sequence<int, I...>)
{
    return {slotDriver<I>...};
}
const auto kDrivers = makeDrivers(std::make_integer_sequence<int, kSlots>());

}  // namespace

KernelRecorder::KernelRecorder(const std::vector<std::string>& names, bool modifyPicture)
    : modify(modifyPicture), m_names(names)
{
    // Just one recorder may exist at a time, as the drivers all reach it through s_active.
    assert(!s_active && (int)names.size() <= kSlots);
    s_active = this;
    for (size_t i = 0; i < m_names.size() && i < (size_t)kSlots; ++i)
        MP_OverrideKernelDriverForTest(m_names[i].c_str(), kDrivers[i]);
}

KernelRecorder::~KernelRecorder()
{
    for (size_t i = 0; i < m_names.size() && i < (size_t)kSlots; ++i)
        MP_OverrideKernelDriverForTest(m_names[i].c_str(), nullptr);
    s_active = nullptr;
}

std::vector<std::string> KernelRecorder::names() const
{
    std::vector<std::string> out;
    for (const SKernelCall& c : m_calls)
        out.push_back(c.name);
    return out;
}

uint16_t KernelRecorder::Changed(uint16_t value, int slot, float strength)
{
    // The factor runs from 60/64 to 67/64 by slot, and the added step differs too, so the kernel
    // order shows in the pixels. Value 640, slot 0, strength 0 gives 600 + 17 = 617.
    const int scaled = (int)(((uint32_t)value * (uint32_t)(60 + slot % 8)) >> 6);
    const int shifted = scaled + 17 * (slot + 1) + (int)(strength * 997.0f);
    return (uint16_t)(shifted < 0 ? 0 : (shifted > 65535 ? 65535 : shifted));
}

int KernelRecorder::record(int slot, unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned bs,
                           unsigned bd, MP_Params* p)
{
    SKernelCall call;
    call.name = m_names[(size_t)slot];
    call.width = w;
    call.height = h;
    call.source = src;
    call.destination = dst;
    call.bpsrc = bs;
    call.bpdst = bd;
    call.category = _category;
    call.start = _progressstart;
    call.range = _progressdelta;
    // The parameters are copied, but source and destination are stored as bare pointers.
    call.params = *p;
    m_calls.push_back(call);
    // Six bytes per pixel means three 16-bit samples; other formats are recorded without touching
    // pixels.
    if (modify && bs == 6 && bd == 6) {
        const size_t n = (size_t)w * h * 3;
        if (src != dst)
            std::memcpy(dst, src, n * sizeof(unsigned short));
        for (size_t i = 0; i < n; ++i)
            dst[i] = Changed(dst[i], slot, p->p[0][0]);
    }
    // Runs after the change, so the hook sees the finished destination.
    if (onRun)
        onRun(m_calls.back());
    return result;
}

}  // namespace fixtures
