// Damaged image files as a folder of photographs may hold them: a TIFF copy
// that broke off inside its pixel data, a JPEG whose data is garbled and an
// OpenEXR file cut short. Each starts as a good picture of w x h, so the
// decoders find the picture's layout and then fail, or complain and hand
// back part of it.
#pragma once

#include <QString>

#include <cstdint>

namespace brokeninputs {

// A copy of a 16-bit RGB TIFF (as writeBracketFiles writes them) laid out as
// cameras and editors write TIFFs, the directory first and one uncompressed
// strip per row after it, cut to its first `fraction` of bytes: the decoder
// reads the layout, then misses the strips past the cut ("Read error on
// strip ..."), and FreeImage still returns a bitmap.
bool writeTiffCutInItsStrips(const QString& source, const QString& target, double fraction);

// A JPEG of w x h whose second half is garbled.
bool writeBrokenJpeg(const QString& path, int w, int h, uint32_t seed = 1);

// An OpenEXR file of w x h (float RGB) cut to its first half.
bool writeCutExr(const QString& path, int w, int h, uint32_t seed = 1);

}  // namespace brokeninputs
