// The open of a bracket as a user meets it: the program's main window on a
// fresh home (so every setting is the program's default), the bracket's files
// loaded through the main window's load command, the "RAW-Entwicklung" window
// confirmed with its defaults (noise reduction "Qualität hoch", alignment on),
// the series merged with the operator dock's default operator and sliders and
// shown, then the full-size result the preview button shows. Shared by the
// open benchmark and its side-by-side run with the peer library.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace useropen {

// Five 27-megapixel exposures (6310 x 4300, -4 .. +4 EV in 2-EV steps) of a
// synthetic scene as 8-bit JPEG files, every second one moved by a few
// pixels as a hand-held bracket is; written once per process.
const QStringList& Bracket();

struct SFigures {
    bool ok = false;
    std::string error;
    double previewMs = 0;     // confirm button to the shown preview result
    double fullMs = 0;        // confirm button to the shown full-size result
    double processSeconds = 0;  // processor time of the process over the same span
    double peakMB = 0;        // the process's peak resident memory afterwards
    double denoisedFrames = 0;  // frames the load's noise reduction ran on
    double alignMs = 0;       // the alignment's own timing line
    int width = 0, height = 0;
};

// One open in a fresh main window; the window is gone afterwards.
SFigures Open(const QStringList& files);

}  // namespace useropen
