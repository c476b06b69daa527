// Text headers of the image formats whose picture size FreeImage reads from
// text (Radiance RGBE, PFM, PNM). FreeImage parses those numbers without
// overflow checks and allocates from them, so a file of one of these formats
// is read here first and handed to the decoder only when its header is well
// formed, its size fits the engine's allocation limit and the file is long
// enough to hold the pixels it declares.
//
// OpenEXR files are read through before the decoder sees them. Its header
// reader runs on past the end of a damaged header for ever and takes the
// size fields of known attribute types on trust, so every header (of every
// part) must end within the file and read the same to both. The decoder
// fills a chunk the file lacks, or one too short for its block, with black
// without a word, so every chunk every offset table names must lie whole
// within the file, where its entry says, with a size its block can have.
// FreeImage places a data window that does not start at (0, 0) outside its
// bitmap: such a file is handed to it moved to the origin.
#pragma once

#include <FreeImage.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <vector>

namespace ImageHeaders {

// Where an OpenEXR file's shown picture (its first part) lies: the data
// window's top left corner, the file offset of the data window's value and,
// for a scan line picture not at the origin, the offsets of its chunks' y
// fields.
struct ExrOrigin {
    int32_t x = 0;
    int32_t y = 0;
    int64_t windowAt = -1;
    std::vector<int64_t> lineFields;
};

// What a header declares; `ok` false with the reason when it is refused.
struct Verdict {
    bool ok = false;
    int64_t width = 0;
    int64_t height = 0;
    QString reason;
    ExrOrigin exrOrigin;  // OpenEXR files only
};

// How many leading bytes of a file the checks look at; a header that does
// not end within them is refused.
constexpr int kMaxHeaderBytes = 64 * 1024;

// True for the formats checked here.
bool IsChecked(FREE_IMAGE_FORMAT fif);

// The checks on the head of a file (at most kMaxHeaderBytes of it) and the
// whole file's length.
Verdict CheckRadiance(const QByteArray& head, int64_t fileSize);
Verdict CheckPfm(const QByteArray& head, int64_t fileSize);
Verdict CheckPnm(const QByteArray& head, int64_t fileSize);

// The check of an OpenEXR file read from `file` (open for reading,
// positioned anywhere): single and multi-part files of scan lines or tiles.
// Deep data, unknown compressions and anything the check cannot read as
// the decoder reads it are refused.
Verdict CheckExr(QIODevice& file);

// The bytes of an OpenEXR file accepted by CheckExr (its verdict on these
// very bytes) changed so that the shown picture's data window starts at
// (0, 0), with the same pixels. False when the verdict does not fit them.
bool MoveExrToOrigin(QByteArray* bytes, const Verdict& verdict);

// The check for `fif` on the file at `path`; formats not checked here are
// accepted without reading anything.
Verdict CheckFile(const QString& path, FREE_IMAGE_FORMAT fif);

}  // namespace ImageHeaders
