/*
 * Writes a finished picture to an image file whose format, bit depth and encoder flags follow from
 * the ending of the path, looked up in one table. SaveImageFile is the full route: crop and
 * caption, conversion to a FreeImage bitmap, encoding into a temporary beside the target, copying
 * the master's metadata, and a rename as the last step. The other save functions are shorter
 * routes for a finished float bitmap and for plain JPEGs, to a file or to memory. Progress and
 * errors go to the installed sink or, without one, to the progress thread.
 */
#include "resultimagewriter.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <memory>
#include <new>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "blocks/MP_calc_freeimage.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "cropwindow.h"
#include "hdrprogress.h"
#include "storesettings.h"
#include "views/MP_calc_letterbox.h"

namespace ResultWriter {

namespace {

constexpr unsigned int kCategory = 4;

// The ending picks the bit depth as well as the format. ".pn8" and ".tif32" exist only as
// requests: they are written as ".png" and ".tif". No ending here is the tail of another, so the
// first match in FindFormatRow is the only one; a new row should keep that true.
constexpr SFormatRow kRows[] = {
    {".tif", FIT_BITMAP, 24, FIF_TIFF, EFlagKind::Tiff, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .tif gespeichert."), "TIF 8-Bit (*.tif)", 0},
    {".pn8", FIT_BITMAP, 24, FIF_PNG, EFlagKind::PngPreview, ".png", QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .png gespeichert."), nullptr, -1},
    {".jpg", FIT_BITMAP, 24, FIF_JPEG, EFlagKind::Jpeg, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .jpg gespeichert."), "Jpeg 8-Bit (*.jpg)", 1},
    {".tiff", FIT_RGB16, 48, FIF_TIFF, EFlagKind::Tiff, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .tiff gespeichert."), "TIFF 16-Bit (*.tiff)", 2},
    {".png", FIT_RGB16, 48, FIF_PNG, EFlagKind::Png, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .png gespeichert."), "PNG 16-Bit (*.png)", 7},
    {".jp2", FIT_RGB16, 48, FIF_JP2, EFlagKind::Jp2, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .jp2 gespeichert."), "Jpeg 16-Bit (*.jp2)", 8},
    {".hdr", FIT_RGBF, 96, FIF_HDR, EFlagKind::None, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als HDR .hdr gespeichert."), "Radiance RGBE (*.hdr)", 3},
    {".exr", FIT_RGBF, 96, FIF_EXR, EFlagKind::Exr, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als OpenEXR .exr gespeichert."), "Open EXR (*.exr)", 4},
    {".tif32", FIT_RGBF, 96, FIF_TIFF, EFlagKind::Tiff, ".tif", QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .tif32 gespeichert."), "TIFF 32-Bit (*.tif32 *.tif)", 5},
    {".pfm", FIT_RGBF, 96, FIF_PFM, EFlagKind::None, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .pfm gespeichert."), "Portable Floatmap 32-Bit (*.pfm)", 6},
};

QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

ReportSink& Sink()
{
    static ReportSink sink;
    return sink;
}

void Report(const QString& text, unsigned int level, float progress)
{
    // An installed sink replaces the progress thread; a message does not go to both.
    if (Sink())
        Sink()(kCategory, text, level, progress);
    else
        HDRProgressThread::AddMessage(kCategory, text, level, progress);
}

void ReportProgress(float progress)
{
    if (Sink())
        Sink()(kCategory, QString(), 0, progress);
    else
        HDRProgressThread::AddMessage(kCategory, progress);
}

void ReportWriteError(const QString& path)
{
    Report(Tr("Dateifehler:") + " " + path + " " + Tr("konnte nicht erstellt werden"), 2, -1.0f);
}

// FreeImage and libtiff format numbers with the C library; the application
// sets LC_NUMERIC "C" on its main thread, but the batch thread saves too.
class CCLocaleScope {
public:
    CCLocaleScope()
    {
        m_c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        // uselocale changes the calling thread only, so other threads keep their number format. If
        // newlocale fails, the thread stays on the locale it had.
        if (m_c) m_old = uselocale(m_c);
    }
    ~CCLocaleScope()
    {
        if (m_c) {
            // The old locale has to be back in use before the new one is freed, since a locale
            // must not be freed while a thread uses it.
            uselocale(m_old);
            freelocale(m_c);
        }
    }
    CCLocaleScope(const CCLocaleScope&) = delete;
    CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
    locale_t m_c = static_cast<locale_t>(nullptr);
    locale_t m_old = static_cast<locale_t>(nullptr);
};

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const
    {
        if (b) FreeImage_Unload(b);
    }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// A temporary file beside the target: "." + the target's name + "." + six
// letters or digits; removed unless committed. A save killed midway leaves
// it behind, which RemoveStaleTemporaries recognises by this name.
class CTemporaryTarget {
public:
    explicit CTemporaryTarget(const QString& target) : m_target(target)
    {
        const QFileInfo info(target);
        // The temporary sits in the target's own folder so that the later rename stays within one
        // file system.
        QTemporaryFile file(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
        // The file must outlive this QTemporaryFile object: it only reserves the name, and the
        // encoder opens the path again by itself.
        file.setAutoRemove(false);
        if (file.open()) {
            m_temp = file.fileName();
            file.close();
        }
    }
    ~CTemporaryTarget()
    {
        if (!m_temp.isEmpty()) QFile::remove(m_temp);
    }
    CTemporaryTarget(const CTemporaryTarget&) = delete;
    CTemporaryTarget& operator=(const CTemporaryTarget&) = delete;

    bool IsValid() const { return !m_temp.isEmpty(); }
    const QString& Path() const { return m_temp; }
    bool Commit()
    {
        if (m_temp.isEmpty()) return false;
        // Keep the permissions an ordinary new file gets (the temporary is 0600).
        QFile::setPermissions(m_temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // On POSIX systems the rename replaces an existing target in one step, so a reader sees
        // either the old file or the complete new one.
        if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0)
            return false;
        // An empty name tells the destructor that nothing is left to remove, and makes a second
        // Commit return false.
        m_temp.clear();
        return true;
    }

private:
    QString m_target;
    QString m_temp;
};

bool EndsWith(const QString& path, const char* ending)
{
    // The case counts: a path ending in ".JPG" matches no row.
    return path.endsWith(QLatin1String(ending), Qt::CaseSensitive);
}

// Fills the 8-bit or 16-bit rows; scan line 0 is the bottom row.
void FillIntegerBitmap(FIBITMAP* bitmap, const unsigned short* buffer, int width, int height, bool eightBit,
                       bool report)
{
    // The added 1 keeps the step above zero for pictures under 20 rows, where i % step would
    // otherwise divide by zero. A height of 600 gives a step of 31 and 20 reports.
    const int step = height / 20 + 1;
    for (int i = 0; i < height; ++i) {
        const unsigned short* src = buffer + size_t(height - 1 - i) * size_t(width) * 3;
        BYTE* line = FreeImage_GetScanLine(bitmap, i);
        if (eightBit) {
            for (int x = 0; x < width; ++x) {
                // The shift keeps the high byte, so 65535 becomes 255 and 255 becomes 0. The
                // FI_RGBA constants give the byte order FreeImage uses on this platform.
                line[x * 3 + FI_RGBA_BLUE] = BYTE(src[x * 3 + 2] >> 8);
                line[x * 3 + FI_RGBA_GREEN] = BYTE(src[x * 3 + 1] >> 8);
                line[x * 3 + FI_RGBA_RED] = BYTE(src[x * 3 + 0] >> 8);
            }
        } else {
            auto* dst = reinterpret_cast<FIRGB16*>(line);
            for (int x = 0; x < width; ++x) {
                dst[x].red = src[x * 3 + 0];
                dst[x].green = src[x * 3 + 1];
                dst[x].blue = src[x * 3 + 2];
            }
        }
        // Filling covers the first half of the progress range; the encoding that follows reports
        // from 0.5 on.
        if (report && i % step == 0) ReportProgress(float(i) / float(height) * 0.5f);
    }
}

// Crops the image and burns the caption in; empty when nothing is cropped.
std::vector<unsigned short> CropAndCaption(const unsigned short* buffer, int w, int h, const SCropData& crop, int& cw,
                                           int& ch)
{
    const QRect r = CropRectangle(w, h, crop);
    // R and B lie one past the last column and row. QRect::right() would give the last column
    // itself, so they are built from left plus width and top plus height.
    const int L = r.left(), T = r.top(), R = r.left() + r.width(), B = r.top() + r.height();
    cw = R - L;
    ch = B - T;
    if (cw < 1 || ch < 1) return {};
    std::vector<unsigned short> out;
    std::vector<unsigned short> work;
    try {
        // This buffer has two roles: first it is the caption mask, where zero means no text, then
        // the last loop overwrites it with the cropped picture. It therefore has to start zeroed.
        out.assign(size_t(cw) * size_t(ch) * 3, 0);
        // The shadow and the text background need a picture they can change, and the caller's
        // buffer is const, hence a full-size copy.
        work.assign(buffer, buffer + size_t(w) * size_t(h) * 3);
    } catch (const std::bad_alloc&) {
        Report(Tr("Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar."), 0, -1.0f);
        return {};
    }
    if (!crop.strText.isEmpty()) {
        int pw = cw, ph = ch, f = 1;
        // Both sides are halved together until they fit. A crop of 40000 x 20000 goes through
        // 20000 x 10000 to 10000 x 5000, which leaves f at 4.
        while (pw > 16383 || ph > 16383) {
            pw /= 2;
            ph /= 2;
            f *= 2;
        }
        // A very thin crop can be halved down to 0: 1 x 40000 would end as 0 x 10000, and an image
        // without width is null.
        pw = std::max(pw, 1);
        ph = std::max(ph, 1);
        qDebug() << "QImage scaling Faktor: " << f << " - " << pw << "," << ph;
        // Text needs the GUI application's fonts; without it the caption is
        // left out (as for a picture that cannot be created).
        QImage picture;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            picture = QImage(pw, ph, QImage::Format_RGB32);
        if (!picture.isNull()) {
            picture.fill(Qt::black);
            QPainter painter(&picture);
            CCropWindow::DrawText(painter, crop);
            painter.end();
            for (int y = 0; y < ch; ++y) {
                // The row is scaled by ph / ch rather than divided by f, because halving odd sizes
                // rounds. With ch 40000 and ph 10000, row 30001 reads caption row 7500. The 64-bit
                // product avoids an overflow on large pictures.
                const int py = f > 1 ? int(int64_t(y) * ph / ch) : y;
                const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(std::min(py, ph - 1)));
                for (int x = 0; x < cw; ++x) {
                    const int px = f > 1 ? int(int64_t(x) * pw / cw) : x;
                    const QRgb p = line[std::min(px, pw - 1)];
                    // A pixel that is not pure black counts as text in full, so smoothed letter
                    // edges become solid and the mask holds just 0 or 65535.
                    if (qRed(p) || qGreen(p) || qBlue(p)) {
                        unsigned short* m = &out[(size_t(y) * cw + x) * 3];
                        m[0] = m[1] = m[2] = 65535;
                    }
                }
            }
        }
        // The bounds of the text are kept in coordinates of the whole picture, like work. They
        // start inverted, so the first text pixel sets all four, and without one maxY stays below
        // minY.
        int minX = R, maxX = L, minY = B, maxY = T;
        for (int y = T; y < B; ++y)
            for (int x = L; x < R; ++x)
                if (out[(size_t(y - T) * cw + (x - L)) * 3]) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        MP_UI_calcCropViewShadowedText(work.data(), out.data(), w, cw, ch, minX, maxX, minY, maxY, L, R, T, B);
        if (crop.bTextBackground) {
            // The margin grows more slowly than the text: with rows 100 to 160 the quotient is 10,
            // the power about 6.3, and pad becomes 7.
            int pad = int(std::pow(float(maxY - minY) / 6.0f, 0.8f)) + 1;
            if (maxY < minY) pad = 2;
            pad = std::max(pad, 2);
            // Four rectangles, each one pixel wider on every side than the last, are darkened over
            // one another. The inside is multiplied by 240/256 four times, to about 77 percent,
            // while the outermost ring is darkened once, which gives a soft edge.
            for (int k = 0; k < 4; ++k) {
                const int x0 = std::max(L, minX - pad - k), x1 = std::min(maxX + pad + k, R - 1);
                const int y0 = std::max(T, minY - pad - k), y1 = std::min(maxY + pad + k, B - 1);
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        for (int c = 0; c < 3; ++c) {
                            unsigned short& v = work[(size_t(y) * w + x) * 3 + c];
                            v = static_cast<unsigned short>((unsigned(v) * 240u) >> 8);
                        }
            }
        }
    }
    qDebug() << "Crop Dimension: " << w << "," << h << " to " << cw << "," << ch;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned short& o = out[(size_t(y) * cw + x) * 3 + c];
                // work keeps the full width w, so the crop offset is added here, whereas out is
                // already packed at width cw.
                const unsigned s = work[(size_t(y + T) * w + (x + L)) * 3 + c];
                // The mask value is read before it is replaced. The weights 76 and 180 add up to
                // 256, so text is about 70 percent white over the picture: a black pixel becomes
                // 46079 and a white one stays 65535. The largest sum still fits 32 bits.
                o = o ? static_cast<unsigned short>((s * 76u + 65535u * 180u) >> 8) : static_cast<unsigned short>(s);
            }
    return out;
}

bool MasterReadable(const QString& masterPath)
{
    if (masterPath.isEmpty()) return false;
    const QByteArray name = QFile::encodeName(masterPath);
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(name.constData(), 0);
    // The content decides first; the file name is only asked when the signature says nothing.
    if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(name.constData());
    return fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif) && QFileInfo(masterPath).isFile();
}

}  // namespace

void SetReportSink(ReportSink sink) { Sink() = std::move(sink); }

std::span<const SFormatRow> FormatRows() { return kRows; }

QString OwnEndingEntry(const SFormatRow& row)
{
    // Cuts the label at the bracket and adds just the row's own ending: "TIFF 32-Bit (*.tif32
    // *.tif)" becomes "TIFF 32-Bit (*.tif32)". A row without a filter gives an empty string.
    return row.filter ? QString::fromLatin1(row.filter).section('(', 0, 0) + "(*" + QLatin1String(row.ending) + ")"
                      : QString();
}

const SFormatRow* FindFormatRow(const QString& path)
{
    for (const SFormatRow& row : kRows)
        if (EndsWith(path, row.ending)) return &row;
    return nullptr;
}

QString WrittenPath(const SFormatRow& row, const QString& path)
{
    if (!row.replacedEnding) return path;
    // The path must end with row.ending, as it does for a row from FindFormatRow. "a.tif32" loses
    // six characters and becomes "a.tif".
    return path.left(path.size() - int(std::strlen(row.ending))) + QLatin1String(row.replacedEnding);
}

bool IsWriterTemporaryName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch()) return false;
    const QString target = match.captured(1);
    for (const SFormatRow& row : kRows) {
        // Temporaries are named after the written path, so the replaced ending is the one to look
        // for. ".photo.jpg.aB3xY9" yields "photo.jpg" and matches; a target that consists of
        // nothing but the ending does not.
        const char* written = row.replacedEnding ? row.replacedEnding : row.ending;
        if (target.size() > qsizetype(std::strlen(written)) && EndsWith(target, written)) return true;
    }
    return false;
}

int RemoveStaleTemporaries(const QString& folder, const QDateTime& before)
{
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.isSymLink() || !info.isFile() || !IsWriterTemporaryName(info.fileName())) continue;
        // A file changed at or after `before` stays, as it may belong to a save still running. The
        // caller must choose a time earlier than the start of such saves.
        if (!(info.lastModified() < before)) continue;
        if (QFile::remove(info.filePath())) {
            qDebug() << "Removed the temporary of an interrupted save:" << info.filePath();
            ++removed;
        }
    }
    return removed;
}

int TiffFlags(int index)
{
    switch (index) {
    case 0: return TIFF_NONE;
    case 1: return TIFF_PACKBITS;
    case 2: return TIFF_ADOBE_DEFLATE;
    case 3: return TIFF_LZW;
    default: return 0;
    }
}

int PngFlags(int index, bool interlace)
{
    int flags = 0;
    switch (index) {
    case 0: flags = PNG_Z_NO_COMPRESSION; break;
    case 1: flags = PNG_Z_BEST_SPEED; break;
    case 2: flags = PNG_Z_DEFAULT_COMPRESSION; break;
    case 3: flags = PNG_Z_BEST_COMPRESSION; break;
    default: flags = 0; break;
    }
    if (interlace) flags |= PNG_INTERLACED;
    return flags;
}

int JpegQuality(int quality, float v)
{
    // A quality from 1 to 99 is taken as given. Other numbers, 0 and 100 included, fall back to
    // the stored fraction v, where 0.5 gives 55.
    if (quality >= 1 && quality <= 99) return quality;
    float q = 10.0f + 90.0f * v;
    q = std::clamp(q, 1.0f, 100.0f);
    return std::clamp(int(q), 1, 100);
}

int JpegFlags(int quality, const SStoreSettings& s)
{
    // FreeImage takes the JPEG quality as a plain number in the low bits of the flags, so it has
    // to be limited to 100 before the option bits are added.
    int flags = JpegQuality(quality, s.m_fJpgQuality);
    if (s.m_bJpgOptimize) flags |= JPEG_OPTIMIZE;
    if (s.m_bJpgProgressive) flags |= JPEG_PROGRESSIVE;
    return flags;
}

int FlagsFor(const SFormatRow& row, int quality, const SStoreSettings& s, bool previewGeneration)
{
    switch (row.flags) {
    case EFlagKind::Tiff: return TiffFlags(s.m_iTifCompression);
    case EFlagKind::PngPreview:
        // Compression is skipped only for ".pn8" in preview generation mode; ".png" keeps the
        // stored settings in either mode.
        if (previewGeneration) return PNG_Z_NO_COMPRESSION;
        return PngFlags(s.m_iPngCompression, s.m_bPngInterlace);
    case EFlagKind::Png: return PngFlags(s.m_iPngCompression, s.m_bPngInterlace);
    case EFlagKind::Jpeg: return JpegFlags(quality, s);
    case EFlagKind::Jp2: return 1;  // lossless
    case EFlagKind::Exr: return EXR_NONE;
    case EFlagKind::None: return 0;
    }
    return 0;
}

QRect CropRectangle(int w, int h, const SCropData& crop)
{
    const Helper::SRangedRectRel& sel = crop.rectSelection;
    // w and h must be at least 1, as std::clamp needs its lower bound not above its upper one. The
    // bounds leave L on a valid column and R at 1 or more.
    int L = std::clamp(int(sel.Left() * float(w)), 0, w - 1);
    int R = std::clamp(int(sel.Right() * float(w)), 1, w);
    int T = std::clamp(int(sel.Top() * float(h)), 0, h - 1);
    int B = std::clamp(int(sel.Bottom() * float(h)), 1, h);
    const float a = crop.fAspectRatio;
    if (a > 0.0f) {
        const float cw = float(R - L), ch = float(B - T);
        const float cx = float(R + L) / 2.0f, cy = float(B + T) / 2.0f;
        qDebug() << "Initial Ratio: " << cw / ch;
        // The requested ratio is reached by shrinking one side around the centre. A full 600 x 400
        // selection with ratio 2 is too tall: cy is 200, half the new height is 150, and T and B
        // become 50 and 350. Ratios within 0.001 of 1 compare the two sides directly.
        if (std::fabs(a - 1.0f) >= 0.001f) {
            const float r = cw / ch;
            if (r > a) {
                L = int(cx - 0.5f * ch * a);
                R = int(cx + 0.5f * ch * a);
            } else if (a > r) {
                T = int(cy - 0.5f * cw / a);
                B = int(cy + 0.5f * cw / a);
            }
        } else {
            if (cw > ch) {
                L = int(cx - 0.5f * ch);
                R = int(cx + 0.5f * ch);
            } else if (ch > cw) {
                T = int(cy - 0.5f * cw);
                B = int(cy + 0.5f * cw);
            }
        }
        // A rectangle over the border is pushed back inside with its size kept; the clamps after
        // it cut only what still does not fit.
        if (L < 0) { R -= L; L = 0; }
        if (R > w) { L -= R - w; R = w; }
        if (T < 0) { B -= T; T = 0; }
        if (B > h) { T -= B - h; B = h; }
        L = std::clamp(L, 0, w);
        R = std::clamp(R, 0, w);
        T = std::clamp(T, 0, h);
        B = std::clamp(B, 0, h);
        qDebug() << "Final Ratio: " << (B > T ? float(R - L) / float(B - T) : 0.0f);
    }
    // Rounding to a ratio can leave a side of 0, so callers test the size before they use it.
    return QRect(L, T, R - L, B - T);
}

void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const char* value)
{
    if (!bitmap || !key || !value) return;
    FITAG* tag = FreeImage_CreateTag();
    if (!tag) return;
    // The terminating zero belongs to an ASCII tag, and with one byte per character the count and
    // the length are the same number.
    const DWORD len = DWORD(std::strlen(value) + 1);
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagCount(tag, len);
    FreeImage_SetTagLength(tag, len);
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(model, bitmap, FreeImage_GetTagKey(tag), tag);
    FreeImage_DeleteTag(tag);
}

QString OriginatingProgram() { return QCoreApplication::translate("Program", "VERSION_NAME"); }

QString ProgramVersion()
{
    return QCoreApplication::translate("Program", "VERSION_PRO") + " " +
           QCoreApplication::translate("Program", "V4.41.02511");
}

void add_tags(FIBITMAP* bitmap)
{
    add_tag(FIMD_IPTC, bitmap, "OriginatingProgram", OriginatingProgram().toUtf8().constData());
    add_tag(FIMD_IPTC, bitmap, "ProgramVersion", ProgramVersion().toUtf8().constData());
}

void SetFreeImageDpi(FIBITMAP* bitmap, int dpi)
{
    if (!bitmap) return;
    // FreeImage stores dots per metre: 300 dpi divided by 0.0254 gives 11811 after truncation.
    const unsigned res = unsigned(float(dpi) / 0.0254f);
    FreeImage_SetDotsPerMeterX(bitmap, res);
    FreeImage_SetDotsPerMeterY(bitmap, res);
}

bool SaveImageFile(const SSaveRequest& req)
{
    CCLocaleScope cLocale;
    MP_ClearBuffer();

    const SFormatRow* row = FindFormatRow(req.path);
    // A float file of the exposures' fusion is never converted from the
    // 16-bit picture; a crop cuts the fused picture (a caption is not drawn
    // into radiance data).
    const bool fused = row && row->type == FIT_RGBF && req.floatFill;

    const unsigned short* buffer = req.buffer;
    int width = req.width, height = req.height;
    std::vector<unsigned short> cropped;
    if (req.crop && buffer && width > 0 && height > 0 && !fused) {
        int cw = 0, ch = 0;
        cropped = CropAndCaption(buffer, width, height, *req.crop, cw, ch);
        // An empty result leaves buffer, width and height at the whole picture. Otherwise cropped
        // owns the pixels and has to live until the bitmap is filled.
        if (!cropped.empty()) {
            buffer = cropped.data();
            width = cw;
            height = ch;
        }
    } else if (!req.crop) {
        qDebug() << "CropData=NULL";
    }

    const bool haveMaster = MasterReadable(req.masterPath);
    if (haveMaster) qDebug() << "Load Master to CloneMetaData: " << req.masterPath;

    if (!row) return false;
    // A fused file may come without a 16-bit buffer, because floatFill supplies its pixels.
    if (width <= 0 || height <= 0 || (!buffer && !fused)) {
        Report(Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2, 1.0f);
        return false;
    }
    BitmapPtr bitmap(FreeImage_AllocateT(row->type, width, height, row->bpp));
    if (!bitmap) {
        Report(Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2, 1.0f);
        return false;
    }
    if (fused) {
        // The callback fills the bitmap at the full requested size, so the crop can only follow
        // afterwards.
        if (!req.floatFill(bitmap.get())) {
            Report(Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2, 1.0f);
            return false;
        }
        if (req.crop) {
            const QRect r = CropRectangle(width, height, *req.crop);
            if (r.width() >= 1 && r.height() >= 1 && r.size() != QSize(width, height)) {
                // FreeImage_Copy takes right and bottom as one past the last pixel and returns a
                // new bitmap. The full one is freed when part is moved over it.
                BitmapPtr part(FreeImage_Copy(bitmap.get(), r.left(), r.top(), r.left() + r.width(),
                                              r.top() + r.height()));
                if (!part) {
                    Report(Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2, 1.0f);
                    return false;
                }
                bitmap = std::move(part);
                width = r.width();
                height = r.height();
            }
        }
    } else if (row->type == FIT_RGBF) {
        if (!buffer || MP_own_FreeImage_torgbf(width, height, bitmap.get(), buffer) < 0) {
            Report(Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2, 1.0f);
            return false;
        }
    } else {
        FillIntegerBitmap(bitmap.get(), buffer, width, height, row->type == FIT_BITMAP, true);
    }

    // The file may end differently from the request, but messages go on naming req.path.
    const QString target = WrittenPath(*row, req.path);
    Report(req.path + " " + Tr(row->announcement), 0, 0.5f);
    if (haveMaster) SetFreeImageDpi(bitmap.get(), 300);

    const int flags = FlagsFor(*row, req.quality, StoreSettings(), MP_UI_GetShowPreviewGenerationMode() != 0);
    CTemporaryTarget temp(target);
    bool ok = temp.IsValid() &&
              FreeImage_Save(row->format, bitmap.get(), QFile::encodeName(temp.Path()).constData(), flags) != 0;
    // The pixels are encoded by now, so their memory is released before the metadata step.
    bitmap.reset();
    // The metadata goes into the temporary, before the rename, so a failure here fails the save
    // and leaves an existing target untouched. Float formats skip this step.
    if (ok && haveMaster && row->type != FIT_RGBF) ok = CopyMasterMetadata(req.masterPath, temp.Path(), width, height);
    if (ok) ok = temp.Commit();
    if (!ok) {
        ReportWriteError(req.path);
        return false;
    }
    Report(Tr("Speichern erfolgreich"), 0, 1.0f);
    return true;
}

bool SaveImageFileFromFiBitmap(const QString& path, FIBITMAP* bitmap)
{
    CCLocaleScope cLocale;
    MP_ClearBuffer();
    const SFormatRow* row = FindFormatRow(path);
    // Only the float rows are accepted, as the bitmap is passed to the encoder without conversion.
    // It stays the caller's to unload.
    if (!row || row->type != FIT_RGBF) return false;
    if (!bitmap) {
        Report(Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2, 1.0f);
        return false;
    }
    qDebug() << "Saving " << path;
    Report(path + " " + Tr(row->announcement), 0, 0.5f);
    int flags = 0;
    if (row->format == FIF_EXR) flags = EXR_NONE;
    // Float TIFFs are written with LZW here whatever the stored compression setting says; ".hdr"
    // and ".pfm" keep 0.
    if (row->format == FIF_TIFF) flags = TIFF_LZW;
    const QString target = WrittenPath(*row, path);
    CTemporaryTarget temp(target);
    const bool ok = temp.IsValid() &&
                    FreeImage_Save(row->format, bitmap, QFile::encodeName(temp.Path()).constData(), flags) != 0 &&
                    temp.Commit();
    if (!ok) {
        ReportWriteError(path);
        return false;
    }
    Report(Tr("Speichern erfolgreich"), 0, 1.0f);
    return true;
}

namespace {
BitmapPtr SimpleJpegBitmap(const QString& path, const unsigned short* buffer, int width, int height)
{
    // The one null result stands for a wrong ending, missing pixels, an empty size or a failed
    // allocation, so the two callers need a single test.
    if (!EndsWith(path, ".jpg") || !buffer || width <= 0 || height <= 0) return nullptr;
    BitmapPtr bitmap(FreeImage_AllocateT(FIT_BITMAP, width, height, 24));
    if (bitmap) FillIntegerBitmap(bitmap.get(), buffer, width, height, true, false);
    return bitmap;
}
}  // namespace

bool SaveJpgImageFileSimple(const QString& path, const unsigned short* buffer, int flags, int width, int height)
{
    CCLocaleScope cLocale;
    BitmapPtr bitmap = SimpleJpegBitmap(path, buffer, width, height);
    if (!bitmap) return false;
    CTemporaryTarget temp(path);
    // The chain stops at the first failure, and the destructor of temp then removes what was
    // written. Nothing is reported on this route; the caller sees only the result.
    return temp.IsValid() &&
           FreeImage_Save(FIF_JPEG, bitmap.get(), QFile::encodeName(temp.Path()).constData(), flags) != 0 &&
           temp.Commit();
}

bool SaveJpgImageFileToMemorySimple(FIMEMORY* memory, const QString& path, const unsigned short* buffer, int flags,
                                    int width, int height)
{
    if (!memory) return false;
    CCLocaleScope cLocale;
    // The path is used for its ending alone; the encoded bytes go to the memory stream and no file
    // is touched.
    BitmapPtr bitmap = SimpleJpegBitmap(path, buffer, width, height);
    return bitmap && FreeImage_SaveToMemory(FIF_JPEG, bitmap.get(), memory, flags) != 0;
}

}  // namespace ResultWriter
