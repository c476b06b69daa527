// Thumbnail buttons and the texture selector: sizes, what clears them, the
// redraw rule, pictures of extreme shape and the grid's choice.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "SePa_Thumbnail.h"

namespace {

// Exercises single thumbnails and the selector grid on their own, without the painter window.
// SetFixedSize() sets the button and derives the icon size from it, Set() supplies a texture index
// or a picture, and RedrawCount() tells whether that caused any drawing. The selector turns a
// click on a cell into a texture index and a request to close.
TEST(SePaThumbnail, FixedSizeKeepsTwentyPixelsAndTheIconTenLess)
{
    CSePa_Thumbnail t(true, nullptr);
    struct Case {
        QSize request, button, icon;
    };
    for (const Case& c : {Case{QSize(5, 100), QSize(20, 100), QSize(10, 90)},
                          Case{QSize(0, 100), QSize(20, 100), QSize(10, 90)},
                          Case{QSize(165, 123), QSize(165, 123), QSize(155, 113)}}) {
        t.SetFixedSize(c.request);
        EXPECT_EQ(t.size(), c.button) << c.request.width();
        EXPECT_EQ(t.iconSize(), c.icon) << c.request.width();
    }
}

TEST(SePaThumbnail, ClearingShowsTheCheckerboardOrNothing)
{
    for (const bool board : {true, false}) {
        CSePa_Thumbnail t(board, nullptr);
        t.SetFixedSize(Helper::CSize(60, 40));
        // A negative index counts as no texture, so it clears the thumbnail.
        t.Set(-3, true);
        EXPECT_EQ(t.ShownKind(), board ? CSePa_Thumbnail::eCheckerboard : CSePa_Thumbnail::eEmpty);
        EXPECT_EQ(t.icon().isNull(), !board);
        t.Set(Helper::SImageMetric());
        // Clearing with an empty picture also replaces the earlier -3 by -1.
        EXPECT_EQ(t.Param().iTextureIdx, -1);
        if (board) {
            // The top-left square is the dark one.
            const QImage i = t.icon().pixmap(t.iconSize()).toImage();
            EXPECT_EQ(i.pixelColor(1, 1), QColor(0x58, 0x58, 0x58));
            EXPECT_EQ(i.pixelColor(8, 1), QColor(0xA8, 0xA8, 0xA8));
        }
    }
}

TEST(SePaThumbnail, RedrawsOnlyForAnotherPictureOrSize)
{
    std::vector<unsigned short> a(size_t(1000) * 2 * 3, 30000), b(size_t(40) * 30 * 3, 9000);
    CSePa_Thumbnail t(true, nullptr);
    t.SetFixedSize(Helper::CSize(165, 123));
    // Setting up may already have drawn something, so the counts are compared with this value.
    const int start = t.RedrawCount();
    // A picture 500 times as wide as high still gets a one-pixel-high icon.
    t.Set(Helper::SImageMetric(a.data(), Helper::CSize(1000, 2)));
    // Fitted to the 155-pixel icon width, the height would be 155 * 2 / 1000 = 0.31, which would
    // vanish without the one-pixel minimum.
    EXPECT_EQ(t.RedrawCount(), start + 1);
    EXPECT_FALSE(t.icon().isNull());
    t.Set(Helper::SImageMetric(a.data(), Helper::CSize(1000, 2)));
    EXPECT_EQ(t.RedrawCount(), start + 1);
    t.Set(Helper::SImageMetric(b.data(), Helper::CSize(40, 30)));
    EXPECT_EQ(t.RedrawCount(), start + 2);
    t.SetFixedSize(Helper::CSize(80, 80));
    // A new size redraws the picture already held; it need not be set again.
    EXPECT_EQ(t.RedrawCount(), start + 3);
}

TEST(SePaSelector, AClickChoosesItsTextureAndAlwaysCloses)
{
    CSePa_Selector s(nullptr);
    ASSERT_EQ(s.Count(), 64);
    s.Init(805);
    // Cell 0 holds texture 800, so 805 marks cell 5.
    EXPECT_TRUE(s.Thumbnail(5)->Param().bSelected);
    EXPECT_FALSE(s.Thumbnail(4)->Param().bSelected);
    EXPECT_EQ(s.Thumbnail(63)->Param().iTextureIdx, 863);
    QSignalSpy chosen(&s, &CSePa_Selector::SigTextureSelected), closed(&s, &CSePa_Selector::SigClose);
    s.resize(800, 800);
    s.show();
    QTest::mouseClick(s.Thumbnail(10), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 810);
    // 64 is one past the last cell: no texture is reported, but the close request still goes out.
    s.OnThumbnailSelected(64);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(closed.count(), 2);
    // Cells: the smaller of width / 8 and height / 8, less the spacing.
    s.resize(400, 600);
    s.ResizeGrid();
    // With no frame margins, 400 x 600 gives min(50, 75) - 18 = 32.
    const int side = std::min(s.contentsRect().width() / 8, s.contentsRect().height() / 8) - 18;
    EXPECT_EQ(s.Thumbnail(0)->size(), QSize(std::max(side, 20), std::max(side, 20)));
}

}  // namespace
