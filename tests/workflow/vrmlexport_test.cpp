// The relief scene: grid sizes, vertices and texture coordinates, base
// forms, and the scene text parsed back (counts, index ranges) also under a
// German locale.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <vector>

#include "vrmlexport.h"

namespace {

using VrmlExport::SGrid;
using VrmlExport::SScene;

// Input size and density, then the expected grid sides and counts. The vertices lie in two layers,
// top and bottom, so 115 * 86 * 2 = 19780.
struct SGridCase {
    int w, h;
    float density;
    int64_t x, y, vertices, triangles;
};

class GridSizeTest : public ::testing::TestWithParam<SGridCase> {};

// The triangles follow from the grid: 115 by 86 points have 114 * 85 cells with two triangles in
// each layer, 38760 in all, and the four side walls add 796, which gives 39556. The 5 by 5 minimum
// has 64 + 32 = 96.
TEST_P(GridSizeTest, KeepsTheAspectAndAtLeastFive)
{
    const SGridCase& c = GetParam();
    const SGrid g = VrmlExport::GridSize(c.w, c.h, c.density);
    EXPECT_EQ(g.x, c.x);
    EXPECT_EQ(g.y, c.y);
    EXPECT_EQ(VrmlExport::VertexCount(g), c.vertices);
    EXPECT_EQ(VrmlExport::TriangleCount(g), c.triangles);
}

// The density sets the number of points and not a share of the pixels: 0.5 gives about 500 * 500
// points, spread as 707 by 353, even for a picture of 100 by 50.
INSTANTIATE_TEST_SUITE_P(Cases, GridSizeTest,
                         ::testing::Values(SGridCase{4000, 3000, 0.1f, 115, 86, 19780, 39556},
                                           SGridCase{4000, 3000, 0.0001f, 5, 5, 50, 96},
                                           SGridCase{1000, 1000, 1.0f, 1000, 1000, 2000000, 3999996},
                                           SGridCase{100, 50, 0.5f, 707, 353, 499142, 998280}));

// Extreme densities must not overflow the grid sides: a huge one stops at the largest side and is
// then refused by GridFits, NaN is refused as well, and minus infinity falls back to the minimum
// of five.
TEST(VrmlGrid, HugeDensityStaysCountable)
{
    const SGrid g = VrmlExport::GridSize(60000, 40000, 1e30f);
    EXPECT_EQ(g.x, VrmlExport::kMaxGridSide);
    EXPECT_FALSE(VrmlExport::GridFits(g));
    EXPECT_TRUE(VrmlExport::GridFits(VrmlExport::GridSize(4000, 3000, 1.0f)));
    EXPECT_FALSE(VrmlExport::GridFits(VrmlExport::GridSize(4000, 3000, std::nanf(""))));
    const SGrid negative = VrmlExport::GridSize(4000, 3000, -INFINITY);
    EXPECT_EQ(negative.x, 5);
    EXPECT_EQ(negative.y, 5);
    EXPECT_FALSE(VrmlExport::IsBaseForm(-1));
    EXPECT_FALSE(VrmlExport::IsBaseForm(3));
    for (int f : {0, 1, 2}) EXPECT_TRUE(VrmlExport::IsBaseForm(f));
}

TEST(VrmlGeometry, FallOffBaseFormsAndTextureCoordinates)
{
    const SGrid g{5, 5};
    SScene s;
    s.size = 10.0f;
    s.height = 2.0f;
    // With the fall-off on, the border vertices stay at 0 even for a full sample of 65535, while
    // the centre reaches the whole height of 2.
    s.fallOff = true;
    s.thickness = 0.5f;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const auto v = VrmlExport::Vertex(g, s, i, j, 65535);
            if (i == 0 || j == 0 || i == 4 || j == 4) EXPECT_FLOAT_EQ(v.topZ, 0.0f) << i << "," << j;
        }
    EXPECT_FLOAT_EQ(VrmlExport::Vertex(g, s, 2, 2, 65535).topZ, 2.0f);
    // Corners of the relief: x from -s/2, y from +s/2 at the top row.
    EXPECT_FLOAT_EQ(VrmlExport::Vertex(g, s, 0, 0, 0).x, -5.0f);
    EXPECT_FLOAT_EQ(VrmlExport::Vertex(g, s, 0, 0, 0).y, 5.0f);

