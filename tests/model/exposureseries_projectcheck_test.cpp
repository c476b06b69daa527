// Projects refused before anything is allocated: keys asking for gigabytes,
// side files missing, of the wrong length or declaring another length, and
// a sum of blocks beyond the allocation limit. The series stays empty, the
// refusal costs neither time nor memory.
#include "ExposureTestUtil.h"

#include "exposureseries.h"

#include "core/MP_calc.h"
#include "core/MP_settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Resident memory of this process in kB (VmRSS).
long residentKb()
{
    long kb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

QByteArray keys(unsigned size, unsigned w, unsigned h, unsigned wp, unsigned hp, bool synthetic = false)
{
    QByteArray text = QByteArray("[ExposureSeries]\nSize=") + QByteArray::number(size) + "\nWidth=" +
                      QByteArray::number(w) + "\nHeight=" + QByteArray::number(h) + "\nWidthPrev=" +
                      QByteArray::number(wp) + "\nHeightPrev=" + QByteArray::number(hp) + "\n";
    for (unsigned i = 0; i < size; ++i)
        text += QByteArray("[Exposure") + QString::asprintf("%04u", i).toLatin1() + "]\nFileName=a.tif\nMaster=" +
                (i == 0 ? "true" : "false") + "\nSynthetic=" + (synthetic ? "true" : "false") + "\n";
    return text;
}

// A deflated side file that declares `length` bytes (its stream is a stub).
QByteArray declaring(uint64_t length)
{
    QByteArray b(8, '\0');
    b[0] = char((length >> 24) & 0xff);
    b[1] = char((length >> 16) & 0xff);
    b[2] = char((length >> 8) & 0xff);
    b[3] = char(length & 0xff);
    return b;
}

struct RefusedCase {
    const char* name;
    int compression;
    QByteArray keys;
    // Writes the side files into the data folder.
    std::function<void(const QString& data)> files;
    uint64_t allocationLimit;  // 0: the engine's default
};

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString sideFile(const QString& data, const char* pattern, int i)
{
    return data + "/" + QString::asprintf(pattern, i);
}

// Side files of a consistent 40 x 24 project without compression, one of
// them changed by `change`.
std::function<void(const QString&)> rawFiles(int count, std::function<void(const QString&)> change = nullptr)
{
    return [count, change](const QString& data) {
        for (int i = 0; i < count; ++i) {
            write(sideFile(data, "CMap%04i.dat", i), QByteArray(40 * 24 * 6, 'c'));
            write(sideFile(data, "MWMap%04i.dat", i), QByteArray(40 * 24 * 2, 'm'));
        }
        if (change)
            change(data);
    };
}

std::vector<RefusedCase> refusedCases()
{
    return {
        {"GigabytesNoSideFiles", 0, keys(33, 40000, 40000, 40000, 40000), [](const QString&) {}, 0},
        {"GigabytesSmallPreviewNoSideFiles", 1, keys(33, 40000, 40000, 400, 400), [](const QString&) {}, 0},
        // Every side file present and declaring its length, but all blocks
        // together far beyond the allocation limit and the machine.
        {"SumBeyondLimit", 1, keys(33, 23000, 23000, 2300, 2300),
         [](const QString& data) {
             for (int i = 0; i < 33; ++i) {
                 write(sideFile(data, "CMap%04i.dat", i), declaring(23000ull * 23000 * 6));
                 write(sideFile(data, "MWMap%04i.dat", i), declaring(23000ull * 23000 * 2));
             }
         },
         0},
        {"SumBeyondLoweredLimit", 0, keys(3, 40, 24, 20, 12), rawFiles(3), 40 * 24 * 30},
        {"LastSideFileMissing", 0, keys(33, 40, 24, 20, 12),
         rawFiles(33, [](const QString& d) { QFile::remove(sideFile(d, "MWMap%04i.dat", 32)); }), 0},
        {"ColourFileTooShort", 0, keys(3, 40, 24, 20, 12),
         rawFiles(3, [](const QString& d) { write(sideFile(d, "CMap%04i.dat", 1), QByteArray(100, 'c')); }), 0},
        {"WeightFileTooLong", 0, keys(3, 40, 24, 20, 12),
         rawFiles(3, [](const QString& d) { write(sideFile(d, "MWMap%04i.dat", 2), QByteArray(40 * 24 * 2 + 1, 'm')); }),
         0},
        {"DeclaresAnotherLength", 1, keys(2, 40, 24, 20, 12),
         [](const QString& d) {
             for (int i = 0; i < 2; ++i) {
                 write(sideFile(d, "CMap%04i.dat", i), declaring(i == 1 ? 40 * 24 * 6 + 6 : 40 * 24 * 6));
                 write(sideFile(d, "MWMap%04i.dat", i), declaring(40 * 24 * 2));
             }
         },
         0},
        {"DeflatedFileLongerThanAnyStream", 1, keys(1, 40, 24, 20, 12),
         [](const QString& d) {
             write(sideFile(d, "CMap%04i.dat", 0), declaring(40 * 24 * 6) + QByteArray(40 * 24 * 7, 'x'));
             write(sideFile(d, "MWMap%04i.dat", 0), declaring(40 * 24 * 2));
         },
         0},
        {"SyntheticStillNeedsItsWeightFile", 0, keys(2, 40, 24, 20, 12, true), [](const QString&) {}, 0},
        {"PreviewLargerThanPicture", 0, keys(1, 40, 24, 41, 12), rawFiles(1), 0},
    };
}

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ProjectFiles : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        limit = MP_GetAllocationLimit();
        data = dir.filePath("data");
        QDir().mkpath(data);
    }
    void TearDown() override
    {
        MP_SetAllocationLimit(limit);
        MP_UI_SetBufferCompressionMode(0);
        ExposureTest::TearDown();
    }
    uint64_t limit = 0;
    QString data;
};

