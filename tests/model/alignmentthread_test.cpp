// The job pool: batches and the one-at-a-time mode, the life of jobs, and
// every job type against the engine or exposure call it stands for, run on
// twins of the same generated data.
// Before any Qt header: the merge buffers have a member named like a Qt keyword.
#include "HDRMergeFixture.h"

#include <FreeImage.h>

#include <QByteArray>
#include <QFile>
#include <QThreadPool>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ExposureTestUtil.h"
#include "ImageFiles.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_brush.h"
#include "blocks/MP_calc_compress.h"
#include "hdr/MP_calc_deghost.h"
#include "hdr/MP_calc_fusion.h"
#include "blocks/MP_calc_zoom.h"
#include "hdr/MP_calc_hdr_drivers.h"
#include "core/MP_math.h"
#include "SyntheticScene.h"
#include "alignmentthread.h"
#include "exposureseries.h"

namespace {

using Image = std::vector<uint16_t>;
using Map = std::vector<int16_t>;

// Base fixture of the tests below. It builds on ExposureTest, which resets the settings and
// supplies the temporary folder, and adds the engine state the jobs need. The loader, the JPEG
// writer, the save mode and the allocation limit are shared by the whole process, so a test may
// change them freely and TearDown puts them back.
class JobTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_InitLookupTables();
        // A budget of 0.1 megapixels is below the 400 x 320 = 128000 pixels that the exposure
        // tests use, so those exposures get a preview smaller than their full size. With a larger
        // budget both pictures could have the same size, and the preview tests would no longer
        // exercise a reduction.
        MP_UI_SetPreviewSize(0.1f);
    }
    void TearDown() override
    {
        // The loaders that tests install capture their probes by reference. They are removed here
        // because a later test would otherwise call into an object that has gone out of scope, and
        // because the default decoder test installs no loader and expects the built-in one.
        CAlignmentThread::SetImageFileLoader({});
        CAlignmentThread::SetJpegWriter({});
        CExposureSeries::SetProjectSaveMode(8);
        // The limit goes back to 16 GiB (1073741824 x 16 bytes), since some tests lower it to as
        // little as 1024 bytes and later tests must be able to allocate their pictures again.
        MP_SetAllocationLimit(1073741824ull * 16);
        ExposureTest::TearDown();
    }
};

// Runs one job of the type through a scheduler and hands the finished job to
// `check` before the scheduler deletes it.
template <typename Fill, typename Check>
void runOne(EAlignmentType type, Fill fill, Check check)
{
    // The scheduler is local, so its jobs are gone when this function returns. Whatever a test
    // wants to keep, such as a bitmap pointer or a result, has to be copied out in `check`.
    CAlignmentScheduler s(0);
    CAlignmentThread* job = s.Enqueue(type);
    // The fields are set before Process starts any thread, so the job sees complete input without
    // locking.
    fill(*job);
    s.Process();
    // A failing ASSERT leaves only this helper: `check` is then skipped, but the calling test goes
    // on with its next statement.
    ASSERT_TRUE(s.AllFinished());
    check(*job);
}

// A sized exposure with the test pattern in both pictures and a signed
// pattern in both manual maps.
void makeExposure(CExposure& e, int w, int h, uint32_t seed)
{
    FIBITMAP* b = imagefiles::makeRGB16(w, h, seed);
    ASSERT_TRUE(e.Load("/serie/bild.tif", b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));  // takes the bitmap
    // The sequence looks random but depends only on index and seed, so two exposures made with the
    // same arguments are twins. With seed 5, index 0 gives -10000, and index 1 gives 40503 % 20001
    // - 10000 = -9499. For large indices the int can turn negative and the remainder with it, so
    // the values span -30000 to 10000, which still fits a short.
    for (size_t i = 0; i < (size_t)w * h; ++i)
        e.m_psMWeight[i] = (short)((int)((i * 2654435761u + seed) >> 16) % 20001 - 10000);
    // The preview map gets a plain ramp from 0 to 299 that has nothing to do with the full map, so
    // a job that rebuilds it from the full map leaves a visible change.
    for (size_t i = 0; i < (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev; ++i)
        e.m_psMWeightPrev[i] = (short)(i % 300);
    // The values were written straight into the buffers, so the painted flag is set by hand to go
    // with them.
    e.m_bMWeightPainted = true;
}

// Returns a copy, not a view, so a picture taken before a job can be compared with the exposure
// afterwards. The factor 3 counts the RGB samples; the map helpers below have one value per pixel
// and leave it out.
Image pictureOf(const CExposure& e) { return Image(e.m_pusBuffer, e.m_pusBuffer + (size_t)e.m_uiWidth * e.m_uiHeight * 3); }
Image previewOf(const CExposure& e)
{
    return Image(e.m_pusBufferPrev, e.m_pusBufferPrev + (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev * 3);
}
Map mapOf(const CExposure& e) { return Map(e.m_psMWeight, e.m_psMWeight + (size_t)e.m_uiWidth * e.m_uiHeight); }
Map previewMapOf(const CExposure& e)
{
    return Map(e.m_psMWeightPrev, e.m_psMWeightPrev + (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev);
}

// A file that cannot be opened yields an empty array, the same as an empty file. Callers therefore
// check the size or the existence of the file separately.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- the scheduler -----------------------------------------------------------------------------

// Observes the loading jobs: when each starts, how many ran beside it, and,
// with a gate, holds every job until its whole batch has arrived.
struct BatchProbe {
    // Guards every counter and the arrival list, because load runs on several threads at once. The
    // tests read the fields without it, but only after Process has returned.
    std::mutex m;
    std::condition_variable cv;
    int gate = 0;   // batch size to wait for (0: no waiting)
    int total = 0;  // number of jobs
    int arrived = 0, active = 0, maxActive = 0, finished = 0;
    bool timedOut = false;
    // `job` is the number passed as path, `finishedBefore` the count of jobs already done when
    // this one started. A value of 0 for a whole batch shows that no member had finished before
    // the last one arrived.
    struct Arrival {
        int job;
        int finishedBefore;
    };
    std::vector<Arrival> arrivals;

    // Stands in for the image loader. The path is the job's number in decimal, and the luminance
    // hands that number back, so a test can tell that each job received its own path and result.
    // The null return means there is no bitmap to free.
    FIBITMAP* load(const QString& path, float* luminance)
    {
        std::unique_lock<std::mutex> lock(m);
        // The index counts arrivals, not job numbers, because jobs of one batch may reach this
        // point in a different order from the queue.
        const int index = arrived++;
        arrivals.push_back({path.toInt(), finished});
        maxActive = std::max(maxActive, ++active);
        // Wakes all waiting jobs, since each has to check the new arrival count against its own
        // target.
        cv.notify_all();
        if (gate > 0) {
            // The arrival count at which this job's batch is complete. With gate 32 and total 40,
            // index 5 waits for 32 arrivals, and index 35 would wait for (35 / 32 + 1) x 32 = 64
            // but is capped at 40, because the last batch is only 8 jobs long.
            const int need = std::min(total, (index / gate + 1) * gate);
            // A guard against a scheduler that never lets the batch gather.
            if (!cv.wait_for(lock, std::chrono::seconds(60), [&] { return arrived >= need; }))
                timedOut = true;
        }
        // The job counts as active until here, so jobs held at the gate overlap and maxActive
        // reaches the full batch size instead of depending on timing.
        --active;
        ++finished;
        *luminance = (float)path.toInt();
        return nullptr;
    }
};

TEST_F(JobTest, ConcurrencyComesFromTheMultithreadingModeAtConstruction)
{
    MP_UI_SetUseMultithreadingMode(0);
    CAlignmentScheduler single(17);
    MP_UI_SetUseMultithreadingMode(1);
    CAlignmentScheduler many(1);
    // The mode is switched off again before the checks. `many` must still report 32, which shows
    // that the limit is fixed at construction; the arguments 17 and 1 have no influence on it.
    MP_UI_SetUseMultithreadingMode(0);
    EXPECT_EQ(single.MaxRunning(), 1);
    EXPECT_EQ(many.MaxRunning(), 32);
}

TEST_F(JobTest, EmptySchedulerHasFinished)
{
    CAlignmentScheduler s(4);
    EXPECT_TRUE(s.AllFinished());
    // Process on an empty list has to return at once rather than wait for a job that will not
    // come.
    s.Process();
    EXPECT_TRUE(s.AllFinished());
    EXPECT_EQ(s.Count(), 0);
}

TEST_F(JobTest, FortyJobsRunAsBatchesOfThirtyTwoAndEight)
{
    MP_UI_SetUseMultithreadingMode(1);
    BatchProbe probe;
    probe.gate = 32;
    probe.total = 40;
    // The probe is captured by reference and called from other threads. It is declared before the
    // scheduler, so it outlives the jobs that use it.
    CAlignmentThread::SetImageFileLoader([&](const QString& p, float* l) { return probe.load(p, l); });
    CAlignmentScheduler s(0);
    for (int i = 0; i < 40; ++i)
        s.Enqueue(eLoadImageFile)->m_sPath = QString::number(i);
    // Queuing alone starts nothing: the jobs count as unfinished until Process has run them.
    EXPECT_FALSE(s.AllFinished());
    s.Process();
    ASSERT_TRUE(s.AllFinished());
    EXPECT_FALSE(probe.timedOut);
    EXPECT_EQ(probe.maxActive, 32);
    ASSERT_EQ(probe.arrivals.size(), 40u);
    // Jobs 0 to 31 must start while nothing has finished, and jobs 32 to 39 only when all 32 of
    // the first batch are done. A scheduler that refilled free slots one by one would start a
    // later job with a smaller count and fail here.
    for (const BatchProbe::Arrival& a : probe.arrivals) {
        if (a.job < 32)
            EXPECT_EQ(a.finishedBefore, 0) << a.job;
        else
            EXPECT_EQ(a.finishedBefore, 32) << a.job;
    }
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(s.At(i)->m_fLuminance, (float)i);
}

TEST_F(JobTest, WithoutMultithreadingJobsRunOneAfterAnother)
{
    MP_UI_SetUseMultithreadingMode(0);
    // The gate stays 0 here: jobs that run one at a time can never gather, so each would sit out
    // the 60 second guard.
    BatchProbe probe;
    CAlignmentThread::SetImageFileLoader([&](const QString& p, float* l) { return probe.load(p, l); });
    CAlignmentScheduler s(32);
    for (int i = 0; i < 5; ++i)
        s.Enqueue(eLoadImageFile)->m_sPath = QString::number(i);
    s.Process();
    EXPECT_EQ(probe.maxActive, 1);
    ASSERT_EQ(probe.arrivals.size(), 5u);
    // Job i arrives as number i with exactly i jobs finished before it, which proves both the
    // queue order and that no two jobs overlap.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(probe.arrivals[(size_t)i].job, i);
        EXPECT_EQ(probe.arrivals[(size_t)i].finishedBefore, i);
    }
}

TEST_F(JobTest, FinishedJobsAreNeverRunAgain)
{
    MP_UI_SetUseMultithreadingMode(1);
    BatchProbe probe;
    CAlignmentThread::SetImageFileLoader([&](const QString& p, float* l) { return probe.load(p, l); });
    CAlignmentScheduler s(0);
    for (int i = 0; i < 3; ++i)
        s.Enqueue(eLoadImageFile)->m_sPath = QString::number(i);
    s.Process();
    s.Process();
    EXPECT_EQ(probe.arrived, 3);
    // A job added afterwards is the only one the next run starts.
    s.Enqueue(eLoadImageFile)->m_sPath = "3";
    // Adding a job makes a finished scheduler unfinished again, and the next Process picks up only
    // the new one: the arrival count goes from 3 to 4, not to 7.
    EXPECT_FALSE(s.AllFinished());
    s.Process();
    EXPECT_EQ(probe.arrived, 4);
    EXPECT_TRUE(s.AllFinished());
}

TEST_F(JobTest, DestroyThreadsEmptiesTheList)
{
    CAlignmentScheduler s(0);
    for (int i = 0; i < 3; ++i)
        s.Enqueue(eAlignNone);
    s.Process();
    s.DestroyThreads();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.AllFinished());
    // Jobs never started are deleted as well.
    s.Enqueue(eFlip);
    s.DestroyThreads();
    EXPECT_EQ(s.Count(), 0);
}

// A job whose thread cannot be created still runs (on the caller's thread),
// so that Process ends.
TEST_F(JobTest, JobWithoutThreadRunsOnTheCaller)
{
    MP_UI_SetUseMultithreadingMode(1);
    BatchProbe probe;
    CAlignmentThread::SetImageFileLoader([&](const QString& p, float* l) { return probe.load(p, l); });
    CAlignmentScheduler s(0);
    CAlignmentThread* job = s.Enqueue(eLoadImageFile);
    job->m_sPath = "7";
    job->setStackSize(1);  // below the system's minimum: no thread can be created
    // A second job with a normal stack goes into the same batch, to show that the job without a
    // thread neither blocks nor displaces its neighbour.
    s.Enqueue(eLoadImageFile)->m_sPath = "8";
    ::testing::internal::CaptureStderr();
    s.Process();
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.AllFinished());
    EXPECT_EQ(probe.arrived, 2);
    EXPECT_EQ(job->m_fLuminance, 7.0f);
    EXPECT_EQ(s.At(1)->m_fLuminance, 8.0f);
}

