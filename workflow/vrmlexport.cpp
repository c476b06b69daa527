/*
 * Builds the text of a VRML scene that shows a depth map as a solid block. GridSize chooses the
 * grid, Vertex and TextureCoordinate compute single points from it, and WriteScene streams them
 * through a buffer to the device. Points are written as the whole top surface followed by the
 * whole bottom surface, and Faces computes its indices from exactly that order. The same face
 * routine runs for the coordinates and for the texture, so both index lists stay in step.
 */
#include "vrmlexport.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace VrmlExport {

namespace {

constexpr size_t kFlushBytes = size_t(1) << 20;

// Collects text and hands it to the device in blocks of about 1 MiB. The device is held by
// reference and must outlive the object. There is no flush on destruction, so the last piece needs
// an explicit Flush.
class CBufferedText {
public:
    explicit CBufferedText(QIODevice& out) : m_out(out) { m_text.reserve(kFlushBytes + 4096); }
    std::string& Text() { return m_text; }
    void Put(const char* s) { m_text += s; }
    void Fixed(float v, int decimals) { AppendFixed(m_text, v, decimals); }
    void Int(int64_t v) { AppendInt(m_text, v); }
    void MaybeFlush()
    {
        if (m_text.size() >= kFlushBytes) Flush();
    }
    // A short write counts as a failure, and the failure sticks: later calls write nothing but
    // still empty the buffer. Callers can therefore go on formatting without checks, memory stays
    // bounded, and the last Flush tells whether everything arrived.
    bool Flush()
    {
        if (!m_text.empty() && m_ok)
            m_ok = m_out.write(m_text.data(), static_cast<qint64>(m_text.size())) == static_cast<qint64>(m_text.size());
        m_text.clear();
        return m_ok;
    }
    bool Ok() const { return m_ok; }

private:
    QIODevice& m_out;
    std::string m_text;
    bool m_ok = true;
};

// "%d %d %d -1 %d %d %d -1 " or, for the texture indices,
// "%d %d %d -1, %d %d %d -1, ".
void Quad(CBufferedText& t, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e, int64_t f, bool commas)
{
    const char* end = commas ? " -1, " : " -1 ";
    t.Int(a), t.Put(" "), t.Int(b), t.Put(" "), t.Int(c), t.Put(end);
    t.Int(d), t.Put(" "), t.Int(e), t.Put(" "), t.Int(f), t.Put(end);
    t.MaybeFlush();
}

// Every face of the block in its order; a line feed after each row of quads
// of the two surfaces unless the indices are the texture's.
void Faces(CBufferedText& t, const SGrid& g, bool commas)
{
    // Top point (i, j) has index j * X + i, and the bottom point below it lies XY higher. On a 5 x
    // 5 grid the quad at i = 1, j = 2 gives the triangles 11 12 16 and 12 17 16, and 25 more on
    // each index for the bottom.
    const int64_t X = g.x, Y = g.y, XY = X * Y;
    for (int64_t shift : {int64_t(0), XY}) {
        for (int64_t j = 0; j + 1 < Y; ++j) {
            for (int64_t i = 0; i + 1 < X; ++i) {
                const int64_t a = j * X + i + shift, b = a + X;
                Quad(t, a, a + 1, b, a + 1, b + 1, b, commas);
            }
            if (!commas) t.Put("\n");
        }
    }
    // The walls along the first and the last column join top edge to bottom edge. On a 5 x 5 grid
    // the first quad is 0 5 25 and 5 30 25.
    for (int64_t right : {int64_t(0), X - 1})
        for (int64_t j = 0; j + 1 < Y; ++j)
            Quad(t, j * X + right, (j + 1) * X + right, XY + j * X + right, (j + 1) * X + right,
                 XY + (j + 1) * X + right, XY + j * X + right, commas);
    // The same for the last and then the first row. With these walls the face count agrees with
    // TriangleCount: 96 triangles for 5 x 5.
    for (int64_t row : {Y - 1, int64_t(0)})
        for (int64_t i = 0; i + 1 < X; ++i)
            Quad(t, row * X + i, row * X + i + 1, XY + row * X + i, row * X + i + 1, XY + row * X + i + 1,
                 XY + row * X + i, commas);
}

}  // namespace

