// Loading an exposure: sizing from a decoded bitmap, conversion of every
// supported FreeImage image type into 16-bit RGB, reloading the exposure's own
// file, and the plain single-file decoder.
#include "exposure.h"

#include <FreeImage.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>

#include "blocks/MP_calc_freeimage.h"
#include "decodermessages.h"
#include "blocks/MP_calc_stats.h"
#include "core/MP_calc.h"
#include "hdrprogress.h"
#include "imageheaders.h"
#include "imageloader.h"
#include "storesettings.h"

namespace {

// ---- per-sample arithmetic ----------------------------------------------------------

// A float value stored as a 16-bit sample: 0 below 0 or for a NaN, 65535
// above, otherwise truncated.
inline unsigned short store(float v)
{
    if (!(v >= 0.0f))
        return 0;
    if (v > 65535.0f)
        return 65535;
    return (unsigned short)(int)v;
}

inline unsigned short fromByte(BYTE b) { return (unsigned short)(b << 8); }

// The mapping of float samples onto 0..65535 through their range:
// ((s - min) / range)^(1 / (gamma + add)) * 65535.
struct FloatRange {
    float min;
    float range;
    float exponent;
    unsigned short map(float s) const { return store(powf((s - min) / range, exponent) * 65535.0f); }
};

// Clears negative and non-finite samples in the bitmap itself (an HDR file
// may carry them), finds the range of the first `channels` samples of each
// pixel and prints it. add = ln(ln(range) + 1) only for ranges above 1: below
// that the term is undefined or would make the exponent negative.
FloatRange scanFloatRange(FIBITMAP* dib, unsigned w, unsigned h, unsigned stride, unsigned channels)
{
    float mn = 1e8f;
    float mx = 0.0f;
    for (unsigned i = 0; i < h; ++i) {
        float* p = (float*)FreeImage_GetScanLine(dib, (int)i);
        for (unsigned x = 0; x < w; ++x, p += stride) {
            for (unsigned c = 0; c < channels; ++c) {
                if (!(p[c] >= 0.0f) || !std::isfinite(p[c]))
                    p[c] = 0.0f;
                if (p[c] < mn)
                    mn = p[c];
                if (p[c] > mx)
                    mx = p[c];
            }
        }
    }
    if (mx <= mn)
        mx = mn + 0.001f;
    float range = mx - mn;
    if (!(range > 0.0f)) {  // 0.001 lost in rounding near the top of the float range
        mx = std::nextafter(mn, 3.0e38f);
        range = mx - mn;
    }
    const float add = range <= 1.0f ? 0.0f : logf(logf(range) + 1.0f);
    std::printf("Min: %f | Max: %f -> add: %f\r\n", mn, mx, add);
    std::fflush(stdout);
    return FloatRange{mn, range, 1.0f / (MP_UI_GetHDRGammaValue() + add)};
}

inline unsigned short* destRow(unsigned short* dst, unsigned w, unsigned h, unsigned scanLine)
{
    return dst + (size_t)(h - 1 - scanLine) * (size_t)w * 3;
}

void convertBitmap8(FIBITMAP* dib, unsigned w, unsigned h, unsigned short* dst)
{
    const unsigned k = FreeImage_GetLine(dib) / w;
    for (unsigned i = 0; i < h; ++i) {
        const BYTE* s = FreeImage_GetScanLine(dib, (int)i);
        unsigned short* d = destRow(dst, w, h, i);
        for (unsigned x = 0; x < w; ++x, s += k, d += 3) {
            d[0] = fromByte(s[FI_RGBA_RED]);
            d[1] = fromByte(s[FI_RGBA_GREEN]);
            d[2] = fromByte(s[FI_RGBA_BLUE]);
        }
    }
}

void convertUInt16(FIBITMAP* dib, unsigned w, unsigned h, unsigned short* dst)
{
    for (unsigned i = 0; i < h; ++i) {
        const unsigned short* s = (const unsigned short*)FreeImage_GetScanLine(dib, (int)i);
        unsigned short* d = destRow(dst, w, h, i);
        for (unsigned x = 0; x < w; ++x, d += 3)
            d[0] = d[1] = d[2] = s[x];
    }
}

void convertRGB16(FIBITMAP* dib, unsigned w, unsigned h, unsigned short* dst, unsigned stride)
{
    for (unsigned i = 0; i < h; ++i) {
        const unsigned short* s = (const unsigned short*)FreeImage_GetScanLine(dib, (int)i);
        unsigned short* d = destRow(dst, w, h, i);
        for (unsigned x = 0; x < w; ++x, s += stride, d += 3) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
}

void convertFloatRange(FIBITMAP* dib, unsigned w, unsigned h, unsigned short* dst, unsigned stride,
                       unsigned channels)
{
    const FloatRange r = scanFloatRange(dib, w, h, stride, channels);
    for (unsigned i = 0; i < h; ++i) {
        const float* s = (const float*)FreeImage_GetScanLine(dib, (int)i);
        unsigned short* d = destRow(dst, w, h, i);
        for (unsigned x = 0; x < w; ++x, s += stride, d += 3) {
            if (channels == 1) {
                d[0] = d[1] = d[2] = r.map(s[0]);
            } else {
                d[0] = r.map(s[0]);
                d[1] = r.map(s[1]);
                d[2] = r.map(s[2]);
            }
        }
    }
}

// The loader threads' form of float RGB: a gamma curve without range.
void convertRGBFGamma(FIBITMAP* dib, unsigned w, unsigned h, unsigned short* dst)
{
    const float e = 1.0f / MP_UI_GetHDRGammaValue();
    for (unsigned i = 0; i < h; ++i) {
        const float* s = (const float*)FreeImage_GetScanLine(dib, (int)i);
        unsigned short* d = destRow(dst, w, h, i);
        for (unsigned x = 0; x < w * 3; ++x)
            d[x] = store(powf(s[x], e) * 65535.0f);
    }
}

// ---- FreeImage messages ------------------------------------------------------------------

// FreeImage reports decoding problems only through its process-wide message
// callback (a truncated JPEG decodes with a warning). The decoder captures the
// messages of its own thread while it runs.
thread_local QString* t_pDecodeMessages = nullptr;

void routeFreeImageMessage(FREE_IMAGE_FORMAT fif, const char* message)
{
    if (t_pDecodeMessages) {
        if (!t_pDecodeMessages->isEmpty())
            t_pDecodeMessages->append('\n');
        t_pDecodeMessages->append(QString::fromUtf8(message ? message : ""));
    }
    const char* format = fif >= 0 ? FreeImage_GetFormatFromFIF(fif) : nullptr;
    std::fprintf(stderr, "FreeImage %s: %s\n", format ? format : "", message ? message : "");
}

// Installed before every decode, so that a handler set elsewhere later (the
// console route of the start-up) cannot hide a decoder's complaint.
void installMessageRoute() { FreeImage_SetOutputMessage(routeFreeImageMessage); }

std::mutex s_decoderMutex;
CExposure::ReloadDecoder s_reloadDecoder = LoadImageFileThroughLoader;

}  // namespace

// ---- supported bitmaps and the conversion ---------------------------------------------------

bool CExposure::IsSupportedBitmap(FIBITMAP* bitmap)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    const unsigned w = FreeImage_GetWidth(bitmap);
    const unsigned h = FreeImage_GetHeight(bitmap);
    uint64_t bytes = 0;
    if (w == 0 || h == 0 || !MP_CheckedSize4(w, h, 3, 2, &bytes))
        return false;
    switch (FreeImage_GetImageType(bitmap)) {
    case FIT_BITMAP:
    case FIT_UINT16:
    case FIT_RGB16:
    case FIT_RGBA16:
    case FIT_FLOAT:
    case FIT_RGBF:
    case FIT_RGBAF:
        return true;
    default:  // signed 16-bit, 32-bit integers, double, complex, unknown
        return false;
    }
}

