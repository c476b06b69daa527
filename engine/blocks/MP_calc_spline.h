// Curves that map a value in [0, 1] to [0, 1]: the six-point natural cubic
// spline of the operators' spline controls (as a value, as a 16-bit lookup
// table and as coefficients in the parameter block), the natural cubic spline
// through any number of points, and Lagrange and blended-parabola curves.
//
// All arithmetic is single precision, in the order written in the .cpp: the
// tables the kernels build from these curves must come out identical to the
// bit on every machine.
//
// Six-point functions take x1..x6, y1..y6 in that order (a spline row of the
// parameter matrix holds them interleaved: p[k][0] = x1, p[k][1] = y1, ...).
// They ignore x1 and x6 and put the end knots at -0.01 and 1.01, so a curve is
// defined on all of [0, 1] whatever the outer points hold.
#pragma once

#include "core/MP_params.h"

// The cubic N-point functions work in storage for this many points; with more
// (or with fewer than one) they yield 0.
#define MP_SPLINE_MAX_POINTS 501

// The six-point spline at x; clamped to [0, 1] when clampFlag != 0. When all
// six y are equal the result is y1 itself, unclamped.
float MP_cubicSpline(int clampFlag, float x, float x1, float x2, float x3, float x4, float x5, float x6,
                     float y1, float y2, float y3, float y4, float y5, float y6);

// Fills table[v] for v in [first, end) with the six-point spline at
// v * (1 / 65535), clamped to [0, 1]. Table-plan bands call it on their own
// entries of one shared table. Returns 0.
float MP_cubicSplineTable(int first, int end, float* table, float x1, float x2, float x3, float x4, float x5,
                          float x6, float y1, float y2, float y3, float y4, float y5, float y6);

// Writes the six-point spline's a, b, c, d and knot positions xp into the
// block (segments 1..6; index 0 is a = b = c = d = 0, xp = -0.02). Returns 0.
float MP_cubicSplineCoefficients(MP_Params* params, float x1, float x2, float x3, float x4, float x5, float x6,
                                 float y1, float y2, float y3, float y4, float y5, float y6);

// The natural cubic spline through n points (xs strictly increasing) at x,
// raised to 0 when negative. One point gives its y (constant curve).
float MP_CubicNPtSpline(int n, const float* xs, const float* ys, float x);

// Writes out[0..tableSize] (tableSize + 1 entries) with the n-point spline from
// xFrom to xTo in accumulated steps, each raised to 0 when negative.
// Returns 0.
float MP_CubicNPtSplineTable(int tableSize, float* out, int n, const float* xs, const float* ys, float xFrom,
                             float xTo);

// The Lagrange polynomial through n points at x, raised to 0 when negative;
// 0 when n <= 0.
float MP_LagrangeNPtSpline(int n, const float* xs, const float* ys, float x);

// Writes out[0..tableSize] with the Lagrange polynomial from xFrom to xTo,
// raised to 0 when negative; zeros when n <= 0; nothing when tableSize < 0.
// Returns 0.
float MP_LagrangeNPtSplineTable(int tableSize, float* out, int n, const float* xs, const float* ys, float xFrom,
                                float xTo);

// The Lagrange polynomial through n points at x, unclamped; 0 when n <= 0.
float MP_NptLagrangePolynom(int n, const float* xs, const float* ys, float x);

// The Lagrange polynomial through the six points at x, clamped to [0, 1].
float MP_lagrangePolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                         float y3, float y4, float y5, float y6);

// Blended parabolas through the six points at x, clamped to [0, 1]; 0 outside
// the outer knots.
float MP_parabelPolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                        float y3, float y4, float y5, float y6);
