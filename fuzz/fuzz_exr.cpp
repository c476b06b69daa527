// OpenEXR files through the exposure model: the input is the file. The
// program's header check reads it first (a refused file ends there, as in
// the program); an accepted one is decoded as the loader decodes it, then
// loaded and converted into an exposure. Hangs, crashes and allocations the
// check lets through show here, among single and multi-part, scan line and
// tiled files of every compression.
#include <FreeImage.h>

#include <QBuffer>
#include <QFile>

#include <cstdint>

#include "FuzzSupport.h"
#include "exposure.h"
#include "imageheaders.h"

namespace {

// Pictures declaring more pixels than this are checked but not decoded:
// large sizes reach no other bounds and only spend the run's time.
constexpr int64_t kMaxImagePixels = 512 * 512;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The check on the bytes themselves, as the decoder's caller runs it on
    // a file, and on its moved copy where it makes one.
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ImageHeaders::Verdict verdict;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            return 0;
        verdict = ImageHeaders::CheckExr(buffer);
    }
    if (!verdict.ok || verdict.width * verdict.height > kMaxImagePixels)
        return 0;

    const QString path = fuzz::ScratchDir() + "/image.exr";
    if (!fuzz::WriteFile(path, bytes))
        return 0;
    FIBITMAP* bitmap = CExposure::DecodeImageFile(path, nullptr);
    if (bitmap)
        fuzz::LoadAsExposure(path, bitmap);
    QFile::remove(path);
    return 0;
}
