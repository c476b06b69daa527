// The re-sort run's move of one file: copy, then remove the source; a
// finished identical copy left by a stopped run completes the move.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "resortmove.h"

namespace {

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ResortMove, InterruptedMoveCompletesOnRerunWithOneCopy)
{
    // Larger than one compared chunk, differing only near the end.
    QByteArray image(3 * 1024 * 1024 + 17, 'a');
    image[image.size() - 5] = 'z';
    QByteArray sameSize = image;
    sameSize[image.size() - 5] = 'y';
    using ResortMove::EResult;
    const struct {
        const char* what;
        std::function<bool(const QString& destination)> before;  // what the stopped run left
        EResult result;
        bool sourceKept;
        QByteArray destination;  // the content found there afterwards
    } cases[] = {
        {"nothing there yet", [](const QString&) { return true; }, EResult::Moved, false, image},
        {"finished identical copy", [&](const QString& d) { return Write(d, image); }, EResult::Completed, false, image},
        {"same size, other content", [&](const QString& d) { return Write(d, sameSize); }, EResult::Kept, true, sameSize},
        {"shorter file", [&](const QString& d) { return Write(d, image.left(100)); }, EResult::Kept, true, image.left(100)},
        {"a folder of that name", [](const QString& d) { return QDir().mkdir(d); }, EResult::Kept, true, QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString source = dir.filePath("IMG_1.tif");
        ASSERT_TRUE(QDir(dir.path()).mkdir("Series 1"));
        const QString destination = dir.filePath("Series 1/IMG_1.tif");
        ASSERT_TRUE(Write(source, image));
        ASSERT_TRUE(c.before(destination));
        EXPECT_EQ(ResortMove::MoveFile(source, destination), c.result);
        EXPECT_EQ(QFile::exists(source), c.sourceKept);
        if (c.sourceKept) {
            EXPECT_EQ(Read(source), image);
        }
        EXPECT_EQ(Read(destination), c.destination);
        // A second rerun changes nothing more.
        const EResult again = ResortMove::MoveFile(source, destination);
        EXPECT_EQ(again, EResult::Kept);
        EXPECT_EQ(Read(destination), c.destination);
    }
}

TEST(ResortMove, LinksAndTheFileItselfAreNeverTakenForACopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("IMG_1.tif");
    ASSERT_TRUE(Write(source, "pixels"));
    // A link to the source where the copy would go: the source stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Series 1"));
    ASSERT_TRUE(QFile::link(source, dir.filePath("Series 1/IMG_1.tif")));
    EXPECT_EQ(ResortMove::MoveFile(source, dir.filePath("Series 1/IMG_1.tif")), ResortMove::EResult::Kept);
    EXPECT_EQ(Read(source), "pixels");
    // A file already in its folder is not its own copy.
    EXPECT_EQ(ResortMove::MoveFile(source, source), ResortMove::EResult::Kept);
    EXPECT_EQ(Read(source), "pixels");
    EXPECT_FALSE(ResortMove::SameContent(source, source));
}
