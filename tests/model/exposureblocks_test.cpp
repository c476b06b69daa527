// Zeroed exposure blocks: every byte zero whatever memory the allocator hands
// out (fresh mappings or blocks freed earlier and still dirty), the
// allocator's neighbouring blocks untouched, and the whole pages of a large
// block not resident before anything writes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exposureblocks.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

struct ZeroedBlockCase {
    const char* name;
    int64_t w, h, channels;
};
void PrintTo(const ZeroedBlockCase& c, std::ostream* os) { *os << c.name; }

// unsigned short blocks: bytes = w * h * channels * 2.
const ZeroedBlockCase kZeroedBlockCases[] = {
    {"Small", 33, 17, 3},
    {"JustBelowTheFreshPagesSize", 65535, 1, 2},
    {"TheFreshPagesSize", 65536, 1, 2},
    {"OddSizeNotWholePages", 1001, 333, 1},
    {"PreviewMap", 1224, 816, 1},
    {"PreviewPicture", 1224, 816, 3},
    {"AboveTheMappingThreshold", 2000, 3000, 3},
};

class FreshZeroedBlocks : public ::testing::TestWithParam<ZeroedBlockCase> {};

uint64_t Bytes(const ZeroedBlockCase& c) { return uint64_t(c.w * c.h * c.channels) * sizeof(unsigned short); }

bool AllZero(const unsigned char* p, uint64_t bytes)
{
    for (uint64_t i = 0; i < bytes; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST_P(FreshZeroedBlocks, ComeZeroedFromDirtyMemoryAndLeaveTheNeighboursAlone)
{
    const ZeroedBlockCase& c = GetParam();
    const uint64_t bytes = Bytes(c);
    // Dirty blocks of the same size, freed again, so that the allocator
    // is likely to hand their memory out once more; neighbours around.
    for (int round = 0; round < 3; ++round) {
        std::vector<unsigned char*> dirty;
        for (int i = 0; i < 4; ++i) {
            auto* d = static_cast<unsigned char*>(std::malloc(size_t(bytes)));
            ASSERT_NE(d, nullptr);
            std::memset(d, 0xA5, size_t(bytes));
            dirty.push_back(d);
        }
        auto* before = static_cast<unsigned char*>(std::malloc(4096));
        ASSERT_NE(before, nullptr);
        std::memset(before, 0x5A, 4096);
        std::free(dirty[1]);
        std::free(dirty[2]);

        unsigned short* block = exposureblocks::allocZeroedBlock<unsigned short>(c.w, c.h, c.channels);
        ASSERT_NE(block, nullptr);
        auto* after = static_cast<unsigned char*>(std::malloc(4096));
        ASSERT_NE(after, nullptr);
        std::memset(after, 0x3C, 4096);

        EXPECT_TRUE(AllZero(reinterpret_cast<unsigned char*>(block), bytes)) << "round " << round;
        for (unsigned char* d : {dirty[0], dirty[3]})
            for (uint64_t i = 0; i < bytes; i += 997)
                ASSERT_EQ(d[i], 0xA5) << "round " << round << " byte " << i;
        for (int i = 0; i < 4096; ++i) {
            ASSERT_EQ(before[i], 0x5A) << i;
            ASSERT_EQ(after[i], 0x3C) << i;
        }
        // Written and read back like any block.
        for (uint64_t i = 0; i < bytes / 2; i += 313)
            block[i] = (unsigned short)(i & 0xFFFF);
        for (uint64_t i = 0; i < bytes / 2; i += 313)
            ASSERT_EQ(block[i], (unsigned short)(i & 0xFFFF));

        exposureblocks::freeBlock(block);
        EXPECT_EQ(block, nullptr);
        std::free(before);
        std::free(after);
        std::free(dirty[0]);
        std::free(dirty[3]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreshZeroedBlocks, ::testing::ValuesIn(kZeroedBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreshZeroedBlocksRefused, InvalidSizesGiveNull)
{
    EXPECT_EQ(exposureblocks::allocZeroedBlock<unsigned short>(0, 10, 3), nullptr);
    EXPECT_EQ(exposureblocks::allocZeroedBlock<unsigned short>(-5, 10, 3), nullptr);
    EXPECT_EQ(exposureblocks::allocZeroedBlock<unsigned short>(INT64_MAX / 2, 4, 3), nullptr);
}

#if defined(__linux__)
// A large zeroed block taken from memory that was dirty and resident is not
// resident again until written: a map nobody paints costs no memory.
TEST(FreshZeroedBlocksResidency, WholePagesAreNotResidentBeforeTheFirstWrite)
{
    const long page = sysconf(_SC_PAGESIZE);
    ASSERT_GT(page, 0);
    const int64_t w = 1224, h = 816;  // a preview map, below the allocator's largest mapping threshold
    const size_t bytes = size_t(w * h) * sizeof(short);
    for (int round = 0; round < 3; ++round) {
        auto* dirty = static_cast<unsigned char*>(std::malloc(bytes));
        ASSERT_NE(dirty, nullptr);
        std::memset(dirty, 0x11, bytes);
        std::free(dirty);
        short* map = exposureblocks::allocZeroedBlock<short>(w, h, 1);
        ASSERT_NE(map, nullptr);
        const uintptr_t begin = (reinterpret_cast<uintptr_t>(map) + uintptr_t(page) - 1) & ~uintptr_t(page - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(map) + bytes) & ~uintptr_t(page - 1);
        ASSERT_GT(end, begin);
        std::vector<unsigned char> resident((end - begin) / uintptr_t(page));
        ASSERT_EQ(mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()), 0);
        size_t count = 0;
        for (unsigned char r : resident)
            count += (r & 1) ? 1 : 0;
        EXPECT_EQ(count, 0u) << "round " << round;
        exposureblocks::freeBlock(map);
    }
}
#endif

}  // namespace
