#include "core/MP_calc.h"
#include "core/MP_scratch.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

int _category = 0;
float _progressstart = 0.0f;
float _progressdelta = 0.0f;

namespace {
std::atomic<MP_MessageHandler> s_messageHandler{nullptr};
// Generous, but far below what a wrapped 32-bit product or a corrupt header
// could ask for; the settings store lowers or raises it through the setter.
uint64_t s_allocationLimit = 16ull * 1024 * 1024 * 1024;
}  // namespace

void C_SetMessageHandler(MP_MessageHandler handler) { s_messageHandler.store(handler); }

void C_AddMessage(int category, float progress)
{
    if (category >= 0) {
        if (MP_MessageHandler h = s_messageHandler.load())
            h(category, progress);
    }
    MP_UI_SetGlobalCalculationProgress(progress);
}

// ---- scratch buffer ----------------------------------------------------------

void* MP_buffer = nullptr;
uint64_t MP_buffer_size = 0;

namespace {
// A block made ready ahead of its first use (MP_ReserveBuffer). Only the
// thread that drives a computation reserves, adopts and clears, as for the
// scratch block itself. The faulting thread asks the system to populate the
// pages rather than writing to them, so a caller may take the block over
// while it still runs: populating never changes what a page holds, and on a
// block given back it only finds nothing left to populate.
class Reservation {
public:
    ~Reservation()
    {
        Drop();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Start(size_t bytes)
    {
        // A thread still on its way out keeps its place: a new reservation
        // waits for the next request rather than for that thread.
        if (m_running.load(std::memory_order_acquire))
            return;
        if (m_thread.joinable())
            m_thread.join();
        Drop();
        void* block = MP_AllocLarge(bytes);
        if (!block)
            return;
        m_block = block;
        m_size = bytes;
        m_stop.store(false, std::memory_order_relaxed);
        m_running.store(true, std::memory_order_release);
        try {
            m_thread = std::thread([this, block, bytes] { Populate(static_cast<unsigned char*>(block), bytes); });
        } catch (...) {
            m_running.store(false, std::memory_order_release);  // unpopulated, still usable
        }
    }

    size_t Size() const { return m_block ? m_size : 0; }
    // A reservation stands and its pages are still being populated.
    bool Running() const { return m_block && m_running.load(std::memory_order_acquire); }

    // The block for the caller to own; the populating thread stops soon.
    void* Take(size_t& size)
    {
        m_stop.store(true, std::memory_order_relaxed);
        void* block = m_block;
        size = m_size;
        m_block = nullptr;
        m_size = 0;
        return block;
    }

    void Drop()
    {
        size_t size = 0;
        std::free(Take(size));
    }

private:
    void Populate(unsigned char* block, size_t bytes)
    {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        // The user's own work comes first: this only fills idle time.
        setpriority(PRIO_PROCESS, 0, 19);
        constexpr size_t kStep = (size_t)1 << 20;
        const size_t page = 4096;
        const uintptr_t first = ((uintptr_t)block + page - 1) / page * page;
        const uintptr_t last = ((uintptr_t)block + bytes) / page * page;
        for (uintptr_t at = first; at < last && !m_stop.load(std::memory_order_relaxed); at += kStep)
            if (madvise((void*)at, std::min<uintptr_t>(kStep, last - at), MADV_POPULATE_WRITE) != 0)
                break;  // an older system without it, or the block was given back
#else
        (void)block;
        (void)bytes;
#endif
        m_running.store(false, std::memory_order_release);
    }

    void* m_block = nullptr;
    size_t m_size = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
};

Reservation& reservation()
{
    static Reservation r;
    return r;
}
}  // namespace

void* MP_UpdateBuffer(size_t size)
{
    if (size <= MP_buffer_size)
        return MP_buffer;
    std::free(MP_buffer);
    MP_buffer = nullptr;
    MP_buffer_size = 0;
    if (size == 0 || size > MP_GetAllocationLimit()) {
        reservation().Drop();
        return nullptr;
    }
    if (reservation().Size() >= size) {
        size_t reserved = 0;
        MP_buffer = reservation().Take(reserved);
        MP_buffer_size = reserved;
        return MP_buffer;
    }
    reservation().Drop();
    // In large pages where the system gives them: effects stream whole
    // pictures through this buffer, and small pages cost a translation miss
    // every 4 KiB and a fault each on first touch.
    MP_buffer = MP_AllocLarge(size);
    if (MP_buffer)
        MP_buffer_size = size;
    return MP_buffer;
}

void MP_ClearBuffer()
{
    reservation().Drop();
    std::free(MP_buffer);
    MP_buffer = nullptr;
    MP_buffer_size = 0;
}

void MP_ReserveBuffer(size_t bytes)
{
    if (bytes == 0 || bytes <= MP_buffer_size || bytes > MP_GetAllocationLimit() || reservation().Size() >= bytes)
        return;
    reservation().Start(bytes);
}

bool MP_BufferReservationRunning() { return reservation().Running(); }

namespace {
// What an effect on a 16-bit RGB picture of this size asks for at most; 0
// for a size without a picture.
size_t pictureBytes(uint64_t width, uint64_t height)
{
    uint64_t bytes = 0;
    if (width > (uint64_t)INT64_MAX || height > (uint64_t)INT64_MAX ||
        !MP_CheckedSize((int64_t)width, (int64_t)height, 6, &bytes) || bytes > (uint64_t)SIZE_MAX)
        return 0;
    return (size_t)bytes;
}
}  // namespace

void MP_KeepBufferForPicture(uint64_t width, uint64_t height)
{
    if (const size_t bytes = pictureBytes(width, height))
        MP_TrimBuffer(bytes);
}

void MP_ReserveBufferForPicture(uint64_t width, uint64_t height) { MP_ReserveBuffer(pictureBytes(width, height)); }

void MP_TrimBuffer(size_t keepBytes)
{
    if (!MP_buffer || keepBytes >= MP_buffer_size)
        return;
#if defined(__linux__)
    const size_t page = 4096;
    const uintptr_t start = ((uintptr_t)MP_buffer + keepBytes + page - 1) / page * page;
    const uintptr_t end = ((uintptr_t)MP_buffer + MP_buffer_size) / page * page;
    if (end > start)
        madvise((void*)start, end - start, MADV_DONTNEED);
#else
    if (keepBytes == 0)
        MP_ClearBuffer();
#endif
}

// ---- allocation limits ----------------------------------------------------------

uint64_t MP_GetAllocationLimit() { return s_allocationLimit; }

void* MP_AllocLarge(size_t bytes)
{
    constexpr size_t kHuge = (size_t)2 << 20;
    if (bytes < 2 * kHuge)
        return std::malloc(bytes);
    const size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, rounded);
#if defined(__linux__)
    if (p)
        madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}
