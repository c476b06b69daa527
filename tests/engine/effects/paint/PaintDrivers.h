// The painting drivers at their catalogue defaults, with their references.
#pragma once

#include "PaintCases.h"
#include "effects/paint/MP_paint_drivers.h"

namespace painttest {

// As for every driver here, the sliders fill rows 0 up to the blend row, and the geometry row
// follows it. Here rows 0 to 2 are sliders, 3 is blend and 4 is geometry. paintref::wax takes the
// panorama flag itself, so it is stored without a wrapper.
inline Driver waxDriver()
{
    return {"Wax", "MP_calcPixelWaxPaint", MP_calcPixelWaxPaint, 3, 4, true,
            [](MP_Params& p) {
                p.p[0][0] = 0.5f;
                p.p[1][0] = 0.5f;
                p.p[2][0] = 0.4f, p.p[2][1] = 0.4f;
            },
            paintref::wax};
}

// Six slider rows push blend to row 6 and geometry to row 7. Row 5 sets only columns 2 to 4, so
// columns 0 and 1 keep what neutralParams gave them.
inline Driver softReliefDriver()
{
    return {"SoftRelief", "MP_calcPixelSoftRelief", MP_calcPixelSoftRelief, 6, 7, true,
            [](MP_Params& p) {
                p.p[0][0] = 0.5f;
                p.p[1][0] = 0.75f;
                p.p[2][0] = 0.35f;
                p.p[3][0] = 0.5f;
                p.p[4][0] = 0.4f, p.p[4][1] = 0.4f;
                p.p[5][2] = 0.47f, p.p[5][3] = 0.33f, p.p[5][4] = 0.16f;
            },
            paintref::softRelief};
}

inline Driver foilDriver()
{
    return {"Foil", "MP_calcPixelPlastics", MP_calcPixelPlastics, 3, 4, true,
            [](MP_Params& p) {
                p.p[0][0] = 0.5f;
                p.p[1][0] = 0.6f;
                p.p[2][0] = 0.75f, p.p[2][1] = 0.25f;
            },
            paintref::foil};
}

// The driver is marked as wrapping, yet its reference takes no panorama flag, so the lambda drops
// it and the same picture is expected in both modes.
inline Driver posterizeDriver()
{
    return {"Posterize", "MP_calcPixelPosterize", MP_calcPixelPosterize, 1, 2, true,
            [](MP_Params& p) { p.p[0][0] = 0.48f; },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::posterize(s, w, h, p); }};
}

// Not marked as wrapping, so the lambda ignores the panorama flag.
inline Driver popArtDriver()
{
    return {"PopArt", "MP_calcPixelPopart", MP_calcPixelPopart, 5, 6, false,
            [](MP_Params& p) {
                p.p[0][0] = 0.12f;
                p.p[1][0] = 0.5f;
                p.p[2][0] = 0.5f;
                p.p[3][0] = 0.0f;
                p.p[4][0] = 1.0f;
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::popArt(s, w, h, p); }};
}

// Shared by the plain and the inverse driver, so that the two differ only in their kernel and in
// the flag handed to the reference. The curve goes in row 0 and the three values in row 1, columns
// 2 to 4.
inline void sinCityDefaults(MP_Params& p)
{
    fixtures::setMaskCurve(&p, 0, -1.0f);
    p.p[1][2] = 0.43f, p.p[1][3] = 0.2f, p.p[1][4] = 0.2f;
}

// One reference serves both variants; false as its first argument picks the plain one.
inline Driver sinCityDriver()
{
    return {"SinCity", "MP_calcPixelSinCity", MP_calcPixelSinCity, 2, 3, true, sinCityDefaults,
            [](const Image& s, int w, int h, const MP_Params& p, bool) {
                return paintref::sinCity(false, s, w, h, p);
            }};
}

// The same rows and defaults as sinCityDriver, with true picking the inverse variant in the shared
// reference.
inline Driver invSinCityDriver()
{
    return {"InvSinCity", "MP_calcPixelInvSinCity", MP_calcPixelInvSinCity, 2, 3, true, sinCityDefaults,
            [](const Image& s, int w, int h, const MP_Params& p, bool) {
                return paintref::sinCity(true, s, w, h, p);
            }};
}

inline Driver oilDriver()
{
    return {"Oil", "MP_calcPixelOilpaint", MP_calcPixelOilpaint, 1, 2, true, [](MP_Params& p) { p.p[0][0] = 0.02f; },
            paintref::oil};
}

// Both pencil drivers start from these values. The curve takes row 2, the last one before their
// blend row 3.
inline void pencilDefaults(MP_Params& p)
{
    p.p[0][0] = 0.75f;
    p.p[1][0] = 0.5f;
    fixtures::setMaskCurve(&p, 2, 1.0f);
}

