// The parallel image loader: results in queue order whatever the thread cap,
// damaged files and files that are no images in the middle of a batch, check
// mode without decoding, rounds of at most the cap, names outside ASCII,
// camera RAW preview luminance, the one-at-a-time variant and reloading an
// exposure through a loader.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <tuple>
#include <vector>

#include "ExposureTestUtil.h"
#include "ImageFiles.h"
#include "imageloader.h"

using namespace imagefiles;

namespace {

constexpr int kH = 30;
// Each good file has a width of its own, so a bitmap tells which file it is.
int widthOf(int index) { return 40 + 2 * index; }
int indexOfWidth(unsigned width) { return ((int)width - 40) / 2; }

// Every message and title of a progress scope, recorded from whichever thread
// reports.
class LoaderRecorder {
public:
    LoaderRecorder() : scope(4, 3600000u)
    {
        QObject::connect(
            &scope, &HDRProgressThread::sendMessage, &scope,
            [this](SMessage m, f32) {
                std::lock_guard<std::mutex> lock(mutex);
                messages.push_back(m);
            },
            Qt::DirectConnection);
        QObject::connect(
            &scope, &HDRProgressThread::updateWindowTitle, &scope,
            [this](QString t) {
                std::lock_guard<std::mutex> lock(mutex);
                titles << t;
            },
            Qt::DirectConnection);
    }
    // The log lines (messages with a text), in the order reported.
    std::vector<SMessage> lines() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<SMessage> out;
        for (const SMessage& m : messages)
            if (!m.text.isEmpty())
                out.push_back(m);
        return out;
    }
    int count(const QString& text, unsigned level) const
    {
        int n = 0;
        for (const SMessage& m : lines())
            n += m.text == text && m.level == level;
        return n;
    }
    int countAtLevel(unsigned level) const
    {
        int n = 0;
        for (const SMessage& m : lines())
            n += m.level == level;
        return n;
    }
    // The progress values reported in a category.
    std::vector<float> progress(unsigned category) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<float> out;
        for (const SMessage& m : messages)
            if (m.text.isEmpty() && m.category == category && m.progress >= 0.0f)
                out.push_back(m.progress);
        return out;
    }
    QString dump() const
    {
        QStringList l;
        for (const SMessage& m : lines())
            l << QString("%1/%2:%3").arg(m.category).arg(m.level).arg(m.text);
        return l.join(" | ");
    }

    HDRProgressThread scope;
    mutable std::mutex mutex;
    std::vector<SMessage> messages;
    QStringList titles;
};

// What a queued file is, and what the loader must give for it.
enum class Kind { Jpeg, Tiff16, Png, Corrupt, Truncated, NoImage };

bool isGood(Kind k) { return k == Kind::Jpeg || k == Kind::Tiff16 || k == Kind::Png; }

class ImageLoaderTest : public ExposureTest {
protected:
    void TearDown() override
    {
        CLoadThread::SetOrientationCorrection({});
        ExposureTest::TearDown();
    }

