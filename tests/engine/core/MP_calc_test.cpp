#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "core/MP_scratch.h"

class ScratchAndTextures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_UI_InitTexturesData();
    }
    void TearDown() override
    {
        MP_UI_FreeTexturesData();
        EngineTest::TearDown();
    }
};

TEST_F(ScratchAndTextures, ScratchBufferOnlyGrows)
{
    EXPECT_EQ(MP_UpdateBuffer(0), nullptr);
    void* a = MP_UpdateBuffer(1000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(MP_UpdateBuffer(500), a);
    void* b = MP_UpdateBuffer(2000);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MP_buffer_size, 2000u);
    MP_ClearBuffer();
    EXPECT_EQ(MP_buffer_size, 0u);
    EXPECT_EQ(MP_buffer, nullptr);
}

TEST_F(ScratchAndTextures, TrimKeepsTheBlockAndWhatItKeepsAndZeroesTheRest)
{
    // Large enough for whole pages beyond the kept part in both block kinds
    // (plain and huge-page aligned).
    constexpr size_t kSizes[] = {64 * 1024, 12u << 20};
    for (const size_t size : kSizes) {
        auto* a = static_cast<uint8_t*>(MP_UpdateBuffer(size));
        ASSERT_NE(a, nullptr);
        std::memset(a, 0x5A, size);
        const size_t keep = size / 3;
        MP_TrimBuffer(keep);
        EXPECT_EQ(MP_buffer, a);
        EXPECT_EQ(MP_buffer_size, size);
        EXPECT_EQ(MP_UpdateBuffer(size), a);  // no new block for the same size
        // The whole pages after the kept part go back; the part kept and the
        // partial pages at both ends stay as they were.
        const uintptr_t base = (uintptr_t)a;
        const size_t first = (size_t)(((base + keep + 4095) / 4096 * 4096) - base);
        const size_t last = (size_t)(((base + size) / 4096 * 4096) - base);
        ASSERT_LT(first, last);
        size_t intact = 0, zero = 0;
        for (size_t i = 0; i < size; ++i) {
            if (i >= first && i < last)
                zero += a[i] == 0;
            else
                intact += a[i] == 0x5A;
        }
        EXPECT_EQ(zero, last - first);
        EXPECT_EQ(intact, size - (last - first));
        // Keeping at least the whole block changes nothing.
        std::memset(a, 0x33, size);
        MP_TrimBuffer(size);
        MP_KeepBufferForPicture(size, 1);
        EXPECT_EQ(a[size - 1], 0x33);
        MP_ClearBuffer();
    }
    MP_TrimBuffer(100);  // no block: nothing to do
    EXPECT_EQ(MP_buffer, nullptr);
}

TEST_F(ScratchAndTextures, FailedGrowthAllowsALaterSmallRequest)
{
    EXPECT_EQ(MP_UpdateBuffer((size_t)1 << 62), nullptr);
    EXPECT_EQ(MP_buffer_size, 0u);
    EXPECT_NE(MP_UpdateBuffer(1000), nullptr);
}

