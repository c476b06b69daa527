// The batch window end to end through the main window's commands: a
// generated folder of brackets (a corrupt file, a tiny one, a UTF-8 name and
// a sub-folder beside them) is scanned, grouped, previewed and run into a
// target folder, tone-mapped with a preset, as 32-bit float files and as a
// re-sort; the series browser hands its choice back to the main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <FreeImage.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "BracketFiles.h"
#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "MainWindowTestUtil.h"
#include "QZ_Global.h"
#include "hdrbatchexposurewidget.h"
#include "hdrbatchthreads.h"
#include "hdrbatchwindow.h"
#include "hdrmainwindow.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "hdrrawdevelopmentwindow.h"
#include "options.h"

namespace {

bool WaitUntil(const std::function<bool()>& done, int ms = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QStringList Listing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(folder.size()) + ":" + QString::number(it.fileInfo().size());
    out.sort();
    return out;
}

struct SDecoded {
    bool ok = false;
    int width = 0, height = 0;
    FREE_IMAGE_TYPE type = FIT_UNKNOWN;
    bool uniform = true;
};

SDecoded Decode(const QString& path)
{
    SDecoded d;
    const QByteArray p = QFile::encodeName(path);
    FREE_IMAGE_FORMAT f = FreeImage_GetFileType(p.constData(), 0);
    if (f == FIF_UNKNOWN) f = FreeImage_GetFIFFromFilename(p.constData());
    FIBITMAP* b = f == FIF_UNKNOWN ? nullptr : FreeImage_Load(f, p.constData(), 0);
    if (!b) return d;
    d.ok = true;
    d.width = int(FreeImage_GetWidth(b));
    d.height = int(FreeImage_GetHeight(b));
    d.type = FreeImage_GetImageType(b);
    const unsigned pitch = FreeImage_GetPitch(b);
    const BYTE* bits = FreeImage_GetBits(b);
    const unsigned bytes = FreeImage_GetLine(b);
    for (unsigned y = 1; y < FreeImage_GetHeight(b) && d.uniform; y += 7)
        if (std::memcmp(bits, bits + size_t(y) * pitch, bytes) != 0) d.uniform = false;
    // A row that differs from itself along its length also counts.
    for (unsigned x = 1; x < bytes && d.uniform; ++x)
        if (bits[x] != bits[0]) d.uniform = false;
    FreeImage_Unload(b);
    return d;
}

// The scan decodes as many files at once as the GUI thread may use
// processors; kept to one, each wave is one file and the images are taken
// in in list order, as on a single-processor machine.
class SingleProcessor {
public:
    SingleProcessor()
    {
        CPU_ZERO(&m_saved);
        if (sched_getaffinity(0, sizeof(m_saved), &m_saved) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &one);
                break;
            }
        m_bPinned = sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    ~SingleProcessor()
    {
        if (m_bPinned) sched_setaffinity(0, sizeof(m_saved), &m_saved);
    }
    SingleProcessor(const SingleProcessor&) = delete;
    SingleProcessor& operator=(const SingleProcessor&) = delete;

private:
    cpu_set_t m_saved;
    bool m_bPinned = false;
};

class BatchRunTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(4);
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        MP_UI_SetAskForSaveProjectMode(0);
        // The factory presets, so the "PP Voreinstellung" list is not empty.
        QDir().mkpath(m_app.path() + "/settings");
        const QDir factory(QString(HDRQ_SOURCE_DIR) + "/installation/settings");
        for (const QString& name : factory.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name))
            ASSERT_TRUE(QFile::copy(factory.filePath(name), m_app.path() + "/settings/" + name));
        ASSERT_TRUE(m_source.isValid() && m_target.isValid());
        const QString src = m_source.path();
        const char* prefixes[] = {"a", "b", "\xc3\xbc"};  // the third is "ü"
        for (int k = 0; k < 3; ++k) {
            fixtures::BracketOptions o;
            o.width = 640;
            o.height = 512;
            o.seed = uint32_t(11 + k * 7);
            o.decades = 4.0 + k;
            // Taken an hour apart, as a camera records it.
            ASSERT_EQ(fixtures::writeBracketFiles(src, o, QString::fromUtf8(prefixes[k]), Captured(9 + k)).size(),
                      3);
        }
        QFile corrupt(src + "/corrupt.jpg");
        ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
        corrupt.write(QByteArray("\xff\xd8\xff\xe0 this is no picture", 24).repeated(50));
        corrupt.close();
        FIBITMAP* tiny = FreeImage_Allocate(10, 10, 24);
        ASSERT_TRUE(FreeImage_Save(FIF_PNG, tiny, QFile::encodeName(src + "/tiny.png").constData(), 0));
        FreeImage_Unload(tiny);
        QDir().mkpath(src + "/sub");
        fixtures::BracketOptions deep;
        deep.width = 640;
        deep.height = 512;
        ASSERT_EQ(fixtures::writeBracketFiles(src + "/sub", deep, "deep", Captured(12)).size(), 3);
    }
    void TearDown() override
    {
        RawDevelopmentSettings() = m_savedRaw;
        MainWindowFixture::TearDown();
    }

    // Opens the window through `command`, lets `steps` drive it, closes it.
    void RunCommand(HDRMainWindow* w, void (HDRMainWindow::*command)(),
                    const std::function<void(HDRBatchWindow*)>& steps)
    {
        HDRBatchWindow* batch = w->m_pBatchWindow;
        ASSERT_NE(batch, nullptr);
        GUI::SetModalAnswer([&](QDialog* d) {
            if (auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(d)) {
                raw->m_pConfirmButton->click();
            } else if (d == batch) {
                steps(batch);
                if (batch->isVisible()) batch->close();
            } else {
                d->reject();
            }
        });
        (w->*command)();
        GUI::SetModalAnswer({});
    }

    // Types the folders and a grouping and waits for the previews.
    void Scan(HDRBatchWindow* b, int grouping)
    {
        b->m_pTargetPathLineEdit->setText(m_target.path());
        b->m_pMatchModeComboBox->setCurrentIndex(grouping);
        b->m_pSourcePathLineEdit->setText(m_source.path());
        ASSERT_TRUE(WaitUntil([&] { return !b->IsLoading() && b->PreviewsDone(); }));
    }

    QStringList Titles(HDRBatchWindow* b) const
    {
        QStringList t;
        for (int i = 0; i < b->SeriesSlotCount(); ++i)
            if (HDRBatchExposureWidget* s = b->SeriesWidget(i)) t << s->title();
        return t;
    }

    void Start(HDRBatchWindow* b)
    {
        b->m_pStartButton->click();
        ASSERT_TRUE(WaitUntil([&] { return !b->IsRunning() && !b->IsProcessing(); }, 300000));
    }

    static QDateTime Captured(int hour) { return QDateTime(QDate(2026, 3, 14), QTime(hour, 0, 0)); }

    QTemporaryDir m_source, m_target;
    SRawDevelopmentSettings m_savedRaw;
};

}  // namespace

