// What the selective painter's containers and painter need of the window
// that owns them: the working and the HDR picture, the paint settings, the
// painter and the containers. Tests implement it without a window.
#pragma once

#include <QString>

#include <exception>
#include <functional>

#include "QZ_Global.h"

class CSePa_PaintParam;
class CSePa_Painter;
class CSePa_MaskContainer;
class CSePa_ImageContainer;
struct SSePa_Data;

class ISePa_Owner {
public:
    virtual ~ISePa_Owner();
    // The HDR picture and the working picture the effects start from
    // (16-bit RGB); invalid when there is none.
    virtual Helper::SImageMetric GetHDRImage() const = 0;
    virtual Helper::SImageMetric GetSourceImage() const = 0;
    virtual const CSePa_PaintParam& GetPaintParam() const = 0;
    // May be null.
    virtual CSePa_Painter* GetPainter() = 0;
    virtual CSePa_MaskContainer* GetMaskContainer() = 0;
    virtual CSePa_ImageContainer* GetImageContainer() = 0;
};

// The main window's picture files as the masks use them. The defaults
// choose no file and save nothing; the application installs its own.
namespace SePa {
struct SImageFiles {
    // An open-file dialog for one picture; empty when cancelled.
    std::function<QString()> ImageFileDialog;
    // Loads the picture rescaled to width x height as grey into dst; 0 or an
    // engine error code (-8 no path, -7 no size, -2 null target, -1 failed).
    std::function<int(const QString& path, int width, int height, unsigned short* dst)> LoadImageToGrey16Buffer;
    // Loads the picture rescaled to width x height as 16-bit RGB into dst and
    // gives its original size; the same codes.
    std::function<int(const QString& path, int width, int height, unsigned short* dst, int* origWidth,
                      int* origHeight)>
        LoadImageToRGB48Buffer;
    // Asks for a file and saves the grey mask.
    std::function<void(int width, int height, unsigned short* grey)> SaveGrey16BufferToImage;
};
// The installed services (never empty functions).
const SImageFiles& ImageFiles();
// Installs services; empty members fall back to the defaults.
void SetImageFiles(const SImageFiles& files);
}  // namespace SePa
