// The parallel batch of raw buffer files.
#include "ExposureTestUtil.h"

#include "databufferio.h"

#include "core/MP_settings.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace {

// The parameter is the buffer compression mode, so each test below runs once with mode 0 and once
// with mode 1 and has to hold for both.
class BufferFilesTest : public ExposureTest, public ::testing::WithParamInterface<int> {
protected:
    // The mode is set after the base set-up, so nothing done there can replace it.
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_UI_SetBufferCompressionMode(GetParam());
    }
    void TearDown() override
    {
        // The mode lives in the engine and not in the fixture, so it is put back to 0 here;
        // otherwise the next test in the process would start with the last parameter.
        MP_UI_SetBufferCompressionMode(0);
        ExposureTest::TearDown();
    }
};

TEST_P(BufferFilesTest, NothingToDoAndNullArrays)
{
    QString file = path("a.dat");
    // 2 x 2 pixels of 3 bytes need exactly these 12 bytes.
    std::vector<unsigned char> buffer(12, 7);
    unsigned char* buffers[] = {buffer.data()};
    int w = 2, h = 2, b = 3;
    // A count of 0 succeeds with 0 and must not create the file, although the arrays passed are
    // valid. The calls after it each leave out one array and expect -2.
    EXPECT_EQ(HDRQ_MT_SaveDataBuffer(0, &file, buffers, &w, &h, &b), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(HDRQ_MT_SaveDataBuffer(1, nullptr, buffers, &w, &h, &b), -2);
    EXPECT_EQ(HDRQ_MT_SaveDataBuffer(1, &file, nullptr, &w, &h, &b), -2);
    EXPECT_EQ(HDRQ_MT_LoadDataBuffer(1, &file, buffers, nullptr, &h, &b), -2);
    EXPECT_EQ(HDRQ_MT_SaveDataBuffer(1, &file, buffers, &w, nullptr, &b), -2);
    EXPECT_EQ(HDRQ_MT_SaveDataBuffer(1, &file, buffers, &w, &h, nullptr), -2);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_P(BufferFilesTest, RoundTripSkipsNullEntriesAndReportsAnUnwritableFile)
{
    // The last factor is bytes per pixel: 16 * 4 * 2 = 128, 8 * 3 * 6 = 144 and 5 * 7 * 6 = 210
    // bytes. The sizes differ and the fill is shifted by 71 per buffer, so a job that took another
    // job's entry would show.
    const int w[] = {16, 8, 5}, h[] = {4, 3, 7}, b[] = {2, 6, 6};
    std::vector<std::vector<unsigned char>> data(3);
    for (int i = 0; i < 3; ++i) {
        data[size_t(i)].resize(size_t(w[i] * h[i] * b[i]));
        for (size_t k = 0; k < data[size_t(i)].size(); ++k)
            data[size_t(i)][k] = (unsigned char)(k * 13 + size_t(i) * 71);
    }
    QString paths[] = {path("none/a.dat"), path("b.dat"), path("c.dat")};
    unsigned char* buffers[] = {data[0].data(), data[1].data(), data[2].data()};
    // The first file's folder does not exist: that job fails, the others write.
    EXPECT_NE(HDRQ_MT_SaveDataBuffer(3, paths, buffers, const_cast<int*>(w), const_cast<int*>(h),
                               const_cast<int*>(b)),
              0);
    EXPECT_TRUE(QFileInfo(paths[1]).isFile());
    EXPECT_TRUE(QFileInfo(paths[2]).isFile());
    // Read back into fresh buffers; entry 0 skipped by a null pointer.
    std::vector<unsigned char> r1(data[1].size(), 0), r2(data[2].size(), 0);
    unsigned char* readers[] = {nullptr, r1.data(), r2.data()};
    // paths[0] was never written, so a result of 0 proves that the null buffer makes the job skip
    // its file instead of failing on it.
    EXPECT_EQ(HDRQ_MT_LoadDataBuffer(3, paths, readers, const_cast<int*>(w), const_cast<int*>(h),
                               const_cast<int*>(b)),
              0);
    EXPECT_EQ(r1, data[1]);
    EXPECT_EQ(r2, data[2]);
}

TEST_P(BufferFilesTest, MissingOrShortFilesAreReportedAndNeverReadPastTheBuffer)
{
    QString paths[] = {path("missing.dat"), path("short.dat")};
    QFile shortFile(paths[1]);
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(10, 'x'));
    shortFile.close();
    // 2 * 2 * 6 = 24 bytes belong to the picture and 8 more are guard bytes. The short file holds
    // only 10 of the 24.
    std::vector<unsigned char> a(24 + 8, 0xAB), c(24 + 8, 0xCD);
    unsigned char* buffers[] = {a.data(), c.data()};
    int w[] = {2, 2}, h[] = {2, 2}, b[] = {6, 6};
    EXPECT_NE(HDRQ_MT_LoadDataBuffer(2, paths, buffers, w, h, b), 0);
    // The guard bytes after each 24-byte buffer stay as they were.
    for (size_t k = 24; k < a.size(); ++k) {
        EXPECT_EQ(a[k], 0xAB);
        EXPECT_EQ(c[k], 0xCD);
    }
}

INSTANTIATE_TEST_SUITE_P(Compression, BufferFilesTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("On") : std::string("Off"); });

} // namespace