TEST_F(BatchRunTest, FixedGroupingWritesOneToneMappedFilePerSeriesAndARerunAddsZero)
{
    auto w = MakeWindow();
    const QStringList before = Listing(m_source.path());
    QStringList titles;
    RunCommand(w.get(), &HDRMainWindow::batchProcessing, [&](HDRBatchWindow* b) {
        EXPECT_EQ(b->WindowMode(), 0);
        EXPECT_EQ(b->GetHDRMode(), 0);
        ASSERT_GT(b->m_pPPPresetComboBox->count(), 0);
        Scan(b, 3);
        titles = Titles(b);
        ASSERT_EQ(titles.size(), 3) << titles.join(", ").toStdString();
        EXPECT_EQ(b->m_pProgressBar->value(), 100);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b->SeriesWidget(i)->NumExposures(), 3);
            EXPECT_FALSE(b->SeriesWidget(i)->m_pSeriesPreviewLabel->pixmap().isNull());
        }
        b->m_pTargetFormatComboBox->setCurrentIndex(1);  // ".jpg"
        Start(b);
        EXPECT_EQ(b->SeriesSlotCount(), 0);
        EXPECT_EQ(b->m_pStartButton->text(), "Starten");
        // What was written, and where, and the input that could not be read
        // (the corrupt JPEG; the tiny PNG reads, it is only too small for a
        // series); the folders and the format stay.
        EXPECT_EQ(b->m_pStatusLabel->text(), "Stapelverarbeitung beendet. Gespeicherte Dateien: 3 in " +
                                                 QDir::toNativeSeparators(m_target.path()) + " - Nicht gelesen: 1");
        for (const QString& t : titles)
            EXPECT_TRUE(b->m_pStatusLabel->toolTip().contains(m_target.path() + "/" + t + ".jpg")) << t.toStdString();
        EXPECT_EQ(b->m_pSourcePathLineEdit->text(), m_source.path());
        EXPECT_EQ(b->m_pTargetPathLineEdit->text(), m_target.path());
        EXPECT_EQ(b->m_pTargetFormatComboBox->currentData().toString(), ".jpg");
    });
    EXPECT_EQ(w->Series(), nullptr);
    EXPECT_EQ(Listing(m_source.path()), before);
    for (const QString& t : titles) {
        const SDecoded d = Decode(m_target.path() + "/" + t + ".jpg");
        EXPECT_TRUE(d.ok) << t.toStdString();
        EXPECT_EQ(d.width, 640);
        EXPECT_EQ(d.height, 512);
        EXPECT_FALSE(d.uniform);
    }
    EXPECT_EQ(QDir(m_target.path()).entryList(QDir::Files).size(), 3);

    // The same run again never overwrites: "_0".
    RunCommand(w.get(), &HDRMainWindow::batchProcessing, [&](HDRBatchWindow* b) {
        Scan(b, 3);
        b->m_pTargetFormatComboBox->setCurrentIndex(1);
        Start(b);
    });
    for (const QString& t : titles) EXPECT_TRUE(Decode(m_target.path() + "/" + t + "_0.jpg").ok) << t.toStdString();
    EXPECT_EQ(QDir(m_target.path()).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(Listing(m_source.path()), before);
}

