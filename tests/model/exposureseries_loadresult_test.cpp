// What building a series from files and a project round trip produce, bit
// for bit: every exposure's picture, preview, automatic and manual maps (both
// sizes), its luminance and the merged preview, folded into one digest per
// case, and the bytes of every side file a save writes. The digests were
// taken from the straightforward implementation (every block zeroed on one
// thread, one thread per job); a faster loading path has to reproduce them
// exactly, with one band and one job at a time as with many.
#include "ExposureTestUtil.h"
#include "ImageFiles.h"
#include "SyntheticScene.h"

#include "blocks/MP_calc_compress.h"
#include "core/MP_settings.h"
#include "exposureseries.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdint>
#include <iterator>
#include <ios>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// FNV-1a over bytes.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t bytes)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < bytes; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T>
    void block(const T* p, uint64_t w, uint64_t h, uint64_t channels)
    {
        const uint64_t count = p ? w * h * channels : 0;
        add(&count, sizeof(count));
        if (p)
            add(p, size_t(count * sizeof(T)));
    }
};

uint64_t seriesDigest(const CExposureSeries& s)
{
    Digest d;
    const int n = s.m_vExposures.size();
    d.add(&n, sizeof(n));
    for (const CExposure* e : s.m_vExposures) {
        d.add(&e->m_fAvgLuminance, sizeof(float));
        d.block(e->m_pusBuffer, e->m_uiWidth, e->m_uiHeight, 3);
        d.block(e->m_pusBufferPrev, e->m_uiWidthPrev, e->m_uiHeightPrev, 3);
        d.block(e->m_pusAWeight, e->m_uiWidth, e->m_uiHeight, 1);
        d.block(e->m_pusAWeightPrev, e->m_uiWidthPrev, e->m_uiHeightPrev, 1);
        d.block(e->m_psMWeight, e->m_uiWidth, e->m_uiHeight, 1);
        d.block(e->m_psMWeightPrev, e->m_uiWidthPrev, e->m_uiHeightPrev, 1);
        const int master = e->m_bMaster ? 1 : 0;
        d.add(&master, sizeof(master));
    }
    d.block(s.m_pusBufferPrev, s.m_uiWidthPrev, s.m_uiHeightPrev, 3);
    return d.h;
}

// Every side file of a saved project, in name order, byte for byte.
uint64_t sideFilesDigest(const QString& folder)
{
    Digest d;
    const QStringList names = QDir(folder).entryList({"*.dat"}, QDir::Files, QDir::Name);
    const int count = names.size();
    d.add(&count, sizeof(count));
    for (const QString& name : names) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        const QByteArray utf8 = name.toUtf8();
        d.add(utf8.constData(), size_t(utf8.size()));
        const uint64_t size = uint64_t(bytes.size());
        d.add(&size, sizeof(size));
        d.add(bytes.constData(), size_t(bytes.size()));
    }
    return d.h;
}

// A rendered exposure as an 8-bit or 16-bit bitmap.
FIBITMAP* toBitmap(const std::vector<uint16_t>& img, int w, int h, bool eightBit)
{
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, w, h);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * w + x) * 3;
            row[x] = FIRGB16{img[i], img[i + 1], img[i + 2]};
        }
    }
    if (!eightBit)
        return b;
    FIBITMAP* b8 = FreeImage_ConvertTo24Bits(b);
    FreeImage_Unload(b);
    return b8;
}

struct LoadCase {
    const char* label;
    int count;
    bool eightBit;
    bool developed;  // noise reduction and alignment as a user starts with them
};

// What one case gives: the same on every thread count. The development
// steps cut their passes into as many bands as there are threads, and the
// luminance weights every loaded picture sets are sampled in the same bands
// whatever the count; building, saving and loading must add nothing.
struct LoadReference {
    uint64_t series;
    uint64_t projectPlain;
    uint64_t projectCompressed;
    uint64_t filesPlain;       // the side files of the plain save
    uint64_t filesCompressed;  // the side files of the compressed save
};

constexpr LoadCase kCases[] = {
    {"ThreeJpeg", 3, true, false},
    {"FiveTiff16Developed", 5, false, true},
    {"NineJpegDeveloped", 9, true, true},
};
constexpr int kThreadCounts[] = {1, 2, 4, 8};

// [case], in the order of the table above.
constexpr LoadReference kReferences[3] = {
    {0x1a99497b68e263f5ull, 0x576011068ad32882ull, 0xb808a644af72de06ull, 0x49d605fa577d8f3aull, 0xc1de0a542aaeb902ull},
    {0xb1a8a220e5c0e44ull, 0xda3ccc1c8fc36e86ull, 0xc4b89fa409fce6b6ull, 0xc781afa94b413cf2ull, 0x7bc64feebc67b466ull},
    {0xd24ed21ebd794728ull, 0x615ab1aea3434f69ull, 0x3c3577ad59859c29ull, 0x7e8dffe432fed532ull, 0xfa090de15050f108ull},
};

