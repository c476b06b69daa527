#include "texgen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    ASSERT_EQ(TexGen::Generate(b.path(), subset, 3), 0);
    const QByteArray manifest = ReadAll(a.path() + "/textures.sha256");
    EXPECT_EQ(manifest, ReadAll(b.path() + "/textures.sha256"));
    EXPECT_EQ(manifest.count('\n'), qsizetype(names.size()));
    for (int i : subset) {
        const SEntry& e = kEntries[size_t(i)];
        const QString path = a.path() + "/" + QString::fromStdString(FileName(e));
        EXPECT_EQ(QFileInfo(path).size(), e.FileBytes()) << FileName(e);
        EXPECT_TRUE(manifest.contains(QByteArray("  ") + QByteArray::fromStdString(FileName(e)) + "\n"));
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