TEST_F(BatchRunTest, HdrModeWritesFloatFilesOfTheInputSizeAndNeverAnInput)
{
    auto w = MakeWindow();
    const QStringList before = Listing(m_source.path());
    QStringList titles;
    RunCommand(w.get(), &HDRMainWindow::batchProcessingHDR32, [&](HDRBatchWindow* b) {
        EXPECT_EQ(b->GetHDRMode(), 1);
        ASSERT_EQ(b->m_pTargetFormatComboBox->count(), 4);
        EXPECT_EQ(b->m_pTargetFormatComboBox->currentData().toString(), ".hdr");
        EXPECT_FALSE(b->m_pResortCheckBox->isVisibleTo(b));
        Scan(b, 3);
        titles = Titles(b);
        ASSERT_EQ(titles.size(), 3);
        Start(b);
    });
    EXPECT_EQ(Listing(m_source.path()), before);
    for (const QString& t : titles) {
        const SDecoded d = Decode(m_target.path() + "/" + t + ".hdr");
        EXPECT_TRUE(d.ok) << t.toStdString();
        EXPECT_EQ(d.type, FIT_RGBF);
        EXPECT_EQ(d.width, 640);
        EXPECT_EQ(d.height, 512);
        EXPECT_FALSE(d.uniform);
    }

    // With the source as the target, an input of the run is never replaced.
    const QString input = m_source.path() + "/a_0.tif";
    const QByteArray inputBytes = [&] {
        QFile f(input);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    RunCommand(w.get(), &HDRMainWindow::batchProcessingHDR32, [&](HDRBatchWindow* b) {
        b->m_pMatchModeComboBox->setCurrentIndex(3);
        b->m_pSourcePathLineEdit->setText(m_source.path());
        b->m_pTargetPathLineEdit->setText(m_source.path());
        ASSERT_TRUE(WaitUntil([&] { return !b->IsLoading() && b->PreviewsDone(); }));
        // A series titled like an input of the run.
        b->SeriesWidget(0)->setTitle("a_0");
        b->m_pTargetFormatComboBox->setCurrentIndex(2);  // ".tif32" is written as ".tif"
        Start(b);
    });
    QFile f(input);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), inputBytes);
    EXPECT_TRUE(Decode(m_source.path() + "/a_0_0.tif").ok);
}

