// The batch's process thread against the merge the main window makes of the
// same files out of the preview mode (the preview's merge, then the full
// size): the batch leaves out the preview's merge and gives the previews
// back early, and its files must hold the same pixels all the same, tone-
// mapped with a preset and as 32-bit float pictures, for a long series and
// for a single picture with its synthetic exposures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <FreeImage.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "BracketFiles.h"
#include "BrokenInputs.h"
#include "ImageFiles.h"
#include "batchnames.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrbatchthreads.h"
#include "hdroperatordock.h"
#include "hdroperatordockstate.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"
#include "resultimagewriter.h"

#include <functional>

namespace {

// Runs the batch's process thread to its end at full size, as the batch
// window does, and hands it to `check` before it goes.
void RunToTheEnd(const SBatchRun& run, const std::function<void(HDRBatchProcessThread&)>& check)
{
    const CRawDevelopmentRun raw;
    const CBatchRunServices services;
    COptions::getInstance()->m_bPreviewMode = false;
    HDRBatchProcessThread thread(run);
    thread.start();
    while (!thread.wait(5)) QCoreApplication::processEvents();
    COptions::getInstance()->m_bPreviewMode = true;
    check(thread);
}

struct SDecodedFile {
    int width = 0, height = 0;
    FREE_IMAGE_TYPE type = FIT_UNKNOWN;
    std::vector<unsigned char> bits;  // every row's pixel bytes, without padding
};

SDecodedFile DecodeFile(const QString& path)
{
    SDecodedFile d;
    const QByteArray p = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT f = FreeImage_GetFileType(p.constData(), 0);
    FIBITMAP* b = f == FIF_UNKNOWN ? nullptr : FreeImage_Load(f, p.constData(), 0);
    if (!b) return d;
    d.width = int(FreeImage_GetWidth(b));
    d.height = int(FreeImage_GetHeight(b));
    d.type = FreeImage_GetImageType(b);
    const unsigned line = FreeImage_GetLine(b);
    for (int y = 0; y < d.height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(b, y);
        d.bits.insert(d.bits.end(), row, row + line);
    }
    FreeImage_Unload(b);
    return d;
}

struct SProcessCase {
    const char* name;
    int frames;     // 1: the series completes itself with synthetic exposures
    int hdrMode;    // 0: tone-mapped with the preset; 1: 32-bit float
    const char* extension;
};

// What every batch run here sets and gives back: the engine's tables, four
// threads, noise reduction off and no report sink.
class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_InitLookupTables();
        m_threads = MP_UI_GetIdealThreadCount();
        MP_UI_SetIdealThreadCount(4);
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        ResultWriter::SetReportSink([](unsigned int, const QString&, unsigned int, float) {});
    }
    void TearDown() override
    {
        ResultWriter::SetReportSink(nullptr);
        RawDevelopmentSettings() = m_savedRaw;
        MP_UI_SetIdealThreadCount(m_threads);
        COptions::getInstance()->m_bPreviewMode = true;
    }

    SRawDevelopmentSettings m_savedRaw;
    int m_threads = 0;
};

class BatchProcessTest : public BatchRunTest, public ::testing::WithParamInterface<SProcessCase> {
protected:
    void SetUp() override
    {
        BatchRunTest::SetUp();
        ASSERT_TRUE(m_source.isValid() && m_batch.isValid() && m_interactive.isValid());
        fixtures::BracketOptions o;
        o.width = 640;
        o.height = 512;
        o.seed = 5;
        o.ev.clear();
        for (int i = 0; i < GetParam().frames; ++i) o.ev.push_back(-3.0 + 1.5 * i);
        for (const QString& p : fixtures::writeBracketFiles(m_source.path(), o, "s"))
            m_files.append(SExposure{p, nullptr, -1.0f});
        ASSERT_EQ(m_files.size(), GetParam().frames);
    }
    static std::shared_ptr<CPostProcessing> Preset()
    {
        auto preset = std::make_shared<CPostProcessing>();
        preset->SetSettingsPath(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini");
        preset->FromSettings();
        return preset;
    }

    // The series through the batch's process thread, as the batch window
    // starts it; the path of the written file.
    QString RunBatch()
    {
        std::atomic<bool> cancel{false};
        SBatchRun run;
        SBatchJob job;
        job.slot = 0;
        job.active = true;
        job.title = "s";
        job.files = m_files;
        run.jobs.append(job);
        run.targetFolder = m_batch.path();
        run.extension = GetParam().extension;
        run.hdrMode = GetParam().hdrMode;
        if (run.hdrMode == 0) run.preset = Preset();
        OperatorDockState::CurrentSnapshot().CopyTo(run.kernelName, &run.params[0][0]);
        run.cancel = &cancel;
        QString written;
        RunToTheEnd(run, [&](HDRBatchProcessThread& thread) { written = thread.WrittenFiles().value(0); });
        return written;
    }

    // The same files loaded and merged as the main window does out of the
    // preview mode, finished and written by the same calls.
    QString RunInteractive()
    {
        const CRawDevelopmentRun raw;
        const CBatchRunServices services;
        COptions::getInstance()->m_bPreviewMode = false;
        CExposureSeries series;
        OperatorDockState::CurrentSnapshot().CopyTo(series.m_sKernelName, &series.m_afParams[0][0]);
        QVector<SExposure> files = m_files;
        series.AddSeries(files);
        const int w = int(series.m_uiWidth), h = int(series.m_uiHeight);
        QString path = m_interactive.path() + "/s";
        bool saved = false;
        if (GetParam().hdrMode != 0) {
            path += GetParam().extension;
            if (FIBITMAP* bitmap = series.CreateFloatHDRBitmap(4)) {
                saved = ResultWriter::SaveImageFileFromFiBitmap(path, bitmap);
                FreeImage_Unload(bitmap);
            }
        } else {
            path += GetParam().extension;
            auto preset = Preset();
            preset->SetAccordingExposureSeries(&series);
            if (CPostProcessing::InitBuffer(series.m_pusBuffer, QSize(w, h), QSize(w, h), false) == 0 &&
                preset->Process(unsigned(w), unsigned(h), false) == 0) {
                ResultWriter::SSaveRequest r;
                r.path = path;
                r.buffer = CPostProcessing::GetBuffer();
                r.width = w;
                r.height = h;
                r.quality = 100;
                r.masterPath = series.m_pMaster ? series.m_pMaster->m_sFilePath : m_files.value(0).path;
                saved = ResultWriter::SaveImageFile(r);
            }
            CPostProcessing::DeleteBuffer();
        }
        COptions::getInstance()->m_bPreviewMode = true;
        return saved ? BatchNames::WrittenPath(path) : QString();
    }

    QVector<SExposure> m_files;
    QTemporaryDir m_source, m_batch, m_interactive;
};

}  // namespace

