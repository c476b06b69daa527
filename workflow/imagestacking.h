// Averaging a sequence of pictures of one scene into one master frame: dark
// and flat frames are averaged as they are, light frames are aligned to the
// first one first. The pictures are decoded in parallel batches on the job
// pool, RAW files are brought to their previews' brightness, summed into a
// 32-bit accumulator and divided by their number.
//
// The stacker works on the calling (GUI) thread and reports through the
// current progress scope (category 1), when there is one.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Stacking {

enum EKind { eDarkFrames = 1, eFlatFrames = 2, eLightFrames = 3 };

inline constexpr int kMaxImages = 30000;

// The alignment factor of a slider fraction: below 0.5 mapped to
// f x 0.6 + 0.2, else f.
float SliderFactor(float fraction);

// The re-exposure value that brings a picture of average luminance M to a
// preview luminance L: clamp(0.5 + 0.5 x sign(d) x |d|^0.175, 0.01, 1).
float ReExposeValue(float previewLuminance, float averageLuminance);

// The proposed file name (without folder and extension): the reference
// file's base name, "_plus_", the stacked count minus 1 and "_Masterdark",
// "_Masterflat" or "_Masterlight".
QString DefaultName(const QString& referenceFile, int stackedCount, int kind);

struct SResult {
    int width = 0;
    int height = 0;
    int stacked = 0;
    QString referenceFile;
    // 16-bit RGB, width x height x 3 (empty when nothing was stacked).
    std::vector<uint16_t> image;
    // False when the accumulator could not be allocated.
    bool accumulatorAllocated = true;
};

struct SSettings {
    int kind = eDarkFrames;
    float accuracy = 0.5f;  // already mapped by SliderFactor
    float radius = 0.5f;
    // The batch size; 0 takes the engine's ideal thread count.
    int batch = 0;
};

// Stacks the first kMaxImages files of the list in the order given (the
// caller sorts). Files that do not load and pictures of another size are
// skipped.
SResult StackImages(const QStringList& files, const SSettings& settings);

}  // namespace Stacking