    // Writes file `index` of a batch; returns its path.
    QString writeFile(int index, Kind kind)
    {
        const int w = widthOf(index);
        const uint32_t seed = (uint32_t)index + 1;
        switch (kind) {
        case Kind::Jpeg: {
            const QString f = path(QString("bild_%1.jpg").arg(index));
            FIBITMAP* b = makeBitmap8(w, kH, 24, seed);
            EXPECT_TRUE(save(b, FIF_JPEG, f, JPEG_QUALITYSUPERB));
            FreeImage_Unload(b);
            return f;
        }
        case Kind::Tiff16: {
            const QString f = path(QString("bild_%1.tif").arg(index));
            FIBITMAP* b = makeRGB16(w, kH, seed);
            EXPECT_TRUE(save(b, FIF_TIFF, f));
            FreeImage_Unload(b);
            return f;
        }
        case Kind::Png: {
            const QString f = path(QString("bild_%1.png").arg(index));
            FIBITMAP* b = makeRGB16(w, kH, seed);
            EXPECT_TRUE(save(b, FIF_PNG, f));
            FreeImage_Unload(b);
            return f;
        }
        case Kind::Corrupt: {
            const QString good = path(QString("vorlage_%1.jpg").arg(index));
            const QString f = path(QString("kaputt_%1.jpg").arg(index));
            FIBITMAP* b = makeBitmap8(w, kH, 24, seed);
            EXPECT_TRUE(save(b, FIF_JPEG, good));
            FreeImage_Unload(b);
            EXPECT_TRUE(writeCorruptCopy(good, f));
            return f;
        }
        case Kind::Truncated: {
            const QString good = path(QString("vorlage_%1.tif").arg(index));
            const QString f = path(QString("kurz_%1.tif").arg(index));
            FIBITMAP* b = makeRGB16(w, kH, seed);
            EXPECT_TRUE(save(b, FIF_TIFF, good));
            FreeImage_Unload(b);
            EXPECT_TRUE(writeTruncatedCopy(good, f, 0.5));
            return f;
        }
        case Kind::NoImage:
        default: {
            const QString f = path(QString("notiz_%1.xyz").arg(index));
            writeText(f);
            return f;
        }
        }
    }
    void writeText(const QString& f)
    {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keine Bilddaten, nur ein wenig Text\n");
    }
    // Good pictures of a few pixels, one per index, as PNG.
    QStringList writePngs(int n)
    {
        QStringList files;
        for (int i = 0; i < n; ++i)
            files << writeFile(i, Kind::Png);
        return files;
    }
};

// The top-left pixel of a 16-bit RGB bitmap (FreeImage keeps the top row last).
uint16_t topLeftRed(FIBITMAP* b)
{
    const FIRGB16* row = (const FIRGB16*)FreeImage_GetScanLine(b, (int)FreeImage_GetHeight(b) - 1);
    return row[0].red;
}

void unloadAll(const QVector<FIBITMAP*>& bitmaps)
{
    for (FIBITMAP* b : bitmaps)
        if (b && b != CImageLoader::ReadableMarker())
            FreeImage_Unload(b);
}

}  // namespace

// ---- a batch with damaged files in the middle ----------------------------------------------------------------

struct BatchCase {
    const char* name;
    std::vector<Kind> kinds;
};

const BatchCase kBatches[] = {
    {"Three", {Kind::Jpeg, Kind::Corrupt, Kind::Tiff16}},
    {"ThreeTruncated", {Kind::Png, Kind::Truncated, Kind::Jpeg}},
    {"Five", {Kind::Jpeg, Kind::Tiff16, Kind::Corrupt, Kind::Truncated, Kind::Png}},
    {"Nine",
     {Kind::Tiff16, Kind::Jpeg, Kind::Png, Kind::Corrupt, Kind::NoImage, Kind::Truncated, Kind::Jpeg, Kind::Tiff16,
      Kind::Png}},
};

class LoaderBatch : public ImageLoaderTest, public ::testing::WithParamInterface<std::tuple<BatchCase, int>> {};