// The largest float has 39 digits before the point, so 64 bytes hold it with the 4 or 6 decimals
// used here. If the number does not fit, "0" keeps the list of coordinates complete.
void AppendFixed(std::string& out, float value, int decimals)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed,
                                 decimals);
    if (r.ec == std::errc())
        out.append(buffer, r.ptr);
    else
        out += "0";
}

void AppendInt(std::string& out, int64_t value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, r.ptr);
}

// Dividing by the square root of the megapixels makes the number of grid points depend on the
// density and hardly on the image size. For 4000 x 3000 at density 0.1 the scale is 0.1 / 3.464,
// which gives 115 x 86 points, close to the 10000 of a one-megapixel image.
SGrid GridSize(int width, int height, float density)
{
    float d = density;
    if (width > 0 && height > 0)
        d = d / std::sqrt(static_cast<float>(width) * static_cast<float>(height) / 1000000.0f);
    SGrid g;
    const float fx = static_cast<float>(width) * d, fy = static_cast<float>(height) * d;
    // Non-finite or huge products are held where the refusal catches them.
    const float side = static_cast<float>(kMaxGridSide);
    // The limit is applied before the cast, because converting a float beyond the int64_t range is
    // undefined. NaN becomes the maximum side, so GridFits refuses the grid.
    auto held = [side](float f) {
        if (std::isnan(f)) return kMaxGridSide;
        return f <= 0.0f ? int64_t(0) : static_cast<int64_t>(std::min(f, side));
    };
    g.x = held(fx);
    g.y = held(fy);
    if (g.x <= 4) g.x = 5;
    if (g.y <= 4) g.y = 5;
    return g;
}

SVertex Vertex(const SGrid& g, const SScene& s, int64_t i, int64_t j, unsigned short green)
{
    const float Xf = static_cast<float>(g.x), Yf = static_cast<float>(g.y);
    const float M = std::max(Xf, Yf);
    const float fi = static_cast<float>(i), fj = static_cast<float>(j);
    SVertex v;
    // Dividing by the longer side keeps the proportions. With 100 x 50 points and size 10, x runs
    // from -5 to 4.9 and y starts at 2.5 for j = 0 and falls with j, as image rows run downwards.
    v.x = Xf * ((fi / Xf - 0.5f) * s.size) / M;
    v.y = Yf * (((1.0f - fj / Yf) - 0.5f) * s.size) / M;
    float w = 1.0f;
    if (s.fallOff) {
        const float cx = 0.5f * static_cast<float>(g.x - 1), cy = 0.5f * static_cast<float>(g.y - 1);
        // The 12th power keeps the middle almost untouched and drops steeply at the border:
        // halfway out the weight is still 0.9998, at 0.9 of the way about 0.72, and on the edge 0.
        w = 1.0f - std::pow(std::max(std::fabs(cx - fi) / cx, std::fabs(cy - fj) / cy), 12.0f);
    }
    v.topZ = static_cast<float>(green) * (1.0f / 65535.0f) * s.height * w;
    const float t = s.thickness;
    bool rim = false;
    // The rim covers at least the two outermost points on every side, and beyond that all points
    // no further from an edge than the thickness. At size 10 with 250 points on the longer side a
    // step is 0.04, so a thickness of 0.1 reaches i = 0 to 2.
    if (s.baseForm == 1)
        rim = i <= 1 || i >= g.x - 2 || j <= 1 || j >= g.y - 2 || t >= s.size * fi / M ||
              t >= (Xf - fi) * s.size / M || t >= s.size * fj / M || t >= (Yf - fj) * s.size / M;
    v.bottomZ = (s.baseForm == 2 || rim) ? -t : v.topZ - t;
    return v;
}

// Both coordinates run from 0 to one grid step below 1: with 5 columns, i = 4 gives 0.8. v is
// turned round because texture rows count from the bottom. A side of 1 would divide by zero.
void TextureCoordinate(const SGrid& g, int64_t i, int64_t j, float* u, float* v)
{
    const float Xf = static_cast<float>(g.x), Yf = static_cast<float>(g.y);
    *u = (static_cast<float>(i) / static_cast<float>(g.x - 1)) * (1.0f - 1.0f / Xf);
    *v = (1.0f - static_cast<float>(j) / static_cast<float>(g.y - 1)) * (1.0f - 1.0f / Yf);
}