// The leading false asks the shared reference for the plain pencil, and the panorama flag is
// passed on because the expected picture depends on it.
inline Driver pencilDriver()
{
    return {"Pencil", "MP_calcPixelPencilPaint", MP_calcPixelPencilPaint, 3, 4, true, pencilDefaults,
            [](const Image& s, int w, int h, const MP_Params& p, bool pano) {
                return paintref::pencil(false, s, w, h, p, pano);
            }};
}

// Differs from pencilDriver in the kernel and in the leading true, which picks the coloured
// variant.
inline Driver colourPencilDriver()
{
    return {"ColourPencil", "MP_calcPixelColorPencilPaint", MP_calcPixelColorPencilPaint, 3, 4, true, pencilDefaults,
            [](const Image& s, int w, int h, const MP_Params& p, bool pano) {
                return paintref::pencil(true, s, w, h, p, pano);
            }};
}

// Five slider rows, so blend sits in row 5. Row 4 takes the same small value in columns 2 to 4.
inline Driver comicDriver()
{
    return {"Comic", "MP_calcPixelComicPaint", MP_calcPixelComicPaint, 5, 6, true,
            [](MP_Params& p) {
                p.p[0][0] = 0.5f;
                p.p[1][0] = 0.2f;
                p.p[2][0] = 0.15f;
                p.p[3][0] = 0.48f;
                p.p[4][2] = p.p[4][3] = p.p[4][4] = 0.01f;
            },
            paintref::comic};
}

// Built as a named object, since the where field must change from its default before the driver is
// returned. The false at the end of the reference call is a fixed argument, not the panorama flag.
inline Driver halftoneDriver()
{
    Driver d{"Halftone", "MP_calcPixelHalftone", MP_calcPixelHalftone, 3, 4, false,
             [](MP_Params& p) {
                 p.p[0][0] = 0.49f;
                 p.p[1][0] = 0.5f;
                 p.p[2][0] = 0.5f;
             },
             [](const Image& s, int w, int h, const MP_Params& p, bool) {
                 return paintref::halftone(s, w, h, p, false);
             }};
    // In place its dots read earlier dots: compared apart here, in place on its own.
    d.where = fxtest::Where::ApartOnly;
    return d;
}

inline Driver c64Driver()
{
    return {"C64", "MP_calcPixelC64", MP_calcPixelC64, 1, 2, false, [](MP_Params& p) { p.p[0][0] = 0.2222f; },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::c64(s, w, h, p); }};
}

inline Driver ditherDriver()
{
    return {"Dither", "MP_calcPixelDitherFS", MP_calcPixelDitherFS, 1, 2, false,
            [](MP_Params& p) { p.p[0][0] = 0.5f; },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::dither(s, w, h, p); }};
}

inline Driver bubbleDriver()
{
    return {"Bubble", "MP_calcPixelBubble", MP_calcPixelBubble, 3, 4, false,
            [](MP_Params& p) {
                p.p[0][0] = 0.25f;
                p.p[1][0] = 0.5f;
                p.p[2][0] = 0.65f, p.p[2][1] = 0.35f;
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::bubble(s, w, h, p); }};
}

inline Driver brushDrawingDriver()
{
    return {"BrushDrawing", "MP_calcPixelPainting", MP_calcPixelPainting, 2, 3, true,
            [](MP_Params& p) {
                p.p[0][0] = 0.5f;
                p.p[1][0] = 0.5f;
            },
            paintref::brushDrawing};
}

// Row 3 is the last slider row and carries two values, in columns 0 and 1.
inline Driver baroqueDriver()
{
    return {"Baroque", "MP_calcPixelOelbild", MP_calcPixelOelbild, 4, 5, true,
            [](MP_Params& p) {
                p.p[0][0] = 0.2f;
                p.p[1][0] = 0.5f;
                p.p[2][0] = 0.3f;
                p.p[3][0] = p.p[3][1] = 0.2f;
            },
            paintref::baroque};
}

