// Writing an exposure series to numbered files: every exposure as an RGBA
// TIFF whose alpha is its weight map (for stacking as masked layers in an
// editor), and synthetic brackets derived from the result by power curves.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace SeriesExport {

// Progress category of the series export and of the synthetic series.
inline constexpr unsigned int kExportCategory = 4;
inline constexpr unsigned int kSyntheticCategory = 18;

// The pixel depth a chosen path asks for: its last five characters ".tiff"
// give 16 bits, its last four ".tif" 8 bits (both case-sensitive), anything
// else nothing.
enum class ETiffDepth { eNone = 0, eEight = 8, eSixteen = 16 };
ETiffDepth DepthOfPath(const QString& path);

// File k (from 1) of a chosen path: split at the path's last "." into base
// and extension, "base_kk.extension" with k as two digits at least.
QString NumberedPath(const QString& path, int k);

// Automatic weight plus manual correction, held to 0..65535 (a missing map
// counts 0).
inline unsigned short CombinedWeight(const unsigned short* automatic, const short* manual, size_t i)
{
    int v = (automatic ? automatic[i] : 0) + (manual ? manual[i] : 0);
    return static_cast<unsigned short>(v < 0 ? 0 : (v > 65535 ? 65535 : v));
}

enum EExportResult { eWritten = 0, eNothingWritten = 1, eNoMemory = -1, eWriteFailed = -2 };

// Writes one exposure as an uncompressed RGBA TIFF (8 or 16 bits by the
// path's ending). The colour is the 16-bit RGB image (rows top-down; the
// high byte at 8 bits), the alpha the combined weight, fully opaque for the
// first exposure (index 0). With a readable master file the file gets the
// master's metadata, 300 dpi and the program tags. Failures are reported in
// category 4 at level 2; the file is written under a temporary name and
// renamed into place.
int ExportExposureFile(const QString& path, const unsigned short* rgb, const unsigned short* automaticWeight,
                       const short* manualWeight, int width, int height, int index, const QString& masterPath);

// The synthetic brackets: button text (context "CExposureSeries"), file
// count, the exponent of file 01 and the factor from one file to the next.
struct SSyntheticChoice {
    const char* text;
    int files;
    float firstExponent;
    float factor;
};
inline constexpr int kSyntheticChoiceCount = 3;
extern const SSyntheticChoice kSyntheticChoices[kSyntheticChoiceCount];

// t[i] = integer part of 65535 x (i / 65535)^exponent, i = 0..65535 (exact for
// the exponent 1).
void FillPowerTable(int32_t* table, float exponent);
// Every red, green and blue value of the source through the table (w x h
// pixels, three values each), in row bands on all cores.
void MapThroughTable(const int32_t* table, const unsigned short* source, unsigned short* target, int width,
                     int height);

}  // namespace SeriesExport
