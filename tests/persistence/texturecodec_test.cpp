#include "texturecodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AddonFixture.h"

namespace {

std::vector<unsigned char> Bytes(const QByteArray& a)
{
    return std::vector<unsigned char>(a.begin(), a.end());
}

// A smooth 16-bit picture with a flat border: what most textures look like.
std::vector<unsigned char> Smooth(int w, int h)
{
    std::vector<unsigned char> out(size_t(w) * size_t(h) * 6);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const bool border = x < 8 || y < 8;
                const uint16_t v = border ? 0xFF00 : uint16_t(x * 97 + y * 53 + c * 1000);
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c);
                out[2 * i] = static_cast<unsigned char>(v & 0xFF);
                out[2 * i + 1] = static_cast<unsigned char>(v >> 8);
            }
    return out;
}

}  // namespace

// Round trips in both forms, for sizes within one block, across blocks, odd
// byte counts and empty files, with the whole file and with only its start
// asked for.
TEST(TextureCodec, UnpacksWhatWasPackedInBothForms)
{
    const std::vector<std::vector<unsigned char>> files = {
        Bytes(AddonFixture::TextureBytes(6 * 1000, 1)), Bytes(AddonFixture::TextureBytes(6 * 70000 + 1, 2)),
        Smooth(300, 200), Smooth(512, 512), {}, {7}};
    for (const auto& raw : files) {
        const std::vector<unsigned char> packed = TextureCodec::Pack(raw.data(), raw.size());
        ASSERT_FALSE(packed.empty());
        EXPECT_EQ(TextureCodec::UnpackedSize(packed.data(), packed.size()), int64_t(raw.size()));
        for (const int64_t want : {int64_t(raw.size()), int64_t(raw.size()) / 3, int64_t(raw.size()) + 10}) {
            std::vector<unsigned char> out(size_t(std::max<int64_t>(want, 1)), 0xAB);
            const int64_t got = TextureCodec::Unpack(packed.data(), packed.size(), out.data(), want, false);
            EXPECT_EQ(got, std::min<int64_t>(want, int64_t(raw.size()))) << raw.size() << " / " << want;
            EXPECT_EQ(std::memcmp(out.data(), raw.data(), size_t(got)), 0) << raw.size() << " / " << want;
            // The upper bytes of as many values.
            const int64_t values = want / 2;
            std::vector<unsigned char> small(size_t(std::max<int64_t>(values, 1)));
            const int64_t n = TextureCodec::Unpack(packed.data(), packed.size(), small.data(), values, true);
            EXPECT_EQ(n, std::min<int64_t>(values, int64_t(raw.size()) / 2));
            int wrong = 0;
            for (int64_t i = 0; i < n; ++i) wrong += small[size_t(i)] != raw[size_t(2 * i + 1)];
            EXPECT_EQ(wrong, 0) << raw.size();
        }
    }
    // Smooth pictures shrink to a small part of their size.
    const std::vector<unsigned char> smooth = Smooth(512, 512);
    EXPECT_LT(TextureCodec::Pack(smooth.data(), smooth.size()).size(), smooth.size() / 20);
}