    s.fallOff = false;
    // Form 0 keeps the thickness below the relief, 2 - 0.5 = 1.5, and form 2 is flat at -0.5. Form
    // 1 mixes both: in the 9 by 9 grid point (2, 2) follows the relief at 1.9, while (1, 2) nearer
    // the edge is flat at -0.1.
    const struct {
        int form;
        float thickness;
        int i, j;
        float bottom;
    } cases[] = {{0, 0.5f, 2, 2, 2.0f - 0.5f}, {2, 0.5f, 2, 2, -0.5f}, {1, 0.5f, 2, 2, 2.0f - 0.5f},
                 {1, 0.1f, 2, 2, 2.0f - 0.1f}, {1, 0.1f, 1, 2, -0.1f}, {1, 6.0f, 2, 2, -6.0f}};
    const SGrid big{9, 9};
    for (const auto& c : cases) {
        s.baseForm = c.form;
        s.thickness = c.thickness;
        EXPECT_FLOAT_EQ(VrmlExport::Vertex(c.form == 0 || c.thickness > 1.0f ? g : big, s, c.i, c.j, 65535).bottomZ,
                        c.bottom)
            << c.form << " " << c.thickness;
    }
    // Base form 1 with a thickness above half the width: every bottom vertex flat.
    s.baseForm = 1;
    // Half the width is 5, so a thickness of 6 leaves no inner part that could follow the relief.
    s.thickness = 6.0f;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) EXPECT_FLOAT_EQ(VrmlExport::Vertex(big, s, i, j, 40000).bottomZ, -6.0f);

    float u = 0, v = 0;
    // The first index drives u and the second one v, which runs from the bottom up. Both are
    // divided by the number of points and not by the number of cells, so the last of five columns
    // has u = 0.8 and not 1.
    VrmlExport::TextureCoordinate(g, 4, 0, &u, &v);
    EXPECT_FLOAT_EQ(u, 1.0f - 1.0f / 5.0f);
    EXPECT_FLOAT_EQ(v, 1.0f - 1.0f / 5.0f);
    VrmlExport::TextureCoordinate(g, 0, 4, &u, &v);
    EXPECT_FLOAT_EQ(u, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

// The reference comes from snprintf, so this test counts on a decimal point in the current C
// locale. The values cover negative zero, which keeps its sign, and 1e-7, which rounds to zeros.
TEST(VrmlNumbers, MatchTheCLocalesFormatting)
{
    const float values[] = {0.0f, -0.0f, 1.5f, -2.25f, 0.00005f, 123456.789f, -5.0f, 1e-7f, 0.33333334f, 2.5e6f};
    for (float v : values)
        for (int decimals : {4, 6}) {
            std::string out;
            VrmlExport::AppendFixed(out, v, decimals);
            char reference[64];
            std::snprintf(reference, sizeof(reference), "%.*f", decimals, double(v));
            EXPECT_EQ(out, reference) << v;
        }
    std::string out;
    // The numbers are appended without a separator, so -1 and 3000000000 run together. The second
    // one also lies beyond 32 bits.
    VrmlExport::AppendInt(out, -1);
    VrmlExport::AppendInt(out, 3000000000LL);
    EXPECT_EQ(out, "-13000000000");
}

// The scene's sections parsed back.
struct SParsed {
    // The highest index starts at -1, so a scene without indices cannot be taken for one that uses
    // vertex 0.
    int64_t vertices = 0, faces = 0, texCoords = 0, texFaces = 0, maxIndex = -1;
    int vertexLines = 0;
    bool numbersPlain = true;
};

// Cuts the sections out by fixed marker texts. The added 16, 13 and 37 are the lengths of those
// markers, so a change of a marker needs its number changed too.
SParsed Parse(const QString& text)
{
    SParsed p;
    const int pointStart = text.indexOf("        point [\n") + 16;
    const int pointEnd = text.indexOf("    ]\n}\n", pointStart);
    static const QRegularExpression triple("^(-?\\d+\\.\\d{4} -?\\d+\\.\\d{4} -?\\d+\\.\\d{4},)+$");
    for (const QString& line : text.mid(pointStart, pointEnd - pointStart).split('\n', Qt::SkipEmptyParts)) {
        ++p.vertexLines;
        // A comma closes each vertex, so commas count vertices. A decimal comma would raise this
        // count and also break the pattern below.
        p.vertices += line.count(',');
        if (!triple.match(line).hasMatch()) p.numbersPlain = false;
    }
    // The search heeds case, so the texCoordIndex section with its capital C is not found here.
    const int coordStart = text.indexOf("coordIndex [\n") + 13;
    const QString coords = text.mid(coordStart, text.indexOf("]\n", coordStart) - coordStart);
    // Each face ends with -1, and real indices have no sign, so counting this text counts faces.
    p.faces = coords.count("-1");
    for (const QString& n : coords.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts))
        p.maxIndex = std::max<int64_t>(p.maxIndex, n.toLongLong());
    const int texStart = text.indexOf("texCoord TextureCoordinate {\npoint [\n") + 37;
    p.texCoords = text.mid(texStart, text.indexOf(" ]\n}\n", texStart) - texStart).count(',');
    const int texIndexStart = text.indexOf("texCoordIndex [ ");
    p.texFaces = text.mid(texIndexStart).count("-1,");
    return p;
}

class VrmlLocaleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(VrmlLocaleTest, SceneCountsAndDecimalPoints)
{
    const char* name = GetParam();
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (*name && !std::setlocale(LC_ALL, name)) GTEST_SKIP() << "locale " << name << " missing";
    const QLocale savedQt;
    if (*name) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const SGrid g = VrmlExport::GridSize(4000, 3000, 0.1f);
    // Three samples per grid point, 115 * 86 * 3 = 29670 values.
    std::vector<unsigned short> grid(size_t(g.x * g.y * 3));
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<unsigned short>(i * 37 % 65536);
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    std::vector<float> progress;
    SScene s;
    s.size = 10.0f;
    s.height = 1.5f;
    s.baseForm = 1;
    s.fallOff = true;
    s.thickness = 0.3f;
    ASSERT_TRUE(VrmlExport::WriteScene(buffer, grid.data(), g, s, "HDR Quorbel Pro - V4.41.02511",
                                       [&](float f) { progress.push_back(f); }));
    // Both locales are put back before the text is parsed, so a failed check below cannot leave
    // German settings to later tests.
    std::setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(savedQt);

    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(text.startsWith("#VRML V2.0 utf8\n#created with HDR Quorbel Pro - V4.41.02511\n\n"));
    EXPECT_TRUE(text.contains("DEF Entry1 Viewpoint { position 0.0   0.0 20 orientation 0.0 0.0 1.0 0.0 description "
                              "\"Top view\" }\n"));
    EXPECT_TRUE(text.endsWith(" ]\n solid FALSE\n }\n}\n"));
    const SParsed p = Parse(text);
    EXPECT_EQ(g.x, 115);
    EXPECT_EQ(g.y, 86);
    // One line per grid row, first for the top layer and then for the bottom one.
    EXPECT_EQ(p.vertexLines, 2 * 86);
    EXPECT_EQ(p.vertices, 19780);
    EXPECT_EQ(p.faces, 39556);
    EXPECT_EQ(p.texCoords, 19780);
    EXPECT_EQ(p.texFaces, 39556);
    EXPECT_EQ(p.maxIndex, 19779);
    EXPECT_TRUE(p.numbersPlain);
    EXPECT_EQ(progress, std::vector<float>({0.3f, 0.6f, 0.85f}));
}

// The empty name leaves the locales alone and gives the plain run to compare with.
INSTANTIATE_TEST_SUITE_P(Locales, VrmlLocaleTest, ::testing::Values("", "de_DE.UTF-8"));

TEST(VrmlScene, SmallGridFacesInOrder)
{
    // The grid is built by hand, as GridSize gives at least five points a side. Vertices 0 to 3
    // are the top layer and 4 to 7 the bottom one, which keeps the whole face list of 12 triangles
    // readable.
    const SGrid g{2, 2};
    std::vector<unsigned short> grid(12, 0);
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(VrmlExport::WriteScene(buffer, grid.data(), g, SScene{}, "t"));
    const QString text = QString::fromUtf8(buffer.data());
    // Top, bottom, left wall, right wall, last row, first row.
    EXPECT_TRUE(text.contains("coordIndex [\n0 1 2 -1 1 3 2 -1 \n4 5 6 -1 5 7 6 -1 \n0 2 4 -1 2 6 4 -1 1 3 5 -1 3 7 5 -1 "
                              "2 3 6 -1 3 7 6 -1 0 1 4 -1 1 5 4 -1 ]\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("texCoordIndex [ 0 1 2 -1, 1 3 2 -1, 4 5 6 -1, 5 7 6 -1, "));
    // Texture coordinates have six decimals, while the vertices matched in Parse have four.
    EXPECT_TRUE(text.contains("point [\n0.000000 0.500000,0.500000 0.500000,\n0.000000 0.000000,0.500000 0.000000,\n"));
}

}  // namespace