TEST_P(LoaderBatch, ResultsComeBackInQueueOrderAndOnlyNonImagesAreReportedByTheLoader)
{
    const BatchCase bc = std::get<0>(GetParam());
    const int cap = std::get<1>(GetParam());
    const int n = (int)bc.kinds.size();
    QStringList files;
    for (int i = 0; i < n; ++i)
        files << writeFile(i, bc.kinds[i]);

    LoaderRecorder rec;
    QVector<FIBITMAP*> bitmaps;
    QVector<float> luminances;
    {
        CImageLoader loader;
        loader.m_iMaxRunning = cap;
        for (const QString& f : files)
            loader.Enqueue(f, true);
        EXPECT_TRUE(loader.HasNext());
        EXPECT_FALSE(loader.AllFinished());
        loader.Load();
        EXPECT_TRUE(loader.m_Loads.isEmpty());
        EXPECT_FALSE(loader.HasNext());
        EXPECT_TRUE(loader.AllFinished());
        bitmaps = loader.m_ResultBitmaps;
        luminances = loader.m_ResultLuminances;
    }  // the loader is gone; its bitmaps stay the caller's

    ASSERT_EQ(bitmaps.size(), n);
    ASSERT_EQ(luminances.size(), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(luminances[i], -1.0f) << i;
        if (!isGood(bc.kinds[i])) {
            EXPECT_EQ(bitmaps[i], nullptr) << bc.name << " file " << i;
            continue;
        }
        ASSERT_NE(bitmaps[i], nullptr) << bc.name << " file " << i;
        EXPECT_EQ(indexOfWidth(FreeImage_GetWidth(bitmaps[i])), i);
        EXPECT_EQ(FreeImage_GetHeight(bitmaps[i]), (unsigned)kH);
        if (bc.kinds[i] != Kind::Jpeg) {  // lossless: the file's own pixels at its own depth
            ASSERT_EQ(FreeImage_GetImageType(bitmaps[i]), FIT_RGB16);
            EXPECT_EQ(topLeftRed(bitmaps[i]), patternValue(0, 0, 0, (uint32_t)i + 1));
        } else {
            EXPECT_EQ(FreeImage_GetBPP(bitmaps[i]), 24u);
        }
    }
    unloadAll(bitmaps);

    // The log: the opening line, then one line per file in queue order; a file
    // that is no image is the only error the loader reports (a damaged image
    // is reported by whoever uses the missing bitmap).
    const std::vector<SMessage> lines = rec.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "Ladevorgang");
    QStringList loadLines;
    for (const SMessage& m : lines) {
        EXPECT_EQ(m.category, 1u);
        if (m.level == 0 && m.text.startsWith("Lade Bild: "))
            loadLines << m.text.mid(11);
    }
    QStringList expected;
    for (const QString& f : files)
        expected << CExposure::ExtractFileName(f);
    EXPECT_EQ(loadLines, expected);
    int noImages = 0;
    for (int i = 0; i < n; ++i) {
        if (bc.kinds[i] == Kind::NoImage) {
            ++noImages;
            EXPECT_EQ(rec.count(CExposure::ExtractFileName(files[i]) + ": Datei ist kein Bild", 2), 1);
        }
    }
    EXPECT_EQ(rec.countAtLevel(2), noImages) << rec.dump().toStdString();
    EXPECT_TRUE(rec.titles.contains("Bilder laden"));

    // The progress rises after each load to the whole.
    const std::vector<float> progress = rec.progress(1);
    ASSERT_EQ((int)progress.size(), n);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Batches, LoaderBatch,
                         ::testing::Combine(::testing::ValuesIn(kBatches), ::testing::Values(1, 2, 4, 0)),
                         [](const auto& info) {
                             const int cap = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_cap" +
                                    (cap > 0 ? std::to_string(cap) : std::string("None"));
                         });

// ---- rounds of at most the cap -------------------------------------------------------------------------------

// Sits in the orientation correction (which runs on the load threads): every
// load of a round waits there until the whole round has arrived, and notes
// how many loads had left before it arrived. A loader that starts more than
// the cap at once, or a round before the previous one has ended, shows in the
// notes; a round that never completes ends the wait after a generous guard.
struct RoundProbe {
    std::mutex m;
    std::condition_variable cv;
    int roundSize = 1;
    int n = 0;
    int entered = 0, exited = 0, active = 0, peak = 0;
    bool stalled = false;
    std::vector<int> exitedAtEntry;

    FIBITMAP* pass(FIBITMAP* b)
    {
        const int i = indexOfWidth(FreeImage_GetWidth(b));
        std::unique_lock<std::mutex> lock(m);
        exitedAtEntry[(size_t)i] = exited;
        ++entered;
        peak = std::max(peak, ++active);
        cv.notify_all();
        const int target = std::min((i / roundSize + 1) * roundSize, n);
        if (!cv.wait_for(lock, std::chrono::seconds(60), [&] { return entered >= target; }))
            stalled = true;
        --active;
        ++exited;
        return b;
    }
};

struct RoundCase {
    int cap;
    int files;
};

