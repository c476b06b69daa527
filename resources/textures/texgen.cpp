/*
 * Computes texture pictures from formulas and writes them as packed files, and writes the add-on
 * package that lists the operators using such textures. Generate lets several threads take entries
 * from one list; for each, Render draws 16-bit RGB pixels through Draw, FileBytes turns them into
 * bytes, and the packed result is saved and its checksum noted for a manifest. The random choices
 * come from a seed made of the file name, so neither thread order nor time changes a picture.
 * WriteBaseAddon works separately from the operator table and the compiled-in catalogue, and
 * writes no textures itself.
 */
#include "texgen.h"

#include "addons.h"
#include "texturecodec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace TexGen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Scrambles the bits so that neighbouring inputs give unrelated outputs. Each step can be undone
// (xor with a shifted copy, multiplication by an odd number), so two different inputs never meet
// in one output; 0 stays 0.
uint32_t Mix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// The product is formed before the xor. Row and seed are added before mixing, so row 1 with seed s
// gives the same value as row 0 with seed s + 1. The casts make negative numbers and overflow wrap
// in a defined way.
uint32_t Hash3(int x, int y, uint32_t seed) { return Mix(uint32_t(x) * 0x9E3779B1U ^ Mix(uint32_t(y) + seed)); }

// Keeps the low 24 bits, as many as a float holds exactly, so both 0 and 1 can be reached.
float Unit(uint32_t h) { return float(h & 0xFFFFFF) / float(0xFFFFFF); }

// Eases 0..1 with a slope of 0 at both ends, so the noise shows no creases along its lattice
// lines; 0.25 becomes 0.15625.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Clamping first lets the drawings overshoot 0..1 without wrapping round in 16 bits. 0.5 becomes
// 32767.5 and is rounded to 32768.
uint16_t To16(float v) { return uint16_t(std::lround(Clamp01(v) * 65535.0f)); }

// Value noise on a lattice of `cells` x `cells` that wraps at u, v = cells,
// so a texture built from it tiles without a seam.
float Noise(float u, float v, int cells, uint32_t seed)
{
    const float fu = std::floor(u), fv = std::floor(v);
    const int x0 = int(fu), y0 = int(fv);
    const float tx = Smooth(u - fu), ty = Smooth(v - fv);
    auto at = [&](int x, int y) {
        // In C++ the remainder of a negative number is negative, so the second step is needed:
        // with 8 cells, -1 becomes 7. The brush drawing does pass negative coordinates. The cell
        // count must be above 0.
        x = ((x % cells) + cells) % cells;
        y = ((y % cells) + cells) % cells;
        return Unit(Hash3(x, y, seed));
    };
    // The four corner values of the cell are blended along x, then along y. In the last cell x0 +
    // 1 wraps to column 0, which closes the seam.
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Four octaves of wrapping noise over the unit square (s, t in 0..1).
float Fbm(float s, float t, int cells, uint32_t seed)
{
    // The weights are 0.5, 0.25, 0.125 and 0.0625, together 0.9375; dividing by their sum brings
    // the result back to the full 0..1.
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < 4; ++o) {
        // The coordinate scale and the wrap count must be the same number, so that the unit square
        // holds exactly one period. Each octave has its own seed; with a shared one, equal lattice
        // indices would repeat the same values in every octave.
        sum += amp * Noise(s * float(cells), t * float(cells), cells, seed + uint32_t(o) * 101U);
        norm += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    return sum / norm;
}

// Pixels lie row by row, three 16-bit values each in the order red, green, blue. px must already
// hold w * h * 3 values, which Render sees to, and the callers keep x and y inside the picture.
struct SPicture {
    int w, h;
    std::vector<uint16_t> px;
    void Set(int x, int y, float r, float g, float b)
    {
        uint16_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 3];
        p[0] = To16(r);
        p[1] = To16(g);
        p[2] = To16(b);
    }
    void Grey(int x, int y, float v) { Set(x, y, v, v, v); }
};

// A height field drawn for every pixel; the kinds that read slopes get
// red and blue as the height's x and y gradient around middle grey, the
// others the height in all three channels (green is the one they read).
template <class F>
void DrawRelief(SPicture& p, bool slopes, float gain, F height)
{
    // All heights are computed before a pixel is written, because a slope needs the neighbours to
    // the right and below.
    std::vector<float> hf(size_t(p.w) * size_t(p.h));
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            hf[size_t(y) * size_t(p.w) + size_t(x)] = height(float(x) / float(p.w), float(y) / float(p.h));
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float hc = hf[size_t(y) * size_t(p.w) + size_t(x)];
            if (!slopes) {
                p.Grey(x, y, hc);
                continue;
            }
            // The last column takes its neighbour from column 0 and the last row from row 0, so
            // the slopes carry on across the edge of a repeated texture.
            const float hx = hf[size_t(y) * size_t(p.w) + size_t((x + 1) % p.w)];
            const float hy = hf[size_t((y + 1) % p.h) * size_t(p.w) + size_t(x)];
            // A flat spot gives red and blue 0.5. Differences that exceed 0.5 after the gain are
            // cut off by Set.
            p.Set(x, y, 0.5f + (hx - hc) * gain, hc, 0.5f + (hy - hc) * gain);
        }
}

// Colour from a hue 0..1 at full saturation, scaled by value.
void Hue(float hue, float value, float* rgb)
{
    for (int c = 0; c < 3; ++c) {
        // Each channel follows the same trapezoid, shifted by a third of the circle. Hue 0 is
        // magenta here, 1/6 red, 1/2 green and 5/6 blue, so keep this in mind when choosing a hue
        // by number.
        const float k = std::fmod(hue * 6.0f + float(4 - 2 * c + 6), 6.0f);
        rgb[c] = value * (1.0f - std::max(0.0f, std::min({k, 4.0f - k, 1.0f})));
    }
}

// 1 inside, 0 from the radius outwards, with the soft edge lying inside the radius: radius 0.3 and
// soft 0.005 give full coverage up to 0.295.
float Disc(float dx, float dy, float radius, float soft)
{
    const float d = std::sqrt(dx * dx + dy * dy);
    return Clamp01((radius - d) / soft);
}