// The workers live as long as the pool: many schedulers in a row run their
// jobs on the same few threads, never on the caller's, and a batch still gets
// a thread per job when the jobs are queued from inside a job.
struct ThreadProbe {
    std::mutex m;
    std::vector<pid_t> threads;
    FIBITMAP* load(const QString&, float* luminance)
    {
        std::lock_guard<std::mutex> lock(m);
        // Records the system's id of the thread that runs the job, so the test can count how many
        // different threads served all the schedulers.
        threads.push_back(gettid());
        *luminance = 1.0f;
        return nullptr;
    }
};

// One load pattern: how many schedulers are created in a row and how many jobs each of them runs.
struct PoolCase {
    const char* label;
    int schedulers;
    int jobs;
};

class PoolLife : public JobTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolLife, ThreadsOutliveTheirJobs)
{
    const PoolCase c = GetParam();
    MP_UI_SetUseMultithreadingMode(1);
    ThreadProbe probe;
    CAlignmentThread::SetImageFileLoader([&](const QString& p, float* l) { return probe.load(p, l); });
    for (int k = 0; k < c.schedulers; ++k) {
        // A new scheduler in each round. Threads owned by a scheduler would end with it, while
        // threads of a shared pool come back in the next round with the same ids.
        CAlignmentScheduler s(0);
        for (int i = 0; i < c.jobs; ++i)
            s.Enqueue(eLoadImageFile)->m_sPath = QString::number(i);
        s.Process();
        ASSERT_TRUE(s.AllFinished());
        for (int i = 0; i < c.jobs; ++i)
            EXPECT_EQ(s.At(i)->m_fLuminance, 1.0f);
    }
    // One entry per job: 120, 256 and 200 for the three cases. All are above the bound of 64
    // distinct threads used below, so a thread per job could not pass unnoticed.
    ASSERT_EQ(probe.threads.size(), size_t(c.schedulers * c.jobs));
    std::vector<pid_t> distinct = probe.threads;
    // Sorting comes first because std::unique only drops equal neighbours.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // The test's own thread must not appear, so the caller only waits while workers run the jobs.
    EXPECT_EQ(std::count(distinct.begin(), distinct.end(), gettid()), 0);
    // A thread per job would give schedulers x jobs threads; the pool needs
    // at most one batch's worth beyond the workers other tests left idle.
    EXPECT_LE(distinct.size(), size_t(64));
    EXPECT_LT(distinct.size(), probe.threads.size());
}

INSTANTIATE_TEST_SUITE_P(Batches, PoolLife,
                         ::testing::Values(PoolCase{"ManySmall", 40, 3}, PoolCase{"FullBatches", 8, 32},
                                           PoolCase{"OverOneBatch", 5, 40}),
                         [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.label); });

TEST_F(JobTest, BatchQueuedFromInsideAJobStillRunsSideBySide)
{
    MP_UI_SetUseMultithreadingMode(1);
    BatchProbe inner;
    // The gate lets an inner job go on only when all eight have started. If the nested batch ran
    // one by one, or got fewer than eight threads because the outer job holds one, the guard would
    // expire and set timedOut.
    inner.gate = 8;
    inner.total = 8;
    // Atomic because the loader changes it on a worker thread, outside the probe's mutex.
    std::atomic<int> outerRuns{0};
    // One loader serves both levels and tells them apart by the path. The return type is spelled
    // out because one branch returns nullptr and the other a FIBITMAP*, from which the compiler
    // could not deduce a common type.
    CAlignmentThread::SetImageFileLoader([&](const QString& p, float* l) -> FIBITMAP* {
        if (p.startsWith("outer")) {
            ++outerRuns;
            CAlignmentScheduler nested(0);
            for (int i = 0; i < 8; ++i)
                nested.Enqueue(eLoadImageFile)->m_sPath = QString::number(i);
            // The outer job blocks here, on its own worker thread, until the nested scheduler is
            // done. Its captured locals and the nested jobs therefore stay valid for the whole
            // inner run.
            nested.Process();
            *l = -2.0f;
            return nullptr;
        }
        return inner.load(p, l);
    });
    CAlignmentScheduler s(0);
    s.Enqueue(eLoadImageFile)->m_sPath = "outer";
    s.Process();
    EXPECT_EQ(outerRuns.load(), 1);
    EXPECT_FALSE(inner.timedOut);
    EXPECT_EQ(inner.maxActive, 8);
    // The value -2 cannot come from an inner job, since those report 0 to 7, so it proves that the
    // outer job finished its own branch.
    EXPECT_EQ(s.At(0)->m_fLuminance, -2.0f);
}

