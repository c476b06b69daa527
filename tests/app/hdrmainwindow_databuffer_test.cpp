// The main window's parallel buffer save and load, reached as the shared
// widgets reach it: through the registered frame and an IO batch.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

#include "MainWindowTestUtil.h"
#include "hdrframe.h"

namespace {

class MainWindowDataBuffer : public MainWindowFixture {};

TEST_F(MainWindowDataBuffer, BatchesAreWrittenAndReadThroughTheWindow)
{
    auto w = MakeWindow();
    ASSERT_EQ(IMainWindowFrame::Instance(), w.get());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<unsigned short> mask(9 * 4);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<unsigned short>(i * 1800);
    Helper::CImageBufferIOBase batch;
    batch.AddIOBuffer(dir.filePath("m.dat"), reinterpret_cast<unsigned char*>(mask.data()), 9, 4, 2);
    EXPECT_NO_THROW(batch.tSaveIOBuffer());
    std::vector<unsigned short> back(mask.size(), 1);
    Helper::CImageBufferIOBase read;
    read.AddIOBuffer(dir.filePath("m.dat"), reinterpret_cast<unsigned char*>(back.data()), 9, 4, 2);
    EXPECT_NO_THROW(read.tLoadIOBuffer());
    EXPECT_EQ(back, mask);
    // A file that does not hold the buffer fails the batch.
    Helper::CImageBufferIOBase wrong;
    wrong.AddIOBuffer(dir.filePath("m.dat"), reinterpret_cast<unsigned char*>(back.data()), 3, 4, 2);
    EXPECT_THROW(wrong.tLoadIOBuffer(), Helper::CExceptionIOFailure);
    Helper::CImageBufferIOBase unwritable;
    unwritable.AddIOBuffer(dir.filePath("no/such/m.dat"), reinterpret_cast<unsigned char*>(mask.data()), 9, 4, 2);
    EXPECT_THROW(unwritable.tSaveIOBuffer(), Helper::CExceptionIOFailure);
}

}  // namespace
