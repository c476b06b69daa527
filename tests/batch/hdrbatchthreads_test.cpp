// The batch scan's load thread decodes each file of a folder as a load of the
// main window does: a file whose header would keep the decoder busy for ever
// or make it write outside its bitmap never reaches it unchecked, a picture
// cut short is refused, and a picture whose data window lies left of and
// above its display window loads whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <FreeImage.h>

#include "BracketFiles.h"
#include "BrokenInputs.h"
#include "ExrFiles.h"
#include "hdrbatchthreads.h"

namespace {

struct SLoadCase {
    const char* name;
    const char* file;
    // Writes the file into dir; false when the fixture could not be made.
    bool (*write)(const QDir& dir, const QString& path);
    int width, height;  // of the bitmap; 0: refused
};

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

exrfiles::Picture Overscan()
{
    exrfiles::Picture p;
    p.minX = -1;
    p.minY = -1;
    p.width = 40;
    p.height = 37;
    p.compression = exrfiles::kZip;
    p.displayWidth = 38;
    p.displayHeight = 35;
    return p;
}

const SLoadCase kCases[] = {
    {"EndlessMultiPartHead", "endless.exr",
     [](const QDir&, const QString& path) { return WriteBytes(path, exrfiles::endlessMultiPartHead()); }, 0, 0},
    {"DataWindowLeftOfAndAboveTheDisplayWindow", "overscan.exr",
     [](const QDir&, const QString& path) { return WriteBytes(path, exrfiles::write(Overscan())); }, 40, 37},
    {"ExrCutShort", "cut.exr", [](const QDir&, const QString& path) { return brokeninputs::writeCutExr(path, 64, 48); },
     0, 0},
    {"TiffCutInItsStrips", "cut.tif",
     [](const QDir& dir, const QString& path) {
         QDir(dir).mkpath("whole");
         const QStringList whole = fixtures::writeBracketFiles(dir.filePath("whole"), 64, 48);
         return !whole.isEmpty() && brokeninputs::writeTiffCutInItsStrips(whole[0], path, 0.6);
     },
     0, 0},
};

class BatchLoadThreadTest : public ::testing::TestWithParam<SLoadCase> {};

TEST_P(BatchLoadThreadTest, DecodesAsTheMainWindowsLoadDoes)
{
    const SLoadCase& c = GetParam();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    const QString path = dir.filePath(c.file);
    ASSERT_TRUE(c.write(dir, path));

    HDRBatchLoadThread thread;
    thread.m_strFilePath = path;
    thread.start();
    // A decoder caught in an endless header would never end: the check must
    // have refused the file long before this.
    ASSERT_TRUE(thread.wait(60000)) << "the load thread did not end";
    if (c.width == 0) {
        EXPECT_EQ(thread.m_pBitmap, nullptr);
    } else {
        ASSERT_NE(thread.m_pBitmap, nullptr);
        EXPECT_EQ(int(FreeImage_GetWidth(thread.m_pBitmap)), c.width);
        EXPECT_EQ(int(FreeImage_GetHeight(thread.m_pBitmap)), c.height);
    }
    if (thread.m_pBitmap) FreeImage_Unload(thread.m_pBitmap);
}

INSTANTIATE_TEST_SUITE_P(Files, BatchLoadThreadTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SLoadCase>& info) { return std::string(info.param.name); });

}  // namespace