// A regular polygon aperture with `sides` corners (0 = round), centred.
float Aperture(float s, float t, int sides, float radius, float turn)
{
    const float dx = s - 0.5f, dy = t - 0.5f;
    float d = std::sqrt(dx * dx + dy * dy);
    if (sides >= 3) {
        const float a = std::atan2(dy, dx) + turn;
        const float seg = 2.0f * kPi / float(sides);
        // Folds the angle into one side's sector, measured from the side's middle. Adding 8 pi
        // keeps the fmod argument positive for the turns used here and moves nothing, since it is
        // a whole number of sectors.
        const float local = std::fmod(a + 8.0f * kPi, seg) - seg * 0.5f;
        // Stretches the distance so that the polygon's outline becomes a circle of the given
        // radius, which is thus the distance of the corners. With 6 sides and radius 0.45 the
        // middle of a side lies at 0.45 * 0.866 = 0.39.
        d *= std::cos(local) / std::cos(seg * 0.5f);
    }
    return Clamp01((radius - d) * 40.0f);
}

// Silhouettes of our own for the motif overlays; magenta is transparent.
float Silhouette(int shape, float s, float t)
{
    // Rows count downwards, so a negative dy is above the centre. The result is a coverage of
    // 0..1, which the motif drawing cuts at 0.5.
    const float dx = s - 0.5f, dy = t - 0.5f;
    switch (shape % 6) {
    case 0:  // ball
        return Disc(dx, dy, 0.3f, 0.005f);
    case 1: {  // round fruit with a stem
        // Shrinking dx widens the body: it reaches 0.28 / 0.8 = 0.35 sideways but 0.28 up and
        // down.
        const float body = std::max(Disc(dx * 0.8f, dy, 0.28f, 0.005f), 0.0f);
        const float stem = (std::fabs(dx) < 0.03f && dy < -0.25f && dy > -0.38f) ? 1.0f : 0.0f;
        return std::max(body, stem);
    }
    case 2: {  // bat: body and two wings
        const float body = Disc(dx, dy, 0.08f, 0.005f);
        // The lower edge rises with the sine and cuts scallops; where the sine's size exceeds 0.8
        // that edge passes the upper one and the wing has a gap.
        const float wing = (std::fabs(dx) < 0.4f && dy > -0.1f && dy < 0.1f - 0.25f * std::fabs(std::sin(dx * 18.0f)))
                               ? 1.0f
                               : 0.0f;
        return std::max(body, wing);
    }
    case 3: {  // ghost: a dome over a wavy hem
        // The dome's centre sits at the height where the skirt begins and both are 0.22 wide to
        // each side, so they join without a step.
        const float dome = Disc(dx, dy + 0.1f, 0.22f, 0.005f);
        const float skirt =
            (std::fabs(dx) < 0.22f && dy > -0.1f && dy < 0.25f + 0.04f * std::sin(dx * 40.0f)) ? 1.0f : 0.0f;
        return std::max(dome, skirt);
    }
    case 4: {  // star
        const float a = std::atan2(dy, dx);
        // The outline's radius swings between 0.18 and 0.32 five times round the circle, which
        // makes the five points.
        const float r = 0.18f + 0.14f * (0.5f + 0.5f * std::cos(5.0f * a));
        return Clamp01((r - std::sqrt(dx * dx + dy * dy)) * 200.0f);
    }
    default: {  // crescent
        // A smaller, shifted disc is taken out of the first one. It also sticks out beyond it,
        // where the difference is negative and the clamp is needed.
        return Clamp01(Disc(dx, dy, 0.3f, 0.005f) - Disc(dx - 0.12f, dy - 0.05f, 0.27f, 0.005f));
    }
    }
}

// The drawings to choose from. Several file name stems may share one; Draw then tells them apart
// by stem, number or seed.
enum class EKind {
    Slope, Weave, Crack, Stone, Cubes, Bubble, Aperture, Brush, Chalk, Theme, Flag, Motif, Dust, Light, Tone,
    Vignette, Double, FilmFrame, Projection, Snow, Moon, Fog, Glow, Border, Firework, Spot, LightError
};

// The whole stem must match, including the underscore at the end of "cd0_motiv_". An unknown stem
// is no error and is drawn as stone. The map is built once on first use, which the language keeps
// orderly even when several worker threads arrive together.
EKind KindOf(const std::string& stem)
{
    static const std::map<std::string, EKind> kinds = {
        {"2d_structure", EKind::Slope}, {"2d_cubes", EKind::Cubes},     {"2d_Fabric", EKind::Weave},
        {"2d_crack", EKind::Crack},     {"2d_paper", EKind::Slope},     {"2d_metal", EKind::Slope},
        {"2d_puzzle", EKind::Slope},    {"2d_bubble", EKind::Bubble},   {"2d_linen", EKind::Weave},
        {"2d_wave", EKind::Slope},      {"2d_pbrush", EKind::Brush},    {"2d_chalk", EKind::Chalk},
        {"2d_theme", EKind::Theme},     {"cd0_flag", EKind::Flag},      {"cd0_motiv_", EKind::Motif},
        {"cd2_hwmotiv", EKind::Motif},  {"an_paper", EKind::Slope},     {"an_lierr", EKind::LightError},
        {"an_stone", EKind::Stone},     {"an_Staub", EKind::Dust},      {"an_Bokeh", EKind::Aperture},
        {"an_light", EKind::Light},     {"an_tone", EKind::Tone},       {"an_vignette", EKind::Vignette},
        {"an_double", EKind::Double},   {"an_frame", EKind::FilmFrame}, {"an_obscura", EKind::Projection},
        {"nat_snow", EKind::Snow},      {"nat_moon", EKind::Moon},      {"nat_fog", EKind::Fog},
        {"li_glow", EKind::Glow},       {"li_border", EKind::Border},   {"li_bokeh", EKind::Aperture},
        {"li_lierr", EKind::LightError}, {"li_firework", EKind::Firework}, {"li_spot", EKind::Spot},
    };
    const auto it = kinds.find(stem);
    return it == kinds.end() ? EKind::Stone : it->second;
}

