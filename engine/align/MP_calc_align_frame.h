// The frame that every alignment search shares: its work buffers, the common
// start (code the candidate, measure before, refuse pictures without
// information or already aligned) and the common end (code the transformed
// copy, measure after, accept only a real improvement). Internal to the
// alignment sources.
#pragma once

#include <cstdint>

namespace mp_align {

// The three work buffers, from the caller's scratch block or allocated here
// (one block, freed with the frame).
struct Frame {
    unsigned char* codes = nullptr;  // candidate codes, W x H
    unsigned char* work = nullptr;   // smoothing work, W x H
    unsigned short* copy = nullptr;  // transformed copy, 3 x W x H channels
    float before = 0.0f;             // congruence of the candidate as it is
    void* owned = nullptr;
    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();
};

// Common start. Returns 0 to go on, or the search's result code. On 0, and
// on -4, f.before and *before (when given) hold the sampled congruence of
// the candidate's codes.
int begin(Frame& f, unsigned char* scratch, const unsigned short* referenceImage, const unsigned short* image,
          int W, int H, const unsigned char* referenceCodes, bool flatnessTest, float* before);

// Common end on the transformed copy in f.copy. With a null givenAfter the
// copy is coded and smoothed and after is its sampled congruence; otherwise
// after is *givenAfter. Accepts (copies over the image, returns 0) when after
// exceeds f.before by the minimum improvement and reaches the minimum
// equality; otherwise returns -5 with the image unchanged.
int finish(Frame& f, unsigned short* image, int W, int H, const unsigned char* referenceCodes, float* after,
           const float* givenAfter = nullptr);

// d(k) of the searches: 0, -1, +1, -2, +2, ...
inline int alternating(int k) { return (k & 1) ? -((k + 1) / 2) : (k + 1) / 2; }

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Copies one 16-bit RGB pixel.
inline void copyPixel(unsigned short* dst, const unsigned short* src)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}

}  // namespace mp_align