TEST_F(BatchRunTest, ResortMovesEachSeriesIntoItsFolder)
{
    auto w = MakeWindow();
    QStringList titles;
    QVector<QStringList> names;
    RunCommand(w.get(), &HDRMainWindow::batchProcessing, [&](HDRBatchWindow* b) {
        Scan(b, 3);
        titles = Titles(b);
        ASSERT_EQ(titles.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QStringList n;
            for (CExposure* e : b->SeriesWidget(i)->m_pExposureSeries->m_vExposures) n << e->m_sFileName;
            names << n;
        }
        // An earlier run stopped between the copy of the first file and the
        // removal of its source, and a save killed midway left its temporary.
        ASSERT_TRUE(QDir(m_target.path()).mkdir(titles[0]));
        ASSERT_TRUE(QFile::copy(m_source.path() + "/" + names[0][0], m_target.path() + "/" + titles[0] + "/" + names[0][0]));
        QFile stale(m_target.path() + "/.a_0.jpg.Xy12Z9");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        ASSERT_TRUE(stale.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
        stale.close();
        GUI::SetModalAnswer([](QDialog* d) { d->accept(); });  // the warning
        b->m_pResortCheckBox->click();
        Start(b);
    });
    for (int i = 0; i < titles.size(); ++i)
        for (const QString& n : names[i]) {
            EXPECT_TRUE(QFile::exists(m_target.path() + "/" + titles[i] + "/" + n)) << n.toStdString();
            EXPECT_FALSE(QFile::exists(m_source.path() + "/" + n)) << n.toStdString();
        }
    // One copy of each file: nothing else in the series' folder.
    EXPECT_EQ(QDir(m_target.path() + "/" + titles[0]).entryList(QDir::Files | QDir::Hidden).size(), names[0].size());
    EXPECT_FALSE(QFile::exists(m_target.path() + "/.a_0.jpg.Xy12Z9"));
    // What was not grouped stays.
    EXPECT_TRUE(QFile::exists(m_source.path() + "/corrupt.jpg"));
    EXPECT_TRUE(QFile::exists(m_source.path() + "/tiny.png"));
    EXPECT_TRUE(QFile::exists(m_source.path() + "/sub/deep_0.tif"));
}

TEST_F(BatchRunTest, AFailingSeriesIsReportedAndTheOthersAreWritten)
{
    auto w = MakeWindow();
    QStringList titles;
    RunCommand(w.get(), &HDRMainWindow::batchProcessing, [&](HDRBatchWindow* b) {
        Scan(b, 3);
        titles = Titles(b);
        ASSERT_EQ(titles.size(), 3);
        // The files of the middle series go after the scan.
        for (CExposure* e : b->SeriesWidget(1)->m_pExposureSeries->m_vExposures)
            ASSERT_TRUE(QFile::remove(e->m_sFilePath));
        b->m_pTargetFormatComboBox->setCurrentIndex(1);
        ::testing::internal::CaptureStdout();
        Start(b);
        const QString log = QString::fromStdString(::testing::internal::GetCapturedStdout());
        // The run's warning line names the series.
        EXPECT_TRUE(log.contains("Batch: " + titles[1] + ": ")) << log.toStdString();
    });
    EXPECT_TRUE(Decode(m_target.path() + "/" + titles[0] + ".jpg").ok);
    EXPECT_FALSE(QFile::exists(m_target.path() + "/" + titles[1] + ".jpg"));
    EXPECT_TRUE(Decode(m_target.path() + "/" + titles[2] + ".jpg").ok);
}

TEST_F(BatchRunTest, AutomaticGroupingAndTheRecursiveListingFindTheBrackets)
{
    // A camera RAW bracket beside the TIFF brackets.
    ASSERT_EQ(fixtures::writeDNGBracketFiles(m_source.path(), 640, 512, "raw").size(), 3);
    auto w = MakeWindow();
    RunCommand(w.get(), &HDRMainWindow::batchProcessing, [&](HDRBatchWindow* b) {
        Scan(b, 0);
        int images = 0, raws = 0;
        for (int i = 0; i < b->SeriesSlotCount(); ++i) {
            HDRBatchExposureWidget* s = b->SeriesWidget(i);
            images += s->NumExposures();
            int dng = 0;
            for (CExposure* e : s->m_pExposureSeries->m_vExposures) dng += e->m_sFilePath.endsWith(".dng");
            // A series never mixes the RAW files with the TIFF files.
            EXPECT_TRUE(dng == 0 || dng == s->NumExposures()) << s->title().toStdString();
            raws += dng;
        }
        EXPECT_EQ(raws, 3);
        EXPECT_EQ(images, 12);  // the corrupt and the tiny file left out
        b->m_pRecursiveCheckBox->click();
        ASSERT_TRUE(WaitUntil([&] { return !b->IsLoading() && b->PreviewsDone(); }));
        images = 0;
        for (int i = 0; i < b->SeriesSlotCount(); ++i) images += b->SeriesWidget(i)->NumExposures();
        EXPECT_EQ(images, 15);
    });
}

TEST_F(BatchRunTest, CaptureTimesKeepTwoBracketsOfOneSceneApart)
{
    // Two brackets of one scene, the second taken after the first: seconds
    // later they are one series of six; an hour later the capture times alone
    // split them into two series of three.
    const struct {
        const char* name;
        int gapSeconds;
        QList<int> sizes;
    } cases[] = {
        {"seconds apart", 3, {6}},
        {"an hour apart", 3600, {3, 3}},
    };
    auto w = MakeWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        fixtures::BracketOptions o;
        o.width = 640;
        o.height = 512;
        o.seed = 23;
        const QDateTime first = Captured(10);
        ASSERT_EQ(fixtures::writeBracketFiles(folder.path(), o, "p", first).size(), 3);
        // The first picture of the second bracket `gapSeconds` after the last of the first.
        ASSERT_EQ(fixtures::writeBracketFiles(folder.path(), o, "q", first.addSecs(2 + c.gapSeconds)).size(), 3);
        QList<int> sizes;
        RunCommand(w.get(), &HDRMainWindow::batchProcessing, [&](HDRBatchWindow* b) {
            b->m_pMatchModeComboBox->setCurrentIndex(0);  // automatic grouping
            {
                SingleProcessor one;
                ASSERT_EQ(QThread::idealThreadCount(), 1);
                b->m_pSourcePathLineEdit->setText(folder.path());
                ASSERT_TRUE(WaitUntil([&] { return !b->IsLoading(); }));
            }
            ASSERT_TRUE(WaitUntil([&] { return b->PreviewsDone(); }));
            for (int i = 0; i < b->SeriesSlotCount(); ++i)
                if (HDRBatchExposureWidget* s = b->SeriesWidget(i)) sizes << s->NumExposures();
        });
        EXPECT_EQ(sizes, c.sizes);
    }
}