// Case and thread count as indices into kCases and kThreadCounts. The thread
// count sets the bands per pass; one thread turns the job pool's
// multithreading off as well.
using LoadParam = std::tuple<int, int>;

class LoadResult : public ExposureTest, public ::testing::WithParamInterface<LoadParam> {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        threads = kThreadCounts[std::get<1>(GetParam())];
        savedThreads = MP_UI_GetIdealThreadCount();
        MP_UI_SetIdealThreadCount(threads);
        MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
        MP_UI_SetBufferCompressionMode(0);
        CExposureSeries::SetProjectSaveMode(MP_COMPRESS_DCT_ZIGZAG);
    }
    void TearDown() override
    {
        MP_UI_SetBufferCompressionMode(0);
        MP_UI_SetIdealThreadCount(savedThreads);
        ExposureTest::TearDown();
    }

    // Saves the series into a project of its own and loads it back; the
    // digest of the saved side files goes to *files.
    uint64_t roundTrip(const CExposureSeries& series, bool compressed, const QString& name, uint64_t* files)
    {
        MP_UI_SetBufferCompressionMode(compressed ? 1 : 0);
        const QString data = path(name);
        QDir().mkpath(data);
        {
            QSettings settings(path(name + ".ini"), QSettings::IniFormat);
            series.SaveProject(settings, data);
        }
        *files = sideFilesDigest(data);
        CExposureSeries loaded;
        QSettings settings(path(name + ".ini"), QSettings::IniFormat);
        loaded.LoadProject(settings, data);
        MP_UI_SetBufferCompressionMode(0);
        EXPECT_EQ(loaded.m_vExposures.size(), series.m_vExposures.size());
        return seriesDigest(loaded);
    }

    synthetic::Scene scene;
    int threads = 1;
    int savedThreads = 1;
};

TEST_P(LoadResult, MatchesTheReferenceBitForBit)
{
    const LoadCase c = kCases[std::get<0>(GetParam())];
    const LoadReference& r = kReferences[std::get<0>(GetParam())];
    const int w = 640, h = 520;
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    if (c.developed) {
        raw.m_bDenoiseGroup = true;
        raw.m_bAlignmentGroup = true;
        raw.m_bAlignmentRotate = false;
        raw.m_bAlignmentZoom = false;
        raw.m_bAlignmentMultiPass = false;
    }
    QVector<SExposure> entries;
    for (int i = 0; i < c.count; ++i) {
        const float ev = 2.0f - 4.0f * float(i) / float(c.count - 1);
        synthetic::View view;
        view.shiftX = float(i % 3);
        view.shiftY = float(-(i % 2));
        const std::vector<uint16_t> img = synthetic::render(scene, w, h, view, ev, 0.003f, uint32_t(i * 7 + 3));
        FIBITMAP* b = toBitmap(img, w, h, c.eightBit);
        const QString p = path(QString("load_%1.%2").arg(i).arg(c.eightBit ? "jpg" : "tif"));
        ASSERT_TRUE(imagefiles::save(b, c.eightBit ? FIF_JPEG : FIF_TIFF, p, c.eightBit ? JPEG_QUALITYSUPERB : 0));
        FreeImage_Unload(b);
        entries.push_back(SExposure{p, nullptr, 0.0f});
    }
    CExposureSeries series;
    ::testing::internal::CaptureStdout();
    series.AddSeries(entries);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(series.m_vExposures.size(), c.count);

    // Manual corrections so that the maps' side files carry something.
    for (int k = 0; k < c.count; ++k) {
        CExposure* e = series.m_vExposures[k];
        for (size_t i = 0; i < size_t(w) * h; i += 7)
            e->m_psMWeight[i] = short(int((i * 31u + unsigned(k)) % 2000u) - 1000);
    }

    ::testing::internal::CaptureStdout();
    uint64_t filesPlain = 0, filesCompressed = 0;
    const uint64_t plain = roundTrip(series, false, "plain", &filesPlain);
    const uint64_t compressed = roundTrip(series, true, "compressed", &filesCompressed);
    ::testing::internal::GetCapturedStdout();
    const uint64_t built = seriesDigest(series);

    EXPECT_EQ(built, r.series) << "series 0x" << std::hex << built;
    EXPECT_EQ(plain, r.projectPlain) << "projectPlain 0x" << std::hex << plain;
    EXPECT_EQ(compressed, r.projectCompressed) << "projectCompressed 0x" << std::hex << compressed;
    EXPECT_EQ(filesPlain, r.filesPlain) << "filesPlain 0x" << std::hex << filesPlain;
    EXPECT_EQ(filesCompressed, r.filesCompressed) << "filesCompressed 0x" << std::hex << filesCompressed;
}

INSTANTIATE_TEST_SUITE_P(Files, LoadResult,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCases))),
                                            ::testing::Range(0, int(std::size(kThreadCounts)))),
                         [](const ::testing::TestParamInfo<LoadParam>& info) {
                             return std::string(kCases[std::get<0>(info.param)].label) + "_" +
                                    std::to_string(kThreadCounts[std::get<1>(info.param)]) + "Threads";
                         });

}  // namespace
