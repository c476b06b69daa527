/*
 * Checks saving and loading of raw buffer files, first one file at a time and then in batches. The
 * single-file test writes hand-made contents, loads them under both compression modes and compares
 * either the data or the untouched buffer. The batch test saves 16-bit pictures, reads them back
 * through the same path and size arrays, and then provokes failures. The compression mode is
 * shared engine state, which the first test changes and leaves at 1.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "core/MP_settings.h"
#include "databufferio.h"

namespace {

// One kind of file content: content builds the bytes on disk from the plain data, and loads says
// whether the loader must accept them.
struct DataFileCase {
    const char* name;
    std::function<QByteArray(const QByteArray& plain)> content;
    bool loads;
};

// A side file is read by what it holds: a stream declaring the right
// length, or a raw block of exactly that length; anything else is refused
// and leaves the buffer alone.
TEST(DataBufferIO, DataFilesAreReadByWhatTheyHold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray plain(96, '\0');
    // The step of 7 gives 96 different byte values, so shifted or repeated data cannot compare
    // equal.
    for (int i = 0; i < plain.size(); ++i) plain[i] = char(i * 7 + 1);
    // qCompress puts the uncompressed length into the first four bytes. The doubled stream
    // therefore declares 192 instead of 96, while the truncated and the garbage case keep a
    // correct length of 96 and can only be refused once unpacking fails.
    const DataFileCase cases[] = {
        {"raw", [](const QByteArray& p) { return p; }, true},
        {"stream", [](const QByteArray& p) { return qCompress(p); }, true},
        {"stream at level 0", [](const QByteArray& p) { return qCompress(p, 0); }, true},
        {"raw one byte short", [](const QByteArray& p) { return p.left(p.size() - 1); }, false},
        {"raw one byte long", [](const QByteArray& p) { return p + 'x'; }, false},
        {"stream of twice the data", [](const QByteArray& p) { return qCompress(p + p); }, false},
        {"truncated stream", [](const QByteArray& p) { return qCompress(p).left(10); }, false},
        {"garbage after the length", [](const QByteArray& p) { return qCompress(p).left(4) + QByteArray(30, 'z'); }, false},
        {"empty", [](const QByteArray&) { return QByteArray(); }, false},
    };
    for (int mode : {0, 1}) {
        // The mode must make no difference to reading: the expected result depends on the case
        // alone.
        MP_UI_SetBufferCompressionMode(mode);
        for (const DataFileCase& c : cases) {
            const QString path = dir.filePath(QStringLiteral("f.dat"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content(plain));
            f.close();
            // The buffer starts as 0xEE throughout, so after a refused load all 96 bytes must
            // still be 0xEE; a partial write would lower the count.
            std::vector<unsigned char> buffer(plain.size(), 0xEE);
            EXPECT_EQ(HDRQ_LoadDataFile(buffer.data(), unsigned(plain.size()), path), c.loads) << c.name;
            if (c.loads)
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), plain.size()), plain) << c.name;
            else
                EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xEE), plain.size()) << c.name;
        }
    }
    MP_UI_SetBufferCompressionMode(1);
    unsigned char b = 0;
    EXPECT_FALSE(HDRQ_LoadDataFile(&b, 1, dir.filePath(QStringLiteral("missing.dat"))));
    // A directory is refused like a missing file.
    EXPECT_FALSE(HDRQ_LoadDataFile(&b, 1, dir.path()));
    EXPECT_FALSE(HDRQ_LoadDataFile(nullptr, 1, dir.filePath(QStringLiteral("f.dat"))));
}

TEST(DataBufferIO, BatchesRunOneJobPerBufferAndReportFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 12 x 5 pixels: a has one 16-bit value per pixel (2 bytes, 120 in all), b has three (6 bytes,
    // 360 in all).
    std::vector<unsigned short> a(12 * 5, 0), b(12 * 5 * 3, 0);
    for (size_t i = 0; i < a.size(); ++i) a[i] = (unsigned short)(i * 977);
    for (size_t i = 0; i < b.size(); ++i) b[i] = (unsigned short)(i * 31);
    QString paths[3] = {dir.filePath("a.dat"), dir.filePath("skipped.dat"), dir.filePath("b.dat")};
    unsigned char* buffers[3] = {reinterpret_cast<unsigned char*>(a.data()), nullptr,
                                 reinterpret_cast<unsigned char*>(b.data())};
    int w[3] = {12, 12, 12}, h[3] = {5, 5, 5}, bpp[3] = {2, 2, 6};
    EXPECT_EQ(HDRQ_MT_SaveDataBuffer(3, paths, buffers, w, h, bpp), 0);
    // The null buffer's job is skipped without an error and without leaving an empty file.
    EXPECT_FALSE(QFile::exists(paths[1]));
    std::vector<unsigned short> a2(a.size()), b2(b.size());
    unsigned char* back[3] = {reinterpret_cast<unsigned char*>(a2.data()), nullptr,
                              reinterpret_cast<unsigned char*>(b2.data())};
    EXPECT_EQ(HDRQ_MT_LoadDataBuffer(3, paths, back, w, h, bpp), 0);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    // A file of the wrong size fails the load.
    int wrong[3] = {12, 12, 13};
    // With width 13 the third job expects 13 * 5 * 6 = 390 bytes, but its file holds 360. The
    // buffer has room for 360 only, so the mismatch has to be noticed before anything is copied.
    EXPECT_NE(HDRQ_MT_LoadDataBuffer(3, paths, back, wrong, h, bpp), 0);
    // Unwritable path.
    QString bad[1] = {dir.filePath("no/such/dir/x.dat")};
    EXPECT_NE(HDRQ_MT_SaveDataBuffer(1, bad, buffers, w, h, bpp), 0);
    EXPECT_EQ(HDRQ_MT_SaveDataBuffer(1, nullptr, buffers, w, h, bpp), -2);
    EXPECT_EQ(HDRQ_MT_LoadDataBuffer(1, paths, buffers, w, nullptr, bpp), -2);
}

}  // namespace
