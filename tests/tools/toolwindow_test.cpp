// The tool windows' shared frame.
#include <gtest/gtest.h>

#include <QDialog>

#include "toolwindow.h"

namespace {

// Passes a half-transparent, owned dialog once through SetToolWindowFrame, then checks its flags,
// modality, opacity and parent. The opacity starts at 0.5 so that the final 1.0 proves a reset.
TEST(ToolWindowTest, TheFrameIsAFixedModalDialogWithOnlyACloseButton)
{
    QWidget owner;
    QDialog dialog(&owner);
    dialog.setWindowOpacity(0.5);
    SetToolWindowFrame(&dialog);
    const Qt::WindowFlags flags = dialog.windowFlags();
    // Qt::Tool contains the bits of Qt::Dialog, so the masked type is compared as a whole.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (Qt::WindowType f : {Qt::MSWindowsFixedSizeDialogHint, Qt::WindowTitleHint, Qt::CustomizeWindowHint,
                             Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(f)) << int(f);
    for (Qt::WindowType f : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(f)) << int(f);
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_DOUBLE_EQ(dialog.windowOpacity(), 1.0);
    EXPECT_EQ(dialog.parentWidget(), &owner);
}

}  // namespace
