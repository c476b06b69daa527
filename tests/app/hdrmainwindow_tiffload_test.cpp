// A bracket of plain 8-bit TIFF files loaded through the main window: read
// straight into the exposures where the window's orientation correction
// keeps them as stored, decoded and turned where it turns them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <tiffio.h>

#include <algorithm>
#include <string>

#include "MainWindowTestUtil.h"
#include "exposureseries.h"
#include "rawsettings.h"

namespace {

// A w x h plain TIFF (8-bit RGB, uncompressed), brighter with `ev`, with an
// orientation tag unless it is 0.
bool writeTiff(const QString& path, int w, int h, int ev, int orientation)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE));
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 8u);
    if (orientation)
        TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(orientation));
    std::string row(size_t(w) * 3, '\0');
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                row[size_t(x) * 3 + c] = char(std::min(255, 20 + ev * 60 + (x * 120) / w + (y * 40) / h + c * 10));
        ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) >= 0;
    }
    TIFFClose(tif);
    return ok;
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class TiffLoadTest : public MainWindowFixture {
protected:
    // Loading only converts: no alignment or denoising step on load.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
    }
    void TearDown() override
    {
        RawDevelopmentSettings() = m_savedRaw;
        MainWindowFixture::TearDown();
    }
    // Loads three files of w x h with the orientation tag through the window;
    // the decodes (lines "ms Load: "), the pictures prepared on load threads
    // and the series size come back.
    void load(int orientation, bool autoRotate, int* decodes, int* prepared, unsigned* width, unsigned* height)
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QStringList paths;
        for (int ev = 0; ev < 3; ++ev) {
            paths << dir.filePath(QString("belichtung_%1.tif").arg(ev));
            ASSERT_TRUE(writeTiff(paths.last(), 640, 520, ev, orientation));
        }
        auto w = MakeWindow();
        RawDevelopmentSettings().m_bAutoRotate = autoRotate;
        w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(0);
        ::testing::internal::CaptureStdout();
        w->loadExposureLatitude(paths, true);
        const std::string out = ::testing::internal::GetCapturedStdout();
        *decodes = count(out, "ms Load: ");
        *prepared = count(out, "ms Prepared: ");
        ASSERT_NE(w->Series(), nullptr);
        ASSERT_EQ(w->Series()->m_vExposures.size(), 3);
        *width = w->Series()->m_uiWidth;
        *height = w->Series()->m_uiHeight;
    }
    SRawDevelopmentSettings m_savedRaw;
};

TEST_F(TiffLoadTest, UprightFilesAreReadStraightAndTurnedOnesDecodedAndTurned)
{
    struct Case {
        const char* label;
        int orientation;
        bool autoRotate;
        int decodes;
        unsigned width, height;
    } const cases[] = {
        {"no orientation", 0, true, 0, 640, 520},
        {"orientation 1", 1, true, 0, 640, 520},
        // Turned by the correction: decoded, then turned upright.
        {"orientation 6, turning on", 6, true, 3, 520, 640},
        // Turning off keeps the files as stored, but a turned file is
        // left to the decoder all the same.
        {"orientation 6, turning off", 6, false, 3, 640, 520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int decodes = -1, prepared = -1;
        unsigned width = 0, height = 0;
        load(c.orientation, c.autoRotate, &decodes, &prepared, &width, &height);
        EXPECT_EQ(decodes, c.decodes);
        if (c.decodes == 0)
            EXPECT_EQ(prepared, 3);  // read straight into prepared pictures
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

}  // namespace
