#include "texgen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <set>

#include "texturecodec.h"
#include "textureslots.h"

using namespace TextureSlots;

namespace {

int IndexOf(const std::string& name)
{
    for (int i = 0; i < kEntryCount; ++i)
        if (FileName(kEntries[size_t(i)]) == name) return i;
    return -1;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Share of pixels that are pure magenta (the transparent colour).
double MagentaShare(const std::vector<uint16_t>& px)
{
    size_t n = 0;
    for (size_t i = 0; i < px.size(); i += 3) n += px[i] > 65279 && px[i + 1] == 0 && px[i + 2] > 65279;
    return double(n) / double(px.size() / 3);
}

}  // namespace

TEST(TextureGenerator, TwoRunsGiveTheSameManifestAndTableSizes)
{
    const std::vector<std::string> names = {"2d_bubble1.dat", "an_Bokeh01.dat", "an_tone01.dat",    "2d_pbrush01.dat",
                                            "li_bokeh01.dat", "an_vignette01.dat", "2d_theme01.dat", "an_Staub01.dat",
                                            "cd0_motiv_01.dat", "an_frame01.dat", "nat_snow.dat"};
    std::vector<int> subset;
    for (const std::string& n : names) {
        subset.push_back(IndexOf(n));
        ASSERT_GE(subset.back(), 0) << n;
    }
    QTemporaryDir a, b;
    ASSERT_EQ(TexGen::Generate(a.path(), subset, 2), 0);
    // A plain file left from an earlier drawing would be read first: it goes.
    const QString stale = b.path() + "/" + QString::fromStdString(names[0]);
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_EQ(TexGen::Generate(b.path(), subset, 3), 0);
    EXPECT_FALSE(QFileInfo::exists(stale));
    const QByteArray manifest = ReadAll(a.path() + "/textures.sha256");
    EXPECT_EQ(manifest, ReadAll(b.path() + "/textures.sha256"));
    EXPECT_EQ(manifest.count('\n'), qsizetype(names.size()));
    for (int i : subset) {
        const SEntry& e = kEntries[size_t(i)];
        // Packed in place of the plain file, and unpacked the drawn bytes.
        const QString plain = a.path() + "/" + QString::fromStdString(FileName(e));
        EXPECT_FALSE(QFileInfo::exists(plain)) << FileName(e);
        const QByteArray packed = ReadAll(plain.left(plain.size() - 4) + TextureCodec::kExtension);
        const auto* p = reinterpret_cast<const unsigned char*>(packed.constData());
        ASSERT_EQ(TextureCodec::UnpackedSize(p, size_t(packed.size())), e.FileBytes()) << FileName(e);
        const std::vector<unsigned char> drawn = TexGen::FileBytes(TexGen::Render(e));
        std::vector<unsigned char> unpacked(drawn.size());
        EXPECT_EQ(TextureCodec::Unpack(p, size_t(packed.size()), unpacked.data(), int64_t(unpacked.size()), false),
                  e.FileBytes());
        EXPECT_EQ(unpacked, drawn) << FileName(e);
        EXPECT_LT(packed.size(), e.FileBytes()) << FileName(e);
        const QString packedName = QString::fromStdString(FileName(e)).chopped(4) + TextureCodec::kExtension;
        EXPECT_TRUE(manifest.contains(QByteArray("  ") + packedName.toLatin1() + "\n")) << FileName(e);
    }
}

TEST(TextureGenerator, FileBytesAreLittleEndian)
{
    const auto bytes = TexGen::FileBytes({0x1234, 0xABCD, 0x00FF});
    const std::vector<unsigned char> expected = {0x34, 0x12, 0xCD, 0xAB, 0xFF, 0x00};
    EXPECT_EQ(bytes, expected);
}

TEST(TextureGenerator, ChannelMeaningsOfTheReadingEffects)
{
    struct SCase {
        const char* name;
        double minMagenta, maxMagenta;  // transparent share
    };
    // Motifs and film frames are cut out with magenta; flags and reliefs cover everything.
    const SCase cases[] = {{"cd0_motiv_01.dat", 0.2, 0.95},
                           {"cd2_hwmotiv03.dat", 0.2, 0.98},
                           {"an_frame01.dat", 0.5, 0.95},
                           {"cd0_flag01.dat", 0.0, 0.0},
                           {"2d_cubes.dat", 0.0, 0.0}};
    for (const SCase& c : cases) {
        const int i = IndexOf(c.name);
        ASSERT_GE(i, 0) << c.name;
        const auto px = TexGen::Render(kEntries[size_t(i)]);
        const double share = MagentaShare(px);
        EXPECT_GE(share, c.minMagenta) << c.name;
        EXPECT_LE(share, c.maxMagenta) << c.name;
    }
    // Dust: mostly empty (green 65000 and above), some dust below.
    const auto dust = TexGen::Render(kEntries[size_t(IndexOf("an_Staub01.dat"))]);
    size_t empty = 0, specks = 0;
    for (size_t k = 1; k < dust.size(); k += 3) (dust[k] >= 65000 ? empty : specks)++;
    EXPECT_GT(empty, specks * 5);
    EXPECT_GT(specks, 0u);
    // An aperture: bright centre, dark corner (green read).
    const auto bokeh = TexGen::Render(kEntries[size_t(IndexOf("an_Bokeh01.dat"))]);
    EXPECT_GT(bokeh[(32 * 64 + 32) * 3 + 1], 60000);
    EXPECT_EQ(bokeh[1], 0);
    // A slope relief: red and blue around middle grey.
    const auto glass = TexGen::Render(kEntries[size_t(IndexOf("2d_structure.dat"))]);
    double red = 0;
    for (size_t k = 0; k < glass.size(); k += 3) red += glass[k];
    EXPECT_NEAR(red / double(glass.size() / 3), 32768.0, 4000.0);
    // Different files differ.
    EXPECT_NE(TexGen::Render(kEntries[size_t(IndexOf("2d_crack01.dat"))]),
              TexGen::Render(kEntries[size_t(IndexOf("2d_crack02.dat"))]));
}

// The moon driver maps the whole square of the texture onto its disc and
// cuts and shades the disc itself: the surface must reach the square's
// inscribed circle, as bright at the rim as inside (no dark ring, no
// shading baked in).
TEST(TextureGenerator, MoonSurfaceReachesTheRim)
{
    const SEntry& e = kEntries[size_t(IndexOf("nat_moon.dat"))];
    const auto px = TexGen::Render(e);
    double rim = 0, inner = 0;
    size_t rimCount = 0, innerCount = 0;
    uint16_t darkest = 65535;
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            const double d = std::hypot((x + 0.5) / e.width - 0.5, (y + 0.5) / e.height - 0.5);
            if (d >= 0.5) continue;
            const uint16_t g = px[(size_t(y) * size_t(e.width) + size_t(x)) * 3 + 1];
            darkest = std::min(darkest, g);
            if (d > 0.45) rim += g, ++rimCount;
            if (d < 0.3) inner += g, ++innerCount;
        }
    EXPECT_GT(darkest, 0.3 * 65535) << "a dark texel inside the disc";
    ASSERT_GT(rimCount, 0u);
    ASSERT_GT(innerCount, 0u);
    EXPECT_GT(rim / double(rimCount), 0.85 * inner / double(innerCount));
}

