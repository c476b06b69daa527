// The save dialog's endings: the type the user chose decides where the typed
// ending stands for another entry of the list.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include "AddonFixture.h"
#include "savedialog.h"

namespace {

constexpr const char* kTif8 = "TIF 8-Bit (*.tif)";
constexpr const char* kJpeg = "Jpeg 8-Bit (*.jpg)";
constexpr const char* kTiff16 = "TIFF 16-Bit (*.tiff)";
constexpr const char* kTif32 = "TIFF 32-Bit (*.tif32 *.tif)";
constexpr const char* kExr = "Open EXR (*.exr)";

TEST(SaveDialogEnding, ChosenTypeWinsOverAnotherEntrysEnding)
{
    struct {
        const char* typed;
        const char* selected;
        const char* preselected;
        const char* expected;
    } const cases[] = {
        // The user switched to the type: its ending replaces another entry's.
        {"/a/x.tif", kTif32, kJpeg, "/a/x.tif32"},
        {"/a/x.tif", kTiff16, kJpeg, "/a/x.tiff"},
        {"/a/x.tiff", kTif8, kJpeg, "/a/x.tif"},
        {"/a/x.tif32", kTiff16, kTif32, "/a/x.tiff"},
        {"/a/x.jpg", kExr, kJpeg, "/a/x.exr"},
        {"/a/x.png", "Portable Floatmap 32-Bit (*.pfm)", kJpeg, "/a/x.pfm"},
        {"/a.tif/x.jpg", kTif8, kExr, "/a.tif/x.tif"},
        // "TIFF 32-Bit" left preselected still claims the ".tif" it lists.
        {"/a/x.tif", kTif32, kTif32, "/a/x.tif32"},
        // A preselected type that does not list the typed ending: the ending decides.
        {"/a/x.tiff", kJpeg, kJpeg, "/a/x.tiff"},
        {"/a/x.exr", kTif8, kTif8, "/a/x.exr"},
        // Endings of the chosen type stay.
        {"/a/x.tif", kTif8, kJpeg, "/a/x.tif"},
        {"/a/x.tif32", kTif32, kJpeg, "/a/x.tif32"},
        // No ending: the chosen type's is appended.
        {"/a/x", "Radiance RGBE (*.hdr)", kJpeg, "/a/x.hdr"},
        {"/a/x", kJpeg, kJpeg, "/a/x.jpg"},
        // Unknown or upper-case endings are kept (and refused by the writer).
        {"/a/x.bmp", kExr, kJpeg, "/a/x.bmp"},
        {"/a/x.TIF", kTif32, kJpeg, "/a/x.TIF"},
        // No known filter: nothing to apply.
        {"/a/x.tif", "", kJpeg, "/a/x.tif"},
        {"", kExr, kJpeg, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveDialog::WithFilterEnding(c.typed, c.selected, c.preselected), QString(c.expected))
            << c.typed << " under " << c.selected << " (preselected " << c.preselected << ")";
}

TEST(SaveDialogEnding, EveryFilterKeepsItsOwnEnding)
{
    for (const QString& filter : SaveDialog::Filters()) {
        const QString withEnding = SaveDialog::WithFilterEnding("/a/x", filter, kJpeg);
        EXPECT_EQ(SaveDialog::WithFilterEnding(withEnding, filter, kJpeg), withEnding) << filter.toStdString();
        EXPECT_GE(SaveDialog::LastSavedFormatOfPath(withEnding), 0) << filter.toStdString();
    }
}

TEST(SaveDialogStartFolder, ConfiguredThenRememberedThenPicturesThenHomeNeverTheRoot)
{
    AddonFixture::HomeScope home;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_FALSE(pictures.isEmpty());
    ASSERT_TRUE(pictures.startsWith(home.Home() + "/")) << "the case table removes this folder";
    struct {
        const char* remembered;
        const char* configured;
        bool picturesExist;
        QString expected;
    } const cases[] = {
        {"/remembered", "/configured", false, "/configured"},
        {"/remembered", "", false, "/remembered"},
        {"", "/configured", true, "/configured"},
        {"", "", false, home.Home()},  // a fresh home without a pictures folder
        {"", "", true, pictures},
    };
    for (const auto& c : cases) {
        if (c.picturesExist)
            ASSERT_TRUE(QDir().mkpath(pictures));
        else
            QDir(pictures).removeRecursively();
        const QString start = SaveDialog::StartFolder(c.remembered, c.configured);
        EXPECT_EQ(start, c.expected) << c.remembered << " | " << c.configured;
        EXPECT_FALSE(start.isEmpty());
        EXPECT_NE(start, QString("/"));
    }
}

}  // namespace