TEST_F(BatchRunTest, TheBrowserOpensASeriesOrThePickedImages)
{
    auto w = MakeWindow();
    QString picked;
    RunCommand(w.get(), &HDRMainWindow::exposureSeriesBrowse, [&](HDRBatchWindow* b) {
        EXPECT_EQ(b->WindowMode(), 1);
        b->m_pMatchModeComboBox->setCurrentIndex(3);
        b->m_pSourcePathLineEdit->setText(m_source.path());
        ASSERT_TRUE(WaitUntil([&] { return !b->IsLoading() && b->PreviewsDone(); }));
        ASSERT_EQ(b->SeriesSlotCount(), 3);
        HDRBatchExposureWidget* s = b->SeriesWidget(2);
        s->m_arrExposureLabels[0]->SetChecked(true);
        s->m_arrExposureLabels[2]->SetChecked(true);
        picked = s->m_pExposureSeries->m_vExposures[0]->m_sFilePath;
        b->m_pLoadSelectedButton->click();
        ASSERT_TRUE(WaitUntil([&] { return !b->isVisible(); }, 5000));
        EXPECT_EQ(b->m_listSelectedFiles.size(), 2);
    });
    ASSERT_NE(w->Series(), nullptr);
    // The two picked files (a series of two also gets a synthetic exposure).
    int real = 0;
    for (CExposure* e : w->Series()->m_vExposures) real += !e->m_bSynthetic;
    EXPECT_EQ(real, 2);
    EXPECT_TRUE(std::any_of(w->Series()->m_vExposures.begin(), w->Series()->m_vExposures.end(),
                            [&](CExposure* e) { return e->m_sFilePath == picked; }));

    // A dropped folder opens the browser on it; "Als Projekt öffnen" loads the series.
    w->setDragDropFolder(m_source.path());
    RunCommand(w.get(), &HDRMainWindow::exposureSeriesBrowse, [&](HDRBatchWindow* b) {
        EXPECT_EQ(b->m_pSourcePathLineEdit->text(), m_source.path());
        ASSERT_TRUE(WaitUntil([&] { return !b->IsLoading() && b->PreviewsDone(); }));
        ASSERT_GE(b->SeriesSlotCount(), 1);
        b->SeriesWidget(0)->m_bLoadingFinished = true;
        b->SeriesWidget(0)->m_pLoadAction->trigger();
        ASSERT_TRUE(WaitUntil([&] { return !b->isVisible(); }, 5000));
        EXPECT_FALSE(b->m_vecOpenExposures.isEmpty());
    });
    ASSERT_NE(w->Series(), nullptr);
}