// A picture announced before its first effect: the block is made ready
// beforehand and the first request that needs more takes it over, finished
// or not; a request beyond it, a clear and a present block large enough
// each leave nothing behind.
TEST_F(ScratchAndTextures, AReservedBlockIsTakenOverByTheFirstLargerRequest)
{
    constexpr size_t kPicture = 24u << 20;
    MP_ClearBuffer();
    for (const bool waitForIt : {true, false}) {
        SCOPED_TRACE(waitForIt ? "populated" : "taken over while populating");
        MP_ReserveBuffer(kPicture);
        EXPECT_EQ(MP_buffer, nullptr);  // not the scratch block until asked for
        if (waitForIt)
            while (MP_BufferReservationRunning())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto* a = static_cast<uint8_t*>(MP_UpdateBuffer(1000));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(MP_buffer_size, kPicture);  // the whole reserved block
        std::memset(a, 0x21, kPicture);       // it is all the caller's
        EXPECT_EQ(MP_UpdateBuffer(kPicture), a);
        EXPECT_EQ(a[kPicture - 1], 0x21);
        MP_ClearBuffer();
    }

    // A reservation no larger than the present block changes nothing.
    void* b = MP_UpdateBuffer(kPicture);
    ASSERT_NE(b, nullptr);
    MP_ReserveBuffer(kPicture / 2);
    EXPECT_FALSE(MP_BufferReservationRunning());
    EXPECT_EQ(MP_UpdateBuffer(kPicture + 1), MP_buffer);  // grows afresh: nothing reserved
    EXPECT_EQ(MP_buffer_size, kPicture + 1);
    MP_ClearBuffer();

    // Cleared while populating, or asked for more than reserved: a fresh block
    // of the size asked for.
    MP_ReserveBuffer(kPicture);
    MP_ClearBuffer();
    EXPECT_EQ(MP_buffer, nullptr);
    ASSERT_NE(MP_UpdateBuffer(4096), nullptr);
    EXPECT_EQ(MP_buffer_size, 4096u);
    MP_ClearBuffer();
    MP_ReserveBuffer(kPicture);
    ASSERT_NE(MP_UpdateBuffer(kPicture * 2), nullptr);
    EXPECT_EQ(MP_buffer_size, kPicture * 2);
    MP_ClearBuffer();

    // Beyond the allocation limit nothing is reserved.
    MP_ReserveBuffer((size_t)1 << 62);
    EXPECT_FALSE(MP_BufferReservationRunning());
    EXPECT_EQ(MP_UpdateBuffer(100), MP_buffer);
    EXPECT_EQ(MP_buffer_size, 100u);
}

TEST_F(ScratchAndTextures, OutOfRangeSlotsAreRefused)
{
    EXPECT_EQ(MP_UI_GetTextureSizeX(1024), -1);
    EXPECT_EQ(MP_UI_GetTextureSizeX(-1), -1);
    EXPECT_EQ(MP_UI_GetTextureNeeded(5000), 0);
    EXPECT_EQ(MP_UI_GetTexturePointer(-7), nullptr);
    EXPECT_EQ(MP_UI_GetTextureItemsize(1024), -1);
    MP_UI_SetTextureNeeded(1024, 1);
    MP_UI_AllocTextureData(-1, 4, 4, 3, 1);
    MP_UI_FreeTextureData(2000);  // refused, not written
    EXPECT_EQ(MP_UI_GetTextureMemory(), 0.0);
}

TEST_F(ScratchAndTextures, TextureSlotsOwnTheirPixels)
{
    MP_UI_AllocTextureData(3, 512, 512, 3, 7);
    MP_UI_AllocTextureData(9, 256, 256, 1, 2);
    ASSERT_NE(MP_UI_GetTexturePointer(3), nullptr);
    EXPECT_EQ(MP_UI_GetTextureMemory(), 851968.0);
    EXPECT_EQ(MP_UI_GetTextureTyp(3), 7);

    // Convert slot 9 to 3 bytes per pixel the way the loader does.
    void* block = std::malloc(256 * 256 * 3);
    MP_UI_FreeTextureData(9);
    MP_UI_SetTextureData(9, 256, 256, block, 3);
    EXPECT_EQ(MP_UI_GetTexturePointer(9), block);
    EXPECT_EQ(MP_UI_GetTextureItemsize(9), 3);
    EXPECT_EQ(MP_UI_GetTextureTyp(9), -1);  // left as the free set it

    MP_UI_FreeTexturesData();
    EXPECT_EQ(MP_UI_GetTexturePointer(3), nullptr);
    EXPECT_EQ(MP_UI_GetTextureSizeX(3), -1);
    EXPECT_EQ(MP_UI_GetTextureTyp(3), 7);
    EXPECT_EQ(MP_UI_GetTextureItemsize(3), 3);
}

