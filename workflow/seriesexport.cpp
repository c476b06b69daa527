/*
 * Turns the exposures of a series into RGBA TIFF files and supplies the power-curve tables from
 * which synthetic brackets are made. ExportExposureFile picks the depth from the path, interleaves
 * colour and weight into one pixel buffer in parallel row bands, writes it under a temporary name,
 * adds the master's metadata and only then commits the file. For brackets, FillPowerTable has to
 * fill a table before MapThroughTable sends an image through it. Each parallel pass gets its
 * arguments through a small struct on the caller's stack, so the struct must outlive the pass.
 */
#include "seriesexport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>
#include <tiffio.h>

#include <cmath>
#include <new>
#include <vector>

#include "QZ_Global.h"
#include "core/MP_calc.h"
#include "core/kernelthreads.h"
#include "exportsupport.h"
#include "resultimagewriter.h"

namespace SeriesExport {

// The exponent of a file is firstExponent times factor to the power of its zero-based position:
// five files give 4, 2, 1, 0.5, 0.25 and nine run from 16 down to 0.0625. Each row passes through
// exactly 1 in the middle, which reproduces the result unchanged. Changing files, firstExponent or
// factor alone would move that neutral file. An exponent above 1 darkens, one below 1 brightens.
const SSyntheticChoice kSyntheticChoices[kSyntheticChoiceCount] = {
    {QT_TRANSLATE_NOOP("CExposureSeries", "Drei (-2, 0 EV, +2)"), 3, 4.0f, 0.25f},
    {QT_TRANSLATE_NOOP("CExposureSeries", "Fünf (-2 .. 0 EV .. +2)"), 5, 4.0f, 0.5f},
    {QT_TRANSLATE_NOOP("CExposureSeries", "Neun (-4 .. 0 EV .. +4)"), 9, 16.0f, 0.5f},
};

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

// ---- per pixel --------------------------------------------------------------------------

template <typename T>
inline T Sample(unsigned short v);
// Keeps the high byte without rounding: 65535 gives 255, 256 gives 1 and 255 gives 0.
template <>
inline uint8_t Sample<uint8_t>(unsigned short v)
{
    return static_cast<uint8_t>(v >> 8);
}
template <>
inline uint16_t Sample<uint16_t>(unsigned short v)
{
    return v;
}

// ---- bands ----------------------------------------------------------------------------------

struct SFillVars {
    const unsigned short* rgb;
    const unsigned short* automatic;
    const short* manual;
    void* out;
    int width;
    bool opaque;
};

// Handles rows p.first up to but not including p.end. Bands write separate rows of out and only
// read the inputs, so they need no locking. T must match the depth for which out was allocated,
// because out arrives as a void pointer.
template <typename T>
void FillBand(TaskFuncParams p)
{
    const auto* v = static_cast<const SFillVars*>(p.vars);
    T* out = static_cast<T*>(v->out);
    const size_t w = static_cast<size_t>(v->width);
    for (int y = p.first; y < p.end; ++y) {
        for (size_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            T* o = out + i * 4;
            o[0] = Sample<T>(v->rgb[i * 3]);
            o[1] = Sample<T>(v->rgb[i * 3 + 1]);
            o[2] = Sample<T>(v->rgb[i * 3 + 2]);
            // An opaque exposure does not read the weight maps at all. Otherwise the sum is
            // clamped at 16 bits before it is reduced: automatic 60000 plus manual 10000 becomes
            // 65535, or 255 at 8 bits.
            o[3] = v->opaque ? Sample<T>(65535) : Sample<T>(CombinedWeight(v->automatic, v->manual, i));
        }
    }
}

struct SMapVars {
    const int32_t* table;
    const unsigned short* source;
    unsigned short* target;
    int width;
};

// Treats a row as width x 3 independent values, so the channel order does not matter. The table is
// indexed by the raw 16-bit value and must therefore hold all 65536 entries.
void MapBand(TaskFuncParams p)
{
    const auto* v = static_cast<const SMapVars*>(p.vars);
    const size_t row = static_cast<size_t>(v->width) * 3;
    for (int y = p.first; y < p.end; ++y) {
        const unsigned short* s = v->source + static_cast<size_t>(y) * row;
        unsigned short* t = v->target + static_cast<size_t>(y) * row;
        for (size_t i = 0; i < row; ++i) t[i] = static_cast<unsigned short>(v->table[s[i]]);
    }
}

struct STableVars {
    int32_t* table;
    float exponent;
};

// Here a band is a range of table entries, not of image rows. With exponent 2, entry 32768 becomes
// 16384 (16384.25 truncated); with 0.5 it becomes 46340.
void TableBand(TaskFuncParams p)
{
    const auto* v = static_cast<const STableVars*>(p.vars);
    // In double and with a guard far below one step, so that the exponent 1
    // maps every value to itself (single precision lost a step on some).
    for (int i = p.first; i < p.end; ++i)
        v->table[i] = static_cast<int32_t>(65535.0 * std::pow(static_cast<double>(i) / 65535.0, double(v->exponent)) +
                                           1e-6);
}

// ---- the file ---------------------------------------------------------------------------------

bool MasterReadable(const QString& masterPath)
{
    // An empty path is the normal way to have no master, and it ends here without touching
    // FreeImage.
    if (masterPath.isEmpty() || !QFileInfo(masterPath).isFile()) return false;
    const QByteArray name = QFile::encodeName(masterPath);
    // The file's signature is tried first; the name's extension decides only when the signature is
    // not recognised. Nothing is decoded here, so a true result says that the format can be read,
    // not that the file is intact.
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(name.constData(), 0);
    if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(name.constData());
    return fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif);
}