QString ExportName(const QString& programName, const QDateTime& when)
{
    const QDate d = when.date();
    return programName + "_vrml_" + QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day()) + "_" +
           when.time().toString(Qt::TextDate).remove(':');
}

bool WriteScene(QIODevice& out, const unsigned short* grid, const SGrid& g, const SScene& s,
                const QString& programTitle, const std::function<void(float)>& progress)
{
    // Two points per side are the least that form a quad and keep the divisions by side - 1
    // defined.
    if (!grid || g.x < 2 || g.y < 2) return false;
    CBufferedText t(out);
    t.Put("#VRML V2.0 utf8\n#created with ");
    t.Text() += programTitle.toUtf8().constData();
    t.Put("\n\n");
    t.Put("DEF Entry1 Viewpoint { position 0.0   0.0 20 orientation 0.0 0.0 1.0 0.0 description \"Top view\" }\n");
    t.Put("DEF Entry2 Viewpoint { position 0.0 -10.0 15 orientation 1.0 0.0 0.0 0.7 description \"Front view\" }\n\n");
    t.Put("NavigationInfo {\n    type [ \"EXAMINE\", \"ANY\" ]\n    headlight FALSE\n}\n\n");
    t.Put("Background { skyColor 0.18 0.18 0.18 }\n");
    t.Put("PointLight { ambientIntensity 0.1  color 1.0 1.0 1.0 location -10.0 -15.0 20.0 }\n");
    t.Put("PointLight { ambientIntensity 0.1  color 1.0 1.0 1.0 location   5.0   5.0 20.0 }\n");
    t.Put("Shape {\n    appearance Appearance {\n");
    t.Put("    material Material { ambientIntensity 0.1 shininess 0.9 specularColor 0.6 0.6 0.6 }\n");
    t.Put("    texture ImageTexture { url \"texture.jpg\" }\n    }\n");
    t.Put("    geometry IndexedFaceSet {\n    coord Coordinate {\n        point [\n");
    // Runs over the grid twice and computes each vertex anew, so no vertex array is needed however
    // large the grid is. Top must come before bottom, or the offset in Faces would point at the
    // wrong surface.
    for (int surface = 0; surface < 2; ++surface) {
        for (int64_t j = 0; j < g.y; ++j) {
            for (int64_t i = 0; i < g.x; ++i) {
                const SVertex v = Vertex(g, s, i, j, grid[(j * g.x + i) * 3 + 1]);
                t.Fixed(v.x, 4), t.Put(" "), t.Fixed(v.y, 4), t.Put(" ");
                t.Fixed(surface == 0 ? v.topZ : v.bottomZ, 4), t.Put(",");
            }
            t.Put("\n");
            t.MaybeFlush();
        }
    }
    t.Put("    ]\n}\n");
    if (progress) progress(0.3f);
    t.Put("coordIndex [\n");
    Faces(t, g, false);
    t.Put("]\n");
    if (progress) progress(0.6f);
    t.Put("texCoord TextureCoordinate {\npoint [\n");
    // Top and bottom get the same coordinates, but both are written out so that a texture index
    // equals the point index.
    for (int surface = 0; surface < 2; ++surface) {
        for (int64_t j = 0; j < g.y; ++j) {
            for (int64_t i = 0; i < g.x; ++i) {
                float u = 0.0f, v = 0.0f;
                TextureCoordinate(g, i, j, &u, &v);
                t.Fixed(u, 6), t.Put(" "), t.Fixed(v, 6), t.Put(",");
            }
            t.Put("\n");
            t.MaybeFlush();
        }
    }
    t.Put(" ]\n}\n");
    if (progress) progress(0.85f);
    t.Put("texCoordIndex [ ");
    Faces(t, g, true);
    t.Put(" ]\n");
    // Viewers must draw both sides of a face, since the bottom uses the same winding as the top.
    t.Put(" solid FALSE\n }\n}\n");
    return t.Flush();
}

}  // namespace VrmlExport
