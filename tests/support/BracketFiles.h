// A bracketed exposure series written as image files: the synthetic scene of
// SyntheticBracket saved as one 16-bit TIFF per exposure value, darkest
// first. The files are big enough for a series (at least 500 x 500).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "SyntheticBracket.h"

namespace fixtures {

// Writes "<prefix>_<i>.tif" into the folder; the paths in exposure order, or
// an empty list when a file could not be written.
QStringList writeBracketFiles(const QString& folder, int width = 640, int height = 512,
                              const QString& prefix = "bracket");

// The same for a scene of the caller's choosing (size, range, exposure
// values, noise, seed).
QStringList writeBracketFiles(const QString& folder, const BracketOptions& options, const QString& prefix);

// The same with a camera's EXIF data in each file: exposure i taken at
// `captured` plus i seconds ("DateTime" and "DateTimeOriginal", local time)
// with the exposure time of its exposure value (1/60 s at 0). An invalid
// `captured` writes no EXIF data.
QStringList writeBracketFiles(const QString& folder, const BracketOptions& options, const QString& prefix,
                              const QDateTime& captured);

// The exposure time written for an exposure value, as a fraction of seconds
// in lowest terms: 1/60 at 0, 1/240 at -2, 1/15 at 2, 2/1 at 7.
struct ExposureFraction {
    int numerator = 1;
    int denominator = 60;
};
ExposureFraction exposureTimeOf(double ev);

// Three camera-like DNG files (imagefiles::writeDNG) of one scene at the
// exposure scales 0.25, 1 and 4: "<prefix>_<i>.dng", darkest first; empty
// when one could not be written.
QStringList writeDNGBracketFiles(const QString& folder, int width = 640, int height = 512,
                                 const QString& prefix = "bracket");

}  // namespace fixtures
