// Plain TIFF files, which the image target never reaches: the layout read by
// CPlainTiff, row ranges read as the load threads read them (and some
// outside the picture), and the prepared picture made straight from the file
// as the loader makes it for a plain TIFF, then taken over by an exposure.
// The first byte picks the conversion's band count, the preview size and
// whether the decoder's bitmap is prepared too; the rest is the file.
#include <FreeImage.h>

#include <QFile>

#include <algorithm>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "core/MP_calc.h"
#include "exposure.h"
#include "plaintiff.h"
#include "preparedpicture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QString path = fuzz::ScratchDir() + "/plain.tif";
    if (!fuzz::WriteFile(path, data + 1, size - 1))
        return 0;
    fuzz::ResetEngine();
    {
        CPlainTiff tiff;
        if (tiff.Open(path)) {
            const int w = tiff.Width(), h = tiff.Height();
            uint64_t rowBytes = 0;
            if (MP_CheckedSize(w, 1, 3, &rowBytes) && rowBytes * 4 <= fuzz::kAllocationLimit) {
                std::vector<uint8_t> rows(size_t(rowBytes) * 4);
                const int ranges[][2] = {{0, std::min(h, 4)}, {h - 1, h}, {h / 2, h / 2 + 1}, {-1, 1}, {h, h + 1},
                                         {2, 1}};
                for (const auto& r : ranges)
                    if (r[1] - r[0] <= 4)
                        (void)tiff.ReadRows(r[0], r[1], rows.data());
            }
        }
    }
    SPrepareSettings settings;
    settings.sampleBands = 1 + (data[0] & 3);
    settings.previewMegapixels = (data[0] & 4) ? 0.0001f : 0.5f;
    std::unique_ptr<SPreparedPicture> prepared(
        CExposure::PrepareTiffOnLoadThread(path, settings, [&] { return (data[0] & 8) == 0; }));
    if (!prepared && (data[0] & 16)) {
        // The decoder's bitmap of the same file, prepared as the load
        // threads prepare any 8-bit picture.
        if (FIBITMAP* bitmap = CExposure::DecodeImageFile(path, nullptr)) {
            prepared.reset(CExposure::PrepareOnLoadThread(bitmap, settings));
            FreeImage_Unload(bitmap);
        }
    }
    if (prepared) {
        CExposure exposure;
        if (exposure.LoadPrepared(path, *prepared))
            (void)exposure.AdoptPrepared(*prepared);
    }
    QFile::remove(path);
    return 0;
}