// A cut-off or damaged file gives the whole blocks before the damage and no
// more; a file that is no packed texture gives -1.
TEST(TextureCodec, DamagedFilesAreBounded)
{
    const std::vector<unsigned char> raw = Bytes(AddonFixture::TextureBytes(6 * 100000, 3));
    std::vector<unsigned char> packed = TextureCodec::Pack(raw.data(), raw.size());
    std::vector<unsigned char> out(raw.size());

    std::vector<unsigned char> cut(packed.begin(), packed.begin() + std::ptrdiff_t(packed.size() / 2));
    const int64_t got = TextureCodec::Unpack(cut.data(), cut.size(), out.data(), int64_t(out.size()), false);
    EXPECT_GE(got, 0);
    EXPECT_LT(got, int64_t(raw.size()));
    EXPECT_EQ(std::memcmp(out.data(), raw.data(), size_t(got)), 0);

    std::vector<unsigned char> broken = packed;
    for (size_t i = 20; i < broken.size(); i += 7) broken[i] ^= 0x5A;
    const int64_t some = TextureCodec::Unpack(broken.data(), broken.size(), out.data(), int64_t(out.size()), false);
    EXPECT_LE(some, int64_t(raw.size()));

    // The 8-bit form reads the high bytes only, which come first: a file cut
    // inside its low bytes still gives all of it.
    std::vector<unsigned char> noLow(packed.begin(), packed.end() - 16);
    std::vector<unsigned char> small(raw.size() / 2);
    EXPECT_EQ(TextureCodec::Unpack(noLow.data(), noLow.size(), small.data(), int64_t(small.size()), true),
              int64_t(small.size()));
    int wrong = 0;
    for (size_t i = 0; i < small.size(); ++i) wrong += small[i] != raw[2 * i + 1];
    EXPECT_EQ(wrong, 0);

    const std::vector<unsigned char> plain(raw.begin(), raw.begin() + 64);
    EXPECT_EQ(TextureCodec::Unpack(plain.data(), plain.size(), out.data(), 64, false), -1);
    EXPECT_EQ(TextureCodec::UnpackedSize(plain.data(), 3), -1);
}

// A header that announces far more than the file holds, or than is asked
// for, costs no more memory than what is asked for: the unpacker reads what
// the frames give, up to the size asked for.
TEST(TextureCodec, AnnouncedSizesDoNotSteerMemory)
{
    const std::vector<unsigned char> raw = Smooth(64, 48);
    const std::vector<unsigned char> packed = TextureCodec::Pack(raw.data(), raw.size());
    for (const uint64_t announced : {uint64_t(1) << 50, uint64_t(raw.size()) * 2, uint64_t(INT64_MAX)}) {
        std::vector<unsigned char> forged = packed;
        for (int b = 0; b < 8; ++b) forged[size_t(4 + b)] = static_cast<unsigned char>(announced >> (8 * b));
        TextureCodec::CUnpacker unpacker;
        for (const bool upper : {false, true}) {
            const int64_t want = upper ? int64_t(raw.size()) / 2 : int64_t(raw.size());
            std::vector<unsigned char> out(static_cast<size_t>(want));
            const int64_t got = unpacker.Unpack(forged.data(), forged.size(), out.data(), want, upper);
            EXPECT_GE(got, 0) << announced;
            EXPECT_LE(got, want) << announced;
        }
    }
}

// What the loader reads of a packed file: no more than a packed file of the
// texture can hold, and for the 8-bit form only the header and first frame.
TEST(TextureCodec, ReadLimits)
{
    for (const std::vector<unsigned char>& raw :
         {Smooth(300, 200), Bytes(AddonFixture::TextureBytes(6 * 5000, 4)), std::vector<unsigned char>{7}}) {
        const std::vector<unsigned char> packed = TextureCodec::Pack(raw.data(), raw.size());
        EXPECT_LE(packed.size(), TextureCodec::MaxPackedSize(int64_t(raw.size())));
        const size_t upperBytes = TextureCodec::UpperFormBytes(packed.data());
        ASSERT_LE(upperBytes, packed.size());
        // The 8-bit form unpacks whole from just those bytes.
        std::vector<unsigned char> small(raw.size() / 2 + 1);
        EXPECT_EQ(TextureCodec::Unpack(packed.data(), upperBytes, small.data(), int64_t(raw.size() / 2), true),
                  int64_t(raw.size() / 2));
        for (size_t i = 0; i < raw.size() / 2; ++i) ASSERT_EQ(small[i], raw[2 * i + 1]) << i;
    }
    const std::vector<unsigned char> plain(TextureCodec::kHeaderBytes, 0x41);
    EXPECT_EQ(TextureCodec::UpperFormBytes(plain.data()), SIZE_MAX);
}