void MP_SetAllocationLimit(uint64_t bytes) { s_allocationLimit = bytes; }

bool MP_CheckedSize4(int64_t a, int64_t b, int64_t c, int64_t d, uint64_t* bytes)
{
    if (bytes)
        *bytes = 0;
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return false;
    unsigned __int128 prod = (unsigned __int128)a * (unsigned __int128)b;
    prod *= (unsigned __int128)c;
    prod *= (unsigned __int128)d;
    if (prod > (unsigned __int128)s_allocationLimit)
        return false;
    if (bytes)
        *bytes = (uint64_t)prod;
    return true;
}

bool MP_CheckedSize(int64_t a, int64_t b, int64_t c, uint64_t* bytes)
{
    return MP_CheckedSize4(a, b, c, 1, bytes);
}

// ---- texture table ----------------------------------------------------------------

void* MP_texturePointer[MP_MAX_TEXTURES];
int MP_textureSizeX[MP_MAX_TEXTURES];
int MP_textureSizeY[MP_MAX_TEXTURES];
int MP_textureTyp[MP_MAX_TEXTURES];
int MP_textureItemsize[MP_MAX_TEXTURES];
int MP_textureNeeded[MP_MAX_TEXTURES];

namespace {
inline bool validSlot(int index) { return index >= 0 && index < MP_MAX_TEXTURES; }

// Reading on first use. A slot is unread (0), being read (1) or filled (2);
// readers find a filled slot without the lock. The lock is recursive because
// the source allocates the slot and looks at its block while it reads it.
enum : unsigned char { kUnread = 0, kReading = 1, kFilled = 2 };
std::atomic<MP_TextureSource> s_textureSource{nullptr};
std::atomic<unsigned char> s_textureState[MP_MAX_TEXTURES];
std::recursive_mutex s_textureLock;

void fillOnFirstUse(int index)
{
    if (!s_textureSource.load(std::memory_order_acquire) ||
        s_textureState[index].load(std::memory_order_acquire) == kFilled)
        return;
    std::lock_guard<std::recursive_mutex> lock(s_textureLock);
    // Unread: read it now; being read: this thread's own source asks.
    if (s_textureState[index].load(std::memory_order_relaxed) != kUnread)
        return;
    const MP_TextureSource source = s_textureSource.load(std::memory_order_acquire);
    if (!source)
        return;
    s_textureState[index].store(kReading, std::memory_order_relaxed);
    source(index);
    s_textureState[index].store(kFilled, std::memory_order_release);
}

// An explicit allocation or setting wins over a later read on first use.
void markWritten(int index)
{
    if (s_textureState[index].load(std::memory_order_relaxed) != kReading)
        s_textureState[index].store(kFilled, std::memory_order_release);
}

void forgetReads()
{
    for (auto& state : s_textureState)
        state.store(kUnread, std::memory_order_release);
}

// A texture is written whole right after its block is allocated and kept
// until the textures are freed. A block of 2 MB or more starts on a
// large-page boundary and asks for large pages over its whole large pages,
// so filling it costs one page fault per 2 MB instead of one per 4 KB; the
// rest past its last whole large page stays in small pages, so the block
// holds no more memory than it asks for. Freed with std::free.
void* allocTextureBlock(size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t kLarge = (size_t)2 << 20;
    if (bytes >= kLarge) {
        void* block = nullptr;
        if (posix_memalign(&block, kLarge, bytes) != 0)
            return nullptr;
        madvise(block, bytes & ~(kLarge - 1), MADV_HUGEPAGE);
        return block;
    }
#endif
    return std::malloc(bytes);
}
}  // namespace