TEST_F(BatchRunTest, AUserPresetInTheHomeFolderIsListedAndApplied)
{
    // The monochrome factory preset as the user's own.
    QDir().mkpath(UserFolder());
    ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000005_monochrom.ini",
                            UserFolder() + "pp_vu_1.ini"));
    auto w = MakeWindow();
    QStringList titles;
    RunCommand(w.get(), &HDRMainWindow::batchProcessing, [&](HDRBatchWindow* b) {
        int user = -1;
        for (int i = 0; i < b->m_pPPPresetComboBox->count(); ++i) {
            HDRPresetGroupBox* tile = w->m_pPresetsDockWidget->GetPresetGroupBox(b->m_pPPPresetComboBox->itemData(i).toUInt());
            if (tile->m_pPostProcessing->m_sSettingsPath.endsWith("pp_vu_1.ini")) user = i;
        }
        ASSERT_GE(user, 0);
        Scan(b, 3);
        titles = Titles(b);
        b->m_pPPPresetComboBox->setCurrentIndex(user);
        ASSERT_TRUE(WaitUntil([&] { return b->PreviewsDone(); }));
        b->m_pTargetFormatComboBox->setCurrentIndex(3);  // ".png", 16-bit
        Start(b);
    });
    ASSERT_EQ(titles.size(), 3);
    for (const QString& t : titles) {
        const QByteArray path = QFile::encodeName(m_target.path() + "/" + t + ".png");
        FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, path.constData(), 0);
        ASSERT_NE(bitmap, nullptr) << t.toStdString();
        ASSERT_EQ(FreeImage_GetImageType(bitmap), FIT_RGB16);
        // Grey: the three channels agree everywhere.
        int worst = 0;
        for (unsigned y = 0; y < FreeImage_GetHeight(bitmap); y += 3) {
            const FIRGB16* row = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(bitmap, int(y)));
            for (unsigned x = 0; x < FreeImage_GetWidth(bitmap); x += 3)
                worst = std::max({worst, std::abs(int(row[x].red) - int(row[x].green)),
                                  std::abs(int(row[x].green) - int(row[x].blue))});
        }
        EXPECT_LE(worst, 512) << t.toStdString();
        EXPECT_FALSE(Decode(QString::fromLocal8Bit(path)).uniform);
        FreeImage_Unload(bitmap);
    }
}
