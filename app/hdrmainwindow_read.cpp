// Reading one image file into a 16-bit RGB or grey buffer of a requested
// size (mask controls of selective painting), and the plain image dialog.
#include "hdrmainwindow.h"

#include <QCoreApplication>

#include <FreeImage.h>

#include <cstdint>
#include <new>
#include <vector>

#include "exposure.h"
#include "hdrprogress.h"

namespace {

// The request checks, in the order the callers rely on.
int CheckRequest(const QString& path, int width, int height, const unsigned short* dst)
{
    if (!dst) return -2;
    if (width < 1 || height < 1) return -7;
    if (path.isEmpty()) return -8;
    return 0;
}

class CReadProgress {
public:
    CReadProgress() : m_Progress(1, 0u)
    {
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild einladen"));
        HDRProgressThread::AddMessage(1, 0.0f);
    }
    ~CReadProgress()
    {
        HDRProgressThread::AddMessage(1, 1.0f);
        m_Progress.Quit();
    }

private:
    HDRProgressThread m_Progress;
};

// The file decoded as stored (no orientation correction) and scaled to
// exactly width x height; null when it cannot be read.
FIBITMAP* DecodeScaled(const QString& path, int width, int height, int* origWidth, int* origHeight)
{
    FIBITMAP* bitmap = CExposure::DecodeImageFile(path, nullptr);
    HDRProgressThread::AddMessage(1, 0.7f);
    if (!bitmap) return nullptr;
    if (origWidth) *origWidth = int(FreeImage_GetWidth(bitmap));
    if (origHeight) *origHeight = int(FreeImage_GetHeight(bitmap));
    FIBITMAP* scaled = FreeImage_Rescale(bitmap, width, height, FILTER_CATMULLROM);
    FreeImage_Unload(bitmap);
    HDRProgressThread::AddMessage(1, 0.9f);
    return scaled;
}

}  // namespace

int HDRMainWindow::LoadImageToRGB48Buffer(const QString& path, int width, int height, unsigned short* dst,
                                          int* origWidth, int* origHeight)
{
    if (const int check = CheckRequest(path, width, height, dst)) return check;
    CReadProgress progress;
    FIBITMAP* scaled = DecodeScaled(path, width, height, origWidth, origHeight);
    if (!scaled) return -1;
    CExposure::own_FreeImage_ConvertToRGB16(scaled, dst, false);
    FreeImage_Unload(scaled);
    HDRProgressThread::AddMessage(1, 0.99f);
    return 0;
}

int HDRMainWindow::LoadImageToGrey16Buffer(const QString& path, int width, int height, unsigned short* dst)
{
    if (const int check = CheckRequest(path, width, height, dst)) return check;
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<unsigned short> rgb;
    try {
        rgb.resize(pixels * 3);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    CReadProgress progress;
    FIBITMAP* scaled = DecodeScaled(path, width, height, nullptr, nullptr);
    if (!scaled) return -1;
    CExposure::own_FreeImage_ConvertToRGB16(scaled, rgb.data(), false);
    FreeImage_Unload(scaled);
    HDRProgressThread::AddMessage(1, 0.97f);
    for (size_t i = 0; i < pixels; ++i)
        dst[i] = (unsigned short)((uint32_t(rgb[i * 3]) + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3);
    HDRProgressThread::AddMessage(1, 0.99f);
    return 0;
}