bool CExposure::own_FreeImage_ConvertToRGB16(FIBITMAP* bitmap, unsigned short* destination, bool multithreaded)
{
    if (!destination || !IsSupportedBitmap(bitmap))
        return false;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    const unsigned w = FreeImage_GetWidth(bitmap);
    const unsigned h = FreeImage_GetHeight(bitmap);

    // Palette, grey, CMYK and 16-bit colour bitmaps are first copied to 24
    // bits (a 16-bit bitmap reports RGB colour but has 2 bytes per pixel).
    FIBITMAP* copy = nullptr;
    FIBITMAP* dib = bitmap;
    if (type == FIT_BITMAP) {
        const FREE_IMAGE_COLOR_TYPE ct = FreeImage_GetColorType(bitmap);
        const unsigned bpp = FreeImage_GetBPP(bitmap);
        if ((ct != FIC_RGB && ct != FIC_RGBALPHA) || (bpp != 24 && bpp != 32)) {
            copy = FreeImage_ConvertTo24Bits(bitmap);
            if (!copy)
                return false;
            dib = copy;
        }
    }

    MP_UI_SetLoadedIsHDRMode(type == FIT_FLOAT || type == FIT_RGBF || type == FIT_RGBAF ? 1 : 0);

    // With automatic luminance weights an 8-bit picture is sampled for them
    // while the conversion writes it, instead of in a second pass over it.
    const bool automaticWeights = StoreSettings().m_bLuminanceAuto;
    MP_LumBandSums sampled[64];
    int sampledBands = -1;

    const int pitch = (int)FreeImage_GetPitch(dib);
    switch (type) {
    case FIT_BITMAP:
        if (multithreaded && automaticWeights &&
            MP_own_FreeImage_frombitmapSampled((int)w, (int)h, dib, destination, sampled, &sampledBands) == 0)
            break;
        sampledBands = -1;
        if (!multithreaded || MP_own_FreeImage_frombitmap((int)w, (int)h, dib, pitch, destination) != 0)
            convertBitmap8(dib, w, h, destination);
        break;
    case FIT_UINT16:
        convertUInt16(dib, w, h, destination);
        break;
    case FIT_RGB16:
        if (!multithreaded || MP_own_FreeImage_fromrgb16((int)w, (int)h, dib, pitch, destination) != 0)
            convertRGB16(dib, w, h, destination, 3);
        break;
    case FIT_RGBA16:
        convertRGB16(dib, w, h, destination, 4);
        break;
    case FIT_FLOAT:
        convertFloatRange(dib, w, h, destination, 1, 1);
        break;
    case FIT_RGBF:
        if (multithreaded) {
            if (MP_own_FreeImage_fromrgbf((int)w, (int)h, dib, pitch, destination) != 0)
                convertFloatRange(dib, w, h, destination, 3, 3);
        } else {
            convertRGBFGamma(dib, w, h, destination);
        }
        break;
    case FIT_RGBAF:
        convertFloatRange(dib, w, h, destination, 4, 3);
        break;
    default:
        break;
    }
    if (copy)
        FreeImage_Unload(copy);

    // Every conversion resets the process-wide luminance weights.
    if (automaticWeights && sampledBands >= 0)
        MP_UI_SetLuminanceRGBFromBandSums(sampled, sampledBands);
    else if (automaticWeights)
        MP_UI_SetLuminanceRGBFromBuffer(destination, (int)w, (int)h, multithreaded ? 1 : 0);
    else
        StoreSettings().SetLuminanceRGBBySliderValues();
    return true;
}

