/*
 * Turns synthetic scenes into image files on disk. The overload taking BracketOptions does the
 * TIFF writing; the size-only overload fills in options for it, and the dated one calls it and
 * then adds EXIF data to the finished files. Failure is reported as an empty list, and files
 * written before the failure stay in the folder.
 */
#include "BracketFiles.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>

#include <cmath>

#include "ImageFiles.h"
#include "SyntheticBracket.h"

namespace fixtures {

QStringList writeBracketFiles(const QString& folder, int width, int height, const QString& prefix)
{
    BracketOptions options;
    options.width = width;
    options.height = height;
    return writeBracketFiles(folder, options, prefix);
}

// The folder must already exist, since only the DNG writer creates it. The index i in the file
// name is also the index of the exposure, which the EXIF overload relies on.
QStringList writeBracketFiles(const QString& folder, const BracketOptions& options, const QString& prefix)
{
    const int width = options.width;
    const int height = options.height;
    const SyntheticBracket bracket = makeSyntheticBracket(options);
    QStringList paths;
    for (size_t i = 0; i < bracket.exposures.size(); ++i) {
        FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, width, height);
        if (!bitmap) return {};
        const std::vector<uint16_t>& px = bracket.exposures[i];
        for (int y = 0; y < height; ++y) {
            // FreeImage keeps its rows bottom-up.
            auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, height - 1 - y));
            for (int x = 0; x < width; ++x) {
                // Samples are packed RGB without row padding: at width 640, pixel x = 2, y = 1
                // starts at (640 + 2) * 3 = 1926.
                const size_t k = (size_t(y) * width + x) * 3;
                row[x].red = px[k];
                row[x].green = px[k + 1];
                row[x].blue = px[k + 2];
            }
        }
        const QString path = QDir(folder).filePath(QString("%1_%2.tif").arg(prefix).arg(i));
        const bool saved = FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(path).constData(), 0);
        // Unloading comes before the check of saved, so the bitmap is released on failure too.
        FreeImage_Unload(bitmap);
        if (!saved) return {};
        paths.append(path);
    }
    return paths;
}

// Only whole seconds or unit fractions come out, so times are rounded: ev 5 is 0.533 s and gives
// 1/2, while ev 6 is 1.067 s and gives 1/1.
ExposureFraction exposureTimeOf(double ev)
{
    const double seconds = std::pow(2.0, ev) / 60.0;
    ExposureFraction f;
    if (seconds >= 1.0) {
        f.numerator = int(std::lround(seconds));
        f.denominator = 1;
    } else {
        f.numerator = 1;
        f.denominator = int(std::lround(1.0 / seconds));
    }
    return f;
}

QStringList writeBracketFiles(const QString& folder, const BracketOptions& options, const QString& prefix,
                              const QDateTime& captured)
{
    const QStringList paths = writeBracketFiles(folder, options, prefix);
    if (!captured.isValid()) return paths;
    // An empty list from the failed TIFF step skips this loop and is returned as it is.
    for (int i = 0; i < paths.size(); ++i) {
        imagefiles::ExifValues v;
        v.make = "Quorbel Test";
        v.model = "Bracket Writer";
        v.dateTime = captured.addSecs(i).toString("yyyy:MM:dd hh:mm:ss");
        v.dateTimeOriginal = v.dateTime;
        // Path i belongs to ev[i]; at() throws if there are fewer exposure values than files.
        const ExposureFraction t = exposureTimeOf(options.ev.at(size_t(i)));
        v.exposureNumerator = t.numerator;
        v.exposureDenominator = t.denominator;
        v.iso = 100;
        if (!imagefiles::writeExif(paths[i], v)) return {};
    }
    return paths;
}

QStringList writeDNGBracketFiles(const QString& folder, int width, int height, const QString& prefix)
{
    QDir().mkpath(folder);
    QStringList paths;
    const float scales[] = {0.25f, 1.0f, 4.0f};
    for (int i = 0; i < 3; ++i) {
        const QString path = QDir(folder).filePath(QString("%1_%2.dng").arg(prefix).arg(i));
        if (!imagefiles::writeDNG(path, width, height, scales[i])) return {};
        paths << path;
    }
    return paths;
}

}  // namespace fixtures