// libtiff reports through the handlers the result writer installs.
bool WriteTiff(const QString& path, const void* pixels, int width, int height, int bits, bool withResolution)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // The weight is a mask, not premultiplied into the colour.
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    // Has to follow SAMPLESPERPIXEL, since libtiff checks the number of extra samples against it.
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    // Length of one row in the pixel buffer, without padding: 1000 pixels take 8000 bytes at 16
    // bits and 4000 at 8 bits. It must agree with the layout FillBand produces.
    const size_t rowBytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(bits / 8);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, static_cast<uint32_t>(rowBytes)));
    if (withResolution) {
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0f);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0f);
        const QByteArray software = ResultWriter::OriginatingProgram().toUtf8();
        TIFFSetField(tif, TIFFTAG_SOFTWARE, software.constData());
    }
    bool ok = true;
    const auto* bytes = static_cast<const unsigned char*>(pixels);
    // Rows go out in ascending order, and the loop ends at the first one that fails.
    for (int y = 0; y < height && ok; ++y)
        ok = TIFFWriteScanline(tif, const_cast<unsigned char*>(bytes + static_cast<size_t>(y) * rowBytes),
                               static_cast<uint32_t>(y), 0) >= 0;
    // Reached after a failed row too, so the handle is released before the caller deals with the
    // temporary file.
    TIFFClose(tif);
    return ok;
}

}  // namespace

// ".tiff" does not end in ".tif", so the two tests cannot both match. "a.TIF" matches neither and
// gives eNone.
ETiffDepth DepthOfPath(const QString& path)
{
    if (path.endsWith(QLatin1String(".tiff"), Qt::CaseSensitive)) return ETiffDepth::eSixteen;
    if (path.endsWith(QLatin1String(".tif"), Qt::CaseSensitive)) return ETiffDepth::eEight;
    return ETiffDepth::eNone;
}

// "shot.tiff" with k = 3 becomes "shot_03.tiff"; k = 120 simply uses three digits.
QString NumberedPath(const QString& path, int k)
{
    const int dot = path.lastIndexOf('.');
    const QString base = dot < 0 ? path : path.left(dot);
    const QString extension = dot < 0 ? QString() : path.mid(dot + 1);
    return QString("%1_%2.%3").arg(base).arg(k, 2, 10, QChar('0')).arg(extension);
}

int ExportExposureFile(const QString& path, const unsigned short* rgb, const unsigned short* automaticWeight,
                       const short* manualWeight, int width, int height, int index, const QString& masterPath)
{
    MP_ClearBuffer();
    const ETiffDepth depth = DepthOfPath(path);
    // Leaves without a report: an ending that asks for no TIFF is a result of its own, not a
    // failure.
    if (depth == ETiffDepth::eNone) return eNothingWritten;
    const bool master = MasterReadable(masterPath);
    if (master) GUI::LogLine("Load Master to CloneMetaData: " + masterPath);

    const int bytes = depth == ETiffDepth::eSixteen ? 2 : 1;
    const uint64_t size = static_cast<uint64_t>(width > 0 ? width : 0) * static_cast<uint64_t>(height > 0 ? height : 0) *
                          4u * static_cast<uint64_t>(bytes);
    unsigned char* pixels = nullptr;
    // pixels stays null for missing colour, for an empty or negative size and above 2^40 bytes,
    // and all of these return eNoMemory like a failed allocation. A 6000 x 4000 image at 16 bits
    // needs 192,000,000 bytes.
    if (rgb && width > 0 && height > 0 && size <= (uint64_t(1) << 40))
        pixels = new (std::nothrow) unsigned char[static_cast<size_t>(size)];
    if (!pixels) {
        ExportSupport::Report(kExportCategory, Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2);
        return eNoMemory;
    }
    SFillVars vars{rgb, automaticWeight, manualWeight, pixels, width, index == 0};
    TaskFuncParams tp{};
    tp.vars = &vars;
    MP_RunPlainPass(depth == ETiffDepth::eSixteen ? &FillBand<uint16_t> : &FillBand<uint8_t>, tp, height);

    ExportSupport::CTemporaryTarget temp(path);
    bool ok = temp.IsValid() && WriteTiff(temp.Path(), pixels, width, height, bytes * 8, master);
    // The buffer is finished with once the TIFF is written, so it goes before the metadata step.
    delete[] pixels;
    // Works on the temporary file, before Commit, so a failure here keeps an incomplete file from
    // being put in place under the chosen path.
    if (ok && master) ok = ResultWriter::CopyMasterMetadata(masterPath, temp.Path(), width, height);
    if (ok) ok = temp.Commit();
    if (!ok) {
        ExportSupport::Report(kExportCategory,
                              Tr("Dateifehler:") + " " + path + " " + Tr("konnte nicht erstellt werden"), 2);
        return eWriteFailed;
    }
    return eWritten;
}

// The table must have room for 65536 entries, one for each possible 16-bit value.
void FillPowerTable(int32_t* table, float exponent)
{
    STableVars vars{table, exponent};
    TaskFuncParams tp{};
    tp.vars = &vars;
    MP_RunTablePass(&TableBand, tp, 65536);
}

void MapThroughTable(const int32_t* table, const unsigned short* source, unsigned short* target, int width,
                     int height)
{
    if (!table || !source || !target || width < 1 || height < 1) return;
    SMapVars vars{table, source, target, width};
    TaskFuncParams tp{};
    tp.vars = &vars;
    MP_RunPlainPass(&MapBand, tp, height);
}

}  // namespace SeriesExport
