// Plain single-threaded statements of the painting, drawing, mosaic and raster
// effects, written from their arithmetic alone (no effect-frame or walker
// code): the tests compare the drivers against them bit for bit. The frame's
// choice of full or fast pass, its blend and its geometry come from
// fxtest::reference. Every function takes the parameter block as the driver
// receives it (after the launcher's fields).
#pragma once

#include <cstdint>
#include <vector>

#include "EffectFixture.h"
#include "core/MP_calc.h"

namespace paintref {

using fxtest::Image;

// Controls as the drivers read them.
float slider(float v);    // non-finite as 0
float fraction(float v);  // slider held to 0..1
uint32_t sat16(float x);  // truncation held to 0..65535 (NaN 0)

// The half-widths of the rows beyond the launcher's radius for `kernel`
// (the driver prepares them for its own radius r).
void window(const char* kernel, MP_Params& p, int r);

// Relief family.
Image wax(const Image& src, int w, int h, const MP_Params& p, bool panorama);
Image softRelief(const Image& src, int w, int h, const MP_Params& p, bool panorama);
Image foil(const Image& src, int w, int h, const MP_Params& p, bool panorama);

// Oil painting.
Image oil(const Image& src, int w, int h, const MP_Params& p, bool panorama);

// Pencil (colour = false) and colour-pencil drawing.
Image pencil(bool colour, const Image& src, int w, int h, const MP_Params& p, bool panorama);

// Comic style.
Image comic(const Image& src, int w, int h, const MP_Params& p, bool panorama);

// The colour-key looks (inverse = false: "Sin City").
Image sinCity(bool inverse, const Image& src, int w, int h, const MP_Params& p);

// Posterize and pop art.
Image posterize(const Image& src, int w, int h, const MP_Params& p);
Image popArt(const Image& src, int w, int h, const MP_Params& p);

// Raster effects. The halftone's dots read what earlier dots wrote when it
// runs in place without its layer step.
Image halftone(const Image& src, int w, int h, const MP_Params& p, bool inPlace);
Image c64(const Image& src, int w, int h, const MP_Params& p);
// The dither's result on its destination holding `src` (it reads the destination).
Image dither(const Image& src, int w, int h, const MP_Params& p);

// The recursive stroke painters ("Pinselzeichnung", "Barock Gemälde").
Image brushDrawing(const Image& src, int w, int h, const MP_Params& p, bool panorama);
Image baroque(const Image& src, int w, int h, const MP_Params& p, bool panorama);

// Paint-brush strokes (brush texture in its slot 440..471).
Image paintbrush(const Image& src, int w, int h, const MP_Params& p);
// A 16-bit brush texture of w x h texels in `slot`: a soft disc in the green
// channel's high byte (mask), grey elsewhere.
void brushTexture(int slot, int w, int h);

// Polygon mosaic (its result on a destination holding `src`).
Image polygonize(const Image& src, int w, int h, const MP_Params& p);

// Cube tiles, from the cube pictures in texture slot 3; cubeTexture() puts
// generated ones of w x h texels there.
void cubeTexture(int w, int h);
Image cubify(const Image& src, int w, int h, const MP_Params& p);

// Chalk drawing; chalkPapers() puts generated 8-bit papers in slots 510..513.
void chalkPapers();
Image chalk(const Image& src, int w, int h, const MP_Params& p);

// Photo mosaics; themeTiles() puts a generated 16-bit 6 x 6 tile grid of
// w x h texels in `slot` (540..542).
void themeTiles(int slot, int w, int h);
Image themeMosaic(const Image& src, int w, int h, const MP_Params& p);
Image photoMosaic(const Image& src, int w, int h, const MP_Params& p);

// Bubble tea.
Image bubble(const Image& src, int w, int h, const MP_Params& p);

}  // namespace paintref
