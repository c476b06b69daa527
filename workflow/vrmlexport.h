// The depth map of a series as a textured relief in a VRML 2.0 scene: a
// closed block of a top surface (heights from the depth map), a bottom
// surface and four walls, as one indexed face set with texture coordinates.
// Numbers are written locale-free, and the scene text is formatted into a
// buffer that goes to the file in large pieces.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QIODevice;

namespace VrmlExport {

inline constexpr unsigned int kCategory = 15;

struct SGrid {
    int64_t x = 0;
    int64_t y = 0;
};
// The grid for a W x H source at a density (grid points per source pixel
// for one million pixels): single precision, truncated, at least 5 x 5.
SGrid GridSize(int width, int height, float density);
inline int64_t VertexCount(const SGrid& g) { return 2 * g.x * g.y; }
inline int64_t TriangleCount(const SGrid& g)
{
    return 2 * (2 * (g.x - 1) * (g.y - 1) + 2 * (g.y - 1) + 2 * (g.x - 1));
}
// Grids beyond this many points are refused like a failed allocation; each
// side is held at kMaxGridSide so that the product cannot overflow.
inline constexpr int64_t kMaxGridPoints = int64_t(1) << 28;
inline constexpr int64_t kMaxGridSide = int64_t(1) << 31;
inline bool GridFits(const SGrid& g) { return g.x >= 2 && g.y >= 2 && g.x * g.y <= kMaxGridPoints; }

// Base forms: 0 shell, 1 shell with a flat rim, 2 flat block.
inline bool IsBaseForm(int form) { return form >= 0 && form <= 2; }

struct SScene {
    float size = 10.0f;       // longer side in scene units
    float height = 1.0f;      // scene height of depth 65535
    int baseForm = 0;
    bool fallOff = false;     // heights fade to 0 toward the border
    float thickness = 0.1f;   // bottom below top
};

struct SVertex {
    float x, y, topZ, bottomZ;
};
// Vertex (i, j) of the grid for a green value g.
SVertex Vertex(const SGrid& grid, const SScene& scene, int64_t i, int64_t j, unsigned short g);
// Texture coordinates of grid position (i, j).
void TextureCoordinate(const SGrid& grid, int64_t i, int64_t j, float* u, float* v);

// "<name>_vrml_YYYYMMDD_HHMMSS".
QString ExportName(const QString& programName, const QDateTime& when);

// Writes the scene for the grid (16-bit RGB, the height in green) into the
// device; false when a write failed. Progress 0.3, 0.6, 0.85 along the way.
bool WriteScene(QIODevice& out, const unsigned short* grid, const SGrid& size, const SScene& scene,
                const QString& programTitle, const std::function<void(float)>& progress = {});

// Appends numbers to a text buffer as C's "%.<n>f" and "%d" would in the
// "C" locale, whatever the process locale is.
void AppendFixed(std::string& out, float value, int decimals);
void AppendInt(std::string& out, int64_t value);

}  // namespace VrmlExport