TEST_P(BatchProcessTest, WritesThePixelsOfTheInteractiveMergeOfTheSameFiles)
{
    // The operator and sliders of the program's dock, as the batch window
    // hands them to its run (smoothing of the weight maps included).
    HDROperatorDockWidget dock("HDR Algorithmen", nullptr);
    const QString batch = RunBatch();
    const QString interactive = RunInteractive();
    ASSERT_FALSE(batch.isEmpty());
    ASSERT_FALSE(interactive.isEmpty());
    const SDecodedFile a = DecodeFile(batch);
    const SDecodedFile b = DecodeFile(interactive);
    ASSERT_GT(a.width, 0);
    EXPECT_EQ(a.type, GetParam().hdrMode ? FIT_RGBF : FIT_RGB16);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.type, b.type);
    ASSERT_EQ(a.bits.size(), b.bits.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.bits.size(); ++i) differing += a.bits[i] != b.bits[i];
    EXPECT_EQ(differing, 0u) << "of " << a.bits.size() << " bytes";
    // Not a picture of one colour.
    EXPECT_NE(std::memcmp(a.bits.data(), a.bits.data() + a.bits.size() / 2, a.bits.size() / 4), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, BatchProcessTest,
                         ::testing::Values(SProcessCase{"FiveFramesToned", 5, 0, ".png"},
                                           SProcessCase{"OneFrameToned", 1, 0, ".png"},
                                           SProcessCase{"FiveFramesFloat", 5, 1, ".tif32"}),
                         [](const ::testing::TestParamInfo<SProcessCase>& info) { return info.param.name; });

// Results that cannot be written (here a folder holds the name of the file)
// count as failed: the run names them and counts only what it wrote.
class BatchProcessFailures : public BatchRunTest {};

TEST_F(BatchProcessFailures, ResultsThatCannotBeSavedAreCountedAndNamed)
{
    QTemporaryDir source, target;
    ASSERT_TRUE(source.isValid() && target.isValid());
    fixtures::BracketOptions o;
    o.width = 512;
    o.height = 512;
    o.seed = 7;
    o.ev = {-2.0, 0.0, 2.0};
    QVector<SExposure> files;
    for (const QString& p : fixtures::writeBracketFiles(source.path(), o, "s")) files.append(SExposure{p, nullptr, -1.0f});
    ASSERT_EQ(files.size(), 3);
    for (const char* blocked : {"a.exr", "c.exr"}) {
        ASSERT_TRUE(QDir(target.path()).mkpath(QString(blocked) + "/inside"));
    }

    HDROperatorDockWidget dock("HDR Algorithmen", nullptr);
    std::atomic<bool> cancel{false};
    SBatchRun run;
    for (const char* title : {"a", "b", "c"}) {
        SBatchJob job;
        job.slot = quint32(run.jobs.size());
        job.active = true;
        job.title = title;
        job.files = files;
        run.jobs.append(job);
    }
    run.targetFolder = target.path();
    run.extension = ".exr";
    run.hdrMode = 1;
    OperatorDockState::CurrentSnapshot().CopyTo(run.kernelName, &run.params[0][0]);
    run.cancel = &cancel;
    RunToTheEnd(run, [&](HDRBatchProcessThread& thread) {
        EXPECT_EQ(thread.SeriesDone(), 3);
        EXPECT_EQ(thread.SeriesWritten(), 1);
        EXPECT_EQ(thread.FailedSeries(), QStringList({"c", "a"}));
        ASSERT_EQ(thread.WrittenFiles().size(), 1);
        EXPECT_TRUE(QFileInfo(thread.WrittenFiles()[0]).isFile());
        EXPECT_EQ(QFileInfo(thread.WrittenFiles()[0]).fileName(), "b.exr");
    });
    // The folders in the way are left as they were.
    EXPECT_TRUE(QFileInfo(target.path() + "/a.exr/inside").isDir());
    EXPECT_TRUE(QFileInfo(target.path() + "/c.exr/inside").isDir());
}

