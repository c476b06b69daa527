// Enlargement of a 16-bit RGB picture by any factor through repeated doubling.
// Each doubling learns, from the picture itself, how the 2 x 2 windows of a
// half-size copy relate to the 2 x 2 full-size blocks at their centre (a
// dictionary keyed by the quantised window), and predicts every block of the
// doubled picture from the closest stored window; windows without structure
// take their mean. Around the doublings: optional pre-processing with four
// effects (run by name; a missing one leaves the picture), averaging over
// mirrored and flipped passes, restoring the source's colours, a resample to
// the exact target size and film grain.
//
// The operation keeps its pictures and dictionary in process-wide state: one
// run at a time. Every stage prints its timing line to standard output.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/MP_params.h"

// ---- state ----------------------------------------------------------------------------
extern uint16_t* srimage;       // the picture being built; after a run, the result
extern int srsizex, srsizey;
extern int srdestsizex, srdestsizey;
extern uint16_t* originalcopy;  // the picture the current doubling enlarges
extern uint16_t* scaled;        // the half-size picture the dictionary learns from
extern int SRmse, SReq, SRbc, SRpr;
extern int SRmaxpatches;
extern std::atomic<int> cc_count;

// ---- the run ---------------------------------------------------------------------------
// patchtype 0..11 (what the dictionary learns), aliasing 0..2 (one, two or
// four passes over mirrored and flipped copies), the four search settings,
// zoom, the pre-processing strengths (tone 0.5, the others 0 are neutral),
// grain (below 0.001 none), searchtype 0..2, the source and its size, and the
// progress category. Returns 0, or -1 when an allocation failed or was refused
// by the engine's allocation limit (the result then stays readable, perhaps
// at its doubled size) and for a zoom not finite or not above 0 (nothing
// changes); -2 for a missing source or an empty size.
int MP_SR_SuperResolutionImage(int patchtype, int aliasing, int mse, int eq, int bc, int pr, float zoom, float tone,
                               float saturation, float artifacts, float sharpen, float grain, int searchtype,
                               const uint16_t* src, int width, int height, int category);
// The result (owned by the operation) and its size through non-null pointers.
uint16_t* MP_SR_GetSRImageData(int* width, int* height);
void MP_SR_FreeMemory();
// Releases srimage and allocates a zero-filled 2w x 2h one (null on failure).
void MP_SR_AllocImageMemory(int width, int height);
void MP_SR_MirrorImageBuffer(uint16_t* buffer, int width, int height);
void MP_SR_FlipImageBuffer(uint16_t* buffer, int width, int height);
// srimage takes the chromaticity of source (bilinear at the matching position)
// and keeps each pixel's channel sum.
void MP_SR_ColorNormalization(const uint16_t* source, int width, int height, int category, float progressStart,
                              float progressSpan);
// Adds position-hashed noise of the given amount to srimage.
void MP_SR_AddGrain(float amount);

// ---- region resampling (the operation's own copy, own pass variables) ------------------
// The region [x0, x1) x [y0, y1) of source to the target: a row copy at equal
// size, bilinear when the region is less than twice the target in either
// direction, a box average otherwise.
void MP_SR_MT_zoomPreviewPicture(const uint16_t* source, uint16_t* target, int targetWidth, int targetHeight,
                                 int targetRowLength, int sourceWidth, int sourceHeight, float x0, float y0, float x1,
                                 float y1);
void MP_SR_MT_zoomPreviewPictureInterpolate(const uint16_t* source, uint16_t* target, int targetWidth,
                                            int targetHeight, int targetRowLength, int sourceWidth, int sourceHeight,
                                            float x0, float y0, float x1, float y1);
void MP_SR_MT_zoomPreviewPictureInterpolateLowQuantize(const uint16_t* source, uint16_t* target, int targetWidth,
                                                       int targetHeight, int targetRowLength, int sourceWidth,
                                                       int sourceHeight, float x0, float y0, float x1, float y1);
void MP_SR_zoomPreviewPictureSimple(const uint16_t* source, uint16_t* target, int targetWidth, int targetHeight,
                                    int targetRowLength, int sourceWidth, int sourceHeight, float x0, float y0,
                                    float x1, float y1);
void MP_SR_task_zoomPreviewPictureInterpolate(TaskFuncParams tp);
void MP_SR_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams tp);
// A nine-tap (1 2 1) resampler that no stage of the run uses.
void MP_SR_zoomPreviewPictureTest(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight,
                                  const uint16_t* source, uint16_t* target);

// ---- one doubling: dictionary and search -------------------------------------------------
extern const int MP_SR_Orientation[24][4];

// One doubling pass of image (width x height) added into srimage, divided by 2^shift.
void MP_SR_CalcSuperResolution(const uint16_t* image, int width, int height, int searchtype, int patchtype, int shift,
                               float progressStart, float progressSpan, int category);
void MP_MT_SR_CalcSuperResolution_PermutationRGBPatches(int searchtype, int orientations, int firstTransform,
                                                        int endTransform, const uint16_t* image, int width,
                                                        float progressStart, float progressSpan, int height,
                                                        int shift, int category);
void MP_SR_CreatePatches_PermutationRGBPatches(int orientations, int firstTransform, int endTransform, int width,
                                               int height, int shift, float progressStart, float progressSpan,
                                               const uint16_t* image, int category);
void MP_SR_CreateScaledImage(int width, int height, int halfWidth, int halfHeight, const uint16_t* image);
void MP_MT_SR_Enter_PermutationRGBPatches(TaskFuncParams tp);
// The four values of channel transform t (0..24) of the 2 x 2 window whose
// top-left pixel is `pixel`; other t write nothing.
void MP_SR_GetPatchPermutation(int transform, const uint16_t* pixel, int* values, int rowLength);
void MP_SR_CalcMaxPerClass();
// Returns false when a buffer could not be had (or was refused).
bool MP_SR_AllocPatchMemory();
void MP_SR_FreePatchMemory();
void MP_SR_CalcPatchcount();
void MP_SR_FinalizePatches(int shift);
void MP_task_CalcSuperResolution_mse(TaskFuncParams tp);
void MP_task_CalcSuperResolution_mirrorrotate(TaskFuncParams tp);
void MP_task_CalcSuperResolution_permutation(TaskFuncParams tp);
// Ascending in-place sort of values[first..last].
void MP_SR_quickSort(int* values, int first, int last);
int MP_SR_partition(int* values, int first, int last);

// Dictionary introspection (tests and diagnostics).
int MP_SR_GetPatchCount();
int MP_SR_GetMaxPerClass();
// The search of one window (values already >> 4) of the given mean over the
// first `orientations` orientations: the dictionary place, or -1 (the
// matching orientation through the non-null pointer).
int MP_SR_SearchPatch(const int q[4], int mean, int orientations, int* orientation);
