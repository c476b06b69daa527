// Image files through the exposure model: the first byte picks the file
// ending, the rest is the file; decoded as the loader decodes, then loaded
// and converted into an exposure.
#include <FreeImage.h>

#include <QFile>

#include "FuzzSupport.h"
#include "exposure.h"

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
    FIBITMAP* bitmap = CExposure::DecodeImageFile(path, nullptr);
    if (!bitmap)
        return 0;
    CExposure exposure;
    if (exposure.Load(path, bitmap))
        exposure.Prepare(bitmap, -1.0f);  // takes the bitmap
    else
        FreeImage_Unload(bitmap);
    QFile::remove(path);
    return 0;
}
