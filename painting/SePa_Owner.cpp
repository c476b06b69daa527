/*
 * Holds the one process-wide set of picture file services, which starts with defaults that choose
 * no file, load nothing and save nothing.
 */
#include "SePa_Owner.h"

ISePa_Owner::~ISePa_Owner() = default;

namespace {
SePa::SImageFiles defaults()
{
    SePa::SImageFiles f;
    f.ImageFileDialog = [] { return QString(); };
    f.LoadImageToGrey16Buffer = [](const QString& path, int w, int h, unsigned short* dst) {
        if (!dst) return -2;
        if (w < 1 || h < 1) return -7;
        if (path.isEmpty()) return -8;
        return -1;
    };
    f.LoadImageToRGB48Buffer = [](const QString& path, int w, int h, unsigned short* dst, int*, int*) {
        if (!dst) return -2;
        if (w < 1 || h < 1) return -7;
        if (path.isEmpty()) return -8;
        return -1;
    };
    f.SaveGrey16BufferToImage = [](int, int, unsigned short*) {};
    return f;
}
SePa::SImageFiles& installed()
{
    static SePa::SImageFiles f = defaults();
    return f;
}
}  // namespace

const SePa::SImageFiles& SePa::ImageFiles() { return installed(); }

void SePa::SetImageFiles(const SImageFiles& files)
{
    // Starts from the defaults, not from the installed set. Installing a loader and then, in a
    // second call, only a dialog therefore puts the default loader back; pass all wanted functions
    // together.
    SImageFiles f = defaults();
    if (files.ImageFileDialog) f.ImageFileDialog = files.ImageFileDialog;
    if (files.LoadImageToGrey16Buffer) f.LoadImageToGrey16Buffer = files.LoadImageToGrey16Buffer;
    if (files.LoadImageToRGB48Buffer) f.LoadImageToRGB48Buffer = files.LoadImageToRGB48Buffer;
    if (files.SaveGrey16BufferToImage) f.SaveGrey16BufferToImage = files.SaveGrey16BufferToImage;
    installed() = f;
}
