// A bracketed exposure series written as image files: the synthetic scene of
// SyntheticBracket saved as one 16-bit TIFF per exposure value, darkest
// first. The files are big enough for a series (at least 500 x 500).
#pragma once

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

// Three camera-like DNG files (imagefiles::writeDNG) of one scene at the
// exposure scales 0.25, 1 and 4: "<prefix>_<i>.dng", darkest first; empty
// when one could not be written.
QStringList writeDNGBracketFiles(const QString& folder, int width = 640, int height = 512,
                                 const QString& prefix = "bracket");

}  // namespace fixtures