// Jobs queued at once (a merge's many row bands) are not cut into batches:
// the 32nd job waits until a job past it has started, which batches of 32
// would never allow; every job runs once, also under a cancel request, a
// second call runs nothing again, and the reports come on the calling thread
// with counts that never go back. Without multithreading they run one after
// another in queue order, with a report after each.
TEST_F(JobTest, IndependentJobsAtOnceAreOneBatchOnTheBandThreads)
{
    struct Case {
        int multithreading;
        int cancel;
    };
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    // Four threads are enough for the check: job 31 blocks one of them while the others go on to
    // job 32. The limit belongs to the whole process, so the old value is kept and set again at
    // the end.
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    for (const Case c : {Case{1, 0}, Case{1, 1}, Case{0, 0}}) {
        MP_UI_SetUseMultithreadingMode(c.multithreading);
        // With the cancel request on, all 40 jobs must still run. The request is withdrawn right
        // after the runs, before the first ASSERT can leave the test.
        MP_UI_SetIsCalculatingCancelRequest(c.cancel);
        std::mutex m;
        std::condition_variable cv;
        std::vector<int> order;
        int pastFirstBatch = 0;
        bool waitedInVain = false;
        CAlignmentThread::SetImageFileLoader([&](const QString& p, float* l) -> FIBITMAP* {
            const int job = p.toInt();
            std::unique_lock<std::mutex> lock(m);
            order.push_back(job);
            if (job >= 32)
                ++pastFirstBatch;
            cv.notify_all();
            // Only job 31 waits, and only with multithreading. One at a time, job 32 cannot start
            // before job 31 returns, so the wait could end only by its 10 second limit.
            if (job == 31 && c.multithreading)
                waitedInVain = !cv.wait_for(lock, std::chrono::seconds(10), [&] { return pastFirstBatch > 0; });
            *l = float(job);
            return nullptr;
        });
        CAlignmentScheduler s(0);
        for (int i = 0; i < 40; ++i)
            s.Enqueue(eLoadImageFile)->m_sPath = QString::number(i);
        std::vector<std::pair<size_t, size_t>> reports;
        bool elsewhere = false;
        const auto caller = std::this_thread::get_id();
        // Collects the progress reports without a lock, which holds only as long as they arrive on
        // the calling thread. `elsewhere` stays true once a single report has come from another
        // thread.
        auto report = [&](size_t finished, size_t queued) {
            reports.emplace_back(finished, queued);
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
        };
        s.ProcessIndependentAtOnce(report);
        s.ProcessIndependentAtOnce(report);  // finished jobs are not run again
        MP_UI_SetIsCalculatingCancelRequest(0);
        ASSERT_TRUE(s.AllFinished());
        EXPECT_FALSE(waitedInVain);
        ASSERT_EQ(order.size(), 40u);
        EXPECT_FALSE(elsewhere);
        // `last` runs through the reports of both calls, so the count may not fall back in the
        // second call either.
        size_t last = 0;
        for (const auto& r : reports) {
            EXPECT_EQ(r.second, 40u);
            EXPECT_GE(r.first, last);
            EXPECT_LE(r.first, 40u);
            last = r.first;
        }
        if (c.multithreading == 0) {
            // Exactly one report per job in this mode, which also means that the second call, with
            // nothing left to run, reported nothing.
            ASSERT_EQ(reports.size(), 40u);
            for (size_t k = 0; k < order.size(); ++k) {
                // Without multithreading the order is fixed: job k runs as number k, and the
                // report after it counts k + 1 finished jobs.
                EXPECT_EQ(order[k], int(k));
                EXPECT_EQ(reports[k].first, k + 1);
            }
        }
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(s.At(i)->m_fLuminance, float(i));
    }
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
}

// Pins the values a job has before its fields are set. Other tests lean on them: many jobs here
// set only a few fields and expect a result of 0, a null exposure or an untouched rectangle from
// the rest.
TEST_F(JobTest, EnqueueGivesTheDefaults)
{
    CAlignmentScheduler s(0);
    CAlignmentThread* j = s.Enqueue(eDeGhost);
    EXPECT_EQ(j->m_eType, eDeGhost);
    EXPECT_EQ(j->m_iResult, 0);
    EXPECT_EQ(j->m_pExposure, nullptr);
    EXPECT_EQ(j->m_pSource, nullptr);
    EXPECT_EQ(j->m_pImage, nullptr);
    EXPECT_EQ(j->m_iWidth, 0);
    EXPECT_EQ(j->m_iHeight2, 0);
    EXPECT_EQ(j->m_fCongruenceBefore, 0.0f);
    EXPECT_EQ(j->m_fCongruenceAfter, 1.0f);
    EXPECT_EQ(j->m_iIndex, -1);
    EXPECT_EQ(j->m_fStrength, 0.5f);
    EXPECT_EQ(j->m_fTarget1, 0.5f);
    EXPECT_EQ(j->m_fTarget2, 0.5f);
    EXPECT_EQ(j->m_fBrushRadius, 1.0f);
    EXPECT_EQ(j->m_fBrushStrength, 0.0f);
    EXPECT_TRUE(j->m_sFile.isEmpty() && j->m_sFile2.isEmpty() && j->m_sPath.isEmpty());
    EXPECT_EQ(j->m_pBitmap, nullptr);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.At(0), j);
}

TEST_F(JobTest, TypesOutsideTheTableDoNothing)
{
    CAlignmentScheduler s(0);
    Image img = fixtures::texturedRGB(8, 8);
    const Image before = img;
    // Zero, a value just past the table, a negative one and a far one. Each must be treated as a
    // job without work and still count as finished, or Process would not end.
    for (int t : {0, 32, -1, 1000}) {
        CAlignmentThread* j = s.Enqueue((EAlignmentType)t);
        // The jobs get a real picture and size, so a type wrongly mapped to an operation would
        // show up as a changed image or rectangle.
        j->m_pSource = j->m_pImage = img.data();
        j->m_iWidth = j->m_iHeight = 8;
    }
    s.Process();
    EXPECT_TRUE(s.AllFinished());
    for (int i = 0; i < s.Count(); ++i) {
        EXPECT_EQ(s.At(i)->m_iResult, 0);
        EXPECT_EQ(s.At(i)->m_iX2, 0);
    }
    EXPECT_EQ(img, before);
}

// ---- alignment searches --------------------------------------------------------------------------

constexpr int AW = 160, AH = 120;

// All that an alignment search hands back: result code, congruence before and after, rectangle and
// corrected picture.
struct SearchOutcome {
    int result;
    float before, after;
    int x1, y1, x2, y2;
    Image image;
    // Floats are compared exactly on purpose. The job and the direct call run the same engine code
    // on the same input, so even a small difference would mean that a parameter was passed
    // differently.
    bool operator==(const SearchOutcome& o) const
    {
        return result == o.result && before == o.before && after == o.after && x1 == o.x1 && y1 == o.y1 &&
               x2 == o.x2 && y2 == o.y2 && image == o.image;
    }
};

struct SearchCase {
    const char* name;
    EAlignmentType type;
    synthetic::View view;
};
// Lets GoogleTest print the case by its name in failure messages instead of as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// Compares each alignment job with the engine calls it stands for. SetUp renders the reference
// picture and its codes once per test; direct() and fill() then use the same data and parameters,
// one through plain calls and one through the job's fields.
class SearchJob : public JobTest, public ::testing::WithParamInterface<SearchCase> {
protected:
    void SetUp() override
    {
        JobTest::SetUp();
        ::testing::internal::CaptureStdout();
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(1);
        ::testing::internal::GetCapturedStdout();
        reference = synthetic::render(scene, AW, AH);
        codes = synthetic::referenceCodes(reference, AW, AH);
    }

