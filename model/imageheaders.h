// Text headers of the image formats whose picture size FreeImage reads from
// text (Radiance RGBE, PFM, PNM). FreeImage parses those numbers without
// overflow checks and allocates from them, so a file of one of these formats
// is read here first and handed to the decoder only when its header is well
// formed, its size fits the engine's allocation limit and the file is long
// enough to hold the pixels it declares.
//
// OpenEXR files are checked for completeness: the decoder fills a chunk that
// the file lacks with black without a word, so a file cut short would load
// as a dark picture. Every chunk the offset table names must lie whole
// within the file.
#pragma once

#include <FreeImage.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>

namespace ImageHeaders {

// What a header declares; `ok` false with the reason when it is refused.
struct Verdict {
    bool ok = false;
    int64_t width = 0;
    int64_t height = 0;
    QString reason;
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

// The completeness check of a single-part OpenEXR file read from `file`
// (open for reading, positioned anywhere). Kinds of files it cannot judge
// (several parts, deep data, an unknown compression) are accepted.
Verdict CheckExr(QIODevice& file);

// The check for `fif` on the file at `path`; formats not checked here are
// accepted without reading anything.
Verdict CheckFile(const QString& path, FREE_IMAGE_FORMAT fif);

}  // namespace ImageHeaders