class LoaderRounds : public ImageLoaderTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(LoaderRounds, RunAtMostTheCapAtOnceAndOneRoundAfterTheOther)
{
    const RoundCase rc = GetParam();
    const QStringList files = writePngs(rc.files);
    RoundProbe probe;
    probe.n = rc.files;
    probe.roundSize = rc.cap > 0 ? rc.cap : rc.files;  // no cap: every thread in the first round
    probe.exitedAtEntry.assign((size_t)rc.files, -1);
    CLoadThread::SetOrientationCorrection([&probe](FIBITMAP* b) { return probe.pass(b); });

    CImageLoader loader;
    loader.m_iMaxRunning = rc.cap;
    for (const QString& f : files)
        loader.Enqueue(f, true);
    loader.Load();

    EXPECT_FALSE(probe.stalled);
    EXPECT_EQ(probe.peak, std::min(probe.roundSize, rc.files));
    for (int i = 0; i < rc.files; ++i)
        EXPECT_EQ(probe.exitedAtEntry[(size_t)i], (i / probe.roundSize) * probe.roundSize) << "file " << i;
    ASSERT_EQ(loader.m_ResultBitmaps.size(), rc.files);
    for (int i = 0; i < rc.files; ++i) {
        ASSERT_NE(loader.m_ResultBitmaps[i], nullptr);
        EXPECT_EQ(indexOfWidth(FreeImage_GetWidth(loader.m_ResultBitmaps[i])), i);
    }
    unloadAll(loader.m_ResultBitmaps);
}

INSTANTIATE_TEST_SUITE_P(Caps, LoaderRounds,
                         ::testing::Values(RoundCase{1, 3}, RoundCase{2, 5}, RoundCase{3, 9}, RoundCase{4, 12},
                                           RoundCase{-1, 5}, RoundCase{0, 9}),
                         [](const auto& info) {
                             const int cap = info.param.cap;
                             return "cap" + (cap > 0 ? std::to_string(cap) : "None" + std::to_string(-cap)) + "_" +
                                    std::to_string(info.param.files) + "files";
                         });

TEST_F(ImageLoaderTest, CapIsTheIdealThreadCountAndAnEmptyQueueLoadsNothing)
{
    CImageLoader loader;
    EXPECT_EQ(loader.m_iMaxRunning, QThread::idealThreadCount());
    EXPECT_FALSE(loader.HasNext());
    EXPECT_TRUE(loader.AllFinished());
    LoaderRecorder rec;
    loader.Load();
    EXPECT_TRUE(loader.m_ResultBitmaps.isEmpty());
    EXPECT_TRUE(loader.m_ResultLuminances.isEmpty());
    ASSERT_EQ(rec.lines().size(), 1u);
    EXPECT_EQ(rec.lines()[0].text, "Ladevorgang");
    EXPECT_EQ(rec.titles, QStringList{"Bilder laden"});
    EXPECT_TRUE(rec.progress(1).empty());
}

// ---- check mode -------------------------------------------------------------------------------------------------

TEST_F(ImageLoaderTest, CheckModeAnswersFromTheTypeWithoutDecoding)
{
    const QString png = writeFile(0, Kind::Png);
    const QString truncated = writeFile(1, Kind::Truncated);  // decoding it would fail
    const QString noImage = writeFile(2, Kind::NoImage);
    const QString textAsJpeg = path("foto.jpg");  // content says nothing, the name says JPEG
    writeText(textAsJpeg);
    // A picture declaring more than the allocation limit allows.
    const QString large = writeFile(3, Kind::Jpeg);
    int corrections = 0;
    CLoadThread::SetOrientationCorrection([&corrections](FIBITMAP* b) {
        ++corrections;
        return b;
    });
    const uint64_t savedLimit = MP_GetAllocationLimit();
    MP_SetAllocationLimit(1000);

    LoaderRecorder rec;
    CImageLoader loader;
    for (const QString& f : {png, truncated, noImage, textAsJpeg, large})
        loader.Enqueue(f, false);
    loader.Load();
    MP_SetAllocationLimit(savedLimit);

    FIBITMAP* const marker = CImageLoader::ReadableMarker();
    EXPECT_EQ(loader.m_ResultBitmaps, (QVector<FIBITMAP*>{marker, marker, nullptr, marker, marker}));
    EXPECT_EQ(loader.m_ResultLuminances, QVector<float>(5, -1.0f));
    EXPECT_EQ(corrections, 0);
    EXPECT_EQ(rec.count("Prüfe Datei: bild_0.png", 0), 1);
    EXPECT_EQ(rec.count("Prüfe Datei: notiz_2.xyz", 0), 1);
    EXPECT_EQ(rec.count("notiz_2.xyz: Datei ist kein Bild", 2), 1);
    EXPECT_EQ(rec.countAtLevel(2), 1) << rec.dump().toStdString();
}

