// The general path from a 16-bit RGB image buffer (or a float bitmap) to an
// image file: the ending of the path picks format and bit depth, the image
// can be cropped and captioned, the metadata of a master file is carried
// over, and the outcome is reported in progress category 4.
//
// Every file is written to a temporary name beside its target and renamed
// into place only when pixels and metadata are complete, so a failed write
// keeps the old file and leaves no temporary behind.
#pragma once

#include <FreeImage.h>

#include <QDateTime>
#include <QRect>
#include <QString>
#include <functional>
#include <span>

#include "cropdata.h"

struct SStoreSettings;

namespace ResultWriter {

enum class EFlagKind { Tiff, Png, PngPreview, Jpeg, Jp2, None, Exr };

struct SFormatRow {
    const char* ending;
    FREE_IMAGE_TYPE type;
    int bpp;
    FREE_IMAGE_FORMAT format;
    EFlagKind flags;
    const char* replacedEnding;  // the ending written on disk instead, or null
    const char* announcement;
    // The format's entry in the save dialog and the batch window's format
    // box, null where it is not offered (the preview PNG); the number
    // "lastsaveformat.ini" keeps for it.
    const char* filter;
    int lastSavedFormat;
};

// Every output format, in the order the save dialog and the batch window
// offer them.
std::span<const SFormatRow> FormatRows();
// Whether the row writes a float (HDR) picture.
inline bool IsFloatFormat(const SFormatRow& row) { return row.type == FIT_RGBF; }
// The row's entry with only its own ending: "TIFF 32-Bit (*.tif32)".
QString OwnEndingEntry(const SFormatRow& row);

// The row whose ending ends the path (case-sensitive), or null.
const SFormatRow* FindFormatRow(const QString& path);
// The path FreeImage writes for the row: ".pn8"/".tif32" at the end become
// ".png"/".tif"; the rest of the path is kept.
QString WrittenPath(const SFormatRow& row, const QString& path);

int TiffFlags(int index);
int PngFlags(int index, bool interlace);
int JpegQuality(int quality, float sliderFraction);
int JpegFlags(int quality, const SStoreSettings& settings);
int FlagsFor(const SFormatRow& row, int quality, const SStoreSettings& settings, bool previewGeneration);

// The crop rectangle (right and bottom exclusive) of a w x h image.
QRect CropRectangle(int w, int h, const SCropData& crop);

// Sets one ASCII tag, the two program tags, both resolutions.
void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const char* value);
void add_tags(FIBITMAP* bitmap);
void SetFreeImageDpi(FIBITMAP* bitmap, int dpi);
QString OriginatingProgram();
QString ProgramVersion();

// Fills a float bitmap of the save's size instead of converting the buffer
// (the fusion from the exposures); returns false when it could not, and the
// file is then not written. A crop cuts the filled picture; no caption.
using FloatFill = std::function<bool(FIBITMAP*)>;

struct SSaveRequest {
    QString path;
    const unsigned short* buffer = nullptr;
    int width = 0;
    int height = 0;
    int quality = 100;
    QString masterPath;
    const SCropData* crop = nullptr;
    FloatFill floatFill;  // used for the float endings only
};

// True for the name of a temporary the writer saves into before the rename:
// "." + a file name with one of the written endings + "." + six letters or
// digits (".IMG_1.jpg.a1B2c3").
bool IsWriterTemporaryName(const QString& name);

// Removes from `folder` (not below it) the writer's temporaries last written
// before `before`: what saves killed midway left behind. Only regular files
// of that name; returns how many went.
int RemoveStaleTemporaries(const QString& folder, const QDateTime& before);

// Writes the file; true when it was written.
bool SaveImageFile(const SSaveRequest& request);
// Writes a float RGB bitmap to ".hdr", ".exr", ".tif32" (always LZW) or ".pfm".
bool SaveImageFileFromFiBitmap(const QString& path, FIBITMAP* bitmap);
// A plain 8-bit JPEG for worker jobs: no messages, no metadata, no crop.
bool SaveJpgImageFileSimple(const QString& path, const unsigned short* buffer, int flags, int width, int height);
bool SaveJpgImageFileToMemorySimple(FIMEMORY* memory, const QString& path, const unsigned short* buffer, int flags,
                                    int width, int height);

// Copies the master's EXIF, GPS, IPTC and XMP into a written file with
// Orientation 1, 300 dpi, the written pixel size, no thumbnail or ICC, and
// the two program tags. True on success or when there is nothing to copy.
bool CopyMasterMetadata(const QString& masterPath, const QString& file, int width, int height);

// libtiff's warnings and errors go to the log instead of stderr; unknown-tag
// and codec warnings are dropped.
void InstallTiffHandlers();

// Where the writer's reports go (category, text, level, progress); the
// progress service unless a test listens itself. Null restores it.
using ReportSink = std::function<void(unsigned int, const QString&, unsigned int, float)>;
void SetReportSink(ReportSink sink);

}  // namespace ResultWriter