void Draw(SPicture& p, const std::string& stem, int number, uint32_t seed)
{
    const EKind kind = KindOf(stem);
    // Numbers below 1 count as 1, which keeps the counts, widths and remainders derived from n
    // positive.
    const int n = std::max(number, 1);
    const float rs = Unit(Mix(seed + 17U));  // a free choice per file
    float col[3];
    // Hands each drawing the pixel's centre as s and t, so both stay strictly between 0 and 1;
    // DrawRelief samples at the pixel's corner instead.
    auto forEach = [&p](auto f) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) f(x, y, (float(x) + 0.5f) / float(p.w), (float(y) + 0.5f) / float(p.h));
    };
    switch (kind) {
    case EKind::Slope: {
        const bool puzzle = stem == "2d_puzzle", wave = stem == "2d_wave", metal = stem == "2d_metal";
        // The height step between two pixels shrinks as the picture grows, so the gain grows with
        // the size. At 1024 pixels it is 20.48, and a rise of 1 over the whole width gives 20.48 /
        // 1024 = 0.02 per pixel, as at any other size.
        DrawRelief(p, true, float(std::max(p.w, p.h)) * 0.02f, [&](float s, float t) {
            // 2 + n is a whole number of waves from top to bottom, 3 for n = 1, so the pattern
            // closes vertically; the inner sine bends the crests twice across the width.
            if (wave) return 0.5f + 0.5f * std::sin(2.0f * kPi * (float(2 + n) * t + 0.15f * std::sin(2.0f * kPi * s * 2.0f)));
            // Unequal scales draw the noise out into horizontal brushing: the first octave has 2
            // cells across the picture but 32 down it.
            if (metal) return 0.7f * Fbm(s * 0.25f, t * 4.0f, 8, seed) + 0.3f * Fbm(s, t, 16, seed + 7U);
            if (puzzle) {
                // Tiles with round knobs: a raised piece, a groove along every edge.
                const int cells = 4 + n;
                const float u = s * float(cells), v = t * float(cells);
                const float fu = u - std::floor(u), fv = v - std::floor(v);
                float edge = std::min({fu, 1.0f - fu, fv, 1.0f - fv});
                // The distance to the middle of the tile's top or left edge, whichever is nearer.
                // The groove follows a half circle of radius 0.15 round these points, so a knob
                // reaches into the tile below or to the right of its edge.
                const float knob = std::min(std::hypot(fu - 0.5f, fv) , std::hypot(fu, fv - 0.5f));
                edge = std::min(edge, std::fabs(knob - 0.15f));
                // The height climbs from 0 in the groove to its full value 1/12 of a tile away,
                // and the rest of the piece is flat.
                return Clamp01(edge * 12.0f);
            }
            return Fbm(s, t, 4 + n, seed);
        });
        break;
    }
    case EKind::Weave:
        DrawRelief(p, false, 0.0f, [&](float s, float t) {
            const float f = float(24 + 8 * n);
            const float warp = 0.5f + 0.5f * std::sin(2.0f * kPi * f * s);
            const float weft = 0.5f + 0.5f * std::sin(2.0f * kPi * f * t);
            // Numbers the half waves in both directions and lets warp and weft take turns on top
            // like the squares of a chessboard. Both thread counts use f, so a change to f keeps
            // them in step.
            const bool over = (int(s * f * 2.0f) + int(t * f * 2.0f)) & 1;
            return 0.25f + 0.5f * (over ? warp : weft) + 0.25f * Fbm(s, t, 8, seed);
        });
        break;
    case EKind::Crack:
        DrawRelief(p, false, 0.0f, [&](float s, float t) {
            // Noise crosses 0.5 along thin winding lines, and those become the cracks. The surface
            // is back at full height where the noise is 1/30 away from 0.5; the cracks go down to
            // 0.3.
            const float r = std::fabs(Fbm(s, t, 3 + n, seed) - 0.5f);
            return 0.3f + 0.7f * Clamp01(r * 30.0f);
        });
        break;
    case EKind::Stone:
        DrawRelief(p, false, 0.0f, [&](float s, float t) {
            // 5 + n % 7 stands as scale and as wrap count and must be the same in all three
            // places, or the tile gets a seam. It runs from 5 to 11; n = 8 gives 6.
            const float cells = Noise(s * float(5 + n % 7), t * float(5 + n % 7), 5 + n % 7, seed);
            return 0.6f * Fbm(s, t, 4 + n % 5, seed + 3U) + 0.4f * cells;
        });
        break;
    case EKind::Cubes: {
        // The cube pictures of the sizes 1..8, one below the other in bands of
        // 64 rows: in band s a cube seen from above, a hexagon 2t wide and 2t
        // high (t = 2s + 1) in the band's top-left corner, whose top and
        // bottom caps are s rows high, so that rows of cubes s rows apart
        // (odd rows shifted by t) close up without a gap. Red is never 0 on the
        // cube; all three channels are 0 around it. The channels are shading
        // factors (x 1.5 / 65535): a lit top face, a plain and a shaded side.
        std::fill(p.px.begin(), p.px.end(), uint16_t(0));
        const float top = 1.25f / 1.5f, left = 1.0f / 1.5f, right = 0.7f / 1.5f;
        // Bands that would start below the picture are skipped and the inner loop cuts a band at
        // the lower edge, so a small picture just holds fewer sizes. The largest cube is 34 rows
        // high and fits its 64.
        for (int size = 1; size <= 8 && 64 * (size - 1) < p.h; ++size) {
            const int t = 2 * size + 1;
            for (int y = 0; y < 2 * t && 64 * (size - 1) + y < p.h; ++y)
                for (int x = 0; x < 2 * t && x < p.w; ++x) {
                    const float u = float(x) + 0.5f, v = float(y) + 0.5f;
                    // How far the cap's edge has dropped in this column: 0 in the middle, the full
                    // size at the sides. For size 1, t is 3 and column 0 gives 1 * 2.5 / 3 = 0.83,
                    // so its rows 0 (v = 0.5) and 5 (v = 5.5) stay empty.
                    const float slant = float(size) * std::fabs(u - float(t)) / float(t);
                    if (v < slant || v > float(2 * t) - slant) continue;
                    const float grain = 0.97f + 0.03f * Unit(Hash3(x, y + 64 * size, seed));
                    // The top face is the rhombus between the upper slant and its mirror image, 2
                    // * size high in the middle and closing to nothing at the sides; below it the
                    // column decides between left and right. The grain stays at 0.97 or more, so
                    // no cube pixel falls to 0.
                    const float f = (v < 2.0f * float(size) - slant ? top : (u < float(t) ? left : right)) * grain;
                    p.Set(x, 64 * (size - 1) + y, f, f, f);
                }
        }
        break;
    }
    case EKind::Bubble:  // a ring with a highlight, green read, dark around it
        forEach([&](int x, int y, float s, float t) {
            const float d = std::hypot(s - 0.5f, t - 0.5f);
            // The ring is brightest at 0.42 from the centre and fades over 1 / (14 + n) to both
            // sides, so higher numbers give thinner walls.
            const float ring = Clamp01(1.0f - std::fabs(d - 0.42f) * float(14 + n));
            const float shine = Disc(s - 0.35f, t - 0.33f, 0.08f, 0.05f);
            // The comparison counts as 0 or 1 and lifts the inside by 0.05, so the bubble's
            // interior is never quite 0 while everything from 0.48 outwards is.
            p.Grey(x, y, d < 0.48f ? std::max(ring, shine) * 0.95f + 0.05f * (d < 0.42f) : 0.0f);
        });
        break;
    case EKind::Aperture:
        forEach([&](int x, int y, float s, float t) {
            // Every fifth number is round; the others have 5 to 8 sides, for example 6 for n = 7.
            const int sides = (n % 5 == 0) ? 0 : 4 + n % 5;
            p.Grey(x, y, Aperture(s, t, sides, 0.45f, rs * kPi));
        });
        break;
    case EKind::Brush:  // a soft stroke along a slanted line, bristle grooves
        forEach([&](int x, int y, float s, float t) {
            const float a = rs * kPi;
            // Turns the pixel into the stroke's own axes, lengthwise here and crosswise in the
            // next line, so the shape below needs no further angle.
            const float along = (s - 0.5f) * std::cos(a) + (t - 0.5f) * std::sin(a);
            const float across = -(s - 0.5f) * std::sin(a) + (t - 0.5f) * std::cos(a);
            const float body = Clamp01((0.22f - std::fabs(across)) * 20.0f) * Clamp01((0.42f - std::fabs(along)) * 15.0f);
            // The noise changes 15 times faster across the stroke than along it, which draws it
            // out into grooves. Within the stroke's width it covers about 26 of the 64 cells, so
            // no groove repeats.
            const float bristle = 0.7f + 0.3f * Noise(across * 60.0f, along * 4.0f, 64, seed);
            p.Grey(x, y, body * bristle);
        });
        break;
    case EKind::Chalk:
        forEach([&](int x, int y, float s, float t) {
            const float grain = Fbm(s, t, 32, seed);
            // 12 and 3 + n are whole numbers, so the slanted strokes meet themselves at the edges
            // of the tile.
            const float stroke = 0.5f + 0.5f * std::sin(2.0f * kPi * (s * 12.0f + t * float(3 + n)));
            const float v = 0.55f + 0.35f * stroke * grain;
            p.Set(x, y, v, v * 0.98f, v * 0.95f);
        });
        break;
    case EKind::Theme:  // colour tiles of one hue family
        forEach([&](int x, int y, float s, float t) {
            const int cx = int(s * 6.0f), cy = int(t * 6.0f);
            // The hue stays within 0.12 of the file's own, and fmod brings it back below 1.
            // Swapping the two tile indices gets a second number for the brightness from the same
            // seed.
            Hue(std::fmod(rs + 0.12f * Unit(Hash3(cx, cy, seed)), 1.0f), 0.5f + 0.5f * Unit(Hash3(cy, cx, seed)), col);
            p.Set(x, y, col[0], col[1], col[2]);
        });
        break;
    case EKind::Flag: {  // banners of our own: stripes, crosses, diagonals
        float c[3][3];
        // The middle colour has full brightness and the two others 0.6, so neighbouring stripes
        // differ even when their hues are close.
        for (int i = 0; i < 3; ++i) Hue(Unit(Mix(seed + uint32_t(i) * 13U)), 0.6f + 0.4f * float(i % 2), c[i]);
        const float white[3] = {1, 1, 1};
        forEach([&](int x, int y, float s, float t) {
            const float* o = c[0];
            switch (n % 5) {
            // The min keeps the index inside the three colours should rounding push the product up
            // to 3.
            case 0: o = c[std::min(2, int(t * 3.0f))]; break;
            case 1: o = c[std::min(2, int(s * 3.0f))]; break;
            case 2: o = (std::fabs(s - 0.38f) < 0.07f || std::fabs(t - 0.5f) < 0.09f) ? c[1] : c[0]; break;
            case 3: o = (s + t < 1.0f) ? c[0] : c[2]; if (std::fabs(s + t - 1.0f) < 0.05f) o = white; break;
            default:
                // Eight stripes, then a corner field painted over them; the order matters, since
                // the field replaces whatever stripe lies there.
                o = (int(t * 8.0f) & 1) ? white : c[0];
                if (s < 0.4f && t < 0.5f) o = Disc(s - 0.2f, (t - 0.25f) * 1.33f, 0.1f, 0.004f) > 0.5f ? white : c[2];
            }
            p.Set(x, y, o[0], o[1], o[2]);
        });
        break;
    }
    case EKind::Motif: {
        // The first stem switches between ball (even) and star (odd). The other gets the shapes 1
        // to 5 and never the ball: n = 7 gives 1 + 2 = 3, the ghost.
        const int shape = stem == "cd0_motiv_" ? (n % 2 == 0 ? 0 : 4) : 1 + n % 5;
        Hue(rs, 1.0f, col);
        forEach([&](int x, int y, float s, float t) {
            // Several copies of the silhouette; pure magenta everywhere else.
            const float u = s * 2.0f, v = t * 2.0f;
            const float a = Silhouette(shape, u - std::floor(u), v - std::floor(v));
            // A hard cut instead of a blend: mixed edge pixels would no longer be pure magenta and
            // would show up as a coloured fringe.
            if (a < 0.5f) {
                p.Set(x, y, 1.0f, 0.0f, 1.0f);
            } else {
                const float shade = 0.6f + 0.4f * Fbm(s, t, 8, seed);
                p.Set(x, y, col[0] * shade, col[1] * shade, col[2] * shade);
            }
        });
        break;
    }
    case EKind::Dust:  // white, with dark specks and a few hairs (green read)
        forEach([&](int x, int y, float s, float t) {
            const float speck = Noise(s * 96.0f, t * 96.0f, 96, seed);
            const float hair = std::fabs(std::sin(2.0f * kPi * (s * float(n) + 0.3f * std::sin(2.0f * kPi * t))));
            float v = 1.0f;
            // Just above the threshold a speck has 0.65 and it darkens to 0.3 at the noise's peak,
            // so specks are darkest in their middle.
            if (speck > 0.93f) v = 0.3f + (1.0f - speck) * 5.0f;
            // The sine is near 0 along thin bent lines; the second, coarser noise keeps only
            // pieces of them, so they look like single hairs. Written after the speck, a hair wins
            // where both meet.
            if (hair < 0.004f && Noise(s * 8.0f, t * 8.0f, 8, seed + 5U) > 0.6f) v = 0.4f;
            p.Grey(x, y, v);
        });
        break;
    case EKind::Light:
    case EKind::LightError:
    case EKind::Fog:
        forEach([&](int x, int y, float s, float t) {
            const float f = Fbm(s, t, 3, seed);
            Hue(std::fmod(rs + 0.2f * f, 1.0f), 1.0f, col);
            float m;
            // Fog ignores the hue and leaves early. The slightly stronger blue may pass 1 and is
            // clamped on writing.
            if (kind == EKind::Fog) {
                const float v = 0.3f + 0.7f * Fbm(s, t, 4, seed + 9U);
                p.Set(x, y, v, v, v * 1.02f);
                return;
            }
            // The light error is one patch centred at s = rs, half way down, which fades to 0 at a
            // distance of 1 / 1.6 = 0.625. Plain light has patches wherever the noise exceeds
            // 0.35, at full strength from 0.75.
            if (kind == EKind::LightError)
                m = Clamp01(1.0f - std::hypot(s - rs, t - 0.5f) * 1.6f) * (0.6f + 0.4f * f);
            else
                m = Clamp01((f - 0.35f) * 2.5f);
            p.Set(x, y, col[0] * m + 0.2f * m, col[1] * m + 0.2f * m, col[2] * m + 0.2f * m);
        });
        break;
    case EKind::Tone:  // two-colour gradients
        forEach([&](int x, int y, float s, float t) {
            float a[3], b[3];
            Hue(rs, 1.0f, a);
            // Half a turn further on the hue circle gives the complementary colour, and fmod keeps
            // it in range. The blend below runs from the top left to the bottom right corner.
            Hue(std::fmod(rs + 0.5f, 1.0f), 0.8f, b);
            const float k = Clamp01(0.5f * (s + t));
            p.Set(x, y, a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, a[2] + (b[2] - a[2]) * k);
        });
        break;
    case EKind::Vignette:  // bright centre falling off to the corners (green read)
        forEach([&](int x, int y, float s, float t) {
            const float e = 2.0f + float(n % 4);
            // The exponent shapes the falloff: 2 gives an ellipse, up to 5 comes closer to a
            // rectangle. d is 1 at the middle of each edge and 2 to the power 1 / e in the
            // corners, about 1.26 for e = 3.
            const float d = std::pow(std::pow(std::fabs(s - 0.5f) * 2.0f, e) + std::pow(std::fabs(t - 0.5f) * 2.0f, e), 1.0f / e);
            // Starting from 1.2 keeps the centre evenly bright before the falloff begins. For n =
            // 1 it starts at d = 0.2 / 0.82 = 0.24 and leaves 0.38 at the middle of an edge,
            // before the noise.
            const float v = Clamp01(1.2f - d * (0.8f + 0.02f * float(n))) * (0.9f + 0.1f * Fbm(s, t, 6, seed));
            p.Grey(x, y, v);
        });
        break;
    case EKind::Double:  // a scene at half contrast: hills under a sky
        forEach([&](int x, int y, float s, float t) {
            // With t fixed at 0 the noise depends on the column alone, which gives one horizon
            // line instead of a patchwork.
            const float ridge = 0.55f + 0.15f * Fbm(s, 0.0f, 4, seed);
            Hue(rs, 1.0f, col);
            const float v = t < ridge ? 0.75f - 0.2f * t : 0.3f + 0.1f * Fbm(s, t, 8, seed);
            // Pulls every channel half way towards middle grey, so 0.75 becomes 0.625.
            p.Set(x, y, 0.5f + (v * (0.7f + 0.3f * col[0]) - 0.5f) * 0.5f, 0.5f + (v * (0.7f + 0.3f * col[1]) - 0.5f) * 0.5f,
                  0.5f + (v * (0.7f + 0.3f * col[2]) - 0.5f) * 0.5f);
        });
        break;
    case EKind::FilmFrame:  // dark strip with sprocket holes, transparent window
        forEach([&](int x, int y, float s, float t) {
            const float border = 0.06f + 0.02f * float(n % 3);
            const bool window = s > border && s < 1.0f - border && t > 0.12f && t < 0.88f;
            // Tested first, so the holes and the strip are drawn only outside the window.
            if (window) return p.Set(x, y, 1.0f, 0.0f, 1.0f);
            const bool hole = (t < 0.09f && t > 0.03f) || (t > 0.91f && t < 0.97f);
            // 24 holes per row, each filling the part from 0.35 to 0.75 of its step, so a hole is
            // 40 percent of the spacing wide.
            const bool sprocket = hole && std::fmod(s * 24.0f, 1.0f) > 0.35f && std::fmod(s * 24.0f, 1.0f) < 0.75f;
            const float v = sprocket ? 0.9f : 0.05f + 0.05f * rs;
            p.Set(x, y, v, v * 0.95f, v * 0.8f);
        });
        break;
    case EKind::Projection:  // red, green: where the picture lands (u, v), 0 outside the screen
        forEach([&](int x, int y, float s, float t) {
            const float left = 0.15f + 0.1f * rs, right = 0.85f - 0.05f * rs;
            // The upper edge slopes by n % 3: down to the right for 2, level for 1, up for 0, by
            // 0.05 at most either way. v is measured from this slanted edge, so the picture is
            // fitted to the tilted screen.
            const float top = 0.2f + 0.1f * (s - 0.5f) * (float(n % 3) - 1.0f), bottom = 0.8f;
            if (s < left || s > right || t < top || t > bottom) return p.Set(x, y, 0.0f, 0.0f, 0.0f);
            const float u = (s - left) / (right - left), v = (t - top) / (bottom - top);
            p.Set(x, y, u, v, 0.0f);
        });
        break;
    case EKind::Snow:  // an atlas of 9 x 10 flakes of 64 pixels (green read)
        forEach([&](int x, int y, float, float) {
            const int tx = x / 64, ty = y / 64;
            // The position inside the flake's own 64 pixel tile, measured from its centre. The
            // picture-wide s and t are left unnamed above so that these can take their names.
            const float s = (float(x % 64) + 0.5f) / 64.0f - 0.5f, t = (float(y % 64) + 0.5f) / 64.0f - 0.5f;
            const float size = 0.1f + 0.3f * Unit(Hash3(tx, ty, seed));
            const float a = std::atan2(t, s);
            const float arms = 0.5f + 0.5f * std::cos(6.0f * a);
            const float r = std::hypot(s, t);
            // The radius is the full size along the six arms and 40 percent of it between them.
            // The size is at most 0.4, so a flake ends before the tile's border at 0.5 and does
            // not spill into its neighbour.
            p.Grey(x, y, Clamp01((size * (0.4f + 0.6f * arms) - r) * 20.0f));
        });
        break;
    case EKind::Moon:
        // The surface's brightness (albedo) over the whole square: the moon
        // driver maps the square onto its disc, cuts the disc and shades it
        // itself, so the texture carries no rim and no shading of its own.
        forEach([&](int x, int y, float s, float t) {
            const float maria = Fbm(s, t, 5, seed);
            // Peaks of the fine noise darken the ground by a fifth, so the brightness stays
            // between 0.44 and 0.95.
            const float crater = Noise(s * 40.0f, t * 40.0f, 40, seed + 3U) > 0.85f ? 0.8f : 1.0f;
            p.Grey(x, y, (0.55f + 0.4f * maria) * crater);
        });
        break;
    case EKind::Glow:
    case EKind::Spot:
        forEach([&](int x, int y, float s, float t) {
            Hue(rs, 1.0f, col);
            const float d = std::hypot(s - 0.5f, t - 0.5f);
            // The spot falls off in a straight line and is 0 from 1 / 2.2 = 0.45 on, before the
            // nearest edge. The glow fades along a bell curve and still has about 0.01 there.
            const float core = kind == EKind::Spot ? Clamp01(1.0f - d * 2.2f) : std::exp(-d * d * 18.0f);
            // 4 + n must be a whole number, or the rays would break where atan2 jumps from pi to
            // -pi.
            const float rays = kind == EKind::Glow ? 0.85f + 0.15f * std::cos(float(4 + n) * std::atan2(t - 0.5f, s - 0.5f)) : 1.0f;
            const float m = core * rays;
            p.Set(x, y, m * (0.5f + 0.5f * col[0]), m * (0.5f + 0.5f * col[1]), m * (0.5f + 0.5f * col[2]));
        });
        break;
    case EKind::Border:  // light along the edges, dark inside
        forEach([&](int x, int y, float s, float t) {
            Hue(rs, 1.0f, col);
            const float e = std::min({s, 1.0f - s, t, 1.0f - t});
            // The light decays with the distance to the nearest edge, faster for higher numbers:
            // with n = 1 a tenth of the picture inwards leaves a third.
            const float m = std::exp(-e * float(10 + n)) * (0.7f + 0.3f * Fbm(s, t, 6, seed));
            p.Set(x, y, m * (0.4f + 0.6f * col[0]), m * (0.4f + 0.6f * col[1]), m * (0.4f + 0.6f * col[2]));
        });
        break;
    case EKind::Firework:  // streaks from a burst point
        forEach([&](int x, int y, float s, float t) {
            Hue(rs, 1.0f, col);
            const float dx = s - 0.5f, dy = t - 0.45f;
            const float d = std::hypot(dx, dy);
            const float a = std::atan2(dy, dx);
            // The high power narrows each wave of the cosine to a thin streak; there are 24 + 2n
            // of them, 26 for n = 1.
            const float streak = std::pow(0.5f + 0.5f * std::cos(float(24 + 2 * n) * a), 40.0f);
            // The streaks are visible from 0.05 to 0.55 around the burst, brightest at 0.3, and
            // the last term adds the glowing centre. The sum may exceed 1 and is clamped on
            // writing.
            const float m = streak * Clamp01(1.0f - std::fabs(d - 0.3f) * 4.0f) + std::exp(-d * d * 400.0f);
            p.Set(x, y, m * (0.3f + 0.7f * col[0]), m * (0.3f + 0.7f * col[1]), m * (0.3f + 0.7f * col[2]));
        });
        break;
    }
}