// The defaults do more than fill the block: they also load the brush textures. As blockFor calls
// them, the brushes are in place before the driver or the reference runs, and they are loaded
// again for each block.
inline Driver paintbrushDriver()
{
    return {"Paintbrush", "MP_calcPixelPaintbrush", MP_calcPixelPaintbrush, 7, 8, false,
            [](MP_Params& p) {
                // The 32 slots get sizes from 20 to 26 by 14 to 18. Since 7 and 5 share no factor,
                // a size pair repeats only after 35 slots, so each brush here has its own size and
                // a mixed-up slot can show. Slot 440 gives 26 by 14, slot 441 gives 20 by 15.
                for (int slot = 440; slot <= 471; ++slot)
                    paintref::brushTexture(slot, 20 + slot % 7, 14 + slot % 5);
                p.p[0][0] = 0.0f;
                p.p[1][0] = 0.05f;  // 9 layers keep the tests quick
                p.p[2][0] = 0.4f;
                p.p[3][0] = 0.6f;
                p.p[4][0] = 0.5f;
                p.p[5][0] = 0.5f;
                p.p[6][0] = 0.6f, p.p[6][1] = 0.4f;
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::paintbrush(s, w, h, p); }};
}

// The longest slider list, rows 0 to 7, which puts blend in row 8 and geometry in row 9.
inline Driver polygonDriver()
{
    return {"Polygon", "MP_calcPixelPolygonize", MP_calcPixelPolygonize, 8, 9, false,
            [](MP_Params& p) {
                p.p[0][0] = 0.0f;
                p.p[1][0] = 0.505f;
                p.p[2][0] = 0.5f;
                p.p[3][0] = 1.0f;
                p.p[4][0] = 0.25f;
                p.p[5][0] = 0.0f;
                p.p[6][0] = 0.0f;
                p.p[7][2] = p.p[7][3] = p.p[7][4] = 0.1f;
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::polygonize(s, w, h, p); }};
}

// The texture is loaded by the defaults, so a block for this driver must come from them and not be
// filled by hand. The curve takes row 3, just before the blend row.
inline Driver cubeDriver()
{
    return {"Cubes", "MP_calcPixelCubify", MP_calcPixelCubify, 4, 5, false,
            [](MP_Params& p) {
                paintref::cubeTexture(64, 512);
                p.p[0][0] = 0.43f;
                p.p[1][0] = 0.0f;
                p.p[2][0] = 0.125f;
                fixtures::setMaskCurve(&p, 3, 1.0f);
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::cubify(s, w, h, p); }};
}

// The papers are loaded along with the defaults, before the driver and the reference are run on
// the block.
inline Driver chalkDriver()
{
    return {"Chalk", "MP_calcPixelChalkPaint", MP_calcPixelChalkPaint, 6, 7, false,
            [](MP_Params& p) {
                paintref::chalkPapers();
                p.p[0][0] = 0.0f;
                p.p[1][0] = 0.75f;
                p.p[2][0] = 0.5f;
                p.p[3][0] = 1.0f;
                p.p[4][0] = 0.0f;
                p.p[5][2] = 0.05f, p.p[5][3] = 0.25f, p.p[5][4] = 0.2f;
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::chalk(s, w, h, p); }};
}

// Three tile slots of different size are loaded with the defaults: 60, 66 and 72 by 48 for slots
// 540, 541 and 542.
inline Driver themeMosaicDriver()
{
    return {"ThemeMosaic", "MP_calcPixelThemeMosaik", MP_calcPixelThemeMosaik, 3, 4, false,
            [](MP_Params& p) {
                for (int slot = 540; slot <= 542; ++slot)
                    paintref::themeTiles(slot, 60 + 6 * (slot - 540), 48);
                p.p[0][0] = 0.0f;
                p.p[1][0] = 0.75f;
                p.p[2][0] = 0.5f;
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::themeMosaic(s, w, h, p); }};
}

inline Driver photoMosaicDriver()
{
    return {"PhotoMosaic", "MP_calcPixelFotoMosaik", MP_calcPixelFotoMosaik, 3, 4, false,
            [](MP_Params& p) {
                p.p[0][0] = 0.75f;
                p.p[1][0] = 0.56f;
                p.p[2][0] = 0.5f;
            },
            [](const Image& s, int w, int h, const MP_Params& p, bool) { return paintref::photoMosaic(s, w, h, p); }};
}

// Making the list only stores the functions. Textures are loaded later, when blockFor calls a
// driver's defaults, so the list can be made before the engine is up, as when gtest expands its
// parameters. Names must stay unique, because caseName builds test names from them. A new driver
// has to be added here to be part of the table.
inline std::vector<Driver> allDrivers()
{
    return {waxDriver(),    softReliefDriver(), foilDriver(),    posterizeDriver(),
            popArtDriver(), sinCityDriver(),    invSinCityDriver(), oilDriver(),
            pencilDriver(), colourPencilDriver(), comicDriver(), halftoneDriver(),
            c64Driver(),    ditherDriver(),       bubbleDriver(), brushDrawingDriver(), baroqueDriver(), paintbrushDriver(), polygonDriver(), cubeDriver(), chalkDriver(), themeMosaicDriver(), photoMosaicDriver()};
}

}  // namespace painttest