    // The engine calls the job stands for, made directly.
    SearchOutcome direct(EAlignmentType type, Image img, unsigned char* scratch) const
    {
        // The result 99 stays only if the switch below has no branch for the type, so a forgotten
        // type cannot pass as success. The congruences start at 0 and 1, the same values a new job
        // has.
        SearchOutcome o{99, 0.0f, 1.0f, 0, 0, AW, AH, {}};
        const float p1 = 0.5f, p2 = 1.0f;
        // The three lambdas work on `img` and `o` by reference, so calls made in a row continue
        // from the picture and rectangle the previous one left.
        auto scroll = [&] {
            return MP_UI_buildAlignmentScroll(scratch, reference.data(), img.data(), AW, AH, &o.before, p1, p2,
                                              &o.after, &o.x1, &o.y1, &o.x2, &o.y2, codes.data());
        };
        auto rotate = [&] {
            return MP_UI_buildAlignmentRotate(2, scratch, reference.data(), img.data(), AW, AH, p1, 0.1f, 0.9f, 1,
                                              &o.before, &o.after, &o.x1, &o.y1, &o.x2, &o.y2, codes.data());
        };
        auto zoom = [&] {
            return MP_UI_buildAlignmentZoom(2, scratch, reference.data(), img.data(), AW, AH, p1, 0.1f, 1, &o.before,
                                            &o.after, &o.x1, &o.y1, &o.x2, &o.y2, codes.data());
        };
        switch (type) {
        case eAlignScroll: o.result = scroll(); break;
        case eAlignRotate: o.result = rotate(); break;
        case eAlignZoom: o.result = zoom(); break;
        case eAlignDetail:
            // The detail searches take no rectangle. Zero is what a new job holds in x2 and y2, so
            // both sides agree when neither is written.
            o.x2 = o.y2 = 0;
            o.result = MP_UI_buildAlignmentDetail(scratch, reference.data(), img.data(), AW, AH, 1, p1, p2, 0.9f, 32,
                                                  &o.before, &o.after, codes.data());
            break;
        case eAlignMicroDetail:
            o.x2 = o.y2 = 0;
            o.result = MP_UI_buildAlignmentMicroDetail(scratch, reference.data(), img.data(), AW, AH, 1, &o.before,
                                                       &o.after, codes.data());
            break;
        // Two scrolls, a rotation and a zoom in this order, each working on the result of the one
        // before. Only the code of the zoom is kept, and the rectangle and congruences are those
        // written last.
        case eStackingAlign:
            scroll();
            scroll();
            rotate();
            o.result = zoom();
            break;
        default: break;
        }
        o.image = img;
        return o;
    }

    void fill(CAlignmentThread& j, Image& img, unsigned char* scratch) const
    {
        // Every value set here has to match the literals in direct(): 0.5 and 1.0 as parameters,
        // 0.9 as quality, cell size 32, mode 1 and pass 2. If one side is changed alone, the
        // comparison fails without any error in the job.
        j.m_pScratch = scratch;
        j.m_pSource = const_cast<uint16_t*>(reference.data());
        j.m_pImage = img.data();
        j.m_iWidth = AW;
        j.m_iHeight = AH;
        j.m_fParam1 = 0.5f;
        j.m_fParam2 = 1.0f;
        j.m_fQuality = 0.9f;
        j.m_iCellSize = 32;
        j.m_iAlignMode = 1;
        j.m_iPass = 2;
        j.m_pReference = const_cast<unsigned char*>(codes.data());
        // Rectangles from an earlier pass are replaced by the searches' (0, 0, w, h).
        j.m_iX1 = j.m_iY1 = 5;
    }

    synthetic::Scene scene;
    Image reference;
    std::vector<unsigned char> codes;
};