// ---- single files in both modes ------------------------------------------------------------------------------

class LoaderMode : public ImageLoaderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoaderMode, NoImageIsReportedAsAnErrorAndATextNamedJpegOnlyFailsToDecode)
{
    const bool load = GetParam();
    const QString notes = path("notes.xyz");
    const QString photo = path("photo.jpg");
    writeText(notes);
    writeText(photo);
    LoaderRecorder rec;
    CImageLoader loader;
    loader.Enqueue(notes, load);
    loader.Enqueue(photo, load);
    loader.Load();
    ASSERT_EQ(loader.m_ResultBitmaps.size(), 2);
    EXPECT_EQ(loader.m_ResultBitmaps[0], nullptr);
    EXPECT_EQ(loader.m_ResultBitmaps[1], load ? nullptr : CImageLoader::ReadableMarker());
    EXPECT_EQ(rec.count("notes.xyz: Datei ist kein Bild", 2), 1);
    EXPECT_EQ(rec.countAtLevel(2), 1) << rec.dump().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, LoaderMode, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Load" : "Check"); });

class LoaderName : public ImageLoaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoaderName, OutsideAsciiReachesFreeImageAndTheLog)
{
    const QString name = QString::fromUtf8(GetParam());
    const QString file = path(name + ".tif");
    const QString notes = path(name + ".xyz");
    FIBITMAP* src = makeRGB16(widthOf(0), kH, 7);
    ASSERT_TRUE(save(src, FIF_TIFF, file));
    FreeImage_Unload(src);
    writeText(notes);

    LoaderRecorder rec;
    CImageLoader loader;
    loader.Enqueue(file, true);
    loader.Enqueue(file, false);
    loader.Enqueue(notes, true);
    loader.Load();
    ASSERT_EQ(loader.m_ResultBitmaps.size(), 3);
    ASSERT_NE(loader.m_ResultBitmaps[0], nullptr);
    EXPECT_EQ(topLeftRed(loader.m_ResultBitmaps[0]), patternValue(0, 0, 0, 7));
    EXPECT_EQ(loader.m_ResultBitmaps[1], CImageLoader::ReadableMarker());
    EXPECT_EQ(loader.m_ResultBitmaps[2], nullptr);
    EXPECT_EQ(rec.count("Lade Bild: " + name + ".tif", 0), 1);
    EXPECT_EQ(rec.count("Prüfe Datei: " + name + ".tif", 0), 1);
    EXPECT_EQ(rec.count(name + ".xyz: Datei ist kein Bild", 2), 1) << rec.dump().toStdString();
    unloadAll(loader.m_ResultBitmaps);
}

INSTANTIATE_TEST_SUITE_P(Names, LoaderName, ::testing::Values("Belichtung_ä", "Straße_Größe_ÖÜ", "日本語_Ζ"));

// ---- sizes, RAW files and the orientation correction ----------------------------------------------------------