QByteArray Sha256(const std::vector<unsigned char>& bytes)
{
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex();
}

}  // namespace

// Takes the name byte by byte, so the order of the characters counts, and mixes the result once
// more. Renaming a texture therefore changes its picture, not just its place.
uint32_t SeedOf(const std::string& fileName)
{
    uint32_t h = 2166136261U;
    for (unsigned char c : fileName) h = (h ^ c) * 16777619U;
    return Mix(h);
}

// Returns width * height * 3 values. The same entry gives the same pixels on each call, and
// nothing is shared between calls, so Generate's threads may run it side by side.
std::vector<uint16_t> Render(const TextureSlots::SEntry& entry)
{
    SPicture p{entry.width, entry.height, std::vector<uint16_t>(size_t(entry.width) * size_t(entry.height) * 3)};
    const std::string name = TextureSlots::FileName(entry);
    Draw(p, TextureSlots::kRows[entry.row].stem, entry.number, SeedOf(name));
    // A member of a local object is not moved by a plain return; without std::move the whole pixel
    // buffer would be copied.
    return std::move(p.px);
}

// Splits each value by arithmetic, low byte first, so the files are the same whatever the
// machine's byte order: 0x1234 becomes 34 12.
std::vector<unsigned char> FileBytes(const std::vector<uint16_t>& pixels)
{
    std::vector<unsigned char> out(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i) {
        out[2 * i] = static_cast<unsigned char>(pixels[i] & 0xFF);
        out[2 * i + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    }
    return out;
}

// Draws the given entries, or the whole table when the list is empty, and returns 0, or -1 with
// the path that failed in *error, which may be null. The entries must be valid indices into
// kEntries. On a failure no manifest is written, while textures finished earlier stay in the
// folder.
int Generate(const QString& folder, const std::vector<int>& entries, int threads, QString* error)
{
    std::vector<int> todo = entries;
    if (todo.empty())
        for (int i = 0; i < TextureSlots::kEntryCount; ++i) todo.push_back(i);
    if (!QDir().mkpath(folder)) {
        if (error) *error = folder;
        return -1;
    }
    const QString dir = QDir(folder).absolutePath() + "/";
    std::map<std::string, QByteArray> sums;
    std::mutex lock;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    QString failedName;
    auto work = [&] {
        // The shared counter hands each index to exactly one thread. After a failure the others
        // finish their current picture and take no further one.
        for (size_t k = next++; k < todo.size() && !failed; k = next++) {
            const TextureSlots::SEntry& e = TextureSlots::kEntries[size_t(todo[k])];
            const std::string name = TextureSlots::FileName(e);
            const std::vector<unsigned char> bytes = FileBytes(Render(e));
            const std::vector<unsigned char> packed = TextureCodec::Pack(bytes.data(), bytes.size());
            const QString plain = dir + QString::fromStdString(name);
            // Replaces the last four characters of the name, so the names must end in a dot and
            // three letters.
            const QString path = plain.left(plain.size() - 4) + TextureCodec::kExtension;
            // Written beside its place and renamed, never half a file. A plain
            // file of an earlier drawing would be read before the packed one.
            QSaveFile file(path);
            // The order matters: the old plain file goes only after the packed one is in place, so
            // a failed write costs nothing that was there. An empty packing result counts as a
            // failure too.
            bool ok = !packed.empty() && file.open(QIODevice::WriteOnly) &&
                      file.write(reinterpret_cast<const char*>(packed.data()), qint64(packed.size())) ==
                          qint64(packed.size()) &&
                      file.commit() && (!QFileInfo::exists(plain) || QFile::remove(plain));
            // Guards the checksum map and the failed name. It is taken only after drawing and
            // writing, so the slow part runs in parallel.
            std::lock_guard<std::mutex> guard(lock);
            if (!ok) {
                failed = true;
                failedName = path;
            } else {
                // The written file's sum: an eighth of the bytes to hash.
                sums[QFileInfo(path).fileName().toStdString()] = Sha256(packed);
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works as well: 4 gives three extra threads, and 1
    // or less gives none.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    // The threads use this function's local variables, so they must have ended before the results
    // are read without the lock and before any return.
    for (std::thread& t : pool) t.join();
    if (failed) {
        if (error) *error = failedName;
        return -1;
    }
    {
        QByteArray manifest;
        // The map is sorted by name, so the manifest does not depend on which thread finished
        // first. It lists the textures of this run alone, in the form sha256sum reads.
        for (const auto& [name, sum] : sums) manifest += sum + "  " + QByteArray::fromStdString(name) + "\n";
        QSaveFile file(dir + "textures.sha256");
        if (!file.open(QIODevice::WriteOnly) || file.write(manifest) != manifest.size() || !file.commit()) {
            if (error) *error = dir + "textures.sha256";
            return -1;
        }
    }
    return 0;
}

}  // namespace TexGen

namespace TexGen {

// Kernel, shown name, and the lowest and highest texture type it offers. The two numbers become
// the limits of the type slider in WriteBaseAddon, so they must match the texture slots. Ranges
// may be shared, as the two bubble operators do with 40 to 45.
const STextureOperator kTextureOperators[] = {
    {"MP_calcPixelStructureCloth", "Struktur (Stoffe)", 4, 10},
    {"MP_calcPixelStructureCrack", "Struktur (Risse)", 11, 17},
    {"MP_calcPixelStructurePaper", "Struktur (Papier)", 18, 24},
    {"MP_calcPixelStructureMetal", "Struktur (Metalle)", 25, 31},
    {"MP_calcPixelStructurePuzzle", "Struktur (Puzzle)", 33, 39},
    {"MP_calcPixelStructureLinen", "Struktur (Leinen)", 46, 52},
    {"MP_calcPixelStructureWave", "Struktur (Wellen)", 400, 403},
    {"MP_calcPixelPaintbrush", "Pinselstriche", 440, 471},
    {"MP_calcPixelChalkPaint", "Kreidezeichnung", 510, 513},
    {"MP_calcPixelThemeMosaik", "Foto Themen-Mosaik", 540, 542},
    {"MP_calcPixelFlags", "Flaggen", 360, 391},
    {"MP_calcPixelMotiv", "Motive (Fußball)", 420, 429},
    {"MP_calcPixelHWMotiv", "Motive (Halloween)", 480, 497},
    {"MP_calcPixelStructureStone", "Struktur (Stein)", 200, 227},
    {"MP_calcPixelStructureDust", "Struktur (Staub)", 61, 67},
    {"MP_calcPixelBokehBlur", "Bokeh", 68, 99},
    {"MP_calcPixelStructureLight", "Struktur (Licht)", 110, 139},
    {"MP_calcPixelStructureTone", "Struktur (Tonung)", 140, 171},
    {"MP_calcPixelStructureVignette", "Struktur (Vignette)", 240, 260},
    {"MP_calcPixelStructureDouble", "Struktur (Doppelbelichtung)", 280, 291},
    {"MP_calcPixelStructureFilmframe", "Struktur (Filmrahmen)", 300, 329},
    {"MP_calcPixelStructureProjection", "Struktur (Projektion)", 340, 345},
    {"MP_calcPixelTiltFog", "Nebel", 520, 527},
    {"MP_calcPixelFaultExposure", "Belichtungsfehler", 680, 689},
    {"MP_calcPixelStructureGlow", "Struktur (Glow)", 600, 611},
    {"MP_calcPixelLightBorder", "Lichtrahmen", 630, 639},
    {"MP_calcPixelBokehLight", "Licht-Bokeh", 660, 677},
    {"MP_calcPixelStructureFirework", "Struktur (Feuerwerk)", 720, 737},
    {"MP_calcPixelStructureSpot", "Struktur (Spot)", 760, 767},
    // Fixed slots: the bubble pictures and the flake atlas.
    {"MP_calcPixelAirBubbles", "Luftblasen", 40, 45},
    {"MP_calcPixelSoapBubbles", "Seifenblasen", 40, 45},
    {"MP_calcPixelSnow", "Schnee", 32, 32},
    // Fixed slots the compiled-in catalogue keeps hidden until the pictures
    // are there: the moon, the glass structure and the cube faces.
    {"MP_calcPixelMoon", "Mond", 1, 1},
    {"MP_calcPixelGlasStruct", "Glasscheibe", 2, 2},
    {"MP_calcPixelCubify", "Würfel", 3, 3},
};
// Derived from the table, so a new row needs no second change.
const int kTextureOperatorCount = int(std::size(kTextureOperators));

namespace {

// QSaveFile replaces the target only on commit, so after a failure an earlier file keeps its old
// content. A short write counts as a failure.
bool WriteText(const QString& path, const QByteArray& text)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

// Builds the settings text of a preset with one operator; the type is stored as the value of its
// first parameter, and the second is fixed at 500.
QByteArray Preset(const char* displayName, const char* kernel, int type)
{
    return QByteArray("[General]\nTimeStamp=1767225600\nDisplayName=") + displayName +
           "\nCategory=Textur\nSearchTag=Textur\nVersionMajor=4\nVersionMinor=41\nVersionBuild=2511\n"
           "VersionFamily=0\n\n[Operator_000000]\nKernel=" +
           kernel +
           "\neType=6\nbActive=true\niprecalcSmooth=0\nbReadBWPoint=false\nbCalcBW=false\nbCalcGradation=false\n"
           "Parameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=" +
           QByteArray::number(type) +
           "\nParameter_0\\pfValues\\size=1\nParameter_1\\eType=0\nParameter_1\\pfValues\\1\\uiValue=500\n"
           "Parameter_1\\pfValues\\size=1\n";
}

}  // namespace

namespace {

// The control lines of the operator of `kernel` in the compiled-in catalogue
// (present where the program carries the engine's resources), empty when it
// has none: an operator entered there keeps its own controls in the add-on.
QByteArray CompiledInControls(const char* kernel, bool* panorama = nullptr)
{
    // Read once and kept for later calls. Where the resource is absent the text is empty, the
    // search below finds nothing, and the caller falls back to its own controls.
    static const QByteArray catalogue = [] {
        QFile f(":/operators/PPOperators.xml");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Reset before the first early return, so the caller never sees a leftover value.
    if (panorama) *panorama = false;
    // The quotes are part of the search, so a kernel whose name merely begins with this one is not
    // taken for it.
    const int at = catalogue.indexOf(QByteArray("kernel=\"") + kernel + "\"");
    if (at < 0) return QByteArray();
    // The controls start after the line holding the kernel attribute, so the opening tag has to
    // end on that line; the end is recognised by the closing tag with its indentation of two
    // spaces.
    const int begin = catalogue.indexOf('\n', at);
    const int end = catalogue.indexOf("  </operator>", at);
    if (begin < 0 || end < begin) return QByteArray();
    // Operators that wrap around a panorama's seam say so in their own tag.
    if (panorama) {
        // On the very first line lastIndexOf gives -1, and adding 1 makes that the start of the
        // text.
        const int lineStart = catalogue.lastIndexOf('\n', at) + 1;
        *panorama = catalogue.mid(lineStart, begin - lineStart).contains("pano=\"1\"");
    }
    // Keeps the last line break, so the caller can put the closing tag straight behind it.
    return catalogue.mid(begin + 1, end - begin - 1);
}

}  // namespace

// Creates the folders, the operator list, two presets and the package file, and returns the
// package's path, or an empty string as soon as one step fails. Operators without a driver are
// listed too, with another version number.
QString WriteBaseAddon(const QString& folder, const std::function<bool(const char*)>& hasDriver)
{
    const QString dir = QDir(folder).absolutePath() + "/";
    if (!QDir().mkpath(dir + "xml") || !QDir().mkpath(dir + "settings")) return QString();
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n";
    for (const STextureOperator& op : kTextureOperators) {
        // An empty function counts as no driver for every kernel; testing it first avoids calling
        // it.
        const int version = hasDriver && hasDriver(op.kernel) ? 0 : 4;
        bool panorama = false;
        const QByteArray controls = CompiledInControls(op.kernel, &panorama);
        if (!controls.isEmpty()) {
            // The numbered places are filled lowest first, so the order of the arg calls matters
            // although %4 stands before %2. The controls are added after the conversion to bytes,
            // so a percent sign in them is not taken for a place to fill.
            xml += QString("  <operator visible=\"1\" version=\"%1\" pano=\"%4\" name=\"%2\" kernel=\"%3\" type=\"artwork\" "
                           "precalcSmooth=\"0\" readBWpoint=\"0\" calcBW=\"0\" calcGradation=\"0\">\n")
                       .arg(version)
                       .arg(QString::fromUtf8(op.name).toHtmlEscaped(), QString::fromLatin1(op.kernel))
                       .arg(panorama ? 1 : 0)
                       .toUtf8() +
                   controls + "  </operator>\n";
            continue;
        }
        // Without catalogue controls the operator gets two standard sliders, for type and
        // intensity. The single % of the unit has no digit behind it and is left as it is.
        xml += QString("  <operator visible=\"1\" version=\"%1\" pano=\"0\" name=\"%2\" kernel=\"%3\" type=\"artwork\" "
                       "precalcSmooth=\"0\" readBWpoint=\"0\" calcBW=\"0\" calcGradation=\"0\">\n"
                       "    <slider visible=\"1\" version=\"0\" isradius=\"0\" hastexture=\"1\" style=\" \" "
                       "tooltip=\"tooltip Typ\" name=\"Typ\" low=\"\" high=\"\" unit=\"\" min=\"%4\" max=\"%5\" "
                       "default=\"0.0\" grating=\"1\"/>\n"
                       "    <slider visible=\"1\" version=\"0\" isradius=\"0\" hastexture=\"0\" style=\" \" "
                       "tooltip=\"tooltip Intensität\" name=\"Intensität\" low=\"niedrig\" high=\"hoch\" unit=\"%\" "
                       "min=\"0\" max=\"100\" default=\"0.5\" grating=\"0\"/>\n"
                       "  </operator>\n")
                   .arg(version)
                   .arg(QString::fromUtf8(op.name).toHtmlEscaped(), QString::fromLatin1(op.kernel))
                   .arg(op.min)
                   .arg(op.max)
                   .toUtf8();
    }
    xml += "</operators>\n";
    QByteArray package = "[Addon]\nname=base textures\n";
    for (const char* g : {"textures_2d", "textures_an", "textures_li", "textures_nat", "textures_cd0", "textures_cd2"})
        package += QByteArray(g) + "=true\n";
    package += "ppxml=base_textures.xml\nsettings=settings\ntextures=textures\nxml=xml\npresets=base_\nhash=" +
               QByteArray::number(Addons::kProductHash) +
               "\naddonversion=1\nfamily=0\nmajorversion=4\nminorversion=41\nbuildversion=2511\n";
    // Written last, after the files it refers to, since the checks below stop at the first
    // failure; a new package file thus never appears without its operator list and presets.
    const QString path = dir + "base_textures.qbaddon";
    if (!WriteText(dir + "xml/base_textures.xml", xml) ||
        !WriteText(dir + "settings/base_paper.ini", Preset("Papier", "MP_calcPixelStructurePaper", 18)) ||
        !WriteText(dir + "settings/base_glow.ini", Preset("Glow", "MP_calcPixelStructureGlow", 600)) ||
        !WriteText(path, package))
        return QString();
    return path;
}

}  // namespace TexGen