// A slot of 2 MB or more starts on a large-page boundary (so that filling it
// takes large pages); smaller ones are plain blocks. Each holds its whole
// size and is freed by the table.
TEST_F(ScratchAndTextures, LargeSlotsStartOnALargePageBoundary)
{
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    struct Case { int w, h, item; bool large; };
    const Case cases[] = {{1024, 1024, 3, true}, {1024, 1024, 2, true}, {1400, 1400, 3, true},
                          {512, 512, 3, false}, {1, 1, 3, false}, {1023, 683, 3, false}};
    int slot = 10;
    for (const Case& c : cases) {
        MP_UI_AllocTextureData(slot, c.w, c.h, c.item, 1);
        auto* block = static_cast<unsigned char*>(MP_UI_GetTexturePointer(slot));
        ASSERT_NE(block, nullptr) << c.w << "x" << c.h << "x" << c.item;
        const size_t bytes = size_t(c.w) * size_t(c.h) * size_t(c.item);
        if (c.large) EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kLarge, 0u) << c.w << "x" << c.h;
        std::memset(block, 0x5a, bytes);
        EXPECT_EQ(block[bytes - 1], 0x5a);
        ++slot;
    }
    EXPECT_EQ(MP_UI_GetTextureMemory(), 3145728.0 + 2097152.0 + 5880000.0 + 786432.0 + 3.0 + 2096127.0);
    MP_UI_FreeTexturesData();
    EXPECT_EQ(MP_UI_GetTextureMemory(), 0.0);
}

TEST_F(ScratchAndTextures, WrappedOrHugeTextureSizesFailCleanly)
{
    struct Case { int w, h, item; };
    const Case cases[] = {{70000, 70000, 3}, {-5, 10, 3}, {100000, 100000, 4}, {0, 10, 3}};
    for (const Case& c : cases) {
        MP_UI_AllocTextureData(1, c.w, c.h, c.item, 1);
        EXPECT_EQ(MP_UI_GetTexturePointer(1), nullptr) << c.w << "x" << c.h;
    }
    // A failed allocation keeps the other fields.
    MP_UI_AllocTextureData(1, 8, 8, 3, 4);
    MP_UI_AllocTextureData(1, 70000, 70000, 3, 5);
    EXPECT_EQ(MP_UI_GetTexturePointer(1), nullptr);
    EXPECT_EQ(MP_UI_GetTextureTyp(1), -1);
}

TEST(CheckedSizes, SixtyFourBitProductsAgainstTheLimit)
{
    uint64_t bytes = 1;
    EXPECT_TRUE(MP_CheckedSize(6000, 4000, 6, &bytes));
    EXPECT_EQ(bytes, 144000000u);
    EXPECT_TRUE(MP_CheckedSize(20000, 20000, 6, &bytes));
    EXPECT_EQ(bytes, 2400000000u);
    EXPECT_FALSE(MP_CheckedSize(-1, 4, 4, &bytes));
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(MP_CheckedSize(INT32_MAX, INT32_MAX, INT32_MAX, &bytes));
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(1000);
    EXPECT_FALSE(MP_CheckedSize(10, 10, 11, &bytes));
    EXPECT_TRUE(MP_CheckedSize4(10, 10, 5, 2, &bytes));
    MP_SetAllocationLimit(saved);
}

// The kernel source declares the parameter block's fields in the host's order.
TEST(KernelSource, ParamsStructureMirrorsTheHostBlock)
{
    QFile f(":/kernels/MP_calc.cl");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString src = QString::fromUtf8(f.readAll());
    const int begin = src.indexOf("typedef struct");
    const int end = src.indexOf("} Params;");
    ASSERT_GE(begin, 0);
    ASSERT_GT(end, begin);
    const QString body = src.mid(begin, end - begin);
    const char* order[] = {"loopstep", "lumr", "lummin", "previewscalingfactor", "kernel_exponent",
                           "anim_count", "gpu_loopstep_mulitplier", "cpu_loopstep_mulitplier",
                           "unit_kernel_multiplier", "tmedgeprotectexp", "tmedgeprotectmul",
                           "panoramamode", "geometry_needed", "geometry_addidx", "geometry_addam",
                           "geometry_subidx", "geometry_subam", "width", "y_offset", "xp[7]",
                           "p[MP_MAX_PARAMETER]", "lx[", "lx_max", "depthmapwidth", "depthmap["};
    int pos = 0;
    for (const char* name : order) {
        QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(name));
        auto m = re.match(body, pos);
        ASSERT_TRUE(m.hasMatch()) << name;
        pos = m.capturedStart() + 1;
    }
}
