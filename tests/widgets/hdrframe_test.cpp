/*
 * Covers the registration of the one IMainWindowFrame that widgets reach through Instance(), and
 * the neutral answers of its base class: text comes back unchanged, the geometry is null and the
 * buffer calls return non-zero.
 */
#include <gtest/gtest.h>

#include "hdrframe.h"

TEST(Frame, NeutralUntilAMainWindowRegisters)
{
    EXPECT_EQ(IMainWindowFrame::Instance(), nullptr);
    IMainWindowFrame frame;  // the defaults a main window overrides
    EXPECT_EQ(IMainWindowFrame::Instance(), nullptr);
    IMainWindowFrame::SetInstance(&frame);
    EXPECT_EQ(IMainWindowFrame::Instance(), &frame);
    EXPECT_EQ(frame.ReplaceStyleSheetCodes("#STYLE_BACKGROUND", 0x7FFFFFFF), "#STYLE_BACKGROUND");
    EXPECT_FALSE(frame.IsShowInfoActChecked());
    EXPECT_TRUE(frame.MainWindowGeometry().isNull());
    QString path;
    unsigned char* buffer = nullptr;
    int w = 1, h = 1, b = 2;
    EXPECT_NE(frame.MT_SaveDataBuffer(1, &path, &buffer, &w, &h, &b), 0);
    EXPECT_NE(frame.MT_LoadDataBuffer(1, &path, &buffer, &w, &h, &b), 0);
    {
        IMainWindowFrame gone;
        // Replaces the first frame. Destroying the registered one resets Instance() to null and
        // does not bring the earlier frame back.
        IMainWindowFrame::SetInstance(&gone);
    }
    EXPECT_EQ(IMainWindowFrame::Instance(), nullptr);  // a destroyed frame unregisters itself
}
