// Automatic de-ghosting: three-valued code images of an exposure and of the
// master, a block search that paints negative circular dabs into the manual
// weight maps where they disagree, and the luminance balance of the fused
// result toward the master where manual weights removed contributions. A
// lowered exposure takes its share of the fused brightness with it; the
// balance gives the removed share of its weight back, filled with the
// master's picture as that exposure shows it where it kept its weight (per
// channel, its mean value per master value), and never more weight than the
// marks removed nor more than the exposure has on such content around the
// pixel; the marked pixels are fused again that way by the fusion the
// current settings give (the integral multiplier and metric).
// In frames with sensor noise the coders leave features within the noise band
// around their thresholds uncertain (the colour method also nearly grey and
// clipped pixels) unless the neighbourhood's middle is a gap wider than the
// noise, which decides each side's code, and a block counts as moving only
// when its disagreements exceed what that noise alone would give (that
// excess, against the whole block, takes the place of the limit on the share
// of uncertain pixels); only the excess sets the dab, a block whose excess falls short of half its certain
// pixels (an object's rim) paints a dab of that share of the full dab's area,
// and the dabs lower the weight only near the disagreeing blocks or where the
// frame shows no clear agreement with the master (flat, featureless parts).
#pragma once

#include <cstdint>
#include <vector>

struct MP_HDR_DATA;

void MP_convertToDeGhostMTB(const uint16_t* image, uint8_t* codes, int width, int height, float* lower, float* upper);
void MP_convertToDeGhostMTBlocal(const uint16_t* image, uint8_t* codes, int width, int height, float* lower,
                                 float* upper);
// The coders and searches run their per-pixel passes in row bands on the
// engine's band threads under an MP_AlignBandScope, else on the calling
// thread (searches may then run side by side), with the same results.
// 1 when a block was painted, 0 when nothing was, -1 without working memory.
int MP_CalcDeGhost(int width, int height, int fullWidth, int fullHeight, const uint16_t* image,
                   const uint8_t* referenceCodes, float strength, int16_t* map, int16_t* fullMap);
// The same search with the master's own picture (width x height, 16-bit RGB)
// beside its codes: in a noisy frame the brightness of each pixel is held
// against the master's as well. A null master searches by the codes alone.
int MP_CalcDeGhostAgainstMaster(int width, int height, int fullWidth, int fullHeight, const uint16_t* image,
                                const uint16_t* master, const uint8_t* referenceCodes, float strength, int16_t* map,
                                int16_t* fullMap);
// The maps' blur kept near the dabs: the tiles (a hundred-and-twentieth of
// the larger side) in which a map differs from its state before the search
// (`before`, null for a map that was 0 everywhere), and, once the map is
// blurred, that state restored beyond one tile of those; where the dabs
// painted, the blurred map keeps at least the depth they gave (`painted`,
// the map as the search left it, before the blur). Each runs its pass in
// row bands.
std::vector<uint8_t> MP_DeGhostMarkedTiles(const int16_t* before, const int16_t* map, int width, int height);
void MP_DeGhostKeepMarksNear(const int16_t* before, int16_t* map, int width, int height,
                             const std::vector<uint8_t>& marked, const int16_t* painted);
// 0, or -1 without a reference picture or result (nothing is then changed).
int MP_CalcDeGhostLuminanceBalance(MP_HDR_DATA* data, int width, int height);