// The cube driver reads, for cube size s (1..8) and gap g (0..8), the
// 2t x 2t window (t = g + 2s + 1) at texture pixel (0, 64 (s - 1)); a red 0
// is outside the cube. Laid out as the driver lays its cells, the cubes of
// every size close up without a gap at g = 0 and leave black strips for a
// wider gap.
TEST(TextureGenerator, CubeTilesCloseUpInTheDriversLattice)
{
    const SEntry& e = kEntries[size_t(IndexOf("2d_cubes.dat"))];
    const auto px = TexGen::Render(e);
    auto red = [&](int x, int y) { return px[(size_t(y) * size_t(e.width) + size_t(x)) * 3]; };
    for (int s = 1; s <= 8; ++s) {
        const int t0 = 2 * s + 1;
        // The cube of size s lies in the top-left 2t0 x 2t0 of its band.
        for (int y = 64 * (s - 1); y < 64 * s; ++y)
            for (int x = 0; x < e.width; ++x)
                if (x >= 2 * t0 || y - 64 * (s - 1) >= 2 * t0) ASSERT_EQ(red(x, y), 0) << s << " " << x << " " << y;
        std::set<uint16_t> faces;
        for (int gap : {0, 3}) {
            const int t = gap + 2 * s + 1;
            ASSERT_LE(64 * (s - 1) + 2 * t, e.height);
            ASSERT_LE(2 * t, e.width);
            const int W = 120, H = 120;
            std::vector<char> covered(size_t(W * H), 0);
            for (int k = 0; -3 * t + k * (2 * t - s) < H + t; ++k) {
                const int yc = -3 * t + k * (2 * t - s);
                for (int xc = (k % 2) * t - 3 * t; xc < W + (k % 2) * t + t; xc += 2 * t)
                    for (int y = std::max(0, yc); y < std::min(H, yc + 2 * t); ++y)
                        for (int x = std::max(0, xc); x < std::min(W, xc + 2 * t); ++x) {
                            const uint16_t r = red(x - xc, 64 * (s - 1) + y - yc);
                            if (r != 0) covered[size_t(y * W + x)] = 1, faces.insert(r);
                        }
            }
            size_t holes = 0;
            for (int y = 20; y < H - 20; ++y)
                for (int x = 20; x < W - 20; ++x) holes += covered[size_t(y * W + x)] == 0;
            if (gap == 0)
                EXPECT_EQ(holes, 0u) << "size " << s;
            else
                EXPECT_GT(holes, 0u) << "size " << s;
        }
        // Shading factors: a bright top, a plain and a darker side, all below
        // the clamp (1.5 x the largest value stays a factor of at most 1.5).
        uint16_t lo = 65535, hi = 0;
        for (uint16_t f : faces) lo = std::min(lo, f), hi = std::max(hi, f);
        EXPECT_GT(hi, 50000) << s;
        EXPECT_LT(lo, 32000) << s;
    }
}