TEST_P(SearchJob, EqualsTheDirectCall)
{
    const SearchCase& c = GetParam();
    const Image moved = synthetic::render(scene, AW, AH, c.view, 1.0f);
    // Each run gets its own scratch memory of 8 bytes per pixel, so the job cannot profit from
    // what the direct call left behind.
    std::vector<unsigned char> scratchA((size_t)AW * AH * 8), scratchB((size_t)AW * AH * 8);
    ::testing::internal::CaptureStdout();
    const SearchOutcome want = direct(c.type, moved, scratchA.data());
    Image img = moved;
    SearchOutcome got{};
    runOne(
        c.type, [&](CAlignmentThread& j) { fill(j, img, scratchB.data()); },
        [&](CAlignmentThread& j) {
            // Takes the outcome after the job has finished. `img` was changed in place through the
            // job's pointer, so this copies the corrected picture.
            got = {j.m_iResult, j.m_fCongruenceBefore, j.m_fCongruenceAfter, j.m_iX1, j.m_iY1, j.m_iX2, j.m_iY2, img};
        });
    ::testing::internal::GetCapturedStdout();
    // fill() sets x1 and y1 to 5 and these searches leave them so, while direct() starts from 0.
    // The two are therefore levelled before the comparison, and x2 is checked to be still at its
    // initial 0.
    if (c.type == eAlignDetail || c.type == eAlignMicroDetail) {
        // The mesh searches leave the rectangle alone.
        got.x1 = got.y1 = 0;
        EXPECT_EQ(got.x2, 0);
    }
    EXPECT_TRUE(got == want) << "result " << got.result << " / " << want.result << ", after " << got.after << " / "
                             << want.after;
    // Every single search finds and corrects its movement.
    if (c.type != eStackingAlign) {
        EXPECT_EQ(got.result, 0);
        EXPECT_NE(got.image, moved);
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, SearchJob,
                         ::testing::Values(SearchCase{"Scroll", eAlignScroll, {4.0f, -3.0f}},
                                           SearchCase{"Rotate", eAlignRotate, {0, 0, 1.5f}},
                                           SearchCase{"Zoom", eAlignZoom, {0, 0, 0, 1.03f}},
                                           SearchCase{"Detail", eAlignDetail, {0, 0, 0, 1, -1, -1, 3.0f}},
                                           SearchCase{"MicroDetail", eAlignMicroDetail, {0, 0, 0, 1, -1, -1, 1.0f}},
                                           SearchCase{"Stacking", eStackingAlign, {3.0f, 2.0f, 0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stacking job keeps the zoom search's code even when an earlier search
// failed: without reference codes every search reports missing input.
TEST_F(JobTest, StackingReportsTheLastSearch)
{
    Image img = fixtures::texturedRGB(64, 48);
    ::testing::internal::CaptureStdout();
    runOne(
        eStackingAlign,
        [&](CAlignmentThread& j) {
            // Source and image are the same buffer, and neither scratch memory nor reference codes
            // are set, so the searches run into missing input.
            j.m_pSource = img.data();
            j.m_pImage = img.data();
            j.m_iWidth = 64;
            j.m_iHeight = 48;
        },
        [&](CAlignmentThread& j) {
            Image copy = fixtures::texturedRGB(64, 48);
            float b = 0, a = 0;
            int x0 = 0, y0 = 0, x1 = 64, y1 = 48;
            // The same zoom call with null scratch memory and codes gives the code to expect. It
            // must also be non-zero, since two equal zeros would not show that a failure is passed
            // on.
            const int zoom = MP_UI_buildAlignmentZoom(0, nullptr, copy.data(), copy.data(), 64, 48, 0, 0.1f, 0, &b,
                                                      &a, &x0, &y0, &x1, &y1, nullptr);
            EXPECT_EQ(j.m_iResult, zoom);
            EXPECT_NE(j.m_iResult, 0);
        });
    ::testing::internal::GetCapturedStdout();
}

// ---- merge bands ----------------------------------------------------------------------------------

fixtures::MergeBuffers texturedMerge(int w, int h, int k)
{
    // Fills the merge buffers with k textured pictures, weights and manual maps that depend only
    // on the arguments. Two calls therefore give equal, independent sets: one for the plain run
    // and one for the jobs.
    fixtures::MergeBuffers m(w, h);
    for (int e = 0; e < k; ++e) {
        auto rgb = fixtures::texturedRGB(w, h, 21 + e);
        std::vector<uint16_t> wt((size_t)w * h);
        Map mm((size_t)w * h);
        for (size_t i = 0; i < wt.size(); ++i) {
            wt[i] = (uint16_t)((i * 2654435761u + e * 40503u) >> 8);
            // Since 40503 % 5 is 3, only every fifth pixel gets a manual value and the others stay
            // 0, so painted and unpainted pixels mix within each row. For exposure 1, pixel 5
            // gives (485 + 31) - 10000 = -9484.
            mm[i] = (int16_t)(((i * 40503u) % 5 == 0) ? (int)((i * 97 + e * 31) % 20000) - 10000 : 0);
        }
        m.add(std::move(rgb), std::move(wt), std::move(mm));
    }
    return m;
}

// Runs one job of the type per band of `bands` equal bands over the height.
void runBands(EAlignmentType type, MP_HDR_DATA* ctx, int height, int bands, int flag)
{
    CAlignmentScheduler s(0);
    int first = 0;
    for (int b = 1; b <= bands; ++b) {
        // Each end is computed from the full height, in 64 bits so the product cannot overflow.
        // For 67 rows in 8 bands the ends are 8, 16, 25, 33, 41, 50, 58 and 67. The last one is
        // exactly the height, and each band begins where the previous one ended, so no row is
        // skipped or done twice.
        const int end = (int)((int64_t)height * b / bands);
        CAlignmentThread* j = s.Enqueue(type);
        j->m_pHDRData = ctx;
        j->m_iFirstRow = first;
        j->m_iEndRow = end;
        j->m_iFlag = flag;
        first = end;
    }
    // Returns when all bands are done, which the callers need because the next merge stage reads
    // the output of the whole previous one.
    s.Process();
}

struct BandCase {
    const char* name;
    float multiplier;
    int metric;
    int normalizeMode;
    int bands;
    int multithreading;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandJobs : public JobTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandJobs, EqualOneSingleBandRun)
{
    const BandCase c = GetParam();
    MP_UI_SetUseMultithreadingMode(c.multithreading);
    MP_UI_SetIntegralHDRMultiplier(c.multiplier);
    MP_UI_SetIntegralHDRFusionMetric(c.metric);
    MP_UI_SetHDRNormalizeMode(c.normalizeMode);
    MP_Pre_calcPixelMWtable(0.6f);
    const int w = 19, h = 67;
    // Twins: `once` goes through the plain engine calls over all rows, `jobs` through the bands.
    fixtures::MergeBuffers once = texturedMerge(w, h, 3);
    fixtures::MergeBuffers jobs = texturedMerge(w, h, 3);

    MP_HDR_DATA* a = once.context();
    MP_UI_normalizeWeightmaps(a, 0, h, 1);
    const auto normalised = once.weights;
    MP_UI_calcHDRfusionIntegral(a, 0, h);
    // A copy is taken here because the luminance map stage further down writes to the same result
    // buffer. The weights are copied after their stage for the same kind of comparison.
    const Image fused = once.result;
    MP_UI_calcDepthMapFusion(a, 0, h, 1);
    MP_UI_calcHDRLuminanceMap(a, 0, h);

    MP_HDR_DATA* b = jobs.context();
    // The stages run in the order of the plain calls and each is compared before the next one
    // starts, so the first failing check names the stage at fault. The last argument becomes the
    // job's flag, which carries the final argument of the normalising and depth map calls.
    runBands(eNormalizeBand, b, h, c.bands, 1);
    EXPECT_EQ(jobs.weights, normalised);
    runBands(eFusionBand, b, h, c.bands, 0);
    EXPECT_EQ(jobs.result, fused);
    runBands(eDepthMapBand, b, h, c.bands, 1);
    EXPECT_EQ(jobs.depth, once.depth);
    runBands(eLuminanceMapBand, b, h, c.bands, 0);
    EXPECT_EQ(jobs.result, once.result);
}

// Forty bands over 67 rows give bands of one or two rows and more jobs than a batch of 32 holds.
// The last plan runs its bands one at a time.
INSTANTIATE_TEST_SUITE_P(Plans, BandJobs,
                         ::testing::Values(BandCase{"OneBand", 0.0f, 0, 0, 1, 1},
                                           BandCase{"TwoBands", 1.0f, 4, 0, 2, 1},
                                           BandCase{"EightBands", 3.0f, 6, 0, 8, 1},
                                           BandCase{"FortyBands", 3.0f, 2, 1, 40, 1},
                                           BandCase{"EightBandsOneAtATime", 1.0f, 3, 1, 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- single-map jobs ---------------------------------------------------------------------------

TEST_F(JobTest, WeightMapBlurEqualsTheDriver)
{
    const int w = 37, h = 29;
    std::vector<uint16_t> src((size_t)w * h);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = (uint16_t)(i * 2654435761u >> 16);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 6.0f;
    p.p[1][0] = 2.0f;
    std::vector<uint16_t> want = src, got = src;
    // Source and target are the same buffer, as in the job below, because an in-place run may
    // differ from one with separate buffers.
    const int r = MP_calcPixelHDRlinBlurHorVer(w, h, want.data(), want.data(), 2, 2, &p);
    runOne(
        eBlurWeightmap,
        [&](CAlignmentThread& j) {
            j.m_pSource = j.m_pImage = got.data();
            j.m_iWidth = w;
            j.m_iHeight = h;
            j.m_pParams = &p;
        },
        [&](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, r); });
    EXPECT_EQ(got, want);
    // Without this check a blur that did nothing on both sides would pass.
    EXPECT_NE(got, src);
}

// The blur's result code reaches the job: -1 when its temporary image does
// not fit the allocation limit.
TEST_F(JobTest, WeightMapBlurReportsAllocationFailure)
{
    const int w = 64, h = 64;
    std::vector<uint16_t> map((size_t)w * h, 1000);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 4.0f;
    p.p[1][0] = 1.0f;
    // The map alone takes 64 x 64 x 2 = 8192 bytes, so a temporary image of it cannot fit into
    // 1024.
    MP_SetAllocationLimit(1024);
    runOne(
        eBlurWeightmap,
        [&](CAlignmentThread& j) {
            j.m_pSource = j.m_pImage = map.data();
            j.m_iWidth = w;
            j.m_iHeight = h;
            j.m_pParams = &p;
        },
        [&](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, -1); });
    // On failure the map must be left as it was: all 4096 values are still 1000.
    EXPECT_EQ(std::count(map.begin(), map.end(), (uint16_t)1000), (long)map.size());
}

class SignedBlurJob : public JobTest, public ::testing::WithParamInterface<int> {};

// Run once per painter mode. The job is given no mode of its own, so it has to read the global
// setting and choose between the wrapping blur (mode 1) and the ordinary one.
TEST_P(SignedBlurJob, BlursTheMapInPlaceAsThePainterModeSays)
{
    MP_UI_SetPainterPanoramaMode(GetParam());
    const int w = 31, h = 23;
    Map map((size_t)w * h, 0);
    for (int y = 0; y < h; ++y)
        map[(size_t)y * w + 1] = -20000;  // near the left edge: wrapping shows on the right
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 8.0f;
    p.p[1][0] = 2.0f;
    Map want = map, got = map;
    if (GetParam() == 1)
        MP_BlurSignedShortBufferNoClip(w, h, want.data(), want.data(), 2, 2, &p);
    else
        MP_BlurSignedShortBuffer(w, h, want.data(), want.data(), 2, 2, &p);
    runOne(
        eBlurSignedMap,
        [&](CAlignmentThread& j) {
            j.m_pMap = got.data();
            j.m_iWidth = w;
            j.m_iHeight = h;
            j.m_pParams = &p;
        },
        [](CAlignmentThread&) {});
    EXPECT_EQ(got, want);
    // The last pixel of the first row lies 29 columns from the painted one but only two away
    // across the edge, so it changes only when the blur wraps.
    EXPECT_EQ(got[(size_t)w - 1] != 0, GetParam() == 1);
}

INSTANTIATE_TEST_SUITE_P(PainterModes, SignedBlurJob, ::testing::Values(0, 1));

struct BrushCase {
    const char* name;
    EAlignmentType type;
    int panorama;
    float x;
};
void PrintTo(const BrushCase& c, std::ostream* os) { *os << c.name; }

class BrushJob : public JobTest, public ::testing::WithParamInterface<BrushCase> {};

TEST_P(BrushJob, DabsAsTheBrushDoes)
{
    const BrushCase c = GetParam();
    MP_UI_SetPainterPanoramaMode(c.panorama);
    const int w = 40, h = 30;
    Map map((size_t)w * h);
    // Gives values from -2000 to 2000 with strong steps between neighbours, so that smoothing has
    // something to change. Index 1 gives 7919 % 4001 - 2000 = 1918.
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = (int16_t)((i * 7919) % 4001 - 2000);
    Map want = map, got = map;
    const float y = 15.0f, r = 6.0f, strength = 0.8f;
    // In panorama mode the dab is repeated one map width to the left and to the right. For x = 1
    // and width 40 the centres are 1, -39 and 41. The last one, with radius 6, reaches back to
    // column 35 and so paints the right edge.
    const float xs[3] = {c.x, c.x - (float)w, c.x + (float)w};
    for (int k = 0; k < (c.panorama == 1 ? 3 : 1); ++k) {
        if (c.type == eBrushPaint)
            MP_UI_BrushPaint(w, h, want.data(), xs[k], y, r, strength);
        else
            MP_UI_BrushSmooth(w, h, want.data(), xs[k], y, r);
    }
    runOne(
        c.type,
        [&](CAlignmentThread& j) {
            j.m_pMap = got.data();
            j.m_iWidth = w;
            j.m_iHeight = h;
            j.m_fBrushX = c.x;
            j.m_fBrushY = y;
            j.m_fBrushRadius = r;
            // The strength is set for both types, although the direct smoothing call takes none,
            // so the smoothing job must not be influenced by it.
            j.m_fBrushStrength = strength;
        },
        [](CAlignmentThread&) {});
    EXPECT_EQ(got, want);
    EXPECT_NE(got, map);
    if (c.panorama == 1) {
        // A dab at the left edge reaches round to the right edge.
        EXPECT_NE(got[(size_t)15 * w + w - 1], map[(size_t)15 * w + w - 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Brushes, BrushJob,
                         ::testing::Values(BrushCase{"Paint", eBrushPaint, 0, 1.0f},
                                           BrushCase{"PaintPanorama", eBrushPaint, 1, 1.0f},
                                           BrushCase{"Smooth", eBrushSmooth, 0, 1.0f},
                                           BrushCase{"SmoothPanorama", eBrushSmooth, 1, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- de-ghosting and exposure optimisation ---------------------------------------------------------

// m_iWidth x m_iHeight is the preview (picture, codes, preview map),
// m_iWidth2 x m_iHeight2 the full size (full map).
TEST_F(JobTest, DeGhostMarksBothMapsAsTheEngineDoes)
{
    // The full size is exactly twice the preview, and the two maps have different lengths, so
    // swapped sizes or maps would show in the comparison.
    const int pw = 48, ph = 40, fw = 96, fh = 80;
    synthetic::Scene scene;
    const Image master = synthetic::render(scene, pw, ph);
    synthetic::View moved;
    moved.shiftX = 9.0f;
    const Image other = synthetic::render(scene, pw, ph, moved);
    std::vector<uint8_t> codes((size_t)pw * ph);
    float lo = 0, hi = 0;
    // The codes come from the unmoved master picture. The other picture shows the same scene
    // shifted by 9 pixels, which gives the marking something to find.
    MP_convertToDeGhostMTB(master.data(), codes.data(), pw, ph, &lo, &hi);
    Map wantPrev((size_t)pw * ph, 0), wantFull((size_t)fw * fh, 0);
    Map gotPrev = wantPrev, gotFull = wantFull;
    ::testing::internal::CaptureStdout();
    const int r = MP_CalcDeGhost(pw, ph, fw, fh, other.data(), codes.data(), 0.7f, wantPrev.data(), wantFull.data());
    runOne(
        eDeGhost,
        [&](CAlignmentThread& j) {
            j.m_iWidth = pw;
            j.m_iHeight = ph;
            j.m_iWidth2 = fw;
            j.m_iHeight2 = fh;
            j.m_pImage = const_cast<uint16_t*>(other.data());
            j.m_pReference = codes.data();
            j.m_fStrength = 0.7f;
            // Mind the order: the second map of the job is the preview map and the first one the
            // full map, while the engine call takes the preview map first.
            j.m_pMap2 = gotPrev.data();
            j.m_pMap = gotFull.data();
        },
        [&](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, r); });
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gotPrev, wantPrev);
    EXPECT_EQ(gotFull, wantFull);
}

TEST_F(JobTest, OptimisationEqualsTheEngineCall)
{
    const int W = 64, H = 48, pw = 32, ph = 24;
    Image full = fixtures::texturedRGB(W, H, 3), prev = fixtures::texturedRGB(pw, ph, 3);
    Image wantFull = full, wantPrev = prev;
    // The present luminance is measured on the preview before either run changes it, and both runs
    // get the same number.
    const float current = MP_UI_GetAverageLuminanceFull(prev.data(), pw, ph);
    const int r = MP_UI_OptimizeSingleExpose(W, H, pw, ph, wantFull.data(), wantFull.data(), current, 0.7f,
                                             wantPrev.data());
    runOne(
        eOptimizeExpose,
        [&](CAlignmentThread& j) {
            // Here the first size is the full picture and the second the preview, the reverse of
            // the de-ghosting job.
            j.m_iWidth = W;
            j.m_iHeight = H;
            j.m_iWidth2 = pw;
            j.m_iHeight2 = ph;
            j.m_pSource = j.m_pImage = full.data();
            j.m_pSourcePrev = j.m_pImagePrev = prev.data();
            // The first target carries the present luminance and the second the wanted one, in the
            // order of the engine call's arguments.
            j.m_fTarget1 = current;
            j.m_fTarget2 = 0.7f;
        },
        [&](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, r); });
    EXPECT_EQ(full, wantFull);
    EXPECT_EQ(prev, wantPrev);
    // The generator with the same seed returns the starting picture, so this proves that the
    // optimisation changed something.
    EXPECT_NE(full, fixtures::texturedRGB(W, H, 3));
}

// ---- exposure edits --------------------------------------------------------------------------------

struct EditCase {
    const char* name;
    EAlignmentType type;
    // A plain function pointer, so the lambdas in the list of cases cannot capture anything. The
    // crop rectangle is therefore written out there as well as in the test.
    void (*edit)(CExposure&);
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditJob : public JobTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditJob, EqualsTheExposureOperation)
{
    const EditCase c = GetParam();
    CExposure want, got;
    makeExposure(want, 400, 320, 5);
    makeExposure(got, 400, 320, 5);
    c.edit(want);
    runOne(
        c.type,
        [&](CAlignmentThread& j) {
            j.m_pExposure = &got;
            // The rectangle must stay equal to the 30, 20, 390, 300 of the crop cases. It is set
            // for the turning and mirroring jobs too, which have to ignore it.
            j.m_iX1 = 30;
            j.m_iY1 = 20;
            j.m_iX2 = 390;
            j.m_iY2 = 300;
        },
        [](CAlignmentThread&) {});
    // The sizes are checked first, so a wrong geometry is reported as such and not as a long list
    // of differing pixels.
    ASSERT_EQ(got.m_uiWidth, want.m_uiWidth);
    ASSERT_EQ(got.m_uiHeight, want.m_uiHeight);
    ASSERT_EQ(got.m_uiWidthPrev, want.m_uiWidthPrev);
    EXPECT_EQ(pictureOf(got), pictureOf(want));
    EXPECT_EQ(previewOf(got), previewOf(want));
    EXPECT_EQ(mapOf(got), mapOf(want));
    EXPECT_EQ(previewMapOf(got), previewMapOf(want));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditJob,
    ::testing::Values(EditCase{"Crop", eResize, [](CExposure& e) { e.Resize(30, 20, 390, 300, false); }},
                      EditCase{"CropWithPreview", eResizeWithPreview,
                               [](CExposure& e) { e.Resize(30, 20, 390, 300, true); }},
                      EditCase{"RotateLeft", eRotateLeft, [](CExposure& e) { e.RotateLeft(); }},
                      EditCase{"RotateRight", eRotateRight, [](CExposure& e) { e.RotateRight(); }},
                      EditCase{"Mirror", eMirror, [](CExposure& e) { e.Mirror(); }},
                      EditCase{"Flip", eFlip, [](CExposure& e) { e.Flip(); }}),
    [](const auto& info) { return std::string(info.param.name); });

class PreviewJob : public JobTest, public ::testing::WithParamInterface<EAlignmentType> {};

// Jobs 5 and 17 renew the preview picture and the preview manual map; job 14
// only the map.
TEST_P(PreviewJob, RenewsThePreviewFromTheFullSize)
{
    const EAlignmentType type = GetParam();
    CExposure e;
    makeExposure(e, 400, 320, 9);
    // The test means something only if the preview is really smaller than the full picture.
    ASSERT_LT(e.m_uiWidthPrev, e.m_uiWidth);
    const float W = 400, H = 320, pw = (float)e.m_uiWidthPrev, ph = (float)e.m_uiHeightPrev;
    Image wantPreview = previewOf(e);
    if (type != eRecalcPreviewWeightmap)
        MP_UI_zoomPreviewPicture(e.m_pusBuffer, wantPreview.data(), 0, 0, 0, 0, pw, ph, pw, W, H, 0, 0, W, H);
    // The signed map reduced as offset words.
    std::vector<uint16_t> offset((size_t)400 * 320), reduced(previewMapOf(e).size());
    // Shifts the signed values into the unsigned range while keeping their order: -10000 becomes
    // 22768 and 0 becomes 32768. A bare cast would turn -1 into 65535, and its average with a
    // neighbouring 0 would land in the middle of the range instead of near zero.
    for (size_t i = 0; i < offset.size(); ++i)
        offset[i] = (uint16_t)(e.m_psMWeight[i] + 32768);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(offset.data(), reduced.data(), 0, 0, 0, 0, pw, ph, pw, W, H, 0,
                                                     0, W, H);
    Map wantMap(reduced.size());
    for (size_t i = 0; i < reduced.size(); ++i)
        wantMap[i] = (int16_t)((int)reduced[i] - 32768);
    const Image picture = pictureOf(e);
    const Map fullMap = mapOf(e);
    // The old preview is overwritten only after the expected one was computed. A job that fails to
    // write the picture leaves the sevens, and for the map-only job exactly these sevens have to
    // survive.
    std::fill(e.m_pusBufferPrev, e.m_pusBufferPrev + wantPreview.size(), (uint16_t)7);
    if (type == eRecalcPreviewWeightmap)
        wantPreview.assign(wantPreview.size(), 7);
    runOne(type, [&](CAlignmentThread& j) { j.m_pExposure = &e; }, [](CAlignmentThread&) {});
    EXPECT_EQ(previewOf(e), wantPreview);
    EXPECT_EQ(previewMapOf(e), wantMap);
    // Renewing the preview reads the full size and must not change it.
    EXPECT_EQ(pictureOf(e), picture);
    EXPECT_EQ(mapOf(e), fullMap);
}

INSTANTIATE_TEST_SUITE_P(Jobs, PreviewJob,
                         ::testing::Values(eRecalcPreview, eRecalcPreviewLoaded, eRecalcPreviewWeightmap));

// Neighbouring manual values of opposite sign average to about zero, not to
// the far end of the range.
TEST_F(JobTest, PreviewMapAveragesSignedValues)
{
    CExposure e;
    makeExposure(e, 400, 320, 2);
    // Every average of -100 and 100 lies between the two, so any preview value beyond 100 in size
    // means that the sign was lost on the way.
    for (size_t i = 0; i < (size_t)400 * 320; ++i)
        e.m_psMWeight[i] = (i % 2) ? 100 : -100;
    runOne(eRecalcPreviewWeightmap, [&](CAlignmentThread& j) { j.m_pExposure = &e; }, [](CAlignmentThread&) {});
    for (short v : previewMapOf(e))
        ASSERT_LE(std::abs((int)v), 100);
}

TEST_F(JobTest, JobsOnUnsizedExposuresDoNothing)
{
    // Neither loaded nor prepared, so it has no pictures to work on. The jobs have to notice this
    // and keep their result at 0.
    CExposure e;
    for (EAlignmentType t : {eRecalcPreview, eRecalcPreviewWeightmap, eSaveExposureData, eLoadExposureData})
        runOne(t, [&](CAlignmentThread& j) { j.m_pExposure = &e; },
               [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 0); });
    // This job has no exposure at all, since the pointer keeps its null default.
    runOne(eRotateLeft, [](CAlignmentThread&) {}, [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 0); });
}

// ---- project data files ------------------------------------------------------------------------------

struct DataCase {
    const char* name;
    int compression;
    int saveMode;
    bool synthetic;
};
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class DataJob : public JobTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataJob, SavesAndLoadsTheExposure)
{
    const DataCase c = GetParam();
    MP_UI_SetBufferCompressionMode(c.compression);
    CExposureSeries::SetProjectSaveMode(c.saveMode);
    CExposure e;
    makeExposure(e, 400, 320, 4);
    // For a synthetic exposure only the manual map goes to disk. The picture file must not appear,
    // and loading must leave the picture alone.
    e.m_bSynthetic = c.synthetic;
    const Image picture = pictureOf(e);
    const Map map = mapOf(e);
    const QString cmap = path("CMap0000.dat"), mwmap = path("MWMap0000.dat");
    runOne(
        eSaveExposureData,
        [&](CAlignmentThread& j) {
            j.m_pExposure = &e;
            j.m_sFile = cmap;
            j.m_sFile2 = mwmap;
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 0); });
    // The exposure keeps its picture exactly, whatever the transform.
    EXPECT_EQ(pictureOf(e), picture);
    EXPECT_EQ(QFile::exists(cmap), !c.synthetic);
    ASSERT_TRUE(QFile::exists(mwmap));

    // The stored form: the transformed picture, compressed when the mode is on.
    QByteArray rgb = fileBytes(cmap), weights = fileBytes(mwmap);
    // The compressed bytes themselves are not compared, only their unpacked content. For a
    // synthetic exposure there is no picture file, so the empty array is passed on without
    // unpacking.
    if (c.compression) {
        rgb = c.synthetic ? rgb : qUncompress(rgb);
        weights = qUncompress(weights);
    }
    ASSERT_EQ(weights.size(), (qsizetype)map.size() * 2);
    EXPECT_EQ(std::memcmp(weights.constData(), map.data(), (size_t)weights.size()), 0);
    if (!c.synthetic) {
        // Builds the expected file content by applying the transform to a copy, because it works
        // in place. Without compression the picture is stored as it is.
        Image stored = picture;
        if (c.compression) {
            ASSERT_EQ(MP_UI_ConvertToCompress(stored.data(), 400, 320, c.saveMode), 0);
        }
        ASSERT_EQ(rgb.size(), (qsizetype)stored.size() * 2);
        EXPECT_EQ(std::memcmp(rgb.constData(), stored.data(), (size_t)rgb.size()), 0);
    }

    // Read back into a cleared exposure of the same size.
    CExposure back;
    makeExposure(back, 400, 320, 4);
    back.m_bSynthetic = c.synthetic;
    // The second exposure is built with the same seed and so already holds the values the files
    // contain. Picture and map are cleared first, or a load that did nothing would pass.
    back.ClearBuffer();
    std::fill(back.m_psMWeight, back.m_psMWeight + map.size(), (short)0);
    runOne(
        eLoadExposureData,
        [&](CAlignmentThread& j) {
            j.m_pExposure = &back;
            j.m_sFile = cmap;
            j.m_sFile2 = mwmap;
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 0); });
    EXPECT_EQ(mapOf(back), map);
    if (c.synthetic) {
        // The cleared picture must still be all zeros after loading, since no picture was stored.
        EXPECT_EQ(std::count(back.m_pusBuffer, back.m_pusBuffer + picture.size(), (uint16_t)0), (long)picture.size());
    } else {
        Image want = picture;
        if (c.compression) {
            // The loaded picture is compared with one that went through the transform and back,
            // not with the original, because the stored form is lossy.
            MP_UI_ConvertToCompress(want.data(), 400, 320, c.saveMode);
            MP_UI_ConvertFromCompress(want.data(), 400, 320, c.saveMode);
            // The stored form loses detail: a picture transformed there and
            // back in place would no longer be the exposure's.
            EXPECT_NE(want, picture);
        }
        EXPECT_EQ(pictureOf(back), want);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DataJob,
                         ::testing::Values(DataCase{"Raw", 0, 8, false}, DataCase{"RawSynthetic", 0, 8, true},
                                           DataCase{"CompressedDeltaPlanes", 1, 3, false},
                                           DataCase{"CompressedDct", 1, 8, false},
                                           DataCase{"CompressedSynthetic", 1, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobTest, UnwritableDataFilesSetTheResult)
{
    CExposure e;
    makeExposure(e, 400, 320, 4);
    runOne(
        eSaveExposureData,
        [&](CAlignmentThread& j) {
            j.m_pExposure = &e;
            // The folder does not exist, so the picture file cannot be opened. The job reports 1
            // but still writes the manual map, whose path is valid.
            j.m_sFile = path("missing/CMap0000.dat");
            j.m_sFile2 = path("MWMap0000.dat");
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 1); });
    EXPECT_TRUE(QFile::exists(path("MWMap0000.dat")));
}

// No memory for the transformed copy: the picture file is not written, the
// job reports the failure and the exposure keeps its picture.
TEST_F(JobTest, SaveWithoutMemoryForTheCopyFailsCleanly)
{
    MP_UI_SetBufferCompressionMode(1);
    CExposure e;
    makeExposure(e, 400, 320, 4);
    const Image picture = pictureOf(e);
    // The copy needs 400 x 320 x 6 = 768000 bytes and the limit is one byte below that. It is set
    // only after the exposure has been built, which needs memory of its own.
    MP_SetAllocationLimit(400 * 320 * 6 - 1);
    runOne(
        eSaveExposureData,
        [&](CAlignmentThread& j) {
            j.m_pExposure = &e;
            j.m_sFile = path("CMap0000.dat");
            j.m_sFile2 = path("MWMap0000.dat");
        },
        [](CAlignmentThread& j) { EXPECT_NE(j.m_iResult, 0); });
    EXPECT_FALSE(QFile::exists(path("CMap0000.dat")));
    EXPECT_EQ(pictureOf(e), picture);
}

// A compressed file that claims more bytes than the buffer holds is not read.
TEST_F(JobTest, OversizedCompressedFileIsRefused)
{
    MP_UI_SetBufferCompressionMode(1);
    QFile f(path("big.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file unpacks to 4096 bytes while the job's buffer holds 8 x 8 x 1 = 64, yet on disk it
    // is small. The job therefore has to compare the unpacked length with the buffer, not the file
    // size.
    f.write(qCompress(QByteArray(4096, 'x')));
    f.close();
    std::vector<unsigned char> buffer(64, 3);
    runOne(
        eLoadRawBuffer,
        [&](CAlignmentThread& j) {
            j.m_pScratch = buffer.data();
            j.m_iWidth = 8;
            j.m_iHeight = 8;
            j.m_iBytesPerPixel = 1;
            j.m_sPath = path("big.dat");
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 1); });
    // All 64 bytes keep their value 3, so nothing was written before the refusal.
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 3), 64);
}

class RawBufferJob : public JobTest, public ::testing::WithParamInterface<int> {};

TEST_P(RawBufferJob, RoundTrip)
{
    MP_UI_SetBufferCompressionMode(GetParam());
    const int w = 13, h = 7, bpp = 4;
    std::vector<unsigned char> data((size_t)w * h * bpp);
    // The bytes repeat only after 256 steps, so a shifted or shortened block would be noticed in
    // the 13 x 7 x 4 = 364 bytes.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (unsigned char)(i * 31 + 5);
    runOne(
        eSaveRawBuffer,
        [&](CAlignmentThread& j) {
            j.m_pScratch = data.data();
            j.m_iWidth = w;
            j.m_iHeight = h;
            j.m_iBytesPerPixel = bpp;
            j.m_sPath = path("raw.dat");
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 0); });
    const QByteArray stored = GetParam() ? qUncompress(fileBytes(path("raw.dat"))) : fileBytes(path("raw.dat"));
    ASSERT_EQ(stored.size(), (qsizetype)data.size());
    std::vector<unsigned char> back(data.size(), 0);
    runOne(
        eLoadRawBuffer,
        [&](CAlignmentThread& j) {
            j.m_pScratch = back.data();
            j.m_iWidth = w;
            j.m_iHeight = h;
            j.m_iBytesPerPixel = bpp;
            j.m_sPath = path("raw.dat");
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 0); });
    EXPECT_EQ(back, data);
}

INSTANTIATE_TEST_SUITE_P(Compression, RawBufferJob, ::testing::Values(0, 1));

// Sizes whose byte count does not fit the data-file length, and missing
// buffers, end the job with -1 and write nothing.
TEST_F(JobTest, RawBufferJobsRefuseImpossibleSizes)
{
    // A single byte gives a valid pointer without the memory the sizes promise, so the jobs have
    // to refuse before they touch the buffer.
    unsigned char byte = 0;
    struct Size {
        int w, h, bpp;
        bool buffer;
    };
    // 70000 x 70000 x 4 is 19.6 billion bytes, far beyond a 32-bit length. The others are a
    // negative width, zero bytes per pixel and a missing buffer.
    for (const Size& s : {Size{70000, 70000, 4, true}, Size{-3, 5, 1, true}, Size{4, 4, 0, true}, Size{4, 4, 1, false}})
        for (EAlignmentType t : {eSaveRawBuffer, eLoadRawBuffer})
            runOne(
                t,
                [&](CAlignmentThread& j) {
                    j.m_pScratch = s.buffer ? &byte : nullptr;
                    j.m_iWidth = s.w;
                    j.m_iHeight = s.h;
                    j.m_iBytesPerPixel = s.bpp;
                    j.m_sPath = path("never.dat");
                },
                [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, -1); });
    EXPECT_FALSE(QFile::exists(path("never.dat")));
}

TEST_F(JobTest, UnwritableRawBufferSetsTheResult)
{
    unsigned char data[4] = {1, 2, 3, 4};
    runOne(
        eSaveRawBuffer,
        [&](CAlignmentThread& j) {
            j.m_pScratch = data;
            j.m_iWidth = 2;
            j.m_iHeight = 2;
            j.m_iBytesPerPixel = 1;
            // A file that cannot be opened gives 1, which keeps it apart from the -1 for
            // impossible sizes.
            j.m_sPath = path("no/such/folder.dat");
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 1); });
}

// ---- image files ---------------------------------------------------------------------------------------

TEST_F(JobTest, LoadsAnImageFileWithTheDefaultDecoder)
{
    FIBITMAP* b = imagefiles::makeRGB16(24, 16, 3);
    ASSERT_TRUE(imagefiles::save(b, FIF_TIFF, path("bild.tif")));
    FreeImage_Unload(b);
    FIBITMAP* bitmap = nullptr;
    float luminance = 0.0f;
    runOne(
        eLoadImageFile, [&](CAlignmentThread& j) { j.m_sPath = path("bild.tif"); },
        [&](CAlignmentThread& j) {
            // The bitmap is taken out of the job here and outlives it, so the receiver has to
            // unload it.
            bitmap = j.m_pBitmap;
            luminance = j.m_fLuminance;
        });
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(bitmap), 24u);
    EXPECT_EQ(FreeImage_GetHeight(bitmap), 16u);
    EXPECT_EQ(FreeImage_GetImageType(bitmap), FIT_RGB16);
    // The default decoder reports -1 as luminance, the same value makeExposure passes to Prepare.
    EXPECT_EQ(luminance, -1.0f);
    FreeImage_Unload(bitmap);

    runOne(
        eLoadImageFile, [&](CAlignmentThread& j) { j.m_sPath = path("fehlt.tif"); },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_pBitmap, nullptr); });
}