// ---- Load, Prepare, Reload ------------------------------------------------------------------------

bool CExposure::Load(const QString& path, FIBITMAP* bitmap)
{
    // A bitmap the conversion cannot read would become a black exposure:
    // refused like a missing one, before anything changes.
    if (!IsSupportedBitmap(bitmap)) {
        HDRProgressThread::AddMessage(
            1, ExtractFileName(path) + ": " +
                   QCoreApplication::translate("IExposure", "Datei konnte nicht geladen werden."),
            2);
        return false;
    }
    SetFilePath(path);
    m_uiWidth = FreeImage_GetWidth(bitmap);
    m_uiHeight = FreeImage_GetHeight(bitmap);
    ComputePreviewSize(MP_UI_GetPreviewSize());
    return true;
}

bool CExposure::Prepare(FIBITMAP* bitmap, float previewLuminance)
{
    if (!IsSupportedBitmap(bitmap)) {
        PostFileMessage(1, QT_TRANSLATE_NOOP("IExposure", "Datei konnte nicht geladen werden."), 2);
        if (bitmap)
            FreeImage_Unload(bitmap);
        return false;
    }
    // The conversion allocates the pictures and maps itself (and releases
    // the bitmap when it cannot): allocating them here as well would only
    // map blocks that it frees again at once.
    if (!ConvertToExposure(bitmap, previewLuminance))
        return false;
    m_fAvgLuminance = MeasureFullLuminance();
    return true;
}

bool CExposure::Reload()
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));

    float previewLuminance = -1.0f;
    FIBITMAP* bitmap = nullptr;
    {
        ReloadDecoder decoder;
        {
            std::lock_guard<std::mutex> lock(s_decoderMutex);
            decoder = s_reloadDecoder;
        }
        bitmap = decoder ? decoder(m_sFilePath, &previewLuminance) : DecodeImageFile(m_sFilePath, &previewLuminance);
    }
    m_bExifLoaded = false;

    if (!bitmap) {
        PostFileMessage(1, QT_TRANSLATE_NOOP("IExposure", "Die Bilddatei konnte nicht neu geladen werden"), 2);
        return false;
    }
    if (FreeImage_GetWidth(bitmap) != m_uiWidth || FreeImage_GetHeight(bitmap) != m_uiHeight) {
        PostFileMessage(1, QT_TRANSLATE_NOOP("IExposure", "Die neu geladene Bilddatei hat nicht die passene Auflösung"),
                        2);
        FreeImage_Unload(bitmap);
        return false;
    }
    if (!ConvertToExposure(bitmap, previewLuminance))
        return false;

    const double t0 = MP_UI_GetActualTime();
    m_fAvgLuminance = MeasureFullLuminance();
    std::printf("%11.4f ms MP_UI_GetAverageLuminance\n", MP_UI_CalcTimeDifference(t0));
    std::fflush(stdout);
    m_fExposureValue = 0.5f;
    return true;
}