TEST_F(ImageLoaderTest, PictureTooLargeForItsSixteenBitCopyIsReleasedAndMissing)
{
    // JPEG 2000 cannot be measured before decoding; PNG can.
    const QString jp2 = path("gross.jp2");
    const QString png = path("gross.png");
    const int w = 96, h = 64;  // JPEG 2000 wants a few pixels more
    FIBITMAP* src = makeBitmap8(w, h, 24);
    ASSERT_TRUE(save(src, FIF_JP2, jp2, 1));
    ASSERT_TRUE(save(src, FIF_PNG, png));
    FreeImage_Unload(src);
    const uint64_t savedLimit = MP_GetAllocationLimit();
    MP_SetAllocationLimit((uint64_t)w * h * 6 - 1);  // both declare more
    CImageLoader loader;
    loader.Enqueue(jp2, true);
    loader.Enqueue(png, true);
    loader.Load();
    MP_SetAllocationLimit(savedLimit);
    EXPECT_EQ(loader.m_ResultBitmaps, (QVector<FIBITMAP*>{nullptr, nullptr}));

    CImageLoader again;
    again.Enqueue(jp2, true);
    again.Enqueue(png, true);
    again.Load();
    ASSERT_EQ(again.m_ResultBitmaps.size(), 2);
    ASSERT_NE(again.m_ResultBitmaps[0], nullptr);
    EXPECT_EQ(FreeImage_GetWidth(again.m_ResultBitmaps[0]), (unsigned)w);
    EXPECT_NE(again.m_ResultBitmaps[1], nullptr);
    unloadAll(again.m_ResultBitmaps);
}

TEST_F(ImageLoaderTest, CameraRawCarriesTheLuminanceOfItsPreview)
{
    const QString dng = path("roh.dng");
    ASSERT_TRUE(writeDNG(dng, 64, 48));

    // The same measure taken by hand.
    float expected = -1.0f;
    const QByteArray name = QFile::encodeName(dng);
    if (FIBITMAP* preview = FreeImage_Load(FIF_RAW, name.constData(), RAW_PREVIEW)) {
        const unsigned w = FreeImage_GetWidth(preview), h = FreeImage_GetHeight(preview);
        std::vector<unsigned short> rgb((size_t)w * h * 3);
        ASSERT_TRUE(CExposure::own_FreeImage_ConvertToRGB16(preview, rgb.data(), false));
        FreeImage_Unload(preview);
        expected = MP_UI_GetAverageLuminance(rgb.data(), (float)w, (float)h);
    }

    CImageLoader loader;
    loader.Enqueue(dng, true);
    loader.Enqueue(dng, false);
    loader.Load();
    ASSERT_EQ(loader.m_ResultBitmaps.size(), 2);
    ASSERT_NE(loader.m_ResultBitmaps[0], nullptr);
    EXPECT_EQ(FreeImage_GetImageType(loader.m_ResultBitmaps[0]), FIT_RGB16);
    EXPECT_FLOAT_EQ(loader.m_ResultLuminances[0], expected);
    EXPECT_EQ(loader.m_ResultBitmaps[1], CImageLoader::ReadableMarker());
    EXPECT_FLOAT_EQ(loader.m_ResultLuminances[1], -1.0f);
    FreeImage_Unload(loader.m_ResultBitmaps[0]);
}