TEST_F(JobTest, SavesAJpegOfTheHighBytes)
{
    const int w = 32, h = 24;
    // The low bytes are chosen to be non-zero in two channels, so the picture shows what becomes
    // of them: 0x80FF has to arrive as 0x80 and 0xC0AA as 0xC0.
    const Image rgb = fixtures::uniformRGB(w, h, 0x80FF, 0x4000, 0xC0AA);
    runOne(
        eSaveJpeg,
        [&](CAlignmentThread& j) {
            j.m_sFile = path("bild.jpg");
            j.m_pSource = const_cast<uint16_t*>(rgb.data());
            j.m_iWidth = w;
            j.m_iHeight = h;
        },
        [](CAlignmentThread& j) { EXPECT_EQ(j.m_iResult, 0); });
    FIBITMAP* b = FreeImage_Load(FIF_JPEG, QFile::encodeName(path("bild.jpg")).constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), (unsigned)w);
    RGBQUAD c;
    ASSERT_TRUE(FreeImage_GetPixelColor(b, 5, 5, &c));
    // JPEG is lossy, so a difference of 2 is allowed even on a uniform picture.
    EXPECT_NEAR(c.rgbRed, 0x80, 2);
    EXPECT_NEAR(c.rgbGreen, 0x40, 2);
    EXPECT_NEAR(c.rgbBlue, 0xC0, 2);
    FreeImage_Unload(b);

    // Only ".jpg" paths are written.
    runOne(
        eSaveJpeg,
        [&](CAlignmentThread& j) {
            j.m_sFile = path("bild.png");
            j.m_pSource = const_cast<uint16_t*>(rgb.data());
            j.m_iWidth = w;
            j.m_iHeight = h;
        },
        [](CAlignmentThread& j) { EXPECT_NE(j.m_iResult, 0); });
    EXPECT_FALSE(QFile::exists(path("bild.png")));
}

TEST_F(JobTest, InstalledJpegWriterGetsTheJob)
{
    QString seen;
    int quality = 0;
    // Takes the place of the file output and only notes its arguments. It runs within the job and
    // writes the two locals by reference, which are read after the job has finished.
    CAlignmentThread::SetJpegWriter([&](const QString& p, const unsigned short*, int q, int, int) {
        seen = p;
        quality = q;
        return 0;
    });
    Image rgb = fixtures::uniformRGB(2, 2, 1, 2, 3);
    runOne(
        eSaveJpeg,
        [&](CAlignmentThread& j) {
            j.m_sFile = "x.jpg";
            j.m_pSource = rgb.data();
            j.m_iWidth = j.m_iHeight = 2;
        },
        [](CAlignmentThread&) {});
    EXPECT_EQ(seen, "x.jpg");
    // The test sets no quality, so the 90 comes from the job itself.
    EXPECT_EQ(quality, 90);
}

}  // namespace