void CExposure::SetReloadDecoder(ReloadDecoder decoder)
{
    std::lock_guard<std::mutex> lock(s_decoderMutex);
    s_reloadDecoder = std::move(decoder);
}

// ---- decoding a file ------------------------------------------------------------------------------

FIBITMAP* CExposure::DecodeImageFile(const QString& path, float* previewLuminance)
{
    if (previewLuminance)
        *previewLuminance = -1.0f;
    return DecodeCheckedFile(path, [](int fif) { return fif == FIF_JPEG ? (JPEG_ACCURATE | JPEG_EXIFROTATE) : 0; });
}

FIBITMAP* CExposure::DecodeCheckedFile(const QString& path, LoadFlags flagsFor, int* format)
{
    if (format)
        *format = FIF_UNKNOWN;
    installMessageRoute();
    // FreeImage takes 8-bit paths: the file system's encoding (UTF-8), so
    // that names outside Latin-1 and ASCII reach the right file.
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return nullptr;
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(name.constData(), 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(name.constData());
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif))
        return nullptr;
    if (format)
        *format = fif;

    // Formats whose size FreeImage takes from a text header unchecked, and
    // OpenEXR files, whose decoder can run on for ever, are read here first:
    // a crafted header never reaches the decoder.
    ImageHeaders::Verdict verdict = ImageHeaders::CheckFile(path, fif);
    if (!verdict.ok) {
        std::fprintf(stderr, "Refused %s: %s\n", name.constData(), qPrintable(verdict.reason));
        return nullptr;
    }
    // An OpenEXR picture whose data window does not start at (0, 0) is
    // decoded from a copy moved there: FreeImage would write it outside its
    // bitmap. The copy is checked itself, so the decoder reads what was
    // checked.
    QByteArray moved;
    if (fif == FIF_EXR && (verdict.exrOrigin.x != 0 || verdict.exrOrigin.y != 0)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            moved = file.readAll();
        QBuffer buffer(&moved);
        if (moved.isEmpty() || !buffer.open(QIODevice::ReadOnly))
            return nullptr;
        verdict = ImageHeaders::CheckExr(buffer);
        if (!verdict.ok || !ImageHeaders::MoveExrToOrigin(&moved, verdict)) {
            std::fprintf(stderr, "Refused %s: %s\n", name.constData(),
                         verdict.ok ? "data window cannot be moved" : qPrintable(verdict.reason));
            return nullptr;
        }
    }

    const int flags = flagsFor(fif);
    // A decoder that runs out of memory throws through FreeImage: the file
    // is not loaded, the program goes on.
    const auto load = [&](int loadFlags) -> FIBITMAP* {
        try {
            if (moved.isEmpty())
                return FreeImage_Load(fif, name.constData(), loadFlags);
            FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(moved.data()), DWORD(moved.size()));
            if (!memory)
                return nullptr;
            FIBITMAP* b = FreeImage_LoadFromMemory(fif, memory, loadFlags);
            FreeImage_CloseMemory(memory);
            return b;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Could not decode %s: %s\n", name.constData(), e.what());
            return nullptr;
        }
    };
    // The size a file declares is checked before FreeImage allocates for it,
    // where the format can be read without its pixels.
    if (FreeImage_FIFSupportsNoPixels(fif)) {
        FIBITMAP* header = load(flags | FIF_LOAD_NOPIXELS);
        if (header) {
            const unsigned w = FreeImage_GetWidth(header);
            const unsigned h = FreeImage_GetHeight(header);
            const unsigned bytesPerPixel = std::max(1u, FreeImage_GetBPP(header) / 8);
            FreeImage_Unload(header);
            uint64_t decoded = 0, converted = 0;
            if (!MP_CheckedSize(w, h, bytesPerPixel, &decoded) || !MP_CheckedSize(w, h, 6, &converted))
                return nullptr;
        }
    }
    const CDecoderMessages messages;
    FIBITMAP* bitmap = load(flags);
    // A decoder that complained has produced at best part of the picture.
    if (bitmap && messages.Complained()) {
        FreeImage_Unload(bitmap);
        bitmap = nullptr;
    }
    return bitmap;
}

// ---- a decode's complaints ----------------------------------------------------------------

CDecoderMessages::CDecoderMessages() : m_pPrevious(t_pDecodeMessages)
{
    installMessageRoute();
    t_pDecodeMessages = &m_text;
}

CDecoderMessages::~CDecoderMessages() { t_pDecodeMessages = m_pPrevious; }
