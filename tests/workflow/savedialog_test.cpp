// The save dialog's endings: a typed ending chooses its format, except where
// the chosen filter lists it.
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

TEST(SaveDialogEnding, ATypedEndingChoosesItsFormatUnlessTheFilterListsIt)
{
    struct {
        const char* typed;
        const char* selected;
        const char* expected;
    } const cases[] = {
        // The ending of another format the program writes chooses that format.
        {"/a/x.exr", kTif32, "/a/x.exr"},
        {"/a/x.tiff", kJpeg, "/a/x.tiff"},
        {"/a/x.exr", kTif8, "/a/x.exr"},
        {"/a/x.tif", kTiff16, "/a/x.tif"},
        {"/a/x.tif32", kTiff16, "/a/x.tif32"},
        {"/a/x.jpg", kExr, "/a/x.jpg"},
        {"/a/x.png", "Portable Floatmap 32-Bit (*.pfm)", "/a/x.png"},
        {"/a.tif/x.jpg", kTif8, "/a.tif/x.jpg"},
        // An ending the chosen filter lists keeps the filter's format.
        {"/a/x.tif", kTif32, "/a/x.tif32"},
        {"/a/x.tif32", kTif32, "/a/x.tif32"},
        {"/a/x.tif", kTif8, "/a/x.tif"},
        // Endings are recognised without regard to case and written as listed.
        {"/a/x.TIF", kTif32, "/a/x.tif32"},
        {"/a/x.EXR", kJpeg, "/a/x.exr"},
        {"/a/x.Tiff", kTif8, "/a/x.tiff"},
        // No ending: the chosen filter's is appended.
        {"/a/x", "Radiance RGBE (*.hdr)", "/a/x.hdr"},
        {"/a/x", kJpeg, "/a/x.jpg"},
        {"/a.b/x", kJpeg, "/a.b/x.jpg"},
        // A dot inside the name is no ending: nothing of the name is lost.
        {"/a/sl_00_ev-06.0", kTif8, "/a/sl_00_ev-06.0.tif"},
        {"/a/Paris.2024", kTif32, "/a/Paris.2024.tif32"},
        {"/a/sl_00_ev-06.0.tif", kTif8, "/a/sl_00_ev-06.0.tif"},
        // A picture type the program does not write stays, and is refused by name.
        {"/a/x.bmp", kExr, "/a/x.bmp"},
        {"/a/x.gif", kTif8, "/a/x.gif"},
        // No known filter: nothing to apply.
        {"/a/x.tif", "", "/a/x.tif"},
        {"", kExr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveDialog::WithFilterEnding(c.typed, c.selected), QString(c.expected))
            << c.typed << " under " << c.selected;
}

TEST(SaveDialogEnding, EveryFilterKeepsItsOwnEnding)
{
    for (const QString& filter : SaveDialog::Filters()) {
        const QString withEnding = SaveDialog::WithFilterEnding("/a/x", filter);
        EXPECT_EQ(SaveDialog::WithFilterEnding(withEnding, filter), withEnding) << filter.toStdString();
        EXPECT_GE(SaveDialog::LastSavedFormatOfPath(withEnding), 0) << filter.toStdString();
    }
}

TEST(SaveDialogEnding, AProposalCarriesTheFilterFirstEnding)
{
    const struct {
        const char* filter;
        const char* ending;
    } cases[] = {
        {"TIFF 16-Bit (*.tiff)", ".tiff"},
        {"TIFF 32-Bit (*.tif32 *.tif)", ".tif32"},
        {"HDR-Quorbel Projektdatei(*.hdrQuorbel)", ".hdrQuorbel"},
        {"Alle Dateien (*)", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveDialog::FirstEnding(c.filter), QString(c.ending)) << c.filter;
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