class ProjectCheck : public ProjectFiles, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ProjectCheck, IsRefusedBeforeAnythingIsAllocated)
{
    const RefusedCase& c = GetParam();
    MP_UI_SetBufferCompressionMode(c.compression);
    if (c.allocationLimit)
        MP_SetAllocationLimit(c.allocationLimit);
    write(dir.filePath("project.ini"), c.keys);
    c.files(data);

    QSettings settings(dir.filePath("project.ini"), QSettings::IniFormat);
    QString why;
    EXPECT_FALSE(CExposureSeries::CheckProjectFiles(settings, data, &why));
    EXPECT_FALSE(why.isEmpty());

    MessageRecorder rec;
    CExposureSeries series;
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    series.LoadProject(settings, data);
    // A refusal reads a few bytes per side file: far below a second, and
    // nothing of the gigabytes the keys ask for is taken.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_LT(residentKb() - before, 16 * 1024);
    EXPECT_TRUE(series.m_vExposures.isEmpty());
    EXPECT_EQ(series.m_pMaster, nullptr);
    EXPECT_TRUE(rec.contains("Projekt could not be loaded", 2));
    EXPECT_FALSE(rec.contains("Projekt geladen", 0));
}

INSTANTIATE_TEST_SUITE_P(Projects, ProjectCheck, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A consistent project passes the check and loads; so does an empty one.
TEST_F(ProjectFiles, ConsistentProjectPassesAndLoads)
{
    write(dir.filePath("project.ini"), keys(3, 40, 24, 20, 12));
    rawFiles(3)(data);
    QSettings settings(dir.filePath("project.ini"), QSettings::IniFormat);
    QString why;
    EXPECT_TRUE(CExposureSeries::CheckProjectFiles(settings, data, &why)) << why.toStdString();
    MessageRecorder rec;
    CExposureSeries series;
    series.LoadProject(settings, data);
    EXPECT_EQ(series.m_vExposures.size(), 3);
    EXPECT_TRUE(rec.contains("Projekt geladen", 0));

    write(dir.filePath("empty.ini"), keys(0, 0, 0, 0, 0));
    QSettings empty(dir.filePath("empty.ini"), QSettings::IniFormat);
    EXPECT_TRUE(CExposureSeries::CheckProjectFiles(empty, data, &why));
}

}  // namespace
