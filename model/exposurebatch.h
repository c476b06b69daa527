// The exposure that batch processing creates for every file it loads. Many
// series are held at once, so it keeps memory small: its preview is sized for
// a fixed 0.1 megapixels, only the weight maps of the size the preview mode
// selects exist, the full picture is dropped once the preview has been made,
// no development steps run, and the decoded bitmap stays with the caller
// (which still reads its capture date from it and then releases it).
//
// Threading: as CExposure, one thread at a time.
#pragma once

#include "exposure.h"

class CExposureBatch : public CExposure {
public:
    // The fixed preview budget in megapixels.
    static constexpr float kPreviewMegapixels = 0.1f;
    // The smallest picture side a batch exposure takes.
    static constexpr unsigned kMinimumSide = 500;

    CExposureBatch();
    ~CExposureBatch() override;

    // In the preview mode: a new preview automatic map and, when missing, a
    // preview manual map; otherwise the same at full size. Then both
    // pictures and the shared display scratch, all cleared. All blocks are
    // obtained before any is replaced: when one cannot be had the
    // out-of-memory message is posted, false returned and the exposure keeps
    // the blocks it had.
    bool CreateBuffer() override;
    // Zeros the automatic and the manual map of the mode's size (every time)
    // and both pictures.
    void ClearBuffer() override;
    // Path, file name and full size from the bitmap (its pixels are not
    // needed); the preview size from the fixed budget. False, without a
    // message, for a missing bitmap or one without a size.
    bool Load(const QString& path, FIBITMAP* bitmap) override;
    // ConvertToExposure, then the average luminance of the preview picture.
    // The bitmap is not released.
    bool Prepare(FIBITMAP* bitmap, float previewLuminance) override;
    // Converts the bitmap into the full picture, matches its brightness to a
    // RAW file's embedded preview (previewLuminance >= 0) and derives the
    // preview picture; in the preview mode the full picture is then released.
    // False, without a message and with nothing changed, for a bitmap without
    // pixels, of a type the conversion does not read, smaller than 500 pixels
    // on a side or of another size than the one loaded. The bitmap stays the
    // caller's: it is neither released nor replaced.
    bool ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance) override;
};