// A series one of whose frames cannot be read when the run loads it (cut or
// garbled since the scan) is not merged from the others and saved as if it
// were whole: it is named as failed and the frame as not read, after the
// files the scan could not read. A frame that reads but no longer fits (of
// another size) fails the series too, without counting as not read.
struct SBrokenFrameCase {
    const char* name;
    // Damages the file at `path` (a good bracket frame).
    bool (*damage)(const QString& path);
    // false: the file stays readable but no longer fits the series.
    bool unreadable = true;
};

class BatchProcessBrokenFrameTest : public BatchRunTest, public ::testing::WithParamInterface<SBrokenFrameCase> {};

TEST_P(BatchProcessBrokenFrameTest, TheSeriesIsNamedAsFailedAndTheFrameAsNotRead)
{
    QTemporaryDir source, target;
    ASSERT_TRUE(source.isValid() && target.isValid());
    fixtures::BracketOptions o;
    o.width = 512;
    o.height = 512;
    o.ev = {-2.0, 0.0, 2.0};
    QVector<SExposure> good, broken;
    o.seed = 11;
    for (const QString& p : fixtures::writeBracketFiles(source.path(), o, "a")) good.append(SExposure{p, nullptr, -1.0f});
    o.seed = 12;
    for (const QString& p : fixtures::writeBracketFiles(source.path(), o, "b")) broken.append(SExposure{p, nullptr, -1.0f});
    ASSERT_EQ(good.size(), 3);
    ASSERT_EQ(broken.size(), 3);
    ASSERT_TRUE(GetParam().damage(broken[1].path));

    HDROperatorDockWidget dock("HDR Algorithmen", nullptr);
    std::atomic<bool> cancel{false};
    SBatchRun run;
    for (const auto& [title, files] : {std::pair<const char*, QVector<SExposure>>{"a", good}, {"b", broken}}) {
        SBatchJob job;
        job.slot = quint32(run.jobs.size());
        job.active = true;
        job.title = title;
        job.files = files;
        run.jobs.append(job);
    }
    const QString scanned = source.path() + "/left_out.jpg";
    run.unreadFiles = {scanned};
    run.targetFolder = target.path();
    run.extension = ".exr";
    run.hdrMode = 1;
    OperatorDockState::CurrentSnapshot().CopyTo(run.kernelName, &run.params[0][0]);
    run.cancel = &cancel;
    RunToTheEnd(run, [&](HDRBatchProcessThread& thread) {
        EXPECT_EQ(thread.SeriesDone(), 2);
        EXPECT_EQ(thread.SeriesWritten(), 1);
        EXPECT_EQ(thread.FailedSeries(), QStringList({"b"}));
        EXPECT_EQ(thread.UnreadFiles(),
                  GetParam().unreadable ? QStringList({scanned, broken[1].path}) : QStringList({scanned}));
        ASSERT_EQ(thread.WrittenFiles().size(), 1);
        EXPECT_EQ(QFileInfo(thread.WrittenFiles()[0]).fileName(), "a.exr");
    });
    EXPECT_FALSE(QFileInfo::exists(target.path() + "/b.exr"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, BatchProcessBrokenFrameTest,
    ::testing::Values(
        SBrokenFrameCase{"TiffCutInItsStrips",
                         [](const QString& p) {
                             const QString whole = p + ".whole";
                             return QFile::rename(p, whole) && brokeninputs::writeTiffCutInItsStrips(whole, p, 0.6) &&
                                    QFile::remove(whole);
                         }},
        SBrokenFrameCase{"TiffCutShort",
                         [](const QString& p) {
                             const QString whole = p + ".whole";
                             return QFile::rename(p, whole) && imagefiles::writeTruncatedCopy(whole, p, 0.5) &&
                                    QFile::remove(whole);
                         }},
        SBrokenFrameCase{"GarbledTiff",
                         [](const QString& p) {
                             const QString whole = p + ".whole";
                             return QFile::rename(p, whole) && imagefiles::writeCorruptCopy(whole, p) &&
                                    QFile::remove(whole);
                         }},
        SBrokenFrameCase{"ReadableOfAnotherSize",
                         [](const QString& p) {
                             FIBITMAP* other = imagefiles::makeRGB16(800, 300, 5);
                             const bool saved = other && imagefiles::save(other, FIF_TIFF, p);
                             if (other) FreeImage_Unload(other);
                             return saved;
                         },
                         false}),
    [](const ::testing::TestParamInfo<SBrokenFrameCase>& info) { return info.param.name; });
