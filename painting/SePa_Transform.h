// The geometric transforms of the masks and pictures (crop, mirror, flip,
// quarter turns) as one copy from a source picture into a destination
// picture, run in row bands of the destination on all cores.
#pragma once

namespace SePa {

enum class ETransform { Crop, Mirror, Flip, RotateLeft, RotateRight };

struct STransformJob {
    ETransform task = ETransform::Mirror;
    int samples = 1;                    // per pixel: 1 mask, 3 picture
    const unsigned short* src = nullptr;
    int srcWidth = 0, srcHeight = 0;
    unsigned short* dst = nullptr;
    int dstWidth = 0, dstHeight = 0;    // the result's size (turned for quarter turns)
    int left = 0, top = 0;              // of the crop in the source
};

// True when the sizes fit the task (a crop lies inside the source) and the
// copy was made; false leaves the destination untouched.
bool Transform(const STransformJob& job);

}  // namespace SePa
