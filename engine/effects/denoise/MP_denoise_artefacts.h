// The quantities of the artefact reduction and its serial diffusion stage,
// shared by the driver, its tests and its benchmark.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// Level count index n = int(1 + 8 "Streuung"), 1..9.
int MP_ArtifactLevelCount(float scatter);
// Level weight E_j = (1 - j / (2n + 1))^(1 + 8k).
float MP_ArtifactLevelWeight(int j, int n, float k);
// Sample spacing of a level of radius D: 1 below 4, doubling with every
// doubling of D, 256 from 512 on.
int MP_ArtifactSpacing(int D);
// Quantisation levels Hq = (1 - "Dither"^0.001) 65521 + 14: 65535 at 0, 14 at 100 %.
float MP_ArtifactQuantisation(float dither);

// The smoothing band pass (reads the pass variables of the driver).
void MP_TaskLayer_calcPixelRemoveArtifacts(TaskFuncParams tp);
// The diffusion stage over the whole picture on the calling thread: requantises
// the smoothed picture S (which receives the diffused errors) with Hq levels,
// blends the result over `picture` (input and output) with the mode, opacity
// and the prepared geometry row 4 of params, and reports every 1024 rows when
// `report`.
void MP_RemoveArtifactsDiffuse(int width, int height, uint16_t* S, const uint16_t* Fl, uint16_t* picture, float Hq,
                               int mode, float opacity, MP_Params* params, bool report);
