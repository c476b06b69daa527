// Image files through the exposure model: the first byte picks the file
// ending, the rest is the file; decoded as the loader decodes, then loaded
// and converted into an exposure.
#include <FreeImage.h>

#include <QFile>

#include <cstdint>

#include "FuzzSupport.h"
#include "exposure.h"
#include "imageheaders.h"

namespace {

// Pictures declaring more pixels than this are skipped. The decoders' and the
// preparation's bounds are reached with small sizes; a large declared size
// only spends the run's time (a 181-byte JPEG 2000 file declaring 64800 x 32
// pixels keeps the de-noiser busy for a minute under the sanitizers).
constexpr uint64_t kMaxImagePixels = 512 * 512;

uint64_t Pixels(FIBITMAP* bitmap) { return uint64_t(FreeImage_GetWidth(bitmap)) * FreeImage_GetHeight(bitmap); }

// The size the file's header declares: the program's own header check first,
// as the program reads a file (a file it refuses is not decoded at all, and
// its size is the check's), then FreeImage's header where the format can be
// read without its pixels. A file declaring more is not decoded either.
bool DeclaresTooManyPixels(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN)
        return false;
    if (ImageHeaders::IsChecked(format)) {
        const ImageHeaders::Verdict verdict = ImageHeaders::CheckFile(path, format);
        if (!verdict.ok)
            return false;  // refused by the decoder's caller in no time
        if (verdict.width > 0 && verdict.height > 0)
            return uint64_t(verdict.width) * uint64_t(verdict.height) > kMaxImagePixels;
    }
    if (!FreeImage_FIFSupportsNoPixels(format)) return false;
    FIBITMAP* header = FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS);
    if (!header) return false;
    const bool tooMany = Pixels(header) > kMaxImagePixels;
    FreeImage_Unload(header);
    return tooMany;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const char* ending = fuzz::kImageEndings[data[0] % fuzz::kImageEndingCount];
    const QString path = fuzz::ScratchDir() + "/image." + ending;
    if (!fuzz::WriteFile(path, data + 1, size - 1))
        return 0;
    if (DeclaresTooManyPixels(path)) {
        QFile::remove(path);
        return 0;
    }
    FIBITMAP* bitmap = CExposure::DecodeImageFile(path, nullptr);
    if (!bitmap)
        return 0;
    // The formats without a header-only read are held to the same size here.
    if (Pixels(bitmap) > kMaxImagePixels) {
        FreeImage_Unload(bitmap);
        QFile::remove(path);
        return 0;
    }
    fuzz::LoadAsExposure(path, bitmap);
    QFile::remove(path);
    return 0;
}