void MP_UI_InitTexturesData()
{
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        MP_texturePointer[i] = nullptr;
        MP_textureSizeX[i] = -1;
        MP_textureSizeY[i] = -1;
        MP_textureNeeded[i] = 0;
    }
}

void MP_UI_SetTextureNeeded(int index, int needed)
{
    if (validSlot(index))
        MP_textureNeeded[index] = needed;
}

int MP_UI_GetTextureNeeded(int index) { return validSlot(index) ? MP_textureNeeded[index] : 0; }

void MP_UI_AllocTextureData(int index, int width, int height, int itemsize, int type)
{
    if (!validSlot(index))
        return;
    MP_UI_FreeTextureData(index);
    // One texture block is at most 2^31 - 1 bytes; a larger or negative
    // request fails cleanly instead of allocating a wrapped size.
    uint64_t bytes = 0;
    if (!MP_CheckedSize(width, height, itemsize, &bytes) || bytes == 0 ||
        bytes > (uint64_t)std::numeric_limits<int32_t>::max())
        return;
    void* block = allocTextureBlock((size_t)bytes);
    if (!block)
        return;
    MP_texturePointer[index] = block;
    MP_textureSizeX[index] = width;
    MP_textureSizeY[index] = height;
    MP_textureTyp[index] = type;
    MP_textureItemsize[index] = itemsize;
    markWritten(index);
}

void MP_UI_SetTextureData(int index, int width, int height, void* pixels, int itemsize)
{
    if (!validSlot(index))
        return;
    MP_texturePointer[index] = pixels;
    MP_textureSizeX[index] = width;
    MP_textureSizeY[index] = height;
    MP_textureItemsize[index] = itemsize;
    markWritten(index);
}

void MP_UI_SetTextureSource(MP_TextureSource source)
{
    std::lock_guard<std::recursive_mutex> lock(s_textureLock);
    s_textureSource.store(source, std::memory_order_release);
    forgetReads();
}

namespace {
// A slot's entry, read on first use where a source is set.
template <typename T>
T readSlot(const T* table, int index, T outside)
{
    if (!validSlot(index))
        return outside;
    fillOnFirstUse(index);
    return table[index];
}
}  // namespace

void* MP_UI_GetTexturePointer(int index) { return readSlot<void*>(MP_texturePointer, index, nullptr); }
int MP_UI_GetTextureSizeX(int index) { return readSlot(MP_textureSizeX, index, -1); }
int MP_UI_GetTextureSizeY(int index) { return readSlot(MP_textureSizeY, index, -1); }
int MP_UI_GetTextureTyp(int index) { return readSlot(MP_textureTyp, index, -1); }
int MP_UI_GetTextureItemsize(int index) { return readSlot(MP_textureItemsize, index, -1); }

double MP_UI_GetTextureMemory()
{
    double sum = 0.0;
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        if (MP_texturePointer[i])
            sum += (double)MP_textureSizeX[i] * (double)MP_textureSizeY[i] * (double)MP_textureItemsize[i];
    return sum;
}

void MP_UI_FreeTextureData(int index)
{
    if (!validSlot(index) || !MP_texturePointer[index])
        return;
    std::free(MP_texturePointer[index]);
    MP_texturePointer[index] = nullptr;
    MP_textureSizeX[index] = -1;
    MP_textureSizeY[index] = -1;
    MP_textureTyp[index] = -1;
    MP_textureItemsize[index] = 0;
}

void MP_UI_FreeTexturesData()
{
    std::lock_guard<std::recursive_mutex> lock(s_textureLock);
    forgetReads();
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        std::free(MP_texturePointer[i]);
        MP_texturePointer[i] = nullptr;
        MP_textureSizeX[i] = -1;
        MP_textureSizeY[i] = -1;
    }
}