TEST_F(ImageLoaderTest, OrientationCorrectionTurnsEveryDecodedBitmapAndItsResultIsKept)
{
    const QStringList files = writePngs(3);
    CLoadThread::SetOrientationCorrection([](FIBITMAP* b) {
        FIBITMAP* turned = FreeImage_Rotate(b, 90.0);
        if (!turned)
            return b;
        FreeImage_Unload(b);
        return turned;
    });
    CImageLoader loader;
    for (const QString& f : files)
        loader.Enqueue(f, true);
    loader.Load();
    ASSERT_EQ(loader.m_ResultBitmaps.size(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(loader.m_ResultBitmaps[i], nullptr);
        EXPECT_EQ(FreeImage_GetWidth(loader.m_ResultBitmaps[i]), (unsigned)kH);
        EXPECT_EQ(FreeImage_GetHeight(loader.m_ResultBitmaps[i]), (unsigned)widthOf(i));
    }
    unloadAll(loader.m_ResultBitmaps);
}

// ---- one at a time --------------------------------------------------------------------------------------------------

TEST_F(ImageLoaderTest, LoadNextTakesOneQueuedFileAfterTheOther)
{
    const QStringList files = writePngs(2);
    LoaderRecorder rec;
    CImageLoader loader;
    loader.Enqueue(files[0], true);
    loader.Enqueue(files[1], false);  // reported as a load whatever its mode

    loader.LoadNext();
    ASSERT_EQ(loader.m_ResultBitmaps.size(), 1);
    ASSERT_NE(loader.m_ResultBitmaps[0], nullptr);
    EXPECT_EQ(indexOfWidth(FreeImage_GetWidth(loader.m_ResultBitmaps[0])), 0);
    EXPECT_EQ(loader.m_Loads[0], nullptr);
    EXPECT_TRUE(loader.HasNext());
    EXPECT_FALSE(loader.AllFinished());

    loader.LoadNext();
    EXPECT_EQ(loader.m_ResultBitmaps.size(), 2);
    EXPECT_EQ(loader.m_ResultBitmaps[1], CImageLoader::ReadableMarker());
    EXPECT_FALSE(loader.HasNext());
    EXPECT_TRUE(loader.AllFinished());

    loader.LoadNext();  // nothing waits
    EXPECT_EQ(loader.m_ResultBitmaps.size(), 2);
    loader.Load();      // every slot is taken: nothing more
    EXPECT_EQ(loader.m_ResultBitmaps.size(), 2);

    EXPECT_EQ(rec.count("Ladevorgang", 0), 2);  // the first slot's and the final Load's
    EXPECT_EQ(rec.count("Lade Bild: bild_0.png", 0), 1);
    EXPECT_EQ(rec.count("Lade Bild: bild_1.png", 0), 1);
    EXPECT_EQ(rec.progress(1), (std::vector<float>{0.5f, 1.0f}));
    FreeImage_Unload(loader.m_ResultBitmaps[0]);
}

// ---- reloading an exposure ------------------------------------------------------------------------------------------

TEST_F(ImageLoaderTest, ExposureReloadsThroughALoader)
{
    const QString file = writeFile(0, Kind::Png);
    CExposure e;
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_TRUE(e.Load(file, b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    const std::vector<unsigned short> loaded(e.m_pusBuffer, e.m_pusBuffer + (size_t)widthOf(0) * kH * 3);
    std::fill(e.m_pusBuffer, e.m_pusBuffer + loaded.size(), 0);

    // The exposures' default decoder (set again: another test in the same
    // process may have replaced it).
    CExposure::SetReloadDecoder(LoadImageFileThroughLoader);
    LoaderRecorder rec;
    ASSERT_TRUE(e.Reload());
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + loaded.size()), loaded);
    EXPECT_EQ(rec.count("Lade Bild: bild_0.png", 0), 1) << rec.dump().toStdString();

    // The exposure's own decoder back in place: no loader lines any more.
    CExposure::SetReloadDecoder({});
    const bool reloaded = e.Reload();
    CExposure::SetReloadDecoder(LoadImageFileThroughLoader);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(rec.count("Lade Bild: bild_0.png", 0), 1);
}

// ---- overlapped use: Start, Take in queue order, Finish ---------------------------------------------------------

struct OverlapCase {
    const char* name;
    int window;              // Start's window (0: all at once)
    std::vector<Kind> kinds;
    int taken;               // how many files are taken before Finish
};

class LoaderOverlap : public ImageLoaderTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(LoaderOverlap, TakesResultsInQueueOrderAndFinishReleasesTheRest)
{
    const OverlapCase c = GetParam();
    QStringList files;
    for (int i = 0; i < int(c.kinds.size()); ++i)
        files << writeFile(i, c.kinds[size_t(i)]);
    LoaderRecorder rec;
    CImageLoader loader;
    for (const QString& f : files)
        loader.Enqueue(f, true);
    loader.Start(c.window);
    // At most the window is started before anything is taken.
    int started = 0;
    for (const CLoadThread* load : loader.m_Loads)
        if (load && (load->isRunning() || load->isFinished()))
            ++started;
    EXPECT_EQ(started, c.window > 0 ? std::min(c.window, int(files.size())) : int(files.size()));

    for (int k = 0; k < c.taken; ++k) {
        float luminance = 0.5f;
        FIBITMAP* b = loader.Take(k, &luminance);
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(luminance, -1.0f);
        const Kind kind = c.kinds[size_t(k)];
        if (kind == Kind::Jpeg || kind == Kind::Tiff16 || kind == Kind::Png) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(indexOfWidth(FreeImage_GetWidth(b)), k);
            FreeImage_Unload(b);
        } else {
            EXPECT_EQ(b, nullptr);
        }
        EXPECT_EQ(loader.Take(k, &luminance), nullptr);  // taken once only
    }
    loader.Finish();
    // Nothing is left running or holding a result; loads the window never
    // reached stay queued.
    int left = 0;
    for (const CLoadThread* load : loader.m_Loads) {
        if (!load)
            continue;
        ++left;
        EXPECT_FALSE(load->isRunning() || load->isFinished());
    }
    const int reached = c.window > 0 ? std::min(int(files.size()), c.taken + c.window) : int(files.size());
    EXPECT_EQ(left, int(files.size()) - reached);
    EXPECT_EQ(loader.HasNext(), left > 0);
    EXPECT_EQ(loader.Take(int(files.size()), nullptr), nullptr);
    EXPECT_EQ(loader.Take(-1, nullptr), nullptr);
    // Every started file was announced once, and only files that are no
    // images are reported by the loader.
    EXPECT_EQ(rec.count("Ladevorgang", 0), 1);
    int noImage = 0;
    for (int i = 0; i < reached; ++i)
        if (c.kinds[size_t(i)] == Kind::NoImage)
            ++noImage;
    EXPECT_EQ(rec.countAtLevel(2), noImage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderOverlap,
    ::testing::Values(
        OverlapCase{"AllAtOnce", 0, {Kind::Png, Kind::Jpeg, Kind::Tiff16, Kind::Png}, 4},
        OverlapCase{"WindowOfTwo", 2, {Kind::Png, Kind::Png, Kind::Jpeg, Kind::Png, Kind::Png}, 5},
        OverlapCase{"DamagedInTheMiddle", 2, {Kind::Png, Kind::Corrupt, Kind::NoImage, Kind::Truncated, Kind::Png}, 5},
        OverlapCase{"StoppedEarlyWithAWindow", 2, {Kind::Png, Kind::Png, Kind::Png, Kind::Png, Kind::Png, Kind::Png}, 2},
        OverlapCase{"StoppedEarlyAllStarted", 0, {Kind::Png, Kind::Jpeg, Kind::Png}, 1},
        OverlapCase{"NothingTaken", 1, {Kind::Png, Kind::Png, Kind::Png}, 0}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(ImageLoaderTest, TakenCameraRawCarriesItsPreviewLuminanceMeasuredOnTheTakingThread)
{
    const QString dng = path("roh.dng");
    ASSERT_TRUE(writeDNG(dng, 64, 48));
    float expected = -1.0f;
    {
        CImageLoader plain;
        plain.Enqueue(dng, true);
        plain.Load();
        ASSERT_EQ(plain.m_ResultBitmaps.size(), 1);
        expected = plain.m_ResultLuminances[0];
        unloadAll(plain.m_ResultBitmaps);
    }

    // While the load runs, the process-wide weights set here stay as they
    // are: the preview is only decoded on the load thread.
    MP_UI_SetLuminanzConvRGB(0.25f, 0.5f, 0.25f);
    CImageLoader loader;
    loader.Enqueue(dng, true);
    loader.Enqueue(dng, true);
    loader.Start(0);
    for (CLoadThread* load : loader.m_Loads)
        load->wait();
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.25f);
    EXPECT_FLOAT_EQ(g, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);

    float luminance = -2.0f;
    FIBITMAP* bitmap = loader.Take(0, &luminance);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(bitmap), FIT_RGB16);
    EXPECT_FLOAT_EQ(luminance, expected);
    FreeImage_Unload(bitmap);
    loader.Finish();  // the second one's bitmap and preview are released
    EXPECT_FALSE(loader.HasNext());
}
