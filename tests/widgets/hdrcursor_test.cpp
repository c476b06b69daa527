/*
 * Takes the shared cursors of HDRCursor through one life cycle: Init() must give each listed
 * cursor a 32x32 picture and its hot spot, and Release() must turn them back into plain arrows.
 */
#include <gtest/gtest.h>

#include <QPixmap>

#include "hdrcursor.h"

TEST(Cursors, PicturesAndHotSpotsAfterInitAndPlainArrowsAfterRelease)
{
    HDRCursor::Init();
    const struct {
        // A pointer, not a copy: the table is read again after Release(), and a copied QCursor
        // would still carry its bitmap then.
        const QCursor* cursor;
        QPoint hotSpot;
    } cases[] = {
        {&HDRCursor::Arrow, {0, 0}},        {&HDRCursor::Pipette, {0, 31}},      {&HDRCursor::ClosedHand, {8, 8}},
        {&HDRCursor::OpenHand, {8, 8}},     {&HDRCursor::Cross, {16, 16}},       {&HDRCursor::Paint, {0, 0}},
        {&HDRCursor::PaintStamp, {0, 0}},   {&HDRCursor::Smooth, {0, 0}},        {&HDRCursor::SmoothStamp, {0, 0}},
        {&HDRCursor::DeGhost, {0, 0}},      {&HDRCursor::Clear, {0, 0}},         {&HDRCursor::ClearStamp, {0, 0}},
        {&HDRCursor::DragDirection, {8, 8}}, {&HDRCursor::Fill, {10, 21}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.cursor->shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.cursor->pixmap().size(), QSize(32, 32));
        EXPECT_EQ(c.cursor->hotSpot(), c.hotSpot);
    }
    // Both have the same size and hot spot, so only the pixels tell them apart.
    EXPECT_NE(HDRCursor::Paint.pixmap().toImage(), HDRCursor::PaintStamp.pixmap().toImage());
    HDRCursor::Release();
    for (const auto& c : cases) {
        EXPECT_EQ(c.cursor->shape(), Qt::ArrowCursor);
        EXPECT_TRUE(c.cursor->pixmap().isNull());
    }
}
